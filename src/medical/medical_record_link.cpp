#include "medical/medical_record_link.h"

#include "platform/ui/failure.h"
#include "platform/ui/window_link.h"

namespace medical {

void withMedicalRecord(void (*call)(MedicalRecordLink&))
{
    try {
        if (MedicalRecordLink* record = ui::openLink<MedicalRecordLink>(QStringLiteral("frmMedicalRecord")))
            call(*record);
    } catch (const std::exception& error) {
        ui::showFailure(error, QStringLiteral("MEDICAL RECORD"), ui::MsgIcon::Critical);
    }
}

} // namespace medical
