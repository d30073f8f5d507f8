#pragma once

#include "medical/medical_codes.h"
#include "medical/medical_record.h"
#include "medical/medical_record_link.h"
#include "platform/report/report_fwd.h"
#include "platform/ui/operation_row.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace medical {

class CheckList;
class DropDownCombo;

// "Medical Record": one student's medical record. The user looks a student up
// by admission number (Enter, the look-up button or the student finder),
// presses Edit, changes the record and saves it; the save replaces the
// student's whole medical record in one transaction. Print shows the stored
// record. The lists are filled from the medical code tables, whose windows the
// "..." buttons open.
class frmMedicalRecord : public QWidget, public MedicalRecordLink {
    Q_OBJECT
public:
    explicit frmMedicalRecord(QWidget* parent = nullptr);
    ~frmMedicalRecord() override;

    // Outside the tabs.
    QLabel* picStudent = nullptr;
    QFrame* fmePhotoGraph = nullptr;
    enum OperationButton { EditButton = 0, SaveButton = 1, CancelButton = 2, ExitButton = 3, PrintButton = 4 };
    ui::OperationRow cmdOprn;
    QTabWidget* SSTab1 = nullptr;

    // "General Information".
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtName = nullptr;
    QRadioButton* optSex[2] = {};
    QLineEdit* cmbClass = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtBloodgroup = nullptr;
    QDateEdit* dt1 = nullptr;
    QLineEdit* txtMothername = nullptr;
    QLineEdit* txtcontact1 = nullptr;
    QLineEdit* txtFathername = nullptr;
    QLineEdit* txtContact2 = nullptr;
    QLineEdit* txtGuardianname = nullptr;
    QLineEdit* txtContact3 = nullptr;
    QLineEdit* txtAdmnNo = nullptr;
    QListWidget* lstAddress = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;
    QWidget* framSearch = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdSearch = nullptr;
    QGroupBox* Frame11 = nullptr;
    QLineEdit* txtdoctorname = nullptr;
    QPlainTextEdit* txtdoctoraddress = nullptr;
    QLineEdit* txtdoctorphone = nullptr;
    QToolButton* cmdRptDoctor = nullptr;
    QGroupBox* Frame9 = nullptr;
    QCheckBox* chkinsuranceyes = nullptr;
    CheckList* lstinsurance = nullptr;
    CheckList* lsthospital = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // "Disease Information".
    QGroupBox* Frame3 = nullptr;
    QCheckBox* chkdrug = nullptr;
    QCheckBox* chkfood = nullptr;
    CheckList* lstAllergy = nullptr;
    QPushButton* Command1 = nullptr;
    CheckList* lstIllness = nullptr;
    QPushButton* Command6 = nullptr;
    QCheckBox* chkhepatitisyes = nullptr;
    CheckList* lstDisease = nullptr;
    QPushButton* Command5 = nullptr;
    QCheckBox* chkfamilyyes = nullptr;
    DropDownCombo* cmbdiseases = nullptr;
    QComboBox* cmbmedicines = nullptr;
    QPushButton* Command8 = nullptr;
    QTableWidget* MSHmedicinedisplay = nullptr;
    CheckList* lstdeformity = nullptr;
    QPushButton* Command4 = nullptr;
    QCheckBox* chklongyes = nullptr;
    QPlainTextEdit* txtlongtermmedical = nullptr;

    // "History".
    QGroupBox* Frame5 = nullptr;
    QCheckBox* chksurgeryes = nullptr;
    QPlainTextEdit* txtsurgaricaldetails = nullptr;
    QCheckBox* chkseriousinjuryyes = nullptr;
    QPlainTextEdit* txtInjurydetails = nullptr;
    CheckList* lstVaccination = nullptr;
    QPushButton* Command7 = nullptr;
    QCheckBox* chkmedexamyes = nullptr;
    QPlainTextEdit* txtmedexam = nullptr;
    QPlainTextEdit* txtmedpsycom = nullptr;

    // The report buttons of the medical report window, hidden as the record
    // window has always had them.
    QToolButton* cmdRptInsure = nullptr;
    QToolButton* cmdRptDeform = nullptr;
    QToolButton* cmdRptAllergy = nullptr;
    QToolButton* cmdRptMedication = nullptr;
    QToolButton* cmdRptIllness = nullptr;
    QToolButton* cmdRptDisease = nullptr;
    QToolButton* cmdRptComments = nullptr;
    QToolButton* cmdRptMedExam = nullptr;
    QToolButton* cmdRptVacc = nullptr;

    std::unique_ptr<report::ReportControl> rptMed;

    // The public loaders: each refills one list from its code table.
    void LoadDiseases() override;
    void LoadIllness() override;
    void LoadDeformity() override;
    void LoadVaccination() override;
    void LoadHospital() override;
    void LoadInsurance() override;
    void LoadReactions1();
    void LoadReactions2();
    void LoadReactions3();
    void untickAllergyKinds() override;
    void setAdmissionNumber(const QString& admnNo) override;

    // The commands.
    void cmdOprn_Click(int index);
    void EditRecord();
    void SaveRecord();
    void CancelOperation();
    void PrintRecord();
    void cmdList_Click();
    void cmdSearch_Click();
    // The look-up of the number in txtAdmnNo (Enter in the box).
    void LookUp();
    // Opens a report of the medical report window for one kind.
    void openMedicalReport(const QString& kind);

    // The admission number the shown student is stored under; empty when none is shown.
    QString shownAdmissionNumber() const { return m_storedAdmnNo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGeneralTab(QWidget* tab);
    void buildDiseaseTab(QWidget* tab);
    void buildHistoryTab(QWidget* tab);
    void buildButtons();
    void connectHandlers();

    void clearrec();
    void showStudent(const StudentSummary& student);
    void ViewPhotoGraph();
    void findstudmedical();
    void findLists();
    void findallergy();
    void findmedication();
    void diablechk();

    // The question boxes' handlers.
    void questionChanged(QCheckBox* question, QPlainTextEdit* details);
    void chkmedexamyes_Click();
    void chkinsuranceyes_Click();
    void allergyKindChanged(QCheckBox* changed);
    // The medication entry.
    void cmbdiseases_DropDown();
    void cmbdiseases_Click();
    void cmbmedicines_Click();
    void removeMedicationRow();
    void addMedicationRow(const MedicationPair& pair);

    MedicalRecordData gatherRecord(bool* valid);
    void setFramesEnabled(bool enabled);
    void loadList(CheckList* list, codes::CodeList source);
    void failed(const std::exception& error);

    MedicalRecord m_record;
    QString m_storedAdmnNo;
    // The first name of the student m_storedAdmnNo holds, as shown.
    QString m_shownFirstName;
    int mbKindReload = 0;
};

} // namespace medical
