/*
 * Builds the degree windows' row condition, with the status bound to its placeholder.
 */
#include "staff/degrees.h"

namespace staff {

db::BoundQuery degreeKindFilter(const QString& status)
{
    return {QStringLiteral("status = ? OR ndegreeid = 0"), {status}};
}

} // namespace staff
