#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace report {
class ReportControl;
}

namespace medical {

// "Medical Details": prints one active student's medical details.
class frmMedical : public QWidget {
    Q_OBJECT
public:
    explicit frmMedical(QWidget* parent = nullptr);
    ~frmMedical() override;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtAdmnNo = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
    std::unique_ptr<report::ReportControl> rptMedical;

    void cmdView_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "BloodGroupWise": prints the students of one blood group in the current
// academic year, or of every blood group.
class frmRptBloodGroup : public QWidget {
    Q_OBJECT
public:
    explicit frmRptBloodGroup(QWidget* parent = nullptr);
    ~frmRptBloodGroup() override;

    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbBloodGroup = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
    std::unique_ptr<report::ReportControl> rptBloodGroup;

    void cmdView_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace medical
