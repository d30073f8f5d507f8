// Every reference a refusal or the list of rows naming nothing can meet is
// told in the school's words: each reference the schema declares is
// registered (checked by the program, or kept by the schema and registered for
// its words), each list it names has words for one code, and each table whose
// rows name a code has words for one row, with the window where the office
// changes those rows. Every expression registered runs on both databases. And
// a deletion refused while rows name the code names every kind of row and the
// rows themselves, as the office reads it.
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "academic/subject_setup_window.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"
#include "shell/shared_procedures.h"
#include "stores/items.h"
#include "support/code_races.h"
#include "support/program_database.h"
#include "support/payroll_file.h"
#include "support/test_support.h"
#include "../stores/stores_fixture.h"
#include "support/test_main.h"

#include <QScopeGuard>
#include <QSet>
#include <QtTest>
#include <functional>

namespace tst_row_words {

namespace {

using programdb::exec;

db::Database& here()
{
    return modMain::gcnMain();
}

QString lowerKey(const QString& table, const QString& column)
{
    return (table + QLatin1Char('.') + column).toLower();
}

// Every reference registered, checked by the program or kept by the schema.
QVector<db::CodeReference> allReferences()
{
    return db::codeReferences() + db::schemaReferences();
}

// Each on a line of its own, as a failure's message is cut short; the first
// in the failure.
QString firstOf(const QStringList& faults)
{
    for (const QString& fault : faults)
        qInfo("%s", qPrintable(fault));
    return QStringLiteral("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0));
}

// What the menu's items are called ("Setup, Class - Subjects").
QSet<QString> menuPaths()
{
    QSet<QString> paths;
    for (const shell::MenuItemDef& item : shell::menuTree())
        paths.insert(shell::menuPath(item.name));
    return paths;
}

// The tables whose rows no window of the menu changes, with why.
const QHash<QString, QString>& windowlessTables()
{
    static const QHash<QString, QString> tables{
        {QStringLiteral("subgrade"), QStringLiteral("the target grades' window is reached from no menu item")},
        {QStringLiteral("exammarkhdr"), QStringLiteral("the exam mark sheet is reached from no menu item")},
        {QStringLiteral("exammarkdet"), QStringLiteral("the exam mark sheet is reached from no menu item")},
        {QStringLiteral("receptionrephdr"), QStringLiteral("the reception report is reached from no menu item")},
        {QStringLiteral("receptionrepdet"), QStringLiteral("the reception report is reached from no menu item")},
        {QStringLiteral("classfees"), QStringLiteral("the older fee scheme's procedure writes them")},
        {QStringLiteral("tokendet"), QStringLiteral("the program collecting the fees writes them")},
        {QStringLiteral("feedisc"), QStringLiteral("the program collecting the fees writes them")},
        {QStringLiteral("feereceiptdet"), QStringLiteral("the program collecting the fees writes them")},
        {QStringLiteral("trandet"), QStringLiteral("the program collecting the fees writes them")},
        {QStringLiteral("locationwisestock"), QStringLiteral("the stock per location is kept outside the program")},
    };
    return tables;
}

// The school the refusals below name: classes, divisions, subjects, a term,
// an assessment type, staff, five pupils.
void seedSchool()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nyearid, speriod, dfromdate, dtodate) VALUES "
                        "(1, '2024-2025', '2024-09-01', '2025-07-31'), (2, '2025-2026', '2025-09-01', '2026-07-31')"));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'PRIMARY 1'), (2, 'PRIMARY 2'), "
                        "(3, 'PRIMARY 3')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('C')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'ENGLISH', 'ENG', 0), (2, 'MATHS', 'MAT', 0)"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, TermStart, TermEnd, nyearid) VALUES "
                        "(1, 'TERM 1', '2024-09-02', '2024-12-13', 1)"));
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'TERMINAL')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(5, 'Ms', 'AMA', 'MENSAH', 'AME'), (99, 'Mr', 'Gone', 'Away', 'GAW')"));
    exec(QStringLiteral("INSERT INTO Students (sadmnno, sfirstname, slastname) VALUES ('1001', 'KWAME', 'ASANTE'), "
                        "('1002', 'KOFI', 'MENSAH'), ('1003', 'AMA', 'BOATENG'), ('1004', 'ESI', 'OWUSU'), "
                        "('1005', 'YAW', 'DARKO')"));
    storestest::category(1, QStringLiteral("STATIONERY"), QStringLiteral("N"));
    storestest::group(1, QStringLiteral("WRITING"), 1);
    storestest::unit(1, QStringLiteral("PIECE"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
    storestest::item(7, QStringLiteral("PEN"));
}

// The payroll of the school: AMA MENSAH alone, so that Update Employee takes
// Gone Away off the staff list unless rows name them.
QString payrollOfOne()
{
    return testsupport::payrollWith({{5, QStringLiteral("Ms"), QStringLiteral("AMA"), QStringLiteral("MENSAH"), QStringLiteral("AME")}});
}

// What the office reads when a deletion throws: the refusal's words.
QString refusalOf(const std::function<void()>& deletion)
{
    try {
        deletion();
    } catch (const std::exception& error) {
        return db::deletionRefusalReason(error);
    }
    return QStringLiteral("not refused");
}

// The office's deletions of each kind of code, as the windows make them, and
// what they show.
using Refused = std::function<QString()>;

Refused subjectSetupDeletesMaths()
{
    return [] {
        testsupport::MessageLog log;
        academic::frmSubGrp window;
        window.cmdNavigate_Click(2);
        if (window.txtSubject->text() != QLatin1String("MATHS"))
            return QStringLiteral("MATHS is not shown");
        window.cmdDelete_Click();
        window.cmdSave_Click();
        return log.last();
    };
}

Refused classDivisionSaveRemovesC()
{
    return [] {
        return refusalOf([] { academic::replaceClassDivisions(here(), 1, 1, {{QStringLiteral("A"), 0}}); });
    };
}

Refused classWindowDeletesPrimaryTwo()
{
    return [] {
        testsupport::MessageLog log;
        try {
            academic::Classes::DeleteClass(here(), 2, 1);
        } catch (const std::exception& error) {
            modMain::ShowUnableToDelete(error);
        }
        return log.last();
    };
}

Refused updateEmployeeDropsGoneAway()
{
    return [] { return shell::keptEmployeesText(shell::CopyPayrollEmployees(here(), payrollOfOne()).kept); };
}

Refused itemsWindowDeletesPen()
{
    return [] { return refusalOf(testsupport::storesDeletes<stores::Items>(7)); };
}

Refused assessmentTypesDeletesTerminal()
{
    return [] { return refusalOf(testsupport::recordsetDeletes("ExamTypes", "nExamTypeid", 1)); };
}

// One kind of code deleted while rows of several kinds name it: the rows,
// the deletion as the office makes it, and what the office reads.
struct RefusalCase {
    const char* name;
    const char* naming;
    Refused deletion;
    const char* shown;
};

const QVector<RefusalCase>& refusalCases()
{
    static const QVector<RefusalCase> cases{
        {"a subject of two classes, a teacher and marks",
         "INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
         "(1, 1, 0, 2, 4), (1, 2, 0, 2, 4), (2, 1, 0, 2, 4);"
         "INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) VALUES (1, '5', 1, 'A', 2);"
         "INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, sAdmnno, Termid, nExamTypeID, nyearid) "
         "VALUES (1, 1, 'A', '1001', 1, 1, 1);"
         "INSERT INTO SecondaryMarkDetail (MarkID, nSubjectID, nMark, nTeacherID) VALUES (1, 2, 50, 5)",
         subjectSetupDeletesMaths(),
         "Related Records Exists.Cannot Delete\nThe subject \"MATHS\" is used by class subjects of PRIMARY 1, "
         "PRIMARY 2; teacher subjects of AMA MENSAH; secondary mark sheets of PRIMARY 1 A (TERM 1): it cannot be "
         "deleted."},
        {"a division of a class, its pupils past three and its class teacher",
         "INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0), (1, 1, 'C', 0);"
         "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1001', 1, 1, 'C'), "
         "('1002', 1, 1, 'C'), ('1003', 1, 1, 'C'), ('1004', 1, 1, 'C'), ('1005', 1, 1, 'C');"
         "INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 1, 'C', '5')",
         classDivisionSaveRemovesC(),
         "The division \"C\" of the class \"PRIMARY 1\" is used by pupils' placements: AMA BOATENG (1003), "
         "ESI OWUSU (1004), KOFI MENSAH (1002) and 2 more; its class teacher: AMA MENSAH: it cannot be removed."},
        {"a class of a class teacher, a pupil and a drop-out",
         "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1005', 2, 2, 'A');"
         "INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (2, 2, 'A', '5');"
         "INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate) VALUES ('1004', 2, 'A', '2025-03-04')",
         classWindowDeletesPrimaryTwo(),
         "Unable to Delete Record\nThe class \"PRIMARY 2\" is used by class teachers: AMA MENSAH; pupils' "
         "placements: YAW DARKO (1005); drop-outs: ESI OWUSU (1004): it cannot be deleted."},
        {"a class pupils were placed in, joined and stand in",
         "INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1005', 2, 2, 'A');"
         "UPDATE Students SET nCurrentClassId = 2 WHERE sadmnno = '1002';"
         "UPDATE Students SET nJoinedClassID = 2 WHERE sadmnno = '1003'",
         classWindowDeletesPrimaryTwo(),
         "Unable to Delete Record\nThe class \"PRIMARY 2\" is used by pupils' placements: AMA BOATENG (1003), KOFI "
         "MENSAH (1002), YAW DARKO (1005): it cannot be deleted."},
        {"a member of staff of a class and a stock issue",
         "INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (1, 3, 'C', '99');"
         "INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (12, '2025-03-04', '99')",
         updateEmployeeDropsGoneAway(),
         "This member of staff is no longer on the payroll but stays on the staff list, because the school's records "
         "name them; change those records, then update again:\nGone Away (code 99) is named by class teachers of "
         "PRIMARY 3 C; stock issues: no. 12 of 04/03/2025."},
        {"an item of an order and two issues",
         "INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'ACME SUPPLIES');"
         "INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId) VALUES (3, '2025-03-04', 1);"
         "INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate) VALUES (3, 7, 2, 10);"
         "INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (4, '2025-03-05', '5'), (5, '2025-03-06', '5');"
         "INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (4, 7, 1), (5, 7, 1)",
         itemsWindowDeletesPen(),
         "The item \"PEN\" is used by purchase orders: no. 3 of 04/03/2025; stock issues: no. 4 of 05/03/2025, "
         "no. 5 of 06/03/2025: it cannot be deleted."},
        {"an assessment type of mark setups and report cards",
         "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) VALUES "
         "(1, 1, 0, 1, 100, 40), (1, 1, 0, 2, 100, 40);"
         "INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, nExamTypeID, nyearid) "
         "VALUES (1, 2, 'A', 0, '1002', 1, 1, 1)",
         assessmentTypesDeletesTerminal(),
         "The assessment type \"TERMINAL\" is used by mark setups of PRIMARY 1; report cards of PRIMARY 2 A "
         "(TERM 1): it cannot be deleted."},
    };
    return cases;
}

} // namespace

class RowWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = 1;
    }

    void everyDeclaredReferenceIsRegistered()
    {
        QHash<QString, db::CodeReference> registered;
        for (const db::CodeReference& reference : allReferences())
            registered.insert(lowerKey(reference.table, reference.column), reference);
        QStringList faults;
        for (const db::DeclaredReference& declared : db::declaredReferences(here())) {
            const auto found = registered.constFind(lowerKey(declared.table, declared.column));
            if (found == registered.cend())
                faults << QStringLiteral("%1.%2 (names %3.%4) is neither a registered reference nor one the schema "
                                         "keeps registered for its words")
                              .arg(declared.table, declared.column, declared.parentTable, declared.parentKey);
            else if (found->codeTable.compare(declared.parentTable, Qt::CaseInsensitive) != 0)
                faults << QStringLiteral("%1.%2 is registered as naming %3, the schema says %4")
                              .arg(declared.table, declared.column, found->codeTable, declared.parentTable);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }

    void everyReferenceHasWords()
    {
        const QSet<QString> windows = menuPaths();
        QStringList faults;
        for (const db::CodeReference& reference : allReferences()) {
            const QString name = reference.table + QLatin1Char('.') + reference.column;
            const std::optional<db::CodeTable> list = db::registeredCodeTable(reference.codeTable);
            if (!list || list->words.trimmed().isEmpty())
                faults << QStringLiteral("%1 names %2, a list with no words").arg(name, reference.codeTable);
            if (reference.users.trimmed().isEmpty())
                faults << QStringLiteral("%1 has no words for its rows' kind").arg(name);
            const std::optional<db::RowWords> words = db::rowWordsOf(reference.table, reference.column);
            if (!words || words->expression.trimmed().isEmpty())
                faults << QStringLiteral("%1: its table has no words for one row").arg(name);
            else if (words->window.isEmpty() ? !windowlessTables().contains(reference.table.toLower())
                                             : !windows.contains(words->window))
                faults << QStringLiteral("%1: \"%2\" is no item of the menu").arg(name, words->window);
        }
        for (auto table = windowlessTables().cbegin(); table != windowlessTables().cend(); ++table)
            if (const std::optional<db::RowWords> words = db::rowWordsOf(table.key(), QString());
                !words || !words->window.isEmpty())
                faults << QStringLiteral("%1 is listed as changed by no window (%2)").arg(table.key(), table.value());
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }

    // Each expression as a refusal runs it, a table's own words and those of
    // each column: a fault of syntax or of type fails here on either database.
    void everyExpressionRuns()
    {
        QStringList faults;
        for (const db::CodeReference& reference : allReferences())
            for (const QString& column : {reference.column, QString()}) {
                try {
                    db::rowsInWords(here(), reference.table, column, reference.users,
                                    QStringLiteral("r.%1 IS NOT NULL").arg(reference.column), {});
                } catch (const std::exception& error) {
                    faults << QStringLiteral("%1 (%2): %3")
                                  .arg(reference.table, column.isEmpty() ? QStringLiteral("its own words") : column,
                                       QString::fromUtf8(error.what()));
                }
            }
        QVERIFY2(faults.isEmpty(), qPrintable(firstOf(faults)));
    }

    // A code that rows name, deleted as the office deletes it: the refusal
    // names every kind of row, each with up to three of its rows in the
    // school's words.
    void refusalNamesTheRows_data()
    {
        QTest::addColumn<int>("at");
        for (qsizetype at = 0; at < refusalCases().size(); ++at)
            QTest::newRow(refusalCases().at(at).name) << int(at);
    }
    void refusalNamesTheRows()
    {
        QFETCH(int, at);
        const RefusalCase& refusal = refusalCases().at(at);
        testsupport::resetDatabase();
        try {
            seedSchool();
            for (const QString& statement : QString::fromLatin1(refusal.naming).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                exec(statement);
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QCOMPARE(refusal.deletion(), QString::fromUtf8(refusal.shown));
    }

    // A member of staff whom only a reference the schema keeps names stays on
    // the staff list, named with those rows, instead of the schema refusing
    // the whole update.
    void staffNamedByTheSchemaAloneStay()
    {
        testsupport::resetDatabase();
        seedSchool();
        // A table of the test's own, dropped again so that no later run meets it.
        exec(QStringLiteral("DROP TABLE IF EXISTS RowWordsDuty"));
        const auto dropped = qScopeGuard([] { exec(QStringLiteral("DROP TABLE IF EXISTS RowWordsDuty")); });
        exec(QStringLiteral("CREATE TABLE RowWordsDuty (nDutyId INTEGER PRIMARY KEY, nStaff INTEGER NOT NULL "
                            "REFERENCES Employee (Emp_Code), vDuty VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO RowWordsDuty (nDutyId, nStaff, vDuty) VALUES (1, 99, 'GATE')"));
        db::registerSchemaReference("RowWordsDuty", "nStaff", "Employee", "duties");
        db::registerRowWords("RowWordsDuty", "trim(r.vDuty)", db::RowWordsForm::Colon, "");
        shell::PayrollCopy copy;
        try {
            copy = shell::CopyPayrollEmployees(here(), payrollOfOne());
        } catch (const std::exception& error) {
            QFAIL(qPrintable(QStringLiteral("the update was refused: %1").arg(QString::fromUtf8(error.what()))));
        }
        QCOMPARE(shell::keptEmployeesText(copy.kept),
                 QStringLiteral("This member of staff is no longer on the payroll but stays on the staff list, because "
                                "the school's records name them; change those records, then update again:\nGone Away "
                                "(code 99) is named by duties: GATE."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Employee WHERE Emp_Code = 99")), 1);
    }
};

} // namespace tst_row_words

SCHOOL_TEST_MAIN(tst_row_words::RowWordsTest)
#include "tst_row_words.moc"
