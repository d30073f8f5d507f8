/*
 * Reads and writes units of measure as rows of the Unit table and builds the two queries that fill
 * unit lists. Whether a unit is simple or compound is worked out when a row is loaded, not stored.
 */
#include "stores/unit.h"

#include "platform/db/database.h"

namespace stores {

Unit::Unit(db::Database& database)
    : StoresRecord(database, StoresTable{QStringLiteral("Unit"),
                                         QStringLiteral("UnitCode"),
                                         {QStringLiteral("Unit")},
                                         QStringLiteral("Class.Unit"),
                                         {QStringLiteral("UnitCode"), QStringLiteral("Description"),
                                          QStringLiteral("Unit"), QStringLiteral("sUnit"),
                                          QStringLiteral("Conversion")}})
{
    OpenRecordset();
}

void Unit::Clear()
{
    setCode(0);
    m_name.clear();
    m_unitKey.clear();
    m_smallUnit.clear();
    // A factor of 1 suits a simple unit, which is its own small unit.
    m_factor = Decimal::fromInt(1);
    UnitType = NoType;
}

void Unit::LoadFields()
{
    setCode(column(QStringLiteral("UnitCode")).toInt());
    m_name = column(QStringLiteral("Description")).toString().trimmed();
    m_unitKey = column(QStringLiteral("Unit")).toString().trimmed();
    m_smallUnit = column(QStringLiteral("sUnit")).toString().trimmed();
    m_factor = Decimal::fromValue(column(QStringLiteral("Conversion")));
    // With "Kg" in Unit and "KG " in sUnit the trimmed, upper-cased texts match, so the unit is
    // Simple; "Box" and "Pcs" give Compound.
    UnitType = m_unitKey.toUpper() == m_smallUnit.toUpper() ? Simple : Compound;
}

QVariantList Unit::rowValues() const
{
    // The order must stay that of the column list in the constructor: UnitCode, Description, Unit,
    // sUnit, Conversion.
    return {Code(), m_name.trimmed(), m_unitKey.trimmed(), m_smallUnit.trimmed(), m_factor.toSqlValue()};
}

db::BoundQuery Unit::smallUnitList(db::Database& database)
{
    // Unit is selected twice so that the formal name serves as both id and shown text, as sUnit
    // holds a name and not a code.
    return {QStringLiteral("SELECT Unit, Unit FROM Unit ORDER BY %1, UnitCode")
                .arg(database.dialect().nameOrder(QStringLiteral("Unit"))),
            {}};
}

db::BoundQuery Unit::descriptionList(db::Database& database)
{
    return {QStringLiteral("SELECT UnitCode, Description FROM Unit ORDER BY %1, UnitCode").arg(database.dialect().nameOrder(QStringLiteral("Description"))), {}};
}

} // namespace stores
