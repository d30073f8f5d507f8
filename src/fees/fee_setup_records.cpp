/*
 * Reads, saves and deletes the rows of two setup grids: a class's fees in a year and the invoicing
 * months of a year. Rows travel as plain value lists whose positions follow the Column enums, so
 * each SELECT, its enum and the grid's columns must keep one order. A save runs in one
 * transaction: it takes its locks, tries an UPDATE for each row, inserts where nothing was
 * updated, and announces the changed table last. Rows missing from the list passed in are left
 * stored; removing one is the work of deleteRow.
 */
#include "fees/fee_setup_records.h"

#include "fees/invoice_save.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "platform/money.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace fees {

namespace {

// Expects a query that has run and still stands before its first record. Each row gets as many
// values as the SELECT has columns, in that order; no records give an empty list.
QVector<QVariantList> allRows(QSqlQuery query)
{
    QVector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < query.record().count(); ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

// Null, empty and blank values all become the given substitute, and other text loses its outer
// blanks: "  USD " gives "USD", while "   " gives "-" when that is the substitute.
QString textOr(const QVariant& value, const QString& none)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    return text.isEmpty() ? none : text;
}

} // namespace

// The SELECT ends with m.nFeeId, a seventh value the grid never sees. It tells a fee type that is
// gone from one that exists with a null description, which vFeeDesc alone could not.
QVector<QVariantList> FeeClassLinks::readRows(const QVariantList& key)
{
    // A fee type gone under an earlier release is shown by its key; its row
    // is saved again as it stands.
    QVector<QVariantList> rows = allRows(database().exec(
        QStringLiteral("SELECT l.nSNo, l.nfkClassID, l.nfkFeeTypeID, m.vFeeDesc, l.nAmount, l.vSymbol, m.nFeeId"
                       " FROM Fee_Class_Link l LEFT JOIN m_Fee_Master m ON l.nfkFeeTypeID = m.nFeeId"
                       " WHERE l.nfkYearID = ? AND l.nfkClassID = ? ORDER BY l.nSNo"),
        {key.value(0).toInt(), key.value(1).toInt()}));
    // takeLast both tests the marker and removes it, leaving the six values the Column enum
    // counts. For a row of fee type 9 with no match in m_Fee_Master the marker is null, and
    // position 3, FeeDesc, gets a name made from the 9 in position 2.
    for (QVariantList& row : rows)
        if (row.takeLast().isNull())
            row[3] = db::goneCodeName(QStringLiteral("m_Fee_Master"), row.value(2));
    return rows;
}

// Locks come first, then the refusals, then the writes, so that what the checks find still holds
// when the rows are written. A refusal or a bad amount leaves the lambda by exception, before the
// change is announced.
void FeeClassLinks::saveRows(const QVariantList& key, const QVector<QVariantList>& rows)
{
    const int year = key.value(0).toInt();
    const int classId = key.value(1).toInt();
    db::runInTransaction(database(), [&] {
        QVariantList feeTypes;
        for (const QVariantList& row : rows)
            feeTypes << row.value(FeeTypeId).toInt();
        // The fee types first, as the list's mend of rows naming one gone takes it.
        const db::NamedCodes named{QStringLiteral("m_Fee_Master"), feeTypes};
        db::lockNamedCodes(database(), {named});
        // One save of a class's fees at a time: a second workstation waits, then
        // finds the rows the first added and updates them.
        db::lockName(database(), QStringLiteral("Fee_Class_Link.%1-%2").arg(year).arg(classId));
        db::refuseReplacedEntries(database(), shownKey(), QStringLiteral("the class's fees are not saved."));
        // A row of a fee type gone under an earlier release is updated as it stands.
        db::refuseDeletedCodes(database(), {named}, QStringLiteral("the class's fees are not saved."), [&] {
            return QVector<QVariantList>{db::storedCodes(database(), QStringLiteral("Fee_Class_Link"),
                                                         QStringLiteral("nfkFeeTypeID"),
                                                         QStringLiteral("nfkYearID = ? AND nfkClassID = ?"),
                                                         {year, classId})};
        });
        // Both statements are prepared once and run for each row. Their parameters differ in
        // order: the update takes amount and symbol before the key, the insert takes them after
        // it.
        db::PreparedStatement update = database().prepare(
            QStringLiteral("UPDATE Fee_Class_Link SET nAmount = ?, vSymbol = ?"
                           " WHERE nfkYearID = ? AND nfkClassID = ? AND nfkFeeTypeID = ?"));
        db::PreparedStatement insert = database().prepare(
            QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol)"
                           " VALUES (?, ?, ?, ?, ?)"));
        for (const QVariantList& row : rows) {
            const int feeType = row.value(FeeTypeId).toInt();
            bool ok = true;
            // The value is parsed before either statement runs, so a row with an unreadable amount
            // is never written; the exception also ends the loop for the rows below it.
            const platform::Money amount = platform::Money::fromValue(row.value(Amount), &ok);
            if (!ok)
                throw db::DbError::other(QStringLiteral("The amount %1 is not an amount.").arg(row.value(Amount).toString()));
            const QString symbol = textOr(row.value(Symbol), QStringLiteral("-"));
            // A count of 0 is taken to mean that the key has no stored row yet. If two rows carry
            // fee type 5 with 100 and 200, the first inserts 100 and the second updates it to 200,
            // so the lower row stays.
            if (update.exec({amount.toSqlValue(), symbol, year, classId, feeType}) == 0)
                insert.exec({year, classId, feeType, amount.toSqlValue(), symbol});
        }
        database().announceChange(QStringLiteral("Fee_Class_Link"));
    });
}

