// Lists in name order: letters without regard to case, the same on SQLite and
// on PostgreSQL whatever the collation of the server or of the column.
#include "academic/groups.h"
#include "fees/fee_types.h"
#include "fees/invoice_generation.h"
#include "lesson_plans/plan_lists.h"
#include "lesson_plans/topics.h"
#include "library/catalogue.h"
#include "library/title_window.h"
#include "platform/db/database.h"
#include "platform/db/name_key.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "purchasing/purchase_lookups.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/score_sheet.h"
#include "report_cards/topics_covered.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/user_rights_window.h"
#include "staff/teacher_subjects.h"
#include "stock/opening_stock.h"
#include "stock/particular_notes.h"
#include "stock/quantity_notes.h"
#include "stores/items.h"
#include "stores/location.h"
#include "stores/unit.h"
#include "students/student_lookup.h"
#include "support/test_support.h"
#include "timetable/setter_lookups.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>
#include <algorithm>

namespace tst_name_order {

namespace {

// The connection is asked for at each call and not stored, so no helper here holds a reference
// across the database reset that runs before each test.
db::Database& database()
{
    return modMain::gcnMain();
}

// Stands for SQL NULL in the string lists, so that a null can be told from an empty name. It has
// to differ from the names under test.
const QString kNull = QStringLiteral("<null>");

// Capitals would come first in code order; a collation of the server may
// ignore case, spaces or punctuation. None of that may show; accents are
// folded on both databases, so É stands among the E's.
const QStringList kInNameOrder{kNull,
                               QStringLiteral("Abel"),
                               QStringLiteral("abel"),
                               QStringLiteral("ADA"),
                               QStringLiteral("D'Costa"),
                               QStringLiteral("de Souza"),
                               QStringLiteral("Dean"),
                               QString::fromUtf8("\xc3\x89mile"), // É: folded to E, before the small é by its code
                               QString::fromUtf8("\xc3\xa9mile"), // é
                               QStringLiteral("Eve"),
                               QStringLiteral("Zack"),
                               QStringLiteral("zoe")};

// Names of a school's lists, with case and accents, in the order a reader expects.
const QStringList kReaderOrder{QStringLiteral("algebra"),
                               QStringLiteral("ALGOL Primer"),
                               QStringLiteral("apple"),
                               QString::fromUtf8("CR\xc3\x88ME BR\xc3\x9bL\xc3\x89\x45'S TIN"),
                               QString::fromUtf8("cr\xc3\xa8me fra\xc3\xae\x63he"),
                               QStringLiteral("Eagle"),
                               QString::fromUtf8("\xc3\x89\x63hecs"),
                               QStringLiteral("Music"),
                               QStringLiteral("oak"),
                               QString::fromUtf8("\xc3\x96zt\xc3\xbcrk"),
                               QStringLiteral("Zebra")};

// Reads an executed query from its present position to the end, so the query is used up
// afterwards. No rows give an empty list, and nulls come out as kNull.
QStringList column(QSqlQuery query, int index = 0)
{
    QStringList values;
    while (query.next())
        values << (query.isNull(index) ? kNull : query.value(index).toString());
    return values;
}

// Works on its own copy, so the shared constant lists stay in their order.
QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// The default column here is 1, not 0 as in the overload above: the lookups read this way have the
// name in their second column. Pass the index when a query is laid out otherwise.
QStringList column(const db::BoundQuery& query, const QVariantList& params, int index = 1)
{
    return column(database().exec(query.sql, params), index);
}

// Drops the ids and keeps the order of the rows, which is what the tests compare.
QStringList names(const QVector<QPair<int, QString>>& rows)
{
    QStringList listed;
    for (const auto& row : rows)
        listed << row.second;
    return listed;
}

// Names as a school types them; in code order the capitals would come first.
const QStringList kTyped{QStringLiteral("science"), QStringLiteral("Arts"), QStringLiteral("COMMERCE"),
                         QStringLiteral("arts"), QStringLiteral("Biology")};
// "Arts" and "arts" differ only in case, so the folded names tie and the capital goes first by its
// code. A list ordered without that second step could show the two either way round.
const QStringList kTypedInNameOrder{QStringLiteral("Arts"), QStringLiteral("arts"), QStringLiteral("Biology"),
                                    QStringLiteral("COMMERCE"), QStringLiteral("science")};

// The fill functions and the queries share these two values; a list comes back empty if rows are
// stored under one year or class and asked for under another.
constexpr int kYear = 7;
constexpr int kClass = 3;

// The typed names as subjects of a class (ids 1..5), each with a sub-subject
// of the same name (ids 11..15), and as students on the class's roll.
void fillClass()
{
    database().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, 'Three')"), {kClass});
    database().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    // The term marks are kept for.
    database().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'Term 1', ?, ?, ?)"),
                    {QDate(2025, 1, 6), QDate(2025, 4, 4), kYear});
    database().exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (?, ?, 'A')"),
                    {kYear, kClass});
    // Ids and admission numbers follow the typed order, so they cannot pass for name order:
    // "science" gets subject 1, sub-subject 11 and student 1001, but is expected last. By id the
    // expected order is 2, 4, 5, 3, 1.
    for (int i = 0; i < kTyped.size(); ++i) {
        database().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (?, ?)"),
                        {i + 1, kTyped.at(i)});
        // A sub-subject has the name of its main subject and points to it through nMainId. A list
        // that took in both kinds would show ten names instead of five and fail the comparison.
        database().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (?, ?, ?)"),
                        {i + 11, kTyped.at(i), i + 1});
        database().exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, nsubjectid, hoursperweek) "
                                       "VALUES (?, ?, ?, 1)"),
                        {kYear, kClass, i + 1});
        const QString admnNo = QString::number(1001 + i);
        database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, ?, 'Y')"),
                        {admnNo, kTyped.at(i)});
        database().exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) "
                                       "VALUES (?, ?, ?, 'A')"),
                        {admnNo, kYear, kClass});
    }
}

