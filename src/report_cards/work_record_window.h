#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// "Work Record ": the record of work of a student of a secondary class for
// one day: class, division, date and student chosen, the text typed, saved,
// deleted or printed (one record or all of them).
class frmWorkRecord : public QWidget {
    Q_OBJECT
public:
    explicit frmWorkRecord(QWidget* parent = nullptr);

    QWidget* pctToolBtn = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr; // "&Cancel"
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintall = nullptr;
    QWidget* picHeader = nullptr;
    QLabel* lblZone = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblFields[4] = {};
    ui::LookupCombo* dbcClass = nullptr;    // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr; // item data: the division
    QDateEdit* dtpDate = nullptr;
    ui::LookupCombo* dbcSubject = nullptr;  // item data: the student's admission number
    QPlainTextEdit* txtWork = nullptr;
    report::ReportControl rptCollation;

    void dbcClass_Click();
    void dbcDivision_Click();
    void dbcSubject_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdPrintall_Click();

private:
    void LoadClasses();
    void LoadDivisions();
    void LoadClassDivisions();
    void LoadStudents();
    bool ValidSelection();
    void ClearSelection();

    // Frames, work box and buttons as after "&Cancel"; the focus on the class list.
    void showBrowsing();
    // Frames as given, the work box open for typing, only Save and Cancel enabled.
    void showEditing(bool framesEnabled);
    bool allChosen() const;
};

} // namespace report_cards
