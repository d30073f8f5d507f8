#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace school_year {

// Prints the holidays of a chosen academic year, for one month or the whole
// year: every holiday, the break-up by kind, or the days lost.
class frmRptHoliday : public QWidget {
    Q_OBJECT
public:
    explicit frmRptHoliday(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    ui::LookupCombo* dbcPeriod = nullptr; // item data: the year id
    QLabel* Label1 = nullptr;
    QComboBox* cmbMonth = nullptr;
    QRadioButton* optType[3] = {};
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* fraMonth = nullptr;
    QGroupBox* Frame3 = nullptr;
    report::ReportControl rptHoliday;

    void cmdView_Click();
    void cmdClose_Click();
    void optType_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMonths();
    void LoadAcademicYear();
    void ViewReport();

    int m_reportKind = 0;
};

} // namespace school_year
