#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace stock {

// Every save that moves a particular, rewrites or deletes a note that moves
// one, or changes where one first stood, takes the particular's lock inside
// its transaction before it reads where the particular stands: the others
// touching the same particular wait until it ends (ids in ascending order).
void lockParticulars(db::Database& database, QVector<int> particularIds);

// A move of a particular that takes it from a place where it does not stand:
// its note and date, the place it leaves (fromLoc) and where the particular
// stands then (its original location, or where the moves before left it).
struct StrayMove {
    int particularId = 0;
    int note = 0;
    QDate date;
    int fromLoc = 0;
    int standsAt = 0;
};

// "note N of dd/mm/yyyy would then move particular P out of PLACE, where it
// does not stand (it would stand at PLACE)": what a refusal names.
QString strayMoveText(db::Database& database, const StrayMove& move);

// A change of the moves or the original locations of some particulars (a note
// deleted or rewritten, an original location corrected). Made inside the
// change's transaction before anything of it is written, it locks the
// particulars and notes which of their moves leave from a place where the
// particular does not stand. strayMade(), once the change is written, gives
// the first move of theirs (by particular, date and note) that now does and
// did not before: the change would leave a move taking a particular from
// where it is not. A move astray before the change does not stop it.
class ParticularMovesChange {
public:
    ParticularMovesChange(db::Database& database, const QVector<int>& particularIds);
    std::optional<StrayMove> strayMade() const;

private:
    // Every move of the particulars that leaves from where its particular does not stand.
    QVector<StrayMove> strayMoves() const;

    db::Database& m_database;
    QVector<int> m_particulars;
    QSet<QPair<int, int>> m_strayBefore; // particular and note
};

} // namespace stock
