#pragma once

#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_lookups.h"
#include "purchasing/purchase_order.h"
#include "purchasing/purchase_voucher.h"
#include "purchasing/stores_document_form.h"
#include "platform/report/report_control.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace purchasing {

// The purchase invoice window: a vendor's bill typed directly or copied from
// an open purchase order, its lines with quantity, discount and rate, its
// charges and taxes; saved, found, edited, deleted, posted to the accounts as
// a voucher and printed one by one or for a period.
class frmPurchase : public StoresDocumentForm {
    Q_OBJECT
public:
    explicit frmPurchase(QWidget* parent = nullptr);

    QRadioButton* optPurOrder = nullptr;
    QRadioButton* optPurDirect = nullptr;
    QGroupBox* fmePur = nullptr;
    QLineEdit* txtPurchaseOrder = nullptr;
    QTableWidget* flxPurOrder = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QTableWidget* flxVendor = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateEdit* txtInvdate = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QDateEdit* dtpInvoice = nullptr;
    QLineEdit* txtDisc = nullptr;
    QLineEdit* txtRate = nullptr;
    QLabel* lblAmount = nullptr;
    QGroupBox* fmeOther = nullptr;
    // Shown charges, then the hidden ones that still count.
    QLineEdit* txtOtherChrg = nullptr;
    QLineEdit* txtVat = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtSaleTax = nullptr;
    QLineEdit* txtExciseDuty = nullptr;
    QLineEdit* txtLoad = nullptr;
    QLineEdit* txtUnload = nullptr;
    QLineEdit* txtFrieght = nullptr;
    QLineEdit* txtInvTotal = nullptr;
    QLineEdit* txtGrdTotal = nullptr;
    QPushButton* cmdCreateVoucher = nullptr;
    QDateEdit* dtpFr = nullptr;
    QDateEdit* dtpTo = nullptr;
    QPushButton* cmdAll = nullptr;
    // The report control the window prints through.
    report::ReportControl rptRep;

    void FindInvoice();
    void CommitLine();
    void LoadOrderLines(int order);
    void cmdCreateVoucher_Click();
    void PrintPurchaseInvoice();
    void cmdAll_Click();
    int loadedInvoice() const { return loadedNote(); }

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    void ClearItemEntry() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void DeleteNote() override;
    void ViewHeader() override;
    QVector<ItemRow> SearchItemsByCode(const QString& typed) override;
    QVector<ItemRow> SearchItemsByName(const QString& typed) override;
    void AcceptItem(const ItemRow& item) override;
    void ItemChosen(const ItemRow& item) override;
    void LeaveLineEntry() override;
    void LinesChanged() override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterCancel(bool wasEditing) override;
    void AfterNew() override;
    void AfterEdit() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildEntryRow();
    void buildCharges();
    void buildReports();
    void vendorEntered();
    void pickVendor(int row);
    void nameEntered();
    void quantityEntered();
    void takeLineBack(int row);
    void orderEntered();
    void pickOrder(int row, bool copyLines);
    void directChosen();
    void orderChosen();
    void RecomputeTotals();
    void ShowGrandTotal();
    Charges charges() const;
    PurchaseInvoiceData invoiceOnScreen() const;
    void showInvoice(const PurchaseInvoiceData& invoice);
    // Posts the loaded invoice's voucher and says what came of it.
    void postVoucher(PurchaseVoucher::Posting posting);
    int orderNumber() const;

    int m_vendorId = 0;  // the vendor accepted by Enter, a pick or an order
    int m_orderId = 0;   // the order whose lines were copied
    int m_itemCode = 0;  // the item accepted into the entry row
    QVector<VendorRow> m_vendors;
    QVector<PurchaseOrder::OpenOrder> m_orders;
};

} // namespace purchasing
