#pragma once

#include "admission/admission_controls.h"

#include <QWidget>

namespace students {
class Student;
}

namespace admission {

// "Other Details:" of the admission window: interest in sports and games,
// languages with their proficiency, hobbies, and the areas where the student
// needs special attention.
class OtherDetailsTab : public QWidget {
    Q_OBJECT
public:
    OtherDetailsTab(AdmissionControls& controls, QWidget* parent = nullptr);

    // The hobbies to tick; refilled whenever the hobbies change.
    void LoadHobbies();
    // The languages and areas not yet in their grid.
    void PopulateLanguage();
    void PopulateAttnArea();
    void cmdAddLang_Click();
    void cmdSplAttn_Click();

    void clear();
    void gather(students::Student& student) const;
    void show(const students::Student& student);
    // The student's languages, areas and hobbies as stored.
    void showInterests(const QString& admnNo);
    // Replaces the student's stored languages, areas and hobbies by those on
    // screen, inside the caller's transaction.
    void saveInterests(const QString& admnNo) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectHandlers();

    AdmissionControls& c;
};

} // namespace admission
