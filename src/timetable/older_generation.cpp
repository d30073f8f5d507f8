/*
 * Spreads a class's subjects over the slots of a week in the work table TempSubjects, then reads
 * and removes those rows. InsertTempSubjectsTeachersOld does the filling and has to run first;
 * tempSubjectRows returns one division's rows in the order asked for, and deleteTempSubjectRow
 * takes out a single one. The rows carry a session id, and reading and deleting are limited to
 * db::sessionId. ordinaryWeeklyPeriods sums the class subjects directly and does not depend on the
 * fill.
 */
#include "timetable/older_generation.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace timetable {

int InsertTempSubjectsTeachersOld(db::Database& database, int yearId, int classId, int weekDays, const QVector<int>& columns)
{
    int written = 0;
    db::fillWorkTable(database, QStringLiteral("TempSubjects"), [&](qint64 session) {
        // A fill run again after another workstation's lock numbers from one again.
        written = 0;
        QStringList divisions;
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT divisionid FROM ClassDivision WHERE classid = ? AND nyearid = ? ORDER BY divisionid"), {classId, yearId});
        while (rows.next())
            divisions << rows.value(0).toString().trimmed();
        // The lists parts and last run in parallel: the flag at position p belongs to the part at
        // p, so whatever adds to one must add to the other.
        struct Subject {
            int id;
            QString shortName;
            double hours;
            bool doubles;
            QVector<QPair<int, QString>> parts; // sub-subjects with their last-period flag in the id's place
            QVector<int> last;
        };
        QVector<Subject> subjects;
        QSqlQuery subjectRows = database.exec(
            QStringLiteral("SELECT s.nsubjectid, COALESCE(s.sshortname, s.ssubjectname), cs.hoursperweek, cs.doubleperiods, s.lastperiod "
                           "FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                           "WHERE cs.nclassid = ? AND cs.nyearid = ? ORDER BY s.nsubjectid, cs.ngroupid"),
            {classId, yearId});
        // Each subject's own last-period flag, at the same index as in subjects. It is held apart
        // until it is known whether the subject has sub-subjects, whose own flags are used
        // instead.
        QVector<int> ownLast;
        while (subjectRows.next()) {
            subjects << Subject{subjectRows.value(0).toInt(), subjectRows.value(1).toString().trimmed(),
                                subjectRows.value(2).toDouble(), subjectRows.value(3).toInt() != 0, {}, {}};
            ownLast << (subjectRows.value(4).toInt() != 0 ? 1 : 0);
        }
        for (int k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects[k];
            QSqlQuery subs = database.exec(
                QStringLiteral("SELECT nsubjectid, COALESCE(sshortname, ssubjectname), lastperiod FROM Subjects WHERE nMainId = ? "
                               "ORDER BY nsubjectid"),
                {subject.id});
            while (subs.next()) {
                subject.parts << qMakePair(subs.value(0).toInt(), subs.value(1).toString().trimmed());
                subject.last << (subs.value(2).toInt() != 0 ? 1 : 0);
            }
            // A subject without sub-subjects becomes its own single part, so the loop below writes
            // at least one row for each slot the subject takes.
            if (subject.parts.isEmpty()) {
                subject.parts << qMakePair(subject.id, subject.shortName);
                subject.last << ownLast[k];
            }
        }
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO TempSubjects (nSessionId, id, nrow, ncol, nclassid, divisionid, nsubjectid, sshortname, hrsweek, "
            "doubleperiods, lastperiod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Each division starts again at the first subject, so all divisions of the class get the
        // same sequence; only the ids run on.
        for (const QString& division : divisions) {
            int current = 0;
            int given = 0;
            // With subjects A of 2 hours and B of 3 and two columns, day 1 gets A and A, day 2
            // gets B and B, and day 3 gets B in its first column and nothing in its second.
            for (int day = 1; day <= weekDays; ++day)
                for (const int column : columns) {
                    // A loop rather than a single test, so that several subjects in a row whose
                    // hours round to 0 are all passed over. Halves round up: 2.5 hours take three
                    // slots, 0.4 takes none.
                    while (current < subjects.size() && given >= int(std::lround(subjects[current].hours))) {
                        ++current;
                        given = 0;
                    }
                    // Once the subjects are used up, the remaining slots of the week get no row.
                    if (current >= subjects.size())
                        continue;
                    const Subject& subject = subjects[current];
                    // All parts share the slot's day and column and differ by id. The slot counts
                    // once towards the hours, so a subject of 2 hours with three parts writes six
                    // rows, each with the subject's full hours in hrsweek.
                    for (int p = 0; p < subject.parts.size(); ++p)
                        insert.exec({session, ++written, day, column, classId, division, subject.parts[p].first,
                                     subject.parts[p].second, subject.hours, subject.doubles ? 1 : 0, subject.last[p]});
                    ++given;
                }
        }
    });
    return written;
}

// The filter adds only fixed text and no placeholder, so the same three parameters serve every
// kind. All keeps the empty filter and the order by hours; equal hours fall back to the id, which
// follows slot order within a division.
QVector<TempSubjectRow> tempSubjectRows(db::Database& database, int classId, const QString& division, TempRows which)
{
    QString filter;
    QString order = QStringLiteral(" ORDER BY hrsweek DESC, id");
    if (which == TempRows::Ordinary) {
        filter = QStringLiteral(" AND lastperiod <> 1");
        order = QStringLiteral(" ORDER BY id");
    } else if (which == TempRows::LastPeriod) {
        filter = QStringLiteral(" AND lastperiod = 1");
    }
    QVector<TempSubjectRow> found;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT id, nrow, ncol, sshortname, hrsweek FROM TempSubjects WHERE nSessionId = ? AND nclassid = ? "
                       "AND divisionid = ?")
            + filter + order,
        {db::sessionId(database), classId, division});
    while (rows.next())
        found << TempSubjectRow{rows.value(0).toInt(), rows.value(1).toInt(), rows.value(2).toInt(),
                                rows.value(3).toString().trimmed(), rows.value(4).toDouble()};
    return found;
}

// Session, id, division, class, day and column all have to match, so a row that is no longer in
// the table as it was read deletes nothing.
void deleteTempSubjectRow(db::Database& database, int classId, const QString& division, const TempSubjectRow& row)
{
    database.exec(QStringLiteral("DELETE FROM TempSubjects WHERE nSessionId = ? AND id = ? AND divisionid = ? AND nclassid = ? "
                                 "AND nrow = ? AND ncol = ?"),
                  {db::sessionId(database), row.id, division, classId, row.row, row.column});
}

// The sum is not rounded, unlike the slots in the fill. A class without such subjects sums to
// NULL, which reads as 0.
double ordinaryWeeklyPeriods(db::Database& database, int yearId, int classId)
{
    return database
        .scalar(QStringLiteral("SELECT sum(cs.hoursperweek) FROM ClassSubjects cs JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                               "WHERE s.lastperiod <> 1 AND cs.nclassid = ? AND cs.nyearid = ?"),
                {classId, yearId})
        .toDouble();
}

} // namespace timetable
