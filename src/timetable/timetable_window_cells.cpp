// The hand changes of the timetable setter: the cell menu's commands and the
// lists it lays over a cell.
#include "timetable/timetable_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "timetable/setter_lookups.h"
#include "timetable/timetable_store.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>

namespace timetable {

namespace {

// Carries out the cell menu's commands on the current cell of flxTimeTable. The Populate methods
// fill one of two combo boxes and lay it over the cell; gnListMode remembers whether a pick in
// cmbSubjectTeacher means a subject (1) or a teacher (2), and the click handlers write the pick
// into the cell and hide the list. Known teacher codes are written along with the text, in the
// order of the entries. Cutting and assigning share m_cutText, m_cutCodes and CountCutNoofTimes,
// so a cut has to come before an assign.
const QString kTimetableWindowCellsTitle = QStringLiteral("TIMETABLE");

// The codes of a cell's entries: those it came with, and for an entry that
// shows a teacher without one, the code of the member of staff with that
// short name (none when nobody has it: the Save then refuses it in words).
// Codes that do not match the entries one for one are looked up afresh.
QStringList withTeacherCodes(const QString& text, QStringList codes)
{
    const QVector<CellEntry> entries = splitCell(text);
    if (entries.isEmpty())
        return codes;
    // A list of another length cannot be matched to the entries by position, so it gives way to
    // one blank per entry.
    if (codes.size() != entries.size())
        codes = QStringList(entries.size());
    // An entry that already has a code leaves a blank here, which keeps the positions aligned with
    // the entries. With the codes 7, blank, 9 only the second entry's short name is handed to the
    // lookup.
    QStringList shortNames;
    for (qsizetype i = 0; i < entries.size(); ++i)
        shortNames << (codes.at(i).isEmpty() ? entries.at(i).teacher : QString());
    // With no short name left to resolve, the staff lookup is skipped.
    if (std::all_of(shortNames.cbegin(), shortNames.cend(), [](const QString& name) { return name.trimmed().isEmpty(); }))
        return codes;
    const QStringList found = staffCodesOf(modMain::gcnMain(), shortNames);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (codes.at(i).isEmpty() && !shortNames.at(i).trimmed().isEmpty())
            codes[i] = found.value(i);
    return codes;
}

} // namespace

// Runs the popup menu for the current cell and then notes the cell's subject in msClickedSubject.
// gnListMode goes back to 0 before the cell is tested, so a mode left by an earlier list cannot
// steer the next pick.
void frmTimeTableold::showCellMenu(const QPoint& globalPosition)
{
    gnListMode = 0;
    if (!isPeriodCell(flxTimeTable->currentRow(), flxTimeTable->currentColumn()))
        return;
    shell::mdiORVIK* main = shell::mdiORVIK::instance();
    QMenu* menu = main ? main->popupMenu(QStringLiteral("mnuSubjectTeacher")) : nullptr;
    if (!menu)
        return;
    // A partly ticked chkManual shows the entry too; mnuSubject_Click then takes the
    // PopulateAllSubjects branch.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("mnuSubject"))
            action->setVisible(chkManual->checkState() != Qt::Unchecked);
    menu->exec(globalPosition);
    // exec returns only after the menu has closed, so this text already shows what a clearing or
    // assigning command did. "MAT/AB" gives "MAT"; without a slash subjectPart decides.
    const QString text = textAt(flxTimeTable->currentRow(), flxTimeTable->currentColumn());
    msClickedSubject = text.contains(QLatin1Char('/')) ? text.left(text.indexOf(QLatin1Char('/'))) : subjectPart(text);
}

// Keeps typing out of the two lists. Returning true swallows the key, so the combo box never sees
// it; keys that are not handled here, such as the arrows with their empty text, go on to the base
// class.
bool frmTimeTableold::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == cmbSubjectTeacher || watched == cmbAllSub) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete)
            return true;
        // These keys put the list away without a pick: neither click handler is called and the
        // cell stays as it was.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->text() == QLatin1String("%")
            || key->text() == QLatin1String("'")) {
            hideLists();
            return true;
        }
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Also forgets the list mode, so a click handler must read gnListMode before it calls this.
void frmTimeTableold::hideLists()
{
    cmbSubjectTeacher->hide();
    cmbAllSub->hide();
    gnListMode = 0;
}

