#include "timetable/left_out_window.h"
#include "timetable/week_balance.h"
#include "timetable/week_shape.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

namespace tst_week_shape {

using namespace timetable;

} // namespace tst_week_shape
Q_DECLARE_METATYPE(QVector<timetable::BusyPeriod>)
namespace tst_week_shape {

namespace {

// Periods 1 to 3 in columns 4 to 6, a break in column 7, periods 4 and 5 in
// columns 8 and 9.
const QVector<int> kTeachingColumns{4, 5, 6, 8, 9};

// A division's week of five days, each day its subjects by period ("" free):
// MAT five periods a week with a double, ENG five, ART fifteen.
DivisionWeek divisionWeek(const QStringList& days)
{
    DivisionWeek week{QStringLiteral("ONE A"), 5, kTeachingColumns, {}, {}};
    week.subjects.insert(QStringLiteral("MAT"), BalanceSubject{5, 1});
    week.subjects.insert(QStringLiteral("ENG"), BalanceSubject{5, 0});
    week.subjects.insert(QStringLiteral("ART"), BalanceSubject{15, 0});
    for (int day = 0; day < days.size(); ++day) {
        const QStringList subjects = days[day].split(QLatin1Char(','));
        for (int period = 0; period < subjects.size(); ++period)
            if (!subjects[period].isEmpty())
                week.periods << BalancePeriod{day, kTeachingColumns[period], subjects[period]};
    }
    return week;
}

} // namespace

class WeekShapeTest : public QObject {
    Q_OBJECT
private slots:
    // A teacher's or a division's free periods between two of its lessons of
    // a day, counted in periods; a break is none.
    void countsFreePeriodsBetweenLessons_data()
    {
        QTest::addColumn<QVector<BusyPeriod>>("teachers");
        QTest::addColumn<QVector<BusyPeriod>>("divisions");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("teacherDays");
        QTest::addColumn<int>("divisionDays");
        QTest::newRow("two free periods between lessons")
            << QVector<BusyPeriod>{{"101", 0, 4}, {"101", 0, 8}} << QVector<BusyPeriod>{} << 2 << 0 << 1 << 0;
        QTest::newRow("lessons either side of the break")
            << QVector<BusyPeriod>{{"101", 0, 6}, {"101", 0, 8}} << QVector<BusyPeriod>{} << 0 << 0 << 1 << 0;
        QTest::newRow("each day apart, each teacher apart")
            << QVector<BusyPeriod>{{"101", 0, 4}, {"101", 1, 9}, {"102", 0, 9}, {"102", 0, 6}, {"102", 0, 6}}
            << QVector<BusyPeriod>{} << 1 << 0 << 3 << 0;
        QTest::newRow("a division's empty periods")
            << QVector<BusyPeriod>{} << QVector<BusyPeriod>{{"1|A", 2, 5}, {"1|A", 2, 9}, {"1|B", 2, 4}} << 0 << 2 << 0 << 2;
        QTest::newRow("a period outside the teaching columns")
            << QVector<BusyPeriod>{{"101", 0, 4}, {"101", 0, 7}, {"101", 0, 12}} << QVector<BusyPeriod>{} << 0 << 0 << 1 << 0;
    }
    void countsFreePeriodsBetweenLessons()
    {
        QFETCH(QVector<BusyPeriod>, teachers);
        QFETCH(QVector<BusyPeriod>, divisions);
        const WeekShape shape = weekShape(teachers, divisions, kTeachingColumns);
        QTEST(shape.gaps, "gaps");
        QTEST(shape.holes, "holes");
        QTEST(shape.teacherDays, "teacherDays");
        QTEST(shape.divisionDays, "divisionDays");
    }