// The typed names in the small tables of the stores, purchasing and fee windows.
void fillCodeTables()
{
    for (int i = 0; i < kTyped.size(); ++i) {
        const QString& name = kTyped.at(i);
        database().exec(QStringLiteral("INSERT INTO Location (LocationCode, LocationName, StockFlag) VALUES (?, ?, 'Y')"),
                        {i + 2, name});
        database().exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (?, ?)"), {i + 1, name});
        // The name goes into three columns, so the test holds whichever of them a window shows.
        database().exec(QStringLiteral("INSERT INTO Unit (UnitCode, Description, Unit, sUnit) VALUES (?, ?, ?, ?)"),
                        {i + 1, name, name, name});
        // nAccCode is the number of the ledger account with the same name, stored just below, so a
        // list that joins parents to accounts shows the same five names from either side.
        database().exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) "
                                       "VALUES (?, ?, '', ?)"),
                        {i + 1, name, i + 1});
        database().exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname) VALUES (?, ?)"), {i + 1, name});
    }
}

// Marks of the first student in each of the class's subjects, in one term and assessment.
void fillMarks()
{
    fillClass();
    // The student's name heads the page; it is none of the subjects' names.
    database().exec(QStringLiteral("UPDATE Students SET sfirstname = 'Pupil' WHERE sAdmnNo = '1001'"));
    database().exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'Midterm')"));
    // One mark header per subject, joined to its detail row by MarkID. The class, year, term 1 and
    // division 'A' repeat what fillClass stored.
    for (int i = 0; i < kTyped.size(); ++i) {
        database().exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, nSubjectID, termID, "
                                       "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (?, ?, 'A', ?, 1, 1, ?, 100, 40)"),
                        {i + 1, kClass, i + 1, kYear});
        // The marks run from 50 to 54 in typed order, so sorting by mark would give the typed
        // order and not the name order.
        database().exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, attendence) VALUES (?, '1001', ?, 'p')"),
                        {i + 1, 50 + i});
    }
}

// The typed names in the order a printed report shows them.
QStringList printedOrder(const report::ReportDocument& document)
{
    // The order is read from the text of the document: the place where a name first occurs is the
    // map's key, and QMap hands its values back by ascending key. A name that is not printed is
    // simply absent, which makes the list too short and fails the comparison.
    const QString text = report::documentText(document);
    QMap<qsizetype, QString> found;
    for (const QString& name : kTyped) {
        // The match heeds case, so "Arts" and "arts" are found separately, and the word boundaries
        // keep "arts" from being found inside a longer word such as "charts". Only the first
        // occurrence counts, so the fill functions must keep these names out of headings.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name))).match(text);
        if (match.hasMatch())
            found.insert(match.capturedStart(), name);
    }
    return found.values();
}

// The names a stores master's window shows as it is browsed from the first record to the last.
template <typename Master>
QStringList browsed()
{
    // Master needs a constructor taking the database, recordcount(), RecMove() and Name();
    // stores::Location and stores::Unit are used with it.
    Master master(database());
    QStringList shown;
    // Records are numbered from 1, so the last one is recordcount() itself. Name() is read after
    // each move because it belongs to the record the master stands on.
    for (int n = 1; n <= master.recordcount(); ++n) {
        master.RecMove(n);
        shown << master.Name().trimmed();
    }
    return shown;
}