// Lays the list over the current cell, no taller than the cell or its own size hint. Callers fill
// the list first and hold a QSignalBlocker that is still alive here, so the preselection sends no
// signals.
void frmTimeTableold::showListOverCell(QComboBox* list)
{
    const QModelIndex index = flxTimeTable->currentIndex();
    const QRect rect = flxTimeTable->visualRect(index);
    list->setGeometry(rect.x(), rect.y(), rect.width(), std::min(rect.height(), list->sizeHint().height()));
    // findText gives -1 when the cell's text is not in the list, which leaves nothing selected.
    list->setCurrentIndex(list->findText(textAt(index.row(), index.column())));
    list->show();
    list->setFocus();
}

void frmTimeTableold::mnuSubject_Click()
{
    if (chkManual->checkState() == Qt::Checked)
        PopulateSubjects();
    else
        PopulateAllSubjects();
}

void frmTimeTableold::mnuTeacher_Click()
{
    PopulateTeachers();
}

// Lists the subjects of the current row's class and division for cmbSubjectTeacher_Click to add to
// the cell. The items carry no code: the teachers are fetched when a subject is picked.
void frmTimeTableold::PopulateSubjects()
{
    const int row = flxTimeTable->currentRow();
    const LayoutRow* laid = layoutRow(row);
    if (!laid || !isPeriodCell(row, flxTimeTable->currentColumn()))
        return;
    cmbAllSub->hide();
    gnListMode = 1;
    const QSignalBlocker quiet(cmbSubjectTeacher);
    cmbSubjectTeacher->clear();
    ui::runShowingFailure(
        [&] {
            cmbSubjectTeacher->addItems(
                classSubjectNames(modMain::gcnMain(), modMain::gnYearId, laid->classId, laid->blockDivision));
        },
        kTimetableWindowCellsTitle, ui::MsgIcon::Critical);
    showListOverCell(cmbSubjectTeacher);
}

// Offers the lessons still to be placed this week, each subject repeated once per free period. It
// uses its own box with its own handler, so gnListMode is not needed.
void frmTimeTableold::PopulateAllSubjects()
{
    const int row = flxTimeTable->currentRow();
    const LayoutRow* laid = layoutRow(row);
    if (!laid || !isPeriodCell(row, flxTimeTable->currentColumn()))
        return;
    cmbSubjectTeacher->hide();
    const QSignalBlocker quiet(cmbAllSub);
    cmbAllSub->clear();
    ui::runShowingFailure(
        [&] {
            const QVector<DivisionSubject> subjects =
                divisionSubjects(modMain::gcnMain(), modMain::gnYearId, laid->classId, laid->blockDivision);
            for (const DivisionSubject& subject : subjects) {
                int used = 0;
                // A block runs from blockFirstRow to the first layout row without a day, or to the
                // end of the layout. Layout index i stands for grid row i + kFirstClassRow.
                for (int i = laid->blockFirstRow; i < m_layout.size() && m_layout[i].dayIndex >= 0; ++i)
                    for (int column = kFirstPeriodColumn; column < flxTimeTable->columnCount(); ++column)
                        for (const TeacherEntry& entry : entriesAt(i + kFirstClassRow, column))
                            if (subject.shortNames.contains(entry.entry.subject)) {
                                // One cell counts as one period for the subject, even when several
                                // of its entries match; hence the break.
                                ++used;
                                break;
                            }
                // With 5 periods a week and 3 used, the name is added twice; with 5 or more used
                // it is not added at all.
                for (int free = used; free < subject.load.periods; ++free)
                    cmbAllSub->addItem(subject.load.shortName);
            }
        },
        kTimetableWindowCellsTitle, ui::MsgIcon::Critical);
    showListOverCell(cmbAllSub);
}

// Lists the teachers of the subject already in the cell. Each item carries the teacher's code as
// its data, which cmbSubjectTeacher_Click stores beside the short name.
void frmTimeTableold::PopulateTeachers()
{
    const int row = flxTimeTable->currentRow();
    const LayoutRow* laid = layoutRow(row);
    if (!laid || !isPeriodCell(row, flxTimeTable->currentColumn()))
        return;
    cmbAllSub->hide();
    gnListMode = 2;
    const QSignalBlocker quiet(cmbSubjectTeacher);
    cmbSubjectTeacher->clear();
    const QString subject = subjectPart(textAt(row, flxTimeTable->currentColumn()));
    ui::runShowingFailure(
        [&] {
            for (const SubjectTeacher& teacher :
                 subjectTeachers(modMain::gcnMain(), modMain::gnYearId, laid->classId, laid->blockDivision, subject))
                cmbSubjectTeacher->addItem(teacher.shortName, teacher.code);
        },
        kTimetableWindowCellsTitle, ui::MsgIcon::Critical);
    showListOverCell(cmbSubjectTeacher);
}

