#include "timetable/teacher_groups.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"

#include <QSqlQuery>
#include <QVariant>

namespace timetable {

namespace {
const QString kShownName = QStringLiteral(
    "COALESCE(m.tTitle, '') || COALESCE(m.tfirstname, '') || COALESCE(m.tlastname, '')");
// The same name read from the staff list itself (alias e), as a save
// compares the teacher shown with the one his code names now.
const QString kShownNameOfEmployee =
    QStringLiteral("COALESCE(e.Title, '') || COALESCE(e.Other_Names, '') || COALESCE(e.SurName, '')");

// The class, subject and teacher of each row as the window showed them.
QVector<db::ShownEntry> shownEntriesOf(const QVector<TeacherGroupRow>& rows)
{
    QVector<db::ShownEntry> shown;
    for (const TeacherGroupRow& row : rows) {
        shown << db::ShownEntry{QStringLiteral("Classes"), row.classId, row.className}
              << db::ShownEntry{QStringLiteral("Subjects"), row.subjectId, row.subjectName};
        db::ShownEntry teacher = staff::shownTeacher(row.teacherCode, row.teacherName);
        teacher.wordsSql = kShownNameOfEmployee;
        shown << teacher;
    }
    return shown;
}
} // namespace

QVector<TeacherGroupRow> storedTeacherGroups(db::Database& database)
{
    QVector<TeacherGroupRow> groups;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT g.nClassID, c.sclassname, g.nSubjectID, s.ssubjectname, g.tEmpID, %1, g.nGroupNo, "
                       "c.nclassid, s.nsubjectid, m.tempid "
                       "FROM TeacherGroup g LEFT JOIN Classes c ON c.nclassid = g.nClassID "
                       "LEFT JOIN Subjects s ON s.nsubjectid = g.nSubjectID LEFT JOIN Emp_Master m ON m.tempid = g.tEmpID")
            .arg(kShownName));
    while (rows.next()) {
        TeacherGroupRow row{rows.value(0).toInt(),    rows.value(1).toString(), rows.value(2).toInt(),
                            rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString(),
                            rows.value(6).toInt()};
        // A row naming what went under an earlier release is shown, its words in the name's place.
        const struct {
            int found;
            QString* name;
            const char* codeTable;
            QVariant key;
        } names[] = {{7, &row.className, "Classes", row.classId},
                     {8, &row.subjectName, "Subjects", row.subjectId},
                     {9, &row.teacherName, "Employee", row.teacherCode}};
        for (const auto& name : names)
            if (rows.value(name.found).isNull()) {
                *name.name = db::goneCodeName(QLatin1String(name.codeTable), name.key);
                row.namesGone = true;
            }
        groups << row;
    }
    return groups;
}

void saveTeacherGroups(db::Database& database, const QVector<TeacherGroupRow>& typedRows)
{
    // Each teacher as the staff list spells his code: '007' is '7'.
    QVector<TeacherGroupRow> rows = typedRows;
    for (TeacherGroupRow& row : rows)
        row.teacherCode = staff::storedTeacherCode(row.teacherCode);
    QVariantList classes;
    QVariantList subjects;
    QStringList teachers;
    QVector<QVariantList> written;
    for (const TeacherGroupRow& row : rows) {
        classes << row.classId;
        subjects << row.subjectId;
        teachers << row.teacherCode;
        written << QVariantList{row.classId, row.subjectId, row.teacherCode};
    }
    db::runInTransaction(database, [&] {
        // The codes first, as the list's mend of rows naming one gone takes it.
        const QVector<db::NamedCodes> named{{QStringLiteral("Classes"), classes},
                                            {QStringLiteral("Subjects"), subjects},
                                            staff::namedStaff(teachers)};
        db::lockNamedCodes(database, named);
        // One workstation at a time replaces the list: a second waits and then
        // replaces the first's rows, instead of writing beside them.
        db::lockName(database, QStringLiteral("TeacherGroup.rows"));
        // Before the stored rows go: a row naming a class, subject or teacher
        // gone under an earlier release is saved again as it stands.
        db::refuseDeletedCodes(database, named, QStringLiteral("the teacher groups are not saved."), [&] {
            const QVector<QVariantList> kept = db::keptCodesOfRows(
                database, QStringLiteral("TeacherGroup"),
                {QStringLiteral("nClassID"), QStringLiteral("nSubjectID"), QStringLiteral("tEmpID")},
                QStringLiteral("1 = 1"), {}, written);
            QStringList keptTeachers;
            for (const QVariant& code : kept.at(2))
                keptTeachers << code.toString();
            return QVector<QVariantList>{kept.at(0), kept.at(1), staff::namedStaff(keptTeachers).keys};
        });
        db::refuseReplacedEntries(database, shownEntriesOf(rows), QStringLiteral("the teacher groups are not saved."));
        database.exec(QStringLiteral("DELETE FROM TeacherGroup"));
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO TeacherGroup (nClassID, nSubjectID, tEmpID, nGroupNo) VALUES (?, ?, ?, ?)"));
        for (const TeacherGroupRow& row : rows)
            insert.exec({row.classId, row.subjectId, row.teacherCode, row.groupNo});
        database.announceChange(QStringLiteral("TeacherGroup"));
    });
}

namespace {

IdNames idNames(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    IdNames rows;
    QSqlQuery query = database.exec(sql, params);
    while (query.next())
        rows << qMakePair(query.value(0), query.value(1).toString());
    return rows;
}

} // namespace

IdNames groupClasses(db::Database& database)
{
    return idNames(database, QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"));
}

IdNames groupSubjects(db::Database& database, int classId, int yearId)
{
    return idNames(database,
                   QStringLiteral("SELECT cs.nsubjectid, s.ssubjectname FROM ClassSubjects cs "
                                  "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid WHERE cs.nclassid = ? AND cs.nyearid = ? "
                                  "ORDER BY cs.ngroupid, cs.nsubjectid"),
                   {classId, yearId});
}

IdNames teachingStaff(db::Database& database)
{
    return idNames(database,
                   QStringLiteral("SELECT m.tempid, %1 FROM Emp_Master m WHERE m.cTeachStatus = '1' ORDER BY m.tempid").arg(kShownName));
}

std::optional<QString> staffCodeByShownName(db::Database& database, const QString& shownName)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT m.tempid FROM Emp_Master m WHERE %1 = ? ORDER BY m.tempid").arg(kShownName), {shownName});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toString();
}

} // namespace timetable
