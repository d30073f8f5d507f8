#include "academic/class_year_tables.h"

#include "platform/db/code_references.h"
#include "platform/db/shown_entries.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"

#include <QSet>

namespace academic {

namespace {

// The lock of a class's divisions of a year: their replacement takes it
// alone, the saves placing pupils in them take it shared.
QString classDivisionsLock(int yearId, int classId)
{
    return QStringLiteral("ClassDivision.%1-%2").arg(yearId).arg(classId);
}

// A class by its name; one gone under an earlier release by its key.
QString classNameOf(db::Database& database, int classId)
{
    const QVariant name = database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
    return name.isValid() ? name.toString().trimmed() : db::goneCodeName(QStringLiteral("Classes"), classId);
}

// A division the save takes out of the class's year stays while pupils of
// that year or its class teacher stand in it; the refusal names them.
void refuseRemovingOccupiedDivisions(db::Database& database, int yearId, int classId,
                                     const QVector<ClassDivisionRow>& kept)
{
    QSet<QString> keptNames;
    for (const ClassDivisionRow& row : kept)
        keptNames.insert(row.division.trimmed());
    const QStringList stored = database.firstColumnTexts(
        QStringLiteral("SELECT divisionid FROM ClassDivision WHERE classid = ? AND nyearid = ? ORDER BY divisionid"),
        {classId, yearId});
    for (const QString& storedName : stored) {
        const QString division = storedName.trimmed();
        if (keptNames.contains(division))
            continue;
        // Every kind of row standing in it, with the rows.
        struct Standing {
            const char* table;
            const char* column;
            const char* users;
            const char* where;
        };
        static const Standing standing[] = {
            {"StudentClass", "cdivisionid", "pupils' placements",
             "r.nYearID = ? AND r.nclassid = ? AND r.cdivisionid = ?"},
            {"ClassTeacher", "cdivisionId", "its class teacher",
             "r.nyearid = ? AND r.nClassId = ? AND r.cdivisionId = ?"}};
        const QVariantList ofDivision{yearId, classId, division};
        QStringList users;
        for (const Standing& rows : standing) {
            const QString table = QLatin1String(rows.table);
            const QString where = QLatin1String(rows.where);
            if (database.scalar(QStringLiteral("SELECT 1 FROM %1 r WHERE %2 LIMIT 1").arg(table, where), ofDivision)
                    .isValid())
                users << db::rowsInWords(database, table, QLatin1String(rows.column), QLatin1String(rows.users), where,
                                         ofDivision);
        }
        if (!users.isEmpty())
            throw db::CodeRefusal(QStringLiteral("The division \"%1\" of the class \"%2\" is used by %3: it cannot "
                                                 "be removed.")
                                      .arg(division, classNameOf(database, classId), users.join(QStringLiteral("; "))));
    }
}

// Whether the class and the division are both stored: a row keeping one
// gone under an earlier release stands in no class division of the year
// until the list gives it one that exists.
bool namesClassAndDivisionStored(db::Database& database, int classId, const QString& division)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM Classes WHERE nclassid = ? AND EXISTS (SELECT 1 FROM Division "
                               "WHERE divname = ?)"),
                {classId, division.trimmed()})
        .isValid();
}

// The divisions of the ClassDivision rows (CD) matching `classRows`, each
// once, those gone under an earlier release left out.
QString divisionNamesSql(const QString& classRows)
{
    return QStringLiteral("SELECT DISTINCT CD.divisionid AS division, CD.divisionid AS shown FROM ClassDivision CD "
                          "WHERE %1 AND EXISTS (SELECT 1 FROM Division D WHERE D.divname = CD.divisionid) ORDER BY 1")
        .arg(classRows);
}

const QString kRowsOfClassNamed = QStringLiteral(
    "CD.classid IN (SELECT nclassid FROM Classes WHERE name_key(rtrim(sclassname)) = name_key(rtrim(?)))");

} // namespace

db::BoundQuery classDivisionNamesQuery()
{
    return classDivisionNamesQuery(0, 0);
}

