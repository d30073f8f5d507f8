/*
 * Stores, rewrites, deletes and reads transfer notes that move single particulars, and works out
 * where a particular stands from its home location and its moves. Saving and deleting each run in
 * one transaction: take the locks, read the stored lines, write, then check the moves and throw if
 * one no longer fits. The view vw_ItemLocations supplies the moves, taken by date and then note
 * number, so the later note of one day counts as the later move. The mend check at the end puts
 * changes to stored lines to a similar test.
 */
#include "stock/particular_notes.h"

#include "stock/stock_transfer.h"
#include "purchasing/note_reading.h"
#include "platform/db/code_references.h"
#include "platform/db/shown_entries.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "stores/location.h"
#include "stores/mend_checks.h"
#include "stores/particular_moves.h"
#include "stores/save_refused.h"

#include <QHash>
#include <QSqlQuery>

namespace stock {

namespace {

// Two workstations changing one stored note read its lines one after the other.
void lockStoredNote(db::Database& database, int number)
{
    db::lockName(database, QStringLiteral("StockTransfer.note.%1").arg(number));
}

// Where a stored note left each particular it moved, read before the note is rewritten.
QHash<int, int> storedDestinations(db::Database& database, int number)
{
    // Keyed by particular, which fits because save refuses one that is on a note twice. Lines of a
    // quantity have no particular and would all read as 0, so the query leaves them out.
    QHash<int, int> destinations;
    QSqlQuery stored = database.exec(
        QStringLiteral("SELECT ParticularId, ToLoc FROM StockTransferDetails WHERE STNNO = ? AND ParticularId IS NOT NULL"),
        {number});
    while (stored.next())
        destinations.insert(stored.value(0).toInt(), stored.value(1).toInt());
    return destinations;
}

// With the note's lines written: each line leaves from where its particular
// stands on the note's date (its home, or where its moves up to the note left
// it, by date and then note number), and the particular's next move, if it
// left from where the particular stood before this save (where the stored
// note left it, or where it stood), now leaves from where this note leaves it.
void requireParticularsStand(db::Database& database, int number, const QDate& day,
                             const QHash<int, ParticularLine>& lines, const QHash<int, int>& storedDestinations)
{
    // Reads the whole history, later moves included, of the particulars now on the note, which is
    // why its lines must be written first. The left join keeps the moves of a particular with no
    // ItemDesc row, whose home then comes back null. The walk below depends on the sort order.
    QSqlQuery moves = database.exec(
        QStringLiteral("SELECT v.ParticularId, v.STNNo, v.fromLoc, v.toLoc, v.ddate, p.locationcode "
                       "FROM vw_ItemLocations v LEFT JOIN ItemDesc p ON p.particularid = v.ParticularId "
                       "WHERE v.ParticularId IN (SELECT ParticularId FROM StockTransferDetails WHERE STNNO = ?) "
                       "ORDER BY v.ParticularId, v.ddate, v.STNNo"),
        {number});
    enum class Walk { BeforeNote, NextMove, Done };
    int particular = -1;
    // Where the particular stands just before the row being read; null means not known.
    QVariant place;
    QVariant placeBefore; // where the particular stood after this note before the save
    Walk walk = Walk::BeforeNote;
    while (moves.next()) {
        // Each particular starts the walk again from its home. With home 1 and one earlier move to
        // 3, place is 3 when the note's own row is reached, so the line must leave from 3.
        if (moves.value(0).toInt() != particular) {
            particular = moves.value(0).toInt();
            place = moves.value(5);
            walk = Walk::BeforeNote;
        }
        // Moves beyond the next one follow on from where that one ends, so this note does not
        // alter what they find.
        if (walk == Walk::Done)
            continue;
        const ParticularLine line = lines.value(particular);
        const int note = moves.value(1).toInt();
        if (walk == Walk::NextMove) {
            walk = Walk::Done;
            // A later move that found the particular where it stood before
            // this save must find it where this note leaves it.
            const int nextFrom = moves.value(2).toInt();
            // Example: the stored note took the particular from 1 to 2, the next note takes it
            // from 2 to 5, and this save sends it to 3. The next move leaves from 2, which is not
            // 3 but equals placeBefore, so the save is refused. A next move leaving from 4 did not
            // fit before the save either and is let through here.
            if (nextFrom != line.toLoc && !placeBefore.isNull() && nextFrom == placeBefore.toInt())
                throw ParticularNotThere(
                    QStringLiteral("Particular %1 cannot be moved to %2: note %3 of %4 moves it out of %5 afterwards. "
                                   "The note is not saved.")
                        .arg(particular)
                        .arg(stores::Location::nameOf(database, line.toLoc))
                        .arg(note)
                        .arg(db::toDate(moves.value(4)).toString(QStringLiteral("dd/MM/yyyy")),
                             stores::Location::nameOf(database, nextFrom)));
        } else if (note == number) {
            walk = Walk::NextMove;
            // A particular the stored note did not move, as on any new note, would have stayed at
            // place without this save, so its next move is compared with that.
            placeBefore = storedDestinations.contains(particular) ? QVariant(storedDestinations.value(particular)) : place;
            // A null place, from a particular with no recorded home and no earlier move, leaves
            // nothing to compare with, so the line is accepted.
            if (!place.isNull() && place.toInt() != line.fromLoc)
                throw ParticularNotThere(
                    QStringLiteral("Particular %1 stands at %2 on %3, not at %4. The note is not saved.")
                        .arg(particular)
                        .arg(stores::Location::nameOf(database, place.toInt()), day.toString(QStringLiteral("dd/MM/yyyy")),
                             stores::Location::nameOf(database, line.fromLoc)));
        }
        place = moves.value(3);
    }
}

} // namespace

// Checks the note on its own first, then against the stored entries under locks, and last checks
// the moves, which needs the new lines in place. Returns the number the note is stored under.
int ParticularNote::save(db::Database& database, const ParticularNoteData& note)
{
    QHash<int, ParticularLine> lines;
    for (const ParticularLine& line : note.lines) {
        if (line.fromLoc == line.toLoc)
            throw db::DbError::other(QStringLiteral("Particular %1 cannot be moved to the location it leaves.")
                                         .arg(line.particularId));
        if (lines.contains(line.particularId))
            throw db::DbError::other(QStringLiteral("Particular %1 is on the note twice.").arg(line.particularId));
        lines.insert(line.particularId, line);
    }
    QVariantList particulars;
    QVariantList locations;
    for (const ParticularLine& line : note.lines) {
        particulars << line.particularId;
        locations << line.fromLoc << line.toLoc;
    }
    return db::runInTransaction(database, [&] {
        // The particulars and the locations stay until the note is stored:
        // their deletion takes the same locks, first, as the list's mend of a
        // line naming one gone does. A note saved again keeps those it names
        // already as they stand, gone under an earlier release or not.
        const QVector<db::NamedCodes> codes{{QStringLiteral("ItemDesc"), particulars},
                                            {QStringLiteral("Location"), locations}};
        db::lockNamedCodes(database, codes);
        int number = note.number;
        QHash<int, int> stored;
        if (number != 0) {
            lockStoredNote(database, number);
            // Has to be read before the lines are written again, since afterwards the table holds
            // the new destinations.
            stored = storedDestinations(database, number);
        }
        // The callback supplies the codes the stored note already names, which are exempt from the
        // refusal. A new note has none, so each of its codes must still exist.
        db::refuseDeletedCodes(database, codes, QStringLiteral("the note is not saved."), [&] {
            if (number == 0)
                return QVector<QVariantList>();
            const QString ofTheNote = QStringLiteral("STNNO = ?");
            const auto storedOf = [&](const QString& column) {
                return db::storedCodes(database, QStringLiteral("StockTransferDetails"), column, ofTheNote, {number});
            };
            // Same order as codes: particulars first, then locations, with the from and to columns
            // joined into one list.
            return QVector<QVariantList>{storedOf(QStringLiteral("ParticularId")),
                                         storedOf(QStringLiteral("fromLoc")) + storedOf(QStringLiteral("ToLoc"))};
        });
        // The particulars and the locations are still those the window showed.
        QVector<db::ShownEntry> shown;
        for (const ParticularLine& line : note.lines)
            shown << db::ShownEntry{QStringLiteral("ItemDesc"), line.particularId, line.identifyName}
                  << db::ShownEntry{QStringLiteral("Location"), line.fromLoc, line.fromName}
                  << db::ShownEntry{QStringLiteral("Location"), line.toLoc, line.toName};
        db::refuseReplacedEntries(database, shown, QStringLiteral("the note is not saved."));
        // The particulars of the note as stored and as saved: a particular taken
        // off it must still stand where its next move takes it from.
        QVector<int> particulars = lines.keys();
        // If the stored note moved 7 and 9 and the saved one moves 9 and 12, the list holds 9, 12
        // and 7, each once.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (!lines.contains(it.key()))
                particulars << it.key();
        // Made before the first write and asked after the last, so that the moves are judged
        // across the whole save.
        const ParticularMovesChange change(database, particulars);
        if (number == 0) {
            number = StockTransfer::nextNumber(database);
            db::callProcedure(database, QStringLiteral("spc_stnhdrins"), {number, note.date, note.remarks.trimmed()});
            // Marks the note as one of particulars: find, numbersOn and remove look for kind 'I',
            // so without this they would pass over the saved header.
            StockTransfer::setKind(database, number, QLatin1Char('I'));
        } else {
            db::callProcedure(database, QStringLiteral("spc_stnhdrupd"), {number, note.date, note.remarks.trimmed()});
        }
        for (const ParticularLine& line : note.lines)
            database.exec(QStringLiteral("INSERT INTO StockTransferDetails (STNNO, ParticularId, fromLoc, ToLoc) "
                                         "VALUES (?, ?, ?, ?)"),
                          {number, line.particularId, line.fromLoc, line.toLoc});
        // Looks at the particulars now on the note; those taken off it are covered by strayMade,
        // whose list includes them.
        requireParticularsStand(database, number, note.date, lines, stored);
        if (const std::optional<StrayMove> stray = change.strayMade())
            throw ParticularNotThere(QStringLiteral("The note cannot be saved: %1.").arg(strayMoveText(database, *stray)));
        return number;
    });
}

// Collects the note's particulars while its lines are still there, because after the delete there
// would be none to check. The check itself has to follow the deletes, since it judges the moves
// that remain.
void ParticularNote::remove(db::Database& database, int number)
{
    db::runInTransaction(database, [&] {
        lockStoredNote(database, number);
        const ParticularMovesChange change(database, storedDestinations(database, number).keys());
        database.exec(QStringLiteral("DELETE FROM StockTransferDetails WHERE STNNO = ?"), {number});
        database.exec(QStringLiteral("DELETE FROM StockTransfer WHERE STNNo = ? AND NoteKind = 'I'"), {number});
        // The later moves of its particulars must still find them where they leave from.
        if (const std::optional<StrayMove> stray = change.strayMade())
            throw stores::SaveRefused(
                QStringLiteral("Note %1 cannot be deleted: %2.").arg(number).arg(strayMoveText(database, *stray)));
        database.announceChange(QStringLiteral("StockTransfer"));
    });
}

// The header decides: a quantity note or an unknown number gives nothing, while a header without
// lines gives a note with an empty list.
std::optional<ParticularNoteData> ParticularNote::find(db::Database& database, int number)
{
    QSqlQuery header = database.exec(
        QStringLiteral("SELECT dDate, remarks FROM StockTransfer WHERE STNNo = ? AND NoteKind = 'I'"), {number});
    if (!header.next())
        return std::nullopt;
    ParticularNoteData note;
    note.number = number;
    note.date = db::toDate(header.value(0));
    note.remarks = header.value(1).toString().trimmed();
    // The left joins keep a line whose particular, item or location row is gone. All four name
    // expressions go in through one arg call, so a percent sign inside one of them is not taken
    // for a placeholder.
    QSqlQuery lines = database.exec(
        QStringLiteral("SELECT d.ParticularId, %1, %2, d.fromLoc, %3, d.ToLoc, "
                       "%4 FROM StockTransferDetails d LEFT JOIN ItemDesc p ON p.particularid = d.ParticularId "
                       "LEFT JOIN Items i ON i.Itemcode = p.itemcode LEFT JOIN Location lf ON lf.LocationCode = d.fromLoc "
                       "LEFT JOIN Location lt ON lt.LocationCode = d.ToLoc WHERE d.STNNO = ? AND d.ParticularId IS NOT NULL "
                       "ORDER BY d.ParticularId")
            .arg(db::codeNameOrGoneSql(QStringLiteral("ItemDesc"), QStringLiteral("p.identifyname"),
                                       QStringLiteral("p.particularid"), QStringLiteral("d.ParticularId")),
                 purchasing::itemNameSql(QStringLiteral("p.itemcode")),
                 db::codeNameOrGoneSql(QStringLiteral("Location"), QStringLiteral("lf.LocationName"),
                                       QStringLiteral("lf.LocationCode"), QStringLiteral("d.fromLoc")),
                 db::codeNameOrGoneSql(QStringLiteral("Location"), QStringLiteral("lt.LocationName"),
                                       QStringLiteral("lt.LocationCode"), QStringLiteral("d.ToLoc"))),
        {number});
    // The columns are selected in the order of the fields of ParticularLine, which is filled by
    // position; changing one order means changing the other.
    while (lines.next())
        note.lines.append({lines.value(0).toInt(), lines.value(1).toString().trimmed(), lines.value(2).toString().trimmed(),
                           lines.value(3).toInt(), lines.value(4).toString().trimmed(), lines.value(5).toInt(),
                           lines.value(6).toString().trimmed()});
    return note;
}

QVector<int> ParticularNote::numbersOn(db::Database& database, const QDate& day)
{
    return purchasing::noteNumbersOn(
        database, QStringLiteral("SELECT STNNo FROM StockTransfer WHERE dDate = ? AND NoteKind = 'I' ORDER BY STNNo"),
        day);
}

std::optional<FoundParticular> ParticularNote::FindParticular(db::Database& database, int particularId,
                                                              const QVector<int>& leaveOut)
{
    if (leaveOut.contains(particularId))
        return std::nullopt;
    // Two moves on the latest day, note 12 to location 4 and note 15 to location 6, give 6; with
    // no move at all the home location is used. The inner join means a particular whose item is
    // gone is not found.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT p.particularid, p.identifyname, i.ITEMNAME, "
                       "COALESCE((SELECT v.toLoc FROM vw_ItemLocations v WHERE v.ParticularId = p.particularid "
                       "ORDER BY v.ddate DESC, v.STNNo DESC LIMIT 1), p.locationcode) "
                       "FROM ItemDesc p INNER JOIN Items i ON i.Itemcode = p.itemcode WHERE p.particularid = ?"),
        {particularId});
    if (!query.next())
        return std::nullopt;
    FoundParticular found{query.value(0).toInt(), query.value(1).toString().trimmed(),
                          query.value(2).toString().trimmed(), query.value(3).toInt(), QString()};
    found.locationName = database
                             .scalar(QStringLiteral("SELECT LocationName FROM Location WHERE LocationCode = ?"),
                                     {found.locationCode})
                             .toString()
                             .trimmed();
    return found;
}

