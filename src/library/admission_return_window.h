#pragma once

#include "library/older_desks.h"
#include "platform/ui/operation_row.h"

#include <QVector>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace library {

// "Book Return": the books one student brings back, found by admission
// number and checked in with their fines. Opened by no menu item; the return
// desk is the book return window.
class frmBookReturn : public QWidget {
    Q_OBJECT
public:
    explicit frmBookReturn(QWidget* parent = nullptr);

    QLabel* Label2;
    QDateEdit* dtpReturn;
    QLineEdit* txtAdmnNo;
    QLabel* lblName;
    QTableWidget* flxBooks;
    QLineEdit* txtAceNo;
    QTableWidget* flxReturn;
    // Clear, Save and Close.
    static constexpr int ClearButton = 0;
    ui::OperationRow cmdOprn;

public slots:
    void txtAdmnNo_Enter();
    void txtAceNo_Enter();
    void cmdOprn_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetForm();
    void LockEntry(bool locked);
    void ClearAll();
    bool ShowStudentName();
    void LoadIssuedBooks();
    void SaveReturn();

    QString m_sadmnno;                       // the stored number of the student listed
    QVector<OlderDesks::IssuedLoan> m_loans; // the rows of flxBooks
    QVector<OlderDesks::Returned> m_return;  // the rows of flxReturn, each with its own student
};

} // namespace library
