// A school's database of the previous release (its schema files, up to
// 0138), holding rows its windows left naming subjects, classes, divisions,
// rooms, assessment types and vendors they deleted with one click, upgraded
// as the program's start upgrades it: every row is kept, every row naming
// nothing is listed and told in the school's words, the kept rows are read and
// saved again as they stand, and no new row may name what is gone.
#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/migrations.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "program_code_references.h"
#include "purchasing/purchase_invoice.h"
#include "report_cards/exam_mark_sheet.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "staff/teacher_subjects.h"
#include "students/student_class.h"
#include "support/earlier_release.h"
#include "support/release_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace tst_release_upgrade {

namespace {

// The one school year of the seeded rows. initTestCase also makes it the program's current year,
// and the cases pass it to the calls they try.
constexpr int kYear = 1;
// The newest schema file of the release before this one.
constexpr int kPreviousRelease = 138;

// Looked up at each call and not kept, so that the helpers work on whatever database the program's
// main connection has open at that moment.
db::Database& here()
{
    return modMain::gcnMain();
}

// A statement the database refuses leaves as a db::DbError. A seed that fails therefore ends
// initTestCase, and loansMayNameNoCopy catches the same error to tell a refusal.
void exec(const QString& sql, const QVariantList& params = {})
{
    here().exec(sql, params);
}

// Reads the first value of the result as a number. A NULL or a text that is no number reads as 0,
// so the queries given here are counts, whose value is always there.
int count(const QString& sql, const QVariantList& params = {})
{
    return here().scalar(sql, params).toInt();
}

using testsupport::refusalOf;

// A school as the previous release kept it, then the codes its windows
// deleted although rows named them.
void schoolOfThePreviousRelease()
{
    // Rows go in with the named ones first (year, level, class, then what names them), so that a
    // reference the earlier schema already declares finds its row.
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, '2025-2026', ?, ?)"),
         {kYear, QDate(2025, 9, 1), QDate(2026, 7, 31)});
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
    // Class 1 stays and carries most of the kept rows. Class 2 stays with no rows of the year, so
    // that a new row for it can fail only on the code it names. Class 3 is deleted below.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES "
                        "(1, 'GRADE 1', 1, 8, 5), (2, 'GRADE 2', 1, 8, 5), (3, 'GRADE 3', 1, 8, 5)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('C')"));
    // Room 4 is named by SCIENCE alone. The other two subjects hold NULL, which names no room, so
    // deleting the room leaves one row to list: subjects.nroomid 4.
    exec(QStringLiteral("INSERT INTO Rooms (iRoomsId, vRoomsDesc, vshortname) VALUES (4, 'LAB', 'LAB')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId, nRoomID) VALUES "
                        "(1, 'ENGLISH', 'ENG', 0, NULL), (2, 'SCIENCE', 'SCI', 0, 4), (9001, 'LATIN', 'LAT', 0, NULL)"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'TERM 1', ?, ?, ?)"),
         {QDate(2025, 9, 1), QDate(2025, 12, 15), kYear});
    // Type 1 stays, for the mark sheet that is opened and saved again. Type 7 goes, and one
    // ExamMark row keeps naming it.
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'MID TERM', 0), "
                        "(7, 'ORAL', 0)"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(5, 'Ms', 'AMA', 'MENSAH', 'AME')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1001', 'KWAME', 'ASANTE', 'Y'), ('1002', 'ESI', 'OWUSU', 'Y')"));
    exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'CITY BOOKS'), (8, 'ACME SUPPLIES')"));

    // The first row names what stays. The second will lose its division and the third its class,
    // one lost name a row, so that each gives one line of the upgrade's list.
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                        "(?, 1, 'A', 0), (?, 1, 'C', 0), (?, 3, 'A', 0)"),
         {kYear, kYear, kYear});
    // Class 1 keeps one subject that stays and LATIN, which goes; these are the two rows
    // keptRowsSavedAgainAsTheyStand reads. The third row loses its class.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(?, 1, 0, 1, 5), (?, 1, 0, 9001, 3), (?, 3, 0, 1, 4)"),
         {kYear, kYear, kYear});
    // Of the four rows, the first stays whole and the others lose the subject 9001, the division C
    // and the class 3 in turn. The teacher's code is kept here as text, '5'.
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
                        "(?, '5', 1, 'A', 1, 5), (?, '5', 1, 'A', 9001, 3), (?, '5', 1, 'C', 1, 5), "
                        "(?, '5', 3, 'A', 1, 4)"),
         {kYear, kYear, kYear, kYear});
    // AMA's pupil group is split on purpose: 1001 sits in a division that goes and 1002 in a class
    // that goes, so the mark sheet of class 1 C later shows one pupil.
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid) VALUES "
                        "('1001', ?, 1, 'C', 0), ('1002', ?, 3, 'A', 0)"),
         {kYear, kYear});
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (?, 1, 'C', '5')"),
         {kYear});
    exec(QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                        "VALUES (7, 1, 0, 1, 50, 20)"));
    // The head of a mark sheet whose class, subject, term and type stay while its division goes.
    // The selection built in keptRowsSavedAgainAsTheyStand must match these values to find it.
    exec(QStringLiteral("INSERT INTO ExamMarkHDR (MarkID, nClassID, nDivisionID, ngroupid, nSubjectID, termID, "
                        "nExamTypeID, nYearID, nMaxMark, nMinMark) VALUES (1, 1, 'C', 0, 1, 1, 1, ?, 50, 20)"),
         {kYear});
    // The mark of 35 is later changed to 40, which shows that a sheet of a lost division can still
    // be edited.
    exec(QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, attendence) VALUES (1, '1001', 35, 'p')"));
    exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, "
                        "InvoiceDate) VALUES (1, 'B-1', ?, 8, ?)"),
         {QDate(2025, 10, 1), QDate(2025, 10, 1)});

    // Loans of two copies, one out, the other out and returned late.
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 2)"));
    // Copy LN5-1 stays and has one open loan. LN5-2 is deleted below while two loans name it.
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN5-1', 1, 0, 'X'), "
                        "('LN5-2', 1, 0, 'X')"));
    // The third loan was due on 15 September and came back on the 23rd, eight days late, with a
    // fine of 8.00. LN5-2 thus has one open loan (I) and one returned (R), the two states
    // loansMayNameNoCopy treats differently.
    exec(QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, nfineamt) "
                        "VALUES ('1001', ?, ?, 'LN5-1', 'I', NULL, NULL), ('1002', ?, ?, 'LN5-2', 'I', NULL, NULL), "
                        "('1001', ?, ?, 'LN5-2', 'R', ?, 8.00)"),
         {QDate(2025, 10, 1), QDate(2025, 10, 15), QDate(2025, 10, 1), QDate(2025, 10, 15), QDate(2025, 9, 1),
          QDate(2025, 9, 15), QDate(2025, 9, 23)});

    // What the previous release's windows deleted with one click.
    exec(QStringLiteral("DELETE FROM BooksInfo WHERE naceno = 'LN5-2'"));
    // These deletions go straight to the tables before the upgrade, while the schema still lets a
    // named row go. Losing 9001 leaves two rows naming it, one of ClassSubjects and one of
    // TeacherSubjects.
    exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = 9001"));
    // Leaves four rows naming class 3: its division, its subject, its teacher's subject and pupil
    // 1002's placement.
    exec(QStringLiteral("DELETE FROM Classes WHERE nclassid = 3"));
    // Leaves five rows naming C, in ClassDivision, ClassTeacher, ExamMarkHDR, StudentClass and
    // TeacherSubjects.
    exec(QStringLiteral("DELETE FROM Division WHERE divname = 'C'"));
    exec(QStringLiteral("DELETE FROM Rooms WHERE iRoomsId = 4"));
    exec(QStringLiteral("DELETE FROM ExamTypes WHERE nExamTypeid = 7"));
    exec(QStringLiteral("DELETE FROM Vendor WHERE VendorID = 8"));
}

