/*
 * Carries a teacher's list from the database into the grid, lets it be changed there and saves it
 * as a whole. Choosing runs from left to right: a class loads its divisions, a division loads the
 * subjects, a subject proposes periods, and AddEntry turns the four into a row. Until Save the
 * changes live only in the grid, whose cells keep the ids and the stored division under IdRole.
 * m_rowsStored remembers whether the database holds rows for the teacher, which is what lets an
 * emptied list be saved. Database work runs inside ui::runShowingFailure, and its result decides
 * whether a handler that depends on it goes on.
 */
#include "staff/teacher_subjects_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "staff/teacher_subjects.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace staff {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kTeacherSubjectsWindowTitle = QStringLiteral("TEACHER SUBJECTS");

// A whole number is shown without decimals: 4.0 gives "4", 2.5 gives "2.5".
QString periodsText(double periods)
{
    return QString::number(periods);
}

// Periods are stored with two decimals, up to 99999.99 either way. A text
// that is no number reads as 0; AddEntry refuses it before it lists the row.
constexpr ui::DecimalColumn kPeriodsColumn = ui::DecimalColumn::eitherSign(2, 9999999);

} // namespace

void frmTeacherSubjects::Form_Load()
{
    // Any number of periods but 0 is taken, below zero included.
    ui::takesNumbers(txtMax, ui::NumberBox::decimal(kPeriodsColumn));
    // There is nothing to save yet. AddEntry, a removal or a press on the grid turns Save on
    // later.
    cmdSave->setEnabled(false);
    ui::centerInClientArea(this);
    LoadClass();
    SetupSubjectGrid();
    cmbDiv->setCurrentIndex(-1);
    cmbSubjects->setCurrentIndex(-1);
    txtMax->clear();
    txtShortName->clear();
    txtShortName->setReadOnly(true);
    // Classes are chosen for a teacher: none until the first one is loaded.
    cmbClass->setEnabled(false);
}

// Fills the class list and leaves no class chosen, so that a class counts only when the user picks
// it. The choice is dropped even when the refill fails.
void frmTeacherSubjects::LoadClass()
{
    ui::runShowingFailure([this] { cmbClass->refill(); }, kTeacherSubjectsWindowTitle, MsgIcon::Critical);
    cmbClass->setCurrentIndex(-1);
}

void frmTeacherSubjects::showTeacherRows(const Teacher& teacher)
{
    const bool loaded = ui::runShowingFailure(
        [&] {
            // The rows are read before the grid is cleared, so a failed read leaves the earlier
            // rows standing.
            const QVector<TeacherSubject> rows =
                teacherSubjectsOf(modMain::gcnMain(), modMain::gnYearId, storedTeacherCode(teacher.code));
            flxSubjectDiv->setRowCount(0);
            for (const TeacherSubject& row : rows)
                addRow(row.classId, row.className, row.division, row.divisionName, row.subjectId, row.subjectName,
                       periodsText(row.periods));
        },
        kTeacherSubjectsWindowTitle, MsgIcon::Critical);
    // m_rowsStored must keep describing the rows still in the grid, so it is not touched after a
    // failure.
    if (!loaded)
        return;
    // Taken while the grid holds just what was stored; rows added by hand later do not change it.
    m_rowsStored = flxSubjectDiv->rowCount() > 0;
    LoadClass();
    // Both lists belong to a class picked for the teacher shown before, and LoadClass has just
    // dropped that pick.
    cmbDiv->clearEntries();
    cmbSubjects->clearEntries();
    cmbClass->setEnabled(true);
    cmbClass->setFocus();
}

// The subjects depend on the class, so those of the class before are dropped at once; they come
// back when a division is picked.
void frmTeacherSubjects::cmbClass_Click()
{
    cmbSubjects->clearEntries();
    LoadDivisions();
}

void frmTeacherSubjects::LoadDivisions()
{
    cmbDiv->clearEntries();
    if (cmbClass->currentIndex() < 0)
        return;
    // The year comes first here and the class second, the other way round from LoadSubjects. Each
    // must follow the order its own query expects.
    cmbDiv->setFilterValues({modMain::gnYearId, cmbClass->currentId()});
    ui::runShowingFailure([this] { cmbDiv->refill(); }, kTeacherSubjectsWindowTitle, MsgIcon::Critical);
    cmbDiv->setCurrentIndex(-1);
}

