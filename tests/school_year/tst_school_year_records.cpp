// The record layer of the school year, without windows: which tables a save
// announces as changed, so that the lists of other windows refill, and
// holidays changed by two workstations at once.
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "school_year/holidays.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace tst_school_year_records {

using namespace school_year;

namespace {

// The work in the data tables calls this when it runs, not when the table is built, so it uses the
// database as it stands after the resets.
db::Database& database()
{
    return modMain::gcnMain();
}

// The dates lie within the year made by seedYear(), so that only the id and the name decide
// whether a save goes through.
TermEntry term(int id, const QString& name)
{
    return {id, name, QDate(2024, 6, 3), QDate(2024, 9, 30), 80};
}

// Year 1 and its term 1, "FIRST TERM", are what the rows below edit, collide with or add holidays
// to.
void seedYear()
{
    database().exec(QStringLiteral("INSERT INTO AcademicYear (nyearid, speriod, dfromdate, dtodate) "
                                   "VALUES (1, '2024-2025', ?, ?)"),
                    {QDate(2024, 6, 1), QDate(2025, 3, 31)});
    database().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                   "VALUES (1, 'FIRST TERM', ?, ?, 1, 60)"),
                    {QDate(2024, 6, 3), QDate(2024, 9, 30)});
}

using Work = std::function<void()>;
// A save as workstation `place` (0 or 1) makes it.
using PlacedWork = std::function<void(int place)>;

} // namespace

} // namespace tst_school_year_records
// Lets the type be a column of a test's data table. The macro must stand outside any namespace,
// hence the closing and reopening around it, and before the first use in addColumn() or QFETCH.
Q_DECLARE_METATYPE(tst_school_year_records::Work)
namespace tst_school_year_records {
} // namespace tst_school_year_records
Q_DECLARE_METATYPE(tst_school_year_records::PlacedWork)
namespace tst_school_year_records {

class SchoolYearRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        seedYear();
    }

    // The expected text reads days, rows, notes. Both workstations write 15 August, so one row
    // must remain, with the later note. For the Sundays, 2 June 2024 to 30 March 2025 is 43 weeks,
    // which makes 44 days; they carry no note, so the text ends after the comma.
    void holidaysSavedAtOnce_data()
    {
        QTest::addColumn<PlacedWork>("save");
        QTest::addColumn<QString>("stored");
        QTest::newRow("holiday set") << PlacedWork([](int place) {
            Holidays::SetHoliday(database(), 1, QDate(2024, 8, 15), place == 0 ? QStringLiteral("FIRST") : QStringLiteral("LAST"),
                                 Holidays::National);
        }) << QStringLiteral("1 days, 1 rows, LAST");
        // Sundays are days off as the settings are seeded; the year holds 44.
        QTest::newRow("weekly days off") << PlacedWork([](int) { Holidays::RebuildWeeklyDaysOff(database(), 1); })
                                         << QStringLiteral("44 days, 44 rows, ");
    }

    // Two workstations change one year's holidays, the first one's save still
    // open: both go through and no day is stored twice.
    void holidaysSavedAtOnce()
    {
        QFETCH(PlacedWork, save);
        QFETCH(QString, stored);
        // init() prepared another database, so the year has to be seeded again in the shared one.
        testsupport::resetSharedDatabase();
        seedYear();
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(0); }, [&] { save(1); }), QString());
        // A day stored twice would show as more rows than days, for example "1 days, 2 rows".
        QSqlQuery rows = database().exec(
            QStringLiteral("SELECT count(DISTINCT dholiday), count(*), max(snotes) FROM Holidays WHERE nyearid = 1"));
        QVERIFY(rows.next());
        QCOMPARE(QStringLiteral("%1 days, %2 rows, %3")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).toInt())
                     .arg(rows.value(2).toString()),
                 stored);
    }

    // A save that is refused or fails leaves nothing to refill.
    void savesAnnounceTheirTables_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QStringList>("tables");
        const QStringList holidays{QStringLiteral("Holidays")};
        QTest::newRow("weekly days off") << Work([] { Holidays::RebuildWeeklyDaysOff(database(), 1); }) << holidays;
        // There is no year 9, so nothing changes and nothing may be announced.
        QTest::newRow("weekly days off of no year") << Work([] { Holidays::RebuildWeeklyDaysOff(database(), 9); })
                                                    << QStringList{};
        QTest::newRow("holiday set") << Work([] {
            Holidays::SetHoliday(database(), 1, QDate(2024, 8, 15), QStringLiteral("INDEPENDENCE DAY"),
                                 Holidays::National);
        }) << holidays;
        // The row sets no holiday on 15 August beforehand, and the table is announced all the
        // same.
        QTest::newRow("holiday unset") << Work([] { Holidays::UnsetHoliday(database(), 1, 8, 15); }) << holidays;
        QTest::newRow("new term") << Work([] { Terms::SaveTerm(database(), term(2, QStringLiteral("SECOND")), true, 1); })
                                  << QStringList{QStringLiteral("Terms")};
        QTest::newRow("term edited")
            << Work([] { Terms::SaveTerm(database(), term(1, QStringLiteral("TERM ONE")), false, 1); })
            << QStringList{QStringLiteral("Terms")};
        // Without its blanks and regardless of case this is the seeded "FIRST TERM" of the same
        // year, so the save is refused.
        QTest::newRow("term name taken")
            << Work([] { Terms::SaveTerm(database(), term(2, QStringLiteral(" first term ")), true, 1); })
            << QStringList{};
    }
    void savesAnnounceTheirTables()
    {
        QFETCH(Work, work);
        QFETCH(QStringList, tables);
        // Set up after init(), so the seeding is not counted, only what the work announces.
        QSignalSpy spy(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        // A save may refuse by throwing. That is no failure here, as what counts is the
        // announcements made up to then.
        try {
            work();
        } catch (const std::exception&) {
        }
        QStringList announced;
        for (const QList<QVariant>& call : spy)
            announced << call.at(0).toString();
        // Order and number count too: a table announced twice by one save would fail.
        QCOMPARE(announced, tables);
    }
};

} // namespace tst_school_year_records

SCHOOL_TEST_MAIN(tst_school_year_records::SchoolYearRecordsTest)
#include "tst_school_year_records.moc"