// Writes the pick by list mode: a subject adds its entries to the cell, a teacher replaces that of
// the first entry, and otherwise the picked text becomes the whole cell. hideLists comes last
// because it resets the mode that is tested here.
void frmTimeTableold::cmbSubjectTeacher_Click(int index)
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    const LayoutRow* laid = layoutRow(row);
    const QString picked = cmbSubjectTeacher->itemText(index);
    if (!laid || index < 0 || !isPeriodCell(row, column)) {
        hideLists();
        return;
    }
    // Text and codes are saved before anything is written, since keepUnlessClash puts both back
    // when the user turns the clash down.
    const QString before = textAt(row, column);
    const QStringList codesBefore = flxTimeTable->item(row, column) ? flxTimeTable->item(row, column)->data(kTeacherCodesRole).toStringList()
                                                                     : QStringList();
    const auto keepUnlessClash = [&] {
        if (!keepDespiteClash(row, column))
            setCellText(row, column, before, codesBefore);
    };
    if (gnListMode == 1) {
        bool written = false;
        ui::runShowingFailure(
            [&] {
                QVector<TeacherEntry> entries = entriesAt(row, column);
                entries << pickedSubjectEntries(modMain::gcnMain(), modMain::gnYearId, laid->classId, laid->blockDivision,
                                                picked);
                writeEntries(row, column, entries);
                // The entries must be in the cell by now, because CheckMaxExceeds counts what the
                // grid shows. If it refuses, it has emptied the cell itself, and no clash question
                // follows.
                written = CheckMaxExceeds(picked);
            },
            kTimetableWindowCellsTitle, ui::MsgIcon::Critical);
        if (written)
            keepUnlessClash();
    } else if (gnListMode == 2) {
        // The teacher of the cell's first entry; its other entries stay as they are.
        QVector<TeacherEntry> entries = entriesAt(row, column);
        const QString code = cmbSubjectTeacher->itemData(index).toString();
        if (entries.isEmpty()) {
            setCellText(row, column, QLatin1Char('/') + picked, {code});
        } else {
            // lines and codes grow in step, so that code i belongs to entry i. Picking CD in a
            // cell whose first entry is MAT/AB makes that entry MAT/CD.
            QStringList lines{entries.first().entry.subject + QLatin1Char('/') + picked};
            QStringList codes{code};
            for (int i = 1; i < entries.size(); ++i) {
                lines << entryText(entries[i].entry);
                codes << entries[i].teacherCode;
            }
            setCellText(row, column, lines.join(kEntrySeparator), codes);
            keepUnlessClash();
        }
    } else {
        const QString code = cmbSubjectTeacher->itemData(index).toString();
        setCellText(row, column, picked, code.isEmpty() ? QStringList() : QStringList{code});
    }
    hideLists();
    fitPeriodColumns();
}

// Replaces the whole cell with the subject and a slash, for example "MAT/", leaving the teacher's
// half blank.
void frmTimeTableold::cmbAllSub_Click(int index)
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    if (index >= 0 && isPeriodCell(row, column))
        setCellText(row, column, cmbAllSub->itemText(index) + QLatin1Char('/'));
    hideLists();
    fitPeriodColumns();
}

// Checks the cell just written against the subject's weekly maximum; true means it may stay. On
// refusal it shows a message, empties the whole cell and returns false, so callers must not write
// the old text over a true result by mistake of order: write first, then check.
bool frmTimeTableold::CheckMaxExceeds(const QString& subjectName)
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    const LayoutRow* laid = layoutRow(row);
    if (!laid || !isPeriodCell(row, column))
        return true;
    const std::optional<int> maximum =
        weeklyMaximum(modMain::gcnMain(), modMain::gnYearId, laid->classId, laid->blockDivision, subjectName);
    // Cells are compared by their whole trimmed text; subjectName serves only to fetch the
    // maximum. The current cell counts as well, so with a maximum of 5 the fifth equal cell passes
    // and the sixth is refused.
    const QString current = textAt(row, column).trimmed();
    int count = 0;
    for (int i = laid->blockFirstRow; i < m_layout.size() && m_layout[i].dayIndex >= 0; ++i)
        for (int c = kFirstPeriodColumn; c < flxTimeTable->columnCount(); ++c)
            if (textAt(i + kFirstClassRow, c).trimmed() == current)
                ++count;
    // A missing maximum does not mean unlimited: any count above zero is then refused, and the
    // message shows no number.
    if (count == 0 || (maximum && *maximum >= count))
        return true;
    ui::MsgBox(QStringLiteral("The number of periods in a week can be maximum ")
                   + (maximum ? QString::number(*maximum) : QString()) + kEntrySeparator
                   + QStringLiteral("This period cannot be allocated"),
               ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTimetableWindowCellsTitle);
    setCellText(row, column, QString());
    return false;
}

