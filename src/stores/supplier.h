#pragma once

#include "platform/records/code_table_record.h"

namespace stores {

// The suppliers: name, address (Place), district (Post), state (Dist),
// telephone, e-mail, fax and the ledger account (nAccCode, written by the
// ledger button only). Blank texts are stored as empty texts.
class Supplier : public records::CodeTableRecord {
public:
    explicit Supplier(db::Database& database);

    records::RecordResult FindSupplier(const QVariant& id) { return findRecord(id); }
    records::RecordResult UpdateSupplier(const QVariant& id) { return updateRecord(id); }
    records::RecordResult InsertSupplier() { return insertRecord(); }
    int NewSupplierId() { return NewNo(); }

    QVariant SupplierId() const { return id(); }
    QVariant SupplierName() const { return name(); }
    QVariant AccountCode() const { return m_accountCode; }
    void setAccountCode(const QVariant& code) { m_accountCode = code; }

protected:
    void readDependents(const QVariant& key) override;

private:
    QVariant m_accountCode;
};

} // namespace stores
