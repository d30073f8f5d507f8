#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/grade_service.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QtTest>

using namespace report_cards;

namespace {

constexpr int kYear = 5;
constexpr int kClass = 3;        // level 3: A 80-100, B 60-79, C 40-59, a gap, E 0-29
constexpr int kOverlapLevel = 4; // X 50-70, Z 60-80, Y 60-90
constexpr int kClassWithoutLevel = 6;
constexpr int kTerm = 11;
constexpr int kLaterTerm = 12;
constexpr int kTest = 1;
constexpr int kExam = 2;
const QString kStudent = QStringLiteral("1001");
const QString kClassmate = QStringLiteral("1002");

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

void addBand(int level, int from, int to, const QString& grade)
{
    exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (?, ?, ?, ?, ?, ?)"),
         {level, from, to, grade, grade, grade});
}

// A sheet with the student's mark (null: none entered) and the classmate's full mark.
void addSheet(int markId, int classId, const QString& division, int subjectId, int termId, int typeId, int yearId,
              const QVariant& maximum, const QVariant& mark)
{
    exec(QStringLiteral("INSERT INTO ExamMarkHDR VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 0)"),
         {markId, classId, division, subjectId, termId, typeId, yearId, maximum});
    const QString row = QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence, "
                                       "YearGr, AllExamGr, AllTermGr, AllYearGr) VALUES (?, ?, ?, 'NONE', 'old', 'old', 'p', "
                                       "'old', 'old', 'old', 'old')");
    exec(row, {markId, kStudent, mark});
    exec(row, {markId, kClassmate, maximum});
}

// The sheet being edited: subject 1 of class 3 A, the first term's test.
SheetScope editedSheet(const QString& admnNo = kStudent)
{
    return {kClass, QStringLiteral("A"), 1, kTerm, kTest, kYear, admnNo};
}

const char* const kGradeColumns[] = {"termGr", "YearGr", "AllExamGr", "AllTermGr", "AllYearGr"};

// Every grade of every sheet row, as "sheet/student/column=grade".
QStringList storedGrades()
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT MarkID, sAdmnNo, termGr, YearGr, AllExamGr, AllTermGr, AllYearGr FROM ExamMarkDet ORDER BY MarkID, sAdmnNo"));
    QStringList grades;
    while (rows.next()) {
        for (int column = 0; column < 5; ++column)
            grades << QStringLiteral("%1/%2/%3=%4")
                          .arg(rows.value(0).toInt())
                          .arg(rows.value(1).toString(), QLatin1String(kGradeColumns[column]), rows.value(2 + column).toString());
    }
    return grades;
}

// The stored grades with `grade` in `column` of the student's rows on the given sheets.
QStringList gradesAfter(const QStringList& before, const QString& column, const QList<int>& sheets, const QString& grade)
{
    QStringList after = before;
    for (const int sheet : sheets) {
        const QString key = QStringLiteral("%1/%2/%3=").arg(sheet).arg(kStudent, column);
        after.replace(after.indexOf(key + QStringLiteral("old")), key + grade);
    }
    return after;
}

void refuseUpdatesOfSheet(int markId)
{
    if (testsupport::onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'no changes'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER refused_update BEFORE UPDATE ON ExamMarkDet FOR EACH ROW"
                            " WHEN (NEW.MarkID = %1) EXECUTE FUNCTION refuse_update()")
                 .arg(markId));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refused_update BEFORE UPDATE ON ExamMarkDet WHEN NEW.MarkID = %1"
                            " BEGIN SELECT RAISE(ABORT, 'no changes'); END")
                 .arg(markId));
    }
}

} // namespace

Q_DECLARE_METATYPE(report_cards::GradeScope)

class GradeServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }

    // The student 1001 of class 3 A has, in year 5 (percentages of the stored marks):
    //   sheet  subject term type  %          sheet  subject term type  %
    //   1      1       11   test  100 (the   5      2       11   test  80
    //                             edited     6      2       11   exam  50
    //                             sheet)     7      2       12   test  70
    //   2      1       11   exam  40         8      2       12   exam  20
    //   3      1       12   test  62 (62.5)  9      3       11   exam  maximum 0
    //   4      1       12   exam  30         10     3       12   test  no mark
    // and sheets that no scope of this sheet holds, at 100 %: another division (11),
    // another year (12), another class (13). The classmate scores full marks everywhere.
    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (?, 'S3', 3), (2, 'S2', 3), "
                            "(?, 'S4', ?), (?, 'S6', NULL)"),
             {kClass, 4, kOverlapLevel, kClassWithoutLevel});
        addBand(3, 100, 80, QStringLiteral("A"));
        addBand(3, 79, 60, QStringLiteral("B"));
        addBand(3, 59, 40, QStringLiteral("C"));
        addBand(3, 29, 0, QStringLiteral("E"));
        addBand(kOverlapLevel, 70, 50, QStringLiteral("X"));
        addBand(kOverlapLevel, 80, 60, QStringLiteral("Z"));
        addBand(kOverlapLevel, 90, 60, QStringLiteral("Y"));
        const QString a = QStringLiteral("A");
        addSheet(1, kClass, a, 1, kTerm, kTest, kYear, 50, 50);
        addSheet(2, kClass, a, 1, kTerm, kExam, kYear, 100, 40);
        addSheet(3, kClass, a, 1, kLaterTerm, kTest, kYear, 50, QStringLiteral("31.25"));
        addSheet(4, kClass, a, 1, kLaterTerm, kExam, kYear, 100, 30);
        addSheet(5, kClass, a, 2, kTerm, kTest, kYear, 50, 40);
        addSheet(6, kClass, a, 2, kTerm, kExam, kYear, 100, 50);
        addSheet(7, kClass, a, 2, kLaterTerm, kTest, kYear, 50, 35);
        addSheet(8, kClass, a, 2, kLaterTerm, kExam, kYear, 100, 20);
        addSheet(9, kClass, a, 3, kTerm, kExam, kYear, 0, 10);
        addSheet(10, kClass, a, 3, kLaterTerm, kTest, kYear, 50, QVariant());
        addSheet(11, kClass, QStringLiteral("B"), 1, kTerm, kExam, kYear, 100, 100);
        addSheet(12, kClass, a, 1, 21, kExam, kYear - 1, 100, 100);
        addSheet(13, 2, a, 1, kTerm, kExam, kYear, 100, 100);
    }

    void sheetPercent_data()
    {
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        QTest::newRow("56.25") << QVariant(45) << QVariant(80) << 56;
        QTest::newRow("82.5 to even") << QVariant(33) << QVariant(40) << 82;
        QTest::newRow("87.5 to even") << QVariant(7) << QVariant(8) << 88;
        QTest::newRow("62.5 to even") << QVariant(5) << QVariant(8) << 62;
        QTest::newRow("63.5 to even") << QVariant(127) << QVariant(200) << 64;
        QTest::newRow("12.5 to even") << QVariant(1) << QVariant(8) << 12;
        QTest::newRow("full") << QVariant(30) << QVariant(30) << 100;
        QTest::newRow("nothing scored") << QVariant(0) << QVariant(50) << 0;
        QTest::newRow("typed decimals") << QVariant(QStringLiteral("12.5")) << QVariant(QStringLiteral("20.00")) << 62;
        QTest::newRow("decimals as a double") << QVariant(31.25) << QVariant(50.0) << 62;
        QTest::newRow("maximum 0") << QVariant(45) << QVariant(0) << -1;
        QTest::newRow("no mark") << QVariant() << QVariant(50) << -1;
        QTest::newRow("empty text") << QVariant(QStringLiteral(" ")) << QVariant(50) << -1;
        QTest::newRow("no maximum") << QVariant(45) << QVariant() << -1;
        QTest::newRow("not a number") << QVariant(QStringLiteral("ab")) << QVariant(50) << -1;
    }
    void sheetPercent()
    {
        QFETCH(QVariant, mark);
        QFETCH(QVariant, maximum);
        QFETCH(int, percent);
        QCOMPARE(SheetPercent(mark, maximum).value_or(-1), percent);
    }

    void averagePercent_data()
    {
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<int>("average"); // -1: none
        QTest::newRow("62.5 to even") << QList<int>{62, 63} << 62;
        QTest::newRow("63.5 to even") << QList<int>{63, 64} << 64;
        QTest::newRow("41.5 to even") << QList<int>{40, 41, 42, 43} << 42;
        QTest::newRow("a third") << QList<int>{0, 0, 1} << 0;
        QTest::newRow("one") << QList<int>{57} << 57;
        QTest::newRow("none") << QList<int>{} << -1;
    }
    void averagePercent()
    {
        QFETCH(QList<int>, percents);
        QFETCH(int, average);
        QCOMPARE(AveragePercent(percents).value_or(-1), average);
    }

    void gradeForPercent_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("grade");
        QTest::newRow("top bound") << 3 << 100 << "A";
        QTest::newRow("A lower bound") << 3 << 80 << "A";
        QTest::newRow("B upper bound") << 3 << 79 << "B";
        QTest::newRow("B lower bound") << 3 << 60 << "B";
        QTest::newRow("C lower bound") << 3 << 40 << "C";
        QTest::newRow("gap top") << 3 << 39 << "";
        QTest::newRow("gap bottom") << 3 << 30 << "";
        QTest::newRow("E upper bound") << 3 << 29 << "E";
        QTest::newRow("zero") << 3 << 0 << "E";
        QTest::newRow("above every band") << 3 << 101 << "";
        QTest::newRow("below every band") << 3 << -1 << "";
        QTest::newRow("level without bands") << 9 << 50 << "";
        QTest::newRow("one band") << kOverlapLevel << 55 << "X";
        QTest::newRow("three overlap") << kOverlapLevel << 65 << "Y";
        QTest::newRow("two overlap at a bound") << kOverlapLevel << 80 << "Y";
        QTest::newRow("shared lower bound") << kOverlapLevel << 60 << "Y";
    }
    void gradeForPercent()
    {
        QFETCH(int, level);
        QFETCH(int, percent);
        QFETCH(QString, grade);
        QCOMPARE(GradeForPercent(modMain::gcnMain(), level, percent), grade);
    }

    // Which stored sheets each scope counts beside the edited one, and how the
    // edited sheet's mark enters the average.
    void scopePercent_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<int>("percent"); // -1: none
        const QVariant fifty(50);
        QTest::newRow("term: exam 40, edited 90") << GradeScope::Term << QVariant(45) << fifty << 65;
        QTest::newRow("term: edited 45, 42.5 to even") << GradeScope::Term << QVariant(45) << QVariant(100) << 42;
        QTest::newRow("term: edited 47, 43.5 to even") << GradeScope::Term << QVariant(QStringLiteral("47")) << QVariant(100) << 44;
        QTest::newRow("term: no edited mark") << GradeScope::Term << QVariant() << fifty << 40;
        QTest::newRow("term: edited maximum 0") << GradeScope::Term << QVariant(45) << QVariant(0) << 40;
        QTest::newRow("year: later test 62, edited 90") << GradeScope::Year << QVariant(45) << fifty << 76;
        QTest::newRow("year: no edited mark") << GradeScope::Year << QVariant(QString()) << fifty << 62;
        QTest::newRow("exam total: subject 2 test 80, edited 90") << GradeScope::ExamTotal << QVariant(45) << fifty << 85;
        QTest::newRow("exam total: no edited mark") << GradeScope::ExamTotal << QVariant() << fifty << 80;
        QTest::newRow("term total: 40 80 50, edited 90") << GradeScope::TermTotal << QVariant(45) << fifty << 65;
        QTest::newRow("term total: no edited mark") << GradeScope::TermTotal << QVariant() << fifty << 57;
        QTest::newRow("year total: seven sheets, edited 90") << GradeScope::YearTotal << QVariant(45) << fifty << 55;
        QTest::newRow("year total: no edited mark") << GradeScope::YearTotal << QVariant() << fifty << 50;
    }
    void scopePercent()
    {
        QFETCH(GradeScope, scope);
        QFETCH(QVariant, mark);
        QFETCH(QVariant, maximum);
        QFETCH(int, percent);
        QCOMPARE(ScopePercent(modMain::gcnMain(), scope, editedSheet(), {mark, maximum}).value_or(-1), percent);
    }

    // The six grades of the edited sheet through the class's bands; nothing to
    // grade, or a class without a level, gives no grade and no failure.
    void gradesOfTheEditedSheet_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<QStringList>("grades"); // exam, term, year, exam total, term total, year total
        QTest::newRow("45 of 50") << kClass << kStudent << QVariant(45) << QStringList{"A", "B", "B", "A", "B", "C"};
        QTest::newRow("no mark") << kClass << kStudent << QVariant() << QStringList{"", "C", "B", "A", "C", "C"};
        QTest::newRow("nothing stored, no mark") << kClass << QStringLiteral("1003") << QVariant() << QStringList{"", "", "", "", "", ""};
        QTest::newRow("class without a level") << kClassWithoutLevel << kStudent << QVariant(45) << QStringList{"", "", "", "", "", ""};
    }
    void gradesOfTheEditedSheet()
    {
        QFETCH(int, classId);
        QFETCH(QString, admnNo);
        QFETCH(QVariant, mark);
        QFETCH(QStringList, grades);
        auto& database = modMain::gcnMain();
        SheetScope sheet = editedSheet(admnNo);
        sheet.classId = classId;
        const EditedMark edited{mark, 50};
        const QStringList found{CalcExamGrade(database, sheet, edited),      CalcTermGrade(database, sheet, edited),
                                CalcYearGrade(database, sheet, edited),      CalcExamTotalGrade(database, sheet, edited),
                                CalcTermTotalGrade(database, sheet, edited), CalcYearTotalGrade(database, sheet, edited)};
        QCOMPARE(found, grades);
        const SheetGrades all = CalcSheetGrades(database, sheet, edited);
        QCOMPARE((QStringList{all.exam, all.term, all.year, all.examTotal, all.termTotal, all.yearTotal}), grades);
    }

    // Each writer stores the trimmed grade on the student's rows of its scope's
    // sheets, in its own column, and nowhere else.
    void writers_data()
    {
        QTest::addColumn<GradeScope>("scope");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QList<int>>("sheets");
        QTest::newRow("term") << GradeScope::Term << " B " << "termGr" << QList<int>{1, 2};
        QTest::newRow("term, empty grade") << GradeScope::Term << "  " << "termGr" << QList<int>{1, 2};
        QTest::newRow("year") << GradeScope::Year << "B" << "YearGr" << QList<int>{1, 3};
        QTest::newRow("exam total") << GradeScope::ExamTotal << "B" << "AllExamGr" << QList<int>{1, 5};
        QTest::newRow("term total") << GradeScope::TermTotal << "B" << "AllTermGr" << QList<int>{1, 2, 5, 6, 9};
        QTest::newRow("year total") << GradeScope::YearTotal << "B" << "AllYearGr" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    void writers()
    {
        QFETCH(GradeScope, scope);
        QFETCH(QString, grade);
        QFETCH(QString, column);
        QFETCH(QList<int>, sheets);
        const QStringList before = storedGrades();
        using Writer = int (*)(db::Database&, const SheetScope&, const QString&);
        const QMap<GradeScope, Writer> writers{{GradeScope::Term, UpdateTermGrade},
                                                {GradeScope::Year, UpdateYearGrade},
                                                {GradeScope::ExamTotal, UpdateExamTotalGrade},
                                                {GradeScope::TermTotal, UpdateTermTotalGrade},
                                                {GradeScope::YearTotal, UpdateYearTotalGrade}};
        QCOMPARE(writers.value(scope)(modMain::gcnMain(), editedSheet(), grade), int(sheets.size()));
        QCOMPARE(storedGrades(), gradesAfter(before, column, sheets, grade.trimmed()));
    }

    // The five writers in one statement store what each stores alone.
    void sheetGradesWriter()
    {
        const QStringList before = storedGrades();
        QStringList expected = gradesAfter(before, QStringLiteral("termGr"), {1, 2}, QStringLiteral("T"));
        expected = gradesAfter(expected, QStringLiteral("YearGr"), {1, 3}, QStringLiteral("Y"));
        expected = gradesAfter(expected, QStringLiteral("AllExamGr"), {1, 5}, QStringLiteral("E"));
        expected = gradesAfter(expected, QStringLiteral("AllTermGr"), {1, 2, 5, 6, 9}, QStringLiteral("M"));
        expected = gradesAfter(expected, QStringLiteral("AllYearGr"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QString());
        const SheetGrades grades{QStringLiteral("X"), QStringLiteral(" T "), QStringLiteral("Y"), QStringLiteral("E"),
                                 QStringLiteral("M"), QStringLiteral(" ")};
        QCOMPARE(UpdateSheetGrades(modMain::gcnMain(), editedSheet(), grades), 10);
        QCOMPARE(storedGrades(), expected);
    }

    // A writer that fails on its last sheet changes none; writers called inside
    // the caller's transaction go with it.
    void writersAreAllOrNothing()
    {
        auto& database = modMain::gcnMain();
        const QStringList before = storedGrades();
        refuseUpdatesOfSheet(10);
        QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateYearTotalGrade(database, editedSheet(), QStringLiteral("B")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateSheetGrades(database, editedSheet(), {"A", "B", "B", "B", "B", "B"}));
        QCOMPARE(storedGrades(), before);

        {
            db::Transaction transaction(database);
            UpdateTermGrade(database, editedSheet(), QStringLiteral("B"));
            UpdateExamTotalGrade(database, editedSheet(), QStringLiteral("C"));
        }
        QCOMPARE(storedGrades(), before);

        {
            db::Transaction transaction(database);
            UpdateTermGrade(database, editedSheet(), QStringLiteral("B"));
            QVERIFY_THROWS_EXCEPTION(db::DbError, UpdateYearTotalGrade(database, editedSheet(), QStringLiteral("C")));
            UpdateExamTotalGrade(database, editedSheet(), QStringLiteral("C"));
            transaction.commit();
        }
        QCOMPARE(storedGrades(), gradesAfter(gradesAfter(before, QStringLiteral("termGr"), {1, 2}, QStringLiteral("B")),
                                             QStringLiteral("AllExamGr"), {1, 5}, QStringLiteral("C")));
    }
};

QTEST_MAIN(GradeServiceTest)
#include "tst_grade_service.moc"
