/*
 * Holds the SQL for fuel fills and the arithmetic of the mileage. The reading functions turn query
 * rows into plain structs, and those for a single fill give nothing when no row fits. insertFill
 * and deleteFill change the fuel table in a transaction and announce the change within it. For the
 * entry report, fillEntryReport writes a row marked with the session and sessionParameter names
 * the session to the report.
 */
#include "transport/fuel.h"

#include "platform/db/code_references.h"
#include "platform/db/shown_entries.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>
#include <limits>

namespace transport {

QString mileageText(Money present, Money last, Money lastQuantity)
{
    if (lastQuantity.cents() <= 0)
        return {};
    // Hundredths of the quotient, the halves rounded away from zero.
    const qint64 numerator = (present - last).cents() * 200;
    const qint64 denominator = lastQuantity.cents();
    // The numerator carries twice the hundredths, so that one integer step can round the halves. A
    // distance of 1.00 on a quantity of 8.00 gives 100 * 200 / 800 = 25, then 26 / 2 = 13, which
    // is 0.13 for 0.125. Integer division cuts towards zero, so a negative quotient needs the step
    // in the other direction.
    qint64 twice = numerator / denominator;
    const qint64 hundredths = twice >= 0 ? (twice + 1) / 2 : (twice - 1) / 2;
    return Money::fromCents(hundredths).toString();
}

namespace fuel {

namespace {

// Reads the columns by position: a query passed in must select the date, the reading and the
// quantity in this order.
std::optional<EarlierFill> earlierFillOf(QSqlQuery& query)
{
    if (!query.next())
        return std::nullopt;
    return EarlierFill{query.value(0).toDate(), Money::fromValue(query.value(1)), Money::fromValue(query.value(2))};
}

} // namespace

std::optional<EarlierFill> lastFill(db::Database& database, int vehicleId)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT dDate, MeterReading, Quantity FROM fuel WHERE VehicleId = ? "
                                                   "ORDER BY MeterReading DESC, id DESC LIMIT 1"),
                                    {vehicleId});
    return earlierFillOf(query);
}

std::optional<EarlierFill> fillBefore(db::Database& database, int vehicleId, Money reading)
{
    // The comparison is strict, so a stored fill asked for by its own reading does not find
    // itself.
    QSqlQuery query = database.exec(QStringLiteral("SELECT dDate, MeterReading, Quantity FROM fuel "
                                                   "WHERE VehicleId = ? AND MeterReading < ? "
                                                   "ORDER BY MeterReading DESC, id DESC LIMIT 1"),
                                    {vehicleId, reading.toSqlValue()});
    return earlierFillOf(query);
}

std::optional<FuelFill> fillOf(db::Database& database, int id)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT f.id, f.VehicleId, v.RegNo, f.dDate, f.curDate, f.MeterReading, f.Quantity, f.Amount, "
                       "f.npumpId, p.tName, f.billno, f.Type FROM fuel f "
                       "INNER JOIN VehicleDetails v ON v.VehicleId = f.VehicleId "
                       "LEFT JOIN Pump p ON p.nPumpId = f.npumpId WHERE f.id = ?"),
        {id});
    if (!query.next())
        return std::nullopt;
    FuelFill fill;
    fill.id = query.value(0).toInt();
    fill.vehicleId = query.value(1).toInt();
    fill.regNo = query.value(2).toString();
    fill.date = query.value(3).toDate();
    fill.entryDate = query.value(4).toDate();
    fill.meterReading = Money::fromValue(query.value(5));
    fill.quantity = Money::fromValue(query.value(6));
    fill.amount = Money::fromValue(query.value(7));
    // A NULL pump number reads as 0, the value for no pump. When the pump is gone, the stored
    // number stays and only the name comes back empty.
    fill.pumpId = query.value(8).toInt();
    fill.pumpName = query.value(9).toString();
    fill.billNo = query.value(10).toString();
    fill.type = query.value(11).toString();
    return fill;
}

