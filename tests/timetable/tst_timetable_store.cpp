#include "platform/db/database.h"
#include "support/concurrent_work.h"
#include "support/table_activity.h"
#include "timetable/timetable_store.h"
#include "timetable_fixture.h"
#include "support/test_main.h"

#include <QtTest>
#include <memory>

namespace tst_timetable_store {

using namespace timetabletest;

namespace {

// A workstation's week of a class: its lesson in the given column every day.
QVector<timetable::StoredDayRow> week(int classId, int column)
{
    QVector<timetable::StoredDayRow> rows;
    const QStringList days{"MON", "TUE", "WED", "THU", "FRI"};
    for (int day = 0; day < days.size(); ++day)
        rows << timetable::StoredDayRow{2 + day, classId, QStringLiteral("A"), days[day],
                                        {timetable::StoredEntry{column, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")}}};
    return rows;
}

// A school's whole week: every class's division A, six days of eight lessons.
QVector<timetable::StoredDayRow> schoolWeek(const QVector<int>& classIds)
{
    QVector<timetable::StoredDayRow> rows;
    const QStringList days{"MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (const int classId : classIds)
        for (int day = 0; day < days.size(); ++day) {
            timetable::StoredDayRow row{2 + day, classId, QStringLiteral("A"), days[day], {}};
            for (int column = 4; column < 12; ++column)
                row.entries << timetable::StoredEntry{column, QStringLiteral("MAT"), QStringLiteral("JSM"), QStringLiteral("101")};
            rows << row;
        }
    return rows;
}

// The stored columns of the class's lessons, one a stored entry.
QStringList storedColumns(int classId)
{
    QStringList columns;
    for (const timetable::LoadedEntry& entry : timetable::storedEntries(modMain::gcnMain(), {classId}))
        columns << QStringLiteral("%1 %2").arg(entry.day).arg(entry.column);
    return columns;
}

} // namespace

class TimetableStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Two workstations save timetables at the same moment: both succeed and
    // the class holds one whole week, the one saved last, never a mixture
    // and never a row twice.
    void twoWorkstationsSaveAtOnce_data()
    {
        QTest::addColumn<int>("otherClass");
        QTest::newRow("same class") << 10;
        QTest::newRow("different classes") << 20;
    }
    void twoWorkstationsSaveAtOnce()
    {
        QFETCH(int, otherClass);
        testsupport::resetSharedDatabase();
        addSchool();
        const QVector<int> classes{10, otherClass};
        const QStringList weekOf4{"MON 4", "TUE 4", "WED 4", "THU 4", "FRI 4"};
        const QStringList weekOf5{"MON 5", "TUE 5", "WED 5", "THU 5", "FRI 5"};
        for (int round = 0; round < 4; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                timetable::saveTimetables(modMain::gcnMain(), {classes[place]}, week(classes[place], place == 0 ? 4 : 5));
            });
            QCOMPARE(outcomes, QStringList(2));
            if (otherClass == 10) {
                const QStringList stored = storedColumns(10);
                QVERIFY2(stored == weekOf4 || stored == weekOf5, qPrintable(stored.join(QLatin1Char(','))));
            } else {
                QCOMPARE(storedColumns(10), weekOf4);
                QCOMPARE(storedColumns(20), weekOf5);
            }
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableHdr")), otherClass == 10 ? 5 : 10);
        }
    }

    // A workstation that saved the school's first week into empty tables saves
    // the next one at full size without walking the stored lessons once per
    // class: its statements are not left with plans made for empty tables.
    void theSaveAfterAFirstOneFromEmptyReadsTheLessonsOnce()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite plans every statement by its indexes alone.");
        testsupport::resetSharedDatabase();
        addSchool();
        QVector<int> classIds;
        for (int classId = 1; classId <= 40; ++classId) {
            classIds << classId;
            // The school's classes besides ONE and TWO.
            if (classId != 10 && classId != 20)
                exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"),
                     {classId, QStringLiteral("CLASS %1").arg(classId)});
        }
        const QVector<timetable::StoredDayRow> week = schoolWeek(classIds);
        const std::unique_ptr<db::Database> workstation = testsupport::openSecondConnection();
        timetable::saveTimetables(*workstation, classIds, week);
        const int stored = testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet"));
        QCOMPARE(stored, 40 * 6 * 8);
        const qint64 before = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet"));
        timetable::saveTimetables(*workstation, classIds, week);
        const qint64 scanned = testsupport::rowsWalked(*workstation, QStringLiteral("TimeTableDet")) - before;
        QVERIFY2(scanned <= stored, qPrintable(QStringLiteral("%1 lessons read to replace %2").arg(scanned).arg(stored)));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TimeTableDet")), stored);
    }
};

} // namespace tst_timetable_store

SCHOOL_TEST_MAIN(tst_timetable_store::TimetableStoreTest)
#include "tst_timetable_store.moc"
