#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/db_error.h"
#include "purchasing/purchase_lookups.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace stock {

// One line of a transfer note of item particulars: a particular moved from one location to another.
struct ParticularLine {
    int particularId = 0;
    QString identifyName; // the words of a particular gone under an earlier release
    QString itemName;
    int fromLoc = 0;
    QString fromName;
    int toLoc = 0;
    QString toName;
};

struct ParticularNoteData {
    int number = 0; // 0 for a note not saved yet
    QDate date;
    QString remarks;
    QVector<ParticularLine> lines;
};

// A particular as found for a new line, with where it stands now.
struct FoundParticular {
    int particularId = 0;
    QString identifyName;
    QString itemName;
    int locationCode = 0;
    QString locationName;
};

// A move refused because its particular does not stand where the line takes
// it from, or because a later move takes it out of that place, or a line taken
// off because a later move would then take the particular out of a place
// where it does not stand; nothing of the note was written.
class ParticularNotThere : public db::DbError {
public:
    explicit ParticularNotThere(const QString& description) : db::DbError(Kind::Other, -1, description) {}
};

// The transfer notes of item particulars (kind 'I' of StockTransfer and
// StockTransferDetails) and where each particular stands.
class ParticularNote {
public:
    // Saves a new note under the next number of either kind, or rewrites a
    // stored one under its own number (header updated, lines replaced), in one
    // transaction, under a lock on each particular it moves or moved. Each line
    // must leave from where its particular stands on the note's date, and the
    // particular's next move must not leave from that place; no later move of
    // a particular taken off the note may then leave from where it does not
    // stand (ParticularNotThere).
    static int save(db::Database& database, const ParticularNoteData& note);
    // Deletes the note, its lines first, in one transaction, under the locks
    // of its particulars; refused (stores::SaveRefused, naming the move) when
    // a later move of one of them would then leave from where it does not stand.
    static void remove(db::Database& database, int number);
    // The note with its lines; a line whose particular or location was
    // deleted keeps its codes with empty names. Nothing for a quantity note.
    static std::optional<ParticularNoteData> find(db::Database& database, int number);
    // The numbers of the notes of a day, in number order.
    static QVector<int> numbersOn(db::Database& database, const QDate& day);
    // The particular of the number with the destination of its latest move
    // (of all notes, whatever their date; the later note of one day wins),
    // or its home location; nothing for an unknown particular or one of `leaveOut`.
    static std::optional<FoundParticular> FindParticular(db::Database& database, int particularId,
                                                         const QVector<int>& leaveOut);
    // Every particular (number, identification, item name), by number.
    static QVector<purchasing::ItemRow> particulars(db::Database& database);
    // Every location (code, name), by name.
    static QVector<QPair<int, QString>> locations(db::Database& database);
    // This workstation's rows of TempStockLocation: where every particular
    // stands on the day (the destination of its latest move dated on or
    // before it, the later note of one day winning; else its home location).
    static void InsertIntoTemp(db::Database& database, const QDate& day);
};

// The check of the list of rows naming deleted entries for transfer note
// lines given another particular, destination or note: the particulars'
// moves kept from straying, as the note's save keeps them, under their locks.
void checkTransferLineMend(db::Database& database, const db::OrphanChange& change);

} // namespace stock
