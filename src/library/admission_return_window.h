#pragma once

#include "library/older_desk_window.h"
#include "library/older_desks.h"

#include <QVector>

class QDateEdit;

namespace library {

// "Book Return": the books one student brings back, found by admission
// number and checked in with their fines. Opened by no menu item; the return
// desk is the book return window.
class frmBookReturn : public OlderDeskWindow {
    Q_OBJECT
public:
    explicit frmBookReturn(QWidget* parent = nullptr);

    QLabel* Label2;
    QDateEdit* dtpReturn;
    QTableWidget* flxReturn;

public slots:
    void txtAdmnNo_Enter() override;
    void txtAceNo_Enter() override;

private:
    void ResetEntry() override;
    bool ShowStudentName();
    void LoadIssuedBooks();
    void SaveEntry() override;

    QString m_sadmnno;                       // the stored number of the student listed
    QVector<OlderDesks::IssuedLoan> m_loans; // the rows of flxBooks
    QVector<BookReturn::ReturnRow> m_return; // the rows of flxReturn, each with its own student
};

} // namespace library
