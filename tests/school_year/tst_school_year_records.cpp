// The record layer of the school year, without windows: which tables a save
// announces as changed, so that the lists of other windows refill.
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "school_year/holidays.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

using namespace school_year;

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

TermEntry term(int id, const QString& name)
{
    return {id, name, QDate(2024, 6, 3), QDate(2024, 9, 30), 80};
}

using Work = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Work)

class SchoolYearRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    void init()
    {
        testsupport::resetDatabase();
        database().exec(QStringLiteral("INSERT INTO AcademicYear (nyearid, speriod, dfromdate, dtodate) "
                                       "VALUES (1, '2024-2025', ?, ?)"),
                        {QDate(2024, 6, 1), QDate(2025, 3, 31)});
        database().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                       "VALUES (1, 'FIRST TERM', ?, ?, 1, 60)"),
                        {QDate(2024, 6, 3), QDate(2024, 9, 30)});
    }

    // A save that is refused or fails leaves nothing to refill.
    void savesAnnounceTheirTables_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QStringList>("tables");
        const QStringList holidays{QStringLiteral("Holidays")};
        QTest::newRow("weekly days off") << Work([] { Holidays::RebuildWeeklyDaysOff(database(), 1); }) << holidays;
        QTest::newRow("weekly days off of no year") << Work([] { Holidays::RebuildWeeklyDaysOff(database(), 9); })
                                                    << QStringList{};
        QTest::newRow("holiday set") << Work([] {
            Holidays::SetHoliday(database(), 1, QDate(2024, 8, 15), QStringLiteral("INDEPENDENCE DAY"),
                                 Holidays::National);
        }) << holidays;
        QTest::newRow("holiday unset") << Work([] { Holidays::UnsetHoliday(database(), 1, 8, 15); }) << holidays;
        QTest::newRow("new term") << Work([] { Terms::SaveTerm(database(), term(2, QStringLiteral("SECOND")), true, 1); })
                                  << QStringList{QStringLiteral("Terms")};
        QTest::newRow("term edited")
            << Work([] { Terms::SaveTerm(database(), term(1, QStringLiteral("TERM ONE")), false, 1); })
            << QStringList{QStringLiteral("Terms")};
        QTest::newRow("term name taken")
            << Work([] { Terms::SaveTerm(database(), term(2, QStringLiteral(" first term ")), true, 1); })
            << QStringList{};
    }
    void savesAnnounceTheirTables()
    {
        QFETCH(Work, work);
        QFETCH(QStringList, tables);
        QSignalSpy spy(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        try {
            work();
        } catch (const std::exception&) {
        }
        QStringList announced;
        for (const QList<QVariant>& call : spy)
            announced << call.at(0).toString();
        QCOMPARE(announced, tables);
    }
};

QTEST_MAIN(SchoolYearRecordsTest)
#include "tst_school_year_records.moc"
