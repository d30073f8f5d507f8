#include "timetable/timetable_store.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"

#include "staff/teachers.h"
#include "timetable/cell_text.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace timetable {

bool hasStoredTimetable(db::Database& database, int classId)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM TimeTableHdr WHERE nclassid = ?"), {classId}).toInt() > 0;
}

namespace {

constexpr qlonglong kLargestHeader = 2147483647;

struct Employee {
    QString code;
    QString shortName;
    QString name;
};

} // namespace

void saveTimetables(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows)
{
    QHash<QString, Employee> byCode;
    QHash<QString, Employee> byShortName;
    {
        QSqlQuery employees = database.exec(QStringLiteral(
            "SELECT Emp_Code, Short_Name, COALESCE(Other_Names, '') || ' ' || COALESCE(SurName, '') FROM Employee ORDER BY Emp_Code"));
        while (employees.next()) {
            const Employee employee{employees.value(0).toString(), employees.value(1).toString().trimmed(),
                                    employees.value(2).toString().trimmed()};
            byCode.insert(employee.code, employee);
            const QString key = employee.shortName.toUpper();
            if (!key.isEmpty() && !byShortName.contains(key))
                byShortName.insert(key, employee);
        }
    }

    // The employee an entry names: by its code, else by the short name it shows.
    const auto employeeOf = [&](const StoredEntry& entry) {
        if (!entry.teacherCode.isEmpty() && byCode.contains(entry.teacherCode))
            return byCode.value(entry.teacherCode);
        if (!entry.teacher.isEmpty())
            return byShortName.value(entry.teacher.trimmed().toUpper());
        return Employee();
    };
    // The classes, divisions and teachers the rows name, each once.
    QSet<int> classesNamed;
    QSet<QString> divisionsNamed;
    QSet<QString> teachersNamed;
    for (const StoredDayRow& row : rows) {
        classesNamed.insert(row.classId);
        divisionsNamed.insert(row.division);
        for (const StoredEntry& entry : row.entries)
            teachersNamed.insert(employeeOf(entry).code);
    }
    QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {}}, {QStringLiteral("Division"), {}},
                                  staff::namedStaff(teachersNamed.values())};
    for (const int classId : classesNamed)
        named[0].keys << classId;
    for (const QString& division : divisionsNamed)
        named[1].keys << division;

    db::runInTransaction(database, [&] {
        // The lock of the header ids comes first: a second workstation waits here
        // and deletes only after this save's rows are in.
        const int firstHeader = db::nextId(database, QStringLiteral("TimeTableHdr"), QStringLiteral("nTTHDR"), kLargestHeader);
        // Before the stored weeks go: a code only they name is saved again as it stands.
        db::refuseDeletedCodes(database, named, QStringLiteral("the timetable is not saved."));
        // The classes' stored weeks go in one statement a table, whatever the
        // number of classes.
        const QString classes = db::numberListValue(classIds);
        const QString classList = database.dialect().numberList();
        database.exec(QStringLiteral("DELETE FROM TimeTableDet WHERE nfkTTHDR IN "
                                     "(SELECT nTTHDR FROM TimeTableHdr WHERE nclassid IN %1)")
                          .arg(classList),
                      {classes});
        database.exec(QStringLiteral("DELETE FROM TimeTableHdr WHERE nclassid IN %1").arg(classList), {classes});
        // A detail names its header: every header is written before the details.
        db::RowChunks headers(database,
                              db::insertStatement(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid)")),
                              QStringLiteral("(?, ?, ?, ?)"));
        int header = firstHeader;
        for (const StoredDayRow& row : rows)
            headers.add({header++, row.row, row.classId, row.division});
        headers.finish();
        db::RowChunks details(database,
                              db::insertStatement(QStringLiteral(
                                  "INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, "
                                  "nRow, nCol, nEntry)")),
                              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        header = firstHeader;
        for (const StoredDayRow& row : rows) {
            QHash<int, int> entryOfColumn;
            for (const StoredEntry& entry : row.entries) {
                const Employee employee = employeeOf(entry);
                const int number = ++entryOfColumn[entry.column];
                const QVariant code = employee.code.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(employee.code);
                const QVariant name = employee.name.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(employee.name);
                details.add({header, row.row, row.day, entry.column, entry.subject, code, entry.teacher, name, row.row,
                             entry.column, number});
            }
            ++header;
        }
        details.finish();
        // A school's first save fills the tables from empty: the server plans
        // the statements on them again for what they now hold, instead of
        // keeping plans made for empty tables until its next statistics run.
        if (firstHeader == 1 && !rows.isEmpty())
            db::gatherStatistics(database, {QStringLiteral("TimeTableHdr"), QStringLiteral("TimeTableDet")});
        database.announceChange(QStringLiteral("TimeTableHdr"));
        database.announceChange(QStringLiteral("TimeTableDet"));
    });
}

QVector<TeacherLesson> storedTeacherLessons(db::Database& database, const QVector<int>& exceptClassIds)
{
    QVector<TeacherLesson> lessons;
    // The classes left out stay on the server: a check of the whole school's
    // grid would otherwise fetch every stored lesson only to drop it.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.tempid, d.sDay, d.speriod, h.nclassid, COALESCE(c.sclassname, ''), h.cdivisionid FROM TimeTableDet d "
                       "JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR LEFT JOIN Classes c ON c.nclassid = h.nclassid "
                       "WHERE d.tempid IS NOT NULL AND d.tempid <> '' AND h.nclassid NOT IN %1 "
                       "ORDER BY d.tempid, d.sDay, d.speriod, h.nclassid, h.cdivisionid")
            .arg(database.dialect().numberList()),
        {db::numberListValue(exceptClassIds)});
    while (rows.next())
        lessons << TeacherLesson{rows.value(0).toString().trimmed(), rows.value(1).toString().trimmed(), rows.value(2).toInt(),
                                 rows.value(3).toInt(), rows.value(4).toString().trimmed(), rows.value(5).toString().trimmed()};
    return lessons;
}

QVector<StoredPeriod> storedTeacherPeriods(db::Database& database, const QVector<int>& exceptClassIds)
{
    QVector<StoredPeriod> periods;
    for (const TeacherLesson& lesson : storedTeacherLessons(database, exceptClassIds)) {
        const int day = dayCodes().indexOf(lesson.day);
        if (day >= 0)
            periods << StoredPeriod{lesson.teacherCode, day, lesson.column};
    }
    return periods;
}

QVector<LoadedEntry> storedEntries(db::Database& database, const QVector<int>& classIds)
{
    QVector<LoadedEntry> entries;
    for (const int classId : classIds) {
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT h.nclassid, h.cdivisionid, d.sDay, d.speriod, d.sshortname, d.tShortName, d.tempid "
                           "FROM TimeTableDet d JOIN TimeTableHdr h ON h.nTTHDR = d.nfkTTHDR WHERE h.nclassid = ? "
                           "ORDER BY h.id, h.nTTHDR, d.speriod, d.nEntry"),
            {classId});
        while (rows.next()) {
            LoadedEntry entry;
            entry.classId = rows.value(0).toInt();
            entry.division = rows.value(1).toString().trimmed();
            entry.day = rows.value(2).toString().trimmed();
            entry.column = rows.value(3).toInt();
            entry.subject = rows.value(4).toString().trimmed();
            entry.teacher = rows.value(5).toString().trimmed();
            entry.teacherCode = rows.value(6).toString().trimmed();
            entries << entry;
        }
    }
    return entries;
}

} // namespace timetable
