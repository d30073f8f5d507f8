#pragma once

#include "admission/admission_controls.h"

#include <QWidget>

namespace students {
class Student;
}

namespace admission {

// "&General:" of the admission window: the number, names, birth, religion,
// country and state, and the permanent and present addresses.
class GeneralTab : public QWidget {
    Q_OBJECT
public:
    GeneralTab(AdmissionControls& controls, QWidget* parent = nullptr);

    void LoadReligions();
    void LoadCastes();
    void LoadCategories();
    void LoadCountries();
    void LoadStates();
    void PopulateRoute();
    void cmbRoute_Click();
    void chkSameAddr_Click();

    QString GetTempAddress() const;
    QString GetPermAddress() const;

    // Empties the tab's entries for a new student.
    void clear();
    void gather(students::Student& student) const;
    void show(const students::Student& student);

private:
    void build();
    void connectHandlers();
    void showPersonal(const students::Student& student);

    AdmissionControls& c;
};

} // namespace admission
