/*
 * Carries a report-card window from its selectors to a loaded sheet and between browsing and
 * editing. A pick refills the lists that depend on it, drops any editing through ResetEntry and,
 * once an assessment type is chosen, ends in the member's LoadExamDetails. The editing flag, the
 * selector lock, the button mode and the grid's enabled state change together: StartEdit turns
 * them on, while ResetEntry and EndEdit turn them back. List refills run through trap, so after a
 * failure the handler goes on with whatever the list then holds.
 */
#include "report_cards/report_card_form.h"

#include "platform/db/db_error.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "report_cards/mark_sheet_records.h"
#include "report_cards/report_card.h"
#include "report_cards/report_card_print.h"
#include "report_cards/typed_marks.h"
#include "report_cards/window_widgets.h"
#include "shell/mod_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// The window family's frame: opening, the selectors and how they drive one
// another, the buttons and the browsing and editing states.
namespace report_cards {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

// Callers that ignore the result carry on after a failed step, so work placed in one call must
// leave its targets usable when it stops halfway.
bool ReportCardForm::trap(const std::function<void()>& work) const
{
    return ui::runShowingFailure(work, m_settings.errorTitle, MsgIcon::Critical);
}

bool ReportCardForm::isChosen(const QComboBox* selector) const
{
    return selector->currentIndex() >= 0;
}

// With no class chosen the id reads as 0, so callers that must tell the two apart ask isChosen
// first.
int ReportCardForm::chosenClassId() const
{
    return dbcClass->currentId().toInt();
}

QString ReportCardForm::chosenDivision() const
{
    return isChosen(dbcDivision) ? dbcDivision->currentId().toString() : QString();
}

void ReportCardForm::fillCardChoice(ReportCardChoice& choice) const
{
    choice.classId = chosenClassId();
    choice.className = dbcClass->currentText();
    choice.division = chosenDivision();
    choice.admnNo = dbcSubject->currentId().toString();
    choice.termName = dbcTerm->currentText();
    choice.examTypeName = dbcExamType->currentText();
    choice.yearId = modMain::gnYearId;
}

void ReportCardForm::widenToNames(std::initializer_list<int> columns)
{
    widenColumnsToContents(flxGrid, columns);
}

// 0 stands for no group and is what the mark set-up is given for a class without groups.
int ReportCardForm::chosenGroupId() const
{
    return isChosen(dbcGroup) ? dbcGroup->currentId().toInt() : 0;
}

int ReportCardForm::chosenExamTypeId() const
{
    return dbcExamType->currentId().toInt();
}

// The term is looked up by its shown name because the id in the selector need not be the signed-in
// year's.
int ReportCardForm::chosenTermIdInYear() const
{
    const std::optional<int> term = termIdInYear(modMain::gcnMain(), dbcTerm->currentText(), modMain::gnYearId);
    // Throwing here keeps a card key from being built with a made-up term id.
    if (!term)
        throw db::DbError::noCurrentRow();
    return *term;
}

ReportCardKey ReportCardForm::chosenCardKey() const
{
    ReportCardKey key;
    key.classId = chosenClassId();
    key.division = chosenDivision();
    key.termId = chosenTermIdInYear();
    key.admnNo = dbcSubject->currentId().toString();
    key.examTypeId = chosenExamTypeId();
    key.yearId = modMain::gnYearId;
    // The term id just found is passed on, so the key and the words kept with it speak of the same
    // term.
    key.shown = shownChoices(key.termId);
    return key;
}

ShownCard ReportCardForm::shownChoices(int termId) const
{
    ShownCard shown;
    // The term's entry is put together by hand because its number must be termId, not the id the
    // selector holds.
    shown.entries = {ui::chosenEntry(dbcClass, QStringLiteral("Classes")),
                     {QStringLiteral("Terms"), termId, ui::chosenEntryWords(dbcTerm)},
                     ui::chosenEntry(dbcExamType, QStringLiteral("ExamTypes"))};
    // Pupils are kept apart from the numbered entries, by admission number; a selector listing
    // another code table adds its entry to the others.
    if (m_settings.studentCodeTable == QLatin1String("Students"))
        shown.pupils = {{dbcSubject->currentId().toString(), ui::chosenEntryWords(dbcSubject)}};
    else
        shown.entries << ui::chosenEntry(dbcSubject, m_settings.studentCodeTable);
    return shown;
}

int ReportCardForm::NewMarkId()
{
    int id = 0;
    trap([this, &id] { id = nextSheetMarkId(modMain::gcnMain(), m_settings.markHeadTable); });
    return id;
}

// Calls virtual methods such as SetClassFlags, so it has to run from the member's constructor:
// during the base constructor the member's overrides would not be reached.
void ReportCardForm::Form_Load()
{
    ui::BusyPointer busy;
    ui::centerInClientArea(this);
    // Each list has its own trap, so one that cannot be read does not keep the next from being
    // filled.
    trap([this] { dbcClass->refill(); });
    trap([this] { dbcTerm->refill(); });
    LoadComments();
    // The assessment types gone under an earlier release are listed with a
    // class, for its stored sheets.
    dbcExamType->setFilterValues({modMain::gnYearId, 0});
    trap([this] { dbcExamType->refill(); });
    for (QComboBox* selector : {static_cast<QComboBox*>(dbcClass), static_cast<QComboBox*>(dbcTerm),
                                static_cast<QComboBox*>(dbcExamType)})
        selector->setCurrentIndex(-1);
    // Runs after the class selector is cleared, so mbSecondary comes out false, and before
    // ResetGrid, whose layout may depend on the flags.
    SetClassFlags();
    ResetGrid();
    LockSelectors(false);
    SetEditButtons(ui::EntryMode::Browsing);
    ResetEntry();
}

void ReportCardForm::LoadComments()
{
    trap([this] { cmbCell->refill(); });
    cmbCell->setCurrentIndex(-1);
}

void ReportCardForm::SetSecondaryFlag()
{
    // The && skips the query when no class is chosen. If the query throws, the assignment is never
    // made and the flag keeps its earlier value.
    trap([this] { mbSecondary = isChosen(dbcClass) && isSecondaryClass(modMain::gcnMain(), chosenClassId()); });
}

void ReportCardForm::FillDivisionList()
{
    dbcDivision->setFilterValues({modMain::gnYearId, chosenClassId()});
    trap([this] { dbcDivision->refill(); });
    dbcDivision->setCurrentIndex(-1);
}

void ReportCardForm::FillStudentList()
{
    // Returning here leaves the list as it was, which is why dbcClass_Click empties it itself when
    // the new class shows no division.
    if (!isChosen(dbcClass) || !isChosen(dbcDivision))
        return;
    dbcSubject->setFilterValues({modMain::gnYearId, chosenClassId(), chosenDivision()});
    trap([this] { dbcSubject->refill(); });
}

void ReportCardForm::FillGroupList()
{
    dbcGroup->setFilterValues({chosenClassId()});
    trap([this] { dbcGroup->refill(); });
    const bool hasGroups = dbcGroup->count() > 0;
    dbcGroup->setEnabled(hasGroups);
    dbcGroup->setCurrentIndex(hasGroups ? 0 : -1);
}

// The order matters: groups are filled first because the mark set-up reads the chosen group, and
// the class flags are read before the grid is laid out again.
void ReportCardForm::dbcClass_Click()
{
    FillGroupList();
    FillDivisionList();
    dbcExamType->setFilterValues({modMain::gnYearId, chosenClassId()});
    trap([this] { dbcExamType->refill(); });
    // No type is chosen yet at this point, so the set-up is given the id of the list's first
    // entry.
    if (m_settings.markSetupOnClassPick && dbcExamType->count() > 0)
        ChkExamType(dbcExamType->itemData(0, IdRole).toInt());
    ResetEntry();
    dbcTerm->setCurrentIndex(dbcTerm->count() > 0 ? 0 : -1);
    dbcSubject->setCurrentIndex(-1);
    SetClassFlags();
    ResetGrid();
    if (dbcDivision->count() > 0)
        dbcDivision->setCurrentIndex(0);
    if (m_settings.studentsFollowClass) {
        if (isChosen(dbcDivision))
            FillStudentList();
        else
            dbcSubject->clearEntries();
        dbcSubject->setCurrentIndex(-1);
    }
    // Left unchosen on purpose of the flow: division and term picks load nothing until the user
    // picks an assessment type for the new class.
    dbcExamType->setCurrentIndex(-1);
}

void ReportCardForm::dbcDivision_Click()
{
    ResetEntry();
    FillStudentList();
    if (isChosen(dbcExamType))
        dbcExamType_Click();
}

// With an assessment type chosen the sheet loads directly; without one, dbcExamType_Click first
// checks class, division and term.
void ReportCardForm::dbcSubject_Click()
{
    ResetEntry();
    if (isChosen(dbcExamType))
        LoadExamDetails();
    else
        dbcExamType_Click();
}

void ReportCardForm::dbcTerm_Click()
{
    ResetEntry();
    if (isChosen(dbcExamType))
        dbcExamType_Click();
}

// The checks stop at the first missing choice, so the user gets one message at a time and
// LoadExamDetails runs only after all of them pass.
void ReportCardForm::dbcExamType_Click()
{
    if (!isChosen(dbcClass)) {
        ui::inform(QStringLiteral("Please select a class"));
        return;
    }
    if (!isChosen(dbcDivision)) {
        ui::inform(QStringLiteral("Please select a Division"));
        return;
    }
    if (!m_settings.loadNoStudentMessage.isEmpty() && !isChosen(dbcSubject)) {
        ui::inform(m_settings.loadNoStudentMessage);
        return;
    }
    if (!isChosen(dbcTerm)) {
        ui::inform(QStringLiteral("Please select a term"));
        return;
    }
    LoadExamDetails();
}

void ReportCardForm::dbcGroup_Click()
{
    // The chosen group is read where it is needed; nothing else follows a pick.
}

void ReportCardForm::cmdOprn_Click(int index)
{
    switch (index) {
    case EditButton:
        StartEdit();
        break;
    case SaveButton:
        UpdateRecord();
        break;
    case CancelButton:
        Cancel();
        break;
    case ExitButton:
        CloseWindow();
        break;
    // Score Sheet and the member's further buttons have indexes above ExitButton and do nothing
    // here.
    default:
        break;
    }
}

void ReportCardForm::StartEdit()
{
    const QString& title = m_settings.editTitle;
    if (!isChosen(dbcClass)) {
        ui::inform(QStringLiteral("Select class from the given list!!"), title);
        return;
    }
    if (!isChosen(dbcDivision)) {
        ui::inform(QStringLiteral("Select division from the given list!!"), title);
        return;
    }
    if (!isChosen(dbcSubject)) {
        ui::inform(m_settings.noStudentMessage, title);
        return;
    }
    if (!isChosen(dbcTerm)) {
        ui::inform(QStringLiteral("Select exam term from the given list!!"), title);
        return;
    }
    flxGrid->setEnabled(true);
    mbEditing = true;
    LockSelectors(true);
    SetEditButtons(ui::EntryMode::Editing);
}

void ReportCardForm::ResetEntry()
{
    mbEditing = false;
    clearEntryTexts();
    LockSelectors(false);
    SetEditButtons(ui::EntryMode::Browsing);
    flxGrid->setEnabled(false);
}

// Division, term and student stay enabled while editing; picking one runs ResetEntry in the
// handlers here, which ends the editing without a save.
void ReportCardForm::LockSelectors(bool locked)
{
    dbcExamType->setEnabled(!locked);
    dbcClass->setEnabled(!locked);
    // A class without groups keeps its group selector disabled.
    dbcGroup->setEnabled(!locked && dbcGroup->count() > 0);
    // Works opposite to the selectors: the mark box can be typed in only while they are locked.
    txtCell->setReadOnly(!locked);
}

void ReportCardForm::SetEditButtons(ui::EntryMode mode)
{
    cmdOprn.setMode(mode);
    // Has to follow setMode, so that the mode does not decide Cancel's state last.
    if (m_settings.cancelWhileBrowsing)
        cmdOprn.cancelButton()->setEnabled(true);
}

// Unlike ResetEntry it does not call clearEntryTexts, so the member's own boxes keep what was just
// saved.
void ReportCardForm::EndEdit()
{
    mbEditing = false;
    LockSelectors(false);
    txtCell->hide();
    SetEditButtons(ui::EntryMode::Browsing);
    flxGrid->setEnabled(false);
}

void ReportCardForm::Cancel()
{
    ResetEntry();
    cmbCell->hide();
    cmbGrade->hide();
    for (QComboBox* selector : {static_cast<QComboBox*>(dbcTerm), static_cast<QComboBox*>(dbcSubject),
                                static_cast<QComboBox*>(dbcDivision), static_cast<QComboBox*>(dbcClass),
                                static_cast<QComboBox*>(dbcExamType)})
        selector->setCurrentIndex(-1);
    emptyGrid();
    clearSheetTexts();
    setFlexHeading();
}

void ReportCardForm::TakeOutGoneLine()
{
    const int row = flxGrid->currentRow();
    // The upper bound leaves out the empty last row, which is no line of the sheet.
    if (!mbEditing || row < 0 || row >= sheetRowCount())
        return;
    const QTableWidgetItem* name = flxGrid->item(row, m_settings.nameColumn);
    const std::optional<int> subject = goneLineSubject(name);
    // The || order asks the user only about a line marked gone, and reads the name only once a
    // subject was found.
    if (!subject || !confirmTakingOutGoneLine(name->text(), m_settings.editTitle, m_settings.sheetHeads))
        return;
    // Once the row is removed, this id is what tells the save which line to take off the sheet.
    m_takenOutLines << *subject;
    // The overlays lie at a position, not on a row: left visible, they would cover the line that
    // moves up.
    for (QWidget* overlay : {static_cast<QWidget*>(txtCell), static_cast<QWidget*>(cmbCell), static_cast<QWidget*>(cmbGrade)})
        overlay->hide();
    // Removing the row deletes its items, so name must not be used after this.
    flxGrid->removeRow(row);
}

void ReportCardForm::CloseWindow()
{
    close();
}

void ReportCardForm::ChkExamType()
{
    if (!isChosen(dbcExamType))
        return;
    ChkExamType(chosenExamTypeId());
}

// Takes the type as a parameter because a class pick runs it before any type is chosen. A gone
// type is recognised by its shown text equalling the name goneCodeName gives that id.
void ReportCardForm::ChkExamType(int examTypeId)
{
    // An assessment type gone under an earlier release is listed only to
    // open its stored sheets: it takes no set-up.
    if (!isChosen(dbcClass) || dbcExamType->itemText(dbcExamType->indexOfId(examTypeId))
                                   == db::goneCodeName(QStringLiteral("ExamTypes"), examTypeId))
        return;
    trap([this, examTypeId] {
        // The qualified name reaches the free function; unqualified, the lookup would stop at the
        // member functions of the same name.
        report_cards::ChkExamType(modMain::gcnMain(), examTypeId, chosenClassId(), chosenGroupId(), modMain::gnYearId);
    });
}

bool ReportCardForm::ValidInput()
{
    const MarkColumns& marks = m_settings.marks;
    // A layout lacking either column has nothing to compare, so the save goes on.
    if (marks.mark < 0 || marks.maximum < 0)
        return true;
    for (int row = 0; row < sheetRowCount(); ++row) {
        for (const int column : {marks.mark, marks.maximum}) {
            const QString refusal = markRefusal(cellText(row, column));
            if (refusal.isEmpty())
                continue;
            // The cell keeps what was typed, shown for mending.
            QString where = cellText(row, m_settings.nameColumn).trimmed();
            if (const QTableWidgetItem* heading = flxGrid->horizontalHeaderItem(column); heading && !heading->text().isEmpty())
                where += QStringLiteral(", ") + heading->text();
            MsgBox(where + QStringLiteral(": ") + refusal, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Mark Setup"));
            flxGrid->setCurrentCell(row, column);
            return false;
        }
    }
    QStringList over;
    for (int row = 0; row < sheetRowCount(); ++row) {
        // Equal marks pass: 40 out of 40 is accepted, while 45 out of 40 puts the row's admission
        // number in the list. Unlike the first pass, this one gathers all such rows into one
        // message. A layout without an admission number column names them by column 0.
        if (typedMark(cellText(row, marks.maximum)) < typedMark(cellText(row, marks.mark)))
            over << cellText(row, marks.admnNo >= 0 ? marks.admnNo : 0).trimmed();
    }
    if (over.isEmpty())
        return true;
    MsgBox(QStringLiteral("Mark scored by the student (admission No : '") + over.join(QLatin1Char(','))
               + QStringLiteral("') is greater than Max. Mark"),
           MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Mark Setup"));
    return false;
}

} // namespace report_cards

#include "moc_report_card_form.cpp"
