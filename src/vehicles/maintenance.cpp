/*
 * Stores, rewrites, deletes and loads vehicle maintenance entries, each a row of
 * VehicleMaintenance with one VehicleSpares row per spare part, and supplies the lists a window
 * picks from. A save runs in one transaction: the vehicle is checked, then the codes the entry
 * names, then the row is written, its spare parts are replaced and the change is announced. The
 * insert, the update and the select all take their columns from maintenanceColumns, so they stay
 * in step. Loading joins the lists loosely, so an entry still opens when something it names is
 * gone.
 */
#include "vehicles/maintenance.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"
#include "vehicles/stored_columns.h"

#include <QSqlQuery>
#include <limits>

namespace vehicles {

namespace {

// Every column but the id and the accounted flag, which only a new entry writes.
const db::ColumnList<MaintenanceEntry>& maintenanceColumns()
{
    using Columns = db::ColumnList<MaintenanceEntry>;
    const auto typed = stored::textColumn<MaintenanceEntry>;
    const auto date = stored::dateColumn<MaintenanceEntry>;
    // Built on the first call and shared from then on. A column added here reaches the insert, the
    // update and the select together. The bill number is marked writtenOnce, which keeps an edit
    // from changing it.
    static const Columns list{
        date("ddate", &MaintenanceEntry::entryDate),
        // The member of staff as the staff list spells his code: '007' is '7'.
        Columns::converted("tempid", &MaintenanceEntry::staffCode,
                           [](const QString& code) { return stored::text(staff::storedTeacherCode(code)); }),
        date("maintdate", &MaintenanceEntry::maintDate),
        Columns::field("vehicleid", &MaintenanceEntry::vehicleId),
        typed("odoread", &MaintenanceEntry::odoStart),
        typed("odoreadend", &MaintenanceEntry::odoEnd),
        Columns::field("nworkid", &MaintenanceEntry::workId),
        Columns::field("nworkshopid", &MaintenanceEntry::workshopId),
        typed("billno", &MaintenanceEntry::billNo).writtenOnce(),
        stored::amountColumn("amt", &MaintenanceEntry::amount),
        typed("nxtfrom", &MaintenanceEntry::nextFrom),
        typed("nxtto", &MaintenanceEntry::nextTo),
        Columns::field("afterM", &MaintenanceEntry::afterMonths)};
    return list;
}

bool vehicleExists(db::Database& database, int id)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE VehicleId = ?"), {id}).toInt() > 0;
}

// Replaces the whole set of spare parts instead of comparing old with new, so an empty list leaves
// the entry with none. entry.id must already be the stored number, and the caller's transaction
// must be open: a failure after the delete would otherwise lose the old parts.
void writeSpares(db::Database& database, const MaintenanceEntry& entry)
{
    database.exec(QStringLiteral("DELETE FROM VehicleSpares WHERE id = ?"), {entry.id});
    for (const int spare : entry.spareIds)
        database.exec(QStringLiteral("INSERT INTO VehicleSpares (id, VehicleId, nspareid) VALUES (?, ?, ?)"),
                      {entry.id, entry.vehicleId, spare});
}

// The work type, the workshop, the spare parts and the member of staff an
// entry names stay in their lists until the entry is stored: their deletion takes the same locks.
// 0 names nothing. An entry written again (`stored`) keeps those its stored
// rows name as they stand, gone under an earlier release or not.
void refuseDeletedCodes(db::Database& database, const MaintenanceEntry& entry, bool stored = false)
{
    // An id of 0 becomes a null value, the mark for a code that was not chosen.
    const auto chosen = [](int id) { return id != 0 ? QVariant(id) : QVariant(); };
    // For a new entry this yields an empty list, so no code is excused. For a stored one it yields
    // the codes its rows hold now, and those may stay even when they are gone from their lists.
    const auto kept = [&](const QString& table, const QString& column) {
        return stored ? db::storedCodes(database, table, column, QStringLiteral("id = ?"), {entry.id}) : QVariantList();
    };
    QVariantList spares;
    for (const int spare : entry.spareIds)
        spares << spare;
    // The stored rows are read under the codes' locks, as the list's mend of
    // them left them.
    db::refuseDeletedCodes(
        database,
        {{QStringLiteral("VehicleWorks"), {chosen(entry.workId)}},
         {QStringLiteral("Workshop"), {chosen(entry.workshopId)}},
         {QStringLiteral("SpareParts"), spares},
         staff::namedStaff({entry.staffCode})},
        QStringLiteral("the maintenance entry is not saved."), [&] {
            // These four lists stand in the same order as the codes above: work type, workshop,
            // spare parts, staff. Changing one order without the other would excuse codes of the
            // wrong list.
            return QVector<QVariantList>{
                kept(QStringLiteral("VehicleMaintenance"), QStringLiteral("nworkid")),
                kept(QStringLiteral("VehicleMaintenance"), QStringLiteral("nworkshopid")),
                kept(QStringLiteral("VehicleSpares"), QStringLiteral("nspareid")),
                stored ? staff::storedStaff(database, QStringLiteral("VehicleMaintenance"), QStringLiteral("tempid"),
                                            QStringLiteral("id = ?"), {entry.id})
                       : QVariantList()};
        });
    // The vehicle and the member of staff are still those the window showed:
    // a number deleted meanwhile may have been given to another.
    db::refuseReplacedEntries(database,
                              {{QStringLiteral("VehicleDetails"), entry.vehicleId, entry.shownRegNo},
                               staff::shownTeacher(entry.staffCode, entry.shownStaffName)},
                              QStringLiteral("the maintenance entry is not saved."));
}

// Both tables are announced on each write, also when only one of them changed.
void announce(db::Database& database)
{
    database.announceChange(QStringLiteral("VehicleMaintenance"));
    database.announceChange(QStringLiteral("VehicleSpares"));
}

} // namespace

