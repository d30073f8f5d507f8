// Two workstations saving the same staff setting at once (a division's class
// teacher, a level's director of studies, a teacher's subjects, a
// contribution's allowances): both saves go through and the stored rows are
// the last save's, never both saves' rows nor a refusal.
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "staff/contribution_allowances.h"
#include "staff/directors_of_studies.h"
#include "staff/teacher_subjects.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QtTest>
#include <functional>

namespace tst_staff_workstations {

namespace {

constexpr int kYear = 4;

struct SaveCase {
    // Saves the setting as workstation `place` (0 or 1) would.
    std::function<void(int place)> save;
    QString storedSql;
    QStringList lastSaved;
};

QList<SaveCase> cases()
{
    return {
        {[](int place) {
             staff::replaceClassTeacher(modMain::gcnMain(), {kYear, 2, QStringLiteral("A")},
                                        place == 0 ? QStringLiteral("12") : QStringLiteral("207"), place == 1, true);
         },
         QStringLiteral("SELECT tempID || '|' || assign1st FROM ClassTeacher"),
         {QStringLiteral("207|Y")}},
        {[](int place) {
             staff::DirectorOfStudies::SaveDirector(modMain::gcnMain(), 1,
                                                    place == 0 ? QStringLiteral("12") : QStringLiteral("207"), kYear);
         },
         QStringLiteral("SELECT tEmpID FROM DirectorOfStudies"),
         {QStringLiteral("207")}},
        {[](int place) {
             staff::TeacherSubject subject;
             subject.classId = 2;
             subject.division = QStringLiteral("A");
             subject.subjectId = place == 0 ? 5 : 6;
             subject.periods = 4;
             staff::replaceTeacherSubjects(modMain::gcnMain(), kYear, QStringLiteral("207"), {subject});
         },
         QStringLiteral("SELECT tempid || '|' || nsubjectid FROM TeacherSubjects"),
         {QStringLiteral("207|6")}},
        {[](int place) {
             staff::ContributionAllowances::SaveChosenAllowances(modMain::gcnMain(), 3,
                                                                 place == 0 ? QList<int>{1, 2} : QList<int>{2});
         },
         QStringLiteral("SELECT ctbrnID || '|' || nallowanceid FROM SelectAll"),
         {QStringLiteral("3|2")}},
    };
}

QStringList stored(const QString& sql)
{
    QSqlQuery rows = modMain::gcnMain().exec(sql);
    QStringList found;
    while (rows.next())
        found << rows.value(0).toString().trimmed();
    found.sort();
    return found;
}

} // namespace

class StaffWorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void lastSaveStands_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("class teacher") << 0;
        QTest::newRow("director of studies") << 1;
        QTest::newRow("teacher subjects") << 2;
        QTest::newRow("contribution allowances") << 3;
    }

    // The first workstation's save is still open when the second saves the
    // same key, where nothing was stored before.
    void lastSaveStands()
    {
        QFETCH(int, which);
        const SaveCase saveCase = cases().at(which);
        testsupport::resetSharedDatabase();
        // The level a director is saved for, and what the other saves name.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (12, 'ANN'), (207, 'JOHN')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (2, 'TWO')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES "
                                               "(5, 'ALGEBRA', 0), (6, 'GEOMETRY', 0)"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname) VALUES (3, 'PENSION')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES (1, 'HOUSING'), "
                                               "(2, 'TRAVEL')"));
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { saveCase.save(0); }, [&] { saveCase.save(1); }), QString());
        QCOMPARE(stored(saveCase.storedSql), saveCase.lastSaved);
    }

    // The list gives a gone teacher's class subject to a teacher at the same
    // moment as that teacher's Subject - Teachers Save writes the same class,
    // division and subject: the teacher ends with one such row, never two;
    // the save goes through, and the list's mend too or is refused in words.
    void givenTeacherMeetsTheTeachersSave()
    {
        testsupport::resetSharedDatabase();
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (207, 'JOHN')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (2, 'TWO')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        modMain::gcnMain().exec(
            QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (5, 'ALGEBRA', 0)"));
        staff::TeacherSubject algebra;
        algebra.classId = 2;
        algebra.division = QStringLiteral("A");
        algebra.subjectId = 5;
        algebra.periods = 3;
        const int held = testsupport::heldRounds([&](int round) {
            modMain::gcnMain().exec(QStringLiteral("DELETE FROM TeacherSubjects"));
            // Teacher 99, gone under an earlier release, took ALGEBRA in TWO A.
            modMain::gcnMain().exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, "
                                                   "nsubjectid, nmax) VALUES (?, '99', 2, 'A', 5, 4)"),
                                    {kYear});
            db::scanOrphanRows(modMain::gcnMain(), db::OrphanScan::Again);
            const QVector<db::OrphanRows> listed = db::listedOrphanRows(modMain::gcnMain());
            if (listed.size() != 1)
                return false;
            const qint64 retriesBefore = db::transactionRetries();
            const QStringList outcomes = testsupport::runAtOnce(
                {[&] { staff::replaceTeacherSubjects(modMain::gcnMain(), kYear, QStringLiteral("207"), {algebra}); },
                 [&] { db::giveOrphanRows(modMain::gcnMain(), listed.constFirst(), 207); }});
            const QStringList rows = stored(QStringLiteral("SELECT tempid || '|' || nsubjectid FROM TeacherSubjects"));
            const bool one = outcomes.value(0).isEmpty()
                          && (outcomes.value(1).isEmpty()
                              || outcomes.value(1).contains(QLatin1String("a row would then stand twice")))
                          && rows.count(QStringLiteral("207|5")) == 1
                          && db::transactionRetries() == retriesBefore;
            if (!one)
                qWarning() << "round" << round << outcomes << rows;
            return one;
        });
        QCOMPARE(held, testsupport::raceRounds());
    }
};

} // namespace tst_staff_workstations

SCHOOL_TEST_MAIN(tst_staff_workstations::StaffWorkstationsTest)
#include "tst_staff_workstations.moc"
