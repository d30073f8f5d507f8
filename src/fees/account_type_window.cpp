/*
 * Lets the user pick Group or Account and an account nature, and ends as an accepted or rejected
 * dialog. The constructor only lays out the controls; the natures are read through event when the
 * window is first shown or activated. The flag m_loaded keeps later activations from reading again
 * and so from wiping the choice. Closing the window empties the list and resets the flag, while
 * Next and Cancel leave both alone.
 */
#include "fees/account_type_window.h"

#include "fees/fee_types.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace fees {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {
const QString kAccountTypeWindowTitle = QStringLiteral("Account Type");
}

frmType::frmType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmType"));
    setWindowTitle(kAccountTypeWindowTitle);

    optType[0] = new QRadioButton(QStringLiteral("Group"), this);
    optType[1] = new QRadioButton(QStringLiteral("Account"), this);
    optType[0]->setObjectName(QStringLiteral("optType0"));
    optType[1]->setObjectName(QStringLiteral("optType1"));
    // The two radio buttons share a parent, so Qt keeps them exclusive: choosing Group clears
    // Account without any slot.
    optType[1]->setChecked(true);
    lblNature = new QLabel(QStringLiteral("Account nature:"), this);
    lblNature->setObjectName(QStringLiteral("lblNature"));
    dbcNature = new ui::LookupCombo(this);
    dbcNature->setObjectName(QStringLiteral("dbcNature"));
    dbcNature->setMinimumWidth(220);
    lblNature->setBuddy(dbcNature);
    cmdNext = ui::makeCommandButton("cmdNext", QStringLiteral("Next >>"), QString(), this);
    cmdCancel = ui::makeCommandButton("cmdCancel", QStringLiteral("Cancel"), QString(), this);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(optType[0]);
    kinds->addWidget(optType[1]);
    kinds->addStretch();
    auto* nature = new QHBoxLayout;
    nature->addWidget(lblNature);
    nature->addWidget(dbcNature, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addLayout(nature);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdNext, &QPushButton::clicked, this, &frmType::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmType::cmdCancel_Click);
}

bool frmType::event(QEvent* event)
{
    // Form_Activate: the natures are read at the first activation only.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        if (!OpenConnect()) {
            // Closing waits for the event loop, because the show or activation event is still
            // being handled here and goes on to QDialog below.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    }
    return QDialog::event(event);
}

bool frmType::OpenConnect()
{
    if (m_loaded)
        return true;
    try {
        dbcNature->setSource(modMain::gcnMain(), ledger_accounts::natures(), 0, 1);
        dbcNature->refill();
        // No nature is preselected, so cmdNext_Click can tell a real choice from an untouched
        // list.
        dbcNature->setCurrentIndex(-1);
        // Set only after the whole load has worked. If a step above throws, the flag stays false
        // and a later activation tries again.
        m_loaded = true;
        return true;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Unable to open recordset!"), MsgButtons::Ok, MsgIcon::Exclamation, kAccountTypeWindowTitle);
        return false;
    }
}

QString frmType::natureCode() const
{
    // With no nature chosen the id holds no value, and its text is the empty string.
    return dbcNature->currentId().toString();
}

void frmType::cmdNext_Click()
{
    // Returning before accept keeps the dialog open, with the focus on the list that still needs a
    // choice.
    if (dbcNature->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Select account nature from the list!"), MsgButtons::Ok, MsgIcon::Information, kAccountTypeWindowTitle);
        dbcNature->setFocus();
        return;
    }
    accept();
}

void frmType::cmdCancel_Click()
{
    reject();
}

void frmType::closeEvent(QCloseEvent* event)
{
    // Unloading: the natures are read again at the next activation.
    dbcNature->clearEntries();
    // Goes together with emptying the list: were the flag left true, OpenConnect would return at
    // once and the window would reopen with no natures.
    m_loaded = false;
    QDialog::closeEvent(event);
}

} // namespace fees

#include "moc_account_type_window.cpp"