// The typed names as the short names of teachers of the class's first subject.
void fillTeachers()
{
    // The employee's code is stored as a number in one table and as text in the other, so both
    // must come from the same i + 1 for the teacher to be found. The class and subject rows
    // themselves are not stored here.
    for (int i = 0; i < kTyped.size(); ++i) {
        database().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Short_Name) VALUES (?, ?)"), {i + 1, kTyped.at(i)});
        database().exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) "
                                       "VALUES (?, ?, ?, 'A', 1)"),
                        {kYear, QString::number(i + 1), kClass});
    }
}

// Every student of the class marked in one subject, which is named after none of them.
void fillClassMarks()
{
    fillClass();
    // Subject 1 was stored as "science". Had it kept that name, a heading with the subject would
    // be found before the student of the same name, and printedOrder would put "science" first.
    database().exec(QStringLiteral("UPDATE Subjects SET ssubjectname = 'Maths' WHERE nsubjectid = 1"));
    database().exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'Midterm')"));
    database().exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, nSubjectID, termID, "
                                   "nExamTypeID, nYearID) VALUES (1, ?, 'A', 1, 1, 1, ?)"),
                    {kClass, kYear});
    // The five students hang on one header and have the same mark, 60, so the marks offer no order
    // that could hide a missing sort by name.
    for (int i = 0; i < kTyped.size(); ++i)
        database().exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, attendence) VALUES (1, ?, 60, 'p')"),
                        {QString::number(1001 + i)});
}

// A student with a medical comment in each of five classes named by the typed names.
void fillMedicalComments()
{
    // Classes get ids 11 to 15 and students 2001 to 2005, both in typed order. The students share
    // the name 'Pupil', so only the class names can be found in the printed text.
    for (int i = 0; i < kTyped.size(); ++i) {
        const QString admnNo = QString::number(2001 + i);
        database().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"), {11 + i, kTyped.at(i)});
        database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'Pupil', 'Y')"),
                        {admnNo});
        database().exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) "
                                       "VALUES (?, ?, ?, 'A')"),
                        {admnNo, kYear, 11 + i});
        database().exec(QStringLiteral("INSERT INTO StudMedical (nadmnno, tmedpsycomments) VALUES (?, 'Calm')"), {admnNo});
        // The report picks its students by session: these rows carry the session id that the
        // medical comments entry passes as @SessionId. The fill and the report must therefore run
        // on the same connection.
        database().exec(QStringLiteral("INSERT INTO tempMedAdmnNo (nSessionId, nadmnno) VALUES (?, ?)"),
                        {db::sessionId(database()), admnNo});
    }
}

// Matches what fillMarks and fillClassMarks store: exam type 1, kClass, division A and kYear.
// Change it together with them, or the score sheet and the chart find no marks.
report_cards::ScoreSheetSelection scoreSheetSelection()
{
    report_cards::ScoreSheetSelection selection;
    selection.examTypeId = 1;
    selection.classId = kClass;
    selection.division = QStringLiteral("A");
    selection.yearId = kYear;
    return selection;
}

// One list under test: `shownIn` names the test row, `fill` stores the records and `listed` reads
// the names back. Both functions are plain pointers, so a lambda used here cannot capture and
// reaches the database through database().
struct NamedList {
    const char* shownIn;
    void (*fill)();
    QStringList (*listed)();
};

