/*
 * Finds moves that take a particular from a place where it does not stand, and tells those a
 * change brings about from those already there. ParticularMovesChange locks the particulars and
 * walks their moves before the change, then strayMade walks them again once it is written and
 * compares. Both walks go through strayMoves.
 */
#include "stores/particular_moves.h"

#include "platform/db/database.h"
#include "stores/location.h"

#include <algorithm>

namespace stock {

void lockParticulars(db::Database& database, QVector<int> particularIds)
{
    // Sorted and without repeats, {9, 4, 9} asks for 4 and then 9, so two saves sharing
    // particulars ask in the same order and do not each hold what the other waits for.
    std::sort(particularIds.begin(), particularIds.end());
    particularIds.erase(std::unique(particularIds.begin(), particularIds.end()), particularIds.end());
    QStringList names;
    names.reserve(particularIds.size());
    for (int id : std::as_const(particularIds))
        names << QStringLiteral("ItemDesc.place.%1").arg(id);
    db::lockNames(database, names);
}

QString strayMoveText(db::Database& database, const StrayMove& move)
{
    return QStringLiteral("note %1 of %2 would then move particular %3 out of %4, where it does not stand (it would "
                          "stand at %5)")
        .arg(move.note)
        .arg(move.date.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(move.particularId)
        .arg(stores::Location::nameOf(database, move.fromLoc), stores::Location::nameOf(database, move.standsAt));
}

ParticularMovesChange::ParticularMovesChange(db::Database& database, const QVector<int>& particularIds)
    : m_database(database), m_particulars(particularIds)
{
    // The locks come before the first walk, so that no other save taking them can alter the moves
    // between the two walks.
    lockParticulars(database, particularIds);
    for (const StrayMove& move : strayMoves())
        m_strayBefore.insert({move.particularId, move.note});
}

std::optional<StrayMove> ParticularMovesChange::strayMade() const
{
    // A move is known by particular and note alone: one astray before stays excused even if its
    // date or places have changed since.
    for (const StrayMove& move : strayMoves())
        if (!m_strayBefore.contains({move.particularId, move.note}))
            return move;
    return std::nullopt;
}

QVector<StrayMove> ParticularMovesChange::strayMoves() const
{
    QVector<StrayMove> strays;
    if (m_particulars.isEmpty())
        return strays;
    // Each particular walked from where it first stood (unknown for one
    // deleted since), its moves by date and then note number.
    const db::QueryRows moves = m_database.readAll(
        QStringLiteral("SELECT v.ParticularId, v.STNNo, v.ddate, v.fromLoc, v.toLoc, p.locationcode "
                       "FROM vw_ItemLocations v LEFT JOIN ItemDesc p ON p.particularid = v.ParticularId "
                       "WHERE v.ParticularId IN %1 ORDER BY v.ParticularId, v.ddate, v.STNNo")
            .arg(m_database.dialect().numberList()),
        {db::numberListValue(m_particulars)});
    int particular = 0;
    QVariant place;
    for (int row = 0; row < moves.rows.size(); ++row) {
        const QVariantList& move = moves.rows.at(row);
        if (row == 0 || move.at(0).toInt() != particular) {
            particular = move.at(0).toInt();
            place = move.at(5);
        }
        // With no known first place the particular's first move cannot be judged; its destination
        // becomes the place the next one is checked against.
        if (!place.isNull() && place.toInt() != move.at(3).toInt())
            strays.append({particular, move.at(1).toInt(), db::toDate(move.at(2)), move.at(3).toInt(), place.toInt()});
        // Taken from the move even when it was astray, so one break is reported once: from place
        // 1, the moves 1 to 2, 3 to 4 and 4 to 5 give a single stray, the second, standing at 2.
        place = move.at(4);
    }
    return strays;
}

} // namespace stock
