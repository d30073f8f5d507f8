/*
 * Builds the dialog that ties a class and a fee type to a ledger account, and stores the link in
 * one of two ways. Both click handlers read the ids from the two lists, do their database work
 * inside ui::runShowingFailure and carry a refusal text out of the lambda, so the message box
 * opens only once that work has ended. The code box is tied to the last pair of ids seen, kept in
 * m_codeChoice, and is emptied when a complete pair gives way to another. The table below it lists
 * the stored links and is filled by Form_Load at the end of the constructor.
 */
#include "fees/fee_accounts_window.h"

#include "fees/fee_accounts.h"
#include "platform/accounts/accounts_link.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace fees {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Shown by both buttons, since each can find the pair already linked.
const QString kLinkExists = QStringLiteral("Account Code already created for the selected class and fee type");
const QString kChooseFirst = QStringLiteral("Select the class and the fee type first");
const QString kNoAccountCode = QStringLiteral("The account code must be a number above 0");

} // namespace

// The widgets have the dialog as parent, so Qt deletes them with it; the raw members are only
// names for them. The signals are connected before Form_Load, so a choice that changes while the
// lists fill already reaches choiceChanged.
frmFeeAccounts::frmFeeAccounts(QWidget* parent)
    : QDialog(parent), m_record(std::make_unique<FeeAccounts>(modMain::gcnMain()))
{
    setObjectName(QStringLiteral("frmFeeAccounts"));
    setWindowTitle(QStringLiteral("Fee - Accounts Link"));

    db::Database& database = modMain::gcnMain();
    Label1 = new QLabel(QStringLiteral("Class"), this);
    Label2 = new QLabel(QStringLiteral("Fees"), this);
    Label3 = new QLabel(QStringLiteral("Account Code"), this);
    dcbClass = new ui::LookupCombo(this);
    dcbClass->setObjectName(QStringLiteral("dcbClass"));
    dcbClass->setSource(database, FeeAccounts::classList());
    dcbClass->refillOn({QStringLiteral("Classes")});
    dcbFees = new ui::LookupCombo(this);
    dcbFees->setObjectName(QStringLiteral("dcbFees"));
    dcbFees->setSource(database, FeeAccounts::feeList());
    dcbFees->refillOn({QStringLiteral("m_Fee_Master")});
    txtAccountCode = new QLineEdit(this);
    txtAccountCode->setObjectName(QStringLiteral("txtAccountCode"));
    // Ten characters hold the largest 32-bit int, 2147483647, but also 9999999999, which does not
    // fit; the length alone does not make a typed code valid, and cmdInsert_Click still checks it.
    txtAccountCode->setMaxLength(10);
    txtAccountCode->setMaximumWidth(150);
    cmdCreateLedger = new QToolButton(this);
    cmdCreateLedger->setObjectName(QStringLiteral("cmdCreateLedger"));
    cmdCreateLedger->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogNewFolder));
    cmdCreateLedger->setToolTip(QStringLiteral("Create ledger"));
    cmdInsert = ui::makeCommandButton("cmdInsert", QStringLiteral("Save"), QString(), this);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setBuddy(dcbClass);
    Label2->setBuddy(dcbFees);
    Label3->setBuddy(txtAccountCode);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(dcbClass, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(dcbFees, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(txtAccountCode, 2, 1);
    fields->addWidget(cmdCreateLedger, 2, 2);
    fields->addWidget(cmdInsert, 2, 3);
    fields->setColumnStretch(1, 1);

    m_links = new ui::QueryTableModel(this);
    // The three columns picked here must match the three headings below in number and order. The
    // column widths set on the view count the shown columns: 0 is Class and 1 is Fee Type.
    m_links->setSource(database, FeeAccounts::linkList(), -1, {1, 3, 4});
    m_links->setHeadings({QStringLiteral("Class"), QStringLiteral("Fee Type"), QStringLiteral("Account Code")});
    dgdFeeAccounts = new QTableView(this);
    dgdFeeAccounts->setObjectName(QStringLiteral("dgdFeeAccounts"));
    dgdFeeAccounts->setModel(m_links);
    dgdFeeAccounts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgdFeeAccounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgdFeeAccounts->verticalHeader()->hide();
    dgdFeeAccounts->setColumnWidth(0, 160);
    dgdFeeAccounts->setColumnWidth(1, 220);
    dgdFeeAccounts->horizontalHeader()->setStretchLastSection(true);
    dgdFeeAccounts->setMinimumSize(520, 240);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(dgdFeeAccounts, 1);

    connect(cmdCreateLedger, &QToolButton::clicked, this, [this] { cmdCreateLedger_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    // Both lists share one handler because the code depends on the pair, not on either id alone.
    for (ui::LookupCombo* list : {dcbClass, dcbFees})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { choiceChanged(); });
    Form_Load();
}

// Defined here, where FeeAccounts is a complete type: the header only forward-declares it, and the
// unique_ptr needs its destructor to delete it.
frmFeeAccounts::~frmFeeAccounts() = default;

void frmFeeAccounts::Form_Load()
{
    // A failure in one refill leaves the lambda and skips the steps after it, so the table is
    // given its tables to watch only after its first fill has worked.
    ui::runShowingFailure([this] {
        dcbClass->refill();
        dcbFees->refill();
        m_links->refill();
        // The rows show class and fee names beside the codes, so a change to either of those
        // tables concerns the list as much as a new link does.
        m_links->refillOn({QStringLiteral("FeeAccounts"), QStringLiteral("Classes"), QStringLiteral("m_Fee_Master")});
    }, QString(), MsgIcon::None);
}

void frmFeeAccounts::choiceChanged()
{
    // A code left from the class and fee before would be saved as the next
    // one's account, booking its invoices to another fee's ledger. A code
    // typed before both are chosen belongs to no fee yet and stays.
    const QPair<QVariant, QVariant> before = m_codeChoice;
    // The new pair is kept even when the box is not cleared. Going from class 3 without a fee to 3
    // and 5 keeps a typed code; going on to 3 and 6 clears it. A signal that leaves both ids the
    // same compares equal and changes nothing.
    m_codeChoice = {dcbClass->currentId(), dcbFees->currentId()};
    if (before.first.isValid() && before.second.isValid() && before != m_codeChoice)
        txtAccountCode->clear();
}

QVector<db::ShownEntry> frmFeeAccounts::shownChoice() const
{
    // Fee types are numbered by the database, which never gives a number
    // again; a class deleted from the top of the list leaves its number to the next.
    return {ui::chosenEntry(dcbClass, QStringLiteral("Classes"))};
}

bool frmFeeAccounts::choiceMade()
{
    if (dcbClass->currentId().isValid() && dcbFees->currentId().isValid())
        return true;
    MsgBox(kChooseFirst, MsgButtons::Ok, MsgIcon::Critical);
    return false;
}

// Checks the choice, looks for an existing link, then has the record open the ledger and store the
// link in one call. The new code appears in the box only when that call returned one.
void frmFeeAccounts::cmdCreateLedger_Click()
{
    if (!choiceMade())
        return;
    const int classId = dcbClass->currentId().toInt();
    const int feeId = dcbFees->currentId().toInt();
    QString refusal;
    ui::runShowingFailure([&] {
        // A ledger is opened only for a class and fee type still without one.
        if (m_record->linkExists(classId, feeId)) {
            refusal = kLinkExists;
            return;
        }
        // The accounts object is put in the shared modMain pointer for this call only. The reset
        // stands after the lambda, so the early returns for an existing link pass through it too.
        modMain::goAccounts = std::make_shared<accounts::AccountsLink>(modMain::gcnMain());
        // The ids make the ledger's short text and the shown names its long one: class 3 and fee
        // type 5 give "3-5".
        const std::optional<int> code = m_record->createLedgerAndLink(
            *modMain::goAccounts, modMain::gnLocCode, classId, feeId,
            QString::number(classId) + QLatin1Char('-') + QString::number(feeId),
            dcbClass->currentText() + QLatin1Char('-') + dcbFees->currentText(), shownChoice());
        // A link can be stored at another workstation after the check above, so an empty result is
        // answered with the same refusal.
        if (!code) {
            refusal = kLinkExists;
            return;
        }
        txtAccountCode->setText(QString::number(*code));
    }, QString(), MsgIcon::None);
    modMain::goAccounts.reset();
    if (!refusal.isEmpty())
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical);
}

// Returns silently while the class, the fee or the code is missing, unlike Create ledger, which
// asks for the choice through choiceMade.
void frmFeeAccounts::cmdInsert_Click()
{
    const QString typed = txtAccountCode->text().trimmed();
    if (!dcbClass->currentId().isValid() || !dcbFees->currentId().isValid() || typed.isEmpty())
        return;
    // An empty result becomes 0, so text that yields no id meets the same refusal as a typed 0 or
    // -5.
    const int code = ui::typedIdOf(typed).value_or(0);
    if (code <= 0) {
        MsgBox(kNoAccountCode, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const int classId = dcbClass->currentId().toInt();
    const int feeId = dcbFees->currentId().toInt();
    QString refusal;
    ui::runShowingFailure([&] {
        // The code Create ledger has just stored (or one typed as stored) is
        // the link itself: nothing to save and nothing wrong.
        const std::optional<int> stored = m_record->insertLink(feeId, classId, code, shownChoice());
        // With 120 already stored, saving 120 passes quietly and saving 121 is refused. The ids go
        // to insertLink fee first, but to linkExists and createLedgerAndLink class first; all are
        // ints, so a swap would compile unnoticed.
        if (stored && *stored != code)
            refusal = kLinkExists;
    }, QString(), MsgIcon::None);
    if (!refusal.isEmpty())
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical);
}

} // namespace fees

#include "moc_fee_accounts_window.cpp"
