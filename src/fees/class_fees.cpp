/*
 * Loads and saves the fee lines of one class for the signed-in year, and works out account
 * balances through a registered procedure. GetFees fills Fees, the caller may change the lines,
 * and UpdateClassFee writes them back in one transaction. GetFees does not set ClassID, which
 * UpdateClassFee reads, so the caller must set it before saving. GetBalance calls spu_accbal by
 * name, so registerBalanceProcedure has to run first.
 */
#include "fees/class_fees.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/db_error.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"

#include <QSqlQuery>

namespace fees {

ClassFees::ClassFees() = default;

void ClassFees::GetFees(db::Database& database, const QVariant& classId)
{
    // The left join keeps fee lines whose fee type is gone. FT.nfeeid is selected as well because
    // its null marks a missing type for certain, whereas a null name could also come from a type
    // that exists.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT CF.nfeeid, CF.nfeeamt, CF.nType, FT.sfeename, FT.nfeeid FROM ClassFees CF"
                       " LEFT JOIN FeeTypes FT ON CF.nfeeid = FT.nfeeid"
                       " WHERE CF.nclassid = ? AND CF.nyearid = ? ORDER BY CF.nfeeid"),
        {classId.toInt(), modMain::gnYearId});
    QVector<Fee> fees;
    // A fee type gone under an earlier release is named by its key; its row
    // is saved again as it stands.
    while (query.next())
        fees << Fee{query.value(0).toInt(), platform::Money::fromValue(query.value(1)), query.value(2),
                    query.value(4).isNull() ? db::goneCodeName(QStringLiteral("FeeTypes"), query.value(0))
                                            : query.value(3).toString()};
    // Assigned only when all rows are read, so an exception on the way leaves the earlier lines in
    // place.
    Fees = fees;
}

int ClassFees::UpdateClassFee(db::Database& database)
{
    if (Fees.isEmpty()) {
        // No failure of the database: the box says nothing, and nothing is deleted.
        ui::MsgBox(QString(), ui::MsgButtons::Ok);
        return UpdateFailed;
    }
    try {
        // The order matters: deleted fee types are refused first, then the old rows go, then the
        // new ones are written. An exception from any step leaves the lambda and is reported in
        // the catch below.
        db::runInTransaction(database, [&] {
            QVariantList feeIds;
            for (const Fee& fee : Fees)
                feeIds << fee.FeeId;
            // A fee type deleted at another workstation while the lines were
            // typed; one gone under an earlier release that the class's rows
            // name is kept as it stands, in its stored row.
            const QString ofTheClass = QStringLiteral("nclassid = ? AND nyearid = ?");
            // The values stand in the order of the two placeholders in ofTheClass, class before
            // year.
            const QVariantList theClass{ClassID.toInt(), modMain::gnYearId};
            // The class's rows are read under the fee types' locks, as the
            // list's mend of them leaves them.
            db::refuseDeletedCodes(database, {{QStringLiteral("FeeTypes"), feeIds}},
                                   QStringLiteral("the class fees are not saved."), [&] {
                                       return QVector<QVariantList>{
                                           db::storedCodes(database, QStringLiteral("ClassFees"),
                                                           QStringLiteral("nfeeid"), ofTheClass, theClass)};
                                   });
            const QSet<QString> inPlace = db::deleteReplacedRowsButGone(
                database, QStringLiteral("ClassFees"), QStringLiteral("nfeeid"), QStringLiteral("FeeTypes"), ofTheClass,
                theClass, feeIds);
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO ClassFees (nyearID, nclassiD, nfeeid, nfeeamt, nType) VALUES (?, ?, ?, ?, ?)"));
            db::PreparedStatement update = database.prepare(
                QStringLiteral("UPDATE ClassFees SET nfeeamt = ?, nType = ? WHERE nclassid = ? AND nyearid = ? AND nfeeid = ?"));
            for (const Fee& fee : Fees) {
                // Inserting a line whose row is still there would store the fee a second time. The
                // two statements take their values in different orders: the update starts with the
                // amount, the insert with the year.
                if (inPlace.contains(QString::number(fee.FeeId)))
                    update.exec({fee.Amount.toSqlValue(), fee.nType, ClassID.toInt(), modMain::gnYearId, fee.FeeId});
                else
                    insert.exec({modMain::gnYearId, ClassID.toInt(), fee.FeeId, fee.Amount.toSqlValue(), fee.nType});
            }
            database.announceChange(QStringLiteral("ClassFees"));
        });
        return 0;
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        return UpdateFailed;
    }
}

void registerBalanceProcedure()
{
    // Arguments arrive by position: the search code first, then the last date to count.
    db::registerProcedure(
        QStringLiteral("spu_accbal"),
        {{QStringLiteral("sAccsearch"), db::ParameterType::Text}, {QStringLiteral("toDate"), db::ParameterType::Date}},
        [](db::Database& database, const QVariantList& arguments) {
            const QString code = arguments.at(0).toString();
            // A code of 20 characters passes; one of 21 throws before any query is run.
            if (code.size() > 20)
                throw db::DbError::other(QStringLiteral("spu_accbal: sAccsearch holds at most 20 characters."));
            // Sums the entries up to and including the date. With 500 on 1 April and -200 on 3
            // April, 2 April gives 500 and 3 April gives 300. Without matching entries the sum
            // would be null, which COALESCE turns into 0.
            const QVariant sum = database.scalar(
                QStringLiteral("SELECT COALESCE(SUM(d.namount), 0) FROM TranDet d"
                               " INNER JOIN TranHdr h ON h.nTranno = d.nTranno"
                               " INNER JOIN ACCMAST a ON a.naccno = d.naccno"
                               " WHERE a.sAccsearch = ? AND h.dTranDate <= ?"),
                {code, arguments.at(1).toDate()});
            // The amount travels as text, and GetBalance turns it back into Money, so it does not
            // pass through a floating-point number.
            return db::ProcedureResult::single(QStringLiteral("Balance"), platform::Money::fromValue(sum).toString());
        },
        db::Transaction::Access::ReadOnly);
}

platform::Money CurBalance::GetBalance(db::Database& database, const QString& Membercode, const QDate& Curdate)
{
    // Trimming comes before the procedure's length check, so a 20-character code with a blank on
    // each side is still accepted.
    const db::ProcedureResult result =
        db::callProcedure(database, QStringLiteral("spu_accbal"), {Membercode.trimmed(), Curdate});
    return platform::Money::fromValue(result.value());
}

} // namespace fees
