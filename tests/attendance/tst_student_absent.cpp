#include "attendance/attendance_calendar.h"
#include "attendance/student_absent.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "students/admission_numbers.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>
#include <tuple>

namespace tst_student_absent {

using namespace attendance;

namespace {

constexpr int kYear = 5;
constexpr int kTerm = 2;
constexpr int kClass = 3;

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

void addStudent(const QString& admnNo, const QVariant& firstName, const QString& division, const QVariant& rollNo,
                const QString& active = QStringLiteral("Y"), int classId = kClass)
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sinitials, sactive) VALUES (?, ?, ?, NULL, ?)"),
         {admnNo, firstName, QStringLiteral("PUPIL"), active});
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) VALUES (?, ?, ?, ?, ?)"),
         {admnNo, kYear, classId, division, rollNo});
}

void store(const QString& admnNo, const QDate& day, const QString& flag, double fraction, int month, int classId,
           const QString& division, int termId = kTerm, int yearId = kYear)
{
    exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, nTermID, "
                        "nMon, fDay, nClassID, DivisionID) VALUES (?, ?, ?, ?, 0, 1, 'Mon', ?, ?, ?, ?, ?)"),
         {admnNo, day, yearId, flag, termId, month, fraction, classId, division});
}

// The term the sheets are saved in, with the class and divisions they are of.
void addTerm()
{
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, 'SECOND', ?, ?, ?)"),
         {kTerm, QDate(2026, 9, 1), QDate(2026, 12, 18), kYear});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'GRADE 3')"), {kClass});
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
}

// A student's stored days as "day:flag:fraction", by day.
QStringList storedDays(const QString& admnNo)
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT dateabsent, flag, fDay FROM StudentAbsent WHERE sadmnno = ? ORDER BY dateabsent"), {admnNo});
    QStringList days;
    while (rows.next())
        days << QStringLiteral("%1:%2:%3")
                    .arg(db::toDate(rows.value(0)).toString(QStringLiteral("MM-dd")), rows.value(1).toString().trimmed())
                    .arg(rows.value(2).toDouble());
    return days;
}

// A sheet of October 2026 for division A, every day up to `lastDay` present
// but the given marks.
MonthSheet octoberSheet(const QStringList& admnNos, int lastDay, const QHash<int, QChar>& marks = {})
{
    MonthSheet sheet{kYear, kTerm, kClass, QStringLiteral("A"), 2026, 10, {}, {}};
    for (const QString& admnNo : admnNos) {
        QHash<int, QChar> days;
        for (int day = 1; day <= lastDay; ++day)
            days[day] = marks.value(day, QChar('P'));
        sheet.students.push_back({admnNo, days});
    }
    return sheet;
}

// The term on a database several workstations reach, with student 1001 in
// division A.
void sharedTermWithZoe()
{
    testsupport::resetSharedDatabase();
    addTerm();
    addStudent(QStringLiteral("1001"), QStringLiteral("ZOE"), QStringLiteral("A"), 2);
}

// The race's rounds of two writes of student 1001's month meeting so, each
// round from no stored day (then what `before` stores): how many rounds both
// went through and left the month as the later one wrote it (`theirDays` or
// `myDays`), the one held open or first being the earlier; either of the two
// when they ran at once.
int laterWriteRounds(int meeting, const std::function<void()>& theirs, const QStringList& theirDays,
                     const std::function<void()>& mine, const QStringList& myDays, const std::function<void()>& before = {})
{
    using testsupport::Meeting;
    const bool mineLater = Meeting(meeting) == Meeting::TheirsFirst || Meeting(meeting) == Meeting::TheirsHeld;
    const bool theirsLater = Meeting(meeting) == Meeting::MineFirst || Meeting(meeting) == Meeting::MineHeld;
    return testsupport::heldRounds([&](int round) {
        exec(QStringLiteral("DELETE FROM StudentAbsent"));
        if (before)
            before();
        const QStringList outcomes = testsupport::meet(Meeting(meeting), theirs, mine);
        const QStringList stored = storedDays(QStringLiteral("1001"));
        const bool held = outcomes == QStringList(2)
            && ((stored == myDays && !theirsLater) || (stored == theirDays && !mineLater));
        if (!held)
            qWarning() << "round" << round << outcomes << stored.join(QLatin1Char(' '));
        return held;
    });
}