// What a user reads in name order: lists to pick from, records as a window
// browses them and the rows of printed reports.
const NamedList kNamedLists[]{
    {"timetable cell: class subjects", fillClass,
     [] { return timetable::classSubjectNames(database(), kYear, kClass, QStringLiteral("A")); }},
    {"exam mark sheet: subjects", fillClass,
     [] { return column(report_cards::examSheetSubjectsQuery(), {kYear, kClass, QStringLiteral("A")}); }},
    {"topics covered: sub-subjects", fillClass,
     [] { return column(report_cards::topicSubjectsQuery(), {kYear, kClass}); }},
    {"teacher subjects: sub-subjects", fillClass,
     [] { return column(staff::classSubSubjectsQuery(database()), {kClass, kYear}); }},
    {"topics: class subjects", fillClass, [] { return column(lesson_plans::classSubjectsQuery(database()), {kClass}); }},
    {"score sheet: students", fillClass,
     [] {
         // An empty division is passed for the whole class. The name is trimmed because it may be
         // put together from several parts, of which only the first name is filled in here.
         QStringList listed;
         for (const report_cards::ScoreSheetStudent& student :
              report_cards::ScoreSheetStudents(database(), kYear, kClass, QString()))
             listed << student.name.trimmed();
         return listed;
     }},
    {"opening stock: locations", fillCodeTables,
     [] { return names(stock::OpeningStock::stockLocations(database())); }},
    {"quantity note: destinations", fillCodeTables,
     [] { return names(stock::QuantityNote::destinations(database())); }},
    {"particular note: locations", fillCodeTables,
     [] { return names(stock::ParticularNote::locations(database())); }},
    {"purchase order: sections", fillCodeTables,
     [] {
         QStringList listed;
         for (const purchasing::SectionRow& section : purchasing::PurchaseLookups::sections(database()))
             listed << section.name;
         return listed;
     }},
    {"units: small units", fillCodeTables, [] { return column(stores::Unit::smallUnitList(database()), {}); }},
    {"invoices: parents", fillCodeTables, [] { return column(fees::InvoiceGeneration::ParentAccountsQuery(database()), {}); }},
    {"fee types: ledger accounts", fillCodeTables,
     [] { return fees::ledger_accounts::bookableAccounts(database()); }},
    {"lesson plans: teachers of a subject", fillTeachers,
     [] {
         QStringList listed;
         for (const QString& label : column(lesson_plans::subjectTeachersQuery(database()), {kClass, QStringLiteral("A"), 1}))
             listed << label.chopped(1); // the short name, then "-" and the empty full name
         return listed;
     }},
    {"score sheet: a student's subjects", fillMarks,
     [] {
         // These rows are added here and not in fillMarks, which also serves two printed reports,
         // since only this list needs them. They go in before StudentScoreSheet is built, with ids
         // 1 to 5 as fillClass gave them to the subjects.
         for (int subject = 1; subject <= kTyped.size(); ++subject)
             database().exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark) "
                                            "VALUES (1, ?, 0, ?, 100)"),
                             {kClass, subject});
         QStringList listed;
         for (const report_cards::SubjectMark& mark :
              report_cards::StudentScoreSheet(database(), scoreSheetSelection(), QStringLiteral("1001")))
             listed << mark.subject;
         return listed;
     }},
    {"report: the class's score chart", fillClassMarks,
     [] {
         // The control is kept in a local so that it is still alive while the preview's document
         // is read.
         report::ReportControl control(database());
         report::ReportPreview* preview = report_cards::PrintScoreChart(control, scoreSheetSelection(), std::nullopt);
         // A missing preview gives a one-entry list that cannot equal the expected names, so the
         // test fails with a readable message instead of following a null pointer.
         return preview ? printedOrder(preview->document()) : QStringList{QStringLiteral("no preview")};
     }},
    {"report: medical comments by class", fillMedicalComments,
     [] {
         report::ReportControl control(database());
         control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptstudwiseComment.rpt")));
         // A parameter is one string of name, value and a flag, parted by semicolons. The session
         // id is the one fillMedicalComments stored with the students.
         control.setParameterField(0, QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(database())));
         return printedOrder(control.build());
     }},
    {"locations window: browsing", fillCodeTables, [] { return browsed<stores::Location>(); }},
    {"units window: browsing", fillCodeTables, [] { return browsed<stores::Unit>(); }},
    {"report: a student's mark list", fillMarks,
     [] {
         report::ReportControl control(database());
         control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptMarkList.rpt")));
         // The formula narrows the report to student 1001, the one student fillMarks gives marks
         // to, so the typed names found in the text are those of the subjects.
         control.setSelectionFormula(QStringLiteral("{vw_MarkSheet.sadmnno}='1001'"));
         return printedOrder(control.build());
     }},
    {"report: a student's exam marks", fillMarks,
     [] {
         report::ReportControl control(database());
         control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptExamMarkSheet.rpt")));
         control.setSelectionFormula(QStringLiteral("{vw_rptExamMarkSheet.sAdmnNo}='1001'"));
         // Term 1 and exam type 1 are the ones fillMarks stores its headers under; other values
         // would leave the report without marks.
         control.setParameterField(0, QStringLiteral("@Term;1;TRUE"));
         control.setParameterField(1, QStringLiteral("@ExamType;1;TRUE"));
         return printedOrder(control.build());
     }},
};

} // namespace

// Each test stores names in an order other than the expected one and compares what a query, a
// window or a printed report hands back. Qt Test runs the private slots and joins a slot to its
// rows by the `_data` ending, so the two names must change together.
class TestNameOrder : public QObject {
    Q_OBJECT
private slots:
    // Runs before any `_data` slot, while init() runs only after the rows are made. The first
    // `_data` slot may query the database for its collations, so the database has to be ready by
    // then.
    void initTestCase()
    {
        testsupport::resetDatabase();
    }
    // Qt Test calls this before each data row as well as before each plain test. The tests rely on
    // it: they create NameProbe anew and reuse the same ids in row after row.
    void init() { testsupport::resetDatabase(); }

