#include "vehicles/vehicle.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/typed_number.h"
#include "stores/supplier.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace vehicles {

namespace {

const QString kColumns = QStringLiteral(
    "VehicleId, RegNo, Make, SupplierID, ValueOnRoad, InvoiceNo, InvDate, ChasisNo, PC, EngineNo, RRenewal, Tax, "
    "Classification, IRenewalDate, IType, PolicyNo, IDate, Premium, Payable, CFDate, CFRenewal, VSize, NoOfTyres, "
    "Model");

QVariant vehicleDateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// A text for a column that holds empty texts, never null.
QString vehicleText(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

Vehicle::Vehicle(db::Database& database) : m_database(database) {}

bool Vehicle::SearchVehicle(int id)
{
    QSqlQuery row = m_database.exec(QStringLiteral("SELECT %1 FROM VehicleDetails WHERE VehicleId = ?").arg(kColumns), {id});
    if (!row.next())
        return false;
    const QSqlRecord r = row.record();
    VehicleID = r.value(0).toInt();
    RegNo = r.value(1).toString();
    Make = r.value(2).toString();
    SupplierId = r.value(3).toInt();
    ValueOnRoad = Money::fromValue(r.value(4));
    InvoiceNo = r.value(5).toString();
    InvoiceDate = db::toDate(r.value(6));
    ChasisNo = r.value(7).toString();
    PC = r.value(8).toInt();
    EngineNo = r.value(9).toString();
    RRenewalDate = db::toDate(r.value(10));
    Tax = r.value(11).toInt();
    Cassification = r.value(12).toString();
    IRenewalDate = db::toDate(r.value(13));
    Itype = r.value(14).toString();
    PolicyNo = r.value(15).toString();
    IDate = db::toDate(r.value(16));
    Premium = r.value(17).toInt();
    Payable = r.value(18).toString();
    CFDate = db::toDate(r.value(19));
    CFRenewal = db::toDate(r.value(20));
    Size = r.value(21).toString();
    NoOfTyres = r.value(22).toString();
    Model = r.value(23).toString();
    return true;
}

QVariantList Vehicle::values(bool forUpdate) const
{
    // The update stores size and model trimmed and the tyres as a number,
    // as the registration window has always rewritten them.
    const QString tyres = forUpdate ? QString::number(ui::wholeNumberOf(NoOfTyres).value_or(0)) : NoOfTyres;
    return {vehicleText(RegNo),
            vehicleText(Make),
            SupplierId,
            ValueOnRoad.toSqlValue(),
            vehicleText(InvoiceNo),
            vehicleDateValue(InvoiceDate),
            vehicleText(ChasisNo),
            PC,
            vehicleText(EngineNo),
            vehicleDateValue(RRenewalDate),
            Tax,
            vehicleText(Cassification),
            vehicleDateValue(IRenewalDate),
            vehicleText(Itype),
            vehicleText(PolicyNo),
            vehicleDateValue(IDate),
            Premium,
            vehicleText(Payable),
            vehicleDateValue(CFDate),
            vehicleDateValue(CFRenewal),
            vehicleText(forUpdate ? Size.trimmed() : Size),
            vehicleText(tyres),
            vehicleText(forUpdate ? Model.trimmed() : Model)};
}

bool Vehicle::regNoTaken(int exceptId) const
{
    // Checked under the lock of the registration numbers, inside the save's
    // transaction: a workstation registering the same number at this moment
    // waits and then finds it taken.
    db::lockName(m_database, QStringLiteral("VehicleDetails.RegNo"));
    return m_database
               .scalar(QStringLiteral("SELECT count(*) FROM VehicleDetails WHERE name_key(trim(RegNo)) = name_key(trim(?)) "
                                      "AND VehicleId <> ?"),
                       {RegNo, exceptId})
               .toInt()
        > 0;
}

Vehicle::Outcome Vehicle::SaveRecord()
{
    db::Transaction transaction(m_database);
    const int shown = VehicleID.toInt();
    // A new vehicle's number is compared with every stored one: the id shown
    // may belong by now to a vehicle another workstation saved.
    if (regNoTaken(-1))
        return Outcome::DuplicateRegNo;
    const int id = db::claimShownId(m_database, QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId"),
                                    std::numeric_limits<int>::max(), shown);
    QVariantList params{id};
    params += values(false);
    m_database.exec(QStringLiteral("INSERT INTO VehicleDetails (%1) VALUES (?%2)")
                        .arg(kColumns, QStringLiteral(", ?").repeated(23)),
                    params);
    m_database.announceChange(QStringLiteral("VehicleDetails"));
    transaction.commit();
    VehicleID = id;
    return Outcome::Saved;
}

Vehicle::Outcome Vehicle::UpdateRecord()
{
    db::Transaction transaction(m_database);
    const int id = VehicleID.toInt();
    if (regNoTaken(id))
        return Outcome::DuplicateRegNo;
    QVariantList params = values(true);
    params << id;
    const int changed = m_database.execAffected(
        QStringLiteral("UPDATE VehicleDetails SET RegNo = ?, Make = ?, SupplierID = ?, ValueOnRoad = ?, InvoiceNo = ?, "
                       "InvDate = ?, ChasisNo = ?, PC = ?, EngineNo = ?, RRenewal = ?, Tax = ?, Classification = ?, "
                       "IRenewalDate = ?, IType = ?, PolicyNo = ?, IDate = ?, Premium = ?, Payable = ?, CFDate = ?, "
                       "CFRenewal = ?, VSize = ?, NoOfTyres = ?, Model = ? WHERE VehicleId = ?"),
        params);
    if (changed == 0)
        return Outcome::NotFound;
    m_database.announceChange(QStringLiteral("VehicleDetails"));
    transaction.commit();
    return Outcome::Saved;
}

int nextVehicleId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId"),
                          std::numeric_limits<int>::max());
}

QStringList registrationNumbers(db::Database& database)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT RegNo FROM VehicleDetails"));
    QStringList numbers;
    while (rows.next())
        numbers << rows.value(0).toString();
    return numbers;
}

std::optional<int> vehicleOfRegNo(db::Database& database, const QString& regNo)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT VehicleId FROM VehicleDetails WHERE name_key(trim(RegNo)) = name_key(trim(?))"), {regNo});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toInt();
}

std::optional<QString> regNoOfVehicle(db::Database& database, int id)
{
    QSqlQuery row = database.exec(QStringLiteral("SELECT RegNo FROM VehicleDetails WHERE VehicleId = ?"), {id});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString();
}

db::BoundQuery vehicleList()
{
    return {QStringLiteral("SELECT VehicleId, RegNo FROM VehicleDetails ORDER BY VehicleId"), {}};
}

db::BoundQuery vehiclesByRegNo()
{
    return {QStringLiteral("SELECT VehicleId, RegNo FROM VehicleDetails ORDER BY RegNo"), {}};
}

db::BoundQuery supplierList(db::Database& database)
{
    return {QStringLiteral("SELECT SupplierID, SupplierName FROM Supplier ORDER BY %1, SupplierID").arg(database.dialect().nameOrder(QStringLiteral("SupplierName"))), {}};
}

std::optional<QString> supplierNameOf(db::Database& database, int id)
{
    stores::Supplier supplier(database);
    if (supplier.FindSupplier(id).isError() || supplier.SupplierId().isNull())
        return std::nullopt;
    return supplier.SupplierName().toString();
}

} // namespace vehicles
