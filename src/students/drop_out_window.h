#pragma once

#include "students/leaving_form.h"

class QDateEdit;

namespace students {

// Records that a student of a class and division has dropped out: the date
// and the reason, and the student leaves the roll. Choosing a student who
// already has a drop-out record shows it, and saving then changes it.
class frmDropOuts : public LeavingForm {
    Q_OBJECT
public:
    explicit frmDropOuts(QWidget* parent = nullptr);

    QLineEdit* txtAdmnNo = nullptr;        // the roll number chosen in the student list
    QLineEdit* txtStudentAdmno = nullptr;  // the chosen student's admission number
    QLineEdit* txtStudent = nullptr;       // the chosen student's name
    QDateEdit* dtpDropOut = nullptr;
    QLineEdit* txtReason = nullptr;

protected:
    QLineEdit* rollBox() const override { return txtAdmnNo; }
    void ClearEntry() override;
    void saveEntry() override;
    void studentPicked(const PickedStudent& student) override;
    void setEditing(bool editing) override;

private:
    void Form_Load();
    void SaveDropOut();
};

} // namespace students
