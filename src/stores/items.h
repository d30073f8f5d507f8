#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"
#include "stores/stores_record.h"

#include "platform/db/bound_query.h"
#include "platform/money.h"

namespace stores {

// The stores items: name, rate of one small unit of the item's unit, tax
// figure, group, unit and whether the item is consumed. Deleting an item
// removes its stock rows per location in the same transaction.
class Items : public StoresRecord {
public:
    explicit Items(db::Database& database);

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString Cons() const { return m_cons; }
    void setCons(const QString& cons) { m_cons = cons; }
    Decimal Rate() const { return m_rate; }
    void setRate(Decimal rate) { m_rate = rate; }
    platform::Money Tax() const { return m_tax; }
    void setTax(platform::Money tax) { m_tax = tax; }
    int Unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    int Group() const { return m_group; }
    void setGroup(int group) { m_group = group; }

    void Clear() override;

    // Items whose names begin with the text (case and outer blanks aside), by
    // name; every item by code for an empty text: code, name.
    static db::BoundQuery nameSearch(db::Database& database, const QString& typed);
    // The groups an item may take (those of 'I' categories), by description: code, description.
    static db::BoundQuery groupList(db::Database& database);
    // Every item in code order, for lists: code, name.
    static db::BoundQuery codeList();

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;
    void deleteDependents(int code) override;

private:
    QString m_name;
    QString m_cons = QStringLiteral("N");
    Decimal m_rate;
    platform::Money m_tax;
    int m_unit = 0;
    int m_group = 0;
};

} // namespace stores
