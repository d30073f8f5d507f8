/*
 * Shows the stored user types one at a time and lets the user add or remove them, on top of the
 * browsing that MasterForm provides. The constructor builds the two boxes, arranges the inherited
 * buttons into one indexed row, names the table and opens in browsing mode by way of Cancel. The
 * overrides supply what is particular to this table: filling the boxes, switching the name box
 * between reading and entry, and storing a row. A stored or removed type is announced through
 * typesChanged, which other windows use to refill their lists.
 */
#include "shell/user_types_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/user_types.h"
#include "platform/ui/standard_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

frmUserTypes::frmUserTypes(QWidget* parent) : ui::MasterForm(parent)
{
    setObjectName(QStringLiteral("frmUserTypes"));
    setWindowTitle(QStringLiteral("User Types"));

    auto* picture = new QLabel(body());
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::standardIcon(style(), QStyle::SP_FileDialogListView).pixmap(32, 32));

    lblFields = new QLabel(QStringLiteral("User Type :"), body());
    lblFields->setObjectName(QStringLiteral("lblFields"));
    for (int i = 0; i < 2; ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    // The id box stays hidden but is still needed: it is registered as the form's id box further
    // down and filled by showRow.
    txtFields[0]->hide();
    txtFields[1]->setMaxLength(10);
    ui::feedsColumn(txtFields[1], QStringLiteral("UserTypes"), QStringLiteral("Type"));
    ui::attachKeyFilter(txtFields[1], &modMain::UpperKey);

    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(lblFields);
    row->addWidget(txtFields[1], 1);
    auto* layout = new QVBoxLayout(body());
    layout->addLayout(row);
    layout->addStretch();

    // A type is never changed once stored, so the family's Edit has no place here.
    cmdEdit->hide();
    using Role = ui::OperationRow::Role;
    // The order of these calls fixes the index of each button, and the captions below rely on it:
    // captions[1], "Remove", lands on cmdDelete.
    cmdOprn.append(cmdAdd, Role::New);
    cmdOprn.append(cmdDelete, Role::Delete);
    cmdOprn.append(cmdUpdate, Role::Save);
    cmdOprn.append(cmdCancel, Role::Cancel);
    cmdOprn.append(cmdClose, Role::Exit);
    const char* captions[5] = {"New", "Remove", "Save", "Cancel", "Close"};
    for (int i = 0; i < 5; ++i)
        cmdOprn[i]->setText(QString::fromLatin1(captions[i]));

    setIdBox(txtFields[0]);
    setTable(modMain::gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"),
             {QStringLiteral("Typeid"), QStringLiteral("Type")});
    // After Remove the last type is shown and the status names the row the
    // opening list stands on (its last once Next found no further type); when
    // no type is left the boxes and the status keep what they showed.
    ui::NavigatorBehaviour behaviour;
    behaviour.deleteStatusFromList = true;
    setBehaviour(behaviour);
    // Opens the window in browsing mode. It comes last because the opening position depends on the
    // table and the behaviour set above.
    cmdCancel_Click();
}

void frmUserTypes::cmdOprn_Click(int index)
{
    using Role = ui::OperationRow::Role;
    // Goes by the button's role rather than its number, so this switch does not depend on the
    // order of the row.
    switch (cmdOprn.roleAt(index)) {
    case Role::New: cmdAdd_Click(); break;
    case Role::Delete: cmdDelete_Click(); break;
    case Role::Save: cmdUpdate_Click(); break;
    case Role::Cancel: cmdCancel_Click(); break;
    case Role::Exit: cmdClose_Click(); break;
    default: break;
    }
}

// Reads the columns by name; both must stay in the column list given to setTable.
void frmUserTypes::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(QStringLiteral("Typeid")).toString());
    txtFields[1]->setText(row.value(QStringLiteral("Type")).toString());
}

void frmUserTypes::clearForNew()
{
    txtFields[1]->clear();
}

// While browsing, the name box is read-only, which keeps a stored name from being edited in place.
void frmUserTypes::setEntryMode(bool entry)
{
    txtFields[1]->setReadOnly(!entry);
    if (entry)
        txtFields[1]->setFocus();
}

// Returns true only after a row was inserted. The name is normalised first, so " clerk " is
// checked and stored as "CLERK", and a box holding nothing but blanks counts as empty.
bool frmUserTypes::saveRow()
{
    // Type names are kept in capitals, however they reached the box.
    const QString name = txtFields[1]->text().trimmed().toUpper();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Enter User Type"));
        txtFields[1]->setReadOnly(false);
        txtFields[1]->setFocus();
        return false;
    }
    // Outside of adding there is nothing to store, because a shown type is not rewritten.
    if (!isAdding())
        return false;
    try {
        if (!user_types::insertUnlessNamed(modMain::gcnMain(), shownId(), name)) {
            MsgBox(QStringLiteral("Same User type Exists Try Another"), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Halverin"));
            return false;
        }
    } catch (const std::exception&) {
        // Any failure of the database gets this one message; the boxes are left alone, so the
        // entry can be tried again.
        MsgBox(QStringLiteral("Unable to Update the Record"));
        return false;
    }
    emit typesChanged();
    return true;
}

void frmUserTypes::cmdCancel_Click()
{
    try {
        SetButtons(true);
        setEntryMode(false);
        m_mode = ui::EntryMode::Browsing;
        InitialPosition();
    } catch (const std::exception& error) {
        ui::showFailure(error, QStringLiteral("User Types"), MsgIcon::Critical);
    }
}

// The signal follows the removal, so listeners read the list without the type. An exception from
// the base class skips the signal.
void frmUserTypes::deleteShownRow()
{
    ui::MasterForm::deleteShownRow();
    emit typesChanged();
}

// Running past an end is answered with a message and a move to that same end: forward goes to the
// last type, backward to the first. The error's own text is not shown.
void frmUserTypes::moveFailed(bool forward, const std::exception& error)
{
    (void)error;
    MsgBox(forward ? QStringLiteral("No Further Records") : QStringLiteral("No Previous Record"), MsgButtons::Ok,
           MsgIcon::Information, QStringLiteral("UserTypes"));
    forward ? cmdLast_Click() : cmdFirst_Click();
}

} // namespace shell

#include "moc_user_types_window.cpp"
