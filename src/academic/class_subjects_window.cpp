/*
 * Shows the subjects stored for a class and group in the signed-in year, lets the user change the
 * list and writes it back as a whole. The grid is the working copy: additions and removals stay
 * there until Save. Choosing a class fills the groups, then the grid, then the subject list, which
 * leaves out what the grid already holds. AddSubjectRow moves the editor line into the grid, and a
 * double click moves a row back. Each subject row keeps its id in the name cell, while a flag and
 * its number share one cell as text, which cellFlag and cellNumber take apart again for editing
 * and saving.
 */
#include "academic/class_subjects_window.h"

#include "academic/class_lists.h"
#include "academic/class_weeks.h"
#include "academic/class_year_tables.h"
#include "academic/groups.h"
#include "academic/main_subjects.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kClassSubjectsWindowTitle = QStringLiteral("CLASS SUBJECT");
const QString kEditorTitle = QStringLiteral("Class-Subjects");

// Twips of the original layout, at 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }

// A cell of the double-period or after-break column: "Yes" or "No", then the number.
bool cellFlag(const QString& text)
{
    // "Yes         2" gives "Yes" and so true; "No            " is trimmed to "No" and gives
    // false, as does an empty cell.
    return text.left(3).trimmed() == QLatin1String("Yes");
}

// The number after the flag; 0 for none (AddSubjectRow lists only whole numbers).
int cellNumber(const QString& text)
{
    // Skipping three characters drops "Yes", or "No" and one blank, so the same cut serves both
    // forms. The range is checked before the 64-bit value is narrowed to int.
    const std::optional<qint64> number = ui::wholeNumberOf(text.mid(3));
    return number && *number >= 0 && *number <= std::numeric_limits<qint32>::max() ? int(*number) : 0;
}

// Hours a week are stored with two decimals, up to 999.99. A text that is no
// number reads as 0; AddSubjectRow refuses it before it lists the subject.
constexpr ui::DecimalColumn kHoursColumn{2, 0, 99999};

// Builds the cell text that cellFlag and cellNumber read back. With the flag off the number is
// left out, so such a row reads as 0 when it is saved. The flag must fill at least three
// characters before the number starts.
QString loadedCell(bool flag, int number)
{
    return flag ? QStringLiteral("Yes         %1").arg(number) : QStringLiteral("No            ");
}

} // namespace

// Sets up the boxes, the empty grid and the class list, with no class chosen. It needs all
// controls to exist already.
void frmClassSubject::Form_Load()
{
    ui::BusyPointer busy;
    // chkYesNo starts unticked, and toggled is not sent for a starting state, so the matching
    // disabled state is set by hand.
    txtNos->setEnabled(false);
    // Hours, double periods and the break are never below 0; hours below 1
    // have the window's own words.
    ui::takesNumbers(txtHour, ui::NumberBox::decimal(kHoursColumn, QStringLiteral("Invalid input for hours/week.")));
    for (QLineEdit* box : {txtNos, txtAfterBreakNo})
        ui::takesNumbers(box, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint32>::max()));
    ui::centerInClientArea(this);
    layOutGrid();
    try {
        // Filling the list and resetting the index would otherwise run dbcClass_Change, with its
        // queries, before the user has chosen a class. The block ends with the try scope.
        const QSignalBlocker block(dbcClass);
        dbcClass->refill();
        dbcClass->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
}

// Empties the grid and sets it up anew; LoadGrid calls it before every load.
void frmClassSubject::layOutGrid()
{
    // clear() drops the headings along with the cells, so they have to be set again below.
    flxSubject->clear();
    flxSubject->setRowCount(0);
    flxSubject->setColumnCount(ColumnCount);
    // The editor's labels above stand in another order than the grid's columns, so
    // the grid names its own: "No" under "Daily Must?" would be the after-break flag.
    flxSubject->setHorizontalHeaderLabels({QString(), QStringLiteral("Subjects / Activities"),
                                           QStringLiteral("Double Periods"), QStringLiteral("After Break ?"),
                                           QStringLiteral("Periods/Week"), QStringLiteral("Daily Must?"), QString()});
    flxSubject->horizontalHeader()->setVisible(true);
    flxSubject->verticalHeader()->setVisible(false);
    flxSubject->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxSubject->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxSubject->setSelectionMode(QAbstractItemView::SingleSelection);
    flxSubject->setColumnWidth(NumberColumn, px(400));
    flxSubject->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    flxSubject->setColumnWidth(DoubleColumn, px(1450));
    flxSubject->setColumnWidth(BreakColumn, px(1230));
    // The hours column follows the width of its editor box: the box is fixed at 60, px(40) is 2,
    // so 58 wins over px(600), which is 40.
    flxSubject->setColumnWidth(HoursColumn, qMax(px(600), txtHour->width() - px(40)));
    flxSubject->setColumnWidth(MustColumn, px(500));
    flxSubject->setColumnWidth(SpareColumn, px(500));
    // Must follow the fixed widths above, which would otherwise overwrite what it sets.
    ui::widenToHeadings(flxSubject);
}

