#pragma once

#include "admission/interest_report_entry.h"
#include "platform/report/report_control.h"
#include "platform/ui/tick_list_controls.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace student_reports {

struct InterestKindSpec;

// "Student Reports": prints the students of ticked hobbies, languages or
// special-attention areas for a class and division or every class, or the
// interests of ticked students. Opened from the admission window, which
// chooses the kind; hidden after printing, so the next opening finds the
// earlier choices.
class frmRptHobbies : public QDialog, public admission::InterestReportEntry, public ui::TickListControls {
    Q_OBJECT
public:
    explicit frmRptHobbies(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optStudents = nullptr;
    QRadioButton* optHobbies = nullptr; // the kind option; its caption names the kind
    QComboBox* cmbClass[2] = {};        // 0: the students mode's, 1: the kind mode's
    QComboBox* cmbDivision[2] = {};
    QLabel* lblClass[2] = {};
    QLabel* lblDivision[2] = {};
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    report::ReportControl rptHobbies;

    void Form_Load(const QString& kind) override;
    void optStudents_Click();
    void optHobbies_Click();
    void cmbClass_Click(int index);
    void cmbDivision_Click(int index);
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadOptLabel(const QString& kind);
    void LoadClass(int index);
    void LoadDivision(int index);
    void LoadStudents();
    void LoadAllStudents();
    void LoadItems();
    void RunReport(const QString& reportLiteral);
    const InterestKindSpec* kind() const;
};

} // namespace student_reports