    void namesOrderAlikeWhateverTheColumnCollation_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("default collation") << QStringLiteral("VARCHAR(50)");
        // NOCASE and RTRIM are SQLite's own collations and unknown to PostgreSQL, so the rows
        // depend on the database in use.
        if (!testsupport::onPostgres()) {
            QTest::newRow("NOCASE column") << QStringLiteral("VARCHAR(50) COLLATE NOCASE");
            QTest::newRow("RTRIM column") << QStringLiteral("VARCHAR(50) COLLATE RTRIM");
            return;
        }
        // The name is quoted because PostgreSQL folds unquoted names to small letters and would
        // look for a collation "c".
        QTest::newRow("C column") << QStringLiteral("VARCHAR(50) COLLATE \"C\"");
        // ICU's root order puts small letters first and É beside E.
        if (database().scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'und-x-icu'")).toInt())
            QTest::newRow("ICU column") << QStringLiteral("VARCHAR(50) COLLATE \"und-x-icu\"");
    }
    void namesOrderAlikeWhateverTheColumnCollation()
    {
        QFETCH(QString, declaration);
        // The column's type and collation are put into the text of the statement, since a
        // declaration cannot be a bound parameter.
        database().exec(QStringLiteral("CREATE TABLE NameProbe (id INTEGER PRIMARY KEY, name %1)").arg(declaration));
        // Stored out of order, so neither the ids nor the storage order can pass for name order.
        int id = 0;
        // The ids run against the expected order: "zoe" gets 1, "abel" 10, "Abel" 11 and the null
        // 12. The marker is turned back into a real SQL NULL on the way in.
        for (const QString& name : reversed(kInNameOrder))
            database().exec(QStringLiteral("INSERT INTO NameProbe (id, name) VALUES (?, ?)"),
                            {++id, name == kNull ? QVariant() : QVariant(name)});
        const db::SqlDialect& dialect = database().dialect();
        // The id breaks ties, and here it would break them wrongly: if "Abel" and "abel" came out
        // equal, id 10 would put "abel" first. The test passes only if nameOrder itself tells the
        // two apart and puts the null first.
        QCOMPARE(column(database().exec(QStringLiteral("SELECT name FROM NameProbe ORDER BY %1, id")
                                            .arg(dialect.nameOrder(QStringLiteral("name"))))),
                 kInNameOrder);
        // Descending must be the exact mirror, with the null last. Ties are again set to fall
        // wrongly: by descending id "Abel" (11) would come before "abel" (10), while the mirrored
        // list wants "abel" first.
        QCOMPARE(column(database().exec(QStringLiteral("SELECT name FROM NameProbe ORDER BY %1, id DESC")
                                            .arg(dialect.nameOrder(QStringLiteral("name"), Qt::DescendingOrder)))),
                 reversed(kInNameOrder));
    }

