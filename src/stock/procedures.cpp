/*
 * Gives the stock code's operations names by which they can be called as procedures: two quantity
 * lookups, and the inserting, updating and cancelling of transfer notes. Each entry pairs a
 * parameter list with a small function that reads its arguments by position and hands them to
 * StockQuantities or StockTransfer, which do the work. registerProcedures sets them all up and has
 * to run before one is called by name, as the saving of a particular note does.
 */
#include "stock/procedures.h"

#include "stores/stock_quantities.h"
#include "stock/stock_transfer.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"

namespace stock {

namespace {

using db::param;
using db::ParameterType;

// The optional location of the header procedures: absent, or one whole number.
int optionalLocation(const QVariant& argument)
{
    // Reads just the first text. An absent, empty or blank one gives 0, " 12 " gives 12, and "12a"
    // is refused and not quietly turned into 0.
    const QStringList texts = argument.toStringList();
    if (texts.isEmpty() || texts.constFirst().trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int location = texts.constFirst().trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError::other(QStringLiteral("nlocno must be a whole number."));
    return location;
}

// Both lookups take the same date and item and are registered as read-only, unlike the note
// procedures, which change stored notes.
void registerQuantityProcedures()
{
    const QVector<db::ProcedureParameter> parameters{param("ondate", ParameterType::Date),
                                                     param("itemcode", ParameterType::Int)};
    db::registerProcedure(
        QStringLiteral("spc_availqty"), parameters,
        [](db::Database& database, const QVariantList& a) {
            return db::ProcedureResult::single(
                QStringLiteral("qty"),
                quantityValue(StockQuantities::available(database, a.at(0).toDate(), a.at(1).toInt())));
        },
        db::Transaction::Access::ReadOnly);
    db::registerProcedure(
        QStringLiteral("spc_rptOpenStock"), parameters,
        [](db::Database& database, const QVariantList& a) {
            return db::ProcedureResult::single(
                QStringLiteral("qty"),
                quantityValue(StockQuantities::opening(database, a.at(0).toDate(), a.at(1).toInt())));
        },
        db::Transaction::Access::ReadOnly);
}

void registerNoteProcedures()
{
    // Shared by the insert and the update, whose functions read the values by position, so a
    // change of order here must be made in both. The location is a list of texts, which lets a
    // caller give none.
    const QVector<db::ProcedureParameter> header{param("nstnno", ParameterType::Int),
                                                 param("dstndate", ParameterType::Date),
                                                 param("sremark", ParameterType::Text),
                                                 param("nlocno", ParameterType::Texts)};
    db::registerProcedure(QStringLiteral("spc_stnhdrins"), header, [](db::Database& database, const QVariantList& a) {
        StockTransfer::insertHeader(database, a.at(0).toInt(), a.at(1).toDate(), a.at(2).toString(),
                                    optionalLocation(a.at(3)));
        return db::ProcedureResult{};
    });
    db::registerProcedure(QStringLiteral("spc_stnhdrupd"), header, [](db::Database& database, const QVariantList& a) {
        StockTransfer::updateHeader(database, a.at(0).toInt(), a.at(1).toDate(), a.at(2).toString(),
                                    optionalLocation(a.at(3)));
        return db::ProcedureResult{};
    });
    // The quantity arrives as text and is trimmed before quantityOf converts it, while the note,
    // location and item are whole numbers.
    db::registerProcedure(QStringLiteral("spc_stndetins"),
                          {param("nstnno", ParameterType::Int), param("nlocno", ParameterType::Int),
                           param("nitemcode", ParameterType::Int), param("nqty", ParameterType::Text)},
                          [](db::Database& database, const QVariantList& a) {
                              StockTransfer::insertQuantityLine(database, a.at(0).toInt(), a.at(1).toInt(),
                                                                a.at(2).toInt(),
                                                                quantityOf(a.at(3).toString().trimmed()));
                              return db::ProcedureResult{};
                          });
    db::registerProcedure(QStringLiteral("spc_stndel"), {param("nstnno", ParameterType::Int)},
                          [](db::Database& database, const QVariantList& a) {
                              StockTransfer::cancel(database, a.at(0).toInt());
                              return db::ProcedureResult{};
                          });
}

} // namespace

void registerProcedures()
{
    registerQuantityProcedures();
    registerNoteProcedures();
}

} // namespace stock
