#pragma once

#include "platform/db/bound_query.h"
#include <QStringList>
#include "platform/records/code_table_record.h"

namespace fees {

// A fee type of the older fee scheme (FeeTypes): a name, its ledger account
// in ACCMAST, the number of payments and two flags. Ids are the largest plus
// one; only ids above 0 are listed. A fee type the class fees (ClassFees),
// fee tokens (TokenDet), standing discounts (FeeDisc) or receipts
// (FeeReceiptDet) name cannot be removed (db::refuseCodeInUse, under the lock
// the class fees' save takes).

class FeeTypes : public records::CodeTableRecord {
public:
    explicit FeeTypes(db::Database& database);

    QVariant AccNo() const { return field(QStringLiteral("naccno")); }
    void setAccNo(const QVariant& value) { setField(QStringLiteral("naccno"), value); }
    int Nos() const { return field(QStringLiteral("nos")).toInt(); }
    void setNos(int value) { setField(QStringLiteral("nos"), value); }
    // 1 when the flag is set; false and Null read as 0.
    int Instl() const { return flag(QStringLiteral("instl")); }
    void setInstl(int value) { setField(QStringLiteral("instl"), value ? 1 : 0); }
    int One() const { return flag(QStringLiteral("One")); }
    void setOne(int value) { setField(QStringLiteral("One"), value ? 1 : 0); }
    QString Accname() const { return m_accountName; }
    void setAccname(const QString& value) { m_accountName = value; }
    QVariant FeeName() const { return name(); }
    void setFeeName(const QVariant& value) { setName(value); }
    QVariant FeeId() const { return id(); }
    void setFeeId(const QVariant& value) { setId(value); }

    records::RecordResult InsertFeeType() { return insertRecord(); }
    // Rewrites the row of the FeeId property.
    records::RecordResult UpdateFeeType() { return updateRecord(FeeId()); }
    // Loads the row; the account name is emptied.
    records::RecordResult FindFeeType(const QVariant& nFeeid);

private:
    int flag(const QString& column) const;

    QString m_accountName;
};

// The accounts of the older ledger (ACCMAST) that the fee windows offer.
namespace ledger_accounts {

// The names of the accounts a fee type may be booked to: no group rows and no
// students' own accounts, by name.
QStringList bookableAccounts(db::Database& database);
// The account's number by its name; Null when no account has that name.
QVariant accountNumber(db::Database& database, const QString& name);
// The fee type's account as its window shows it: its name; empty when it has
// none; for an account gone under an earlier release, its words
// (db::goneCodeName). `number` is the account the fee type names, kept by a
// save while the name shown stays: two accounts may share a name.
struct FeeTypeAccount {
    QString name;
    QVariant number;
};
FeeTypeAccount accountOfFeeType(db::Database& database, int feeId);
// The nature rows (caccnature, saccname), in the database's order.
db::BoundQuery natures();

} // namespace ledger_accounts

} // namespace fees
