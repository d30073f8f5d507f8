// Rows an earlier release left naming a division in another case or with
// trailing blanks ('a', 'A ') name division A, wherever the program reads
// them: promotion offers division A alone and lists its pupils however their
// rows name it, Class Teachers shows A's class teacher, the attendance sheet
// lists A's pupils, the exam mark sheet of A is the one stored naming 'A '
// and its save writes that head again; the medical reports' class list, the
// search by division and the score sheet list A's pupils. The list of rows
// naming deleted entries lists none of them; a division deleted under an
// earlier release ('z', 'Z ') is listed and offered by its words. The readers
// of a division's rows search them with the year and the class through one
// index, the division compared as it stands.
#include "attendance/student_absent.h"
#include "medical/medical_report_window.h"
#include "medical/medical_reports.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/report/report_control.h"
#include "report_cards/exam_mark_report.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/report_card.h"
#include "report_cards/score_sheet_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "staff/class_teacher_window.h"
#include "students/class_roll.h"
#include "students/promotion_window.h"
#include "students/student_search_window.h"
#include "program_code_references.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/orphan_kinds.h"
#include "support/program_database.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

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

// The admission numbers a window lists, in their order.
using ListedPupils = std::function<QStringList()>;
// A reader's statement with the values it is run with.
using PlannedQuery = std::function<db::BoundQuery()>;

