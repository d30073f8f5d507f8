#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fees {

// "Fee Token Report": the fee tokens of a period, all of them, the pending
// ones or those whose receipt has been printed.
class frmRptToken : public QWidget {
    Q_OBJECT
public:
    explicit frmRptToken(QWidget* parent = nullptr);

    QGroupBox* fraTokens;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* fraPeriod;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    report::ReportControl rptFuel;

public slots:
    void cmdprint_Click();
    void cmdClose_Click();
};

} // namespace fees
