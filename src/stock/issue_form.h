#pragma once

#include "stock/dated_note_form.h"
#include "stock/issue_data.h"

#include <functional>
#include <optional>

class QHBoxLayout;

namespace db {
class Database;
}

namespace stock {

using purchasing::ItemRow;

// The issue window family: a numbered issue with its date and one line per
// item, each quantity within the stock available on the issue date. A member
// names its records, its availability procedure and its captions; what it
// adds to the header (a receiver) it adds through the hooks below.
class IssueForm : public DatedNoteForm {
    Q_OBJECT
public:
    // Where the member's issues are kept.
    struct Records {
        std::function<int(db::Database&, const IssueData&)> save;
        std::function<void(db::Database&, int)> remove;
        std::function<std::optional<IssueData>(db::Database&, int)> find;
        std::function<QVector<int>(db::Database&, const QDate&)> numbersOn;
        // What the stored issue holds of an item when dated on or before the day.
        std::function<Decimal(db::Database&, int, int, const QDate&)> heldBy;
        std::function<QVector<ItemRow>(db::Database&, const QString&)> itemsFromCode;
        // The stored procedure giving an item's quantity available on a day.
        QString availabilityProcedure;
    };
    struct Texts {
        QString deleteFailed;
        QString numberLabel;
        QString dateLabel;
        int codeLength = 4;
    };

    QLineEdit* txtSTINo = nullptr;
    QDateEdit* dtpStIssue = nullptr;

    // The stock reports window (the seventh button).
    void ViewReports();

protected:
    IssueForm(Records records, const Texts& texts, QWidget* parent);
    // Clears the window, lists the day's issues and leaves it browsing: the
    // member's constructor calls it once its own widgets stand.
    void start();
    // The header row, for what a member adds after the date.
    QHBoxLayout* headerRow() const { return m_headerRow; }

    // What a member keeps in the header besides number and date.
    virtual void headerInto(IssueData&) const {}
    virtual void showHeader(const IssueData&) {}

    void SaveNote() override;
    void showStoredNote(int number) override;
    QVector<ItemRow> SearchItemsByCode(const QString& typed) override;
    void AcceptItem(const ItemRow& item) override;

private:
    void buildHeader(const Texts& texts);
    void showIssue(const IssueData& issue);
    // The quantity of the item available on the issue date, what the issue
    // being edited holds of it counted back in.
    Decimal AvailableQty(int itemCode);

    Records m_records;
    QHBoxLayout* m_headerRow = nullptr;
};

} // namespace stock
