#pragma once

#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QtTest>

namespace testsupport {

// Types into a grid cell as the user does, the editor cleared first when
// `clear`, and ends with Enter.
inline void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text, bool clear)
{
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    if (clear)
        editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Puts a whole text into a grid cell's editor at once, accents included
// (key clicks carry none), the editor cleared first, and ends with Enter.
inline void insertIntoCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(editor);
    editor->clear();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace testsupport