int nextMaintenanceId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("VehicleMaintenance"), QStringLiteral("id"),
                          std::numeric_limits<int>::max());
}

// The caller's entry is touched only after the transaction has ended. If a check or a statement
// throws, entry.id keeps its former value and the entry can be saved again.
MaintenanceSave addMaintenance(db::Database& database, MaintenanceEntry& entry)
{
    // An empty result stands for the unknown vehicle. It is returned before anything is written,
    // so the transaction then has nothing to store.
    const std::optional<int> stored = db::runInTransaction(database, [&]() -> std::optional<int> {
        if (!vehicleExists(database, entry.vehicleId))
            return std::nullopt;
        refuseDeletedCodes(database, entry);
        const int id = db::nextId(database, QStringLiteral("VehicleMaintenance"), QStringLiteral("id"),
                                  std::numeric_limits<int>::max());
        // The id is bound first and the column values follow in the order of the names. The
        // accounted flag is a literal in the statement and takes no bound value.
        database.exec(QStringLiteral("INSERT INTO VehicleMaintenance (id, accounted, %1) VALUES (?, 'Y', %2)")
                          .arg(maintenanceColumns().names(), maintenanceColumns().placeholders()),
                      QVariantList{id} + maintenanceColumns().values(entry));
        // The spare parts need the new number, but the caller's entry must not get it until the
        // save has succeeded, so a copy carries it.
        MaintenanceEntry written = entry;
        written.id = id;
        writeSpares(database, written);
        announce(database);
        return id;
    });
    if (!stored)
        return MaintenanceSave::UnknownVehicle;
    entry.id = *stored;
    return MaintenanceSave::Saved;
}

// The vehicle is checked before the entry itself. An entry deleted meanwhile therefore reports
// NotFound when its vehicle still exists, but UnknownVehicle when the vehicle is gone too.
MaintenanceSave updateMaintenance(db::Database& database, const MaintenanceEntry& entry)
{
    return db::runInTransaction(database, [&] {
        // The vehicle the entry names already is kept as it stands, gone
        // under an earlier release or not.
        if (!vehicleExists(database, entry.vehicleId)
            && database.scalar(QStringLiteral("SELECT count(*) FROM VehicleMaintenance WHERE id = ? AND vehicleid = ?"),
                               {entry.id, entry.vehicleId})
                       .toInt()
                   == 0)
            return MaintenanceSave::UnknownVehicle;
        // The last argument lets the entry keep codes it already names; only newly chosen ones
        // must still be in their lists.
        refuseDeletedCodes(database, entry, true);
        // The id is bound last, for the WHERE that follows the assignments.
        const int changed = database.execAffected(
            QStringLiteral("UPDATE VehicleMaintenance SET %1 WHERE id = ?").arg(maintenanceColumns().assignments()),
            maintenanceColumns().updatedValues(entry) + QVariantList{entry.id});
        // No row changed means that the entry is no longer there. This must come before the spare
        // parts are written, or they would be stored for an entry that does not exist.
        if (changed == 0)
            return MaintenanceSave::NotFound;
        writeSpares(database, entry);
        announce(database);
        return MaintenanceSave::Saved;
    });
}

// The spare parts go first, so that at no step do they stand without their entry. A number that no
// entry has deletes nothing and raises no error here, yet the change is still announced.
void deleteMaintenance(db::Database& database, int id)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM VehicleSpares WHERE id = ?"), {id});
        database.exec(QStringLiteral("DELETE FROM VehicleMaintenance WHERE id = ?"), {id});
        announce(database);
    });
}

