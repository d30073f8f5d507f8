#include "attendance/student_absent.h"

#include "attendance/attendance_calendar.h"
#include "attendance/attendance_kinds.h"
#include "attendance/month_locks.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"

#include <QSet>
#include <QSqlQuery>
#include <utility>

namespace attendance {

namespace {

const QString kTable = QStringLiteral("StudentAbsent");

QDate firstOfMonth(int calendarYear, int month)
{
    return QDate(calendarYear, month, 1);
}

QDate lastOfMonth(int calendarYear, int month)
{
    const QDate first = firstOfMonth(calendarYear, month);
    return first.isValid() ? QDate(calendarYear, month, first.daysInMonth()) : QDate();
}

} // namespace

QVector<SheetStudent> sheetStudents(db::Database& database, int yearId, int classId, const QString& division)
{
    const QString name = QStringLiteral(
        "COALESCE(S.sfirstname, '') || ' ' || COALESCE(S.slastname, ' ') || ' ' || COALESCE(S.sinitials, ' ')");
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT COALESCE(SC.nClassNo, 0), S.sAdmnNo, %1, S.sfirstname FROM Students S "
                       "INNER JOIN StudentClass SC ON SC.sadmnno = S.sAdmnNo "
                       "WHERE SC.nclassid = ? AND SC.cdivisionid = ? AND SC.nYearID = ? AND S.sactive = 'Y' "
                       "ORDER BY %2, S.sAdmnNo")
            .arg(name, database.dialect().nameOrder(name)),
        {classId, division, yearId});
    QVector<SheetStudent> students;
    while (rows.next())
        students.push_back({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString(),
                            rows.value(3).toString()});
    return students;
}

QHash<int, CalendarDay> calendarDaysOfMonth(db::Database& database, int yearId, int calendarYear, int month)
{
    QHash<int, CalendarDay> days;
    const QDate first = firstOfMonth(calendarYear, month);
    if (!first.isValid())
        return days;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT dholiday, type FROM Holidays WHERE nyearid = ? AND dholiday BETWEEN ? AND ?"),
        {yearId, first, lastOfMonth(calendarYear, month)});
    while (rows.next()) {
        CalendarDay& day = days[db::toDate(rows.value(0)).day()];
        if (rows.value(1).toString().trimmed() == QLatin1String("W"))
            day.weeklyOff = true;
        else
            day.holiday = true;
    }
    return days;
}

StoredMonth storedKindsOfMonth(db::Database& database, int yearId, int classId, const QString& division,
                               int calendarYear, int month)
{
    StoredMonth stored;
    const QDate first = firstOfMonth(calendarYear, month);
    if (!first.isValid())
        return stored;
    // Read from the division's students by their keys: the CROSS JOIN keeps SQLite from walking the
    // whole school's month through the date index, and the unary plus keeps the year out of the
    // index choice, so each student's month is one range of the key (student, date) on both databases.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT A.sadmnno, A.dateabsent, A.flag FROM StudentClass SC "
                       "INNER JOIN Students S ON S.sAdmnNo = SC.sadmnno CROSS JOIN StudentAbsent A "
                       "WHERE SC.nYearID = ? AND SC.nclassid = ? AND SC.cdivisionid = ? AND S.sactive = 'Y' "
                       "AND A.sadmnno = SC.sadmnno AND +A.nyearid = SC.nYearID "
                       "AND A.dateabsent BETWEEN ? AND ?"),
        {yearId, classId, division, first, lastOfMonth(calendarYear, month)});
    while (rows.next())
        stored[rows.value(0).toString()][db::toDate(rows.value(1)).day()] = rows.value(2).toString().trimmed();
    return stored;
}

