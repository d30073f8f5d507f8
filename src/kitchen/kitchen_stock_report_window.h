#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kitchen {

// "Stock Reports": the kitchen's item-wise stock for a period. The user ticks
// items (or types their codes) and prints; the ticked codes go into this
// program's rows of the work table, so two workstations never mix.
class frmShopStockReport : public QWidget {
    Q_OBJECT
public:
    explicit frmShopStockReport(QWidget* parent = nullptr);

    QDateEdit* dtpFromdate = nullptr;
    QDateEdit* dtpToDate = nullptr;
    QTreeWidget* lvwItems = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLabel* lblItemName = nullptr;
    QRadioButton* optSelect[2] = {};
    QPushButton* cmdPrint = nullptr;
    QPushButton* CancelButton = nullptr;
    report::ReportControl rptShopstockItemwise;

    void cmdprint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    QTreeWidgetItem* findCode(const QString& code) const;
    void codeChanged();
    void codeEntered();
    void tickAll(bool ticked);
};

} // namespace kitchen
