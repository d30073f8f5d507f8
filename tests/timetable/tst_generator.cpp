#include "timetable/generator.h"

#include <QMap>
#include <QSet>
#include <QtTest>

using namespace timetable;

Q_DECLARE_METATYPE(timetable::ClassLoad)

namespace {

SubjectLoad subject(int id, int periods, int doubles = 0)
{
    return SubjectLoad{id, QStringLiteral("S%1").arg(id), periods, doubles};
}

ClassLoad classLoad(int days, const QVector<int>& columns, const QStringList& divisions, const QVector<SubjectLoad>& subjects)
{
    ClassLoad load;
    load.classId = 7;
    load.className = QStringLiteral("SEVEN");
    load.weekDays = days;
    load.columns = columns;
    for (const QString& division : divisions)
        load.divisions << DivisionLoad{division, 0, subjects};
    return load;
}

QString lessonKey(const PlacedLesson& lesson)
{
    return QStringLiteral("%1|%2|%3|%4").arg(lesson.division).arg(lesson.day).arg(lesson.column).arg(lesson.subjectId);
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT
private slots:
    // Small classes with room: every division gets each subject exactly its
    // weekly periods, inside its days and teaching columns, each cell once;
    // the placed division's doubles are neighbouring cells and none of its
    // singles was put right after the same subject; two runs agree.
    void fillsWeeksWithRoom_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::newRow("5 days, 8 periods, 1 division")
            << classLoad(5, {4, 5, 6, 7, 8, 9, 10, 11}, {"A"},
                         {subject(1, 6, 2), subject(2, 5), subject(3, 4, 1), subject(4, 3), subject(5, 8)});
        QTest::newRow("4 days, break in column 7, 2 divisions")
            << classLoad(4, {4, 5, 6, 8, 9, 10}, {"A", "B"}, {subject(1, 4, 1), subject(2, 6), subject(3, 5), subject(4, 2, 1)});
        QTest::newRow("6 days, two breaks, 3 divisions")
            << classLoad(6, {4, 5, 7, 8, 10, 11}, {"A", "B", "C"},
                         {subject(11, 6, 1), subject(12, 6, 1), subject(13, 6), subject(14, 5), subject(15, 4)});
        QTest::newRow("full week, no doubles")
            << classLoad(5, {4, 5, 6, 7}, {"A", "B"}, {subject(1, 5), subject(2, 5), subject(3, 5), subject(4, 5)});
    }
    void fillsWeeksWithRoom()
    {
        QFETCH(ClassLoad, load);
        const ClassTimetable week = generateClass(load);
        QVERIFY2(week.leftOut.isEmpty(), qPrintable(week.leftOut.value(0).reason));

        QMap<QString, QMap<int, int>> counts;
        QSet<QString> cells;
        for (const PlacedLesson& lesson : week.lessons) {
            QVERIFY(load.columns.contains(lesson.column));
            QVERIFY(lesson.day >= 0 && lesson.day < load.weekDays);
            const QString cell = QStringLiteral("%1|%2|%3").arg(lesson.division).arg(lesson.day).arg(lesson.column);
            QVERIFY2(!cells.contains(cell), qPrintable(cell));
            cells.insert(cell);
            ++counts[lesson.division][lesson.subjectId];
        }
        for (const DivisionLoad& division : load.divisions)
            for (const SubjectLoad& wanted : division.subjects)
                QCOMPARE(counts[division.division][wanted.subjectId], wanted.periods);

        // The placed division in the order of placing: doubles first, in pairs.
        QVector<PlacedLesson> placed;
        for (const PlacedLesson& lesson : week.lessons)
            if (lesson.division == load.divisions.first().division)
                placed << lesson;
        int doubleCells = 0;
        for (const SubjectLoad& wanted : load.divisions.first().subjects)
            doubleCells += 2 * wanted.doubles;
        QMap<QPair<int, int>, int> grid;
        for (int i = 0; i < placed.size(); ++i) {
            const PlacedLesson& lesson = placed[i];
            if (i < doubleCells && i % 2 == 1) {
                const PlacedLesson& first = placed[i - 1];
                QCOMPARE(lesson.subjectId, first.subjectId);
                QCOMPARE(lesson.day, first.day);
                QCOMPARE(lesson.column, first.column + 1);
            }
            if (i >= doubleCells)
                QVERIFY2(grid.value(qMakePair(lesson.day, lesson.column - 1)) != lesson.subjectId,
                         qPrintable(lessonKey(lesson)));
            grid.insert(qMakePair(lesson.day, lesson.column), lesson.subjectId);
        }

        const ClassTimetable again = generateClass(load);
        QCOMPARE(again.lessons.size(), week.lessons.size());
        for (int i = 0; i < week.lessons.size(); ++i)
            QCOMPARE(lessonKey(again.lessons[i]), lessonKey(week.lessons[i]));
    }

