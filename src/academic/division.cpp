/*
 * Lets the user add and delete division names in a table whose key is the name itself, so no path
 * rewrites a stored name. The constructor adapts the shared code table form, hides the id controls
 * and loads the rows last. A save runs from SaveEntry through ValidateEntry to SaveNewRecord,
 * which learns the outcome from PendingOperation and m_takenAtSave. Deletion works on the name
 * shown in the box and then shortens the scroll bar.
 */
#include "academic/division.h"

#include "shell/mod_main.h"
#include "platform/db/database.h"
#include "platform/ui/key_filter.h"
#include "platform/db/id_limits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

ui::CodeTableWindowSettings divisionSettings()
{
    ui::CodeTableWindowSettings settings =
        ui::codeTableWindowSettings("frmDivision", "Divisions Setup", "ID:", "Divsion:", "txtDivId", "txtDivName",
                                    "Division name can't be left blank!");
    settings.messageTitle = QStringLiteral("Division Setup");
    settings.nameMaxLength = 4;
    settings.focusNameOnEntry = false;
    settings.freezeScrollBarInEntry = false;
    settings.clearWhenNoneListed = true;
    return settings;
}

const QString kOwnTitle = QStringLiteral("DIVISIONS");

} // namespace

// divname is given as both key column and name column, which is why DeleteEntry can hand deleteRow
// the text of the name box.
Division::Division(db::Database& database)
    : records::CodeTableRecord(database, records::CodeTableColumns{QStringLiteral("Division"), QStringLiteral("divname"),
                                                                   QStringLiteral("divname"), {}, false, db::kLargestSmallId,
                                                                   {QStringLiteral("divname")}})
{
}

frmDivision::frmDivision(QWidget* parent) : ui::CodeTableForm(divisionSettings(), parent)
{
    txtDivName = nameBox();
    // SetOprnButtons dereferences cmdEdit, so the pointer is filled before Form_Load runs.
    cmdEdit = cmdOprn[Edit];
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    // A division has no number: no id box.
    idBox()->setVisible(false);
    lblFields[2]->setVisible(false);
    // Every key passes as typed; Enter goes on to Save.
    ui::attachKeyFilter(txtDivName, [this](int key) {
        // 13 is the Enter key. The key is still returned after the focus has moved, unlike in
        // frmGroups, which returns 0 there.
        if (key == 13)
            cmdOprn[Save]->setFocus();
        return key;
    });
    // Loading belongs in this constructor body: during the base constructor a virtual call such as
    // createRecord would not yet reach the overrides of this class.
    Form_Load();
}

std::unique_ptr<records::CodeTableRecord> frmDivision::createRecord()
{
    return std::make_unique<Division>(modMain::gcnMain());
}

void frmDivision::cmdOprn_Click(int index)
{
    // An Edit click is dropped here as well as by the disabled button, so a direct call with that
    // index does nothing either.
    if (index != Edit)
        ui::CodeTableForm::cmdOprn_Click(index);
}

void frmDivision::SetOprnButtons(ui::EntryMode mode)
{
    // The base sets the buttons for the mode first; the next line then turns Edit off again,
    // whatever the base chose.
    ui::CodeTableForm::SetOprnButtons(mode);
    cmdEdit->setEnabled(false);
}

bool frmDivision::ValidateEntry()
{
    bool exists = false;
    try {
        // The lookup comes before the blank check, so a blank name is looked up too. If it throws,
        // the entry is reported as invalid and PendingOperation is left as it was here.
        exists = record().valueInUse(QStringLiteral("divname"), txtDivName->text());
    } catch (const std::exception& error) {
        showFailure(error);
        return false;
    }
    if (exists) {
        MsgBox(QStringLiteral("Division already exists"));
        // A duplicate ends the entry instead of letting the user correct it: the box is emptied
        // and nothing stays pending, so New has to be pressed again.
        SetOprnButtons(ui::EntryMode::Browsing);
        txtDivName->clear();
        PendingOperation = NothingPending;
        return false;
    }
    return checkNameNotBlank();
}

void frmDivision::SaveEntry()
{
    if (PendingOperation != Adding)
        return;
    if (ValidateEntry())
        SaveNewRecord();
}

void frmDivision::SaveNewRecord()
{
    // Cleared before each save, because the base call below can set it through textTakenAtSave. A
    // flag left over from an earlier clash would suppress the success message of a later save.
    m_takenAtSave = false;
    ui::CodeTableForm::SaveNewRecord();
    if (PendingOperation != NothingPending || m_takenAtSave)
        return; // the insertion failed and has been reported
    cmdOprn[New]->setFocus();
    MsgBox(QStringLiteral("Data Saved successfully"), MsgButtons::Ok, MsgIcon::Information, kOwnTitle);
}

void frmDivision::textTakenAtSave(const QString& column)
{
    m_takenAtSave = true;
    ui::CodeTableForm::textTakenAtSave(column);
}

void frmDivision::DeleteEntry()
{
    if (MsgBox(QStringLiteral("You are about to delete the current record.\nAre You Sure to proceed ?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("DIVISION"))
        == ui::MsgAnswer::Yes) {
        try {
            record().deleteRow(txtDivName->text());
            // The list is not read again: the scroll bar loses its last position.
            hsMove->setMaximum(hsMove->maximum() - 1);
            // Qt lowers the value with the maximum when the bar stood at its end: with both at 4,
            // both become 3, and that position is shown.
            ShowRecordAt(hsMove->value());
            MsgBox(QStringLiteral("Data Deleted successfully"), MsgButtons::Ok, MsgIcon::Information, kOwnTitle);
        } catch (const std::exception& error) {
            showFailure(error);
        }
    }
    // Reached after a No, a success and a caught failure alike, so the deletion does not stay
    // pending.
    PendingOperation = NothingPending;
}

} // namespace academic

#include "moc_division.cpp"
