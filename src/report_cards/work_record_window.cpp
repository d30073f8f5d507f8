/*
 * Lets the user choose a class, division, date and student, and shows, edits, deletes or prints
 * the work recorded for them. Choosing narrows step by step: a class loads its divisions, a
 * division loads its students, and a student loads the stored text. The window is either browsing
 * or editing; showBrowsing and showEditing switch the buttons, frames and text box together.
 * Database work goes through the functions of work_record.h, wrapped so that a failure is shown
 * and the handler can stop.
 */
#include "report_cards/work_record_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "assessment/level_sections.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"
#include "report_cards/report_card_banner.h"
#include "report_cards/report_card_lists.h"
#include "report_cards/window_widgets.h"
#include "report_cards/work_record.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace report_cards {

namespace {

const QString kWorkRecordWindowTitle = QStringLiteral("RECORD OF WORK");
// Both tests are needed: an index of -1 means no entry is selected, and a selected entry with a
// blank text names nothing either.
bool isChosen(const QComboBox* list)
{
    return list->currentIndex() >= 0 && !list->currentText().isEmpty();
}

} // namespace

// Builds the widgets, then connects the signals, and loads the class and division lists last, once
// the selectors exist. The report control is tied to the main connection and reused by both print
// buttons.
frmWorkRecord::frmWorkRecord(QWidget* parent) : QWidget(parent), rptCollation(modMain::gcnMain())
{
    ui::BusyPointer busy;
    setObjectName(QStringLiteral("frmWorkRecord"));
    setWindowTitle(QStringLiteral("Work Record "));

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* tools = new QHBoxLayout(pctToolBtn);
    tools->setContentsMargins(0, 0, 0, 0);
    // The buttons are added to the row in the order of the calls below, so that order is the one
    // seen on screen.
    const auto pictureButton = [this, tools](const char* name, const char* caption, const char* tip,
                                             QStyle::StandardPixmap icon) {
        QPushButton* button = ui::addCommandButton(pctToolBtn, tools, name, QString::fromLatin1(caption), icon);
        button->setToolTip(QString::fromLatin1(tip));
        return button;
    };
    // The two print buttons have no icon and are set in bold instead.
    const auto plainButton = [this, tools](const char* name, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), pctToolBtn);
        button->setObjectName(QString::fromLatin1(name));
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        tools->addWidget(button);
        return button;
    };
    cmdNew = pictureButton("cmdNew", "&New", "Click to Add a new Record", QStyle::SP_FileIcon);
    cmdEdit = pictureButton("cmdEdit", "&Edit", "Click to Edit the record", QStyle::SP_FileDialogDetailedView);
    cmdDelete = pictureButton("cmdDelete", "&Delete", "Click to Delete the Record", QStyle::SP_TrashIcon);
    cmdSave = pictureButton("cmdSave", "&Save", "Click to Save the Record", QStyle::SP_DialogSaveButton);
    cmdClose = pictureButton("cmdClose", "&Cancel", "Click to Cancel the entry", QStyle::SP_DialogCancelButton);
    cmdPrint = plainButton("cmdPrint", "&Print");
    cmdPrintall = plainButton("cmdPrintall", "&Print All");
    tools->addStretch();
    // Save and Cancel belong to editing and start disabled, as showBrowsing leaves them.
    cmdSave->setEnabled(false);
    cmdClose->setEnabled(false);

    picHeader = makeWhiteHeader(this, QStringLiteral("lblZone"), QStringLiteral("Record of Work"), lblZone);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    const char* captions[4] = {"Class :", "Division :", "Date :", "Student :"};
    for (int index = 0; index < 4; ++index) {
        // The student label (index 3) has no parent yet, because its frame is made further down.
        lblFields[index] = new QLabel(QString::fromLatin1(captions[index]), index < 3 ? Frame2 : nullptr);
        lblFields[index]->setObjectName(QStringLiteral("lblFields_%1").arg(index));
    }
    dbcClass = namedSelector("dbcClass", Frame2);
    dbcDivision = namedSelector("dbcDivision", Frame2);
    dtpDate = ui::makeDatePicker(Frame2);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDate(shell::proposedDate());
    auto* selection = new QGridLayout(Frame2);
    // Each label and box pair takes two columns, so the boxes stand in columns 1, 3 and 5, the
    // ones given a stretch below. With stretches of 2, 1 and 1 the class box gets about half of
    // the spare width.
    addFieldRow(selection, 0, {{lblFields[0], dbcClass}, {lblFields[1], dbcDivision}, {lblFields[2], dtpDate}});
    selection->setColumnStretch(1, 2);
    selection->setColumnStretch(3, 1);
    selection->setColumnStretch(5, 1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Frame1 now exists and takes over the label, and with it the duty of deleting it.
    lblFields[3]->setParent(Frame1);
    dbcSubject = new ui::LookupCombo(Frame1);
    dbcSubject->setObjectName(QStringLiteral("dbcSubject"));
    auto* student = new QHBoxLayout(Frame1);
    student->addWidget(lblFields[3]);
    student->addWidget(dbcSubject, 1);

    txtWork = new QPlainTextEdit(this);
    txtWork->setObjectName(QStringLiteral("txtWork"));
    txtWork->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtWork->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next widget instead of typing a tab character, so the tab chain below
    // can pass through the text box.
    txtWork->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pctToolBtn);
    layout->addWidget(picHeader);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1);
    layout->addWidget(txtWork, 1);
    resize(640, 420);

    // All the widgets named here must have been created by this point. The chain follows the order
    // of work: the choices, the text, then the buttons.
    ui::setTabChain({dbcClass, dbcDivision, dtpDate, dbcSubject, txtWork, cmdNew, cmdEdit, cmdDelete, cmdSave,
                     cmdClose, cmdPrint, cmdPrintall});

    // QComboBox::activated fires on a choice by the user, not on setCurrentIndex. Refilling a list
    // or clearing the selection in code therefore does not start these handlers.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(dbcDivision, &QComboBox::activated, this, [this] { dbcDivision_Click(); });
    connect(dbcSubject, &QComboBox::activated, this, [this] { dbcSubject_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintall, &QPushButton::clicked, this, [this] { cmdPrintall_Click(); });

    // The student list is not loaded here, as its query needs a class and a division.
    LoadClasses();
    LoadDivisions();
}

