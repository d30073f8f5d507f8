#pragma once

#include "admission/admission_controls.h"
#include "platform/ui/gone_codes.h"

#include <QWidget>

namespace students {
class Student;
}

namespace admission {

class GeneralTab;

// "&Parent info:" of the admission window: the parent account, the father
// and the mother; it reads and writes the guardian's boxes with theirs.
class ParentTab : public QWidget {
    Q_OBJECT
public:
    ParentTab(AdmissionControls& controls, const GeneralTab& general, QWidget* parent = nullptr);

    // Refills the father's, mother's and guardian's profession lists, each
    // keeping its choice.
    void LoadProfessions();
    void cmdSearchFather_Click();
    void FillParent(const QString& parentCode);
    void motherAddress_Click(QRadioButton* option);

    void clear();
    // The parent code and the father's, mother's and guardian's rows.
    void gather(students::Student& student) const;
    // The parent code, the father, the mother and the guardian.
    void show(students::Student& student);

private:
    void build();
    void connectHandlers();
    // Chooses the parent's profession; one the list lacks is kept by its words.
    void showProfession(ui::LookupCombo* list, const QVariant& id);

    AdmissionControls& c;
    const GeneralTab& m_general;
    // A parent's profession gone under an earlier release, kept as it stands.
    ui::KeptCodes m_kept;
};

} // namespace admission
