/*
 * Stores and reads assessment terms, with one column list shared by the insert, the update and the
 * read, so a column added there reaches all three. SaveTerm makes its name check and its write in
 * one transaction under one lock, which keeps two workstations from both passing the check with
 * the same name. An insert also writes the id and the year; an update leaves both alone.
 */
#include "school_year/terms.h"

#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <limits>

namespace school_year {

namespace {

// Every column of a term but its id and its year, which only a new term writes.
const db::ColumnList<TermEntry>& termColumns()
{
    using Columns = db::ColumnList<TermEntry>;
    // Both date columns are written as they are and come back through db::toDate.
    const auto date = [](const char* column, QDate TermEntry::*member) {
        return Columns::converted(column, member, [](const QDate& date) { return QVariant(date); }, db::toDate);
    };
    static const Columns list{
        Columns::converted("Term", &TermEntry::name, [](const QString& name) { return QVariant(name); }),
        date("termStart", &TermEntry::start), date("termEnd", &TermEntry::end),
        Columns::field("TermDays", &TermEntry::days)};
    return list;
}

} // namespace

bool Terms::SaveTerm(db::Database& database, const TermEntry& term, bool adding, int yearId)
{
    return db::runInTransaction(database, [&] {
        // Names are looked for and written by one workstation at a time.
        db::lockName(database, QStringLiteral("Terms.names"));
        // A stored term is checked in the year of its own row, not in yearId, because the program
        // may be working in another year.
        const QVariant year = adding
            ? QVariant(yearId)
            : database.scalar(QStringLiteral("SELECT nYearID FROM Terms WHERE Termid = ?"), {term.id});
        QString sql = QStringLiteral("SELECT Termid FROM Terms WHERE name_key(rtrim(Term)) = name_key(rtrim(?)) AND nYearID = ?");
        QVariantList params{term.name.trimmed(), year};
        // Leaves the term itself out of the search; otherwise saving it with its name unchanged
        // would find its own row.
        if (!adding) {
            sql += QStringLiteral(" AND Termid <> ?");
            params << term.id;
        }
        if (database.scalar(sql, params).isValid())
            return false;
        // The values must keep the order of the columns: id, year, then those of the column list.
        if (adding)
            database.exec(QStringLiteral("INSERT INTO Terms (Termid, nYearID, %1) VALUES (?, ?, %2)")
                              .arg(termColumns().names(), termColumns().placeholders()),
                          QVariantList{db::claimShownId(database, QStringLiteral("Terms"), QStringLiteral("Termid"),
                                                        std::numeric_limits<int>::max(), term.id),
                                       yearId}
                              + termColumns().values(term));
        else
            database.exec(QStringLiteral("UPDATE Terms SET %1 WHERE Termid = ?").arg(termColumns().assignments()),
                          termColumns().updatedValues(term) + QVariantList{term.id});
        database.announceChange(QStringLiteral("Terms"));
        return true;
    });
}

db::BoundQuery Terms::ListQuery()
{
    return {QStringLiteral("SELECT Termid, Term FROM Terms ORDER BY Termid"), {}};
}

std::optional<TermEntry> Terms::Find(db::Database& database, int termId)
{
    // The id is not part of the column list, so it is selected and read on its own.
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT Termid, %1 FROM Terms WHERE Termid = ?").arg(termColumns().selected()), {termId});
    if (rows.rows.isEmpty())
        return std::nullopt;
    const QSqlRecord row = rows.record(0);
    TermEntry term;
    term.id = row.value(QStringLiteral("Termid")).toInt();
    termColumns().read(term, row);
    return term;
}

} // namespace school_year
