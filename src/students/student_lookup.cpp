/*
 * Read-only queries on Students for pick lists, counts and paging. The functions share no state:
 * active only builds its statement and leaves running it to the caller, while the others run
 * theirs at once and return plain values. Name expressions are spliced into the SQL text, whereas
 * callers' values are bound.
 */
#include "students/student_lookup.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace students::lookup {

namespace {

// Both spaces stay when there is no middle name, so "A" and "B" give "A  B".
const QLatin1String kFirstMiddleLast{
    "sfirstname || ' ' || COALESCE(smiddlename, '') || ' ' || COALESCE(slastname, '')"};
const QLatin1String kFirstLast{"sfirstname || '  ' || COALESCE(slastname, '')"};

} // namespace

QList<NamedStudent> byFirstName(db::Database& database, const QString& beginning)
{
    // Sorting by sadmnno after the name keeps namesakes in a fixed order.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT sadmnno, %1 AS name FROM Students WHERE name_key(sfirstname) LIKE name_key(?) "
                       "ESCAPE '\\' ORDER BY %2, sadmnno")
            .arg(kFirstMiddleLast, database.dialect().nameOrder(kFirstMiddleLast)),
        {db::literalPrefixPattern(beginning)});
    QList<NamedStudent> students;
    while (query.next())
        students.append({query.value(0).toString(), query.value(1).toString()});
    return students;
}

db::BoundQuery active(db::Database& database)
{
    return {QStringLiteral("SELECT sadmnno, %1 AS Name FROM Students WHERE sactive = 'Y' ORDER BY %2, sadmnno")
                .arg(kFirstLast, database.dialect().nameOrder(kFirstLast)),
            {}};
}

int activeCount(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'Y'")).toInt();
}

int count(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM Students")).toInt();
}

QVariant numberAt(db::Database& database, int position)
{
    // Positions start at 0, which gives the first number in the order.
    return database.scalar(QStringLiteral("SELECT sAdmnNo FROM Students ORDER BY sAdmnNo LIMIT 1 OFFSET ?"),
                           {position});
}

QDate joinDate(db::Database& database, const QString& admnNo)
{
    return db::toDate(database.scalar(QStringLiteral("SELECT djoindate FROM Students WHERE sAdmnNo = ?"), {admnNo}));
}

} // namespace students::lookup