// Puts a new item in the cell. The table owns it and deletes the one it replaces, together with
// any data that item carried, such as a subject id.
void frmClassSubject::setCell(int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    if (column == DoubleColumn || column == BreakColumn)
        item->setTextAlignment(Qt::AlignCenter);
    if (column == NumberColumn)
        item->setBackground(palette().button());
    flxSubject->setItem(row, column, item);
}

void frmClassSubject::setSubjectCell(int row, const QString& name, const QVariant& subjectId)
{
    setCell(row, NameColumn, name);
    // The id goes on after setCell, because setCell creates a new item without one.
    flxSubject->item(row, NameColumn)->setData(SubjectIdRole, subjectId);
}

// Gives an invalid QVariant when the cell has no item or its item has no id. Callers test
// isValid() to pass over the blank row that RemoveSubjectRow can leave.
QVariant frmClassSubject::subjectIdAt(int row) const
{
    const QTableWidgetItem* item = flxSubject->item(row, NameColumn);
    return item ? item->data(SubjectIdRole) : QVariant();
}

QString frmClassSubject::cellText(int row, int column) const
{
    const QTableWidgetItem* item = flxSubject->item(row, column);
    return item ? item->text() : QString();
}

// Returns -1 while no class is chosen; callers compare with 0 before they load anything for it.
int frmClassSubject::chosenClassId() const
{
    return dbcClass->currentIndex() < 0 ? -1 : dbcClass->currentData().toInt();
}

// Returns 0 when no group applies. A class without groups has its combo disabled by
// dbcClass_Change, so its subjects are loaded and saved under group 0.
int frmClassSubject::chosenGroupId() const
{
    return dbcGroup->isEnabled() && dbcGroup->currentIndex() >= 0 ? dbcGroup->currentData().toInt() : 0;
}

// Unticking a ticked chkYesNo runs its toggled handler, which disables txtNos and moves the focus
// to chkBreak. A caller that wants the focus elsewhere must set it afterwards.
void frmClassSubject::clearEditor()
{
    dbcSubject->setCurrentIndex(-1);
    txtHour->clear();
    txtNos->clear();
    chkYesNo->setChecked(false);
    chkBreak->setChecked(false);
}

