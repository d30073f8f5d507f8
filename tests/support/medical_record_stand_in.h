#pragma once

#include "medical/medical_record_link.h"
#include "platform/ui/window_registry.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// Stands in for the medical record window, which the medical and sick-bay
// code-table windows ask to read their lists again: records what is asked.
class MedicalRecordStandIn : public QWidget, public medical::MedicalRecordLink {
public:
    QStringList calls;
    void LoadDiseases() override { calls << QStringLiteral("LoadDiseases"); }
    void LoadIllness() override { calls << QStringLiteral("LoadIllness"); }
    void LoadDeformity() override { calls << QStringLiteral("LoadDeformity"); }
    void LoadVaccination() override { calls << QStringLiteral("LoadVaccination"); }
    void LoadHospital() override { calls << QStringLiteral("LoadHospital"); }
    void LoadInsurance() override { calls << QStringLiteral("LoadInsurance"); }
    void untickAllergyKinds() override { calls << QStringLiteral("untick"); }
    void setAdmissionNumber(const QString&) override {}

    // Opened in place of frmMedicalRecord from now on.
    static void registerInPlaceOfTheRecord()
    {
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmMedicalRecord"),
                                                      [] { return new MedicalRecordStandIn; });
    }
    static MedicalRecordStandIn* open()
    {
        return dynamic_cast<MedicalRecordStandIn*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord")));
    }
};

} // namespace testsupport