QVector<purchasing::ItemRow> ParticularNote::particulars(db::Database& database)
{
    // Has the same inner join as FindParticular, so a particular without an item is missing from
    // both.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT p.particularid, p.identifyname, i.ITEMNAME FROM ItemDesc p "
                       "INNER JOIN Items i ON i.Itemcode = p.itemcode ORDER BY p.particularid"));
    QVector<purchasing::ItemRow> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
    return rows;
}

QVector<QPair<int, QString>> ParticularNote::locations(db::Database& database)
{
    return stores::Location::byName(database, false);
}

void ParticularNote::InsertIntoTemp(db::Database& database, const QDate& day)
{
    db::fillWorkTable(database, QStringLiteral("TempStockLocation"), [&](qint64 session) {
        // With home 2, a move to 5 on day 10 and one to 7 on day 20, day 15 gives 5 and day 5
        // gives 2. The second half of the union adds particulars that have moves by the day but no
        // ItemDesc row; their home is null, so their place comes from the moves alone.
        database.exec(
            QStringLiteral(
                "INSERT INTO TempStockLocation (nSessionId, ParticularId, LocationCode) "
                "SELECT ?, p.ParticularId, COALESCE((SELECT v.toLoc FROM vw_ItemLocations v "
                "WHERE v.ParticularId = p.ParticularId AND v.ddate <= ? ORDER BY v.ddate DESC, v.STNNo DESC LIMIT 1), "
                "p.LocationCode) FROM (SELECT particularid AS ParticularId, locationcode AS LocationCode FROM ItemDesc "
                "UNION SELECT DISTINCT m.ParticularId, CAST(NULL AS INTEGER) FROM vw_ItemLocations m WHERE m.ddate <= ? "
                "AND m.ParticularId NOT IN (SELECT particularid FROM ItemDesc)) p"),
            {session, day, day});
    });
}

void checkTransferLineMend(db::Database& database, const db::OrphanChange& change)
{
    // The particulars the lines move, and the one they are given: a line of
    // a quantity moves none.
    QVector<int> particulars;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT ParticularId FROM StockTransferDetails WHERE ParticularId IS NOT NULL AND %1")
                          .arg(change.rows.sql),
                      change.rows.params)
             .rows)
        particulars << row.value(0).toInt();
    // The entry is a particular's code just when the change fills ParticularId; for another column
    // it must not be read as one. If the rows hold no line with a particular, the list stays
    // empty.
    if (change.gives("ParticularId") && !particulars.isEmpty())
        particulars << change.entry.toInt();
    refuseStrayMovesAsGiven(
        database, change, particulars,
        [&database](const StrayMove& stray) {
            return QStringLiteral("Giving these lines of transfer notes another entry would leave a move astray: %1: "
                                  "nothing is changed.")
                .arg(strayMoveText(database, stray));
        },
        change.gives("ToLoc"));
}

} // namespace stock
