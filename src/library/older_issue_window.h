#pragma once

#include "platform/ui/operation_row.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace library {

// "Book Issue": up to five books at a time for one student, typed by
// accession number. Opened by no menu item; the book selection window is the
// library's issue desk.
class frmBookIssue : public QWidget {
    Q_OBJECT
public:
    explicit frmBookIssue(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtAdmnNo;
    QLabel* lblName;
    QDateEdit* dtpIssue;
    QDateEdit* dtpToReturn;
    QLineEdit* txtAceNo;
    QLineEdit* txtTitle;
    QTableWidget* flxBooks;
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
    void ResetEntry();
    void ClearEntry();
    void LockEntry(bool locked);
    bool LookupStudent();
    bool IsBookListed(const QString& typed) const;
    void SaveIssue();

    QString m_sadmnno;     // the stored number of the student found
    QString m_foundAceNo;  // the stored number of the copy last found
};

} // namespace library
