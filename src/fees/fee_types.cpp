/*
 * Keeps a fee type as a code-table record and looks up the ACCMAST accounts it can be booked to.
 * FeeTypes hands its table and columns to CodeTableRecord and adds the flag reading and an account
 * name held only in memory. The functions in ledger_accounts query the database directly: they
 * list the names to offer, turn a picked name into a number, and lead from a fee type back to its
 * account.
 */
#include "fees/fee_types.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/db/id_limits.h"
#include "platform/db/kept_rows.h"

#include <QSqlQuery>

namespace fees {

FeeTypes::FeeTypes(db::Database& database)
    : records::CodeTableRecord(database, records::CodeTableColumns{QStringLiteral("FeeTypes"), QStringLiteral("nfeeid"),
                                                         QStringLiteral("sfeename"),
                                                         {QStringLiteral("naccno"), QStringLiteral("nos"),
                                                          QStringLiteral("instl"), QStringLiteral("One")},
                                                         false, db::kLargestSmallId})
{
}

// Folds a set value to 1, so a flag stored as -1 or 5 still meets the window's test for == 1.
int FeeTypes::flag(const QString& column) const
{
    const QVariant value = field(column);
    return !value.isNull() && value.toInt() != 0 ? 1 : 0;
}

records::RecordResult FeeTypes::FindFeeType(const QVariant& nFeeid)
{
    const records::RecordResult result = findRecord(nFeeid);
    // The name belongs to no column, so without this it would still be that of the row loaded
    // before, even after a failed find.
    m_accountName.clear();
    return result;
}

namespace ledger_accounts {

QStringList bookableAccounts(db::Database& database)
{
    // An account row whose group flag or type is not set is offered too.
    QSqlQuery query = database.exec(QStringLiteral("SELECT saccname FROM ACCMAST WHERE COALESCE(cgroupflag, ' ') <> 'G' "
                                                   "AND COALESCE(cacctype, ' ') <> 'S' ORDER BY %1, naccno")
                                        .arg(database.dialect().nameOrder(QStringLiteral("saccname"))));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QVariant accountNumber(db::Database& database, const QString& name)
{
    // Where accounts share a name, the order makes the lowest number the answer.
    QSqlQuery query = database.exec(QStringLiteral("SELECT naccno FROM ACCMAST WHERE saccname = ? ORDER BY naccno"), {name});
    return query.next() ? query.value(0) : QVariant();
}

FeeTypeAccount accountOfFeeType(db::Database& database, int feeId)
{
    // The left join keeps the fee type's row when its account is gone: FeeTypes.naccno is then set
    // while ACCMAST.naccno is Null.
    QSqlQuery query = database.exec(QStringLiteral("SELECT ACCMAST.saccname, FeeTypes.naccno, ACCMAST.naccno FROM FeeTypes "
                                                   "LEFT JOIN ACCMAST ON ACCMAST.naccno = FeeTypes.naccno "
                                                   "WHERE FeeTypes.nfeeid = ?"),
                                    {feeId});
    if (!query.next() || query.value(1).isNull())
        return {};
    if (query.value(2).isNull())
        return {db::goneCodeName(QStringLiteral("ACCMAST"), query.value(1)), query.value(1)};
    return {query.value(0).toString(), query.value(1)};
}

db::BoundQuery natures()
{
    return {QStringLiteral("SELECT caccnature, saccname FROM ACCMAST WHERE ngroupno = 0"), {}};
}

} // namespace ledger_accounts

} // namespace fees