// Runs on each change of the class index, by the user or by code. With no class chosen it leaves
// the grid and editor alone.
void frmClassSubject::dbcClass_Change()
{
    if (dbcClass->currentIndex() < 0) {
        dbcClass->setFocus();
        return;
    }
    try {
        clearEditor();
        txtAfterBreakNo->clear();
        dbcGroup->clear();
        // The filter value must be in place before refill, or the groups of the previous class
        // would be listed.
        dbcGroup->setFilterValues({chosenClassId()});
        dbcGroup->refill();
        dbcGroup->setEnabled(dbcGroup->count() > 0);
        // The first group is preselected. This does not run dbcGroup_Click, which listens to
        // activated, so the grid is loaded explicitly below.
        dbcGroup->setCurrentIndex(dbcGroup->count() > 0 ? 0 : -1);
        // The grid comes first, because LoadSubjects reads the listed ids from it to decide what
        // to leave out.
        LoadGrid();
        LoadSubjects();
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
    dbcClass->setFocus();
}

// The subject list is not refilled here; dbcSubject_DropDown does that when the list is opened.
void frmClassSubject::dbcGroup_Click()
{
    LoadGrid();
}

// Replaces the grid's content with the stored list for the chosen class and group, dropping rows
// not yet saved. The grid is emptied before the query runs, so after a failed query it stays empty
// and saveList finds nothing to save.
void frmClassSubject::LoadGrid()
{
    layOutGrid();
    try {
        const auto stored = classSubjectsOf(modMain::gcnMain(), modMain::gnYearId, chosenClassId(), chosenGroupId());
        for (const StoredClassSubject& subject : stored) {
            const ClassSubjectRow& values = subject.row;
            const int row = flxSubject->rowCount();
            flxSubject->insertRow(row);
            setCell(row, NumberColumn, QString::number(row + 1));
            setSubjectCell(row, subject.subjectName, values.subjectId);
            setCell(row, DoubleColumn, loadedCell(values.doublePeriods, values.doubleNos));
            setCell(row, BreakColumn, loadedCell(values.afterBreak, values.whichBreak));
            // The default format writes 6 hours as "6" and 5.5 as "5.5"; its six significant
            // digits are enough for the largest value, 999.99.
            setCell(row, HoursColumn, QString::number(values.hoursPerWeek));
            setCell(row, MustColumn, values.isMust ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
    } catch (const std::exception& error) {
        // The list shown would not be the stored one: say so rather than let it be saved over.
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
}

// Offers the main subjects that are not in the grid. Call it after the grid has changed, and
// choose a subject only after it, since it ends with nothing selected.
void frmClassSubject::LoadSubjects()
{
    QVariantList listed;
    for (int row = 0; row < flxSubject->rowCount(); ++row)
        if (const QVariant id = subjectIdAt(row); id.isValid())
            listed << id;
    dbcSubject->setSource(modMain::gcnMain(), mainSubjectsExceptQuery(modMain::gcnMain(), listed));
    dbcSubject->refill();
    dbcSubject->setCurrentIndex(-1);
}

// Refills the list just before it opens, so it matches the grid even after rows were removed or
// reloaded.
void frmClassSubject::dbcSubject_DropDown()
{
    if (chosenClassId() < 0)
        return;
    try {
        LoadSubjects();
    } catch (const std::exception&) {
        // The list keeps what it offered.
    }
}

// Checks the editor line and appends it to the grid; nothing is written to the database. Each
// refusal returns before the row is inserted, so the typed values stay in the editor to be
// corrected.
void frmClassSubject::AddSubjectRow()
{
    try {
        // Hours and numbers are read whole: a text that is no number is refused, saying why.
        // Hours below 1 or above 35 have the window's own words below.
        if (!ui::decimalOf(txtHour->text(), kHoursColumn.places)) {
            MsgBox(kHoursColumn.refusal(txtHour->text()), MsgButtons::Ok,
                   MsgIcon::Information, kEditorTitle);
            txtHour->setFocus();
            return;
        }
        // A box whose tick is off becomes a null pointer and is skipped, so its text cannot block
        // the entry.
        for (QLineEdit* box : {chkYesNo->isChecked() ? txtNos : nullptr, chkBreak->isChecked() ? txtAfterBreakNo : nullptr}) {
            if (!box)
                continue;
            if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty()) {
                MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, kEditorTitle);
                box->setFocus();
                return;
            }
        }
        const double hours = kHoursColumn.valueOf(txtHour->text());
        // 35 itself is accepted.
        if (hours > 35) {
            MsgBox(QStringLiteral("Max 35 Hrs."), MsgButtons::Ok, MsgIcon::Information);
            txtHour->selectAll();
            return;
        }
        if (chkYesNo->isChecked()) {
            const double pairs = double(ui::wholeNumberOf(txtNos->text()).value_or(0));
            if (txtNos->text().trimmed().isEmpty() || pairs == 0) {
                MsgBox(QStringLiteral("Enter No:of Double Periods"), MsgButtons::Ok, MsgIcon::Information,
                       QStringLiteral("Double Periods"));
                txtNos->setFocus();
                return;
            }
            // A double period takes two hours, so the integer division gives the largest number of
            // pairs: 5 hours allow 5 / 2 = 2, and 3 pairs are refused.
            if (pairs > int(ui::roundHalfEven(hours)) / 2) {
                MsgBox(QStringLiteral("Enter No:of pairs"), MsgButtons::Ok, MsgIcon::Information,
                       QStringLiteral("Double Periods"));
                txtNos->setFocus();
                return;
            }
        }
        if (dbcSubject->currentIndex() < 0 || dbcSubject->currentText().isEmpty()) {
            MsgBox(QStringLiteral("Select subject from list"), MsgButtons::Ok, MsgIcon::Information, kEditorTitle);
            return;
        }
        if (txtHour->text().isEmpty() || hours <= 0) {
            MsgBox(QStringLiteral("Invalid input for hours/week."), MsgButtons::Ok, MsgIcon::Information, kEditorTitle);
            return;
        }
        const int row = flxSubject->rowCount();
        flxSubject->insertRow(row);
        setCell(row, NumberColumn, QString::number(row + 1));
        // The id marks the row as a subject: saveList skips rows without one, and LoadSubjects
        // uses it to stop offering the subject.
        setSubjectCell(row, dbcSubject->currentText(), dbcSubject->currentId().toInt());
        setCell(row, DoubleColumn,
                (chkYesNo->isChecked() ? QStringLiteral("Yes         ") : QStringLiteral("No            "))
                    + txtNos->text().trimmed());
        // The padding is shorter than in the double-period cell, but cellNumber skips just the
        // first three characters, so both are read alike.
        setCell(row, BreakColumn,
                (chkBreak->isChecked() ? QStringLiteral("Yes     ") : QStringLiteral("No    "))
                    + txtAfterBreakNo->text().trimmed());
        setCell(row, HoursColumn, txtHour->text());
        setCell(row, MustColumn, chkDailyMust->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
        txtNos->clear();
        // Called once the new row is in the grid, so the subject just added drops out of the list.
        LoadSubjects();
        txtHour->clear();
        chkYesNo->setChecked(false);
        chkBreak->setChecked(false);
        // Comes last because unticking chkYesNo above may have moved the focus to chkBreak.
        dbcSubject->setFocus();
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
}

// Takes the current row out of the grid, for the Delete key, a right click and
// flxSubject_DblClick. The stored list changes only when the user saves.
void frmClassSubject::RemoveSubjectRow()
{
    // With no rows the upper bound below would be -1, under the lower bound of 0, which qBound
    // does not allow.
    const int rows = flxSubject->rowCount();
    if (rows == 0)
        return;
    // currentRow is -1 when no row is current; it is then raised to 0 and the first row is taken.
    const int current = qBound(0, flxSubject->currentRow(), rows - 1);
    if (rows > 1) {
        flxSubject->removeRow(current);
    } else {
        // The last row is blanked instead of removed. Its new items carry no subject id, so
        // saveList treats the grid as empty.
        for (int column = 0; column < flxSubject->columnCount(); ++column)
            setCell(0, column, QString());
    }
    // Closes the gap in the numbering: after row 2 of 4 is removed, the old rows 3 and 4 become 2
    // and 3.
    for (int row = 0; row < flxSubject->rowCount(); ++row)
        setCell(row, NumberColumn, QString::number(row + 1));
}

// Moves a row back into the editor for changing. The row leaves the grid at once, so it must be
// added again before saving or the subject will be missing from the saved list.
void frmClassSubject::flxSubject_DblClick()
{
    try {
        const int row = flxSubject->currentRow();
        if (row < 0 || row >= flxSubject->rowCount())
            throw db::DbError::noCurrentRow();
        const QString name = cellText(row, NameColumn);
        const QString doubles = cellText(row, DoubleColumn);
        if (cellFlag(doubles)) {
            // Ticking enables txtNos through the toggled handler before the number is put in.
            chkYesNo->setChecked(true);
            txtNos->setText(QString::number(cellNumber(doubles)));
        } else {
            chkYesNo->setChecked(false);
            txtNos->clear();
        }
        const QString afterBreak = cellText(row, BreakColumn);
        if (cellFlag(afterBreak)) {
            chkBreak->setChecked(true);
            txtAfterBreakNo->setText(QString::number(cellNumber(afterBreak)));
        } else {
            chkBreak->setChecked(false);
            txtAfterBreakNo->clear();
        }
        chkDailyMust->setChecked(cellText(row, MustColumn) == QLatin1String("Yes"));
        txtHour->setText(QString::number(kHoursColumn.valueOf(cellText(row, HoursColumn))));
        // The cells have all been read by now. The row must go before LoadSubjects runs, or its
        // subject would still count as listed and could not be selected again.
        RemoveSubjectRow();
        LoadSubjects();
        // Found by name after the refill; if the name is not offered, findText returns -1 and no
        // subject is selected.
        dbcSubject->setCurrentIndex(dbcSubject->findText(name));
        chkYesNo->setFocus();
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
}

// Checks the grid and replaces the stored list of the chosen class and group with it. It catches
// nothing itself: a failure goes up to cmdOprn_Click, and the success message is not reached.
void frmClassSubject::saveList()
{
    bool anySubject = false;
    // Counting rows is not enough, as RemoveSubjectRow may leave one blank row without an id.
    for (int row = 0; row < flxSubject->rowCount(); ++row)
        anySubject = anySubject || subjectIdAt(row).isValid();
    if (!anySubject) {
        MsgBox(QStringLiteral("Sorry No Transaction to Save"), MsgButtons::Ok, MsgIcon::Critical, kClassSubjectsWindowTitle);
        return;
    }
    db::Database& database = modMain::gcnMain();
    const int classId = chosenClassId();
    const std::optional<ClassWeek> week = classWeek(database, classId);
    if (!week) {
        MsgBox(QStringLiteral("No Entry Found!"), MsgButtons::Ok, MsgIcon::Critical, kClassSubjectsWindowTitle);
        return;
    }
    const QVariant& periods = week->periods;
    const QVariant& days = week->days;

    QVector<double> hours;
    // A blank row adds 0, since a text that is no number reads as 0.
    for (int row = 0; row < flxSubject->rowCount(); ++row)
        hours << kHoursColumn.valueOf(cellText(row, HoursColumn));
    const double total = periodsTaken(hours);
    // Without a week to fill, the total is not checked and the list is saved as it stands.
    if (const std::optional<int> toFill = periodsToFill(*week)) {
        const int capacity = *toFill;
        // The week to fill is not shown anywhere: a new school cannot guess it.
        const QString weekToFill =
            QStringLiteral("\nThese subjects take %1 periods a week, and the week of %2 holds exactly %3: its %4 periods a day "
                           "less 4, times its %5 days, as set under %6.")
                .arg(total)
                .arg(dbcClass->currentText().trimmed())
                .arg(capacity)
                .arg(periods.toInt())
                .arg(days.toInt())
                .arg(shell::menuPath("mnuSetupClass"));
        // The total must match exactly. By the message's own sum, 10 periods a day over 5 days
        // give (10 - 4) * 5 = 30, so both 31 and 29 are refused.
        if (total > capacity) {
            MsgBox(QStringLiteral("Check total periods/week !") + weekToFill, MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Validation"));
            return;
        }
        if (total < capacity) {
            MsgBox(QStringLiteral("Total periods/week is less than pre-defined periods!!!") + weekToFill);
            return;
        }
    }

    QVector<ClassSubjectRow> rows;
    for (int row = 0; row < flxSubject->rowCount(); ++row) {
        const QVariant subjectId = subjectIdAt(row);
        if (!subjectId.isValid())
            continue;
        const QString doubles = cellText(row, DoubleColumn);
        const QString afterBreak = cellText(row, BreakColumn);
        // The values are matched to the fields by position: id, hours, double flag and number,
        // break flag and number, daily must, name. Swapping the two flag pairs would still
        // compile.
        rows.push_back({subjectId.toInt(), kHoursColumn.valueOf(cellText(row, HoursColumn)),
                        cellFlag(doubles), cellNumber(doubles), cellFlag(afterBreak), cellNumber(afterBreak),
                        cellText(row, MustColumn) == QLatin1String("Yes"), cellText(row, NameColumn)});
    }
    replaceClassSubjects(database, modMain::gnYearId, classId, chosenGroupId(), rows, dbcClass->currentText());
    MsgBox(QStringLiteral("Record updated succeesfully."), MsgButtons::Ok, MsgIcon::Information, kClassSubjectsWindowTitle);
}

// Turns the button index into its role, so the work does not depend on where a button stands.
// Exceptions from saveList end here.
void frmClassSubject::cmdOprn_Click(int index)
{
    try {
        switch (cmdOprn.roleAt(index)) {
        case ui::OperationRow::Role::Save:
            saveList();
            break;
        case ui::OperationRow::Role::Cancel:
            clearEditor();
            chkDailyMust->setChecked(false);
            // Reloading throws away unsaved rows. With no class chosen there is nothing to load,
            // so the grid is left as it is.
            if (chosenClassId() >= 0)
                LoadGrid();
            break;
        case ui::OperationRow::Role::Exit:
            close();
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        // The stored list is as it was before the save.
        ui::showFailure(error, kClassSubjectsWindowTitle, MsgIcon::Critical);
    }
}

// Handles Enter in the subject list, and Delete or a right click in the grid. Returning true keeps
// the event from the control itself; everything else goes on to QWidget.
bool frmClassSubject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys, so both are tested.
        if (watched == dbcSubject && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            txtHour->setFocus();
            return true;
        }
        if (watched == flxSubject && key == Qt::Key_Delete) {
            RemoveSubjectRow();
            return true;
        }
    } else if (watched == flxSubject->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // rowAt gives -1 below the last row. Otherwise the row under the pointer is made
            // current first, because RemoveSubjectRow works on the current row.
            const int row = flxSubject->rowAt(mouse->position().toPoint().y());
            if (row >= 0)
                flxSubject->setCurrentCell(row, NameColumn);
            RemoveSubjectRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace academic

#include "moc_class_subjects_window.cpp"