// Returns nothing when no entry has the id. The LEFT JOINs keep the row when a vehicle, work type
// or workshop is missing, and a null nFoundWork then tells a gone work type from one that is
// there. For example, a gone work type with afterMonths 6 counts as routine, but with 0 and both
// next readings blank it does not. An entry with workId 0 finds no flag and is not routine.
std::optional<ShownMaintenance> maintenanceEntry(db::Database& database, int id)
{
    // A vehicle, a work type or a workshop gone under an earlier release is
    // named by its words, and the entry saved again naming it as it stands.
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT %1, %2 AS tDescription, w.nFlag, w.nworkId AS nFoundWork, %3 AS RegNo, %4 AS tName FROM VehicleMaintenance m "
                       "LEFT JOIN Workshop s ON s.nWorkshopId = m.nworkshopid "
                       "LEFT JOIN VehicleDetails v ON v.VehicleId = m.vehicleid "
                       "LEFT JOIN VehicleWorks w ON w.nworkId = m.nworkid WHERE m.id = ?")
            .arg(maintenanceColumns().selected(QStringLiteral("m")),
                 db::codeNameOrGoneSql(QStringLiteral("VehicleWorks"), QStringLiteral("w.tDescription"),
                                       QStringLiteral("w.nworkId"), QStringLiteral("m.nworkid")),
                 db::codeNameOrGoneSql(QStringLiteral("VehicleDetails"), QStringLiteral("v.RegNo"),
                                       QStringLiteral("v.VehicleId"), QStringLiteral("m.vehicleid")),
                 db::codeNameOrGoneSql(QStringLiteral("Workshop"), QStringLiteral("s.tName"),
                                       QStringLiteral("s.nWorkshopId"), QStringLiteral("m.nworkshopid"))),
        {id});
    if (!row.next())
        return std::nullopt;
    ShownMaintenance shown;
    MaintenanceEntry& entry = shown.entry;
    entry.id = id;
    maintenanceColumns().read(entry, row);
    shown.workName = row.value(QStringLiteral("tDescription")).toString();
    // A gone work type was routine when the entry names its next check.
    shown.routine = row.value(QStringLiteral("nFoundWork")).isNull() && entry.workId != 0
                        ? !entry.nextFrom.trimmed().isEmpty() || !entry.nextTo.trimmed().isEmpty() || entry.afterMonths != 0
                        : row.value(QStringLiteral("nFlag")).toInt() == 1;
    shown.regNo = row.value(QStringLiteral("RegNo")).toString();
    shown.workshopName = row.value(QStringLiteral("tName")).toString();
    // The row's values have all been copied out by now, so the statement is released before the
    // next queries run.
    row.finish();
    if (const std::optional<QString> name = staff::plainNameOfStoredCode(database, entry.staffCode))
        shown.staffName = *name;
    // The parts come back ordered by id, whatever order they were marked in.
    QSqlQuery spares = database.exec(QStringLiteral("SELECT nspareid FROM VehicleSpares WHERE id = ? ORDER BY nspareid"), {id});
    while (spares.next())
        entry.spareIds << spares.value(0).toInt();
    shown.goneSpares = db::goneStoredCodes(database, QStringLiteral("VehicleSpares"), QStringLiteral("nspareid"),
                                           QStringLiteral("SpareParts"), QStringLiteral("r.id = ?"), {id});
    return shown;
}

// The id settles the order of workshops with the same name, so the list does not shuffle between
// loads.
db::BoundQuery workshopEntries(db::Database& database)
{
    return {QStringLiteral("SELECT nWorkshopId, tName FROM Workshop ORDER BY %1, nWorkshopId").arg(database.dialect().nameOrder(QStringLiteral("tName"))), {}};
}

// The bound 0 selects the work that is not routine; binding 1 instead gives the routine kind. As
// the WHERE admits one kind at a time, the rows of one run all end in the same words, such as "Oil
// change - Not Routine".
db::BoundQuery workTypeEntries(db::Database& database)
{
    return {QStringLiteral("SELECT nworkId, tDescription || ' - ' || CASE WHEN nFlag = 1 THEN 'Routine' "
                           "ELSE 'Not Routine' END FROM VehicleWorks WHERE nFlag = ? ORDER BY %1, nworkId")
                .arg(database.dialect().nameOrder(QStringLiteral("tDescription"))),
            {0}};
}

// Parts that share a name are ordered by id.
QVector<SparePart> spareParts(db::Database& database)
{
    QSqlQuery rows =
        database.exec(QStringLiteral("SELECT nSpareId, tDescription FROM SpareParts ORDER BY %1, nSpareId")
                          .arg(database.dialect().nameOrder(QStringLiteral("tDescription"))));
    QVector<SparePart> parts;
    while (rows.next())
        parts.append({rows.value(0).toInt(), rows.value(1).toString()});
    return parts;
}

// The empty prefix matches every name. The text shown has its runs of blanks closed up, while
// `name` keeps the stored spelling for the save to compare: code 7 with "Ann  Lee" gives the text
// "7 Ann Lee" and the name "Ann  Lee".
QVector<StaffEntry> staffEntries(db::Database& database)
{
    QVector<StaffEntry> entries;
    for (const staff::Teacher& teacher : staff::findTeachersByNamePrefix(database, QString()))
        entries.append({teacher.code, teacher.code + QLatin1Char(' ') + teacher.name.simplified(), teacher.name});
    return entries;
}

} // namespace vehicles
