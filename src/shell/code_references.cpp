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

} // namespace shell
