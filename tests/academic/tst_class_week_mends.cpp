// The list of rows naming deleted entries changes a class's subjects only as
// Setup, Class - Subjects saves them: the periods a week of a class's (or a
// group's) subjects fill the class's week, so the list's Give Another and Take
// Out never take them off it, further off it or past it, and say so in words.
#include "academic/class_weeks.h"
#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_class_week_mends {

namespace {

// Planting, mending and reading back all go through this one accessor, so a check reads the same
// database the mend wrote to.
db::Database& conn()
{
    return modMain::gcnMain();
}

// JHS 1 and XI (taught in groups) fill (6 - 4) x 5 = 10 periods a week;
// NURSERY has no week set. SCIENCE (1) and ARTS (2) are XI's groups.
void addSchool()
{
    // ClassGroups names classes and groups by number, so its rows go in after both. No subject 9
    // is added, which is what leaves rows naming 9 without a subject.
    for (const char* statement :
         {"INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays, nHasGroup) VALUES "
          "(1, 'JHS 1', 1, 6, 5, 0), (2, 'XI', 1, 6, 5, 1), (3, 'NURSERY', 1, NULL, 5, 0)",
          "INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')",
          "INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 1), (2, 2)",
          "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
          "(1, 'ENGLISH', 'ENG', 0), (2, 'MATHS', 'MAT', 0), (3, 'ART', 'ART', 0)"})
        conn().exec(QString::fromLatin1(statement));
}

// Class subjects of the year 1 as "class/group/subject/hours ...", planted as
// an earlier release left them: LATIN (9), group 7 and class 8 no longer exist.
void plantSubjects(const QString& rows)
{
    // Blanks part the rows and slashes the fields: "1/0/9/2" is class 1, no group, subject 9, 2
    // periods. A field left out reads as 0, and so does one that is not a whole number.
    for (const QString& row : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList values = row.split(QLatin1Char('/'));
        testsupport::plantRow(QStringLiteral("ClassSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                 {QStringLiteral("nclassid"), values.value(0).toInt()},
                                                                 {QStringLiteral("ngroupid"), values.value(1).toInt()},
                                                                 {QStringLiteral("nsubjectid"), values.value(2).toInt()},
                                                                 {QStringLiteral("hoursperweek"), values.value(3).toInt()}});
    }
}

// The class subjects as stored, in that form.
QString storedSubjects()
{
    // The order comes from the query, not from the planting, so expected rows must be written by
    // class, group and subject. A refused case is compared with the very text it was planted from,
    // so that text must be in this order too.
    QStringList rows;
    // The hours are read as a double, so a fraction would show in the text instead of being cut
    // off; a whole number still prints plainly, 5 as "5".
    for (const QVariantList& row :
         conn()
             .readAll(QStringLiteral("SELECT nclassid, ngroupid, nsubjectid, hoursperweek FROM ClassSubjects "
                                     "ORDER BY nclassid, ngroupid, nsubjectid"))
             .rows)
        rows << QStringLiteral("%1/%2/%3/%4")
                    .arg(row.value(0).toInt())
                    .arg(row.value(1).toInt())
                    .arg(row.value(2).toInt())
                    .arg(row.value(3).toDouble());
    return rows.join(QLatin1Char(' '));
}

// The one group the list shows.
db::OrphanRows listedGroup()
{
    // The scan has to come after the planting, so that the list holds the rows just planted.
    db::scanOrphanRows(conn());
    const QVector<db::OrphanRows> listed = db::listedOrphanRows(conn());
    // With no group or several the answer is an empty OrphanRows, whose table is empty, so a
    // caller can tell that the planted rows did not make exactly one group.
    return listed.size() == 1 ? listed.constFirst() : db::OrphanRows{};
}

// The refusals are compared word for word. This ending goes with rows whose subject is gone, the
// next with rows whose group is gone and would join a class's full week.
const QString kSubjectAdvice = QStringLiteral(
    "give them another subject here, or in Setup, Class - Subjects take the row out and enter subjects for its "
    "periods, then Save: nothing is changed.");
const QString kGroupAdvice = QStringLiteral("give them a group whose subjects do not fill the week yet: nothing is changed.");

} // namespace

class ClassWeekMendsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each row of data as well as each test, so rows planted for one case
    // do not count in the week of the next.
    void init()
    {
        testsupport::resetDatabase();
        addSchool();
    }

    void keepsTheWeek_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("entry"); // invalid: Take Out
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("after"); // when not refused
        // A default QVariant is invalid and so stands for Take Out; a valid one holds the number
        // of the entry to give instead, such as 3 for ART.
        const QVariant takeOut;
        // %1 is what the week would hold after the mend, not what it holds now.
        const QString jhs = QStringLiteral("Taking out the class subjects of JHS 1 would leave JHS 1 with %1 periods a week "
                                           "of its 10: ");
        // The week is full at 3 + 5 + 2 = 10; without LATIN's 2 it would hold 8.
        QTest::newRow("subject taken out, the week left short")
            << "1/0/1/3 1/0/2/5 1/0/9/2" << takeOut << jhs.arg(8) + kSubjectAdvice << "";
        // Each group has a week of its own: SCIENCE would drop from 10 to 8, while ARTS keeps its
        // 10 and is not named.
        QTest::newRow("subject taken out of a group's week")
            << "2/1/1/3 2/1/2/5 2/1/9/2 2/2/2/10" << takeOut
            << "Taking out the class subjects of XI would leave the group \"SCIENCE\" of XI with 8 periods a week of its "
               "10: " + kSubjectAdvice
            << "";
        // One mend covers the rows of all three classes and is refused whole. The classes are
        // listed by name, NURSERY among them, but with no week set it is not among the weeks left
        // short.
        QTest::newRow("subject taken out, two classes' weeks left short")
            << "1/0/1/3 1/0/2/5 1/0/9/2 2/1/1/3 2/1/2/5 2/1/9/2 2/2/2/10 3/0/2/5 3/0/9/2" << takeOut
            << "Taking out the class subjects of JHS 1, NURSERY, XI would leave JHS 1 with 8 periods a week of its 10 "
               "and the group \"SCIENCE\" of XI with 8 periods a week of its 10: " + kSubjectAdvice
            << "";
        // 4 + 5 + 3 = 12 would become 9. That is nearer to 10 than before, but it crosses from too
        // many to too few, so it is refused.
        QTest::newRow("subject taken out, an overfull week taken past it")
            << "1/0/1/4 1/0/2/5 1/0/9/3" << takeOut << jhs.arg(9) + kSubjectAdvice << "";
        QTest::newRow("subject taken out, a short week made shorter")
            << "1/0/2/5 1/0/9/2" << takeOut << jhs.arg(5) + kSubjectAdvice << "";
        // 5 + 5 + 2 = 12 comes down to exactly 10, so this one goes through.
        QTest::newRow("subject taken out, an overfull week filled")
            << "1/0/1/5 1/0/2/5 1/0/9/2" << takeOut << "" << "1/0/1/5 1/0/2/5";
        QTest::newRow("subject of no periods taken out")
            << "1/0/1/5 1/0/2/5 1/0/9/0" << takeOut << "" << "1/0/1/5 1/0/2/5";
        QTest::newRow("subject taken out of a class of no week") << "3/0/2/5 3/0/9/2" << takeOut << "" << "3/0/2/5";
        QTest::newRow("subject given another") << "1/0/1/3 1/0/2/5 1/0/9/2" << QVariant(3) << ""
                                               << "1/0/1/3 1/0/2/5 1/0/3/2";
        // A week of 7 stays at 7: the periods move to ART with the row, and a short week that gets
        // no shorter is no reason to refuse.
        QTest::newRow("subject given another in a short week") << "1/0/2/5 1/0/9/2" << QVariant(3) << ""
                                                                << "1/0/2/5 1/0/3/2";
        // SCIENCE has no subjects yet, so the 4 + 6 periods fill its week exactly.
        QTest::newRow("gone group's subjects given a group with none yet")
            << "2/2/3/10 2/7/1/4 2/7/2/6" << QVariant(1) << "" << "2/1/1/4 2/1/2/6 2/2/3/10";
        QTest::newRow("gone group's subjects given a full group")
            << "2/2/3/10 2/7/1/4 2/7/2/6" << QVariant(2)
            << "Giving the class subjects of XI the group \"ARTS\" would leave the group \"ARTS\" of XI with 20 periods "
               "a week of its 10: give them a group whose subjects do not fill the week yet, or Take Out to leave them "
               "naming no group: nothing is changed."
            << "";
        // Take Out of a gone group keeps the rows and sets their group to 0. In a class without
        // groups they then join its own week: 10 + 10 = 20.
        QTest::newRow("gone group's subjects taken out into a full week")
            << "1/0/3/10 1/7/1/4 1/7/2/6" << takeOut << jhs.arg(20) + kGroupAdvice << "";
        // In a class taught in groups, rows of group 0 are not counted against ARTS, which already
        // has its 10, so nothing is refused.
        QTest::newRow("gone group's subjects taken out of a class in groups")
            << "2/2/3/10 2/7/1/4 2/7/2/6" << takeOut << "" << "2/0/1/4 2/0/2/6 2/2/3/10";
        QTest::newRow("gone class's subjects taken out") << "1/0/3/10 8/0/2/5" << takeOut << "" << "1/0/3/10";
    }
    void keepsTheWeek()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, entry);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        plantSubjects(stored);
        const db::OrphanRows group = listedGroup();
        QVERIFY(!group.table.isEmpty());
        const QString said = testsupport::orphankinds::mendRefusal(group, entry);
        QCOMPARE(said, refusal);
        // An empty refusal means the mend was made; after any other the rows must be exactly as
        // planted.
        QCOMPARE(storedSubjects(), refusal.isEmpty() ? after : stored);
    }

    // The list takes out LATIN while Class - Subjects saves JHS 1, stored
    // with 12 periods a week of its 10, with its week filled and LATIN kept:
    // whichever goes first, the other is refused and the week holds.
    void takingOutMeetsTheClassSave_data() { testsupport::addMeetings("the class's save", "Take Out"); }
    void takingOutMeetsTheClassSave()
    {
        QFETCH(int, meeting);
        // The two sides work at once, so they need the shared database in place of the one init
        // set up, and the school has to be added again.
        testsupport::resetSharedDatabase();
        addSchool();
        plantSubjects(QStringLiteral("1/0/1/5 1/0/2/5 1/0/9/2"));
        // The group is read before the meeting, so Take Out acts on what the list showed
        // beforehand even when the save gets in first.
        const db::OrphanRows group = listedGroup();
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting),
            [] {
                // The save brings JHS 1 to 4 + 4 + 2 = 10, after which taking out LATIN would
                // leave 8. If Take Out goes first, 5 + 5 = 10 is left and the save names a subject
                // no longer there.
                academic::replaceClassSubjects(conn(), 1, 1, 0, {{1, 4}, {2, 4}, {9, 2}});
            },
            [&] { db::takeOutOrphanRows(conn(), group); });
        const QStringList weekFilled{QStringLiteral("1/0/1/4 1/0/2/4 1/0/9/2"), QStringLiteral("1/0/1/5 1/0/2/5")};
        // An empty text stands for a side that went through, so exactly one may be empty: two
        // would mean that neither side saw the other's change.
        QCOMPARE(failures.count(QString()), 1);
        QVERIFY2(weekFilled.contains(storedSubjects()),
                 qPrintable(storedSubjects() + QStringLiteral("\n") + failures.join(QLatin1Char('\n'))));
    }
};

} // namespace tst_class_week_mends

SCHOOL_TEST_MAIN(tst_class_week_mends::ClassWeekMendsTest)

#include "tst_class_week_mends.moc"
