/*
 * Shows vendors one row at a time in boxes bound to the row's columns, and gives a vendor its
 * ledger account. A save passes through checkBeforeWrite(), which demands a name, beforeWrite(),
 * which gives a new vendor its id, and afterWrite(), which does any reread that was put off. The
 * account box is not bound, so it is filled by hand whenever the current row changes and when the
 * ledger button returns an account. As that button leaves the loaded row out of date, the rows are
 * read again, at once or after the save under way.
 */
#include "stores/vendor_window.h"

#include "stores/ledger_accounts.h"
#include "stores/vendor.h"

#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace stores {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

frmVendor::frmVendor(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmVendor"));
    setWindowTitle(QStringLiteral("Vendor"));

    struct FieldLayout {
        int index;
        const char* label;
        const char* column;
        int limit;
    };
    // The index serves as the slot in txtFields and lblLabels, the grid row and the number in the
    // object names. Address (2) and Remarks (7) become multi-line boxes with members of their own,
    // so txtFields[2] and txtFields[7] stay null.
    const FieldLayout fieldLayouts[] = {
        {0, "Vendor ID:", "VendorID", 0}, {1, "Name:", "VendorName", 50}, {2, "Address:", "VendorAddress", 100},
        {3, "EMail:", "EMail", 25},       {4, "Fax:", "Fax", 25},          {5, "Phone:", "Phone", 25},
        {6, "Mobile:", "Mobile", 25},     {7, "Remarks:", "Remarks", 50},
    };
    auto* grid = new QGridLayout(body());
    for (const FieldLayout& field : fieldLayouts) {
        QWidget* box = nullptr;
        if (field.index == 2 || field.index == 7) {
            auto* lines = new QPlainTextEdit(body());
            lines->setObjectName(QStringLiteral("txtFields%1").arg(field.index));
            lines->setMaximumHeight(60);
            bindField(lines, QString::fromLatin1(field.column));
            (field.index == 2 ? txtAddress : txtRemarks) = lines;
            box = lines;
        } else {
            auto* line = new QLineEdit(body());
            line->setObjectName(QStringLiteral("txtFields%1").arg(field.index));
            // The id has limit 0, which leaves its box at the default length.
            if (field.limit > 0)
                line->setMaxLength(field.limit);
            bindField(line, QString::fromLatin1(field.column),
                      field.index == 0 ? FieldKind::Integer : FieldKind::Text);
            txtFields[field.index] = line;
            box = line;
        }
        auto* label = new QLabel(QString::fromLatin1(field.label), body());
        label->setObjectName(QStringLiteral("lblLabels%1").arg(field.index));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setBuddy(box);
        lblLabels[field.index] = label;
        grid->addWidget(label, field.index, 0);
        // The id box is left out here because it goes into row 0 within a layout of its own,
        // further down.
        if (field.index != 0)
            grid->addWidget(box, field.index, 1);
    }
    // The id box, with the ledger account and its button to its right.
    txtFields[0]->setReadOnly(true);
    txtFields[0]->setMaximumWidth(90);
    // Slot 11 lies apart from the bound fields: it has no bindField() call and is filled from
    // nAccCode in adoPrimaryRS_MoveComplete().
    txtFields[11] = new QLineEdit(body());
    txtFields[11]->setObjectName(QStringLiteral("txtFields11"));
    txtFields[11]->setReadOnly(true);
    txtFields[11]->setMaximumWidth(90);
    txtFields[11]->setToolTip(QStringLiteral("Ledger account"));
    cmdCreateLedger = new QToolButton(body());
    cmdCreateLedger->setObjectName(QStringLiteral("cmdCreateLedger"));
    cmdCreateLedger->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogNewFolder));
    cmdCreateLedger->setToolTip(QStringLiteral("Create ledger"));
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtFields[0]);
    idRow->addWidget(txtFields[11]);
    idRow->addWidget(cmdCreateLedger);
    idRow->addStretch();
    grid->addLayout(idRow, 0, 1);
    grid->setColumnStretch(1, 1);
    connect(cmdCreateLedger, &QToolButton::clicked, this, &frmVendor::cmdCreateLedger_Click);

    // The vendor's buttons: New, Edit, Delete, Save, Cancel, Exit, all shown.
    useNewSaveExitCaptions(false);
    cmdRefresh->hide();
    arrangeCommands({Command::Add, Command::Edit, Command::Delete, Command::Update, Command::Cancel, Command::Close});
    placeStatusAboveButtons();

    // The boxes are made read-only before the rows are opened, so they are locked even if opening
    // fails.
    setEntryMode(false);
    try {
        openRecordset(modMain::gcnMain(), Vendor::RowsSql(), QStringLiteral("Vendor"), {QStringLiteral("VendorID")});
        claimIdOnSave(QStringLiteral("VendorID"), std::numeric_limits<int>::max());
    } catch (const std::exception& error) {
        // A failed opening is reported and the window is still built, which is why other methods
        // test rows() before using it.
        showError(error);
    }
    SetButtons(true);
}

