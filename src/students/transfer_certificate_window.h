#pragma once

#include "platform/report/report_control.h"
#include "students/leaving_controls.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QTableWidget;

namespace students {

// Issues transfer certificates: the students of a class and division are
// gathered into a grid, the leaving ones marked, and Save gives each marked
// student still on the roll the next certificate number. Also lists the
// certificates of an issue date and prints them.
class FrmTransfer : public QWidget, public LeavingWindowParts {
    Q_OBJECT
public:
    explicit FrmTransfer(QWidget* parent = nullptr);

    QDateEdit* dtpTCIssDt = nullptr;
    QLineEdit* txtStudent = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtTCNo = nullptr;
    // SNo., Admission No., Roll No., Name, Select(Y/N)?; one student per row.
    QTableWidget* mfgTC = nullptr;
    report::ReportControl rptTC;

    void chkSelectAll_Click();
    void cmdSearch_Click();
    void mfgTC_Click(int row, int column);
    void txtTCNo_Change();

private:
    void ClearEntry();
    void studentPicked(const PickedStudent& student);
    void Form_Load();
    void CenterForm();
    void SetGridHeadings();
    void setColumnTwips(int column, int twips);
    void IssueTransferCertificates();
    void PrintTransferCertificate();
    // Adds a row at the bottom, numbered on from the row above.
    // `firstName`: the student's, kept on the row for the save to compare.
    void addRow(const QString& admnNo, const QString& rollNo, const QString& name, const QString& select = QString(),
                const QString& firstName = QString());
};

} // namespace students
