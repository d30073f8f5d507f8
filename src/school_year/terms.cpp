#include "school_year/terms.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <limits>

namespace school_year {

bool Terms::SaveTerm(db::Database& database, const TermEntry& term, bool adding, int yearId)
{
    db::Transaction transaction(database);
    // Names are looked for and written by one workstation at a time.
    db::lockName(database, QStringLiteral("Terms.names"));
    const QVariant year = adding
        ? QVariant(yearId)
        : database.scalar(QStringLiteral("SELECT nYearID FROM Terms WHERE Termid = ?"), {term.id});
    QString sql = QStringLiteral("SELECT Termid FROM Terms WHERE name_key(rtrim(Term)) = name_key(rtrim(?)) AND nYearID = ?");
    QVariantList params{term.name.trimmed(), year};
    if (!adding) {
        sql += QStringLiteral(" AND Termid <> ?");
        params << term.id;
    }
    if (database.scalar(sql, params).isValid())
        return false;
    if (adding)
        database.exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {db::claimShownId(database, QStringLiteral("Terms"), QStringLiteral("Termid"),
                                        std::numeric_limits<int>::max(), term.id),
                       term.name, term.start, term.end, yearId, term.days});
    else
        database.exec(QStringLiteral("UPDATE Terms SET Term = ?, termStart = ?, termEnd = ?, TermDays = ? "
                                     "WHERE Termid = ?"),
                      {term.name, term.start, term.end, term.days, term.id});
    database.announceChange(QStringLiteral("Terms"));
    transaction.commit();
    return true;
}

db::BoundQuery Terms::ListQuery()
{
    return {QStringLiteral("SELECT Termid, Term FROM Terms ORDER BY Termid"), {}};
}

std::optional<TermEntry> Terms::Find(db::Database& database, int termId)
{
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT Termid, Term, termStart, termEnd, TermDays FROM Terms WHERE Termid = ?"), {termId});
    if (rows.rows.isEmpty())
        return std::nullopt;
    const QVariantList& row = rows.rows.first();
    return TermEntry{row.at(0).toInt(), row.at(1).toString(), db::toDate(row.at(2)), db::toDate(row.at(3)),
                     row.at(4).toInt()};
}

} // namespace school_year
