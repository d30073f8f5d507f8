#pragma once

#include "platform/report/report_fwd.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace medical {

// The listings ask for one value in Frame1 above View and Close; Enter in the
// value's box views as View does.
struct ListingControls {
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
};

// "Medical Details": prints one active student's medical details.
class frmMedical : public QWidget, public ListingControls {
    Q_OBJECT
public:
    explicit frmMedical(QWidget* parent = nullptr);
    ~frmMedical() override;

    QLineEdit* txtAdmnNo = nullptr;
    std::unique_ptr<report::ReportControl> rptMedical;

    void cmdView_Click();
};

// "BloodGroupWise": prints the students of one blood group in the current
// academic year, or of every blood group.
class frmRptBloodGroup : public QWidget, public ListingControls {
    Q_OBJECT
public:
    explicit frmRptBloodGroup(QWidget* parent = nullptr);
    ~frmRptBloodGroup() override;

    QComboBox* cmbBloodGroup = nullptr;
    std::unique_ptr<report::ReportControl> rptBloodGroup;

    void cmdView_Click();
};

} // namespace medical
