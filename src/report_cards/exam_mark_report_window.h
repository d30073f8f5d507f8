#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// "Mark Sheet Report": prints one student's exam mark sheet for a term and an
// assessment type; class, division, term, assessment type and student chosen
// from lists. It writes nothing.
class frmRPTExamMark : public QWidget {
    Q_OBJECT
public:
    explicit frmRPTExamMark(QWidget* parent = nullptr);

    QWidget* picHeader = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lblFields[6] = {}; // the title, then the captions of the five lists
    ui::LookupCombo* dbcClass = nullptr;    // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr; // the class's divisions of the signed-in year
    ui::LookupCombo* dbcTerm = nullptr;     // the signed-in year's terms; item data: the term id
    ui::LookupCombo* dbcExamType = nullptr; // item data: the assessment type id
    ui::LookupCombo* cmbStud = nullptr;     // item data: the admission number as stored
    QWidget* picToolBox = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptRep;

    void dbcClass_Click();
    void dbcDivision_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadExamTypes();
    void LoadClasses();
    void LoadTerms();
    void LoadClassDivisions();
    void LoadStudents();
};

} // namespace report_cards
