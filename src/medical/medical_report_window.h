#pragma once

#include "platform/report/report_fwd.h"
#include "platform/ui/tick_list_controls.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace medical {

// "Medical Report": one kind of medical report, by student
// (ticked students of a class division, or of all students) or by item
// (ticked entries of the kind's code table). Print writes the choice into
// this workstation's rows of the work table and runs the kind's report for
// the current academic year; then the window hides.
class frmRptMedical : public QDialog, public ui::TickListControls {
    Q_OBJECT
public:
    explicit frmRptMedical(QWidget* parent = nullptr);
    ~frmRptMedical() override;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optStudents = nullptr;
    QRadioButton* optMedical = nullptr;
    QComboBox* cmbClass = nullptr;
    QComboBox* cmbDivision = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    std::unique_ptr<report::ReportControl> rptMed;

    // The initialisation of every opening: by-student mode for one kind of
    // report ("Allergy", "Comments", "Deformity", "Diseases", "Illness",
    // "Insurance", "MedExam", "Medication", "Vaccination").
    void Form_Load(const QString& kind);
    void optStudents_Click();
    void optMedical_Click();
    void cmbClass_Click();
    void cmbDivision_Click();
    void cmdprint_Click();

private:
    QString m_kind;
    void LoadClass();
    void LoadDivision();
    void LoadStudents();
    void LoadAllStudents();
    void LoadItems();
    void LoadOptLabel();
};

} // namespace medical
