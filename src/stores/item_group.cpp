/*
 * Maps an item group between its CategoryGroup row and this object. The constructor hands the base
 * the table's description and opens the records; LoadFields then fills the fields from the current
 * row and rowValues gives them back for writing. The type has no column of its own and is derived
 * from the category on loading.
 */
#include "stores/item_group.h"

#include "platform/db/database.h"

namespace stores {

Group::Group(db::Database& database)
    : StoresRecord(database, StoresTable{QStringLiteral("CategoryGroup"),
                                         QStringLiteral("GroupCode"),
                                         {QStringLiteral("Description")},
                                         QStringLiteral("Class.Group"),
                                         {QStringLiteral("GroupCode"), QStringLiteral("Description"),
                                          QStringLiteral("CategoryCode")},
                                         false,
                                         false,
                                         {{QStringLiteral("CategoryCode"), QStringLiteral("Category")}}})
{
    OpenRecordset();
}

void Group::Clear()
{
    setCode(0);
    m_name.clear();
    // A cleared group holds -1, while a row whose CategoryCode is NULL loads as 0.
    m_category = -1;
    CategoryType = NoType;
}

void Group::LoadFields()
{
    setCode(column(QStringLiteral("GroupCode")).toInt());
    m_name = column(QStringLiteral("Description")).toString();
    m_category = column(QStringLiteral("CategoryCode")).toInt();
    CategoryType = GetCategoryType(m_category);
}

QVariantList Group::rowValues() const
{
    // The values stand in the order of the constructor's column list.
    return {Code(), m_name, m_category};
}

int Group::GetCategoryType(int category) const
{
    // A category deleted since, or of neither type, gives the group no type.
    const QString flag =
        database().scalar(QStringLiteral("SELECT Flag FROM Category WHERE CategoryCode = ?"), {category}).toString().trimmed();
    // The flag was trimmed above, so a blank-padded "I " still matches.
    if (flag == QLatin1String("I"))
        return Services;
    if (flag == QLatin1String("P"))
        return Processed;
    return NoType;
}

} // namespace stores
