#pragma once

#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QtTest>

// What the code-table member tests of several folders do alike on a
// CodeNavigatorForm: the columns their member tables start with, and a row
// typed in as a user would.
namespace testsupport {

inline void addCodeTableMemberColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("nameColumn");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("option");     // the option chosen for the first row, -1 none
    QTest::addColumn<QString>("stored"); // what else the first row holds
}

// One data row's values of those columns.
struct CodeTableMember {
    QString window;
    QString table;
    QString idColumn;
    QString nameColumn;
    QString prompt;
    int option = -1;
    QString stored;
};

inline CodeTableMember fetchCodeTableMember()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, idColumn);
    QFETCH(QString, nameColumn);
    QFETCH(QString, prompt);
    QFETCH(int, option);
    QFETCH(QString, stored);
    return {window, table, idColumn, nameColumn, prompt, option, stored};
}

// Types the row's name, chooses its kind option (none for -1) and, for a
// member with address and phone boxes, fills them.
inline void typeCodeRow(ui::CodeNavigatorForm& form, const QString& name, int option)
{
    QTest::keyClicks(form.navigator().txtFields[1], name);
    if (option >= 0)
        form.navigator().optionButtons.at(option)->setChecked(true);
    if (!form.navigator().textBoxes.isEmpty()) {
        ui::CodeNavigatorForm::setBoxText(form.navigator().textBoxes.at(0), QStringLiteral("Main Road"));
        ui::CodeNavigatorForm::setBoxText(form.navigator().textBoxes.at(1), QStringLiteral("555"));
    }
}

// Adds a second row after the row `firstId` (the first choice of a lookup
// box, where there is one), moves to it and back, and renames the first row
// to RENAMED; the first row's kind option must come back as it was saved.
inline void addSecondRowAndRenameFirst(ui::CodeNavigatorForm& form, int firstId, int option)
{
    form.cmdAdd->click();
    QTest::keyClicks(form.navigator().txtFields[1], QStringLiteral("second"));
    if (QComboBox* lookup = form.navigator().lookupBox)
        lookup->setCurrentIndex(0);
    form.cmdUpdate->click();
    form.cmdLast->click();
    QCOMPARE(form.navigator().txtFields[0]->text(), QString::number(firstId + 1));
    form.cmdPrevious->click();
    QCOMPARE(form.navigator().txtFields[0]->text(), QString::number(firstId));
    if (option >= 0)
        QVERIFY(form.navigator().optionButtons.at(option)->isChecked());
    form.cmdEdit->click();
    form.navigator().txtFields[1]->setText(QStringLiteral("RENAMED"));
    form.cmdUpdate->click();
}

// The window's close command asks its opener for `asked` (recorded in
// `calls`); the close box of a newly opened one asks nothing. Deletes both.
inline void checkOnlyTheCloseCommandAsks(QPointer<ui::CodeNavigatorForm>& form, const QString& window,
                                         QStringList& calls, const QStringList& asked)
{
    calls.clear();
    form->cmdClose->click();
    QCOMPARE(calls, asked);
    delete form.data();
    calls.clear();
    form = qobject_cast<ui::CodeNavigatorForm*>(ui::WindowRegistry::instance().instanceOf(window));
    QVERIFY(form);
    form->close();
    QVERIFY(calls.isEmpty());
    delete form.data();
}

} // namespace testsupport
