/*
 * Adds an account, a number of payments and two flags to the one-record form of CodeTableForm. The
 * overrides carry these values between the boxes and the FeeTypes record: showExtraFields and
 * afterShowRecordAt fill the boxes, ValidateEntry checks the number, and fillExtraFields puts the
 * entries back into the record. The account travels as a name on screen and as a number in the
 * record. The two m_shownAccount members link them, so that a save can tell an untouched account
 * from a newly picked one.
 */
#include "fees/fee_types_window.h"

#include "fees/fee_types.h"
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace fees {

namespace {

ui::CodeTableWindowSettings feeTypeSettings()
{
    ui::CodeTableWindowSettings settings =
        ui::codeTableWindowSettings("frmFeeTypes", "Fee Setup", "Fee ID :", "Fee Name :", "txtFeeId", "txtFeeName",
                                    "Fee name can't be left blank!");
    settings.nameMaxLength = 100;
    return settings;
}

// The account box: a name is picked from the list, never typed; Delete empties
// it and Enter goes on to Save.
class AccountKeys : public QObject {
public:
    // The box is also the filter's parent, so the filter is destroyed with it.
    AccountKeys(QComboBox* box, QPushButton* save) : QObject(box), m_box(box), m_save(save) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Delete:
            // A name put in by setEditText need not have a list row behind it, so the text is
            // emptied as well as the index.
            m_box->setCurrentIndex(-1);
            m_box->setEditText(QString());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_save->setFocus();
            return true;
        // Tab carries text of its own, so without these cases the default branch would swallow it
        // and hold the focus in the box.
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_F4:
            return QObject::eventFilter(watched, event);
        default:
            // Characters are swallowed; the list is opened with the arrow keys or the mouse.
            return !key->text().isEmpty() || key->key() == Qt::Key_Backspace;
        }
    }

private:
    QComboBox* m_box;
    QPushButton* m_save;
};

} // namespace

frmFeeTypes::frmFeeTypes(QWidget* parent) : ui::CodeTableForm(feeTypeSettings(), parent)
{
    txtFeeId = idBox();
    txtFeeName = nameBox();
    // Captions are set by position, so this list must keep the order of cmdOprn.
    const char* captions[] = {"&New", "&Edit", "&Remove", "&Save", "&Cancel", "C&lose"};
    for (int i = 0; i < 6; ++i) {
        cmdOprn[i]->setText(QString::fromLatin1(captions[i]));
        cmdOprn[i]->setToolTip(QString());
    }

    lblFields[1] = new QLabel(QStringLiteral("No : of Payments :"), body());
    lblFields[1]->setObjectName(QStringLiteral("lblFields1"));
    Text1 = new QLineEdit(body());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(90);
    // A fee is paid a number of times, never fewer than none.
    ui::takesNumbers(Text1, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint16>::max()));
    lblFields3 = new QLabel(QStringLiteral("Account :"), body());
    lblFields3->setObjectName(QStringLiteral("lblFields3"));
    cmbACC = new QComboBox(body());
    cmbACC->setObjectName(QStringLiteral("cmbACC"));
    cmbACC->setEditable(true);
    cmbACC->setInsertPolicy(QComboBox::NoInsert);
    // An editable box with a read-only line lets setEditText show words that are not in the list,
    // such as those of a gone account, while the user cannot type any.
    cmbACC->lineEdit()->setReadOnly(true);
    cmbACC->installEventFilter(new AccountKeys(cmbACC, cmdOprn[Save]));
    cmbACC->lineEdit()->installEventFilter(new AccountKeys(cmbACC, cmdOprn[Save]));
    chkInstl = new QCheckBox(QStringLiteral("Discount"), body());
    chkInstl->setObjectName(QStringLiteral("chkInstl"));
    chkOne = new QCheckBox(QStringLiteral("One Time Payment"), body());
    chkOne->setObjectName(QStringLiteral("chkOne"));
    for (QLabel* label : {lblFields[1], lblFields3})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFields[1]->setBuddy(Text1);
    lblFields3->setBuddy(cmbACC);
    fieldGrid()->addWidget(lblFields[1], 2, 0);
    fieldGrid()->addWidget(Text1, 2, 1, Qt::AlignLeft);
    fieldGrid()->addWidget(lblFields3, 3, 0);
    fieldGrid()->addWidget(cmbACC, 3, 1);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkInstl);
    flags->addWidget(chkOne);
    flags->addStretch();
    fieldGrid()->addLayout(flags, 4, 1);

    ui::attachKeyFilter(txtFeeName, [](int key) {
        key = modMain::UpperKey(key);
        modMain::EnterToTab(key);
        return key == 13 ? 0 : key;
    });
    ui::attachKeyFilter(Text1, [this](int key) { return modMain::SignedNumberKeyFilter(key, Text1->text()); });

    // LoadAccounts ends by unselecting the box, so it comes before Form_Load and cannot wipe a
    // name shown for a record.
    LoadAccounts();
    Form_Load();
}

