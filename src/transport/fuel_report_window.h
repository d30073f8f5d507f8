#pragma once

#include "platform/report/report_control.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace transport {

// "Fuel Consumption Report": the fills of one vehicle or of all in a period.
// It hides after a print, so the next opening finds the same choices.
class frmRptfuel : public QDialog {
    Q_OBJECT
public:
    explicit frmRptfuel(QWidget* parent = nullptr);

    QComboBox* cmbVehicle = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QLineEdit* txtId = nullptr;   // never shown: the vehicle last picked
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptFuel;

    void cmdprint_Click();

private:
    void LoadVehicle();
};

} // namespace transport
