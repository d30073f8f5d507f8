#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace ui {
class LookupCombo;
}

namespace fees {

// "Invoice Print": prints the saved invoices chosen by any mix of invoice
// date, parent and invoice number through the invoice report. The date and
// the parent narrow the invoice numbers offered.
class frmPrintInvoice : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintInvoice(QWidget* parent = nullptr);

    QLabel* lblBanner;
    QCheckBox* chkInvoiceDate; // the date picker's box: ticked, the picker holds a date
    QDateEdit* dtpInvoiceDate;
    ui::LookupCombo* dbcParentName; // item data: the parent's nAccCode
    QComboBox* dbcInvoiceNo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    report::ReportControl rptGeneral;

public slots:
    void dbcParentName_Click();
    void dtpInvoiceDate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void LoadInvoiceNumbers();
    // Lists the numbers of the invoices chosen; when there are none the list
    // keeps what it held, and the typed number is kept either way.
    void fillInvoiceNumbers(const QDate& invoiceDate, const QVariant& accountCode);
    QDate chosenDate() const;
    QVariant chosenAccount() const;
};

} // namespace fees
