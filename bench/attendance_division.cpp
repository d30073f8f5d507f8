/*
 * Adds a division of sixty students with a term of stored attendance to the generated school, and
 * returns the keys by which the attendance benchmarks choose it. The first call writes everything
 * in one transaction; a later call finds the division's StudentClass rows and goes straight to the
 * result. The program folder is set on every call, whether or not rows were written.
 */
#include "attendance_division.h"
#include "school_data.h"

#include "attendance/attendance_calendar.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFileInfo>

namespace bench {

namespace {
constexpr int kStudentsAttendanceDivision = 60;
const QString kDivision = QStringLiteral("Z");
} // namespace


attendance::AttendancePrint divisionOfSixty()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    // The number of years serves as the id of the latest one, which holds while years are numbered
    // from 1 without gaps.
    const int yearId = bench::schoolSize().years;
    const int classId = 1;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = ? AND nclassid = ? "
                                       "AND cdivisionid = ?"),
                        {yearId, classId, kDivision})
            .toInt()
        == 0) {
        db::Transaction transaction(database);
        // The division name is added only if no class has brought it in already.
        database.exec(QStringLiteral("INSERT INTO Division (divname) SELECT CAST(? AS VARCHAR(4)) "
                                     "WHERE NOT EXISTS (SELECT 1 FROM Division WHERE divname = ?)"),
                      {kDivision, kDivision});
        database.exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, 0)"),
                      {yearId, classId, kDivision});
        // Term 1 must have both dates stored, since they bound the loop over the days.
        const QVariant termStart = database.scalar(QStringLiteral("SELECT termStart FROM Terms WHERE Termid = 1"));
        const QVariant termEnd = database.scalar(QStringLiteral("SELECT termEnd FROM Terms WHERE Termid = 1"));
        InsertRows students(database, QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sActive)"),
                            QStringLiteral("(?, ?, ?, 'Y')"));
        InsertRows places(database,
                          QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo)"),
                          QStringLiteral("(?, ?, ?, ?, ?)"));
        InsertRows days(database,
                        QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, "
                                       "nTermID, nMon, fDay, nClassID, DivisionID)"),
                        QStringLiteral("(?, ?, ?, ?, 0, ?, ?, 1, ?, ?, ?, ?)"));
        for (int i = 0; i < kStudentsAttendanceDivision; ++i) {
            const QString admnNo = QString::number(90001 + i);
            students.add({admnNo, QStringLiteral("PUPIL%1").arg(i + 1), QStringLiteral("SIXTY")});
            places.add({admnNo, yearId, classId, kDivision, i + 1});
            // Both ends are included, and weekends get a row too, so no day of the term is without
            // one.
            for (QDate date = termStart.toDate(); date <= termEnd.toDate(); date = date.addDays(1)) {
                // Qt numbers Saturday 6 and Sunday 7, so this takes in both.
                const bool weekend = date.dayOfWeek() >= Qt::Saturday;
                // Spreads the absences: the first student (i = 0) is absent on the 17th, the
                // second on the 16th, and the one with i = 16 on the 1st and 18th, unless the day
                // falls on a weekend.
                const bool absent = !weekend && (i + date.day()) % 17 == 0;
                // The values follow the column list, except nHrs and nTermID, which the row text
                // fixes at 0 and 1.
                days.add({admnNo, date, yearId,
                          weekend  ? QStringLiteral("O")
                          : absent ? QStringLiteral("A")
                                   : QStringLiteral("P"),
                          attendance::weekOfMonth(date), attendance::weekdayAbbreviation(date), date.month(),
                          absent ? 1 : 0, classId, kDivision});
            }
        }
        // Students come first because the other rows name them, and all three are finished before
        // the commit.
        for (InsertRows* rows : {&students, &places, &days})
            rows->finish();
        database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (?, ?, ?, '7')"),
                      {yearId, classId, kDivision});
        transaction.commit();
        db::gatherStatistics(database);
    }
    // The report files of the source tree.
    modMain::setProgramFolder(bench::sourceFolder());
    return {yearId, classId, kDivision, 1, QStringLiteral("TERM I"), QStringLiteral("September")};
}

} // namespace bench