QStringList medicalClassList()
{
    medical::frmRptMedical window;
    window.Form_Load(QStringLiteral("Vaccination"));
    testsupport::chooseEntry(window.cmbClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(window.cmbDivision, QStringLiteral("A"));
    QStringList listed;
    for (int row = 0; row < window.lvwItems->topLevelItemCount(); ++row)
        listed << window.lvwItems->topLevelItem(row)->text(0);
    return listed;
}

QStringList searchByDivision()
{
    students::frmSearchMember window;
    window.show();
    window.Option3->click();
    testsupport::chooseEntry(window.cmbClassDivision, QStringLiteral("A"));
    QStringList listed;
    const QAbstractItemModel* grid = window.MSHFlexMemberDetails->model();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (const QString number = grid->index(row, 0).data().toString(); !number.isEmpty())
            listed << number;
    return listed;
}

QStringList scoreSheetPupils()
{
    report_cards::frmScoreSheet window;
    window.show();
    testsupport::chooseEntry(window.cmbExam, QStringLiteral("END TERM"));
    testsupport::chooseEntry(window.cmbClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(window.cmbDivision, QStringLiteral("A"));
    QStringList listed;
    for (int at = 0; at < window.cmbStudent->count(); ++at)
        if (const QString number = window.cmbStudent->itemData(at).toString(); !number.isEmpty())
            listed << number;
    return listed;
}

// Where the plan does not search `alias` (a row of `table`) through one index
// by every one of `columns` compared as stored: SQLite's "SEARCH alias USING
// INDEX ix (a=? AND b=?)", PostgreSQL's index condition under the step
// reading it. Empty where it does.
QString notSearchedByAll(const QStringList& plan, const QString& table, const QString& alias,
                         const QStringList& columns)
{
    const auto holdsAll = [&columns](const QString& condition) {
        for (const QString& column : columns)
            if (!condition.contains(column.toLower() + (testsupport::onPostgres() ? QString() : QStringLiteral("=?"))))
                return false;
        return !condition.contains(QLatin1String("upper(")) && !condition.contains(QLatin1String("<expr>"));
    };
    // PostgreSQL names a table read under its own name without an alias.
    const QString step =
        testsupport::onPostgres()
            ? QStringLiteral(" on %1").arg(table.toLower())
                  + (alias.compare(table, Qt::CaseInsensitive) == 0 ? QString() : QLatin1Char(' ') + alias.toLower())
            : QStringLiteral("search %1 using ").arg(alias.toLower());
    for (qsizetype at = 0; at < plan.size(); ++at) {
        const QString line = plan.at(at).toLower();
        if (!testsupport::onPostgres()) {
            if (line.trimmed().startsWith(step) && holdsAll(line))
                return QString();
            continue;
        }
        if (!(line.contains(step + QLatin1Char(' ')) || line.endsWith(step)))
            continue;
        const qsizetype indent = line.indexOf(QLatin1String("->"));
        for (qsizetype next = at + 1; next < plan.size(); ++next) {
            const QString detail = plan.at(next).toLower();
            if (detail.indexOf(QLatin1String("->")) >= 0 && detail.indexOf(QLatin1String("->")) <= indent)
                break;
            if (detail.contains(QLatin1String("index cond:")) && holdsAll(detail))
                return QString();
        }
    }
    return QStringLiteral("%1 %2 is not searched by %3:\n%4")
        .arg(table, alias, columns.join(QLatin1String(", ")), plan.join(QLatin1Char('\n')));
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

} // namespace tst_division_name_forms

Q_DECLARE_METATYPE(tst_division_name_forms::ListedPupils)
Q_DECLARE_METATYPE(tst_division_name_forms::PlannedQuery)

namespace tst_division_name_forms {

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

    // Each window reading a division's pupils lists A's, whatever form their
    // rows named it in before the upgrade, and never the gone division's.
    void windowsListTheDivisionsPupils_data()
    {
        QTest::addColumn<ListedPupils>("listed");
        QTest::newRow("the medical reports' class list") << ListedPupils(medicalClassList);
        QTest::newRow("the search by division") << ListedPupils(searchByDivision);
        QTest::newRow("the score sheet") << ListedPupils(scoreSheetPupils);
    }
    void windowsListTheDivisionsPupils()
    {
        QFETCH(ListedPupils, listed);
        testsupport::MessageLog log;
        QStringList pupils = listed();
        pupils.sort();
        QCOMPARE(pupils, (QStringList{"1001", "1002", "1003"}));
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
    }

    // The readers of a division's rows search them through an index by the
    // division as it stands, with the year and the class where the statement
    // knows them before it reads the rows (the medical class list knows the
    // class by its name only).
    void divisionsRowsAreSearchedWithTheirClassAndYear_data()
    {
        QTest::addColumn<PlannedQuery>("query");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("columns");
        const QStringList placement{"nYearID", "nclassid", "cdivisionid"};
        QTest::newRow("the exam mark sheet's pupils") << PlannedQuery([] {
            return db::BoundQuery{report_cards::examMarkSheetStudentsQuery().sql, {kYear, 12, QStringLiteral("A")}};
        }) << "StudentClass" << "c" << placement;
        QTest::newRow("the medical reports' class list") << PlannedQuery([] {
            return db::BoundQuery{medical::reports::classStudentsQuery().sql,
                                  {QStringLiteral("ONE"), QStringLiteral("A"), kYear}};
        }) << "StudentClass" << "t" << QStringList{"cdivisionid"};
        QTest::newRow("a report card's pupils")
            << PlannedQuery([] { return report_cards::cardStudentsQuery(kYear, 12, QStringLiteral("A")); })
            << "StudentClass" << "c" << placement;
        QTest::newRow("promotion's pupils")
            << PlannedQuery([] { return students::promotableStudentsQuery(conn(), 12, QStringLiteral("A"), kYear); })
            << "StudentClass" << "StudentClass" << placement;
        // The score sheet's marks, each head's and the later term's looked for beside it.
        const PlannedQuery scoreSheet = [] {
            return db::BoundQuery{QStringLiteral("SELECT m.sadmnno, m.nsubjectid, m.nmark FROM MarkSheetDet m "
                                                 "WHERE m.nexamtypeid = ? AND m.nclassid = ? AND m.nyearid = ? "
                                                 "AND m.cdivisionid = ?"),
                                  {1, 12, kYear, QStringLiteral("A")}};
        };
        const QStringList head{"nClassID", "nDivisionID"};
        QTest::newRow("the score sheet's marks") << scoreSheet << "ExamMarkHDR" << "h" << head;
        QTest::newRow("the score sheet's later terms") << scoreSheet << "ExamMarkHDR" << "later" << head;
        // The attendance sheet as Print hands it to the report.
        QTest::newRow("the attendance sheet") << PlannedQuery([] {
            report::ReportControl attendance(conn());
            attendance.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptAttendanceSheet.rpt")));
            attendance.setSelectionFormula(QStringLiteral("{vAttendance.nClassID}=12 and {vAttendance.DivisionID} = 'A' "
                                                          "and {Terms.term} ='TERM 1' and {vAttendance.nyearid}=%1")
                                               .arg(kYear));
            return attendance.dataQuery();
        }) << "StudentAbsent" << "A" << QStringList{"nyearid", "nClassID", "DivisionID"};
    }
    void divisionsRowsAreSearchedWithTheirClassAndYear()
    {
        QFETCH(PlannedQuery, query);
        QFETCH(QString, table);
        QFETCH(QString, alias);
        QFETCH(QStringList, columns);
        const db::BoundQuery planned = query();
        for (const bool searchesOnly : {false, true}) {
            const QString missed = notSearchedByAll(testsupport::planLines(planned, searchesOnly), table, alias, columns);
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
        }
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