// October's days 1 to `lastDay` as a sheet all present stores them.
QStringList presentDays(int lastDay)
{
    QStringList days;
    for (int day = 1; day <= lastDay; ++day)
        days << QStringLiteral("10-%1:P:0").arg(day, 2, 10, QChar('0'));
    return days;
}

} // namespace

class StudentAbsentTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        addTerm();
        addStudent(QStringLiteral("1001"), QStringLiteral("ZOE"), QStringLiteral("A"), 2);
        addStudent(QStringLiteral("1002"), QStringLiteral("adam"), QStringLiteral("A"), QVariant());
        addStudent(QStringLiteral("1003"), QVariant(), QStringLiteral("A"), 7);
        addStudent(QStringLiteral("1004"), QStringLiteral("BEN"), QStringLiteral("B"), 1);
        addStudent(QStringLiteral("1005"), QStringLiteral("CARL"), QStringLiteral("A"), 3, QStringLiteral("N"));
    }

    void termMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("months"); // "-" for none
        QTest::newRow("one month") << QDate(2026, 5, 3) << QDate(2026, 5, 28) << "5";
        QTest::newRow("across the new year") << QDate(2026, 11, 1) << QDate(2027, 2, 28) << "11,12,1,2";
        QTest::newRow("twelve boundaries") << QDate(2026, 9, 1) << QDate(2027, 9, 15) << "9,10,11,12,1,2,3,4,5,6,7,8,9";
        QTest::newRow("more than twelve") << QDate(2026, 9, 1) << QDate(2027, 10, 1) << "-";
    }
    void termMonths()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, months);
        const auto listed = attendance::termMonths(start, end);
        QStringList texts;
        if (listed)
            for (int month : *listed)
                texts << QString::number(month);
        QCOMPARE(listed ? texts.join(',') : QStringLiteral("-"), months);
    }

    void monthCalendar()
    {
        QCOMPARE(sheetDayCount(QStringLiteral("2027-2028"), 2), std::optional<int>(29));
        QCOMPARE(sheetDayCount(QStringLiteral("2026-2027"), 2), std::optional<int>(28));
        QCOMPARE(sheetDayCount(QStringLiteral("2027-2028"), 7), std::optional<int>(31));
        QCOMPARE(sheetDayCount(QStringLiteral("20X7-2028"), 7), std::nullopt);
        // November 2026 begins on a Sunday; June 2026 on a Monday.
        QCOMPARE(weekOfMonth(QDate(2026, 11, 1)), 2);
        QCOMPARE(weekOfMonth(QDate(2026, 6, 6)), 1);
        QCOMPARE(weekOfMonth(QDate(2026, 6, 7)), 2);
        QCOMPARE(weekOfMonth(QDate(2026, 6, 30)), 5);
        QCOMPARE(weekdayAbbreviation(QDate(2026, 11, 1)), QStringLiteral("Sun"));
        QVERIFY(monthInFirstYear(2026, 10, QDate(2026, 9, 1), QDate(2027, 7, 31)));
        QVERIFY(!monthInFirstYear(2026, 3, QDate(2026, 9, 1), QDate(2027, 7, 31)));
    }

    void lastRecordedDay_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("lastDay");
        QTest::newRow("current month") << 2026 << 10 << QDate(2026, 10, 10) << 10;
        QTest::newRow("past month, later day number") << 2026 << 9 << QDate(2026, 10, 10) << 30;
        QTest::newRow("same month of an earlier year") << 2025 << 10 << QDate(2026, 10, 10) << 31;
        QTest::newRow("earlier month of a later year") << 2027 << 3 << QDate(2026, 10, 10) << 0;
        QTest::newRow("later month") << 2026 << 11 << QDate(2026, 10, 10) << 0;
    }
    void lastRecordedDay()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QDate, today);
        QFETCH(int, lastDay);
        QCOMPARE(attendance::lastRecordedDay(year, month, today), lastDay);
    }

    // The active students of the division, by name whatever the case; a
    // student without a first name is listed too.
    void listsTheSheetsStudents()
    {
        QStringList listed;
        for (const SheetStudent& student : sheetStudents(modMain::gcnMain(), kYear, kClass, QStringLiteral("A")))
            listed << QStringLiteral("%1|%2|%3").arg(student.rollNo).arg(student.admnNo, student.name);
        QCOMPARE(listed, (QStringList{"7|1003| PUPIL  ", "0|1002|adam PUPIL  ", "2|1001|ZOE PUPIL  "}));
    }

    void calendarAndStoredDaysOfTheMonth()
    {
        exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES "
                            "(5, ?, 'x', 'N'), (5, ?, 'x', 'W'), (5, ?, 'x', 'W'), (4, ?, 'x', 'N'), (5, ?, 'x', 'N')"),
             {QDate(2026, 10, 2), QDate(2026, 10, 2), QDate(2026, 10, 9), QDate(2026, 10, 5), QDate(2026, 11, 2)});
        const auto days = calendarDaysOfMonth(modMain::gcnMain(), kYear, 2026, 10);
        QCOMPARE(days.size(), 2);
        QVERIFY(days.value(2).holiday && days.value(2).weeklyOff);
        QVERIFY(!days.value(9).holiday && days.value(9).weeklyOff);

        store(QStringLiteral("1001"), QDate(2026, 10, 15), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1001"), QDate(2026, 9, 15), QStringLiteral("M"), 0.5, 9, kClass, QStringLiteral("A"));
        store(QStringLiteral("1001"), QDate(2025, 10, 20), QStringLiteral("M"), 0.5, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1004"), QDate(2026, 10, 15), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("B"));
        // Stored under another class, shown all the same: the student is on this sheet.
        store(QStringLiteral("1002"), QDate(2026, 10, 3), QStringLiteral("N"), 0.5, 10, 9, QStringLiteral("C"));
        // The month's first and last days belong to it; the days either side do not.
        store(QStringLiteral("1002"), QDate(2026, 10, 1), QStringLiteral("O"), 1, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1002"), QDate(2026, 10, 31), QStringLiteral("U"), 1, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1002"), QDate(2026, 9, 30), QStringLiteral("A"), 1, 9, kClass, QStringLiteral("A"));
        store(QStringLiteral("1002"), QDate(2026, 11, 1), QStringLiteral("A"), 1, 11, kClass, QStringLiteral("A"));
        const StoredMonth stored = storedKindsOfMonth(modMain::gcnMain(), kYear, kClass, QStringLiteral("A"), 2026, 10);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.value(QStringLiteral("1001")).value(15), QStringLiteral("A"));
        QCOMPARE(stored.value(QStringLiteral("1001")).size(), 1);
        QCOMPARE(stored.value(QStringLiteral("1002")).value(3), QStringLiteral("N"));
        QCOMPARE(stored.value(QStringLiteral("1002")).value(1), QStringLiteral("O"));
        QCOMPARE(stored.value(QStringLiteral("1002")).value(31), QStringLiteral("U"));
        QCOMPARE(stored.value(QStringLiteral("1002")).size(), 3);
    }

    // The current month is written up to today, an earlier month whole, a
    // later one not at all; each row with its kind, fraction, week and weekday.
    void savesTheRecordedDays()
    {
        auto& database = modMain::gcnMain();
        const QHash<int, QChar> marks{{4, 'O'}, {5, 'A'}, {6, 'M'}, {7, 'N'}, {8, 'U'}, {9, 'H'}};
        QCOMPARE(saveMonth(database, octoberSheet({"1001"}, 31, marks), QDate(2026, 10, 10)), 10);
        const QStringList days = storedDays(QStringLiteral("1001"));
        QCOMPARE(days.mid(3, 7), (QStringList{"10-04:O:0", "10-05:A:1", "10-06:M:0.5", "10-07:N:0.5", "10-08:U:0.5",
                                              "10-09:H:0", "10-10:P:0"}));
        QSqlQuery row = database.exec(QStringLiteral(
            "SELECT nyearid, nHrs, nWeekno, cWeek, nTermID, nMon, nClassID, DivisionID FROM StudentAbsent "
            "WHERE sadmnno = '1001' AND dateabsent = ?"), {QDate(2026, 10, 4)});
        QVERIFY(row.next());
        QCOMPARE(QStringList({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                              row.value(3).toString(), row.value(4).toString(), row.value(5).toString(),
                              row.value(6).toString(), row.value(7).toString()}),
                 (QStringList{"5", "0", "2", "Sun", "2", "10", "3", "A"}));

        // Saved again on a later day of the month: the same rows, then more.
        QCOMPARE(saveMonth(database, octoberSheet({"1001"}, 31, marks), QDate(2026, 10, 10)), 10);
        QCOMPARE(storedDays(QStringLiteral("1001")), days);
        // A past month whole, whatever today's day number.
        QCOMPARE(saveMonth(database, octoberSheet({"1001"}, 31), QDate(2026, 11, 3)), 31);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent WHERE flag = 'P'")), 31);
        // A later month writes nothing and keeps what is stored.
        QCOMPARE(saveMonth(database, octoberSheet({"1001"}, 31, marks), QDate(2026, 9, 30)), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent")), 31);
    }

    // Days the sheet never painted nor marked are not stored; other students,
    // other days and the history of a student who left the division stay.
    void saveTouchesOnlyTheSheetsStudentsAndDays()
    {
        auto& database = modMain::gcnMain();
        store(QStringLiteral("1004"), QDate(2026, 10, 2), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("B"));
        // 1002 was in division A until moved to B: its rows of A stay when A is saved without it.
        store(QStringLiteral("1002"), QDate(2026, 10, 1), QStringLiteral("M"), 0.5, 10, kClass, QStringLiteral("A"));
        // 1001's row of a day after today and of another month stay.
        store(QStringLiteral("1001"), QDate(2026, 10, 20), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1001"), QDate(2026, 9, 30), QStringLiteral("A"), 1, 9, kClass, QStringLiteral("A"));
        // Stored earlier under another class, now on this sheet: replaced.
        store(QStringLiteral("1003"), QDate(2026, 10, 2), QStringLiteral("U"), 0.5, 10, 9, QStringLiteral("C"));
        // Stored for a day the sheet holds unpainted: taken out.
        store(QStringLiteral("1003"), QDate(2026, 10, 4), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"));

        MonthSheet sheet = octoberSheet({"1001", "1003"}, 5);
        sheet.students[1].second.remove(4); // never painted
        QCOMPARE(saveMonth(database, sheet, QDate(2026, 10, 5)), 9);
        QCOMPARE(storedDays(QStringLiteral("1004")), QStringList{"10-02:A:1"});
        QCOMPARE(storedDays(QStringLiteral("1002")), QStringList{"10-01:M:0.5"});
        QCOMPARE(storedDays(QStringLiteral("1001")),
                 (QStringList{"09-30:A:1", "10-01:P:0", "10-02:P:0", "10-03:P:0", "10-04:P:0", "10-05:P:0", "10-20:A:1"}));
        QCOMPARE(storedDays(QStringLiteral("1003")), (QStringList{"10-01:P:0", "10-02:P:0", "10-03:P:0", "10-05:P:0"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent WHERE sadmnno = '1003' AND nClassID = 3")), 4);
    }

    // A stored day that differs from the sheet in one column only is written
    // again (one the sheet holds as stored is left as it stands): the row ends
    // as the sheet writes it.
    void storedDayDifferingInOneColumnWrittenAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("year") << "nyearid = 4";
        QTest::newRow("kind") << "flag = 'A'";
        QTest::newRow("hours") << "nHrs = 2";
        QTest::newRow("week") << "nWeekno = 9";
        QTest::newRow("weekday") << "cWeek = 'Sat'";
        QTest::newRow("term") << "nTermID = 1";
        QTest::newRow("month") << "nMon = 9";
        QTest::newRow("fraction") << "fDay = 0.5";
        QTest::newRow("class") << "nClassID = 9";
        QTest::newRow("division") << "DivisionID = 'B'";
    }
    void storedDayDifferingInOneColumnWrittenAgain()
    {
        QFETCH(QString, change);
        auto& database = modMain::gcnMain();
        const QDate day(2026, 10, 2);
        const auto storedRow = [&] {
            QSqlQuery row = database.exec(QStringLiteral("SELECT nyearid, flag, nHrs, nWeekno, cWeek, nTermID, nMon, fDay, "
                                                         "nClassID, DivisionID FROM StudentAbsent "
                                                         "WHERE sadmnno = '1001' AND dateabsent = ?"),
                                          {day});
            QStringList values;
            if (row.next())
                for (int column = 0; column < row.record().count(); ++column)
                    values << row.value(column).toString().trimmed();
            return values.join(QLatin1Char('|'));
        };
        const MonthSheet sheet = octoberSheet({"1001"}, 3);
        QCOMPARE(saveMonth(database, sheet, QDate(2026, 10, 3)), 3);
        const QString asSaved = storedRow();
        exec(QStringLiteral("UPDATE StudentAbsent SET %1 WHERE sadmnno = '1001' AND dateabsent = ?").arg(change), {day});
        QVERIFY(storedRow() != asSaved);
        QCOMPARE(saveMonth(database, sheet, QDate(2026, 10, 3)), 3);
        QCOMPARE(storedRow(), asSaved);
    }

    // A save that fails at its last row leaves the month as it was stored.
    void failedSaveChangesNothing()
    {
        auto& database = modMain::gcnMain();
        store(QStringLiteral("1001"), QDate(2026, 10, 1), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"));
        stafftest::refuseInserts(QStringLiteral("StudentAbsent"),
                                 testsupport::onPostgres() ? QStringLiteral("NEW.dateabsent = DATE '2026-10-03'")
                                                           : QStringLiteral("NEW.dateabsent = '2026-10-03'"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveMonth(database, octoberSheet({"1001"}, 3), QDate(2026, 10, 3)));
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"10-01:A:1"});
    }

    void resetRemovesTheDivisionsMonth()
    {
        store(QStringLiteral("1001"), QDate(2026, 10, 1), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"));
        store(QStringLiteral("1001"), QDate(2026, 9, 1), QStringLiteral("A"), 1, 9, kClass, QStringLiteral("A"));
        store(QStringLiteral("1004"), QDate(2026, 10, 1), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("B"));
        store(QStringLiteral("1002"), QDate(2025, 10, 1), QStringLiteral("A"), 1, 10, kClass, QStringLiteral("A"), kTerm, 4);
        resetMonth(modMain::gcnMain(), kYear, 10, kClass, QStringLiteral("A"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent")), 3);
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"09-01:A:1"});
    }

    // Marks keep a stored day in step; a day not stored is left to the month save.
    void marksAStoredDay()
    {
        auto& database = modMain::gcnMain();
        const QDate day(2026, 10, 6);
        store(QStringLiteral("1001"), day, QStringLiteral("P"), 0, 10, kClass, QStringLiteral("A"));
        markStoredDay(database, QStringLiteral("1001"), day, 'M');
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"10-06:M:0.5"});
        markStoredDay(database, QStringLiteral("1001"), day, 'A');
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"10-06:A:1"});
        unmarkStoredDay(database, QStringLiteral("1001"), day);
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"10-06:P:0"});
        markStoredDay(database, QStringLiteral("1002"), day, 'A');
        QCOMPARE(storedDays(QStringLiteral("1002")), QStringList());

        MarkAbsent(database, QStringLiteral("1001"), day, kYear);
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"10-06::0"});
        MarkAbsent(database, QStringLiteral("1001"), day, kYear);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent WHERE nyearid = 5")), 1);
        MarkPresent(database, QStringLiteral("1001"), day);
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList());
    }

    // Full days count one, mornings, afternoons and uniform infractions a
    // half; other kinds, terms, years and students nothing.
    void daysAbsentInTerm()
    {
        const QString student = QStringLiteral("1001");
        QCOMPARE(attendance::daysAbsentInTerm(modMain::gcnMain(), student, kTerm, kYear), 0.0);
        int day = 1;
        auto add = [&](const QString& flag, double fraction, int term = kTerm, int year = kYear,
                       const QString& admnNo = QStringLiteral("1001")) {
            store(admnNo, QDate(2026, 10, day++), flag, fraction, 10, kClass, QStringLiteral("A"), term, year);
        };
        add(QStringLiteral("A"), 1);
        add(QStringLiteral("M"), 0.5);
        add(QStringLiteral("N"), 0.5);
        add(QStringLiteral("U"), 0.5);
        add(QStringLiteral("P"), 0);
        add(QStringLiteral("H"), 0);
        add(QStringLiteral("O"), 0);
        add(QStringLiteral("A"), 1, kTerm + 1);
        add(QStringLiteral("A"), 1, kTerm, kYear - 1);
        add(QStringLiteral("A"), 1, kTerm, kYear, QStringLiteral("1002"));
        MarkAbsent(modMain::gcnMain(), student, QDate(2026, 10, 30), kYear);
        QCOMPARE(attendance::daysAbsentInTerm(modMain::gcnMain(), student, kTerm, kYear), 2.5);
    }

    // Two workstations save the same month's sheet at the same moment: both
    // saves go through and the month holds one sheet whole, the last one's.
    void monthSavedAtOnce()
    {
        sharedTermWithZoe();
        addStudent(QStringLiteral("1002"), QStringLiteral("adam"), QStringLiteral("A"), QVariant());
        for (int round = 0; round < 4; ++round) {
            const QChar kinds[2] = {QChar('A'), QChar('M')};
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                saveMonth(modMain::gcnMain(), octoberSheet({"1001", "1002"}, 31, {{5 + round, kinds[place]}}),
                          QDate(2026, 11, 3));
            });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent")), 62);
            const QStringList marked = storedDays(QStringLiteral("1001")) + storedDays(QStringLiteral("1002"));
            const QStringList absent = marked.filter(QStringLiteral(":A:"));
            const QStringList medical = marked.filter(QStringLiteral(":M:"));
            QVERIFY2((absent.size() == 2 && medical.isEmpty()) || (medical.size() == 2 && absent.isEmpty()),
                     qPrintable(marked.join(QLatin1Char(' '))));
        }
    }

    // Two workstations save one month whose sheets hold different days (the
    // odd days painted on one, the even days on the other): the later save
    // waits for the earlier and replaces its days, so the month holds one
    // sheet, never a mix of both.
    void monthOfOtherDaysSavedAtOnce()
    {
        sharedTermWithZoe();
        addStudent(QStringLiteral("1002"), QStringLiteral("adam"), QStringLiteral("A"), QVariant());
        const auto sheetOfDays = [](int parity) {
            MonthSheet sheet = octoberSheet({"1001", "1002"}, 31);
            for (auto& [admnNo, days] : sheet.students)
                for (int day = 1; day <= 31; ++day)
                    if (day % 2 != parity)
                        days.remove(day);
            return sheet;
        };
        const QString failure = testsupport::saveWhileAnotherSaves(
            [&] { saveMonth(modMain::gcnMain(), sheetOfDays(1), QDate(2026, 11, 3)); },
            [&] { QCOMPARE(saveMonth(modMain::gcnMain(), sheetOfDays(0), QDate(2026, 11, 3)), 30); });
        QCOMPARE(failure, QString());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent")), 30);
        for (const QString& stored : storedDays(QStringLiteral("1001")) + storedDays(QStringLiteral("1002")))
            QVERIFY2(stored.mid(3, 2).toInt() % 2 == 0, qPrintable(stored));
    }

    // Two classes' months saved at the same moment: on PostgreSQL neither
    // waits for the other's commit (SQLite lets one writer at a time). A
    // student on both sheets, moved between the two sheets' readings, is saved
    // by both, the later save waiting for the earlier, and keeps one row a
    // day.
    void twoDivisionsMonthsSavedAtOnce_data()
    {
        QTest::addColumn<QStringList>("otherSheet");
        QTest::addColumn<bool>("sameRows");
        QTest::newRow("each division's own students") << QStringList{"1004"} << false;
        QTest::newRow("a student on both sheets") << QStringList{"1004", "1001"} << true;
    }
    void twoDivisionsMonthsSavedAtOnce()
    {
        QFETCH(QStringList, otherSheet);
        QFETCH(bool, sameRows);
        sharedTermWithZoe();
        addStudent(QStringLiteral("1002"), QStringLiteral("adam"), QStringLiteral("A"), QVariant());
        addStudent(QStringLiteral("1004"), QStringLiteral("BEN"), QStringLiteral("B"), 1);
        MonthSheet divisionB = octoberSheet(otherSheet, 31, {{5, QChar('A')}});
        divisionB.division = QStringLiteral("B");
        {
            testsupport::HeldTransaction divisionA(
                [] { saveMonth(modMain::gcnMain(), octoberSheet({"1001", "1002"}, 31), QDate(2026, 11, 3)); }, 2000);
            QCOMPARE(saveMonth(modMain::gcnMain(), divisionB, QDate(2026, 11, 3)), 31 * int(otherSheet.size()));
            if (testsupport::onPostgres() && !sameRows)
                QCOMPARE(storedDays(QStringLiteral("1002")), QStringList());
            QCOMPARE(divisionA.finish(), QString());
        }
        for (const char* student : {"1001", "1002", "1004"})
            QCOMPARE(storedDays(QString::fromLatin1(student)).size(), 31);
        QCOMPARE(storedDays(QStringLiteral("1004")).filter(QStringLiteral(":A:")).size(), 1);
    }

    // Two classes' sheets of one month saved at the same moment, both listing
    // a pupil moved between the two sheets' readings, each with other days
    // painted (the odd days absent on one, the even days mornings on the
    // other): the pupil's month ends as the later save wrote it, one sheet's
    // days whole, never some of each.
    void pupilOnTwoClassesSheetsSavedAtOnce_data() { testsupport::addMeetings("GRADE 4 B's save", "GRADE 3 A's save"); }
    void pupilOnTwoClassesSheetsSavedAtOnce()
    {
        QFETCH(int, meeting);
        sharedTermWithZoe();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'GRADE 4')"));
        addStudent(QStringLiteral("1004"), QStringLiteral("BEN"), QStringLiteral("B"), 1, QStringLiteral("Y"), 4);
        QVector<MonthSheet> sheets;
        QVector<QStringList> painted;
        for (const auto& [classId, division, parity, kind] :
             {std::tuple{4, "B", 0, 'M'}, std::tuple{kClass, "A", 1, 'A'}}) {
            MonthSheet sheet = octoberSheet({"1001"}, 31);
            sheet.classId = classId;
            sheet.division = QString::fromLatin1(division);
            QStringList days;
            for (int day = 1; day <= 31; ++day) {
                if (day % 2 == parity) {
                    sheet.students[0].second[day] = QChar(kind);
                    days << QStringLiteral("10-%1:%2:%3").arg(day, 2, 10, QChar('0')).arg(QChar(kind)).arg(kind == 'A' ? 1 : 0.5);
                } else {
                    sheet.students[0].second.remove(day);
                }
            }
            sheets << sheet;
            painted << days;
        }
        const auto save = [&](int sheet) {
            return [&, sheet] { saveMonth(modMain::gcnMain(), sheets[sheet], QDate(2026, 11, 3)); };
        };
        QCOMPARE(laterWriteRounds(meeting, save(0), painted[0], save(1), painted[1]), testsupport::raceRounds());
    }

    // Today's absence clicked for a pupil while another workstation writes
    // the same day (the same click, or a save of the pupil's month): both go
    // through, and the day holds what the later one wrote.
    void todaysAbsenceWhileTheMonthIsSaved_data() { testsupport::addMeetings("the month's save", "today's absence"); }
    void todaysAbsenceWhileTheMonthIsSaved()
    {
        QFETCH(int, meeting);
        sharedTermWithZoe();
        const QDate today(2026, 10, 6);
        QCOMPARE(laterWriteRounds(
                     meeting, [&] { saveMonth(modMain::gcnMain(), octoberSheet({"1001"}, 31), today); }, presentDays(6),
                     [&] { MarkAbsent(modMain::gcnMain(), QStringLiteral("1001"), today, kYear); },
                     presentDays(5) + QStringList{"10-06::0"}),
                 testsupport::raceRounds());
    }
    void todaysAbsenceClickedTwice_data() { testsupport::addMeetings("one click", "the other click"); }
    void todaysAbsenceClickedTwice()
    {
        QFETCH(int, meeting);
        sharedTermWithZoe();
        const auto markAbsent = [] { MarkAbsent(modMain::gcnMain(), QStringLiteral("1001"), QDate(2026, 10, 6), kYear); };
        const QStringList marked{"10-06::0"};
        QCOMPARE(laterWriteRounds(meeting, markAbsent, marked, markAbsent, marked), testsupport::raceRounds());
    }

    // A class's month reset while another workstation saves its sheet: the
    // month ends empty or as the sheet holds it, whichever came later, never
    // some of each.
    void monthResetWhileSaved_data() { testsupport::addMeetings("the save", "the reset"); }
    void monthResetWhileSaved()
    {
        QFETCH(int, meeting);
        sharedTermWithZoe();
        // Days the save finds stored, and days it adds.
        const auto storeTenDays = [] {
            for (int day = 1; day <= 10; ++day)
                store(QStringLiteral("1001"), QDate(2026, 10, day), QStringLiteral("P"), 0, 10, kClass, QStringLiteral("A"));
        };
        QCOMPARE(laterWriteRounds(
                     meeting, [] { saveMonth(modMain::gcnMain(), octoberSheet({"1001"}, 31), QDate(2026, 11, 3)); },
                     presentDays(31), [] { resetMonth(modMain::gcnMain(), kYear, 10, kClass, QStringLiteral("A")); },
                     QStringList(), storeTenDays),
                 testsupport::raceRounds());
    }

    // A sheet read before another workstation changed a student's number or
    // deleted the student, saved while that change is under way: the save
    // waits for it, then passes the student over, so that no row names the
    // number no student holds any more; the sheet's other students are saved.
    void monthSavedWhileAStudentChanges_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("number changed") << false;
        QTest::newRow("student deleted") << true;
    }
    void monthSavedWhileAStudentChanges()
    {
        QFETCH(bool, deleted);
        sharedTermWithZoe();
        addStudent(QStringLiteral("1002"), QStringLiteral("adam"), QStringLiteral("A"), QVariant());
        const MonthSheet sheet = octoberSheet({"1001", "1002"}, 31);
        QStringList passedOver;
        {
            testsupport::HeldTransaction change(
                [deleted] {
                    if (deleted)
                        students::deleteAdmissionNumber(modMain::gcnMain(), QStringLiteral("1002"));
                    else
                        students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1002"), QStringLiteral("5002"));
                },
                300);
            QCOMPARE(saveMonth(modMain::gcnMain(), sheet, QDate(2026, 11, 3), &passedOver), 31);
            QCOMPARE(change.finish(), QString());
        }
        QCOMPARE(passedOver, QStringList{"1002"});
        QCOMPARE(storedDays(QStringLiteral("1001")).size(), 31);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent a WHERE NOT EXISTS "
                                                   "(SELECT 1 FROM Students s WHERE s.sAdmnNo = a.sadmnno)")),
                 0);
    }
};

} // namespace tst_student_absent

SCHOOL_TEST_MAIN(tst_student_absent::StudentAbsentTest)
#include "tst_student_absent.moc"