    // One rule on both databases: sorted and searched with case and accents folded.
    void caseAndAccentsFoldAlike_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // The numbers are places in kReaderOrder, so adding a name there shifts the rows below.
        // Place 3 is the tin and 4 is the "fraîche" entry; "crème b" finds only the first, as the
        // second goes on with an f.
        QTest::newRow("crème b") << QString::fromUtf8("cr\xc3\xa8me b") << QStringList{kReaderOrder.at(3)};
        QTest::newRow("CREME") << QStringLiteral("CREME") << QStringList{kReaderOrder.at(3), kReaderOrder.at(4)};
        QTest::newRow("alg") << QStringLiteral("alg") << QStringList{kReaderOrder.at(0), kReaderOrder.at(1)};
        QTest::newRow("ech") << QStringLiteral("ech") << QStringList{kReaderOrder.at(6)};
        // An accented capital typed alone finds plain E as well: both "Eagle" (5) and "Échecs" (6)
        // have keys that begin with e.
        QTest::newRow("É") << QString::fromUtf8("\xc3\x89") << QStringList{kReaderOrder.at(5), kReaderOrder.at(6)};
        QTest::newRow("OZTURK") << QStringLiteral("OZTURK") << QStringList{kReaderOrder.at(9)};
        QTest::newRow("everything") << QString() << kReaderOrder;
        // A typed percent sign has to be matched literally. If it acted as the LIKE wildcard, this
        // row would find the whole list instead of nothing.
        QTest::newRow("percent is a letter") << QStringLiteral("%") << QStringList{};
    }
    void caseAndAccentsFoldAlike()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        database().exec(QStringLiteral("CREATE TABLE NameProbe (id INTEGER PRIMARY KEY, name VARCHAR(50))"));
        int id = 0;
        for (const QString& name : reversed(kReaderOrder))
            database().exec(QStringLiteral("INSERT INTO NameProbe (id, name) VALUES (?, ?)"), {++id, name});
        const QString order = database().dialect().nameOrder(QStringLiteral("name"));
        // Both sides of LIKE pass through name_key, so the stored name and the typed text are
        // folded alike. The pattern is folded after its escapes are in place, which works only
        // while name_key leaves the percent sign and the backslash as they are. The doubled
        // backslash in the C++ text is a single one in the SQL.
        QCOMPARE(column(database().exec(
                     QStringLiteral("SELECT name FROM NameProbe WHERE name_key(name) LIKE name_key(?) ESCAPE '\\' "
                                    "ORDER BY %1, id")
                         .arg(order),
                     {db::literalPrefixPattern(typed)})),
                 found);
        // The items window's search by name.
        for (int i = 0; i < kReaderOrder.size(); ++i)
            database().exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, GroupCode, UnitCode) VALUES (?, ?, 0, 0)"),
                            {i + 1, kReaderOrder.at(i)});
        // The window's search is tried only with some text typed; the row with empty text ends
        // with the check above.
        if (!typed.isEmpty()) {
            // The search must give the same names in the same order as the hand-written query,
            // read from the second column.
            const db::BoundQuery search = stores::Items::nameSearch(database(), typed);
            QCOMPARE(column(database().exec(search.sql, search.params), 1), found);
        }
    }

    // The database's name_key is the program's, letter for letter, on both databases.
    void nameKeyIsOneRule()
    {
        // Gathers the printable characters from the blank up to U+1EFF into one string, so a
        // single call compares the two implementations over the whole range. A difference in one
        // letter makes the keys unequal.
        QString letters;
        for (char32_t c = 0x20; c < 0x1F00; ++c)
            if (QChar::isPrint(c) && !QChar::isSurrogate(c))
                letters += QString::fromUcs4(&c, 1);
        QCOMPARE(database().scalar(QStringLiteral("SELECT name_key(?)"), {letters}).toString(), db::nameKey(letters));
        // Plain ASCII takes a shorter way through the database's function: the same rule.
        const QString ascii = letters.left(0x7F - 0x20);
        // The first 95 characters are exactly the printable ASCII ones, 0x20 to 0x7E, as none of
        // these is skipped by the loop. Raising the loop's starting point would make this cut take
        // in other letters.
        QCOMPARE(database().scalar(QStringLiteral("SELECT name_key(?)"), {ascii}).toString(), db::nameKey(ascii));
        // A fixed expected key, because the comparisons above would also pass if both sides were
        // wrong in the same way.
        QCOMPARE(db::nameKey(kReaderOrder.at(3)), QStringLiteral("creme brulee's tin"));
    }

    // A run of blanks of any kind a reader takes for a space is one blank,
    // those at the end go and those at the start are one blank, which tells
    // names apart as it did on the school's server: the program's key and the
    // database's agree.
    void blanksFoldAlike_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("two blanks") << QStringLiteral("Bus  Fee") << QStringLiteral("bus fee");
        QTest::newRow("blanks at the end") << QStringLiteral("Bus Fee \u00A0 ") << QStringLiteral("bus fee");
        // The start is treated unlike the end: blank, tab and blank shrink to a single blank that
        // stays in the key, so " Bus Fee" and "Bus Fee" remain different names.
        QTest::newRow("blanks at the start") << QStringLiteral(" \t Bus Fee") << QStringLiteral(" bus fee");
        QTest::newRow("tab") << QStringLiteral("Bus\tFee") << QStringLiteral("bus fee");
        QTest::newRow("line break and blank") << QStringLiteral("Bus\r\n Fee") << QStringLiteral("bus fee");
        QTest::newRow("non-breaking space") << QStringLiteral("Bus\u00A0Fee") << QStringLiteral("bus fee");
        QTest::newRow("wide and thin spaces") << QStringLiteral("Bus\u2009\u202F Fee\u3000\u2003")
                                              << QStringLiteral("bus fee");
        QTest::newRow("accents and blanks") << QStringLiteral("\u00C9COLE \u00A0 FEE") << QStringLiteral("ecole fee");
        // With nothing but blanks the rule for the end wins over the rule for the start, and the
        // key is empty instead of one blank.
        QTest::newRow("blanks alone") << QStringLiteral(" \t\u00A0 ") << QString();
        QTest::newRow("underscore is no blank") << QStringLiteral("Bus_Fee") << QStringLiteral("bus_fee");
        QTest::newRow("zero-width space is no blank") << QStringLiteral("Bus\u200BFee") << QStringLiteral("bus\u200Bfee");
    }
    void blanksFoldAlike()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(db::nameKey(name), key);
        QCOMPARE(database().scalar(QStringLiteral("SELECT name_key(?)"), {name}).toString(), key);
        // A null name must give a null key, not an empty one, or nulls would mix with blank names.
        // The check does not depend on the row and is simply repeated with each.
        QVERIFY(database().scalar(QStringLiteral("SELECT name_key(?)"), {QVariant(QMetaType(QMetaType::QString))}).isNull());
    }

    // The library's list of titles, as the title window walks it, ordered by
    // the key each save stores with the name: the titles are stored by the
    // save, the first under another name and then renamed.
    void titlesAreInNameOrder()
    {
        // The titles saved below refer to category, publisher and author 1, so these rows are
        // stored first.
        database().exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'Fiction')"));
        database().exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'Orient')"));
        database().exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (1, 'Ravi')"));
        // Saved from last to first, so the ids run against the name order.
        const QStringList titles = reversed(kReaderOrder);
        int firstId = 0;
        for (int i = 0; i < titles.size(); ++i) {
            library::Title title(database());
            title.TitleText = i == 0 ? QStringLiteral("Zymurgy") : titles.at(i);
            title.Category = 1;
            title.Publisher = 1;
            title.Author = {1};
            // The record is saved through the library's own code and not by plain SQL, because
            // that save is what stores the key the list is sorted by. It returns the new id, of
            // which only the first is kept for the rename.
            const int id = title.InsertRecord(QStringLiteral("T%1").arg(i), {{QStringLiteral("1"), 1}}, 1);
            firstId = i == 0 ? id : firstId;
        }
        library::Title renamed(database());
        // The title is loaded before it is changed, so the update starts from the stored record
        // and alters only its text, from "Zymurgy" to "Zebra".
        QVERIFY(renamed.FindTitle(firstId));
        renamed.TitleText = titles.first();
        renamed.UpdateRecord(QStringLiteral("T0"), renamed.StoredCopies(firstId), 1);
        QCOMPARE(column(database().exec(library::TitleList(database()).sql), 1), kReaderOrder);

        // The title window's search lands on the first title the typed text begins, by the same rule.
        testsupport::MessageLog messages;
        // The window is made after the titles are stored and after the message log, which
        // therefore outlives it and is still there for the check at the end.
        library::frmTitle window;
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus and key presses reach the search box dependably only in an active window, so the
        // test waits for that before it types.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<std::pair<QString, QString>> searches{
            {QStringLiteral("alg"), kReaderOrder.at(0)},
            {QString::fromUtf8("cr\xc3\xa8me b"), kReaderOrder.at(3)},
            {QStringLiteral("ECH"), kReaderOrder.at(6)}};
        // The same window serves the searches one after another, so each must move the selection
        // from where the last one left it. "alg" begins both "algebra" and "ALGOL Primer" and has
        // to land on the first; "ECH" has to reach "Échecs" across case and accent.
        for (const auto& [typed, landed] : searches) {
            window.txtSearch->setFocus();
            window.txtSearch->setText(typed);
            QTest::keyClick(window.txtSearch, Qt::Key_Return);
            // The current cell may be in any column, so the title is read from column 1 of its
            // row.
            QCOMPARE(window.flxTitle->currentIndex().siblingAtColumn(1).data().toString(), landed);
        }
        QVERIFY(messages.messages().isEmpty());
    }

    // The admission window's pick grid of students by first name.
    void firstNamePickListIsInNameOrder()
    {
        // The numbers do not follow the names, and "abel" occurs twice, as 1002 and 0998, to show
        // how equal names are placed.
        const QList<std::pair<QString, QString>> students{
            {QStringLiteral("1001"), QStringLiteral("zoe")},      {QStringLiteral("1002"), QStringLiteral("abel")},
            {QStringLiteral("1003"), QStringLiteral("ADA")},      {QStringLiteral("1004"), QStringLiteral("Abel")},
            {QStringLiteral("1005"), QStringLiteral("de Souza")}, {QStringLiteral("1006"), QStringLiteral("D'Costa")},
            {QStringLiteral("1007"), QStringLiteral("Zack")},     {QStringLiteral("0998"), QStringLiteral("abel")}};
        for (const auto& [number, firstName] : students)
            database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, ?, 'Y')"),
                            {number, firstName});
        database().exec(QStringLiteral("UPDATE Students SET slastname = 'Bose' WHERE sAdmnNo = '1002'"));

        QStringList picked;
        // Empty text sets no limit, so the eight students are expected back.
        for (const students::lookup::NamedStudent& student : students::lookup::byFirstName(database(), QString()))
            picked << student.admnNo + QLatin1Char('|') + student.name;
        // 1004 "Abel" stands before 0998 "abel", so the spelling decides before the number does.
        // The blanks are part of the result: "abel  Bose" has two between its names, and a student
        // without a last name keeps two at the end.
        QCOMPARE(picked, (QStringList{QStringLiteral("1004|Abel  "), QStringLiteral("0998|abel  "),
                                      QStringLiteral("1002|abel  Bose"), QStringLiteral("1003|ADA  "),
                                      QStringLiteral("1006|D'Costa  "), QStringLiteral("1005|de Souza  "),
                                      QStringLiteral("1007|Zack  "), QStringLiteral("1001|zoe  ")}));

        // The list of active students the admission window offers to pick from.
        QCOMPARE(column(database().exec(students::lookup::active(database()).sql)),
                 (QStringList{QStringLiteral("1004"), QStringLiteral("0998"), QStringLiteral("1002"),
                              QStringLiteral("1003"), QStringLiteral("1006"), QStringLiteral("1005"),
                              QStringLiteral("1007"), QStringLiteral("1001")}));
    }

    // A code table: the groups a class may be taught in.
    void groupsAreInNameOrder()
    {
        // "science" has id 1 and "Science" id 5, so ordering ties by id would put the small letter
        // first; the expected list wants the capital first.
        const QStringList names{QStringLiteral("science"), QStringLiteral("Arts"), QStringLiteral("COMMERCE"),
                                QStringLiteral("arts"), QStringLiteral("Science")};
        int id = 0;
        for (const QString& name : names)
            database().exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (?, ?)"), {++id, name});
        const QStringList expected{QStringLiteral("Arts"), QStringLiteral("arts"), QStringLiteral("COMMERCE"),
                                   QStringLiteral("Science"), QStringLiteral("science")};

        QStringList named;
        for (const academic::Groups& group : academic::Groups::Named(database()))
            named << group.GroupName.toString();
        // The whole list is compared, so this also shows that Named leaves out the "no group"
        // entry which the window's query below includes.
        QCOMPARE(named, expected);
        // The groups window walks every group, "no group" among them.
        QStringList walked = column(database().exec(academic::Groups::RowsSql(database())), 1);
        // removeOne returns false if the entry is absent, so this both proves that it is listed
        // and takes it out before the order is compared. Its place in the list is not tested.
        QVERIFY(walked.removeOne(QStringLiteral("no group")));
        QCOMPARE(walked, expected);
    }

    void namedListsAreInNameOrder_data()
    {
        // A row carries only an index into kNamedLists, since an int is a type QTest can store
        // without further registration, which the struct is not. A new entry in the table becomes
        // a new row by itself.
        QTest::addColumn<int>("list");
        for (int i = 0; i < int(std::size(kNamedLists)); ++i)
            QTest::newRow(kNamedLists[i].shownIn) << i;
    }
    void namedListsAreInNameOrder()
    {
        QFETCH(int, list);
        // Storing comes first and into an empty set of names, because init() has just reset the
        // database for this row. The fills reuse the same ids and would collide without it.
        kNamedLists[list].fill();
        QCOMPARE(kNamedLists[list].listed(), kTypedInNameOrder);
    }

    // The user rights window lists the user types by name (ADMIN is always there).
    void userTypesAreInNameOrder()
    {
        int id = 1;
        // Ids begin at 2, as id is raised before use. "accounts" is stored last and must come
        // first, ahead of "ADMIN", since c comes before d once case is folded.
        for (const char* type : {"clerk", "Bursar", "accounts"})
            database().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"),
                            {++id, QString::fromLatin1(type)});
        // The window is made after the user types are stored and is never shown: its list is read
        // straight away, so it has to be filled by the constructor.
        shell::frmUseraccess window;
        QStringList listed;
        for (int row = 0; row < window.lstUsertypes->count(); ++row)
            listed << window.lstUsertypes->item(row)->text();
        QCOMPARE(listed, (QStringList{QStringLiteral("accounts"), QStringLiteral("ADMIN"), QStringLiteral("Bursar"),
                                      QStringLiteral("clerk")}));
    }
};

} // namespace tst_name_order

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header; the include has to come after the class.
SCHOOL_TEST_MAIN(tst_name_order::TestNameOrder)
#include "tst_name_order.moc"
