#pragma once

#include "platform/report/report_control.h"
#include "students/student_record.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;

namespace ui {
class ClickLabel;
}

namespace admission {

// The admission window: enters, finds, shows, edits and deletes one student
// with the parents, guardian, two kin, the class of the signed-in year, the
// languages, special-attention areas, hobbies and the photograph, and prints
// the identity card and the student's details.
//
// A save writes everything of the student in one transaction: a failed check
// writes nothing, and a failure at any step leaves the database as before.
class frmAdmission : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int intOprn MEMBER intOprn)
public:
    explicit frmAdmission(QWidget* parent = nullptr);
    ~frmAdmission() override;

    // 0 browsing, 1 new student, 2 editing the shown student, 3 finding.
    int intOprn = 0;

    QTabWidget* sstAdmin = nullptr;
    std::array<QPushButton*, 9> cmdOprn{};

    // "&General:"
    QLineEdit* txtAdmnNo = nullptr;
    QGroupBox* framSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdList = nullptr;
    QTableWidget* flxAdmissionNo = nullptr;
    QScrollBar* hsMove = nullptr;
    QGroupBox* fmeGeneral = nullptr;
    QLineEdit* txtfname = nullptr;
    QLineEdit* txtmName = nullptr;
    QLineEdit* txtLname = nullptr;
    QLineEdit* txtInitials = nullptr;
    std::array<QRadioButton*, 2> optSex{};
    QDateEdit* dtpDOB = nullptr;
    QLineEdit* txtNation = nullptr;
    QComboBox* cmbReligion = nullptr;
    QComboBox* cmbCaste = nullptr;
    QComboBox* cmbCategory = nullptr;
    QComboBox* cmbBGroup = nullptr;
    QPlainTextEdit* txtIDMark = nullptr;
    QCheckBox* chkXService = nullptr;
    QComboBox* cmbCountry = nullptr;
    QComboBox* cmbstate = nullptr;
    QPushButton* cmdCountry = nullptr;
    QPushButton* cmdState = nullptr;
    QPushButton* cmdReligion = nullptr;
    QPushButton* cmdCaste = nullptr;
    QPushButton* cmdCategory = nullptr;
    QCheckBox* chkEnquiry = nullptr;
    QCheckBox* chkBus = nullptr;
    QGroupBox* Frame11 = nullptr;
    QComboBox* cmbRoute = nullptr;
    QComboBox* cmbBoard = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* fmeFeeFormat = nullptr;
    QCheckBox* chkDisc = nullptr;
    QCheckBox* chkInstl = nullptr;
    QLineEdit* txtHouse = nullptr;
    QLineEdit* txtPO = nullptr;
    QLineEdit* txtDist = nullptr;
    QLineEdit* txtState = nullptr;
    QLineEdit* txtPin = nullptr;
    QLineEdit* txtPhone = nullptr;
    QCheckBox* chkSameAddr = nullptr;
    QLineEdit* txtIHouse = nullptr;
    QLineEdit* txtIPO = nullptr;
    QLineEdit* txtIDist = nullptr;
    QLineEdit* txtIState = nullptr;
    QLineEdit* txtIPin = nullptr;
    QLineEdit* txtIPhone = nullptr;

    // "&Parent info:"
    QGroupBox* fmeParent = nullptr;
    QLineEdit* txtParentcode = nullptr;
    QPushButton* cmdSearchFather = nullptr;
    QLineEdit* txtProfession = nullptr;
    QLineEdit* txtPFname = nullptr;
    QPlainTextEdit* txtPFResAddress = nullptr;
    QLineEdit* txtPFPhone = nullptr;
    QLineEdit* txtPFMobile = nullptr;
    QLineEdit* txtPFMail = nullptr;
    QComboBox* cmbPFProfession = nullptr;
    QLineEdit* txtPFDesig = nullptr;
    QPlainTextEdit* txtPFOffAddress = nullptr;
    QLineEdit* txtPFOPhone = nullptr;
    QLineEdit* txtPFIncome = nullptr;
    QLineEdit* txtPFEmrPhone = nullptr;
    QLineEdit* txtPMname = nullptr;
    QPlainTextEdit* txtPMResAddress = nullptr;
    QLineEdit* txtPMPhone = nullptr;
    QLineEdit* txtPMMobile = nullptr;
    QLineEdit* txtPMMail = nullptr;
    QComboBox* cmbPMProfession = nullptr;
    QLineEdit* txtPMDesig = nullptr;
    QPlainTextEdit* txtPMOffAddress = nullptr;
    QLineEdit* txtPMOPhone = nullptr;
    QLineEdit* txtPMIncome = nullptr;
    QLineEdit* txtPMEmrPhone = nullptr;
    std::array<QPushButton*, 3> cmdProf{};
    QGroupBox* Frame8 = nullptr;
    QRadioButton* chkMaddress = nullptr;
    QRadioButton* chkMTaddress = nullptr;
    QRadioButton* chkPMOther = nullptr;

    // "Guardian info:"
    QGroupBox* fmeEmrContact = nullptr;
    QRadioButton* optFMGEmr = nullptr;
    QRadioButton* optOtherEmr = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLineEdit* txtEmrName = nullptr;
    QLineEdit* txtEmrPhone = nullptr;
    QLineEdit* txtEmrMobile = nullptr;
    QLineEdit* txtEmrMail = nullptr;
    QGroupBox* fmeGuardian = nullptr;
    QLineEdit* txtPGname = nullptr;
    QPlainTextEdit* txtPGResAddress = nullptr;
    QLineEdit* txtPGPhone = nullptr;
    QLineEdit* txtPGMobile = nullptr;
    QLineEdit* txtPGMail = nullptr;
    QComboBox* cmbPGProfession = nullptr;
    QLineEdit* txtPGDesig = nullptr;
    QPlainTextEdit* txtPGOffice = nullptr;
    QLineEdit* txtPGOPhone = nullptr;
    QLineEdit* txtPGIncome = nullptr;
    QLineEdit* txtPGRelation = nullptr;
    QLineEdit* txtPGEmrPhone = nullptr;
    QLineEdit* txtKinAdmissionNo1 = nullptr;
    QLineEdit* txtKinName1 = nullptr;
    QComboBox* dcKinClass1 = nullptr;
    QComboBox* cmbKinDiv1 = nullptr;
    QComboBox* cmbKinRelation1 = nullptr;
    QLineEdit* txtKinAdmissionNo2 = nullptr;
    QLineEdit* txtKinName2 = nullptr;
    QComboBox* dcKinClass2 = nullptr;
    QComboBox* cmbKinDiv2 = nullptr;
    QComboBox* cmbKinRelation2 = nullptr;

    // "Academic:"
    QGroupBox* Frame1 = nullptr;
    QComboBox* dcClass = nullptr;
    QComboBox* cmbDiv = nullptr;
    QLabel* lblGroup = nullptr;
    QComboBox* cmbGroup = nullptr;
    QDateEdit* dtpJoin = nullptr;
    QComboBox* dcFromClass = nullptr;
    QComboBox* dcToClass = nullptr;
    QLineEdit* txtTCNo = nullptr;
    QLineEdit* txtTCFrom = nullptr;
    QLineEdit* txtEmailSchool = nullptr;
    QLineEdit* txtPrincipal = nullptr;
    QLineEdit* txtEmailPrinc = nullptr;
    QLineEdit* txtPhonePrinc = nullptr;
    QRadioButton* optRatAhead = nullptr;
    QRadioButton* optRatUpto = nullptr;
    QRadioButton* optRatBelow = nullptr;

    // "Other Details:"
    QGroupBox* fmeMedical = nullptr;
    QRadioButton* OptHighInterest = nullptr;
    QRadioButton* OptAvgInterest = nullptr;
    QRadioButton* OptLowInterest = nullptr;
    QComboBox* cmbLanguage = nullptr;
    QComboBox* cmbProficiency = nullptr;
    QPushButton* cmdAddLang = nullptr;
    QPushButton* cmdAddLanguage = nullptr;
    QTableWidget* flxLanguage = nullptr;
    QListWidget* lstHobbies = nullptr;
    QPushButton* cmdAddHobbies = nullptr;
    QComboBox* cmbAttnArea = nullptr;
    QLineEdit* txtAttnDescription = nullptr;
    QPushButton* cmdSplAttn = nullptr;
    QPushButton* Command1 = nullptr;
    QTableWidget* flxAttnNeed = nullptr;
    QPushButton* cmdrptHobbies = nullptr;
    QPushButton* cmdRptLang = nullptr;
    QPushButton* cmdrptSplAttn = nullptr;

    // The photograph, beside the tabs.
    QGroupBox* fmePhotoGraph = nullptr;
    ui::ClickLabel* picStudent = nullptr;
    QLabel* lblPhoto = nullptr;
    QFileDialog* cdPicStudent = nullptr;

    report::ReportControl rptIdCard;

    // The buttons of the operation strip.
    void NewAdmission();
    void EditAdmission();
    void DeleteStudent();
    void SaveAdmission();
    void CancelAdmission();
    void EnterFindMode();
    void PrintIdCard();
    void ViewReport();

    void SetMode(int mode);
    void LockDetails(bool locked);
    void ClearAdmission();
    void MoveToStudent(int position);

    // Finds and shows the student whose number stands in the box (Enter in find mode).
    Q_INVOKABLE void txtAdmnNo_KeyDown(int keyCode, int shift);
    void cmdSearch_Click();
    void cmdList_Click();
    void cmdSearchFather_Click();
    void FillParent(const QString& parentCode);
    void FillAdmissionGrid(const QString& beginning);
    void flxAdmissionNo_Pick();
    bool ChkAdmnno();

    Q_INVOKABLE void LoadHobbies();
    void PopulateLanguage();
    void PopulateAttnArea();
    void cmdAddLang_Click();
    void cmdSplAttn_Click();
    void PopulateRoute();
    void LoadStates();
    void LoadCountries();

    QString GetTempAddress() const;
    QString GetPermAddress() const;

    // The picture picked for the student on screen, stored by the next save.
    QString pendingPhoto() const { return m_photoPath; }
    void picStudent_Click();

    // Named points of a save ("numbered" once a new number is settled, before
    // anything is written; "committing" after the last write). Throwing a
    // db::DbError there makes the save fail at that point.
    void setSaveCheckpoint(std::function<void(const QString&)> checkpoint) { m_checkpoint = std::move(checkpoint); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildGeneralTab(QWidget* page);
    void buildParentTab(QWidget* page);
    void buildGuardianTab(QWidget* page);
    void buildAcademicTab(QWidget* page);
    void buildOtherTab(QWidget* page);
    void connectHandlers();
    void Form_Load();
    void LoadLists();
    void InitNavigation();

    // Code-table lists.
    void fillList(QComboBox* list, const QString& sql, const QVariantList& params = {});
    void LoadReligions();
    void LoadCastes();
    void LoadCategories();
    void LoadProfessions();
    void LoadBloodGroups();
    void LoadClassList();
    void FillDivisions();
    void FillGroups();
    void dcClass_Change();
    void LoadKinDivisions(int which);
    void cmbRoute_Click();
    void openCodeTable(const QString& name, bool modal);

    // Saving.
    bool ValidateAdmission();
    bool GatherAdmission();
    void storeStudent(bool inserting);
    void PlaceNewStudent(const QString& number);
    void AllocateStudentClass(const QString& number);
    int classIdByName(const QString& name) const;
    int chosenGroupId() const;
    void InsertPhoto(const QString& number);
    void SaveStudentHobbies(const QString& number);
    void SaveStudentLanguages(const QString& number);
    void SaveStudentAttention(const QString& number);

    // Showing.
    bool FindAdmission(const QString& number);
    void ShowAdmission();
    void ShowStudentClass();
    void ViewLang();
    void ViewAttn();
    void ViewHobbies();
    void ViewPhotoGraph();
    void SelectProfession(int which, const QVariant& professionId);

    // Parents, addresses, emergency contact, kin.
    void chkSameAddr_Click();
    void motherAddress_Click(QRadioButton* option);
    void emergency_Click();
    void kinLookup(int which);

    void showPhoto(const QByteArray& bytes);
    void checkpoint(const QString& step);
    void failed(const std::exception& error);

    students::Student m_student;
    bool blnAutoAdmnNo = false;
    QString m_oldAdmnNo;
    // The stored admission number of the student on screen (after a find or a save).
    QString m_shownAdmnNo;
    QString m_photoPath;
    std::function<void(const QString&)> m_checkpoint;
};

} // namespace admission