std::unique_ptr<records::CodeTableRecord> frmFeeTypes::createRecord()
{
    return std::make_unique<FeeTypes>(modMain::gcnMain());
}

FeeTypes& frmFeeTypes::feeType()
{
    // The cast holds because createRecord makes nothing but a FeeTypes.
    return static_cast<FeeTypes&>(record());
}

void frmFeeTypes::LoadAccounts()
{
    ui::runShowingFailure([this] {
        cmbACC->addItems(ledger_accounts::bookableAccounts(modMain::gcnMain()));
        // Filling an empty combo box selects its first entry; this undoes it, so that no account
        // looks chosen.
        cmbACC->setCurrentIndex(-1);
    }, messageTitle());
}

bool frmFeeTypes::confirmDelete()
{
    return ui::MsgBox(QStringLiteral("               Delete(Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                      QStringLiteral("Fee Types"))
        == ui::MsgAnswer::Yes;
}

bool frmFeeTypes::ValidateEntry()
{
    if (!CodeTableForm::ValidateEntry())
        return false;
    const QString refusal = ui::typedNumberRefusal(Text1);
    if (refusal.isEmpty())
        return true;
    ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, messageTitle());
    Text1->setFocus();
    return false;
}

void frmFeeTypes::clearExtraFields()
{
    cmbACC->setCurrentIndex(-1);
    cmbACC->setEditText(QString());
    Text1->setText(QStringLiteral("0"));
    chkInstl->setChecked(false);
    chkOne->setChecked(false);
}

void frmFeeTypes::showExtraFields()
{
    // FindFeeType empties Accname, so after a load this blanks the box; the stored account's name
    // comes from afterShowRecordAt, which has to run later than this.
    cmbACC->setEditText(feeType().Accname());
    Text1->setText(QString::number(feeType().Nos()));
    chkInstl->setChecked(feeType().Instl() == 1);
    chkOne->setChecked(feeType().One() == 1);
}

void frmFeeTypes::fillExtraFields()
{
    // FillFeeType: the account by its name (none chosen: none stored), the
    // number of payments as typed (ValidateEntry refused a fraction).
    const QString account = cmbACC->currentText().trimmed();
    // Unchanged words keep the stored number instead of looking it up by name. If accounts 12 and
    // 40 share a name and the fee type names 40, a lookup would give 12 and move the fee type on a
    // save that never touched the account. The words for a gone account would likewise find no row
    // and store Null.
    if (!m_shownAccountWords.isEmpty() && account == m_shownAccountWords.trimmed())
        feeType().setAccNo(m_shownAccount);
    else
        feeType().setAccNo(account.isEmpty() ? QVariant() : ledger_accounts::accountNumber(modMain::gcnMain(), account));
    // Text that gives no whole number is stored as 0; the range set on the box, 0 to 32767, fits
    // the int.
    feeType().setNos(int(ui::wholeNumberOf(Text1->text()).value_or(0)));
    feeType().setInstl(chkInstl->isChecked() ? 1 : 0);
    feeType().setOne(chkOne->isChecked() ? 1 : 0);
}

void frmFeeTypes::lockExtraFields(bool locked)
{
    cmbACC->setEnabled(!locked);
    chkInstl->setEnabled(!locked);
    chkOne->setEnabled(!locked);
    Text1->setReadOnly(locked);
}

void frmFeeTypes::afterShowRecordAt(int position)
{
    (void)position;
    // Emptied before the query, so that if it fails a save cannot take the account of the fee type
    // shown earlier for this one's.
    m_shownAccountWords.clear();
    m_shownAccount.clear();
    try {
        const ledger_accounts::FeeTypeAccount account =
            ledger_accounts::accountOfFeeType(modMain::gcnMain(), shownId());
        cmbACC->setEditText(account.name);
        // A fee type without an account leaves both members empty, and fillExtraFields then goes
        // by the name in the box.
        if (!account.number.isNull()) {
            m_shownAccountWords = account.name;
            m_shownAccount = account.number;
        }
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

} // namespace fees

#include "moc_fee_types_window.cpp"
