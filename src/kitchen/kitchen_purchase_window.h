#pragma once

#include "kitchen/kitchen_purchase.h"
#include "purchasing/purchase_lookups.h"
#include "purchasing/stores_document_form.h"

#include "platform/report/report_control.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kitchen {

// "ShopPurchase": the kitchen's purchase invoice window. A supplier's bill
// with its vendor, lines of kitchen items (quantity, line discount, rate),
// its charges and the totals; saved with "&Save && Print" (each line with its
// landed unit cost), found by number, edited, deleted and printed. A member
// of the stores document family; its arithmetic is that of the stores'
// purchase invoices with the kitchen's charges.
class frmShopPurchase : public purchasing::StoresDocumentForm {
    Q_OBJECT
public:
    explicit frmShopPurchase(QWidget* parent = nullptr);

    QLineEdit* txtInvNo = nullptr;
    QLineEdit* txtInvdate = nullptr;
    QLineEdit* txtBillNo = nullptr;
    QDateEdit* dtpInvoice = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QTableWidget* flxVendor = nullptr;
    QLineEdit* txtDisc = nullptr;
    QLineEdit* txtRate = nullptr;
    QLabel* lblAmount = nullptr;
    QGroupBox* fmeOther = nullptr;
    QLineEdit* txtSaleTax = nullptr;
    QLineEdit* txtOtherChrg = nullptr;
    QLineEdit* txtLoad = nullptr;
    QLineEdit* txtUnload = nullptr;
    QLineEdit* txtFrieght = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtInvTotal = nullptr;
    QLineEdit* txtGrdTotal = nullptr;
    report::ReportControl rptShopPurchase;

    void FindShopInvoice();
    void PrintShopInvoice();
    int loadedInvoice() const { return loadedNote(); }

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    void ClearItemEntry() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void DeleteNote() override;
    void ViewHeader() override;
    QVector<purchasing::ItemRow> SearchItemsByCode(const QString& typed) override;
    QVector<purchasing::ItemRow> SearchItemsByName(const QString& typed) override;
    void AcceptItem(const purchasing::ItemRow& item) override;
    bool CodeEntered() override;
    void LeaveLineEntry() override;
    void LinesChanged() override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterNew() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildEntryRow();
    void buildCharges();
    void vendorEntered();
    void loadVendors(const QString& typed);
    void nameEntered();
    void rateEntered();
    void AddEntryLine();
    void RecomputeTotals();
    void ShowGrandTotal();
    ShopCharges charges() const;
    ShopPurchaseData invoiceOnScreen() const;
    void showInvoice(const ShopPurchaseData& invoice);

    QString m_itemCode;           // the stored code of the item in the entry row
    QVector<purchasing::VendorRow> m_vendors;
    int m_shownVendorId = 0;      // the vendor the shown stored invoice names
    // The vendor Enter took from the box, with the name the list showed of it.
    purchasing::VendorRow m_takenVendor;
};

} // namespace kitchen