    // A division's days further apart than one lesson (two when its week
    // does not divide evenly by its days), a subject over its day's limit (a
    // double counted once), more than two periods of a subject one after
    // another (a break between them or not), two doubles of a subject on a day.
    void weighsHowEvenTheWeekIs_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("uneven");
        QTest::addColumn<QStringList>("overLimit");
        QTest::addColumn<QStringList>("longRuns");
        QTest::addColumn<QStringList>("doubles");
        const QStringList none;
        QTest::newRow("even, a double and a single apart")
            << QStringList{"MAT,MAT,ART", "ENG,ART", "ART,MAT", "ENG,MAT", "ART,ENG"} << none << none << none << none;
        QTest::newRow("ten lessons as 3-2-2-2-1")
            << QStringList{"ART,ENG,ART", "ENG,ART", "ART,ENG", "ENG,ART", "ART"} << QStringList{"ONE A: 3-2-2-2-1"} << none << none << none;
        QTest::newRow("eleven lessons as 3-3-2-2-1")
            << QStringList{"ART,ENG,ART", "ENG,ART,ENG", "ART,ENG", "ENG,ART", "ART"} << none << QStringList{"ONE A, ENG on TUE: 2 lessons, at most 1"}
            << none << none;
        QTest::newRow("an empty day")
            << QStringList{"ART,ENG,ART", "ENG,ART", "ART,ENG", "ART,ENG,ART", ""} << QStringList{"ONE A: 3-2-2-3-0"} << none << none << none;
        QTest::newRow("a double and a single of a subject on a day")
            << QStringList{"MAT,MAT,ART,MAT", "ART", "ART", "ART", "ART"} << QStringList{"ONE A: 4-1-1-1-1"}
            << QStringList{"ONE A, MAT on MON: 2 lessons, at most 1"} << none << none;
        QTest::newRow("three periods in a row across the break")
            << QStringList{"ENG,ART,ART,ART", "ART,ENG", "ART,ENG", "ART,ENG", "ART,ENG"} << none << none
            << QStringList{"ONE A, ART on MON: 3 periods in a row"} << none;
        QTest::newRow("two doubles side by side")
            << QStringList{"ART,MAT,MAT,MAT,MAT", "ART,ENG,ART", "ART,ENG,ART", "ART,ENG,ART", "ENG,ART,ART"} << none
            << QStringList{"ONE A, MAT on MON: 2 lessons, at most 1"} << QStringList{"ONE A, MAT on MON: 4 periods in a row"}
            << QStringList{"ONE A, MAT on MON: 2 doubles"};
    }
    void weighsHowEvenTheWeekIs()
    {
        QFETCH(QStringList, days);
        const WeekBalance balance = weekBalance({divisionWeek(days)});
        QTEST(balance.unevenDivisions, "uneven");
        QTEST(balance.overLimit, "overLimit");
        QTEST(balance.longRuns, "longRuns");
        QTEST(balance.doublesSharingDay, "doubles");
    }

    // The summary of a run that left nothing out gives its counts and the
    // week's shape after them, with no list.
    void summaryGivesTheShape()
    {
        LeftOutLessonsWindow window(GenerationResult{}, WeekShape{3, 1, 10, 4, {}});
        window.show();
        QCOMPARE(window.lblLeftOut->text(),
                 QStringLiteral("Nothing left out.\n"
                                "Free periods between lessons: 3 in the teachers' days, 1 in the divisions' days."));
        QVERIFY(!window.tvwLeftOut->isVisible());
    }

    // The summary names what the week could not keep even, each kind on a
    // line of its own after the gaps and holes.
    void summaryNamesWhatIsUneven()
    {
        WeekShape shape{3, 1, 10, 4, {}};
        shape.balance.unevenDivisions = QStringList{"ONE A: 3-2-2-2-1", "ONE B: 1-3-2-2-2"};
        shape.balance.overLimit = QStringList{"ONE A, MAT on MON: 2 lessons, at most 1"};
        shape.balance.doublesSharingDay = QStringList{"ONE A, MAT on MON: 2 doubles"};
        QCOMPARE(weekShapeLine(shape),
                 QStringLiteral("Free periods between lessons: 3 in the teachers' days, 1 in the divisions' days.\n"
                                "Divisions with uneven days: 2 (ONE A: 3-2-2-2-1; ONE B: 1-3-2-2-2).\n"
                                "Subjects with more lessons on a day than their limit: 1 (ONE A, MAT on MON: 2 lessons, at most 1)."));
        shape.balance = WeekBalance{{}, {}, QStringList{"ONE A, ART on MON: 3 periods in a row"}, {}};
        QCOMPARE(weekShapeLine(shape),
                 QStringLiteral("Free periods between lessons: 3 in the teachers' days, 1 in the divisions' days.\n"
                                "Subjects more than two periods in a row: 1 (ONE A, ART on MON: 3 periods in a row)."));
    }

    // A summary whose list is longer than the screen stands inside the
    // screen, frame and all, and its list scrolls.
    void longSummaryFitsTheScreen()
    {
        GenerationResult result;
        for (int i = 0; i < 200; ++i)
            result.leftOut << LeftOutLesson{7, QStringLiteral("SEVEN"), QStringLiteral("A"), 1, QStringLiteral("MAT"), 1,
                                            reasons::kNoPeriod};
        QWidget owner;
        owner.show();
        auto* window = new LeftOutLessonsWindow(result, WeekShape{}, &owner);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect screen = window->screen()->availableGeometry();
        QTRY_VERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())));
        QVERIFY(window->tvwLeftOut->verticalScrollBar()->maximum() > 0);
    }
};

} // namespace tst_week_shape

SCHOOL_TEST_MAIN(tst_week_shape::WeekShapeTest)
#include "tst_week_shape.moc"