// The subject query filters by class and year, not by division, but the list is loaded only at
// this step, so a subject is picked after its division.
void frmTeacherSubjects::cmbDiv_Click()
{
    cmbSubjects->clearEntries();
    LoadSubjects();
    cmbSubjects->setFocus();
}

void frmTeacherSubjects::LoadSubjects()
{
    // A division can be picked with no class chosen: AddEntry drops the choices but leaves the
    // division entries in their list.
    if (cmbClass->currentIndex() < 0)
        return;
    cmbSubjects->setFilterValues({cmbClass->currentId(), modMain::gnYearId});
    // Returning here keeps a failed read from being told as a class without subjects.
    if (!ui::runShowingFailure([this] { cmbSubjects->refill(); }, kTeacherSubjectsWindowTitle, MsgIcon::Critical))
        return;
    cmbSubjects->setCurrentIndex(-1);
    // A teacher takes the subjects listed under a subject group; a school that
    // entered its subjects as groups alone would meet an empty list.
    if (cmbSubjects->count() == 0)
        MsgBox(QStringLiteral("%1 has no subject a teacher can take this year: a teacher takes the subjects listed under "
                              "a subject group (\"Has Sub ?\" ticked, each with its short name) under %2, of a group "
                              "the class takes under %3.")
                   .arg(cmbClass->currentText().trimmed(), shell::menuPath("mnuSetupSubject"),
                        shell::menuPath("mnuSetupClassSub")),
               MsgButtons::Ok, MsgIcon::Information, kTeacherSubjectsWindowTitle);
}

void frmTeacherSubjects::cmbSubjects_Click()
{
    if (cmbSubjects->currentIndex() < 0)
        return;
    // With no class or division chosen, or no class subject to count from,
    // there is nothing to propose and the periods are left to the user.
    txtMax->clear();
    if (cmbClass->currentIndex() >= 0 && cmbDiv->currentIndex() >= 0) {
        ui::runShowingFailure(
            [this] {
                const std::optional<double> free =
                    proposedPeriods(modMain::gcnMain(), modMain::gnYearId, cmbClass->currentId().toInt(),
                                    cmbDiv->currentText(), cmbSubjects->currentId().toInt(),
                                    storedTeacherCode(txtTeachID->text()));
                // With 6 weekly hours and 4 periods held by other teachers, 2 is proposed. A
                // proposal of 0 or less is shown as well; AddEntry refuses the 0 and takes a
                // negative number.
                if (free)
                    txtMax->setText(periodsText(*free));
            },
            kTeacherSubjectsWindowTitle, MsgIcon::Critical);
    }
    txtMax->setFocus();
    // The proposal is selected so that typing replaces it.
    txtMax->selectAll();
}

// Checks the entry from left to right and puts the focus on the first part that is wanting. The
// row goes into the grid only; nothing is stored before Save. It is not compared with the rows
// already there, so the same class, division and subject can be listed twice.
void frmTeacherSubjects::AddEntry()
{
    if (cmbClass->currentIndex() < 0) {
        ui::inform(QStringLiteral("Select Class!"), QStringLiteral("Class?"));
        cmbClass->setFocus();
        return;
    }
    if (cmbDiv->currentIndex() < 0) {
        ui::inform(QStringLiteral("Select Division!"), QStringLiteral("Division?"));
        cmbDiv->setFocus();
        return;
    }
    if (cmbSubjects->currentIndex() < 0) {
        ui::inform(QStringLiteral("Select Subject!"), QStringLiteral("Subject?"));
        cmbSubjects->setFocus();
        return;
    }
    // Comes before the test for 0: text that is no number would read as 0 and be answered with the
    // wrong message.
    if (const QString refusal = ui::typedNumberRefusal(txtMax); !refusal.isEmpty()) {
        ui::inform(refusal, QStringLiteral("Periods?"));
        txtMax->setFocus();
        return;
    }
    if (kPeriodsColumn.valueOf(txtMax->text()) == 0) {
        ui::inform(QStringLiteral("Enter number of periods..."), QStringLiteral("Periods?"));
        txtMax->setFocus();
        return;
    }
    // A division picked from the list is shown just as it is stored, so the same text is given for
    // both.
    addRow(cmbClass->currentId().toInt(), cmbClass->currentText(), cmbDiv->currentText(), cmbDiv->currentText(),
           cmbSubjects->currentId().toInt(), cmbSubjects->currentText(), txtMax->text());
    // Validate takes anything left in these controls for a row half entered and refuses to save,
    // so they are emptied once the row is listed.
    cmbClass->setCurrentIndex(-1);
    cmbDiv->setCurrentIndex(-1);
    cmbSubjects->setCurrentIndex(-1);
    txtMax->clear();
    cmbClass->setFocus();
    cmdSave->setEnabled(true);
}

