/*
 * Ties the room record to its table on the main connection, with iRoomsId as key and vRoomsDesc as
 * name, and supplies the query that lists rooms.
 */
#include "academic/room_record.h"

#include "shell/mod_main.h"
#include "platform/db/id_limits.h"

namespace academic {

Rooms::Rooms()
    : ui::CodeTableRecord(modMain::gcnMain(), ui::CodeTableColumns{QStringLiteral("Rooms"), QStringLiteral("iRoomsId"),
                                                                   QStringLiteral("vRoomsDesc"),
                                                                   {QStringLiteral("vshortname")}, true, db::kLargestSmallId,
                                                                   {QStringLiteral("vRoomsDesc"), QStringLiteral("vshortname")}})
{
}

db::BoundQuery roomListQuery()
{
    // The two spellings of iRoomsId name one column, as unquoted SQL names ignore case.
    return {QStringLiteral("SELECT iRoomsID, vRoomsDesc FROM Rooms ORDER BY iRoomsId"), {}};
}

} // namespace academic