// Every table's rows, counted.
QMap<QString, int> rowsOfEveryTable()
{
    // Keyed by the table's name in lower case. PostgreSQL folds unquoted names to lower case and
    // SQLite keeps them as written, so one set of keys serves both.
    QMap<QString, int> rows;
    // Each database is asked for its own catalogue, so a table added by a later schema file is
    // counted without a change here. SQLite's internal sqlite_ tables are left out.
    const QStringList tables = here().driver() == db::Driver::PostgreSQL
                                   ? here().firstColumnTexts(QStringLiteral(
                                         "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"))
                                   : here().firstColumnTexts(QStringLiteral(
                                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    // A table's name cannot be bound as a parameter, so it is put into the statement's text,
    // through checkedIdentifier.
    for (const QString& table : tables)
        rows.insert(table.toLower(), count(QStringLiteral("SELECT count(*) FROM %1").arg(db::checkedIdentifier(table))));
    return rows;
}

} // namespace

// The cases share one database and Qt Test runs them in the order they are declared. The checks of
// what the upgrade left come first; later cases change a mark and take the copy off a loan, so a
// case moved or added must allow for what ran before it.
class ReleaseUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    // One upgrade, shared by the cases below.
    void initTestCase()
    {
        // The database is opened in this folder, so nothing further makes sense if the folder
        // could not be made.
        QVERIFY(m_folder.isValid());
        // Opened with the schema as it stood at file 138, not the newest, so that startUp below
        // has the later files to apply.
        testsupport::openReleaseDatabase(m_folder.path(), QStringLiteral("t_release_upgrade"), kPreviousRelease);
        // Shows that the earlier release's files are recorded as applied. Without that record the
        // start would not be an upgrade of an existing school.
        QVERIFY(!db::MigrationRunner(here()).applied().isEmpty());
        modMain::gnYearId = kYear;
        schoolOfThePreviousRelease();
        // Counted after the deletions and before the upgrade, so that any difference found later
        // is the upgrade's own doing.
        m_before = rowsOfEveryTable();
        // The loans are also kept as text, because equal counts would not show a date, fine or
        // copy lost when their table is made again.
        m_loansBefore = loans();

        // Has to come before startUp, which runs the upgrade: the step that lists the rows naming
        // nothing must be in place by then.
        listRowsNamingNothingAtUpgrades();
        // The result must be above zero, so a start that found nothing to upgrade fails here and
        // does not let the cases below pass on an old schema.
        QVERIFY(db::MigrationRunner(here()).startUp() > 0);
        // The step is set for the whole process, not for this database, so it is taken off again
        // once the upgrade is done.
        db::MigrationRunner::setUpgradeStep({});
    }

    // Closed while m_folder still exists; the folder is removed with its contents only when the
    // test object is destroyed.
    void cleanupTestCase() { here().close(); }

    // No row of the previous release is lost; rows are added only to the
    // lists the program keeps of itself (its schema, its menu and rights).
    void everyRowKept()
    {
        // Written in lower case because the keys of rowsOfEveryTable are.
        const QStringList programLists{"schemaversion", "schemaorphans", "schemacolumnlengths", "menu", "useraccess"};
        const QMap<QString, int> after = rowsOfEveryTable();
        QStringList changed;
        // Goes through the tables that were there before, so a table the upgrade adds is not
        // reported. One that disappeared reads as -1, below any count, and is.
        for (auto table = m_before.cbegin(); table != m_before.cend(); ++table) {
            const int now = after.value(table.key(), -1);
            // A table going from 3 rows to 2 is reported whatever its name. One going from 3 to 4
            // is reported unless it is one of the program's own lists.
            if (now < table.value() || (now > table.value() && !programLists.contains(table.key())))
                changed << QStringLiteral("%1: %2 -> %3").arg(table.key()).arg(table.value()).arg(now);
        }
        // The differences are gathered first and told together, as in "rooms: 1 -> 0", so one
        // failing run names each table concerned.
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
    }

    // Every row naming what went is listed by the upgrade, and the office is
    // told of them once, in its words.
    void everyRowNamingNothingListed()
    {
        QStringList listed;
        // Each entry becomes one line, table.column key: rows, with the names in lower case so
        // that the text is the same on both databases.
        for (const db::OrphanRows& rows : db::listedOrphanRows(here()))
            listed << QStringLiteral("%1.%2 %3: %4")
                          .arg(rows.table.toLower(), rows.column.toLower(), rows.missingKey)
                          .arg(rows.rows);
        // Sorted, since the order in which the list gives its entries is not what is tested. The
        // expected lines below must be kept in the same order.
        listed.sort();
        QCOMPARE(listed, (QStringList{
                             QStringLiteral("classdivision.classid 3: 1"),
                             QStringLiteral("classdivision.divisionid C: 1"),
                             QStringLiteral("classsubjects.nclassid 3: 1"),
                             QStringLiteral("classsubjects.nsubjectid 9001: 1"),
                             QStringLiteral("classteacher.cdivisionid C: 1"),
                             QStringLiteral("exammark.nexamtypeid 7: 1"),
                             QStringLiteral("exammarkhdr.ndivisionid C: 1"),
                             QStringLiteral("issuebook.naceno LN5-2: 2"),
                             QStringLiteral("purchase.vendorid 8: 1"),
                             QStringLiteral("studentclass.cdivisionid C: 1"),
                             QStringLiteral("studentclass.nclassid 3: 1"),
                             QStringLiteral("subjects.nroomid 4: 1"),
                             QStringLiteral("teachersubjects.divisionid C: 1"),
                             QStringLiteral("teachersubjects.nclassid 3: 1"),
                             QStringLiteral("teachersubjects.nsubjectid 9001: 1"),
                         }));
        // Counts rows, not lines: fourteen of the fifteen lines stand for one row each and LN5-2
        // stands for two, which makes 16.
        QCOMPARE(db::untoldOrphanRows(here()), 16);
        QStringList words;
        for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(here()))
            words << group.words;
        // GRADE 1 is still told by its name, as the class exists. The subject can only be told by
        // its number, because its name went with its row.
        QVERIFY2(words.contains(QStringLiteral("class subjects of GRADE 1 name the subject 9001, which no longer "
                                               "exists: 1 row")),
                 qPrintable(words.join(QLatin1Char('\n'))));
    }

    // References declared by the previous release refuse a named row's
    // deletion at once, as those declared since do.
    void upgradedReferencesRefuseDeletionAtOnce()
    {
        // How PostgreSQL's declared references behave is what this case asks about, so on SQLite
        // it is skipped and not passed.
        if (!testsupport::onPostgres())
            QSKIP("SQLite's checks look for the naming rows once.");
        const QStringList lookingFurther = testsupport::referencesNotRefusingAtOnce();
        QVERIFY2(lookingFurther.isEmpty(), qPrintable(lookingFurther.join(QStringLiteral(", "))));
    }

    // Read as the windows read them, the kept rows are shown and saved again
    // as they stand.
    void keptRowsSavedAgainAsTheyStand()
    {
        // Class 1, group 0. Both rows must come back, the one naming 9001 included; a reader that
        // joined Subjects strictly would drop it and the next save would then delete it.
        const QVector<academic::StoredClassSubject> subjects = academic::classSubjectsOf(here(), kYear, 1, 0);
        QCOMPARE(subjects.size(), 2);
        QVector<academic::ClassSubjectRow> classRows;
        // Only the stored row is handed back to the save, in the form replaceClassSubjects takes.
        for (const academic::StoredClassSubject& subject : subjects)
            classRows << subject.row;
        // An empty text from refusalOf means that the save went through. The rows still name
        // subject 9001, and that must not stop them when they were there before.
        QCOMPARE(refusalOf([&] { academic::replaceClassSubjects(here(), kYear, 1, 0, classRows); }), QString());
        // Exactly one: the row was neither dropped nor written twice by the replacement.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nclassid = 1 AND nsubjectid = 9001")), 1);

        // All four rows are read, the three that name something gone among them, and handed back
        // unchanged.
        const QVector<staff::TeacherSubject> taught = staff::teacherSubjectsOf(here(), kYear, QStringLiteral("5"));
        QCOMPARE(taught.size(), 4);
        QCOMPARE(refusalOf([&] { staff::replaceTeacherSubjects(here(), kYear, QStringLiteral("5"), taught); }), QString());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE tempid = '5'")), 4);

        // The same class, division, subject, term, type and year as the seeded head, so the sheet
        // found is the stored one, of a division that no longer exists.
        report_cards::ExamMarkSelection sheet;
        sheet.classId = 1;
        sheet.division = QStringLiteral("C");
        sheet.subjectId = 1;
        sheet.termId = 1;
        sheet.examTypeId = 1;
        sheet.yearId = kYear;
        report_cards::ExamMarkSheet shown = report_cards::loadExamMarkSheet(here(), sheet);
        // A value here means that the stored head was found. Without it the save below would be
        // trying a new sheet, which is another matter.
        QVERIFY(shown.markId.has_value());
        QCOMPARE(shown.rows.size(), 1);
        // One mark is really changed, from 35 to 40, so that the save has something to write under
        // the old head.
        shown.rows[0].mark = QStringLiteral("40");
        QCOMPARE(refusalOf([&] { report_cards::saveExamMarkSheet(here(), sheet, 50, 20, shown.rows); }), QString());
        // Read through the head, to show that the new mark lies under division C and that the head
        // kept that division.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID "
                                      "WHERE h.nDivisionID = 'C' AND d.nMark = 40")),
                 1);
    }

    // A new row, or a value changed to a code that went, is refused in words,
    // whatever rows kept from before name it.
    void newRowsNamingWhatWentRefused_data()
    {
        // Each row carries a save and the exact words of its refusal. The saves capture nothing
        // and run only in the test itself, after it has counted the tables.
        QTest::addColumn<std::function<void()>>("save");
        QTest::addColumn<QString>("refusal");
        // Class 1 still holds a row naming 9001, but class 2 never did, so for class 2 the row is
        // new and is refused.
        QTest::newRow("class subjects of another class")
            << std::function<void()>([] {
                   academic::ClassSubjectRow row;
                   row.subjectId = 9001;
                   row.hoursPerWeek = 2;
                   academic::replaceClassSubjects(here(), kYear, 2, 0, {row});
               })
            << QStringLiteral("The subject 9001 no longer exists: the class's subjects are not saved.");
        QTest::newRow("a class's divisions")
            << std::function<void()>([] { academic::replaceClassDivisions(here(), kYear, 2, {{QStringLiteral("C"), 0}}); })
            << QStringLiteral("The division C no longer exists: the class's divisions are not saved.");
        QTest::newRow("a teacher's new subject")
            << std::function<void()>([] {
                   // The teacher's stored rows go along unchanged, as a window would send them.
                   // One of them already names 9001 for class 1, so the refusal must come from the
                   // added row and not from the code as such.
                   QVector<staff::TeacherSubject> rows = staff::teacherSubjectsOf(here(), kYear, QStringLiteral("5"));
                   staff::TeacherSubject added;
                   added.classId = 2;
                   added.division = QStringLiteral("A");
                   added.subjectId = 9001;
                   added.periods = 1;
                   rows << added;
                   staff::replaceTeacherSubjects(here(), kYear, QStringLiteral("5"), rows);
               })
            << QStringLiteral("The subject 9001 no longer exists: the teacher's subjects are not saved.");
        QTest::newRow("a class teacher")
            << std::function<void()>([] {
                   staff::replaceClassTeacher(here(), {kYear, 2, QStringLiteral("C")}, QStringLiteral("5"), false, true);
               })
            << QStringLiteral("The division C no longer exists: the class teacher is not saved.");
        QTest::newRow("a pupil's placement")
            << std::function<void()>([] {
                   // Pupil 1002's kept placement still names class 3. That does not make the class
                   // open to another pupil.
                   students::StudentClass(here()).allocate(QStringLiteral("1001"), kYear, {3, QStringLiteral("A"), 0}, 7);
               })
            << QStringLiteral("The class 3 no longer exists: nothing is saved.");
        QTest::newRow("a purchase invoice")
            << std::function<void()>([] {
                   // No lines are given to the invoice; the vendor's refusal is expected all the
                   // same. Invoice 1, kept from before, goes on naming vendor 8.
                   purchasing::PurchaseInvoiceData invoice;
                   invoice.billNo = QStringLiteral("B-2");
                   invoice.billDate = invoice.invoiceDate = QDate(2025, 11, 1);
                   invoice.vendorId = 8;
                   purchasing::PurchaseInvoice::save(here(), invoice);
               })
            << QStringLiteral("The vendor 8 no longer exists: nothing is saved.");
    }
    void newRowsNamingWhatWentRefused()
    {
        QFETCH(std::function<void()>, save);
        QFETCH(QString, refusal);
        // Counted for each row of data, after the earlier cases have run, so their saves do not
        // disturb the comparison.
        const QMap<QString, int> before = rowsOfEveryTable();
        QCOMPARE(refusalOf(save), refusal);
        // The whole database is compared, not just the table saved. A save that had cleared the
        // old rows before it met the code that is gone must have put them back.
        QCOMPARE(rowsOfEveryTable(), before);
    }

    // The loans come through the upgrade whole, and a loan no longer open
    // may now name no copy (one kept by the list, with its copy in words):
    // the table is made again on SQLite, its indexes and its triggers with
    // it, so that a loan still names only a copy that exists, a copy named is
    // not deleted, and a text longer than its column is refused.
    void loansMayNameNoCopy()
    {
        // Compared as text in a fixed order, so a changed date, status or fine shows as well as a
        // lost loan.
        QCOMPARE(loans(), m_loansBefore);
        // PostgreSQL keeps the unquoted table name in lower case. SQLite keeps the spelling it was
        // created with, hence the lower() there.
        const QString indexes = testsupport::onPostgres()
                                    ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                                     "current_schema() AND tablename = 'issuebook'")
                                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                     "lower(tbl_name) = 'issuebook'");
        const QStringList indexed = here().firstColumnTexts(indexes);
        // These two must be among the indexes; others may be there too. The message lists what was
        // found.
        QVERIFY2(indexed.contains(QStringLiteral("ix_issuebook_admnno"))
                     && indexed.contains(QStringLiteral("ix_issuebook_aceno")),
                 qPrintable(indexed.join(QLatin1Char(' '))));
        // True only for a broken rule or a text too long. Another database error, such as a
        // mistyped statement, gives false, so it cannot pass for the refusal that is looked for.
        const auto refused = [](const QString& sql) {
            try {
                exec(sql);
            } catch (const db::DbError& error) {
                return error.kind() == db::DbError::Kind::IntegrityRule || error.kind() == db::DbError::Kind::ValueTooLong;
            }
            // The statement went through, so it was not refused, and what it changed stays in the
            // shared database.
            return false;
        };
        // LN5-9 was never a copy of the library, so a new loan may not name it.
        QVERIFY(refused(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1001', 'LN5-9', "
                                       "'I')")));
        // The same rule for a loan changed afterwards: LN5-1's loan cannot be turned to a copy
        // that does not exist.
        QVERIFY(refused(QStringLiteral("UPDATE IssueBook SET naceno = 'LN5-9' WHERE naceno = 'LN5-1'")));
        // LN5-1 is still named by pupil 1001's open loan, so the copy may not go, as LN5-2 could
        // before the upgrade.
        QVERIFY(refused(QStringLiteral("DELETE FROM BooksInfo WHERE naceno = 'LN5-1'")));
        // A text of 31 characters is expected to be more than sGoneCopy takes. The row it aims at
        // is still there because the statements before it were refused.
        QVERIFY(refused(QStringLiteral("UPDATE IssueBook SET sGoneCopy = '%1' WHERE naceno = 'LN5-1'")
                            .arg(QString(31, QLatin1Char('X')))));
        // Only a loan no longer open names none.
        QVERIFY(refused(QStringLiteral("UPDATE IssueBook SET naceno = NULL, sGoneCopy = naceno WHERE naceno = 'LN5-1'")));
        // SQL reads the right-hand sides from the row as it was, so sGoneCopy receives LN5-2
        // although naceno is emptied in the same statement. The status picks the returned loan and
        // leaves the open one alone.
        exec(QStringLiteral("UPDATE IssueBook SET naceno = NULL, sGoneCopy = naceno WHERE naceno = 'LN5-2' AND "
                            "cstatus = 'R'"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno IS NULL AND sGoneCopy = 'LN5-2'")), 1);
    }

private:
    // Every loan, as text.
    static QStringList loans()
    {
        QStringList rows;
        // Ordered by issue date and then admission number, which puts the three seeded loans in
        // one fixed order: 1001 of 1 September, then 1001 and 1002 of 1 October.
        QSqlQuery query = here().exec(QStringLiteral("SELECT sadmnno, dissuedate, dtoreturn, naceno, cstatus, "
                                                     "dreturndate, nfineamt FROM IssueBook ORDER BY dissuedate, sadmnno"));
        while (query.next()) {
            QStringList cells;
            // Seven is the number of columns selected above; the two must be changed together.
            for (int column = 0; column < 7; ++column)
                cells << query.value(column).toString().trimmed();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Removes the folder and the database in it when the test object goes.
    QTemporaryDir m_folder;
    // The rows of each table just before the upgrade, by lower-case name, for everyRowKept.
    QMap<QString, int> m_before;
    // The loans just before the upgrade, in the form loans() gives, for loansMayNameNoCopy.
    QStringList m_loansBefore;
};

} // namespace tst_release_upgrade

// The test class is declared with Q_OBJECT in a source file and not in a header, so the output of
// moc is included below for it to link.
SCHOOL_TEST_MAIN(tst_release_upgrade::ReleaseUpgradeTest)
#include "tst_release_upgrade.moc"