// Finds the row by the same year, class and fee type that saveRows writes under, not by nSNo. A
// row that was never stored matches nothing, and the DELETE then removes nothing.
void FeeClassLinks::deleteRow(const QVariantList& key, const QVariantList& row)
{
    db::runInTransaction(database(), [&] {
        database().exec(QStringLiteral("DELETE FROM Fee_Class_Link WHERE nfkYearID = ? AND nfkClassID = ? AND nfkFeeTypeID = ?"),
                        {key.value(0).toInt(), key.value(1).toInt(), row.value(FeeTypeId).toInt()});
        database().announceChange(QStringLiteral("Fee_Class_Link"));
    });
}

// The description stands before the id because the fee pick list names its two columns in that
// order.
db::BoundQuery FeeClassLinks::feeTypeListQuery()
{
    return {QStringLiteral("SELECT vFeeDesc, nFeeId FROM m_Fee_Master ORDER BY nFeeId"), {}};
}

db::BoundQuery FeeClassLinks::currencyListQuery()
{
    return {QStringLiteral("SELECT vSymbol, vName FROM Currency ORDER BY vSymbol"), {}};
}

QVector<QVariantList> FeePlan::readRows(const QVariantList& key)
{
    // The join only supplies the order. A month name absent from Month_Details, such as the "-"
    // written for a blank one, has no Id and sorts as 13, after ids 1 to 12; names that tie are
    // put in text order.
    return allRows(database().exec(
        QStringLiteral("SELECT p.nfkYearID, p.vFeeMonth, p.vFeeDescription FROM m_installment_plan_level p"
                       " LEFT JOIN Month_Details d ON d.vMonthName = p.vFeeMonth"
                       " WHERE p.nfkYearID = ? ORDER BY COALESCE(d.Id, 13), p.vFeeMonth"),
        {key.value(0).toInt()}));
}

// Year and month form the key, so changing a row's month and saving stores a second row and leaves
// the one under the earlier month.
void FeePlan::saveRows(const QVariantList& key, const QVector<QVariantList>& rows)
{
    const int year = key.value(0).toInt();
    db::runInTransaction(database(), [&] {
        // One save of a year's plan at a time: a second workstation waits, then
        // finds the months the first added and updates them.
        db::lockName(database(), QStringLiteral("m_installment_plan_level.%1").arg(year));
        db::PreparedStatement update = database().prepare(
            QStringLiteral("UPDATE m_installment_plan_level SET vFeeDescription = ? WHERE nfkYearID = ? AND vFeeMonth = ?"));
        db::PreparedStatement insert = database().prepare(
            QStringLiteral("INSERT INTO m_installment_plan_level (nfkYearID, vFeeMonth, vFeeDescription) VALUES (?, ?, ?)"));
        for (const QVariantList& row : rows) {
            // deleteRow cleans the month in the same way. The two must stay alike, or a delete
            // would look for a text that was never stored.
            const QString month = textOr(row.value(Month), QStringLiteral("-"));
            const QString description = textOr(row.value(Description), QString());
            // Two rows of one month are one stored row: the lower row's description stays.
            if (update.exec({description, year, month}) == 0)
                insert.exec({year, month, description});
        }
        database().announceChange(QStringLiteral("m_installment_plan_level"));
    });
}

void FeePlan::deleteRow(const QVariantList& key, const QVariantList& row)
{
    const int year = key.value(0).toInt();
    const QString month = textOr(row.value(Month), QStringLiteral("-"));
    db::runInTransaction(database(), [&] {
        // A month that saved invoices name stays; a save of its invoices at
        // another workstation holds the term's lock until it commits.
        db::lockName(database(), termLockName(year, month));
        // The check runs after the term's lock is taken, so no invoice save holding that lock can
        // slip in between the check and the DELETE. Both arguments are filled in by one arg call,
        // so a "%2" inside a month's name would stay as it is.
        if (InvoicesSavedForTerm(database(), year, month))
            throw db::CodeRefusal(QStringLiteral("The fee plan month \"%1\" is used by %2: it cannot be deleted.")
                                      .arg(month, db::rowsInWords(database(), QStringLiteral("facParentFeeDetails"),
                                                                  QStringLiteral("vForMonth"), QStringLiteral("invoices"),
                                                                  QStringLiteral("r.nYearID = ? AND r.vForMonth = ?"),
                                                                  {year, month.trimmed()})));
        database().exec(QStringLiteral("DELETE FROM m_installment_plan_level WHERE nfkYearID = ? AND vFeeMonth = ?"),
                        {year, month});
        database().announceChange(QStringLiteral("m_installment_plan_level"));
    });
}

// The name comes first since it is the text stored in vFeeMonth; sorting by Id keeps the months
// from being listed alphabetically.
db::BoundQuery FeePlan::monthListQuery()
{
    return {QStringLiteral("SELECT vMonthName, Id FROM Month_Details ORDER BY Id"), {}};
}

} // namespace fees