db::BoundQuery classDivisionNamesQuery(int yearId, int classId)
{
    return {divisionNamesSql(QStringLiteral("CD.nyearid = ? AND CD.classid = ?")), {yearId, classId}};
}

db::BoundQuery classDivisionNamesQuery(int yearId, const QString& className)
{
    return {divisionNamesSql(QStringLiteral("CD.nyearid = ? AND ") + kRowsOfClassNamed), {yearId, className}};
}

db::BoundQuery divisionNamesOfAnyYearQuery(int classId)
{
    return {divisionNamesSql(QStringLiteral("CD.classid = ?")), {classId}};
}

db::BoundQuery divisionNamesOfAnyYearQuery(const QString& className)
{
    return {divisionNamesSql(kRowsOfClassNamed), {className}};
}

db::BoundQuery classesSettingDivisionsQuery(int yearId)
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes UNION SELECT DISTINCT CD.classid, %1 "
                           "FROM ClassDivision CD WHERE CD.nyearid = ? "
                           "AND NOT EXISTS (SELECT 1 FROM Classes C WHERE C.nclassid = CD.classid) ORDER BY 1")
                .arg(db::goneCodeNameSql(QStringLiteral("Classes"), QStringLiteral("CD.classid"))),
            {yearId}};
}

QVector<StoredClassDivision> classDivisionsOf(db::Database& database, int yearId, int classId)
{
    QVector<StoredClassDivision> found;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT CD.divisionid, CD.ngroupid, G.sgroupname, D.divname "
                                                  "FROM ClassDivision CD "
                                                  "LEFT JOIN Groups G ON G.ngroupid = CD.ngroupid "
                                                  "LEFT JOIN Division D ON D.divname = CD.divisionid "
                                                  "WHERE CD.classid = ? AND CD.nyearid = ? "
                                                  "ORDER BY CD.divisionid"),
                                   {classId, yearId});
    while (rows.next())
        found.push_back({rows.value(0).toString(), rows.value(1).toInt(), rows.value(2).toString(),
                         rows.value(3).isNull()});
    return found;
}

void replaceClassDivisions(db::Database& database, int yearId, int classId, const QVector<ClassDivisionRow>& rows,
                           const QVector<db::ShownEntry>& shown)
{
    db::runInTransaction(database, [&] {
        QVariantList divisions;
        QVariantList groups;
        QVector<QVariantList> written;
        for (const ClassDivisionRow& row : rows) {
            divisions << row.division;
            groups << row.groupId;
            written << QVariantList{row.division, row.groupId, classId};
        }
        // The codes first, as the list's mend of rows naming one gone takes
        // its lock before the class's.
        QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {classId}},
                                      {QStringLiteral("Division"), divisions},
                                      {QStringLiteral("Groups"), groups}};
        db::lockNamedCodes(database, named);
        // One save of a class's divisions at a time: a second workstation waits,
        // then replaces what the first stored. The saves placing pupils in
        // them wait too, so a division is never removed under a pupil.
        db::lockName(database, classDivisionsLock(yearId, classId));
        // A row stored now naming a division, group or class that went under
        // an earlier release is written again as it stands; a gone class's
        // rows may all be taken off, but none added.
        const QVector<QVariantList> kept =
            db::keptCodesOfRows(database, QStringLiteral("ClassDivision"),
                                {QStringLiteral("divisionid"), QStringLiteral("ngroupid"), QStringLiteral("classid")},
                                QStringLiteral("classid = ? AND nyearid = ?"), {classId, yearId}, written);
        named[0].kept = rows.isEmpty() ? QVariantList{classId} : kept.at(2);
        named[1].kept = kept.at(0);
        named[2].kept = kept.at(1);
        db::refuseDeletedCodes(database, named, QStringLiteral("the class's divisions are not saved."));
        db::refuseReplacedEntries(database, shown, QStringLiteral("the class's divisions are not saved."));
        refuseRemovingOccupiedDivisions(database, yearId, classId, rows);
        database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, ?)"));
            for (const ClassDivisionRow& row : rows)
                insert.exec({yearId, classId, row.division, row.groupId});
        }
        database.announceChange(QStringLiteral("ClassDivision"));
    });
}

