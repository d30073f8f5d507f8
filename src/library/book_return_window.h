#pragma once

#include "library/returns.h"
#include "platform/report/report_control.h"
#include "platform/ui/list_pages.h"
#include "platform/ui/operation_row.h"

#include <QSet>
#include <QVector>
#include <QWidget>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace library {

// " Book Return": the loans out (or missing), a return list with each loan's
// fine on the check-in date, check-in or "Book Missed" of the whole list.
class frmReturnBook : public QWidget {
    Q_OBJECT
public:
    explicit frmReturnBook(QWidget* parent = nullptr);

    QLineEdit* txtAceNo;
    QLineEdit* txtBookTitle;
    QLineEdit* txtAdmnNo;
    QLineEdit* txtStudName;
    QTableWidget* flxDisplay;
    QTableWidget* flxReturn;
    QDateEdit* dtpCheckinDate;
    QRadioButton* optIssue;
    QRadioButton* optMiss;
    QToolButton* cmdrptIssuedbooks;
    QToolButton* cmdrptMissingbooks;
    // The fines the desks charged, those of loans of copies deleted since
    // among them (kept with their fines).
    QToolButton* cmdrptFines;
    enum OperationButton { ClearButton = 0, CheckInButton = 1, CloseButton = 2, BookMissedButton = 3 };
    ui::OperationRow cmdOprn;
    report::ReportControl rptBooks;

    // The view shown: 0 issued loans, 3 missing ones.
    int view() const;

public slots:
    void LoadflxDisplay();
    void SearchItem(int column, const QString& text);
    void flxDisplay_DblClick(int row);
    void flxReturn_RightClick(int row);
    void ClearflxReturn();
    void cmdOprn_Click(int index);
    void SaveMissed();
    void cmdrptIssuedbooks_Click();
    void cmdrptMissingbooks_Click();
    void cmdrptFines_Click();

private:
    void SaveCheckIn();
    bool CheckflxReturn();
    void listLoans();
    // Leaving search box `column` empties it and lists the view again; left
    // for the grid, the listing waits for the click to end (relistLeftBox).
    void searchBoxLeft(int column);
    void relistLeftBox();
    bool readMoreLoans(QVector<BookReturn::Loan>& loans);
    // The loans the return list holds, by their numbers.
    QSet<int> loansToReturn() const;
    void appendLoans(const QVector<BookReturn::Loan>& loans);

    // The search the list shows, when it shows one: its column and text.
    struct Search {
        BookReturn::SearchColumn column;
        QString text;
    };
    std::optional<Search> m_search;
    // The search box left for the grid whose listing waits, by its column.
    std::optional<int> m_boxLeftForGrid;
    ui::ListPages m_loanPages;
};

} // namespace library