QList<FuelListRow> fillList(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT f.id, v.RegNo, f.dDate, f.Quantity FROM fuel f "
                                                   "INNER JOIN VehicleDetails v ON v.VehicleId = f.VehicleId "
                                                   "ORDER BY f.dDate, v.RegNo, f.id"));
    QList<FuelListRow> list;
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toDate(),
                        Money::fromValue(query.value(3))});
    return list;
}

InsertOutcome insertFill(db::Database& database, FuelFill& fill)
{
    // The lambda gives the new id, or nothing when a later fill exists; on that path it returns
    // before the INSERT and the announcement.
    const std::optional<int> stored = db::runInTransaction(database, [&]() -> std::optional<int> {
        // The new id's lock is taken before the day check: a fill another
        // workstation is saving at this moment is then stored and seen.
        const int id = db::nextId(database, QStringLiteral("fuel"), QStringLiteral("id"), std::numeric_limits<qint32>::max());
        // The pump stays in its list until the fill is stored.
        db::refuseDeletedCodes(database, {{QStringLiteral("Pump"), {fill.pumpId != 0 ? QVariant(fill.pumpId) : QVariant()}}},
                               QStringLiteral("the fuel entry is not saved."));
        // The vehicle and the pump are still those the window showed: a
        // number deleted meanwhile may have been given to another.
        db::refuseReplacedEntries(database,
                                  {{QStringLiteral("VehicleDetails"), fill.vehicleId, fill.regNo},
                                   {QStringLiteral("Pump"), fill.pumpId, fill.pumpName}},
                                  QStringLiteral("the fuel entry is not saved."));
        // MAX over no rows is NULL, so the first fill of a vehicle passes. With a latest fill on
        // 10 March, one dated 9 March is refused, while a second one on 10 March is stored.
        const QVariant latest = database.scalar(QStringLiteral("SELECT MAX(dDate) FROM fuel WHERE VehicleId = ?"), {fill.vehicleId});
        if (!latest.isNull() && latest.toDate() > fill.date)
            return std::nullopt;
        database.exec(QStringLiteral("INSERT INTO fuel (id, VehicleId, dDate, MeterReading, Quantity, Amount, curDate, npumpId, "
                                     "billno, Type, accounted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
                      {id, fill.vehicleId, fill.date, fill.meterReading.toSqlValue(), fill.quantity.toSqlValue(),
                       fill.amount.toSqlValue(), fill.entryDate, fill.pumpId, fill.billNo, fill.type});
        database.announceChange(QStringLiteral("fuel"));
        return id;
    });
    if (!stored)
        return InsertOutcome::LaterFillExists;
    // The caller's fill gets its id only after the transaction has returned, so a save that throws
    // or is refused leaves the struct as it was.
    fill.id = *stored;
    return InsertOutcome::Saved;
}

void deleteFill(db::Database& database, int id)
{
    db::runInTransaction(database, [&] {
        // An id without a row deletes nothing and raises no error here; the change is announced
        // all the same.
        database.exec(QStringLiteral("DELETE FROM fuel WHERE id = ?"), {id});
        database.announceChange(QStringLiteral("fuel"));
    });
}

QList<Pump> pumps(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT nPumpId, tName FROM Pump ORDER BY nPumpId"));
    QList<Pump> list;
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString()});
    return list;
}

void fillEntryReport(db::Database& database, int id, const QDate& previousDate, const QString& previousQuantity,
                     const QString& previousReading, const QString& mileage)
{
    db::fillWorkTable(database, QStringLiteral("tempfuel"), [&](qint64 session) {
        // The quantity, reading and mileage go in as the texts the caller passes, without new
        // arithmetic. The date becomes text too, day first: 5 March 2024 is written as 05/03/2024.
        database.exec(QStringLiteral("INSERT INTO tempfuel (nSessionId, id, tempdate, tempqty, tempmeterreading, tempmileage) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {session, id, previousDate.toString(QStringLiteral("dd/MM/yyyy")), previousQuantity, previousReading,
                       mileage});
    });
}

QString sessionParameter(db::Database& database)
{
    // Session 42 gives "@SessionId;42;true": the parameter's name, its value and a closing flag,
    // parted by semicolons.
    return QStringLiteral("@SessionId;%1;true").arg(db::sessionId(database));
}

} // namespace fuel
} // namespace transport