// Appends at the end, and cmdSave_Click hands the rows over in grid order. Names and periods are
// kept as the cells' text, ids and the stored division under IdRole, where saving and editing read
// them. The table owns the cells once they are set.
void frmTeacherSubjects::addRow(int classId, const QString& className, const QString& division,
                                const QString& divisionName, int subjectId, const QString& subjectName,
                                const QString& periods)
{
    const int row = flxSubjectDiv->rowCount();
    flxSubjectDiv->insertRow(row);
    auto* classCell = new QTableWidgetItem(className);
    classCell->setData(IdRole, classId);
    auto* subjectCell = new QTableWidgetItem(subjectName);
    subjectCell->setData(IdRole, subjectId);
    flxSubjectDiv->setItem(row, ClassColumn, classCell);
    // A division gone under an earlier release is shown in words, and saved as stored.
    auto* divisionCell = new QTableWidgetItem(divisionName);
    divisionCell->setData(IdRole, division);
    flxSubjectDiv->setItem(row, DivisionColumn, divisionCell);
    flxSubjectDiv->setItem(row, SubjectColumn, subjectCell);
    flxSubjectDiv->setItem(row, PeriodsColumn, new QTableWidgetItem(periods));
}

// The last row is taken out by emptying the grid, which works without a current row. The database
// keeps the row until Save.
void frmTeacherSubjects::removeCurrentRow()
{
    if (flxSubjectDiv->rowCount() > 1)
        flxSubjectDiv->removeRow(flxSubjectDiv->currentRow());
    else
        flxSubjectDiv->setRowCount(0);
    // Only a teacher with rows stored needs Save to take them out; for any
    // other "Save" stays as it was, and an emptied list is answered by Save.
    if (m_rowsStored)
        cmdSave->setEnabled(true);
}

// Takes a row back into the entry controls and out of the grid. The subject has to be picked
// again, and the periods come back as a whole number, 2.25 as 2.
void frmTeacherSubjects::flxSubjectDiv_DblClick()
{
    const int row = flxSubjectDiv->currentRow();
    if (row < 0)
        return;
    const int periods =
        int(ui::roundHalfEven(kPeriodsColumn.valueOf(flxSubjectDiv->item(row, PeriodsColumn)->text())));
    // Read now, because the cells are gone after removeCurrentRow.
    const QVariant classId = flxSubjectDiv->item(row, ClassColumn)->data(IdRole);
    const QVariant division = flxSubjectDiv->item(row, DivisionColumn)->data(IdRole);
    cmbClass->selectId(classId);
    // Selecting a class in code runs no handler, so the divisions are loaded by this call; before
    // it there is no entry for selectId to find.
    cmbClass_Click();
    cmbDiv->selectId(division);
    removeCurrentRow();
    cmbDiv_Click();
    txtMax->setText(QString::number(periods));
}

void frmTeacherSubjects::flxSubjectDiv_KeyDown(int key)
{
    if (key == 46)
        removeCurrentRow();
}

void frmTeacherSubjects::flxSubjectDiv_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        removeCurrentRow();
    // Judged after any removal, and at a press of any button: Save is on while rows are listed or
    // stored ones wait to be taken out, and off for an empty list with nothing stored.
    cmdSave->setEnabled(flxSubjectDiv->rowCount() > 0 || m_rowsStored);
}

