// The list of rows naming deleted entries deletes only what the program's
// windows delete, and keeps the checks their saves make. Rows holding marks,
// grades, a plan's schedule or a bill, and rows no window deletes, are given
// another entry and never taken out. A topic given a class or subject keeps
// its title the only one there; a pupil's discipline record taken out takes
// his levels of that code with it; a class that has groups keeps one; a
// sub-subject is given a main subject only.
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>
#include <stdexcept>

namespace tst_orphan_mend_checks {

namespace {

using namespace testsupport::orphankinds;

// Every table's rows but the list's own notes.
QMap<QString, int> schoolCounts()
{
    QMap<QString, int> counts = testsupport::tableCounts();
    counts.remove(QStringLiteral("schemaorphans"));
    counts.remove(QStringLiteral("deletedcodes"));
    return counts;
}

std::optional<db::OrphanRows> listedGroup(const QString& table, const QString& column)
{
    for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
        if (group.table.compare(table, Qt::CaseInsensitive) == 0 && group.column.compare(column, Qt::CaseInsensitive) == 0)
            return group;
    return std::nullopt;
}

void exec(std::initializer_list<const char*> statements)
{
    for (const char* statement : statements)
        conn().exec(QString::fromLatin1(statement));
}

void plantTopic(int id, const char* title, int classId, int subjectId)
{
    testsupport::plantRow(QStringLiteral("Topic"), {{QStringLiteral("ntopicid"), id},
                                                     {QStringLiteral("ttopicname"), QLatin1String(title)},
                                                     {QStringLiteral("nclassid"), classId},
                                                     {QStringLiteral("nsubjectid"), subjectId}});
}

void plantClassGroup(int classId, int groupId)
{
    testsupport::plantRow(QStringLiteral("ClassGroups"),
                          {{QStringLiteral("nclassid"), classId}, {QStringLiteral("ngroupid"), groupId}});
}

// GEOMETRY, a sub-subject of a subject gone.
void plantSubSubject(int id, int mainId)
{
    testsupport::plantRow(QStringLiteral("Subjects"), {{QStringLiteral("nsubjectid"), id},
                                                        {QStringLiteral("ssubjectname"), QStringLiteral("GEOMETRY")},
                                                        {QStringLiteral("nMainId"), mainId}});
}

void plantAchievement(int item, int level, const char* status)
{
    testsupport::plantRow(QStringLiteral("Achievements"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                            {QStringLiteral("Art_SportId"), item},
                                                            {QStringLiteral("AchievementId"), level},
                                                            {QStringLiteral("Status"), QLatin1String(status)}});
}

// Division A, and a class teacher (`code`) of GRADE 1 (1) or of the gone
// class 9 in it, in year 1.
void plantClassTeacher(int classId, const char* code)
{
    testsupport::plantRow(QStringLiteral("ClassTeacher"), {{QStringLiteral("nyearid"), 1},
                                                           {QStringLiteral("nClassId"), classId},
                                                           {QStringLiteral("cdivisionId"), QStringLiteral("A")},
                                                           {QStringLiteral("tempID"), QLatin1String(code)}});
}

void plantDivisionA()
{
    exec({"INSERT INTO Division (divname) VALUES ('A')"});
}

// A pupil's sheet of GRADE 1 in division A (1) or in the gone division Q (2).
void plantSheet(int markId, const char* division)
{
    testsupport::plantRow(QStringLiteral("PrimaryMarkHead"), {{QStringLiteral("MarkID"), markId},
                                                               {QStringLiteral("nClassID"), 1},
                                                               {QStringLiteral("nDivisionid"), QLatin1String(division)},
                                                               {QStringLiteral("sAdmnno"), QStringLiteral("1001")},
                                                               {QStringLiteral("nYearID"), 1}});
}

// A mend of the list meeting a kind's own check: the school it finds (GRADE 1
// and MATHS exist; 9 is the entry gone), the group it mends, the entry it
// gives (none: Take Out), what it is refused with, or else a count it leaves.
struct CheckedMend {
    const char* name;
    std::function<void()> plant;
    const char* table;
    const char* column;
    QVariant entry;
    QString refusal;
    const char* counted = nullptr;
    int count = 0;
};

const QString kSameTitle = QStringLiteral("Same Title Exist For Same Class and Subject: the topic %1 would repeat a "
                                          "title of the class and subject it is given: nothing is changed.");

const QString kNoDivisionA = QStringLiteral(
    "The class \"GRADE 1\" has no division \"A\" in the year: give them another class or division, or first give the "
    "class that division in Setup, Class Division, signed in to the rows' year: nothing is changed.");

const QVector<CheckedMend>& checkedMends()
{
    static const QVector<CheckedMend> mends{
        {"topic given a class holding its title",
         [] {
             plantTopic(1, "Fractions", 1, 5);
             plantTopic(2, "  FRACTIONS", 9, 5);
         },
         "Topic", "nclassid", 1, kSameTitle.arg(QStringLiteral("\"FRACTIONS\" (2)"))},
        {"topic given a class, with a title of its own",
         [] {
             plantTopic(1, "Fractions", 1, 5);
             plantTopic(2, "Decimals", 9, 5);
         },
         "Topic", "nclassid", 1, QString(), "SELECT count(*) FROM Topic WHERE nclassid = 1", 2},
        {"two topics given one class with one title",
         [] {
             plantTopic(2, "Decimals", 9, 5);
             plantTopic(3, "decimals", 9, 5);
         },
         "Topic", "nclassid", 1, kSameTitle.arg(QStringLiteral("\"decimals\" (3)"))},
        {"topic given a subject holding its title",
         [] {
             plantTopic(1, "Fractions", 1, 5);
             plantTopic(2, "Fractions", 1, 9);
         },
         "Topic", "nsubjectid", 5, kSameTitle.arg(QStringLiteral("\"Fractions\" (2)"))},
        {"class with groups left with none",
         [] {
             exec({"UPDATE Classes SET nHasGroup = 1"});
             plantClassGroup(1, 9);
         },
         "ClassGroups", "ngroupid", QVariant(),
         QStringLiteral("Group must contain atleast one item! The class \"GRADE 1\" has groups and would be left with "
                        "none; first tick another group for it in Setup, Class (choose the class, Edit, tick the group, "
                        "then Save): nothing is changed.")},
        {"class with groups keeping another",
         [] {
             exec({"UPDATE Classes SET nHasGroup = 1"});
             plantClassGroup(1, 5);
             plantClassGroup(1, 9);
         },
         "ClassGroups", "ngroupid", QVariant(), QString(), "SELECT count(*) FROM ClassGroups WHERE ngroupid = 5", 1},
        {"class without groups",
         [] { plantClassGroup(1, 9); },
         "ClassGroups", "ngroupid", QVariant(), QString(), "SELECT count(*) FROM ClassGroups", 0},
        {"discipline record taken out with its levels",
         [] {
             exec({"INSERT INTO Discipline (DisciplineID, Discipline) VALUES (4, 'LATE')",
                   "INSERT INTO DisciplineLevel (nLevelID, vLevel) VALUES (3, 'WARNED')"});
             testsupport::plantRow(QStringLiteral("studProficiency"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                                       {QStringLiteral("pid"), 9},
                                                                       {QStringLiteral("status"), QStringLiteral("D")}});
             // His levels of code 9 go; those of another code, and an art's
             // achievement of the same number, stay.
             plantAchievement(9, 3, "D");
             plantAchievement(4, 3, "D");
             plantAchievement(9, 3, "A");
         },
         // A level of code 9 left counts ten.
         "studProficiency", "pid", QVariant(), QString(),
         "SELECT sum(CASE WHEN Art_SportId = 9 AND Status = 'D' THEN 10 ELSE 1 END) FROM Achievements", 2},
        {"sub-subject given a sub-subject",
         [] {
             exec({"INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (6, 'ALGEBRA', 'ALG', 5)"});
             plantSubSubject(7, 9);
         },
         "Subjects", "nMainId", 6,
         QStringLiteral("The subject \"ALGEBRA\" is itself a sub-subject: sub-subjects are given a main subject: "
                        "nothing is changed.")},
        {"sub-subject given itself", [] { plantSubSubject(7, 9); }, "Subjects", "nMainId", 7,
         QStringLiteral("A subject is not its own main subject: nothing is changed.")},
        {"sub-subject given a main subject", [] { plantSubSubject(7, 9); }, "Subjects", "nMainId", 5, QString(),
         "SELECT count(*) FROM Subjects WHERE nMainId = 5", 1},
        // A class running no division that year is offered by no window's
        // list for a class teacher or a pupil.
        {"class teacher given a class running no division that year",
         [] {
             plantDivisionA();
             plantClassTeacher(9, "5");
         },
         "ClassTeacher", "nClassId", 1, kNoDivisionA},
        {"placement given a class running no division that year",
         [] {
             plantDivisionA();
             testsupport::plantRow(QStringLiteral("StudentClass"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                                     {QStringLiteral("nYearID"), 1},
                                                                     {QStringLiteral("nclassid"), 9},
                                                                     {QStringLiteral("cdivisionid"), QStringLiteral("A")},
                                                                     {QStringLiteral("promoted"), QStringLiteral("N")}});
         },
         "StudentClass", "nclassid", 1, kNoDivisionA},
        // No window takes a class teacher out: the refusal says where there
        // is room for one.
        {"class teacher given a class division that has one",
         [] {
             plantDivisionA();
             exec({"INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0)",
                   "INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (6, 'TOM', 'REYES')"});
             plantClassTeacher(1, "6");
             plantClassTeacher(9, "5");
         },
         "ClassTeacher", "nClassId", 1,
         QStringLiteral("The class teachers: member of staff 5 cannot be given the class \"GRADE 1\": GRADE 1 A has "
                        "its class teacher in that year already, TOM REYES, and a class division has one. Give "
                        "them a class and division without one; where none is left, first give a class that division "
                        "in Setup, Class Division, signed in to the rows' year (a class made in Setup, Class where every "
                        "class has it): nothing is changed.")},
        // Rows the list does not take out are not told to be taken out.
        {"sheet given a division the pupil has a sheet of",
         [] {
             plantDivisionA();
             plantSheet(1, "A");
             plantSheet(2, "Q");
         },
         "PrimaryMarkHead", "nDivisionid", QStringLiteral("A"),
         QStringLiteral("The primary mark sheets cannot be given the division \"A\": rows naming it say the same "
                        "already, and a row would then stand twice. Give them another: nothing is changed.")},
    };
    return mends;
}

} // namespace

class OrphanMendChecksTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void mendsKeepTheWindowsChecks_data()
    {
        QTest::addColumn<int>("at");
        for (int at = 0; at < checkedMends().size(); ++at)
            QTest::newRow(checkedMends().at(at).name) << at;
    }
    void mendsKeepTheWindowsChecks()
    {
        QFETCH(int, at);
        const CheckedMend& mend = checkedMends().at(at);
        exec({"INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
              "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (5, 'MATHS', 'MAT', 0)",
              "INSERT INTO Groups (ngroupid, sgroupname) VALUES (5, 'SCIENCE')"});
        mend.plant();
        db::scanOrphanRows(conn());
        const std::optional<db::OrphanRows> group = listedGroup(QLatin1String(mend.table), QLatin1String(mend.column));
        QVERIFY(group);
        const QMap<QString, int> before = schoolCounts();
        const QString refusal = testsupport::refusalOf([&] {
            if (mend.entry.isValid())
                db::giveOrphanRows(conn(), *group, mend.entry);
            else
                db::takeOutOrphanRows(conn(), *group);
        });
        QCOMPARE(refusal, mend.refusal);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        if (!refusal.isEmpty()) {
            QCOMPARE(schoolCounts(), before);
            QVERIFY(listedGroup(QLatin1String(mend.table), QLatin1String(mend.column)));
        } else {
            QCOMPARE(testsupport::count(QLatin1String(mend.counted)), mend.count);
            QVERIFY(!listedGroup(QLatin1String(mend.table), QLatin1String(mend.column)));
        }
    }