void frmWorkRecord::LoadClasses()
{
    ui::runShowingFailure(
        [this] {
            // Only the classes that classesAboveLevelQuery gives for the primary level number are
            // offered.
            dbcClass->setSource(modMain::gcnMain(), classesAboveLevelQuery(assessment::kPrimaryLevelNumber));
            dbcClass->refill();
            // Nothing is preselected, so the user has to choose a class before isChosen accepts
            // it.
            dbcClass->setCurrentIndex(-1);
        },
        QStringLiteral("WORK RECORD"), ui::MsgIcon::Critical);
}

void frmWorkRecord::LoadDivisions()
{
    // Every division name of the school, until a class is chosen.
    ui::runShowingFailure(
        [this] {
            dbcDivision->setSource(modMain::gcnMain(), academic::divisionNamesQuery(modMain::gcnMain()), 0, 0);
            dbcDivision->refill();
            // As with the classes, no division is chosen on the user's behalf.
            dbcDivision->setCurrentIndex(-1);
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
}

void frmWorkRecord::LoadClassDivisions()
{
    ui::runShowingFailure(
        [this] {
            dbcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(), 0, 0);
            // The values fill the query's placeholders by position, the year first and then the
            // class, and must be set before the refill that runs the query.
            dbcDivision->setFilterValues({modMain::gnYearId, dbcClass->currentId().toInt()});
            dbcDivision->refill();
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
}

void frmWorkRecord::LoadStudents()
{
    // This can happen: before a class is chosen the division list already holds names, so a
    // division may be picked first.
    if (!isChosen(dbcClass)) {
        ui::MsgBox(QStringLiteral("Please select the Class before proceeding"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kWorkRecordWindowTitle);
        return;
    }
    ui::runShowingFailure(
        [this] {
            dbcSubject->setSource(modMain::gcnMain(), workRecordStudentsQuery());
            // Columns count from 0: sAdmnno is 0, Name is 1 and sfirstname is 2. The first name
            // has to be the entry's words because saveWorkRecord compares it with the pupil stored
            // under that number, while the list shows the full name.
            dbcSubject->setWordsColumn(2);
            // In the order of the placeholders in workRecordStudentsQuery: year, class, division.
            // The division is passed by its text.
            dbcSubject->setFilterValues(
                {modMain::gnYearId, dbcClass->currentId().toInt(), dbcDivision->currentText()});
            dbcSubject->refill();
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
}

void frmWorkRecord::dbcClass_Click()
{
    if (dbcClass->currentText().isEmpty())
        return;
    // The students listed belong to the class chosen before: none of them may
    // be saved under this one.
    dbcSubject->clearEntries();
    // The refill does not run dbcDivision_Click, so the student list stays empty until the user
    // picks a division.
    LoadClassDivisions();
}

// Loads the students for the class and division now chosen; a blank division leaves the list as it
// is.
void frmWorkRecord::dbcDivision_Click()
{
    if (!dbcDivision->currentText().isEmpty())
        LoadStudents();
}

void frmWorkRecord::dbcSubject_Click()
{
    if (dbcSubject->currentText().isEmpty())
        return;
    ui::runShowingFailure(
        [this] {
            // No class chosen names no record: the box is emptied.
            const int classId = isChosen(dbcClass) ? dbcClass->currentId().toInt() : 0;
            // The braces fill WorkRecordKey in the order of its fields: class, admission number,
            // date, year.
            const std::optional<QString> work = findWorkRecord(
                modMain::gcnMain(),
                {classId, dbcSubject->currentId().toString(), dtpDate->date(), modMain::gnYearId});
            // The box is emptied both when no record is stored and when the stored text is null,
            // so the previous student's text never stays under a new choice.
            txtWork->setPlainText(work.value_or(QString()));
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
}

// The silent test, used before deleting and printing one record; ValidSelection is the one that
// tells the user what is missing.
bool frmWorkRecord::allChosen() const
{
    return isChosen(dbcClass) && isChosen(dbcDivision) && isChosen(dbcSubject);
}

// Reports only the first missing choice and puts the focus on its list. With a class chosen but no
// division, the division message appears and the student is not looked at until the next try. The
// order of the table is the order in which the lists depend on each other.
bool frmWorkRecord::ValidSelection()
{
    const struct {
        ui::LookupCombo* list;
        const char* text;
    } required[] = {{dbcClass, "Please select the Class before proceeding"},
                    {dbcDivision, "Please select the Division before proceeding"},
                    {dbcSubject, "Please select the Student before proceeding"}};
    for (const auto& entry : required)
        if (!isChosen(entry.list)) {
            ui::MsgBox(QString::fromLatin1(entry.text), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kWorkRecordWindowTitle);
            entry.list->setFocus();
            return false;
        }
    return true;
}

void frmWorkRecord::ClearSelection()
{
    dbcClass->setCurrentIndex(-1);
    dbcDivision->setCurrentIndex(-1);
}

// Switches to editing. framesEnabled says whether the class, division, date and student may still
// be changed: true for a new record, false when editing the one chosen.
void frmWorkRecord::showEditing(bool framesEnabled)
{
    Frame1->setEnabled(framesEnabled);
    Frame2->setEnabled(framesEnabled);
    txtWork->setEnabled(true);
    txtWork->setReadOnly(false);
    // While a text is being edited, only Save and Cancel are left to press.
    for (QPushButton* button : {cmdNew, cmdEdit, cmdDelete, cmdPrint, cmdPrintall})
        button->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdClose->setEnabled(true);
}

// The counterpart of showEditing: a button or frame switched there must be switched back here, or
// it stays in the wrong state after a save or a cancel.
void frmWorkRecord::showBrowsing()
{
    Frame1->setEnabled(true);
    Frame2->setEnabled(true);
    txtWork->setEnabled(false);
    txtWork->setReadOnly(true);
    for (QPushButton* button : {cmdNew, cmdEdit, cmdDelete, cmdPrint, cmdPrintall})
        button->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdClose->setEnabled(false);
    dbcClass->setFocus();
}

void frmWorkRecord::cmdNew_Click()
{
    ClearSelection();
    showEditing(true);
    // The focus goes to the first list, as a new record begins with its class.
    dbcClass->setFocus();
}

void frmWorkRecord::cmdEdit_Click()
{
    // With both frames disabled the key cannot change, so the save replaces the record under the
    // choices made before Edit was pressed.
    showEditing(false);
    txtWork->setFocus();
}

void frmWorkRecord::cmdClose_Click()
{
    // Leaves editing without touching the database.
    showBrowsing();
}

void frmWorkRecord::cmdSave_Click()
{
    // Checked before any database work; on a missing choice the window stays in editing with the
    // typed text kept.
    if (!ValidSelection())
        return;
    const bool saved = ui::runShowingFailure(
        [this] {
            // The last pair holds the class and pupil words the window showed, which the save
            // checks against the database. It refuses if either number has since been deleted or
            // given to another.
            saveWorkRecord(modMain::gcnMain(),
                           {dbcClass->currentId().toInt(), dbcSubject->currentId().toString(), dtpDate->date(),
                            modMain::gnYearId},
                           dbcDivision->currentText(), txtWork->toPlainText(),
                           {ui::chosenEntryWords(dbcClass), ui::chosenEntryWords(dbcSubject)});
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
    // After a failure the window stays in editing, so the text is not lost and Save can be pressed
    // again.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kWorkRecordWindowTitle);
    showBrowsing();
}

void frmWorkRecord::cmdDelete_Click()
{
    // Delete works while browsing, where the lists may be partly chosen; an incomplete key must
    // not reach the database.
    if (!allChosen()) {
        ui::MsgBox(QStringLiteral("No Record to Delete or Data is not sufficient to delete"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kWorkRecordWindowTitle);
        return;
    }
    const bool deleted = ui::runShowingFailure(
        [this] {
            deleteWorkRecord(modMain::gcnMain(), {dbcClass->currentId().toInt(), dbcSubject->currentId().toString(),
                                                  dtpDate->date(), modMain::gnYearId});
        },
        kWorkRecordWindowTitle, ui::MsgIcon::Critical);
    // After a failure the text stays in view, as the record is still stored.
    if (!deleted)
        return;
    ui::MsgBox(QStringLiteral("Record Delete Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kWorkRecordWindowTitle);
    showBrowsing();
    // Emptied only after a successful delete, so the box does not go on showing a text that is
    // gone.
    txtWork->clear();
}

void frmWorkRecord::cmdPrint_Click()
{
    // With a choice missing, the button does nothing and shows no message.
    if (!allChosen())
        return;
    // The braces fill WorkRecordSelection, whose order differs from WorkRecordKey: the admission
    // number comes first and the class third.
    PrintWorkRecord(rptCollation, {dbcSubject->currentId().toString(), dtpDate->date(),
                                   dbcClass->currentId().toInt(), dbcDivision->currentText()});
}

void frmWorkRecord::cmdPrintall_Click()
{
    // Needs no choices, as every stored record is printed.
    PrintAllWorkRecords(rptCollation);
}

} // namespace report_cards

#include "moc_work_record_window.cpp"
