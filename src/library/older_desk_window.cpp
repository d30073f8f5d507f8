/*
 * Gives the desks their shared button column, Enter handling and check before a save, leaving the
 * entry handlers, the reset and the save itself to the derived class. A click passes through
 * cmdOprn_Click to ClearEntry, SaveEntry or close. When readyToSave succeeds it leaves the desk
 * locked, and ClearEntry opens it again.
 */
#include "library/older_desk_window.h"

#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace library {

void OlderDeskWindow::layOutDesk(QVBoxLayout* body)
{
    auto* tools = new QVBoxLayout;
    using Role = ui::OperationRow::Role;
    cmdOprn.build(this, tools,
                  {{Role::Other, QStringLiteral("Clear")}, {Role::Save, QStringLiteral("Save")},
                   {Role::Exit, QStringLiteral("Close")}},
                  [this](int index) { cmdOprn_Click(index); }, QString());
    tools->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(tools);
    // The derived desk must have made both boxes before this call, as the filter is installed on
    // them here.
    txtAdmnNo->installEventFilter(this);
    txtAceNo->installEventFilter(this);
}

bool OlderDeskWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == txtAdmnNo || watched == txtAceNo)) {
            if (watched == txtAdmnNo)
                txtAdmnNo_Enter();
            else
                txtAceNo_Enter();
            // Consumes the key, so the box itself never handles Enter or emits returnPressed.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OlderDeskWindow::cmdOprn_Click(int index)
{
    // Clear is told by its position, 0, being first in the list given to build; Save goes by its
    // role.
    if (index == ClearButton)
        ClearEntry();
    else if (cmdOprn.roleAt(index) == ui::OperationRow::Role::Save)
        SaveEntry();
    else
        close();
}

void OlderDeskWindow::ClearEntry()
{
    ResetEntry();
    txtAdmnNo->setFocus();
    cmdOprn.saveButton()->setEnabled(true);
    LockEntry(false);
}

bool OlderDeskWindow::readyToSave(bool booksListed, const QString& title)
{
    // A number of blanks alone counts as none.
    if (txtAdmnNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Invalid Admission No:"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
        txtAdmnNo->setFocus();
        return false;
    }
    if (!booksListed) {
        ui::MsgBox(QStringLiteral("Atleast one book must be seleted to save record."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, title);
        txtAceNo->setFocus();
        return false;
    }
    // Focus goes to Clear first, since Qt would move it elsewhere on disabling a focused Save.
    cmdOprn[ClearButton]->setFocus();
    cmdOprn.saveButton()->setEnabled(false);
    LockEntry(true);
    return true;
}

void OlderDeskWindow::LockEntry(bool locked)
{
    txtAdmnNo->setReadOnly(locked);
    txtAceNo->setReadOnly(locked);
}

} // namespace library

#include "moc_older_desk_window.cpp"