namespace {

// The classes, divisions and terms (one list each, in that order) that the
// students' stored days from `first` to `last` name.
QVector<QVariantList> storedCodesOfDays(db::Database& database, const QStringList& students, const QDate& first,
                                        const QDate& last)
{
    QVector<QVariantList> codes(3);
    for (const QVariantList& row : database
                                       .readAll(QStringLiteral("SELECT DISTINCT nClassID, DivisionID, nTermID FROM StudentAbsent "
                                                               "WHERE sadmnno IN (SELECT t FROM %1 k) AND dateabsent BETWEEN ? AND ?")
                                                    .arg(database.dialect().textList()),
                                                {db::textListValue(students), first, last})
                                       .rows)
        for (qsizetype at = 0; at < codes.size(); ++at)
            codes[at] << row.value(at);
    return codes;
}

// A stored day takes the columns the sheet writes from the row offered for
// it (excluded) only where one of them differs.
QString updateOfChangedDays()
{
    QStringList set;
    QStringList changed;
    for (const char* column :
         {"nyearid", "flag", "nHrs", "nWeekno", "cWeek", "nTermID", "nMon", "fDay", "nClassID", "DivisionID"}) {
        set << QStringLiteral("%1 = excluded.%1").arg(QLatin1String(column));
        changed << QStringLiteral("StudentAbsent.%1 IS DISTINCT FROM excluded.%1").arg(QLatin1String(column));
    }
    return QStringLiteral("DO UPDATE SET %1 WHERE %2").arg(set.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR ")));
}

} // namespace

int saveMonth(db::Database& database, const MonthSheet& sheet, const QDate& today, QStringList* passedOver)
{
    if (passedOver)
        passedOver->clear();
    const int lastDay = lastRecordedDay(sheet.calendarYear, sheet.month, today);
    if (lastDay == 0)
        return 0;
    const QDate first = firstOfMonth(sheet.calendarYear, sheet.month);
    const QDate last(sheet.calendarYear, sheet.month, lastDay);
    // A student listed twice is saved as last listed.
    QHash<QString, qsizetype> lastListed;
    QStringList listed;
    for (qsizetype k = 0; k < sheet.students.size(); ++k) {
        if (!lastListed.contains(sheet.students[k].first))
            listed << sheet.students[k].first;
        lastListed.insert(sheet.students[k].first, k);
    }

    const auto [written, notHeld] = db::runInTransaction(database, [&] {
        // The class, division and term first: the list's mend of days naming
        // one gone takes its lock, then the months'.
        const QVector<db::NamedCodes> named{{QStringLiteral("Classes"), {sheet.classId}},
                                            {QStringLiteral("Division"), {sheet.division}},
                                            {QStringLiteral("Terms"), {sheet.termId}}};
        db::lockNamedCodes(database, named);
        // One save of a pupil's month at a time, whichever classes' sheets list
        // the pupil (one moved between two sheets' readings): the later save
        // waits, then replaces the earlier one's days with its own. The class
        // division's month keeps its saves and a reset of it in turn. Other
        // pupils' months are saved meanwhile. One statement, the names in one
        // order, so that two saves never each hold what the other waits for.
        QStringList locks{divisionMonthLock(sheet.yearId, sheet.month, sheet.classId, sheet.division)};
        for (const QString& admnNo : listed)
            locks << pupilMonthLock(admnNo, first);
        lockMonths(database, locks);
        // The month's stored days of the sheet's students, which it replaces,
        // keep a class, division or term gone under an earlier release as it
        // stands; they are read only when one of the sheet's is not stored.
        db::refuseDeletedCodes(database, named, QStringLiteral("the attendance is not saved."),
                               [&] { return storedCodesOfDays(database, listed, first, last); });
        // A student renumbered or deleted since the sheet was read keeps no
        // row under the number the sheet shows, which no student holds now.
        const QStringList held = students::holdAdmissionNumbers(database, listed);
        const QSet<QString> saved(held.cbegin(), held.cend());
        // A number given to another student since is not the student the sheet shows.
        QVector<students::ShownStudent> shown;
        for (const QString& admnNo : held)
            shown.push_back({admnNo, sheet.shownFirstNames.value(admnNo)});
        students::refuseReplacedStudents(database, shown, QStringLiteral("the attendance is not saved."));
        // A stored day the sheet holds as it stands is left untouched: written
        // again, it would cost its row and every index of the table for nothing.
        db::RowChunks upserted(
            database,
            [](const QString& rows) {
                return QStringLiteral(
                           "INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, nTermID, "
                           "nMon, fDay, nClassID, DivisionID) VALUES %1 ON CONFLICT (sadmnno, dateabsent) %2")
                    .arg(rows, updateOfChangedDays());
            },
            QStringLiteral("(?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"));
        // The days up to the last recorded one that carry no kind on the sheet
        // lose what is stored for them (as "admission number|day").
        QStringList unmarkedStudents;
        QStringList unmarkedDays;
        int written = 0;
        for (qsizetype k = 0; k < sheet.students.size(); ++k) {
            const auto& [admnNo, days] = sheet.students[k];
            if (lastListed.value(admnNo) != k || !saved.contains(admnNo))
                continue;
            for (int day = 1; day <= lastDay; ++day) {
                const auto found = days.constFind(day);
                const AttendanceKind* kind = found == days.constEnd() ? nullptr : kindOfLetter(QString(*found));
                if (!kind) {
                    if (unmarkedStudents.isEmpty() || unmarkedStudents.constLast() != admnNo)
                        unmarkedStudents << admnNo;
                    unmarkedDays << admnNo + QLatin1Char('|') + QString::number(day);
                    continue;
                }
                const QDate date(sheet.calendarYear, sheet.month, day);
                upserted.add({admnNo, date, sheet.yearId, QString(kind->letter), weekOfMonth(date),
                              weekdayAbbreviation(date), sheet.termId, sheet.month, dayFraction(*kind), sheet.classId,
                              sheet.division});
                ++written;
            }
        }
        if (!unmarkedDays.isEmpty())
            database.exec(QStringLiteral("DELETE FROM StudentAbsent WHERE sadmnno IN (SELECT t FROM %1 k) "
                                         "AND dateabsent BETWEEN ? AND ? "
                                         "AND sadmnno || '|' || CAST(day(dateabsent) AS VARCHAR(2)) IN (SELECT t FROM %1 k)")
                              .arg(database.dialect().textList()),
                          {db::textListValue(unmarkedStudents), first, last, db::textListValue(unmarkedDays)});
        upserted.finish();
        database.announceChange(kTable);
        QStringList gone;
        for (const QString& admnNo : listed)
            if (!saved.contains(admnNo))
                gone << admnNo;
        return std::pair{written, gone};
    });
    if (passedOver)
        *passedOver = notHeld;
    return written;
}

void resetMonth(db::Database& database, int yearId, int month, int classId, const QString& division)
{
    db::runInTransaction(database, [&] {
        // A save of the month under way would otherwise keep the days it adds
        // and lose those it found stored.
        db::lockName(database, divisionMonthLock(yearId, month, classId, division));
        database.exec(QStringLiteral("DELETE FROM StudentAbsent WHERE nyearid = ? AND nMon = ? AND nClassID = ? "
                                     "AND DivisionID = ?"),
                      {yearId, month, classId, division});
        database.announceChange(kTable);
    });
}

void markStoredDay(db::Database& database, const QString& admnNo, const QDate& day, QChar letter)
{
    const AttendanceKind* kind = kindOfLetter(QString(letter));
    if (!kind)
        return;
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("UPDATE StudentAbsent SET flag = ?, fDay = ? WHERE sadmnno = ? AND dateabsent = ?"),
                      {QString(kind->letter), dayFraction(*kind), admnNo, day});
        database.announceChange(kTable);
    });
}

