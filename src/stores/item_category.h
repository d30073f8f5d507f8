#pragma once

#include "platform/db/database_fwd.h"
#include "stores/stores_record.h"

#include "platform/db/bound_query.h"

namespace stores {

// The item categories: type 'I' (services and preprocessed items) or 'P'
// (processed items), browsed by type then name, each with the ledger account
// its items' purchases are posted to (written by the ledger button only).
class ItemCategory : public StoresRecord {
public:
    explicit ItemCategory(db::Database& database);

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // nAccCode of the current row; null when the category has no account.
    QVariant AccountCode() const { return m_accountCode; }
    QString CategoryType() const { return m_type; }
    void setCategoryType(const QString& type) { m_type = type; }

    void Clear() override;
    // The shown category now has this ledger account (already stored).
    void keepAccountCode(int accountCode);

    // Categories of one type by name, for lists: code, name.
    static db::BoundQuery listOfType(db::Database& database, const QString& flag);

protected:
    void LoadFields() override;
    QVariantList rowValues() const override;

private:
    QString m_name;
    QVariant m_accountCode;
    QString m_type;
};

} // namespace stores
