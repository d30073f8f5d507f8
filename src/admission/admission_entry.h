#pragma once

#include <QString>

namespace admission {

// What other windows may ask of the open admission window.
class AdmissionEntry {
public:
    // Shows the student of that admission number, as a find by number would.
    virtual void showStudent(const QString& admnNo) = 0;

protected:
    ~AdmissionEntry() = default;
};

} // namespace admission
