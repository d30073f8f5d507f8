#pragma once

#include <QString>

namespace ui {
class LookupCombo;
}

namespace student_reports {

// The class and division lists the master, summary and general report windows
// share: every class, and the divisions of the chosen class in the academic
// year of sign-in. Failures are shown under the window's title.
class ClassDivisionLists {
public:
    ClassDivisionLists(ui::LookupCombo* classes, ui::LookupCombo* divisions, QString failureTitle);

    // Lists every class, none chosen.
    void LoadClasses();
    // Lists the divisions of the class shown, none chosen; nothing while no class is shown.
    void LoadDivisions();

private:
    ui::LookupCombo* m_classes;
    ui::LookupCombo* m_divisions;
    QString m_failureTitle;
};

// The id of the class of that name (LookupInt), 0 when the text is blank.
int classIdOf(const QString& className);

} // namespace student_reports
