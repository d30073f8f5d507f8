/*
 * Reaches the medical record window by its name, so that callers depend on the MedicalRecordLink
 * interface alone; a null link skips the call.
 */
#include "medical/medical_record_link.h"

#include "platform/ui/failure.h"
#include "platform/ui/window_link.h"

namespace medical {

void withMedicalRecord(void (*call)(MedicalRecordLink&))
{
    ui::runShowingFailure(
        [call] {
            if (MedicalRecordLink* record = ui::openLink<MedicalRecordLink>(QStringLiteral("frmMedicalRecord")))
                call(*record);
        },
        QStringLiteral("MEDICAL RECORD"), ui::MsgIcon::Critical);
}

} // namespace medical