QVector<StoredClassSubject> classSubjectsOf(db::Database& database, int yearId, int classId, int groupId)
{
    QVector<StoredClassSubject> found;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT CS.nsubjectid, SB.ssubjectname, CS.hoursperweek, CS.doubleperiods, CS.doublenos, "
                       "CS.afterbreak, CS.nWhichBreak, CS.IsMust, SB.nsubjectid FROM ClassSubjects CS "
                       "LEFT JOIN Subjects SB ON CS.nsubjectid = SB.nsubjectid "
                       "WHERE CS.nclassid = ? AND CS.ngroupid = ? AND CS.nyearid = ? ORDER BY CS.nsubjectid"),
        {classId, groupId, yearId});
    while (rows.next()) {
        const ClassSubjectRow row{rows.value(0).toInt(),      rows.value(2).toDouble(),
                                  rows.value(3).toInt() != 0, rows.value(4).toInt(),
                                  rows.value(5).toInt() != 0, rows.value(6).toInt(),
                                  rows.value(7).toInt() != 0};
        // A subject gone under an earlier release is shown by its key, and
        // kept on a save that keeps its row.
        found.push_back({row, rows.value(8).isNull() ? db::goneCodeName(QStringLiteral("Subjects"), row.subjectId)
                                                     : rows.value(1).toString()});
    }
    return found;
}

QString classSubjectsLock(int yearId, int classId, int groupId)
{
    return QStringLiteral("ClassSubjects.%1-%2-%3").arg(yearId).arg(classId).arg(groupId);
}

void replaceClassSubjects(db::Database& database, int yearId, int classId, int groupId,
                          const QVector<ClassSubjectRow>& rows, const QString& shownClassName)
{
    db::runInTransaction(database, [&] {
        QVariantList subjects;
        for (const ClassSubjectRow& row : rows)
            subjects << row.subjectId;
        // The codes first, as the list's mend of rows naming one gone takes
        // its lock before the class's week's.
        QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {classId}},
                                      {QStringLiteral("Groups"), {groupId}},
                                      {QStringLiteral("Subjects"), subjects}};
        db::lockNamedCodes(database, named);
        // One save of a class's subjects at a time: a second workstation waits,
        // then replaces what the first stored.
        db::lockName(database, classSubjectsLock(yearId, classId, groupId));
        named[2].kept = db::storedCodes(database, QStringLiteral("ClassSubjects"), QStringLiteral("nsubjectid"),
                                        QStringLiteral("nclassid = ? AND ngroupid = ? AND nyearid = ?"),
                                        {classId, groupId, yearId});
        db::refuseDeletedCodes(database, named, QStringLiteral("the class's subjects are not saved."));
        // The class and the subjects are still those the window showed.
        QVector<db::ShownEntry> shown{{QStringLiteral("Classes"), classId, shownClassName}};
        for (const ClassSubjectRow& row : rows)
            shown << db::ShownEntry{QStringLiteral("Subjects"), row.subjectId, row.subjectName};
        db::refuseReplacedEntries(database, shown, QStringLiteral("the class's subjects are not saved."));
        database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nclassid = ? AND ngroupid = ? AND nyearid = ?"),
                      {classId, groupId, yearId});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert =
                database.prepare(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, "
                                                "hoursperweek, doubleperiods, doublenos, afterbreak, nWhichBreak, IsMust) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const ClassSubjectRow& row : rows)
                insert.exec({yearId, classId, groupId, row.subjectId, row.hoursPerWeek, row.doublePeriods ? 1 : 0,
                             row.doublePeriods ? row.doubleNos : 0, row.afterBreak ? 1 : 0,
                             row.afterBreak ? row.whichBreak : 0, row.isMust ? 1 : 0});
        }
        database.announceChange(QStringLiteral("ClassSubjects"));
    });
}

namespace {

// What the list of rows naming deleted entries may do instead of giving rows
// a class and division the class does not run that year: another, or the
// division added to the class's year first.
QString unrunDivisionRoutes()
{
    return QStringLiteral(": give them another class or division, or first give the class that division in %1, signed "
                          "in to the rows' year")
        .arg(shell::menuPath("mnuClassDivision"));
}

} // namespace

