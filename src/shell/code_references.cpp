#include "shell/code_references.h"

#include "platform/db/code_references.h"

namespace shell {

void registerCodeReferences()
{
    // Rows name a member of staff by the code as text digits without leading
    // zeros (tempid, tEmpID, StaffID), or as a number; the look-ups bind the
    // code in that text form, which compares equal to both.
    db::registerCodeTable("Employee", "Emp_Code", "Short_Name", "member of staff");
}

db::NamedCodes namedStaff(const QVector<int>& codes)
{
    db::NamedCodes named{QStringLiteral("Employee"), {}};
    for (const int code : codes)
        if (code > 0 && !named.keys.contains(code))
            named.keys << code;
    return named;
}

} // namespace shell
