#include "timetable/left_out_window.h"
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

    // The summary of a run that left nothing out gives its counts and the
    // week's shape after them, with no list.
    void summaryGivesTheShape()
    {
        LeftOutLessonsWindow window(GenerationResult{}, WeekShape{3, 1, 10, 4, {}});
        window.show();
        QCOMPARE(window.lblLeftOut->text(),
                 QStringLiteral("Not placed: 0 lesson(s), 0 period(s). Placed without a teacher: 0 lesson(s).\n"
                                "Free periods between lessons: 3 in the teachers' days, 1 in the divisions' days."));
        QVERIFY(!window.tvwLeftOut->isVisible());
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