int frmVendor::NextId()
{
    return Vendor::NextId(modMain::gcnMain());
}

void frmVendor::SetButtons(bool browse)
{
    // The base goes first because the lines below replace its choice: all six buttons stay visible
    // and only their enabled state changes. Browsing allows New, Edit, Delete and Exit; entry
    // allows Save and Cancel.
    ui::BoundDataForm::SetButtons(browse);
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdClose}) {
        button->setVisible(true);
        button->setEnabled(browse);
    }
    for (QPushButton* button : {cmdUpdate, cmdCancel}) {
        button->setVisible(true);
        button->setEnabled(!browse);
    }
    cmdRefresh->hide();
}

void frmVendor::setEntryMode(bool entry)
{
    // The boxes take typing only while a vendor is added or changed.
    for (int i = 1; i <= 6; ++i)
        if (txtFields[i])
            txtFields[i]->setReadOnly(!entry);
    txtAddress->setReadOnly(!entry);
    txtRemarks->setReadOnly(!entry);
    // Being unbound, the account box would otherwise go on showing the account of the vendor seen
    // before.
    if (entry && isAdding())
        txtFields[11]->clear();
    if (entry)
        txtFields[1]->setFocus();
}

bool frmVendor::checkBeforeWrite()
{
    // A name made only of blanks counts as missing.
    if (txtFields[1]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Enter Vendor Name"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Vendor"));
        txtFields[1]->setFocus();
        return false;
    }
    return true;
}

void frmVendor::beforeWrite()
{
    // A new vendor's id is made when it is saved.
    if (isAdding()) {
        const int id = NextId();
        // The id is put in both the box and the row being saved, so that the two agree.
        txtFields[0]->setText(QString::number(id));
        rows()->setValue(QStringLiteral("VendorID"), id);
    }
}

void frmVendor::afterWrite()
{
    if (m_rereadAfterWrite) {
        // The flag is lowered before the reread, so one ledger change leads to one reread even if
        // that reread fails.
        m_rereadAfterWrite = false;
        rereadShownRow();
    }
}

bool frmVendor::confirmDelete()
{
    // With no current row there is nothing to delete, so the question is not asked.
    if (!rows() || !rows()->hasCurrentRow())
        return false;
    return MsgBox(QStringLiteral("Do you want to Delete?"), MsgButtons::YesNo, MsgIcon::None,
                  QStringLiteral("Confirm Delete"))
        == MsgAnswer::Yes;
}

void frmVendor::adoPrimaryRS_MoveComplete()
{
    ui::BoundDataForm::adoPrimaryRS_MoveComplete();
    // No rows, no current row and a null nAccCode all lead to an empty account box.
    const QVariant account =
        rows() && rows()->hasCurrentRow() ? rows()->value(QStringLiteral("nAccCode")) : QVariant();
    txtFields[11]->setText(account.isNull() ? QString() : QString::number(account.toLongLong()));
}

void frmVendor::rereadShownRow()
{
    try {
        // The place is noted before the requery and returned to afterwards, so the user stays on
        // the vendor shown.
        const int bookmark = rows()->bookmark();
        rows()->requery();
        rows()->gotoBookmark(bookmark);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmVendor::cmdCreateLedger_Click()
{
    const QString idText = txtFields[0]->text();
    // The ledger needs a stored vendor: one being added, a missing row or an empty id box marks
    // the request as not saved.
    const bool saved = !isAdding() && rows() && rows()->hasCurrentRow() && !idText.trimmed().isEmpty();
    const LedgerRequest request{QStringLiteral("Vendor"), QStringLiteral("VendorID"), idText.trimmed().toInt(),
                                QStringLiteral("Vendor-") + idText, txtFields[1]->text(), txtAddress->toPlainText()};
    const int account = runLedgerButton(request, saved, QStringLiteral("Please save the Vendor details"));
    // 0 means no account came back, so the box stays as it is and nothing is read again.
    if (account == 0)
        return;
    // The box is set directly because, during an edit, the row is not read again until
    // afterWrite().
    txtFields[11]->setText(QString::number(account));
    // The row read at opening still holds the old account: read it again,
    // once a change being typed has been saved.
    if (isEditing())
        m_rereadAfterWrite = true;
    else
        rereadShownRow();
}

} // namespace stores

#include "moc_vendor_window.cpp"
