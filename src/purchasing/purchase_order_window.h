#pragma once

#include "purchasing/purchase_lookups.h"
#include "purchasing/stores_document_form.h"
#include "platform/report/report_control.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;

namespace purchasing {

struct PurchaseOrderData;

// The purchase order window: orders to vendors, with an item line per item
// and the department it is ordered for; found by number, edited and deleted
// while no invoice was made from them, printed one by one or for a period.
class frmPurchaseOrder : public StoresDocumentForm {
    Q_OBJECT
public:
    explicit frmPurchaseOrder(QWidget* parent = nullptr);

    QLineEdit* txtInvNo = nullptr;
    QDateEdit* txtInvdate = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QPlainTextEdit* txtSupplierAddr = nullptr;
    QTableWidget* flxVendor = nullptr;
    QComboBox* cmbSection = nullptr;
    QLineEdit* txtRate = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QGroupBox* fmeOther = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtGrdTotal = nullptr;
    QLineEdit* txtInvTotal = nullptr;
    QPushButton* cmdPrint = nullptr;
    QDateEdit* dtpFr = nullptr;
    QDateEdit* dtpTo = nullptr;
    QPushButton* cmdAll = nullptr;
    // The report control the window prints through.
    report::ReportControl rptRep;
    QPushButton* cmdPendOrders = nullptr;

    void FindOrder();
    void PrintOrder();
    void cmdAll_Click();
    void cmdPendOrders_Click();
    // The number of the order on display (0 for none).
    int loadedOrder() const { return loadedNote(); }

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
    void buildTotalsAndReports();
    void supplierEntered();
    void pickVendor(int row);
    void EnterLine();
    void RecomputeTotals();
    void runListReport(bool pendingOnly);
    void showOrder(const PurchaseOrderData& order);

    int m_vendorId = 0;   // the vendor accepted by Enter or a pick
    QString m_vendorName; // its name as shown then, which the save checks
    int m_itemCode = 0;   // the item accepted into the entry row
    QVector<VendorRow> m_vendors;
};

} // namespace purchasing
