#pragma once

#include "students/leaving_controls.h"

#include <QWidget>

class QDateEdit;

namespace students {

// Records that a student of a class and division has dropped out: the date
// and the reason, and the student leaves the roll. Choosing a student who
// already has a drop-out record shows it, and saving then changes it.
class frmDropOuts : public QWidget, public LeavingWindowParts {
    Q_OBJECT
public:
    explicit frmDropOuts(QWidget* parent = nullptr);

    QLineEdit* txtAdmnNo = nullptr;        // the roll number chosen in the student list
    QLineEdit* txtStudentAdmno = nullptr;  // the chosen student's admission number
    QLineEdit* txtStudent = nullptr;       // the chosen student's name
    QDateEdit* dtpDropOut = nullptr;
    QLineEdit* txtReason = nullptr;

private:
    void ClearEntry();
    void studentPicked(const PickedStudent& student);
    void Form_Load();
    void SaveDropOut();

    // The first name of the student chosen, as the list showed him.
    QString m_shownFirstName;
};

} // namespace students
