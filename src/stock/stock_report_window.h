#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace stock {

// The stock reports of a period: the stock report over chosen items, the
// item-wise issue report over the items issued, and the issues per staff
// member over the staff members who received issues.
class frmStockReport : public QWidget {
    Q_OBJECT
public:
    explicit frmStockReport(QWidget* parent = nullptr);

    QPushButton* cmdPrint = nullptr;
    QPushButton* CancelButton = nullptr;
    QGroupBox* Frame4 = nullptr;
    QDateEdit* DTPicker1 = nullptr; // From
    QDateEdit* DTPicker2 = nullptr; // To
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optSelectAll = nullptr;   // optSelect(0)
    QRadioButton* optDeselectAll = nullptr; // optSelect(1)
    QTreeWidget* lvwItems = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QLabel* lblItemName = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optStockItem = nullptr;
    QRadioButton* optItemIssue = nullptr;
    QRadioButton* optIssueWise = nullptr;
    report::ReportControl rptStock;

    void cmdPrint_Click();
    // Enter in the code box: ticks the row of the code.
    void findAndTick();

private:
    void chooseReport();
    void clearChoice();
    void fillList(const QString& codeHeading, const QString& nameHeading, const QVector<QPair<QString, QString>>& rows);
    void setAllTicked(bool ticked);
    int rowOfCode(const QString& code) const;
    QStringList tickedCodes() const;

    QButtonGroup* m_reports = nullptr;
};

} // namespace stock
