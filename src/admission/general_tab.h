#pragma once

#include "admission/admission_controls.h"
#include "platform/db/shown_entries.h"
#include "platform/ui/gone_codes.h"

#include <QWidget>

namespace students {
class Student;
}

namespace admission {

struct CodeTable;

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
    // Shows the code `id` of `codes` the student names, `none` for none. A
    // code the list does not offer (gone under an earlier release, shown by
    // its words, or a state of a country gone) is added to the list and kept
    // while it stays chosen or nothing else is.
    void showCode(QComboBox* combo, const CodeTable& codes, const QVariant& id, const QString& none = QString());
    // The code the list shows: the kept one, else the entry chosen by the
    // number it was chosen by, which joins `shown` so that the save finds a
    // number given meanwhile to another entry; else the one of the name.
    int codeOf(QComboBox* combo, const CodeTable& codes, QVector<db::ShownEntry>& shown) const;

    AdmissionControls& c;
    ui::KeptCodes m_kept;
};

} // namespace admission
