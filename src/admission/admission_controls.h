/*
 * Gathers the admission window's widgets in one struct that the tabs share by reference, together
 * with the current mode. The pointers start null and become usable once the tab that builds them
 * has run, so the order in which tabs are built decides what a tab may reach. Widgets are deleted
 * through their Qt parents; the struct frees nothing and must outlive the tabs that refer to it.
 */
#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QComboBox>
#include <array>

// Pointers need only these declarations. A source file that calls into one of the classes includes
// its header itself, while QComboBox and LookupCombo come complete, so a LookupCombo pointer
// converts to a QComboBox pointer wherever this header is used.
class QCheckBox;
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

// The controls of the admission window under the system's names. The window
// owns them; each tab builds its own and reaches the others' where one tab's
// entry depends on another's (the mother's address is the student's, a check
// on saving names a field of any tab), and the mode they are in.
struct AdmissionControls {
    // 0 browsing, 1 new student, 2 editing the shown student, 3 finding.
    int intOprn = 0;

    QTabWidget* sstAdmin = nullptr;
    // New, Edit, Delete, Save, Cancel, Find, Exit, Print ID Card, Print.
    static constexpr int FindButton = 5;
    // FindButton counts from 0 in the order given above: New 0, Edit 1, Delete 2, Save 3, Cancel
    // 4, Find 5. A button put in before Find moves that number.
    ui::OperationRow cmdOprn;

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
    // The empty braces make both pointers null; without them a default-initialized struct would
    // hold indeterminate values here.
    std::array<QRadioButton*, 2> optSex{};
    QDateEdit* dtpDOB = nullptr;
    QLineEdit* txtNation = nullptr;
    // A LookupCombo fills itself from a query and carries an id behind the shown name, so the
    // entry can be stored by id.
    ui::LookupCombo* cmbReligion = nullptr;
    ui::LookupCombo* cmbCaste = nullptr;
    ui::LookupCombo* cmbCategory = nullptr;
    // A plain combo has no query source to refill from, so its entries must be put in by code.
    QComboBox* cmbBGroup = nullptr;
    QPlainTextEdit* txtIDMark = nullptr;
    QCheckBox* chkXService = nullptr;
    ui::LookupCombo* cmbCountry = nullptr;
    // AdmissionLists::statesOfCountry narrows the states by the country's name, not by its id.
    ui::LookupCombo* cmbstate = nullptr;
    QPushButton* cmdCountry = nullptr;
    QPushButton* cmdState = nullptr;
    QPushButton* cmdReligion = nullptr;
    QPushButton* cmdCaste = nullptr;
    QPushButton* cmdCategory = nullptr;
    QCheckBox* chkEnquiry = nullptr;
    QCheckBox* chkBus = nullptr;
    QGroupBox* Frame11 = nullptr;
    ui::LookupCombo* cmbRoute = nullptr;
    // A boarding point is looked up by its name together with the route's id, so its name alone
    // does not settle which one is meant.
    ui::LookupCombo* cmbBoard = nullptr;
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
    ui::LookupCombo* cmbPFProfession = nullptr;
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
    ui::LookupCombo* cmbPMProfession = nullptr;
    QLineEdit* txtPMDesig = nullptr;
    QPlainTextEdit* txtPMOffAddress = nullptr;
    QLineEdit* txtPMOPhone = nullptr;
    QLineEdit* txtPMIncome = nullptr;
    QLineEdit* txtPMEmrPhone = nullptr;
    std::array<QPushButton*, 3> cmdProf{};
    QGroupBox* Frame8 = nullptr;
    // These three are radio buttons in spite of their prefix, so those under the same parent
    // widget exclude one another.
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
    ui::LookupCombo* cmbPGProfession = nullptr;
    QLineEdit* txtPGDesig = nullptr;
    QPlainTextEdit* txtPGOffice = nullptr;
    QLineEdit* txtPGOPhone = nullptr;
    QLineEdit* txtPGIncome = nullptr;
    QLineEdit* txtPGRelation = nullptr;
    QLineEdit* txtPGEmrPhone = nullptr;
    QLineEdit* txtKinAdmissionNo1 = nullptr;
    QLineEdit* txtKinName1 = nullptr;
    // Refilled by AcademicTab::LoadClassList along with dcKinClass2 and the academic tab's class
    // lists, so both kin combos must exist before that call.
    ui::LookupCombo* dcKinClass1 = nullptr;
    ui::LookupCombo* cmbKinDiv1 = nullptr;
    QComboBox* cmbKinRelation1 = nullptr;
    QLineEdit* txtKinAdmissionNo2 = nullptr;
    QLineEdit* txtKinName2 = nullptr;
    ui::LookupCombo* dcKinClass2 = nullptr;
    ui::LookupCombo* cmbKinDiv2 = nullptr;
    QComboBox* cmbKinRelation2 = nullptr;

    // "Academic:"
    QGroupBox* Frame1 = nullptr;
    // A change of this text, from whichever tab, refills cmbDiv and cmbGroup through
    // AcademicTab::dcClass_Change unless the combo's signals are blocked.
    ui::LookupCombo* dcClass = nullptr;
    // May show the words of a gone division in place of a listed one. AcademicTab::chosenPlacement
    // gives the code to store.
    ui::LookupCombo* cmbDiv = nullptr;
    QLabel* lblGroup = nullptr;
    // Carries the group's id as item data and is shown and hidden together with lblGroup. It can
    // hold a chosen entry while hidden.
    ui::LookupCombo* cmbGroup = nullptr;
    QDateEdit* dtpJoin = nullptr;
    // This combo and dcToClass may show text that is not in their lists, with an index of -1, when
    // the student's earlier class is gone. The text is therefore what AcademicTab::gather reads,
    // not the index.
    ui::LookupCombo* dcFromClass = nullptr;
    ui::LookupCombo* dcToClass = nullptr;
    QLineEdit* txtTCNo = nullptr;
    QLineEdit* txtTCFrom = nullptr;
    QLineEdit* txtEmailSchool = nullptr;
    QLineEdit* txtPrincipal = nullptr;
    QLineEdit* txtEmailPrinc = nullptr;
    QLineEdit* txtPhonePrinc = nullptr;
    // The three ratings are stored as 1, 2 and 3 in this order. Clearing the tab checks the middle
    // one, so a blank entry form starts at 2.
    QRadioButton* optRatAhead = nullptr;
    QRadioButton* optRatUpto = nullptr;
    QRadioButton* optRatBelow = nullptr;

    // "Other Details:"
    QGroupBox* fmeMedical = nullptr;
    QRadioButton* OptHighInterest = nullptr;
    QRadioButton* OptAvgInterest = nullptr;
    QRadioButton* OptLowInterest = nullptr;
    ui::LookupCombo* cmbLanguage = nullptr;
    QComboBox* cmbProficiency = nullptr;
    QPushButton* cmdAddLang = nullptr;
    QPushButton* cmdAddLanguage = nullptr;
    QTableWidget* flxLanguage = nullptr;
    QListWidget* lstHobbies = nullptr;
    QPushButton* cmdAddHobbies = nullptr;
    ui::LookupCombo* cmbAttnArea = nullptr;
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
};

} // namespace admission
