/*
 * Reads a student's languages, attention areas and hobbies and replaces them on save. Each kind is
 * stored as rows that link an admission number to a code table. The readers of languages and areas
 * also return rows whose code is gone, so that a caller can hand them back on a save. Each save
 * checks its codes, deletes all the student's rows of that kind and inserts the given ones, in
 * that order and in one transaction. A row the caller leaves out is therefore removed.
 */
#include "admission/student_interests.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "students/student_window_parts.h"

#include <QSqlQuery>

namespace admission {

namespace {

// Appends its own WHERE, so the select passed in must not have one. The select and the column name
// become part of the SQL text and must be fixed names; the excluded ids are bound as values.
db::BoundQuery codesExcept(const QString& select, const QString& idColumn, const QVariantList& excluded)
{
    QString sql = select;
    // With nothing excluded, the condition is dropped, because an empty NOT IN () is not standard
    // SQL.
    if (!excluded.isEmpty())
        sql += QStringLiteral(" WHERE %1 NOT IN (%2)").arg(idColumn, students::placeholders(excluded.size()));
    sql += QStringLiteral(" ORDER BY %1").arg(idColumn);
    return {sql, excluded};
}

// The student's rows of a list: name, detail, id, and the list's own key,
// null for a code gone under an earlier release, which is named by its key
// (and kept on a save that keeps the row).
QList<InterestLine> linesOf(db::Database& database, const QString& sql, const QString& admnNo, const QString& codeTable)
{
    QList<InterestLine> lines;
    QSqlQuery query = database.exec(sql, {admnNo});
    // Columns are read by position: 0 name, 1 detail, 2 the id in the student's row, 3 the code
    // table's key. If a student has language 5 and Languages has no row 5, column 3 is null, the
    // id stays 5 and the name comes from goneCodeName().
    while (query.next())
        lines.append({query.value(2),
                      query.value(3).isNull() ? db::goneCodeName(codeTable, query.value(2)) : query.value(0).toString(),
                      query.value(1).toString()});
    return lines;
}

} // namespace

QList<InterestLine> StudentInterests::hobbies() const
{
    QList<InterestLine> hobbies;
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT Id, Name FROM Hobbies ORDER BY Id"));
    // A hobby has no detail, so the last field stays empty.
    while (query.next())
        hobbies.append({query.value(0), query.value(1).toString(), QString()});
    return hobbies;
}

db::BoundQuery StudentInterests::languagesExcept(const QVariantList& excluded)
{
    return codesExcept(QStringLiteral("SELECT nLanguageId, tLanguage FROM Languages"), QStringLiteral("nLanguageId"),
                       excluded);
}

db::BoundQuery StudentInterests::attentionAreasExcept(const QVariantList& excluded)
{
    return codesExcept(QStringLiteral("SELECT id, Name FROM SplAttn"), QStringLiteral("id"), excluded);
}

QVariant StudentInterests::languageId(const QString& name) const
{
    return m_database.scalar(QStringLiteral("SELECT nLanguageid FROM Languages WHERE tlanguage = ?"), {name});
}

QVariant StudentInterests::attentionAreaId(const QString& name) const
{
    return m_database.scalar(QStringLiteral("SELECT id FROM SplAttn WHERE name = ?"), {name});
}

QList<InterestLine> StudentInterests::languagesOf(const QString& admnNo) const
{
    // The left join matters: an inner join would drop a row whose language is gone, and the next
    // save, which deletes all rows first, would then lose it. The four columns must keep the order
    // that linesOf() reads.
    return linesOf(m_database,
                   QStringLiteral("SELECT L.tLanguage, S.cStatus, S.nLanguageId, L.nLanguageId FROM StudLang S "
                                  "LEFT JOIN Languages L ON L.nLanguageId = S.nLanguageId WHERE S.sadmnno = ? "
                                  "ORDER BY S.nLanguageId"),
                   admnNo, QStringLiteral("Languages"));
}

QList<InterestLine> StudentInterests::attentionOf(const QString& admnNo) const
{
    return linesOf(m_database,
                   QStringLiteral("SELECT A.Name, S.vDescription, S.Id, A.id FROM StudAttn S "
                                  "LEFT JOIN SplAttn A ON A.id = S.Id WHERE S.sadmnno = ? ORDER BY S.Id"),
                   admnNo, QStringLiteral("SplAttn"));
}

QVariantList StudentInterests::hobbyIdsOf(const QString& admnNo) const
{
    QVariantList ids;
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT id FROM vw_gethobbies WHERE sadmnno = ?"), {admnNo});
    while (query.next())
        ids << query.value(0);
    return ids;
}

QVariantList StudentInterests::goneHobbiesOf(const QString& admnNo) const
{
    return db::goneStoredCodes(m_database, QStringLiteral("StudHobbies"), QStringLiteral("Id"), QStringLiteral("Hobbies"),
                               QStringLiteral("r.sadmnno = ?"), {admnNo});
}

namespace {

QVariantList lineIds(const QList<InterestLine>& lines)
{
    QVariantList ids;
    // The save loops skip lines by this same test, so the codes checked are exactly the codes
    // inserted.
    for (const InterestLine& line : lines)
        if (line.id.isValid() && !line.id.isNull())
            ids << line.id.toInt();
    return ids;
}

// Refuses a code of the list `codeTable` deleted meanwhile, but for those the
// student's rows of `table` hold now in `column`, which the save keeps as they
// stand: read once the codes are locked, as the list's mend of those rows
// left them.
void refuseDeletedCodesOfStudent(db::Database& database, const QString& codeTable, const QVariantList& ids,
                                 const QString& table, const QString& column, const QString& admnNo)
{
    // The lambda returns one list of stored codes, matching the single code table passed in.
    db::refuseDeletedCodes(database, {{codeTable, ids}}, QStringLiteral("the student is not saved."), [&] {
        return QVector<QVariantList>{db::storedCodes(database, table, column, QStringLiteral("sadmnno = ?"), {admnNo})};
    });
}

} // namespace

// Each list keeps the codes it names until the student's save commits: their
// deletion takes the same locks, and a code deleted meanwhile refuses the save.
void StudentInterests::saveLanguages(const QString& admnNo, const QList<InterestLine>& lines)
{
    db::runInTransaction(m_database, [&] {
        // The check must come before the DELETE, because it reads the codes the student's rows
        // hold now. After the DELETE there would be none, and a gone code the student may keep
        // would be refused.
        refuseDeletedCodesOfStudent(m_database, QStringLiteral("Languages"), lineIds(lines), QStringLiteral("StudLang"),
                                    QStringLiteral("nLanguageId"), admnNo);
        m_database.exec(QStringLiteral("DELETE FROM StudLang WHERE sadmnno = ?"), {admnNo});
        // Lines without an id are skipped. Only the first character of the detail is stored,
        // "Good" as "G". Repeated ids are not filtered out here.
        for (const InterestLine& line : lines)
            if (line.id.isValid() && !line.id.isNull())
                m_database.exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES (?, ?, ?)"),
                                {admnNo, line.id.toInt(), line.detail.left(1)});
    });
}

