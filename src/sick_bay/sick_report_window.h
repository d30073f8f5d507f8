#pragma once

#include "platform/report/report_fwd.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/operation_row.h"
#include "sick_bay/sick_bay_codes.h"
#include "sick_bay/sick_report.h"
#include "sick_bay/sick_report_link.h"

#include <QVector>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QTimeEdit;
class QToolButton;

namespace medical {
class CheckList;
}

namespace sick_bay {

// "SICK REPORT": a student's visit to the sick bay. The nurse presses New,
// types the admission number (Enter shows the student), sets the date and
// time, ticks the symptoms, chooses the consultation kind and then the
// hospital or doctor, ticks the escorts, marks admission and discharge, types
// the bill amounts and saves; the visit, its symptoms, escorts and bill lines
// are stored in one transaction. A stored visit is picked from the list of
// entries (or its number typed and Enter pressed), shown, edited or deleted.
class frmSickReport : public QWidget, public SickReportLink {
    Q_OBJECT
public:
    explicit frmSickReport(QWidget* parent = nullptr);
    ~frmSickReport() override;

    // New, Edit, Delete, Save, Cancel, Exit.
    ui::OperationRow cmdOprn;
    QLineEdit* txtId = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdSearch = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QTimeEdit* DTPicker3 = nullptr;
    QLineEdit* txtAdmnNo = nullptr;

    // "Student Details", shown only.
    QGroupBox* fraStudent = nullptr;
    QLineEdit* txtName = nullptr;
    QRadioButton* optSex[2] = {};
    QDateEdit* dt1 = nullptr;
    QLineEdit* txtBloodgroup = nullptr;
    QLineEdit* txtClass = nullptr;
    QLineEdit* txtDiv = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtWeight = nullptr;

    medical::CheckList* lstSymptoms = nullptr;
    QPushButton* cmdSymptoms = nullptr;
    QComboBox* cmbConsultation = nullptr;
    QPushButton* cmdConsultation = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* fraAccompanied = nullptr;
    medical::CheckList* lstStaff = nullptr;

    QGroupBox* fraHospital = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmbHospital = nullptr;
    QPushButton* cmdHospital = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cmbDoctor = nullptr;
    QPushButton* cmdDoctor = nullptr;
    QLineEdit* txtAddress = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLabel* lblDischarge = nullptr;
    QDateEdit* dtDischarge = nullptr;
    QLabel* Label12 = nullptr;
    QTimeEdit* dtDistime = nullptr;
    QLineEdit* txtNo = nullptr;
    QPlainTextEdit* txtSummary = nullptr;
    QPlainTextEdit* txtAdvice = nullptr;
    QLineEdit* txtAmount = nullptr;

    // "Bill Details": one line per bill type (column 0 the hidden id, 1 the name, 2 the amount).
    QGroupBox* fraBill = nullptr;
    QTableWidget* flxBill = nullptr;
    QPushButton* cmdBillTypes = nullptr;

    // The report button, kept hidden.
    QToolButton* cmdRpt = nullptr;
    std::unique_ptr<report::ReportControl> rptSick;

    // 0 none, 1 a new visit, 2 an edit of the shown one.
    ui::EntryMode mnOprnMode = ui::EntryMode::Browsing;

    // The lists, refilled by the code-table windows when they are left.
    void LoadConsultation() override;
    void LoadSymptoms() override;
    void LoadDoctors() override;
    void LoadHospitals() override;
    void LoadStaff();
    void LoadBillTypes();

    void cmdOprn_Click(int index);
    void NewRecord();
    void EditRecord();
    void DeleteRecord();
    void SaveRecord();
    void CancelOprn();
    void cmdList_Click();
    void cmdSearch_Click();
    // Enter in the entry-number box: shows the stored visit of that number.
    void txtId_KeyPress();
    // Enter in the admission-number box: shows the student's details.
    void txtAdmnNo_KeyPress();
    void cmbConsultation_Click();
    void cmbHospital_Click();
    void cmbDoctor_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void cmdRpt_Click();

    // 1 entry, 2 idle, 3 a stored visit shown; other values change nothing.
    void ToolEnable(ui::EntryMode mode, bool rowShown);
    void LockControl(bool locked);
    void Clearfields();
    // The first consultation kind, applied as choosing it does.
    void SetDefault();
    void SetOptions();
    // The checks before a save, in order; false after showing the first that fails.
    bool ValidInput();
    // The sum of the bill's amount column, exact.
    platform::Money TotalBillAmt() const;

    // The entry number: the id the entry-number box's whole text holds, 0
    // for none ("12abc" finds no entry rather than entry 12).
    int entryNumber() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();
    void failed(const std::exception& error);
    // The chosen consultation kind, or nothing when none is chosen.
    const Consultation* chosenConsultation() const;
    // The hospital or doctor chosen, or kept as it stands; 0 for none.
    int placeChosen(const QComboBox* box) const;
    // The visit as the window shows it; the student's stored number given.
    SickVisit shownVisit(const QString& admnNo) const;
    void showVisit(const SickVisit& visit);
    void flxBill_Changed(QTableWidgetItem* item);
    void fillPlaces(QComboBox* box, const QVector<CarePlace>& places, QVector<CarePlace>& kept);
    void showAddress(QComboBox* box, const QVector<CarePlace>& places);

    QVector<Consultation> m_consultations;
    QVector<CarePlace> m_hospitals;
    QVector<CarePlace> m_doctors;
    // The consultation type, hospital or doctor a shown visit names that went
    // under an earlier release, kept as it stands; a gone type's kind is not
    // known, so the visit is saved as of neither kind (its kind's columns are
    // left as they stand).
    ui::KeptCodes m_kept;
    Consultation m_keptConsultation;
    // The stored visit shown (0: none), which Edit and Delete act on.
    int m_shownId = 0;
    // The student whose details are shown: the admission number as stored
    // and the first name, which the save compares (empty: none shown).
    QString m_shownAdmnNo;
    QString m_shownFirstName;
    bool m_fillingBill = false;
};

} // namespace sick_bay