// Takes the teachers out and keeps the subjects. Name and code are cleared together, since a code
// left behind would still count as that teacher in the clash check.
void frmTimeTableold::mnuClear_Click()
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    if (!isPeriodCell(row, column))
        return;
    QVector<TeacherEntry> entries = entriesAt(row, column);
    for (TeacherEntry& entry : entries) {
        entry.entry.teacher.clear();
        entry.teacherCode.clear();
    }
    // entries is a copy of the cell's contents, so the change reaches the grid only through this
    // call.
    if (!entries.isEmpty())
        writeEntries(row, column, entries);
}

// Empties the cell altogether, subjects included, unlike mnuClear_Click.
void frmTimeTableold::mnuSTClear_Click()
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    if (row >= 0 && column >= kFirstPeriodColumn)
        setCellText(row, column, QString());
}

// Cuts rather than copies: the lesson goes to the clipboard and its cell is emptied. Only rows
// whose day column reads MON to FRI take part, and break letters are left alone.
void frmTimeTableold::mnuSTcopy_Click()
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    static const QStringList weekDays{QStringLiteral("MON"), QStringLiteral("TUE"), QStringLiteral("WED"),
                                      QStringLiteral("THU"), QStringLiteral("FRI")};
    if (row < 0 || column < kFirstPeriodColumn || !weekDays.contains(textAt(row, kDayColumn)))
        return;
    const QString text = textAt(row, column);
    if (isBreakLetter(text.trimmed()))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        ui::MsgBox(QStringLiteral("The clipboard cannot be opened."), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTimetableWindowCellsTitle);
        return;
    }
    clipboard->setText(text);
    // The clipboard holds text only, so the codes are kept here, with the text they belong to.
    m_cutText = text;
    m_cutCodes = flxTimeTable->item(row, column) ? flxTimeTable->item(row, column)->data(kTeacherCodesRole).toStringList()
                                                 : QStringList();
    CountCutNoofTimes = true;
    setCellText(row, column, QString());
}

// Places the cut lesson in an empty cell; a filled one is left alone without a message.
// CountCutNoofTimes drops only after the lesson is kept, so each cut can be assigned once.
void frmTimeTableold::mnuSTassgn_Click()
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    if (row < 0 || column < kFirstPeriodColumn || !textAt(row, column).isEmpty())
        return;
    if (!CountCutNoofTimes) {
        ui::MsgBox(QStringLiteral("Please select a Period before Assigning"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTimetableWindowCellsTitle);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    // The saved codes are valid only for the text that was cut. If the clipboard has changed
    // since, the codes are looked up from the short names instead.
    QStringList codes = text == m_cutText ? m_cutCodes : QStringList();
    ui::runShowingFailure([&] { codes = withTeacherCodes(text, codes); }, kTimetableWindowCellsTitle, ui::MsgIcon::Critical);
    setCellText(row, column, text, codes);
    // A teacher already teaching elsewhere then: the cut waits for another cell.
    if (!keepDespiteClash(row, column)) {
        // The target was empty before, so emptying it undoes the assignment in full.
        setCellText(row, column, QString());
        return;
    }
    CountCutNoofTimes = false;
    fitPeriodColumns();
}

// Turns the column to the right of the current one into a break: 10 pixels wide, yellow on yellow
// so its text does not show, with "0" in the top row. On the last column there is nothing to the
// right, and the command is refused.
void frmTimeTableold::mnuBreak_Click()
{
    const int column = flxTimeTable->currentColumn() + 1;
    if (flxTimeTable->currentColumn() < 0 || column >= flxTimeTable->columnCount()) {
        ui::MsgBox(QStringLiteral("Invalid Entry"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Timetable Setter"));
        return;
    }
    flxTimeTable->setColumnWidth(column, 150 / 15);
    const QColor yellow(255, 255, 0);
    for (int row = 0; row < flxTimeTable->rowCount(); ++row) {
        QTableWidgetItem* item = cell(row, column);
        item->setBackground(yellow);
        item->setForeground(yellow);
    }
    cell(0, column)->setText(QStringLiteral("0"));
    flxTimeTable->setCurrentCell(flxTimeTable->rowCount() - 1, column);
}

// Shrinks the current column to zero width after a Yes. The column stays in the grid, so the
// numbers of the columns after it do not shift.
void frmTimeTableold::mnuDelBreak_Click()
{
    if (ui::MsgBox(QStringLiteral("Delete Break ? (Y/N)"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Delete Confirmation"))
        == ui::MsgAnswer::Yes)
        flxTimeTable->setColumnWidth(flxTimeTable->currentColumn(), 0);
}

} // namespace timetable
