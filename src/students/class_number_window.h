#pragma once

#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace students {

// Gives the students of one class and division of an academic year their roll
// numbers: Process numbers the listed students in name order, Save writes the
// numbers shown.
class frmClassNo : public QWidget {
    Q_OBJECT
public:
    explicit frmClassNo(QWidget* parent = nullptr);

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    ui::LookupCombo* cmbYear = nullptr;      // item data: the year id
    ui::LookupCombo* cmbClass = nullptr;     // item data: the class id
    ui::LookupCombo* cmbDivision = nullptr;
    // Roll No, Admn No, Name of Student; one student per row. The roll numbers
    // are the window's working copy until Save.
    QTableWidget* MSHFAttendance = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmbClass_Click();
    void cmbDivision_Click();
    void cmdProcess_Click();
    void cmdUpdate_Click();
    void cmdExit_Click();

    // The number of student rows listed (the reset grid's empty row is none).
    // The admission number of the grid row as stored; empty for a row without a student.
    QString storedNumberAt(int row) const;
    int studentRows() const;

private:
    void Form_Load();
    void ResetGrid();
    void setFlexHeading();
    void LoadYear();
    void LoadClass();
    void LoadDivision();
    void ViewSheet();
    // Refills the list from the database, showing a failure.
    void refill(ui::LookupCombo* list);
};

} // namespace students
