#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/stores_document_form.h"
#include "stock/issue_data.h"

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;

namespace stock {

using purchasing::Decimal;
using purchasing::ItemRow;

// What one issue window is: where its issues are kept, how it finds what is
// available, its texts and the little in which the windows differ.
struct IssueSettings {
    QString windowName; // object name, e.g. "frmStockTransfer"
    std::function<int(db::Database&, const IssueData&)> save;
    std::function<void(db::Database&, int)> remove;
    std::function<std::optional<IssueData>(db::Database&, int)> find;
    std::function<QVector<int>(db::Database&, const QDate&)> numbersOn;
    // What the stored issue holds of an item when dated on or before the day.
    std::function<Decimal(db::Database&, int, int, const QDate&)> heldBy;
    std::function<QVector<ItemRow>(db::Database&, const QString&)> itemsFromCode;
    // The stored procedure giving an item's quantity available on a day.
    QString availabilityProcedure;
    QString deleteFailed;
    QString numberLabel;
    QString dateLabel;
    int codeLength = 4;
    // The style sheet of the item lines' frame.
    QString detailStyle;
    // The header names the staff member the items go to, chosen from the staff list.
    bool issuedToStaff = false;
    // The add button adds a second line of an item to its first line.
    bool addJoinsLines = false;
};

// "Item Issue Details": a numbered issue with its date and one line per
// item, each quantity within the stock available on the issue date; Edit
// chooses an issue of the picker's date from the list. Store items issued to
// a staff member (staffIssue) and the kitchen's consumption notes are such
// windows.
class IssueWindow final : public purchasing::StoresDocumentForm {
    Q_OBJECT
public:
    explicit IssueWindow(IssueSettings settings, QWidget* parent = nullptr);

    QLineEdit* txtSTINo = nullptr;
    QDateEdit* dtpStIssue = nullptr;
    // The staff member the items go to (issuedToStaff only).
    QComboBox* cmbStaff = nullptr;

    // The stock reports window (the seventh button).
    void ViewReports();

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void AfterNew() override;
    void SaveNote() override;
    void showStoredNote(int number) override;
    QVector<ItemRow> SearchItemsByCode(const QString& typed) override;
    void AcceptItem(const ItemRow& item) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void addStaffList(QHBoxLayout* headerRow);
    void showIssue(const IssueData& issue);
    // The quantity of the item available on the issue date, what the issue
    // being edited holds of it counted back in.
    Decimal AvailableQty(int itemCode);

    IssueSettings m_issue;
};

// The issue of store items to a staff member ("frmStockTransfer").
extern const IssueSettings staffIssue;

} // namespace stock
