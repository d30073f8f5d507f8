#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"
#include "stores/stores_record.h"

#include "platform/db/bound_query.h"

namespace stores {

// The units of measure. A simple unit is its own small unit (sUnit equal to
// its formal name Unit, Conversion 1); a compound unit is Conversion small
// units, the small unit named by its formal name. The type is not stored: it
// is read from the row (formal name and small unit equal, ignoring case and
// outer blanks, is simple).
class Unit : public StoresRecord {
public:
    enum Type { NoType = 0, Simple = 1, Compound = 2 };

    explicit Unit(db::Database& database);

    int UnitType = NoType;

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString UnitKey() const { return m_unitKey; }
    void setUnitKey(const QString& key) { m_unitKey = key; }
    QString SmallUnit() const { return m_smallUnit; }
    void setSmallUnit(const QString& unit) { m_smallUnit = unit; }
    Decimal ConvertFactor() const { return m_factor; }
    void setConvertFactor(Decimal factor) { m_factor = factor; }

    void Clear() override;

    // The formal names of every unit, for the small-unit list: name, name.
    static db::BoundQuery smallUnitList(db::Database& database);
    // Every unit by description, for lists: code, description.
    static db::BoundQuery descriptionList(db::Database& database);

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;

private:
    QString m_name;
    QString m_unitKey;
    QString m_smallUnit;
    Decimal m_factor = Decimal::fromInt(1);
};

} // namespace stores