void refuseRemovedClassDivision(db::Database& database, int yearId, int classId, const QString& division,
                                const QString& notSaved, bool stored, bool offered)
{
    db::lockNamesShared(database, {classDivisionsLock(yearId, classId)});
    // A blank division names none.
    if (stored || division.trimmed().isEmpty())
        return;
    const QVariantList found = database
                                   .firstRow(QStringLiteral("SELECT count(*), COALESCE(sum(CASE WHEN divisionid = ?"
                                                            " THEN 1 ELSE 0 END), 0) FROM ClassDivision"
                                                            " WHERE nyearid = ? AND classid = ?"),
                                             {division.trimmed(), yearId, classId})
                                   .value_or(QVariantList{});
    if (found.value(1).toInt() > 0)
        return;
    if (offered ? found.value(0).toInt() == 0 : !namesClassAndDivisionStored(database, classId, division))
        return;
    throw db::CodeRefusal(
        QStringLiteral("The class \"%1\" has no division \"%2\" in the year%3: %4")
            .arg(classNameOf(database, classId), division.trimmed(),
                 offered ? QStringLiteral(" (it may have been removed at another workstation)") : unrunDivisionRoutes(),
                 notSaved));
}

void refuseTakingOutOccupiedDivisions(db::Database& database, const db::BoundQuery& rows)
{
    const db::QueryRows taken = database.readAll(
        QStringLiteral("SELECT DISTINCT nyearid, classid FROM ClassDivision WHERE %1 ORDER BY nyearid, classid")
            .arg(rows.sql),
        rows.params);
    for (const QVariantList& yearClass : taken.rows) {
        const int yearId = yearClass.value(0).toInt();
        const int classId = yearClass.value(1).toInt();
        db::lockName(database, classDivisionsLock(yearId, classId));
        // The class's other divisions stay.
        QVector<ClassDivisionRow> staying;
        for (const QString& division : database.firstColumnTexts(
                 QStringLiteral("SELECT divisionid FROM ClassDivision WHERE nyearid = ? AND classid = ? AND NOT (%1)")
                     .arg(rows.sql),
                 QVariantList{yearId, classId} + rows.params))
            staying.push_back({division, 0});
        refuseRemovingOccupiedDivisions(database, yearId, classId, staying);
    }
}

QVector<ClassDivisionMended> classDivisionsMended(db::Database& database, const db::OrphanChange& change,
                                                  const QString& table, const QString& yearColumn,
                                                  const QString& classColumn, const QString& divisionColumn,
                                                  const QStringList& others)
{
    QStringList columns{yearColumn, classColumn, divisionColumn};
    columns += others;
    for (QString& column : columns)
        column = db::checkedIdentifier(column);
    const db::QueryRows rows = database.readAll(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                                    .arg(columns.join(QStringLiteral(", ")),
                                                         db::checkedIdentifier(table), change.rows.sql),
                                                change.rows.params);
    const bool classGiven = change.gives(classColumn.toLatin1().constData());
    const bool divisionGiven = change.gives(divisionColumn.toLatin1().constData());
    QVector<ClassDivisionMended> mended;
    for (const QVariantList& row : rows.rows) {
        ClassDivisionMended one{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toString().trimmed(), 0,
                                QString(), row.mid(3)};
        one.classAfter = classGiven ? change.entry.toInt() : one.classId;
        one.divisionAfter = divisionGiven ? change.entry.toString().trimmed() : one.division;
        mended.push_back(one);
    }
    return mended;
}

void deleteClassYearRows(db::Database& database, int classId, int yearId)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = ? AND nyearid = ?"), {classId, yearId});
        database.exec(QStringLiteral("DELETE FROM ClassSubjects WHERE nclassid = ? AND nyearid = ?"), {classId, yearId});
        database.announceChange(QStringLiteral("ClassDivision"));
        database.announceChange(QStringLiteral("ClassSubjects"));
    });
}

} // namespace academic
