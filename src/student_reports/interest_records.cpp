/*
 * Reads classes, divisions, students and interest items for the report window, and writes the
 * ticked choice into work tables. The reading functions turn a query into a list of texts or of
 * key and name pairs. The two Fill functions work inside db::fillWorkTable, number their rows from
 * 1 in nSeq and hand them to a RowChunks, whose finish has to follow the last add.
 */
#include "student_reports/interest_records.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>

namespace student_reports::InterestRecords {

namespace {

// COALESCE is needed because joining NULL with || makes the whole name NULL. The blanks stay when
// a part is missing: "Asha", no middle name, "Rao" and no initials give "Asha  Rao ". The query
// must name the Students table s.
const QString kStudentName = QStringLiteral(
    "COALESCE(s.sfirstname, '') || ' ' || COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') || ' '"
    " || COALESCE(s.sinitials, '')");

// Expects the key in the query's first column and the name in its second; no rows give an empty
// list.
QVector<ListedEntry> entries(QSqlQuery query)
{
    QVector<ListedEntry> result;
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString()});
    return result;
}

QStringList firstColumn(QSqlQuery query)
{
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

struct WorkTable {
    const char* table;
    const char* idColumn;
};

// Names the work table of a kind and its item id column, which differs between the tables. Both
// are spliced into the SQL text, since a placeholder can't stand for a table or column, so they
// must stay constants.
WorkTable workTableOf(Interest interest)
{
    switch (interest) {
    case Interest::Language:
        return {"tempLanguages", "nLanguageid"};
    case Interest::SpecialAttention:
        return {"tempsplattn", "id"};
    case Interest::Hobbies:
        break;
    }
    // Hobbies breaks out of the switch to arrive here, so the function returns a value on every
    // path.
    return {"tempHobbies", "id"};
}

} // namespace

QStringList ClassNames(db::Database& database)
{
    return firstColumn(database.exec(QStringLiteral("SELECT sclassname FROM Classes ORDER BY nclassid")));
}

QStringList DivisionLetters(db::Database& database, const QString& className)
{
    const db::BoundQuery divisions = academic::divisionNamesOfAnyYearQuery(className);
    return firstColumn(database.exec(divisions.sql, divisions.params));
}

QVector<ListedEntry> AllStudents(db::Database& database)
{
    return entries(database.exec(QStringLiteral("SELECT s.sAdmnNo, %1 FROM Students s ORDER BY s.sAdmnNo").arg(kStudentName)));
}

// EXISTS rather than a join keeps a student to one row even when StudentClass holds that class and
// division for several years. Both sides of each comparison pass through rtrim and name_key, so
// trailing blanks make no difference.
QVector<ListedEntry> StudentsOf(db::Database& database, const QString& className, const QString& division)
{
    return entries(database.exec(
        QStringLiteral("SELECT s.sAdmnNo, %1 FROM Students s WHERE EXISTS (SELECT 1 FROM StudentClass t"
                       " INNER JOIN Classes c ON c.nclassid = t.nclassid"
                       " WHERE t.sadmnno = s.sAdmnNo AND name_key(rtrim(c.sclassname)) = name_key(rtrim(?))"
                       " AND name_key(rtrim(t.cdivisionid)) = name_key(rtrim(?)))"
                       " ORDER BY s.sAdmnNo")
            .arg(kStudentName),
        {className, division}));
}

QVector<ListedEntry> Items(db::Database& database, Interest interest)
{
    switch (interest) {
    case Interest::Language:
        return entries(database.exec(QStringLiteral("SELECT nLanguageId, tLanguage FROM Languages ORDER BY nLanguageId")));
    case Interest::SpecialAttention:
        return entries(database.exec(QStringLiteral("SELECT id, Name FROM SplAttn ORDER BY id")));
    case Interest::Hobbies:
        break;
    }
    return entries(database.exec(QStringLiteral("SELECT id, Name FROM Hobbies ORDER BY id")));
}

// Crosses the ticked items with one class and division, or with all of them. Items 3 and 7 for
// divisions A and B of one class give A/3, A/7, B/3, B/7 with nSeq 1 to 4. With allClasses set,
// className and division are ignored.
void FillItems(db::Database& database, Interest interest, const QVector<int>& itemIds, bool allClasses,
               const QString& className, const QString& division)
{
    const WorkTable work = workTableOf(interest);
    const QString table = QString::fromLatin1(work.table);
    db::fillWorkTable(database, table, [&](qint64 session) {
        if (itemIds.isEmpty())
            return;
        db::RowChunks rows(
            database,
            [&](const QString& valueRows) {
                // This arg overload fills all the markers in one pass. The column order must match
                // the values given to rows.add: session, sequence, item id, class, division.
                return QStringLiteral("INSERT INTO %1 (nSessionId, nSeq, %2, sClassname, cdivisionid) VALUES %3")
                    .arg(table, QString::fromLatin1(work.idColumn), valueRows);
            },
            QStringLiteral("(?, ?, ?, ?, ?)"));
        // Lives outside writeRows so that the numbering runs on from one division to the next.
        int seq = 0;
        const auto writeRows = [&](const QString& name, const QString& letter) {
            for (const int id : itemIds)
                rows.add({session, ++seq, id, name, letter});
        };
        if (!allClasses) {
            writeRows(className, division);
            // This path returns early and so needs its own finish.
            rows.finish();
            return;
        }
        // Read to the end before writing: a connection runs one statement at a time.
        QSqlQuery query = database.exec(QStringLiteral("SELECT DISTINCT c.nclassid, c.sclassname, cd.divisionid"
                                                       " FROM Classes c"
                                                       " INNER JOIN ClassDivision cd ON cd.classid = c.nclassid"
                                                       " ORDER BY c.nclassid, cd.divisionid"));
        // The inner join leaves out a class without divisions, so it gets no rows here.
        QList<QPair<QString, QString>> divisions;
        while (query.next())
            divisions.append({query.value(1).toString(), query.value(2).toString()});
        for (const auto& [name, letter] : divisions)
            writeRows(name, letter);
        rows.finish();
    });
}

void FillStudents(db::Database& database, const QStringList& admissionNumbers)
{
    db::fillWorkTable(database, QStringLiteral("tempStudents"), [&](qint64 session) {
        if (admissionNumbers.isEmpty())
            return;
        db::RowChunks rows(
            database,
            [](const QString& valueRows) {
                // The column order differs from FillItems: the admission number comes first, then
                // session and sequence, as in rows.add below.
                return QStringLiteral("INSERT INTO tempStudents (sadmnno, nSessionId, nSeq) VALUES ") + valueRows;
            },
            QStringLiteral("(?, ?, ?)"));
        int seq = 0;
        for (const QString& admnNo : admissionNumbers)
            rows.add({admnNo, session, ++seq});
        rows.finish();
    });
}

} // namespace student_reports::InterestRecords
