#include "shell/code_references.h"

namespace shell {

void registerCodeReferences()
{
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
