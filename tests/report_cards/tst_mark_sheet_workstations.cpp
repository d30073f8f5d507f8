// Two workstations saving one mark sheet at the same moment: both saves go
// through, and the sheet stored is whole and the last one's.
#include "mark_sheet_fixture.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/report_card.h"
#include "support/concurrent_work.h"
#include "support/test_main.h"

namespace tst_mark_sheet_workstations {

using namespace marksheettest;

namespace {

// Only round 0 finds no stored sheet. Later rounds save over the one left by the round before, so
// both the first save and the replacing of a sheet are run.
constexpr int kRounds = 4;

// Gives the first column of each row, in query order, as trimmed text. NULL comes back as an empty
// string, and no rows give an empty list.
QStringList column(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery query = modMain::gcnMain().exec(sql, params);
    QStringList values;
    while (query.next())
        values << query.value(0).toString().trimmed();
    return values;
}

// Subject ids 1 and 2 under class 2 are the ones both tests save marks for, so these ids must
// change together with the keys built there.
void seedSubjects()
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0)"));
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(3, 2, 0, 1, 6), (3, 2, 0, 2, 5)"));
}

} // namespace

// Each test saves under one fixed key and gives every save a value of its own, so that rows read
// back can be traced to the save that wrote them.
class MarkSheetWorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function, not each round. The reset comes first because the seeds
        // insert fixed ids.
        testsupport::resetSharedDatabase();
        seedSchool();
        seedSubjects();
    }

    void primarySheetSavedAtOnce()
    {
        report_cards::ReportCardKey key;
        key.classId = 2;
        key.division = QStringLiteral("A");
        key.termId = 3;
        key.admnNo = QStringLiteral("1002");
        key.examTypeId = 1;
        key.yearId = kYear;
        for (int round = 0; round < kRounds; ++round) {
            // Captured variables are only read here and the rows are built locally, so the two
            // runs share no data that this callback changes.
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                const QString comment = QStringLiteral("ROUND %1 BY %2").arg(round).arg(place);
                report_cards::PrimarySheetRow maths{1, QString(), 0, QString(), comment, QStringLiteral("A"), QString()};
                report_cards::PrimarySheetRow english{2, QString(), 0, QString(), comment, QStringLiteral("B"), QString()};
                report_cards::savePrimarySheet(modMain::gcnMain(), key, true, {comment, QString(), QString()},
                                               {maths, english});
            });
            // Two empty strings are expected, one outcome per save.
            QCOMPARE(outcomes, QStringList(2));
            const QStringList heads = column(QStringLiteral("SELECT Remark FROM PrimaryMarkHead"));
            QCOMPARE(heads.size(), 1);
            // Either save may win, so the place is left open, but a remark kept from an earlier
            // round fails.
            QVERIFY(heads.first().startsWith(QStringLiteral("ROUND %1 BY").arg(round)));
            // The rows are the stored head's, both written by the same save.
            QCOMPARE(column(QStringLiteral("SELECT d.vComments FROM PrimaryMarkDetail d JOIN PrimaryMarkHead h "
                                           "ON h.MarkID = d.MarkID ORDER BY d.nSubjectID")),
                     QStringList(2, heads.first()));
            // Counted without the join, so detail rows left behind by a replaced head show up
            // here.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkDetail")), 2);
        }
    }

    void examSheetSavedAtOnce()
    {
        report_cards::ExamMarkSelection selection;
        selection.classId = 2;
        selection.division = QStringLiteral("A");
        selection.subjectId = 1;
        selection.termId = 3;
        selection.examTypeId = 1;
        selection.yearId = kYear;
        for (int round = 0; round < kRounds; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                // In round 2, place 1 writes 21 for all three students, and the other save writes
                // a different number.
                const QString mark = QString::number(10 * round + place);
                QVector<report_cards::ExamMarkRow> rows;
                for (const char* admnNo : {"1002", "1003", "1004"}) {
                    report_cards::ExamMarkRow row;
                    row.admnNo = QString::fromLatin1(admnNo);
                    row.mark = mark;
                    row.attendance = QStringLiteral("p");
                    rows << row;
                }
                report_cards::saveExamMarkSheet(modMain::gcnMain(), selection, 50, 20, rows);
            });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkHDR")), 1);
            const QStringList marks = column(QStringLiteral(
                "SELECT d.nMark FROM ExamMarkDet d JOIN ExamMarkHDR h ON h.MarkID = d.MarkID ORDER BY d.sAdmnNo"));
            QCOMPARE(marks.size(), 3);
            // Marks such as 21, 21 and 20 would make a set of two, which means a sheet mixed from
            // both saves.
            QCOMPARE(QSet<QString>(marks.cbegin(), marks.cend()).size(), 1);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ExamMarkDet")), 3);
        }
    }
};

} // namespace tst_mark_sheet_workstations

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included after it.
SCHOOL_TEST_MAIN(tst_mark_sheet_workstations::MarkSheetWorkstationsTest)
#include "tst_mark_sheet_workstations.moc"