// Looks the code up afresh, so Save goes by what the box holds now and not by the teacher loaded
// earlier.
std::optional<Teacher> frmTeacherSubjects::Validate()
{
    if (txtTeachID->text().trimmed().isEmpty())
        return std::nullopt;
    std::optional<Teacher> teacher;
    // A failed look-up has shown its own message and must not also be reported as a teacher not
    // found.
    if (!ui::runShowingFailure([&] { teacher = findTeacher(modMain::gcnMain(), txtTeachID->text()); }, kTeacherSubjectsWindowTitle,
                               MsgIcon::Critical))
        return std::nullopt;
    if (!teacher) {
        ui::inform(QStringLiteral("Teacher not found"), QStringLiteral("Check Emp ID"));
        txtTeachID->setFocus();
        txtTeachID->selectAll();
        return std::nullopt;
    }
    const bool pending = cmbClass->currentIndex() >= 0 || cmbDiv->currentIndex() >= 0
                         || cmbSubjects->currentIndex() >= 0 || !txtMax->text().trimmed().isEmpty();
    // The teacher shown, his last rows taken out of the list: Save takes them
    // out of the stored ones. An empty list saves nothing otherwise, nor with
    // a row half entered.
    const bool emptied = m_rowsStored && teacherPicker->showsEmployeeOf(txtTeachID->text());
    // An empty grid passes only when it was emptied for the teacher shown and no entry is pending;
    // it then goes to Save as a list of no rows.
    if (flxSubjectDiv->rowCount() == 0 && (pending || !emptied)) {
        ui::inform(QStringLiteral("Select Class,Division and Subject"), QStringLiteral("Select"));
        return std::nullopt;
    }
    // Only a grid with rows gets this far with an entry pending. Saving now would leave that entry
    // out unnoticed.
    if (pending) {
        ui::inform(QStringLiteral("Press Enter!!!"), QStringLiteral("Teacher Subjects"));
        txtMax->setFocus();
        return std::nullopt;
    }
    return teacher;
}

void frmTeacherSubjects::cmdSave_Click()
{
    const std::optional<Teacher> teacher = Validate();
    if (!teacher)
        return;
    QVector<TeacherSubject> rows;
    for (int row = 0; row < flxSubjectDiv->rowCount(); ++row) {
        const QTableWidgetItem* classCell = flxSubjectDiv->item(row, ClassColumn);
        const QTableWidgetItem* subjectCell = flxSubjectDiv->item(row, SubjectColumn);
        // The names go along although they are not stored: they let the save check that each id
        // still belongs to what the window showed. divisionName keeps its empty default.
        rows.push_back({classCell->data(IdRole).toInt(), classCell->text(),
                        flxSubjectDiv->item(row, DivisionColumn)->data(IdRole).toString(),
                        subjectCell->data(IdRole).toInt(),
                        subjectCell->text(), kPeriodsColumn.valueOf(flxSubjectDiv->item(row, PeriodsColumn)->text())});
    }
    // Stored under the employee's own code, the form every join on it matches.
    const bool saved = ui::runShowingFailure(
        [&] {
            replaceTeacherSubjects(modMain::gcnMain(), modMain::gnYearId, storedTeacherCode(teacher->code), rows,
                                   teacherPicker->shownName(txtTeachID->text()));
        },
        kTeacherSubjectsWindowTitle, MsgIcon::Critical);
    // After a failure the grid and Save stay as they are, so the save can be tried again.
    if (saved) {
        // The stored rows are now those of the grid, so saving an empty list leaves nothing to
        // take out.
        m_rowsStored = !rows.isEmpty();
        cmdSave->setEnabled(false);
    }
}

// Unsaved changes go when the picker reports the teacher again and showTeacherRows refills the
// grid from the database.
void frmTeacherSubjects::cmdUndo_Click()
{
    teacherPicker->lookUp();
    cmdSave->setEnabled(false);
    txtMax->clear();
}

void frmTeacherSubjects::cmdCancel_Click()
{
    teacherPicker->setCodeSilently(QString());
    txtTeachName->clear();
    txtShortName->clear();
    teacherPicker->hideList();
    txtMax->clear();
    flxSubjectDiv->setRowCount(0);
    cmbClass->clearEntries();
    cmbDiv->clearEntries();
    cmbSubjects->clearEntries();
    // Has to go together with the rows: left true, it would let the emptied grid pass for a list
    // whose stored rows are to be taken out.
    m_rowsStored = false;
    cmdSave->setEnabled(false);
}

void frmTeacherSubjects::cmdClose_Click()
{
    close();
}

} // namespace staff

#include "moc_teacher_subjects_window.cpp"
