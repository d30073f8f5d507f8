#pragma once

#include "admission/admission_controls.h"

#include <QWidget>

namespace students {
class Student;
struct ClassPlacement;
}

namespace admission {

// "Academic:" of the admission window: the class of the signed-in year, the
// join date, the last school attended and the parents' rating.
class AcademicTab : public QWidget {
    Q_OBJECT
public:
    AcademicTab(AdmissionControls& controls, QWidget* parent = nullptr);

    // Fills every class list of the window (the kin's included), none chosen.
    void LoadClassList();
    void FillDivisions();
    void FillGroups();
    void dcClass_Change();

    // The class, division and group chosen. Throws db::DbError for a class name not known.
    students::ClassPlacement chosenPlacement() const;

    void clear();
    // Throws db::DbError for a previous class name not known.
    void gather(students::Student& student) const;
    void show(const students::Student& student);
    // The student's class of the signed-in year, or none.
    void ShowStudentClass(const QString& admnNo);
    void showJoinDate(const QString& admnNo);

private:
    void build();

    AdmissionControls& c;
};

} // namespace admission