    // A run that cannot place everything ends and names each lesson short,
    // with the periods missing and why.
    void namesWhatDidNotFit_data()
    {
        QTest::addColumn<ClassLoad>("load");
        QTest::addColumn<QStringList>("expected"); // division|subject|missing|reason
        QTest::newRow("over-full week")
            << classLoad(5, {4, 5}, {"A", "B"}, {subject(1, 8), subject(2, 5)})
            << QStringList{"A|S1|3|" + reasons::kWeekFull, "B|S1|3|" + reasons::kWeekFull};
        QTest::newRow("no neighbouring pair")
            << classLoad(1, {4, 6, 8}, {"A"}, {subject(1, 4, 1)})
            << QStringList{"A|S1|1|" + reasons::kNoDoublePair};
        QTest::newRow("only cells right after the subject")
            << classLoad(1, {4, 5, 6}, {"A"}, {subject(1, 3)})
            << QStringList{"A|S1|1|" + reasons::kNoSingle};
        QTest::newRow("no divisions") << classLoad(5, {4, 5}, {}, {subject(1, 2)})
                                      << QStringList{"||0|" + reasons::kNoDivisions};
        QTest::newRow("no week days") << classLoad(0, {4, 5}, {"A"}, {subject(1, 2)})
                                      << QStringList{"||0|" + reasons::kNoWeekDays};
    }
    void namesWhatDidNotFit()
    {
        QFETCH(ClassLoad, load);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const LeftOutLesson& lesson : generateClass(load).leftOut) {
            QCOMPARE(lesson.classId, 7);
            QCOMPARE(lesson.className, QStringLiteral("SEVEN"));
            found << QStringLiteral("%1|%2|%3|%4").arg(lesson.division, lesson.subject).arg(lesson.missing).arg(lesson.reason);
        }
        QCOMPARE(found, expected);
    }

    // Another division takes the placed cells, each period the cell of the
    // period placed two after it, one block lower: no cell twice, none lost.
    void otherDivisionsRotateThePlacedCells()
    {
        const ClassLoad load = classLoad(1, {4, 5, 6, 7, 9}, {"A", "B"},
                                         {subject(1, 1), subject(2, 1), subject(3, 1), subject(4, 1), subject(5, 1)});
        const ClassTimetable week = generateClass(load);
        QStringList a;
        QStringList b;
        for (const PlacedLesson& lesson : week.lessons)
            (lesson.division == QLatin1String("A") ? a : b) << QStringLiteral("%1:%2").arg(lesson.column).arg(lesson.subjectId);
        QCOMPARE(a, (QStringList{"4:1", "5:2", "6:3", "7:4", "9:5"}));
        QCOMPARE(b, (QStringList{"6:1", "7:2", "9:3", "4:4", "5:5"}));
    }
};

QTEST_APPLESS_MAIN(GeneratorTest)
#include "tst_generator.moc"
