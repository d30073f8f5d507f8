#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;

namespace students {

// Admission enquiries: who asked, the child, the parents, how the family
// heard of the school and the follow-up, with the enquiry's status. Saving
// the status "Convert to Admission" makes the child a student.
class frmEnquiry : public QWidget {
    Q_OBJECT
public:
    explicit frmEnquiry(QWidget* parent = nullptr);

    // Toolbar buttons by their index.
    enum Button { New = 1, Edit, Delete, Save, FindButton, Cancel, Close };

    QLabel* lblHeading = nullptr;
    QToolBar* tbrOprn = nullptr;
    QPushButton* cmdOK = nullptr;

    QLineEdit* txtenquiry = nullptr;
    QFrame* framSearch = nullptr;
    QToolButton* cmdList = nullptr;
    QToolButton* cmdSearch = nullptr;
    QDateEdit* dat1 = nullptr;

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLineEdit* txtcallername = nullptr;
    QPlainTextEdit* txtcalleraddress = nullptr;
    QComboBox* cmbEnquiryStatus = nullptr;
    QDateEdit* dtpEnqStatus = nullptr;
    QLineEdit* txtcallerphoner = nullptr;
    QLineEdit* txtcallerphoneo = nullptr;
    QLineEdit* txtcallermobile = nullptr;
    QLineEdit* txtcalleremail = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtstudentname = nullptr;
    QLineEdit* txtstudentcursch = nullptr;
    QLineEdit* txtstudentclass = nullptr;
    QLineEdit* txtstudentage = nullptr;
    QLineEdit* txtstudentcallerr = nullptr;

    QGroupBox* Frame4 = nullptr;
    QPlainTextEdit* txtschinfo = nullptr;

    QGroupBox* Frame3 = nullptr;
    QLineEdit* txtstudentparent = nullptr;
    QPlainTextEdit* txtparentaddress = nullptr;
    QLineEdit* txtparentphoner = nullptr;
    QLineEdit* txtparentphoneo = nullptr;
    QLineEdit* txtparentmobile = nullptr;
    QLineEdit* txtparentemail = nullptr;
    QCheckBox* Check1 = nullptr;

    QGroupBox* Frame5 = nullptr;
    QDateEdit* dat2 = nullptr;
    QLineEdit* txtfollowupperson = nullptr;

    report::ReportControl rptMark;

    QAction* tbrOprnButton(int index) const;
    // 0 idle, 1 adding, 2 editing, 3 finding.
    int mode() const { return m_mode; }

    void tbrOprn_ButtonClick(int index);
    void Find();
    bool Validate();
    void oreplica();

    void cmdList_Click();
    void cmdSearch_Click();
    void cmdOK_Click();
    void Check1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the controls and lays them out.
    void buildForm();
    void Form_Load();
    void NewEnquiry();
    void EditEnquiry();
    void DeleteEnquiry();
    void SaveEnquiry();
    void SetToolbarState(int state);
    void PositionForm();
    void ClearEnquiry();
    void ResetEnquiry();
    void ShowEnquiry();
    void ShowLatestStatus(int enquiryId);
    void CopyCallerToParent();
    int txtenquiry_KeyPress(int keyCode);
    void LoadTypedEnquiry();

    QAction* m_buttons[8] = {};
    int m_mode = 0;
    // The enquiry on show (0 for none): Save, Delete and Print act on it, not on
    // a number typed into the box and never loaded.
    int m_enquiryId = 0;
    bool m_positioned = false;
};

} // namespace students
