// The list of rows naming deleted entries gives a class teacher of a gone
// class a class division while another workstation saves that division's
// class teacher in Class Teachers: the division ends with the one class
// teacher the window saved, and the list's mend goes through before it or is
// told, in words, that the division has its class teacher and where room is
// made.
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/planted_rows.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QtTest>

namespace tst_class_teacher_mends {

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    conn().exec(sql, params);
}

// GRADE 1 runs division A in year 1; TOM REYES (6) and AMA MENSAH (5) are
// on the staff. The earlier release deleted the class 9, whose class teacher
// of division A was AMA MENSAH.
void schoolWithAGoneClassTeacher()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1'), (9, 'GRADE 9')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0)"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (5, 'AMA', 'MENSAH'), "
                        "(6, 'TOM', 'REYES')"));
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES "
                        "(1, 9, 'A', '5', 'N')"));
    testsupport::deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 9"));
    db::scanOrphanRows(conn(), db::OrphanScan::Again);
}

db::OrphanRows goneClassTeachers()
{
    for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
        if (group.table.compare(QLatin1String("ClassTeacher"), Qt::CaseInsensitive) == 0)
            return group;
    return {};
}

// The class teachers as "class division code".
QStringList classTeachers()
{
    return conn().firstColumnTexts(QStringLiteral("SELECT CAST(nClassId AS VARCHAR(10)) || ' ' || rtrim(cdivisionId) || ' ' "
                                                  "|| rtrim(tempID) FROM ClassTeacher ORDER BY nClassId"));
}

const QString kHeaded = QStringLiteral(
    "The class teachers: AMA MENSAH cannot be given the class \"GRADE 1\": GRADE 1 A has its class teacher in that "
    "year already, TOM REYES, and a class division has one. Give them a class and division without one; where none "
    "is left, first give a class that division in Setup, Class Division, signed in to the rows' year (a class made in "
    "Setup, Class where every class has it): nothing is changed.");

} // namespace

class ClassTeacherMendsTest : public QObject {
    Q_OBJECT
private slots:
    void givingMeetsTheDivisionsSave_data() { testsupport::addMeetings("Class Teachers' Save", "Give Another"); }
    void givingMeetsTheDivisionsSave()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        const int held = testsupport::heldRounds([&](int round) {
            exec(QStringLiteral("DELETE FROM ClassTeacher"));
            exec(QStringLiteral("DELETE FROM Employee"));
            exec(QStringLiteral("DELETE FROM ClassDivision"));
            exec(QStringLiteral("DELETE FROM Division"));
            exec(QStringLiteral("DELETE FROM Classes"));
            schoolWithAGoneClassTeacher();
            const db::OrphanRows group = goneClassTeachers();
            const QStringList outcomes = testsupport::meet(
                testsupport::Meeting(meeting),
                [&] { staff::replaceClassTeacher(conn(), {1, 1, QStringLiteral("A")}, QStringLiteral("6"), false, true); },
                [&] { db::giveOrphanRows(conn(), group, 1); });
            // The window's teacher heads the division, once; the gone class's
            // teacher was given it before the Save replaced him, or is kept
            // listed with the refusal's words.
            const QStringList rows = classTeachers();
            const bool kept = outcomes.value(0).isEmpty()
                           && ((outcomes.value(1).isEmpty() && rows == QStringList{"1 A 6"})
                               || (outcomes.value(1) == kHeaded && rows == QStringList{"1 A 6", "9 A 5"}));
            if (!kept)
                qWarning() << "round" << round << outcomes << rows;
            return kept;
        });
        QCOMPARE(held, testsupport::raceRounds());
    }

    // A division's class teacher code written past the program in another
    // form ('009 '), naming a member of staff gone: noted so by another
    // program, or never noted. Scan Again lists it under the number it
    // spells; the list gives the row TOM REYES at the same moment as a Class
    // Teachers' Save, read before, writes the code back as the window showed
    // it. The Save goes through before the Give, which then gives its row, or
    // is refused in words after it: the code is never written back beside a
    // list that no longer shows it.
    void aStaleSaveOfAGoneCodeMeetsTheListsGive_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("noted with noughts") << "009 " << "The member of staff 9 was deleted: the class teacher is not saved.";
        QTest::newRow("noted with a blank") << " 9" << "The member of staff 9 was deleted: the class teacher is not saved.";
        QTest::newRow("never noted")
            << "" << "The member of staff 9 does not exist, and the rows that named it were given another or taken "
                     "out in the list of rows naming deleted entries: the class teacher is not saved.";
    }
    void aStaleSaveOfAGoneCodeMeetsTheListsGive()
    {
        QFETCH(QString, note);
        QFETCH(QString, refusal);
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0)"));
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (6, 'TOM', 'REYES')"));
        const int held = testsupport::heldRounds([&](int round) {
            exec(QStringLiteral("DELETE FROM ClassTeacher"));
            exec(QStringLiteral("DELETE FROM DeletedCodes"));
            exec(QStringLiteral("DELETE FROM MendedGoneCodes"));
            if (!note.isEmpty())
                exec(QStringLiteral("INSERT INTO DeletedCodes (sCodeTable, sCodeKey) VALUES ('employee', ?)"), {note});
            testsupport::plantRow(QStringLiteral("ClassTeacher"), {{QStringLiteral("nyearid"), 1},
                                                                    {QStringLiteral("nClassId"), 1},
                                                                    {QStringLiteral("cdivisionId"), QStringLiteral("A")},
                                                                    {QStringLiteral("tempID"), QStringLiteral("009 ")},
                                                                    {QStringLiteral("assign1st"), QStringLiteral("N")}});
            db::scanOrphanRows(conn(), db::OrphanScan::Again);
            const db::OrphanRows group = goneClassTeachers();
            const QStringList outcomes = testsupport::runAtOnce(
                {[&] {
                     staff::replaceClassTeacher(conn(), {1, 1, QStringLiteral("A")}, QStringLiteral("009 "), true, false);
                 },
                 [&] { db::giveOrphanRows(conn(), group, 6); }});
            const QStringList rows = classTeachers();
            const bool held = group.missingKey == QLatin1String("9") && outcomes.value(1).isEmpty()
                           && (outcomes.value(0).isEmpty() || outcomes.value(0) == refusal)
                           && rows == QStringList{"1 A 6"} && db::listedOrphanRows(conn()).isEmpty();
            if (!held)
                qWarning() << "round" << round << group.missingKey << outcomes << rows;
            return held;
        });
        QCOMPARE(held, testsupport::raceRounds());
    }
};

} // namespace tst_class_teacher_mends

SCHOOL_TEST_MAIN(tst_class_teacher_mends::ClassTeacherMendsTest)
#include "tst_class_teacher_mends.moc"
