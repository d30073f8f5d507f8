#pragma once

#include <QString>

namespace medical {

// What other windows ask of the medical record window: the code-table windows
// refill its lists when they are left with Exit, the allergic-reactions window
// unticks its Drug and Food boxes, and the student finder hands it a number.
class MedicalRecordLink {
public:
    virtual ~MedicalRecordLink() = default;

    virtual void LoadDiseases() = 0;
    virtual void LoadIllness() = 0;
    virtual void LoadDeformity() = 0;
    virtual void LoadVaccination() = 0;
    virtual void LoadHospital() = 0;
    virtual void LoadInsurance() = 0;
    // Unticks "Drug" and then "Food", which empties the allergy list.
    virtual void untickAllergyKinds() = 0;
    // The admission number box receives a number chosen in the student finder.
    virtual void setAdmissionNumber(const QString& admnNo) = 0;
};

// Runs `call` on the open medical record window; nothing happens when it is
// not open, since an opening window fills its lists afresh anyway. A failure
// is shown under "MEDICAL RECORD".
void withMedicalRecord(void (*call)(MedicalRecordLink&));

} // namespace medical
