#pragma once

#include <array>

#include "admission/admission_controls.h"

#include <QWidget>

namespace students {
class Student;
}

namespace admission {

// "Guardian info:" of the admission window: the guardian, whom to call in an
// emergency, and two kin at the school.
class GuardianTab : public QWidget {
    Q_OBJECT
public:
    GuardianTab(AdmissionControls& controls, QWidget* parent = nullptr);

    void emergency_Click();
    // Fills the kin's name, class and division from the student of the number typed.
    void kinLookup(int which);
    void LoadKinDivisions(int which);

    void clear();
    // The emergency contact and both kin.
    void gather(students::Student& student) const;
    void show(students::Student& student);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes of the first and of the second kin.
    struct KinBoxes {
        QLineEdit* name;
        QComboBox* klass;
        QComboBox* division;
        QLineEdit* number;
        QComboBox* relation;
    };
    std::array<KinBoxes, 2> kinBoxes() const;
    void build();

    AdmissionControls& c;
};

} // namespace admission
