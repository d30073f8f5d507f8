/*
 * Lets the user browse and edit suppliers on top of a shared code-table form, which supplies the
 * id and name boxes. The overrides add six address and contact boxes, paired with their columns in
 * m_texts; clearing, showing, filling and locking walk that list, so a box added to the
 * constructor's table joins all four. Its column must also stand in Supplier's column list. The
 * ledger account stays outside m_texts: it is shown from the Supplier record and set there by the
 * ledger button.
 */
#include "stores/supplier_window.h"

#include "stores/ledger_accounts.h"
#include "stores/supplier.h"

#include "shell/mod_main.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "shell/shared_procedures.h"
#include "platform/ui/standard_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace stores {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

ui::CodeTableWindowSettings supplierSettings()
{
    ui::CodeTableWindowSettings settings;
    settings.windowName = QStringLiteral("frmSupplier");
    settings.caption = QStringLiteral("Supplier");
    settings.idLabel = QStringLiteral("Supplier Id:");
    settings.nameLabel = QStringLiteral("Name:");
    settings.idBoxName = QStringLiteral("txtSupplierId");
    settings.nameBoxName = QStringLiteral("txtSupplierName");
    settings.nameMaxLength = 50;
    settings.blankMessage = QStringLiteral("SupplierName can't be left blank!");
    // These settings are handed to the base constructor, so they are built by a free function that
    // needs no window yet.
    settings.showBanner = false;
    settings.clearWhenNoneListed = true;
    return settings;
}

} // namespace

frmSupplier::frmSupplier(QWidget* parent) : ui::CodeTableForm(supplierSettings(), parent)
{
    txtSupplierId = idBox();
    txtSupplierName = nameBox();

    txtAccountCode = new QLineEdit(body());
    txtAccountCode->setObjectName(QStringLiteral("txtAccountCode"));
    txtAccountCode->setReadOnly(true);
    txtAccountCode->setMaximumWidth(90);
    txtAccountCode->setToolTip(QStringLiteral("Ledger account"));
    cmdCreateLedger = new QToolButton(body());
    cmdCreateLedger->setObjectName(QStringLiteral("cmdCreateLedger"));
    cmdCreateLedger->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogNewFolder));
    cmdCreateLedger->setToolTip(QStringLiteral("Create ledger"));
    auto* idRow = new QHBoxLayout;
    // The base has already placed the id box in the grid. It is taken out first so that it can
    // share row 0, column 1 with the account box and the button.
    fieldGrid()->removeWidget(txtSupplierId);
    idRow->addWidget(txtSupplierId);
    idRow->addWidget(txtAccountCode);
    idRow->addWidget(cmdCreateLedger);
    idRow->addStretch();
    fieldGrid()->addLayout(idRow, 0, 1);
    connect(cmdCreateLedger, &QToolButton::clicked, this, &frmSupplier::cmdCreateLedger_Click);

    struct FieldLayout {
        QLineEdit** box;
        const char* name;
        const char* label;
        const char* column;
        int limit;
    };
    // The first member is the address of the window's own pointer, so the loop below can both
    // create a box and store it in the matching txt member.
    const FieldLayout fieldLayouts[] = {
        {&txtPlace, "txtPlace", "Address:", "Place", 30},   {&txtPost, "txtPost", "District:", "Post", 30},
        {&txtDistrict, "txtDistrict", "State:", "Dist", 30}, {&txtPhone, "txtPhone", "Phone:", "Phone", 20},
        {&txtEmail, "txtEmail", "Email:", "Email", 20},      {&txtFax, "txtFax", "Fax:", "Fax", 20},
    };
    for (const FieldLayout& field : fieldLayouts) {
        auto* box = new QLineEdit(body());
        box->setObjectName(QString::fromLatin1(field.name));
        box->setMaxLength(field.limit);
        box->setReadOnly(true);
        auto* label = new QLabel(QString::fromLatin1(field.label), body());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        // The row count is read before the label is added, so label and box share one new row
        // below those already in the grid.
        const int row = fieldGrid()->rowCount();
        fieldGrid()->addWidget(label, row, 0);
        fieldGrid()->addWidget(box, row, 1);
        *field.box = box;
        m_texts << TextBox{box, field.column};
    }
    ui::feedsColumn(txtDistrict, QStringLiteral("Supplier"), QStringLiteral("Dist"));
    // Enter moves on to the next box, as Tab does.
    for (QLineEdit* box : {txtSupplierName, txtPlace, txtPost, txtDistrict, txtPhone, txtEmail, txtFax})
        ui::attachKeyFilter(box, [](int key) {
            modMain::EnterToTab(key);
            return key;
        });
    cmdCreateLedger->setEnabled(false);
    // Comes last because the overrides need the boxes and m_texts filled. Only from this
    // constructor's body on do virtual calls such as createRecord() reach this class.
    Form_Load();
}

std::unique_ptr<records::CodeTableRecord> frmSupplier::createRecord()
{
    return std::make_unique<Supplier>(modMain::gcnMain());
}

Supplier& frmSupplier::supplier()
{
    // The cast holds because createRecord() builds a Supplier; a change to the type made there
    // must be matched here.
    return static_cast<Supplier&>(record());
}

void frmSupplier::clearExtraFields()
{
    for (const TextBox& text : m_texts)
        text.box->clear();
    txtAccountCode->clear();
}

void frmSupplier::showExtraFields()
{
    for (const TextBox& text : m_texts)
        text.box->setText(record().field(QString::fromLatin1(text.column)).toString());
    // A null account gives an empty box, while a stored 0 would show as "0".
    const QVariant account = supplier().AccountCode();
    txtAccountCode->setText(account.isNull() ? QString() : QString::number(account.toLongLong()));
}

void frmSupplier::fillExtraFields()
{
    // A blank box is stored as an empty text.
    for (const TextBox& text : m_texts)
        record().setField(QString::fromLatin1(text.column), text.box->text());
}

void frmSupplier::lockExtraFields(bool locked)
{
    for (const TextBox& text : m_texts)
        text.box->setReadOnly(locked);
    // The ledger button follows the same lock as the text boxes, so it can be pressed only while
    // they take typing.
    cmdCreateLedger->setEnabled(!locked);
}

bool frmSupplier::confirmDelete()
{
    return MsgBox(QStringLiteral("Delete?"), MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Supplier"))
        == MsgAnswer::Yes;
}

void frmSupplier::CancelEntry()
{
    // The base ends the entry first; only then is the window moved to position 0.
    ui::CodeTableForm::CancelEntry();
    // Back to the first supplier by id.
    moveTo(0);
}

void frmSupplier::cmdCreateLedger_Click()
{
    const int id = shownId();
    // A supplier still being added, or an id of 0, has no stored row that could take an account,
    // so the request goes out marked as not saved.
    const bool saved = pendingOperation() != Adding && id != 0;
    const LedgerRequest request{QStringLiteral("Supplier"), QStringLiteral("SupplierID"), id,
                                QStringLiteral("Supplier-") + txtSupplierId->text(), txtSupplierName->text(),
                                txtPlace->text()};
    const int account = runLedgerButton(request, saved, QStringLiteral("Please save the supplier details"));
    // 0 stands for no account, and then both the box and the record keep what they had.
    if (account == 0)
        return;
    txtAccountCode->setText(QString::number(account));
    // The record is updated with the box, so that a later showExtraFields() on the same record
    // does not bring back the old account.
    supplier().setAccountCode(account);
}

} // namespace stores

#include "moc_supplier_window.cpp"
