/*
 * Takes a class level and an employee from two lists and stores the employee as that level's
 * director for the year in modMain::gnYearId. The constructor builds the lists and buttons, and
 * Form_Load fills both lists and leaves nothing chosen. cmdOprn_Click leads to SaveDirector or
 * closes the window. SaveDirector checks that both are chosen before it calls
 * DirectorOfStudies::SaveDirector, which replaces the stored director in one transaction.
 */
#include "staff/directors_of_studies_window.h"

#include "assessment/levels.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/directors_of_studies.h"
#include "staff/teachers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace staff {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kDirectorsOfStudiesWindowTitle = QStringLiteral("Director of Studies");

} // namespace

frmDirectorofStudies::frmDirectorofStudies(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDirectorofStudies"));
    setWindowTitle(kDirectorsOfStudiesWindowTitle);

    // The lists are not editable, so a choice is an entry of the list or none, and SaveDirector
    // has only to check for none.
    auto makeCombo = [this](const char* name) {
        auto* combo = new ui::LookupCombo(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(false);
        combo->setMinimumWidth(220);
        return combo;
    };
    cmbLevel = makeCombo("cmbLevel");
    cmbTeacher = makeCombo("cmbTeacher");

    auto* fields = new QGridLayout;
    auto addRow = [this, fields](int row, const char* text, QWidget* field) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, "Level :", cmbLevel);
    addRow(1, "Employee :", cmbTeacher);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    using Role = ui::OperationRow::Role;
    // The index given to cmdOprn_Click is the button's place in this list; roleAt turns it back
    // into a role, so the handler does not depend on the order of the buttons.
    cmdOprn.build(this, buttons, {{Role::Save, QStringLiteral("Save")}, {Role::Exit, QStringLiteral("Close")}},
                  [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    Form_Load();
}

void frmDirectorofStudies::Form_Load()
{
    ui::centerInClientArea(this);
    LoadTeacher();
    LoadLevels();
}

// Sets no table to refill on, unlike LoadLevels: the employees are read here, as the window opens.
void frmDirectorofStudies::LoadTeacher()
{
    cmbTeacher->setSource(modMain::gcnMain(), staffMasterEntries());
    cmbTeacher->setWordsColumn(2);
    ui::runShowingFailure([this] { cmbTeacher->refill(); }, kDirectorsOfStudiesWindowTitle, MsgIcon::Critical);
    // A filled combo box may stand on its first entry. Clearing it makes the user choose, so that
    // a save cannot name an employee nobody picked.
    cmbTeacher->setCurrentIndex(-1);
}

void frmDirectorofStudies::LoadLevels()
{
    cmbLevel->setSource(modMain::gcnMain(), assessment::Levels::ListQuery());
    // A level added or renamed in the levels window is listed at once; the chosen one stays.
    cmbLevel->refillOn({QStringLiteral("Levels")});
    ui::runShowingFailure([this] { cmbLevel->refill(); }, kDirectorsOfStudiesWindowTitle, MsgIcon::Critical);
    // Only this first fill clears the choice; the refills after a change to Levels do not pass
    // through here.
    cmbLevel->setCurrentIndex(-1);
}

void frmDirectorofStudies::cmdOprn_Click(int index)
{
    if (cmdOprn.roleAt(index) == ui::OperationRow::Role::Save)
        SaveDirector();
    else
        close();
}

void frmDirectorofStudies::SaveDirector()
{
    const QVariant levelId = cmbLevel->currentId();
    // Kept as text, unlike the level id: the save turns it into the staff list's spelling, so
    // "007" is stored as "7".
    const QVariant employeeCode = cmbTeacher->currentId();
    // The level comes first: with neither chosen, only the message about the level appears, and
    // the employee is asked for at the next try.
    if (!levelId.isValid()) {
        MsgBox(QStringLiteral("Please select a Level"), MsgButtons::Ok, MsgIcon::Information, kDirectorsOfStudiesWindowTitle);
        cmbLevel->setFocus();
        return;
    }
    if (!employeeCode.isValid()) {
        MsgBox(QStringLiteral("Please select an Employee"), MsgButtons::Ok, MsgIcon::Information, kDirectorsOfStudiesWindowTitle);
        cmbTeacher->setFocus();
        return;
    }
    // Saves are silent: the window stays open with its choices for the next level.
    ui::runShowingFailure(
        [&] {
            // Saving again for the same level and year replaces the row: if employee 7 is saved
            // for level 3 and then employee 12, only 12 remains. The entries as shown go along so
            // that a number since given to another level or employee is refused; that failure is
            // shown like any other, and the earlier director stays.
            DirectorOfStudies::SaveDirector(
                modMain::gcnMain(), levelId.toInt(), employeeCode.toString(), modMain::gnYearId,
                {ui::chosenEntry(cmbLevel, QStringLiteral("Levels")),
                 shownStaffMaster(employeeCode.toString(), ui::chosenEntryWords(cmbTeacher))});
        },
        kDirectorsOfStudiesWindowTitle, MsgIcon::Critical);
}

} // namespace staff

#include "moc_directors_of_studies_window.cpp"
