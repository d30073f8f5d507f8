/*
 * Maps rows of the Category table to a record with code, name and type. LoadFields copies the
 * current row into the members, and rowValues hands them back for storing, without the ledger
 * account.
 */
#include "stores/item_category.h"

#include "platform/db/database.h"

namespace stores {

ItemCategory::ItemCategory(db::Database& database)
    : StoresRecord(database, StoresTable{QStringLiteral("Category"),
                                         QStringLiteral("CategoryCode"),
                                         {QStringLiteral("Flag"), QStringLiteral("Description")},
                                         QStringLiteral("Class.Category"),
                                         {QStringLiteral("CategoryCode"), QStringLiteral("Description"),
                                          QStringLiteral("Flag")},
                                         true})
{
    OpenRecordset();
}

void ItemCategory::Clear()
{
    setCode(0);
    m_name.clear();
    m_type.clear();
}

void ItemCategory::LoadFields()
{
    setCode(column(QStringLiteral("CategoryCode")).toInt());
    m_name = column(QStringLiteral("Description")).toString();
    // Trimmed so that a padded flag still equals the plain letter the windows compare with.
    m_type = column(QStringLiteral("Flag")).toString().trimmed();
    m_accountCode = column(QStringLiteral("nAccCode"));
}

QVariantList ItemCategory::rowValues() const
{
    // Same order as the column list given in the constructor: code, Description, Flag.
    return {Code(), m_name, m_type};
}

void ItemCategory::keepAccountCode(int accountCode)
{
    m_accountCode = accountCode;
    // The held row is changed too, so a later LoadFields from it finds the new account.
    setHeldColumn(QStringLiteral("nAccCode"), accountCode);
}

db::BoundQuery ItemCategory::listOfType(db::Database& database, const QString& flag)
{
    return {QStringLiteral("SELECT CategoryCode, Description FROM Category WHERE Flag = ? ORDER BY %1, CategoryCode")
                .arg(database.dialect().nameOrder(QStringLiteral("Description"))),
            {flag}};
}

} // namespace stores
