#pragma once

namespace sick_bay {

// What the sick-bay code-table windows ask of the sick report window when they
// are left with their close command: refill the list they keep.
class SickReportLink {
public:
    virtual ~SickReportLink() = default;

    virtual void LoadConsultation() = 0;
    virtual void LoadSymptoms() = 0;
    virtual void LoadDoctors() = 0;
    virtual void LoadHospitals() = 0;
};

// Runs `call` on the open sick report window; nothing happens when it is not
// open, since an opening window fills its lists afresh anyway. A failure is
// shown under "SICK REPORT".
void withSickReport(void (*call)(SickReportLink&));

} // namespace sick_bay