    // Rows holding marks, grades, a plan's schedule or a bill (`kept`: the
    // registry says so), and rows no window deletes, are never deleted by
    // the list, nor left naming none where a window's save needs the entry:
    // Take Out is refused and nothing changes. (Give Another mends each:
    // tst_orphan_mends.)
    void rowsNoWindowDeletesAreOnlyGiven_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        const auto kinds = [](bool kept, std::initializer_list<const char*> names) {
            for (const char* name : names)
                QTest::newRow(name) << QString::fromLatin1(name) << kept;
        };
        kinds(true, {"exammarkhdr.nclassid", "exammarkhdr.nsubjectid", "exammarkdet.markid", "primarymarkhead.nclassid",
                     "primarymarkhead.ndivisionid", "primarymarkdetail.markid", "primarymarkdetail.nsubjectid",
                     "primaryrephdr.termid", "primaryrepdet.markid", "primaryrepdet.nsubjectid",
                     "receptionrephdr.nclassid", "receptionrepdet.markid", "receptionrepdet.nsubjectid",
                     "secondarymarkheader.nexamtypeid", "secondarymarkdetail.markid", "secondarymarkdetail.nsubjectid",
                     "secnewrptcrdhead.nclassid", "secnewrptcrddetmain.markid", "secnewrptcrddetmain.nsubjectid",
                     "secnewrptcrddetwrkhabit.nfkwrkid", "secnewrptcrddetwrkhabit.nfksubjectid",
                     "secnewrptcrddettopiccvd.markid", "secnewrptcrddettopiccvd.nfktopicidhdr",
                     "yearplancomplete.ntopicid", "studsickbill.id"});
        kinds(false, {"yearplanhdr.nclassid", "yearplanhdr.tempid", "weekplanhdr.nclassid", "weekplanhdr.div",
                      "exammark.nclassid", "exammark.nsubjectid", "subgrade.nclassid", "subgrade.termid",
                      "classteacher.tempid", "classteacher.nclassid", "directorofstudies.tempid",
                      "directorofstudies.nlevelid", "studmedicines.nmedid", "studsickreport.ntypeid",
                      "studsickreport.ndoctorid", "studsickreport.nhospitalid", "tripsheethdr.routeid",
                      "tripsheethdr.driverid", "tripsheethdr.staffid", "vehiclemaintenance.tempid",
                      "vehiclemaintenance.nworkid", "vehiclemaintenance.nworkshopid"});
    }
    void rowsNoWindowDeletesAreOnlyGiven()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        const db::ScannedReference reference = scannedReference(kind);
        if (kept)
            QVERIFY2(db::keptRowsOf(reference.table), "not registered as kept");
        plantRowsTheChecksName(reference);
        plantRowNaming(reference, keyOf(reference, 1).first);
        db::scanOrphanRows(conn());
        const std::optional<db::OrphanRows> group = listedGroup(reference.table, reference.column);
        QVERIFY(group);
        const QMap<QString, int> before = schoolCounts();
        QVERIFY(!testsupport::refusalOf([&] { db::takeOutOrphanRows(conn(), *group); }).isEmpty());
        QCOMPARE(schoolCounts(), before);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QVERIFY(listedGroup(reference.table, reference.column));
    }
};

} // namespace tst_orphan_mend_checks

SCHOOL_TEST_MAIN(tst_orphan_mend_checks::OrphanMendChecksTest)

#include "tst_orphan_mend_checks.moc"
