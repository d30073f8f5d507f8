// Rows an earlier release left naming a division in another case or with
// trailing blanks ('a', 'A ') name division A, wherever the program reads
// them: promotion offers division A alone and lists its pupils however their
// rows name it, Class Teachers shows A's class teacher, the attendance sheet
// lists A's pupils, the exam mark sheet of A is the one stored naming 'A '
// and its save writes that head again. The list of rows naming deleted
// entries lists none of them; a division deleted under an earlier release
// ('z', 'Z ') is listed and offered by its words.
#include "attendance/student_absent.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "report_cards/exam_mark_sheet.h"
#include "shell/mod_main.h"
#include "staff/class_teacher_window.h"
#include "students/promotion_window.h"
#include "program_code_references.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/orphan_kinds.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace tst_division_name_forms {

using programdb::conn;
using programdb::exec;

namespace {

constexpr int kYear = 1;

// Class ONE has divisions A and B this year; Z was deleted under an earlier
// release. AMY's placement names 'a', BEN's 'A ', CARL's 'A', DAN's 'z' and
// EVE's 'Z '. A's class teacher (ANNE, 7) is stored naming 'a'; its maths
// sheet of term 1, where AMY has 55, naming 'A '.
void schoolOfAnEarlierRelease()
{
    modMain::gnYearId = kYear;
    testsupport::addYear(kYear, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (7, 'MS', 'ANNE', 'WANJIRU')"));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES (12, 'ONE', 1, 8, 5)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('Z')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, 12, 'A', 0), "
                        "(?, 12, 'B', 0)"),
         {kYear, kYear});
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'AMY', 'Y'), "
                        "('1002', 'BEN', 'Y'), ('1003', 'CARL', 'Y'), ('1004', 'DAN', 'Y'), ('1005', 'EVE', 'Y')"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'TERM 1', ?, ?, ?)"),
         {QDate(2025, 6, 1), QDate(2025, 8, 31), kYear});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'END TERM')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (1, 'MATHS', 'MAT', 0)"));
    testsupport::writeAsEarlierRelease(
        QStringLiteral("StudentClass"),
        QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid, promoted) VALUES "
                       "('1001', ?, 12, 'a', 0, 'N'), ('1002', ?, 12, 'A ', 0, 'N'), ('1003', ?, 12, 'A', 0, 'N'), "
                       "('1004', ?, 12, 'z', 0, 'N'), ('1005', ?, 12, 'Z ', 0, 'N')"),
        {kYear, kYear, kYear, kYear, kYear});
    testsupport::writeAsEarlierRelease(
        QStringLiteral("ClassTeacher"),
        QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES "
                       "(?, 12, 'a', '7', 'Y')"),
        {kYear});
    testsupport::writeAsEarlierRelease(
        QStringLiteral("ExamMarkHDR"),
        QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                       "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (1, 12, 'A ', 0, 1, 1, 1, ?, 100, 40)"),
        {kYear});
    exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, attendence) VALUES (1, '1001', 55, 'p')"));
    testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'Z'"));
    // The school upgraded to this release.
    upgradeRowsOfEarlierReleases(modMain::gcnMain());
}

QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int at = 0; at < combo->count(); ++at)
        texts << combo->itemText(at);
    return texts;
}

QStringList pupils(const QListWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

report_cards::ExamMarkSelection mathsOfA()
{
    report_cards::ExamMarkSelection selection;
    selection.classId = 12;
    selection.division = QStringLiteral("A");
    selection.subjectId = 1;
    selection.termId = 1;
    selection.examTypeId = 1;
    selection.yearId = kYear;
    return selection;
}

} // namespace

class DivisionNameFormsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        schoolOfAnEarlierRelease();
    }

    // Promotion offers A once and lists every pupil placed in it, however
    // the placement names it; the gone division, by its words, lists its
    // pupils whichever form names it.
    void promotionListsTheDivisionsPupils_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("A") << "A" << QStringList{"AMY (1001)", "BEN (1002)", "CARL (1003)"};
        QTest::newRow("gone Z") << "division Z - no longer exists" << QStringList{"DAN (1004)", "EVE (1005)"};
    }
    void promotionListsTheDivisionsPupils()
    {
        QFETCH(QString, division);
        testsupport::MessageLog log;
        students::frmPromotion window;
        window.show();
        QCOMPARE(entries(window.cmbFromDivision), (QStringList{"A", "B", "division Z - no longer exists"}));
        testsupport::chooseEntry(window.cmbFromDivision, division);
        QTEST(pupils(window.lstStudent), "listed");
    }

    // Scan Again lists the placements of the gone division, by its key, and
    // none naming A. The class teacher, the attendance sheet's pupils and the
    // stored exam mark sheet of division A are found through rows naming 'a'
    // or 'A '.
    void divisionsRowsAreFoundByTheDivision()
    {
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(testsupport::orphankinds::listedGroups(), QStringList{"studentclass.cdivisionid Z: 2"});
        staff::frmClassTeacher classTeachers;
        classTeachers.show();
        testsupport::chooseEntry(classTeachers.cmbDivision, QStringLiteral("A"));
        classTeachers.cmbDivision_Click();
        QCOMPARE(classTeachers.txtTeachName->text(), QStringLiteral("ANNE  WANJIRU"));

        QStringList sheet;
        for (const attendance::SheetStudent& pupil : attendance::sheetStudents(conn(), kYear, 12, QStringLiteral("A")))
            sheet << pupil.admnNo;
        sheet.sort();
        QCOMPARE(sheet, (QStringList{"1001", "1002", "1003"}));

        const report_cards::ExamMarkSheet marks = report_cards::loadExamMarkSheet(conn(), mathsOfA());
        QCOMPARE(marks.markId, std::optional<int>(1));
        QStringList rows;
        for (const report_cards::ExamMarkRow& row : marks.rows)
            rows << row.admnNo + QLatin1Char(':') + row.mark;
        QCOMPARE(rows, (QStringList{"1001:55", "1002:", "1003:"}));
        // Saved again, the sheet is the stored one: no second head for A.
        QVector<report_cards::ExamMarkRow> saved = marks.rows;
        saved[1].mark = QStringLiteral("61");
        report_cards::saveExamMarkSheet(conn(), mathsOfA(), 100, 40, saved);
        QCOMPARE(programdb::column(QStringLiteral("SELECT nDivisionID FROM ExamMarkHDR")), QStringList{"A"});
        QCOMPARE(programdb::column(QStringLiteral("SELECT sAdmnNo || ':' || CAST(CAST(nMark AS INTEGER) AS VARCHAR(4)) "
                                                  "FROM ExamMarkDet WHERE nMark <> 0 ORDER BY sAdmnNo")),
                 (QStringList{"1001:55", "1002:61"}));
    }

};

} // namespace tst_division_name_forms

SCHOOL_TEST_MAIN(tst_division_name_forms::DivisionNameFormsTest)
#include "tst_division_name_forms.moc"
