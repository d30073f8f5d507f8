// A grid's cell editor still open when a button of its window is pressed (by
// the mouse on a button that takes no focus, or by a mnemonic) is committed
// before the button's work: in every registered window that holds a grid.
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_open_editor_commit {

namespace {

// The first column shown, or -1.
int shownColumn(const QTableWidget* grid)
{
    for (int column = 0; column < grid->columnCount(); ++column)
        if (!grid->isColumnHidden(column) && grid->columnWidth(column) > 0)
            return column;
    return -1;
}

// Makes the grid and what holds it usable, as the window's own editing state would.
void unlock(QWidget* grid)
{
    for (QWidget* widget = grid; widget && !widget->isWindow(); widget = widget->parentWidget())
        widget->setEnabled(true);
}

enum class Outcome { NoEditor, Committed, Lost };

// Opens an editor on a cell of the grid, types "7" into it and presses a
// "&Save" button of the window that takes no focus.
Outcome typeAndPress(QWidget* window, QTableWidget* grid)
{
    const int column = shownColumn(grid);
    if (column < 0)
        return Outcome::NoEditor;
    {
        const QSignalBlocker quiet(grid);
        if (grid->rowCount() == 0) {
            grid->setRowCount(1);
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setItem(0, c, new QTableWidgetItem);
        }
        if (!grid->item(0, column))
            grid->setItem(0, column, new QTableWidgetItem);
        grid->item(0, column)->setFlags(grid->item(0, column)->flags() | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    }
    unlock(grid);
    grid->setFocus();
    grid->setCurrentCell(0, column);
    QTableWidgetItem* item = grid->item(0, column);
    if (!item)
        return Outcome::NoEditor;
    grid->editItem(item);
    const QModelIndex index = grid->model()->index(0, column);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (!editor)
        return Outcome::NoEditor;
    editor->setFocus();
    editor->setText(QStringLiteral("7"));
    if (!editor->hasAcceptableInput())
        return Outcome::NoEditor;
    auto* save = new QPushButton(QStringLiteral("&Save"), window);
    save->setFocusPolicy(Qt::NoFocus);
    save->show();
    QTest::mouseClick(save, Qt::LeftButton);
    const QTableWidgetItem* shown = grid->item(0, column);
    const bool committed = shown && shown->text().contains(QLatin1Char('7')) && !grid->indexWidget(index);
    delete save;
    if (!committed)
        grid->reset(); // the editor goes without writing, so nothing runs while the window closes
    return committed ? Outcome::Committed : Outcome::Lost;
}

} // namespace

class OpenEditorCommitTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowCommitsTheOpenEditor()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = 1;
        testsupport::MessageLog log;
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        QStringList committed;
        QStringList lost;
        for (const QString& name : registry.knownNames()) {
            if (!registry.isBuilt(name))
                continue;
            QPointer<QWidget> window = registry.instanceOf(name);
            if (!window)
                continue;
            if (testsupport::showActive(window)) {
                for (QTableWidget* grid : window->findChildren<QTableWidget*>()) {
                    if (!window || !grid->isVisible())
                        continue;
                    const Outcome outcome = typeAndPress(window, grid);
                    const QString where = name + QLatin1Char('.') + grid->objectName();
                    if (outcome == Outcome::Committed)
                        committed << where;
                    else if (outcome == Outcome::Lost)
                        lost << where;
                }
            }
            for (QWidget* open : registry.openInstances())
                delete open;
            delete window.data();
        }
        qInfo("%s", qPrintable(QStringLiteral("grids checked: ") + committed.join(QStringLiteral(", "))));
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral(", "))));
        QVERIFY2(committed.size() >= 20, qPrintable(committed.join(QStringLiteral(", "))));
    }
};

} // namespace tst_open_editor_commit

SCHOOL_TEST_MAIN(tst_open_editor_commit::OpenEditorCommitTest)
#include "tst_open_editor_commit.moc"
