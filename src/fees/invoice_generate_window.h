#pragma once

#include "fees/invoice_save.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;

namespace ui {
class LookupCombo;
class QueryTableModel;
}

namespace fees {

// "Invoice Generation": prepares a term's invoices (Retrieve), and numbers,
// stores and posts them (Edit, Save, Cancel).
class frmInvoiceGenerate : public QDialog {
    Q_OBJECT
public:
    explicit frmInvoiceGenerate(QWidget* parent = nullptr);

    ui::LookupCombo* dbcYear;
    ui::LookupCombo* dbcClass;
    ui::LookupCombo* dbcParentDetails;
    ui::LookupCombo* dbcMonth;
    QDateEdit* dtpInvDate;
    QDateEdit* dtpDueDate;
    QCheckBox* chkNextYr;
    QPushButton* cmdRetrieve;
    QTableView* dgdParentDet;
    QTableView* dgdStudentDet;
    QPushButton* cmdNew;
    QPushButton* cmdEdit;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdDelete;

public slots:
    void dbcYear_Click();
    void cmdRetrieve_Click();
    void dgdParentDet_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    int invoiceYear() const;
    void sayWhyNothingWasPrepared(int invoiceYear);
    void showLines(int account);
    // Which saved lines go under the first saved invoice shown.
    enum class SavedLines {
        // Retrieve of a saved date: every saved line of its account, whatever the invoice.
        OfAccount,
        // After a Save: the lines of that invoice alone.
        OfInvoice,
    };
    // The invoices saved on the date, with their numbers, and the first one's lines.
    void showSavedInvoices(const QDate& date, SavedLines lines);
    void setEditing(bool editing);

    ui::QueryTableModel* m_parents;
    ui::QueryTableModel* m_lines;
    // The term whose "Data Already Exist" question Edit had answered Yes.
    AnsweredTerm m_answered;
};

} // namespace fees
