#pragma once

#include "admission/admission_controls.h"
#include "platform/ui/gone_codes.h"

#include <QHash>
#include <QVariant>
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
    // A previous school's class as a find gives it: its name, or the id of a
    // class gone under an earlier release, shown by its words; and back.
    QString shownClass(const QVariant& found);
    QVariant classIdOf(const QString& shown) const;

    AdmissionControls& c;
    // The words shown for the gone classes of the student shown, with their ids.
    QHash<QString, QVariant> m_goneClasses;
    // The student's division of the year, gone under an earlier release: not
    // offered for a new placement, shown by its words and kept as it stands.
    ui::KeptCodes m_keptDivision;
};

} // namespace admission
