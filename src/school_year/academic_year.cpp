/*
 * Supplies the queries on the AcademicYear table that lists and windows choose or check a year by.
 * Some functions only hand out SQL text; the others run at once on the database passed in, and
 * nothing is kept between calls.
 */
#include "school_year/academic_year.h"

#include "platform/db/database.h"

#include <QSqlQuery>

#include <limits>

namespace school_year {

QString AcademicYears::RowsSql()
{
    return QStringLiteral("SELECT nyearid, speriod, dfromdate, dtodate FROM AcademicYear ORDER BY nyearid");
}

db::BoundQuery AcademicYears::ListQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear ORDER BY nyearid"), {}};
}

db::BoundQuery AcademicYears::UnorderedListQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear"), {}};
}

int AcademicYears::NextYearId(db::Database& database)
{
    // The largest int is the upper bound here, the same limit the year window passes when it
    // claims the id on save.
    return db::proposedId(database, QStringLiteral("AcademicYear"), QStringLiteral("nYearID"),
                          std::numeric_limits<int>::max());
}

bool AcademicYears::PeriodTaken(db::Database& database, const QString& period, int yearId)
{
    // A valid scalar means a matching row was found. Leaving out yearId lets a stored year be
    // saved again under its own period.
    return database
        .scalar(QStringLiteral("SELECT nYearID FROM AcademicYear WHERE name_key(rtrim(speriod)) = name_key(rtrim(?)) "
                               "AND nYearID <> ?"),
                {period, yearId})
        .isValid();
}

QVariant AcademicYears::FirstDayOf(db::Database& database, int yearId)
{
    return database.scalar(QStringLiteral("SELECT dfromdate FROM AcademicYear WHERE nyearid = ?"), {yearId});
}

std::optional<QString> AcademicYears::TermOutsideDays(db::Database& database, int yearId, const QDate& from,
                                                     const QDate& to)
{
    // The same lock as a term's save: a term saved at this moment is seen.
    db::lockName(database, QStringLiteral("Terms.names"));
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT Term, termStart, termEnd FROM Terms WHERE nYearID = ? ORDER BY termStart, Termid"), {yearId});
    while (query.next()) {
        const QDate start = db::toDate(query.value(1));
        const QDate end = db::toDate(query.value(2));
        // Both end days count as inside: for a year from 01/06/2024 to 31/03/2025 a term starting
        // on 01/06/2024 passes and one ending on 01/04/2025 is refused. The rows come by start
        // day, so the earliest offending term is the one named.
        if (start < from || end > to) {
            const QString shown = QStringLiteral("dd/MM/yyyy");
            return QStringLiteral("The term %1 runs from %2 to %3, outside the year's days: change the term first.")
                .arg(query.value(0).toString().trimmed(), start.toString(shown), end.toString(shown));
        }
    }
    return std::nullopt;
}

} // namespace school_year
