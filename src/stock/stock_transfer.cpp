/*
 * Writes transfer notes one statement at a time: header, lines, cancelled mark and kind. A caller
 * saving a new note takes nextNumber, inserts the header and then adds its lines; for a stored
 * note updateHeader removes the old lines first. The writing methods open no transaction
 * themselves, so the caller has to hold one for these steps to succeed or fail together.
 */
#include "stock/stock_transfer.h"

#include "platform/db/database.h"

#include <limits>

namespace stock {

namespace {

// Location 0 stands for none and is stored as a typed NULL.
QVariant locationValue(int location)
{
    return location == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(location);
}

// The limit applies after trimming, so 100 characters with blanks around them pass and 101 throw.
// It is evaluated while the statement's values are built, so nothing is written when it throws.
QString remarksText(const QString& remarks)
{
    const QString trimmed = remarks.trimmed();
    if (trimmed.size() > 100)
        throw db::DbError::other(QStringLiteral("The notes hold at most 100 characters."));
    return trimmed;
}

} // namespace

void StockTransfer::insertHeader(db::Database& database, int number, const QDate& date, const QString& remarks,
                                 int location)
{
    database.exec(QStringLiteral("INSERT INTO StockTransfer (STNNo, dDate, remarks, cancelled, LocationCode) "
                                 "VALUES (?, ?, ?, 'N', ?)"),
                  {number, date, remarksText(remarks), locationValue(location)});
    database.announceChange(QStringLiteral("StockTransfer"));
}

// The old lines are deleted only after exactly one header was updated; otherwise it throws with
// the lines untouched.
void StockTransfer::updateHeader(db::Database& database, int number, const QDate& date, const QString& remarks,
                                 int location)
{
    if (database.execAffected(
            QStringLiteral("UPDATE StockTransfer SET dDate = ?, remarks = ?, LocationCode = ? WHERE STNNo = ?"),
            {date, remarksText(remarks), locationValue(location), number}) != 1)
        throw db::DbError::other(QStringLiteral("Transfer note %1 no longer exists.").arg(number));
    database.exec(QStringLiteral("DELETE FROM StockTransferDetails WHERE STNNO = ?"), {number});
    database.announceChange(QStringLiteral("StockTransfer"));
}

void StockTransfer::insertQuantityLine(db::Database& database, int number, int location, int itemCode, Decimal qty)
{
    database.exec(QStringLiteral("INSERT INTO StockTransferDetails (STNNO, ToLoc, ItemCode, Qty) VALUES (?, ?, ?, ?)"),
                  {number, location, itemCode, quantityValue(qty)});
}

// Only the mark changes; the header and its lines stay stored. A number without a header changes
// nothing and raises no error.
void StockTransfer::cancel(db::Database& database, int number)
{
    database.exec(QStringLiteral("UPDATE StockTransfer SET cancelled = 'Y' WHERE STNNo = ?"), {number});
    database.announceChange(QStringLiteral("StockTransfer"));
}

// The header must already exist, since an unknown number is passed over silently.
void StockTransfer::setKind(db::Database& database, int number, QChar kind)
{
    database.exec(QStringLiteral("UPDATE StockTransfer SET NoteKind = ? WHERE STNNo = ?"), {QString(kind), number});
}

// The upper limit is the largest 32-bit integer, so the number fits the int used throughout.
int StockTransfer::nextNumber(db::Database& database)
{
    return db::nextId(database, QStringLiteral("StockTransfer"), QStringLiteral("STNNo"),
                      std::numeric_limits<qint32>::max());
}

} // namespace stock
