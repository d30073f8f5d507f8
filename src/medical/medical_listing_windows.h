#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace report {
class ReportControl;
}

namespace medical {

// The listings ask for one value in Frame1 above View and Close; Enter in the
// value's box views as View does.
class ListingWindow : public QWidget {
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;

    virtual void cmdView_Click() = 0;

protected:
    using QWidget::QWidget;

    // Builds the frame with the labelled value box made by makeInput, then View
    // and Close under it, in that order so that tabbing goes from the box to View.
    void buildListing(const QString& name, const QString& title, const QString& label, int inputStretch,
                      const std::function<QWidget*(QGroupBox*)>& makeInput);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_input = nullptr;
};

// "Medical Details": prints one active student's medical details.
class frmMedical : public ListingWindow {
    Q_OBJECT
public:
    explicit frmMedical(QWidget* parent = nullptr);
    ~frmMedical() override;

    QLineEdit* txtAdmnNo = nullptr;
    std::unique_ptr<report::ReportControl> rptMedical;

    void cmdView_Click() override;
};

// "BloodGroupWise": prints the students of one blood group in the current
// academic year, or of every blood group.
class frmRptBloodGroup : public ListingWindow {
    Q_OBJECT
public:
    explicit frmRptBloodGroup(QWidget* parent = nullptr);
    ~frmRptBloodGroup() override;

    QComboBox* cmbBloodGroup = nullptr;
    std::unique_ptr<report::ReportControl> rptBloodGroup;

    void cmdView_Click() override;
};

} // namespace medical