void StudentInterests::saveAttention(const QString& admnNo, const QList<InterestLine>& lines)
{
    db::runInTransaction(m_database, [&] {
        refuseDeletedCodesOfStudent(m_database, QStringLiteral("SplAttn"), lineIds(lines), QStringLiteral("StudAttn"),
                                    QStringLiteral("Id"), admnNo);
        m_database.exec(QStringLiteral("DELETE FROM StudAttn WHERE sadmnno = ?"), {admnNo});
        // Unlike a language's detail, an area's description is stored at full length, with outer
        // blanks trimmed.
        for (const InterestLine& line : lines)
            if (line.id.isValid() && !line.id.isNull())
                m_database.exec(QStringLiteral("INSERT INTO StudAttn (sadmnno, Id, vDescription) VALUES (?, ?, ?)"),
                                {admnNo, line.id.toInt(), line.detail.trimmed()});
    });
}

void StudentInterests::saveHobbies(const QString& admnNo, const QVariantList& hobbyIds)
{
    db::runInTransaction(m_database, [&] {
        refuseDeletedCodesOfStudent(m_database, QStringLiteral("Hobbies"), hobbyIds, QStringLiteral("StudHobbies"),
                                    QStringLiteral("Id"), admnNo);
        // An empty list of ids is valid and leaves the student without hobbies.
        m_database.exec(QStringLiteral("DELETE FROM StudHobbies WHERE sadmnno = ?"), {admnNo});
        // Ids are inserted as given, without the test for null used for languages and areas, so
        // the caller must pass real ids, including those of gone hobbies that are to stay.
        for (const QVariant& id : hobbyIds)
            m_database.exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES (?, ?)"), {admnNo, id});
    });
}

} // namespace admission
