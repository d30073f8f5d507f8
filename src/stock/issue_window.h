#pragma once

#include "stock/quantity_document_form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace stock {

using purchasing::ItemRow;

struct IssueData;

// The issue of store items to a staff member: a numbered issue with its date
// and staff member, and one line per item with a quantity never above the
// stock available on the issue date. The reference member of the stores
// document family for documents chosen by date.
class frmStockTransfer : public QuantityDocumentForm {
    Q_OBJECT
public:
    explicit frmStockTransfer(QWidget* parent = nullptr);

    QLineEdit* txtSTINo = nullptr;
    QDateEdit* dtpStIssue = nullptr;
    QComboBox* cmbStaff = nullptr;

    // The issue on display (0 for none): Delete, Edit and the reading back act on it.
    int loadedIssue() const { return m_loaded; }
    // The stock reports window (the seventh button).
    void ViewReports();

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void DeleteNote() override;
    void ViewHeader() override;
    QVector<ItemRow> SearchItemsByCode(const QString& typed) override;
    QVector<ItemRow> SearchItemsByName(const QString& typed) override;
    void AcceptItem(const ItemRow& item) override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterNew() override;
    void AfterEdit() override;
    QVector<int> NotesOn(const QDate& day) override;
    void NoteChosen(int number) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void LoadStaffList();
    void showIssue(const IssueData& issue);
    // The quantity of the item available on the issue date, what the issue
    // being edited holds of it counted back in.
    Decimal AvailableQty(int itemCode);

    int m_loaded = 0;
};

} // namespace stock