void unmarkStoredDay(db::Database& database, const QString& admnNo, const QDate& day)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("UPDATE StudentAbsent SET flag = 'P', fDay = 0 WHERE sadmnno = ? AND dateabsent = ?"),
                      {admnNo, day});
        database.announceChange(kTable);
    });
}

void MarkAbsent(db::Database& database, const QString& admnNo, const QDate& day, int yearId)
{
    db::runInTransaction(database, [&] {
        // Another write of the day under way would otherwise have its row
        // missed by the delete, and refuse the insert as a duplicate.
        db::lockName(database, pupilMonthLock(admnNo, day));
        MarkPresent(database, admnNo, day);
        database.exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid) VALUES (?, ?, ?)"),
                      {admnNo, day, yearId});
    });
}

void MarkPresent(db::Database& database, const QString& admnNo, const QDate& day)
{
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM StudentAbsent WHERE sadmnno = ? AND dateabsent = ?"), {admnNo, day});
        database.announceChange(kTable);
    });
}

db::BoundQuery daysAbsentInTermQuery(const QString& admnNo, int termId, int yearId)
{
    QVariantList params{admnNo, termId, yearId};
    QStringList places;
    for (const AttendanceKind& kind : attendanceKinds())
        if (kind.countsAsAbsent) {
            params << QString(kind.letter);
            places << QStringLiteral("?");
        }
    return {QStringLiteral("(SELECT COALESCE(SUM(fDay), 0) FROM StudentAbsent "
                           "WHERE sadmnno = ? AND nTermID = ? AND nyearid = ? AND flag IN (%1))")
                .arg(places.join(QStringLiteral(", "))),
            params};
}

double daysAbsentInTerm(db::Database& database, const QString& admnNo, int termId, int yearId)
{
    const db::BoundQuery days = daysAbsentInTermQuery(admnNo, termId, yearId);
    return database.scalar(QStringLiteral("SELECT ") + days.sql, days.params).toDouble();
}

} // namespace attendance
