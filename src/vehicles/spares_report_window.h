#pragma once

#include "platform/report/report_control.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vehicles {

// "Sparewise Report": the spare parts used on the ticked vehicles, or the
// vehicles that received the ticked spare parts. The ticked entries reach
// the report through this workstation's rows of tempSpare. After printing it
// hides and keeps its choices.
class frmRptSpares : public QDialog {
    Q_OBJECT
public:
    explicit frmRptSpares(QWidget* parent = nullptr);

    QRadioButton* optVehicle = nullptr;
    QRadioButton* optSpares = nullptr;
    QRadioButton* optSelect[2] = {};
    QTreeWidget* lvwItems = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptHobbies;

    void optVehicle_Click();
    void optSpares_Click();
    void optSelect_Click(int index);
    void cmdprint_Click();

private:
    void clearSelectOptions();
    void InsertTemp();
};

} // namespace vehicles
