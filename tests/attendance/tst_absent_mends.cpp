// Attendance days naming a class, division or term an earlier release
// deleted are history: the list of rows naming deleted entries gives them
// another, as the month's save would write them, and never deletes them.
#include "attendance/student_absent.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_absent_mends {

namespace {

constexpr int kYear = 5;
constexpr int kTerm = 2;
constexpr int kClass = 3;

db::Database& conn()
{
    return modMain::gcnMain();
}

// GRADE 3 runs divisions A and B in the year, GRADE 4 runs B, GRADE 6 runs
// A; division C exists; pupil 1001 stands in GRADE 3 A.
void setUpTheYear()
{
    conn().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, 'SECOND', ?, ?, ?)"),
                {kTerm, QDate(2026, 9, 1), QDate(2026, 12, 18), kYear});
    for (const char* statement :
         {"INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'GRADE 3'), (4, 'GRADE 4'), (6, 'GRADE 6')",
          "INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')",
          "INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (5, 3, 'A', 0), (5, 3, 'B', 0), "
          "(5, 4, 'B', 0), (5, 6, 'A', 0)",
          "INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'ZOE', 'Y')",
          "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) VALUES ('1001', 5, 3, 'A', 1)"})
        conn().exec(QString::fromLatin1(statement));
}

// Pupil 1001's days of the month, from the first, absent in GRADE 3 A of the
// term, but for `column`, which names `gone`, as an earlier release left them.
void plantDays(int month, int days, const QString& column, const QVariant& gone)
{
    for (int day = 1; day <= days; ++day) {
        QVariantMap values{{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                           {QStringLiteral("dateabsent"), QDate(2026, month, day)},
                           {QStringLiteral("nyearid"), kYear},
                           {QStringLiteral("flag"), QStringLiteral("A")},
                           {QStringLiteral("fDay"), 1},
                           {QStringLiteral("nMon"), month},
                           {QStringLiteral("nTermID"), kTerm},
                           {QStringLiteral("nClassID"), kClass},
                           {QStringLiteral("DivisionID"), QStringLiteral("A")}};
        values.insert(column, gone);
        testsupport::plantRow(QStringLiteral("StudentAbsent"), values);
    }
}

// The one group a scan lists.
db::OrphanRows listedGroup()
{
    db::scanOrphanRows(conn(), db::OrphanScan::Again);
    const QVector<db::OrphanRows> listed = db::listedOrphanRows(conn());
    if (listed.size() != 1)
        qWarning() << "groups listed:" << listed.size();
    return listed.value(0);
}

int daysNaming(const QString& column, const QVariant& key)
{
    return testsupport::count(
        QStringLiteral("SELECT count(*) FROM StudentAbsent WHERE rtrim(CAST(%1 AS VARCHAR(10))) = ?").arg(column),
        {key.toString()});
}

// Pupil 1001's days of the month as "day:flag:class:division:term".
QStringList storedDays(int month)
{
    QStringList days;
    for (const QVariantList& row :
         conn()
             .readAll(QStringLiteral("SELECT dateabsent, flag, nClassID, DivisionID, nTermID FROM StudentAbsent "
                                     "WHERE sadmnno = '1001' AND dateabsent BETWEEN ? AND ? ORDER BY dateabsent"),
                      {QDate(2026, month, 1), QDate(2026, month, QDate(2026, month, 1).daysInMonth())})
             .rows)
        days << QStringLiteral("%1:%2:%3:%4:%5")
                    .arg(db::toDate(row.value(0)).day())
                    .arg(row.value(1).toString().trimmed(), row.value(2).toString(), row.value(3).toString().trimmed(),
                         row.value(4).toString());
    return days;
}

} // namespace

class AbsentMendsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        setUpTheYear();
    }

    // Days naming a gone division, class or term: Take Out is refused, the
    // days kept as they stand; Give Another gives a day a division only of
    // its class's that year, a class only one running the day's division,
    // any term, as the sheet would save them.
    void givenAnotherNeverTakenOut_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("gone");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("refusal");
        const QString division = QStringLiteral("DivisionID");
        const QString classColumn = QStringLiteral("nClassID");
        const QVariant goneDivision(QStringLiteral("Q"));
        const QString unrun = QStringLiteral(
            "The class \"%1\" has no division \"%2\" in the year: give them another class or division, or first give "
            "the class that division in Setup, Class Division, signed in to the rows' year: nothing is changed.");
        QTest::newRow("a division the class does not run")
            << division << goneDivision << QVariant(QStringLiteral("C"))
            << unrun.arg(QStringLiteral("GRADE 3"), QStringLiteral("C"));
        QTest::newRow("a division the class runs") << division << goneDivision << QVariant(QStringLiteral("B")) << QString();
        QTest::newRow("a class not running the day's division")
            << classColumn << QVariant(9) << QVariant(4)
            << unrun.arg(QStringLiteral("GRADE 4"), QStringLiteral("A"));
        QTest::newRow("a class running the day's division") << classColumn << QVariant(9) << QVariant(6) << QString();
        QTest::newRow("a term") << QStringLiteral("nTermID") << QVariant(9) << QVariant(kTerm) << QString();
    }
    void givenAnotherNeverTakenOut()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, gone);
        QFETCH(QVariant, given);
        QFETCH(QString, refusal);
        plantDays(10, 2, column, gone);
        const db::OrphanRows group = listedGroup();
        QCOMPARE(group.column.toLower(), column.toLower());
        QCOMPARE(group.rows, 2);

        QCOMPARE(testsupport::refusalOf([&] { db::takeOutOrphanRows(conn(), group); }),
                 QStringLiteral("These rows hold attendance days, which are kept: they are given another entry, never "
                                "taken out: nothing is changed."));
        QCOMPARE(daysNaming(column, gone), 2);

        QCOMPARE(testsupport::refusalOf([&] { db::giveOrphanRows(conn(), group, given); }), refusal);
        QCOMPARE(daysNaming(column, refusal.isEmpty() ? given : gone), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudentAbsent")), 2);
    }

    // The list gives a pupil's days of a gone division another at the same
    // moment as another workstation saves the pupil's October in the sheet
    // of his class: both go through, October ends as the sheet holds it and
    // September as the list gave it, never some of each.
    void givingMeetsTheMonthsSave_data() { testsupport::addMeetings("the month's save", "Give Another"); }
    void givingMeetsTheMonthsSave()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        setUpTheYear();
        attendance::MonthSheet sheet{kYear, kTerm, kClass, QStringLiteral("A"), 2026, 10, {}, {}};
        sheet.students.push_back({QStringLiteral("1001"), {}});
        QStringList saved;
        for (int day = 1; day <= 31; ++day) {
            sheet.students[0].second[day] = QChar('P');
            saved << QStringLiteral("%1:P:3:A:2").arg(day);
        }
        QStringList given;
        for (int day = 1; day <= 10; ++day)
            given << QStringLiteral("%1:A:3:B:2").arg(day);
        const int held = testsupport::heldRounds([&](int round) {
            conn().exec(QStringLiteral("DELETE FROM StudentAbsent"));
            plantDays(9, 10, QStringLiteral("DivisionID"), QStringLiteral("Q"));
            plantDays(10, 10, QStringLiteral("DivisionID"), QStringLiteral("Q"));
            const db::OrphanRows group = listedGroup();
            const QStringList outcomes = testsupport::meet(
                testsupport::Meeting(meeting), [&] { attendance::saveMonth(conn(), sheet, QDate(2026, 11, 3)); },
                [&] { db::giveOrphanRows(conn(), group, QStringLiteral("B")); });
            const bool kept = outcomes == QStringList(2) && storedDays(10) == saved && storedDays(9) == given;
            if (!kept)
                qWarning() << "round" << round << outcomes << storedDays(9) << storedDays(10);
            return kept;
        });
        QCOMPARE(held, testsupport::raceRounds());
    }
};

} // namespace tst_absent_mends

SCHOOL_TEST_MAIN(tst_absent_mends::AbsentMendsTest)

#include "tst_absent_mends.moc"
