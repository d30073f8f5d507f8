// Rows an upgraded school holds in forms an earlier release left are mended
// from the list of rows naming deleted entries, by clicks: a staff code past
// the staff list's 32-bit numbers given another member of staff, a copy key
// longer than the kept words of a returned loan taken out with its words
// cut, and a row kept in another form of a standing entry's key because it
// would repeat a row stored once told as that repeat and taken out: deleted
// where a window deletes such rows, else joined to the row stored once with
// all it holds.
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_window.h"
#include "support/concurrent_work.h"
#include "support/orphan_list_clicks.h"
#include "support/planted_rows.h"
#include "support/sign_in_fixture.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_orphan_key_mends {

using testsupport::plantRow;

namespace {

// The connection is asked for on each call, so this helper keeps no reference across the database
// resets the tests make.
db::Database& conn()
{
    return modMain::gcnMain();
}

// 2 letters and 148 sevens make a key of 150 characters, well past the 30 that the test expects to
// find kept.
const QString kLongCopy = QStringLiteral("LN") + QString(148, QLatin1Char('7'));

// A school of one member of staff, one vehicle, one class of one division
// and term, and one subject.
void plantSchool()
{
    // The numbers here are the ones the other helpers point at: staff 7, vehicle 1, class 1,
    // division A and subject 5. Changing one means changing the planted rows and the expected
    // words with it, since a second group in the list would fail the row count of 1.
    for (const char* statement :
         {"INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (7, 'MS', 'ANNE', 'WANJIRU')",
          "INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'REFS-9052')",
          "INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
          "INSERT INTO Division (divname) VALUES ('A')",
          "INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (5, 'MATHS', 0)"})
        conn().exec(QString::fromLatin1(statement));
    plantRow(QStringLiteral("Terms"), {{QStringLiteral("Termid"), 1},
                                       {QStringLiteral("Term"), QStringLiteral("TERM 1")},
                                       {QStringLiteral("nYearID"), 1}});
}

// A pupil's primary mark sheet of GRADE 1, TERM 1, numbered `markId`, of the
// division as written, with its remark and a grade for MATHS where given.
void plantSheet(int markId, const QString& division, const QString& remark = QString(),
                const QString& grade = QString())
{
    // The division is stored exactly as passed, so "A" and "a" give two sheets alike in class,
    // pupil, term and year that differ only in how the division is spelled. An empty remark is
    // stored as null, not as an empty text, which is why the queries below wrap Remark in
    // COALESCE.
    plantRow(QStringLiteral("PrimaryMarkHead"), {{QStringLiteral("MarkID"), markId},
                                                 {QStringLiteral("nClassID"), 1},
                                                 {QStringLiteral("nDivisionid"), division},
                                                 {QStringLiteral("sAdmnno"), QStringLiteral("1001")},
                                                 {QStringLiteral("Termid"), 1},
                                                 {QStringLiteral("nExamTypeID"), 0},
                                                 {QStringLiteral("nYearID"), 1},
                                                 {QStringLiteral("Remark"), remark.isEmpty() ? QVariant() : remark}});
    // Without a grade the sheet has no line at all, so the queries must use a LEFT JOIN to show
    // such a sheet.
    if (!grade.isEmpty())
        plantRow(QStringLiteral("PrimaryMarkDetail"), {{QStringLiteral("MarkID"), markId},
                                                       {QStringLiteral("nSubjectID"), 5},
                                                       {QStringLiteral("cGrade"), grade}});
}

// The rows an earlier release left, as the upgrade finds them.
void plantLeftRows(const QString& rows)
{
    // The case is chosen by the text in the data column "rows". A text matching no branch plants
    // nothing, and the test then fails on the number of listed groups.
    if (rows == QLatin1String("staff past 32 bits")) {
        // 99999999999 is above 2147483647, the largest signed 32-bit number, so it is planted as
        // text.
        plantRow(QStringLiteral("VehicleDriver"), {{QStringLiteral("VehicleID"), 1},
                                                   {QStringLiteral("tEmpID"), QStringLiteral("99999999999")}});
    } else if (rows == QLatin1String("long copy key")) {
        plantRow(QStringLiteral("IssueBook"), {{QStringLiteral("nloanid"), 1},
                                               {QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                               {QStringLiteral("naceno"), kLongCopy},
                                               {QStringLiteral("cstatus"), QStringLiteral("R")},
                                               {QStringLiteral("dissuedate"), QDate(2025, 9, 1)}});
    } else if (rows == QLatin1String("repeated driver")) {
        // Both codes read as the number 7 but differ as text, so one vehicle holds the same driver
        // twice: "7" is the row stored once and "0007" the repeat.
        for (const char* code : {"7", "0007"})
            plantRow(QStringLiteral("VehicleDriver"), {{QStringLiteral("VehicleID"), 1},
                                                       {QStringLiteral("tEmpID"), QLatin1String(code)}});
    } else if (rows == QLatin1String("driver in another form")) {
        // With no "7" row beside it, "0007" repeats nothing, so mending has to rewrite this row
        // and not delete it.
        plantRow(QStringLiteral("VehicleDriver"), {{QStringLiteral("VehicleID"), 1},
                                                   {QStringLiteral("tEmpID"), QStringLiteral("0007")}});
    } else if (rows == QLatin1String("repeated sheet")) {
        plantSheet(1, QStringLiteral("A"));
        // Only the repeat carries a grade. If B is later found on sheet 1, the join must have
        // moved it there.
        plantSheet(2, QStringLiteral("a"), QString(), QStringLiteral("B"));
    } else if (rows == QLatin1String("repeated sheet remarked otherwise")) {
        // The two remarks differ and a sheet has one Remark, so a join could keep only one of
        // them. This is the case that must be refused.
        plantSheet(1, QStringLiteral("A"), QStringLiteral("WORKS HARD"));
        plantSheet(2, QStringLiteral("a"), QStringLiteral("TALKATIVE"));
    }
}

} // namespace

// The first test goes the whole way through the window: plant, upgrade, open the list, click, then
// read the tables. The other two call db::takeOutOrphanRows directly, since they are about which
// data a join keeps and about two callers meeting, not about the window.
class OrphanKeyMendsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row, not just once per test function, so every case
    // starts from a fresh school and may reuse the numbers 1 and 2 for its sheets. The user added
    // here is the one openList signs in as.
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addYear(1, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("Secret1"), QStringLiteral("ADMIN"));
        plantSchool();
    }
    // This runs even when a check fails and leaves the test early, so the clearing is done here
    // and not at the end of each test. The main window goes before the next init resets the
    // database.
    void cleanup()
    {
        ui::setModalRunner(nullptr);
        m_main.reset();
    }

    void eachFormIsMendedByClicks_data()
    {
        // Each column name must match the QFETCH of the same name and type in the test function.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("giveOffered");
        QTest::addColumn<QString>("button");
        // The number of messages also tells the outcome: two, a question and its result, mean the
        // group was mended; one alone means it was refused. The last check of the test relies on
        // this.
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("storedAfter");
        // The member of staff is chosen through Give, so the row ends with the code 7 where
        // 99999999999 stood.
        QTest::newRow("a staff code past 32 bits, given another member of staff")
            << "staff past 32 bits"
            << "vehicle drivers of REFS-9052 name the member of staff 99999999999, which no longer exists: 1 row"
            << true << "cmdGive"
            << QStringList{"Give the vehicle drivers of REFS-9052 the member of staff 7 instead of the member of staff "
                           "99999999999?",
                           "1 row now names the member of staff 7."}
            << "SELECT tEmpID FROM VehicleDriver" << QStringList{"7"};
        // Give is offered here as well, but the case clicks Take Out. The cut words are read from
        // sGoneCopy, not from naceno: 27 characters of the key and three dots, 30 in all.
        QTest::newRow("a copy key longer than a loan keeps, taken out")
            << "long copy key"
            << QStringLiteral("loans: (1001) name the book copy %1, which no longer exists: 1 row").arg(kLongCopy) << true
            << "cmdTakeOut"
            << QStringList{QStringLiteral("Leave the loans: (1001) naming no book copy instead of the book copy %1? They "
                                          "are kept otherwise as they stand.")
                               .arg(kLongCopy),
                           "1 row now names no book copy."}
            << "SELECT sGoneCopy FROM IssueBook" << QStringList{kLongCopy.left(27) + QStringLiteral("...")};
        // Two rows go in, "1/7" and "1/0007", and the single "1/7" left shows that the repeat was
        // deleted and not rewritten into a second "1/7".
        QTest::newRow("a driver repeated, deleted")
            << "repeated driver"
            << "vehicle drivers of REFS-9052 name the member of staff 7 in another form (\"0007\"), and so repeat the "
               "vehicle drivers of REFS-9052, stored once: 1 row"
            << false << "cmdTakeOut"
            << QStringList{"Take out the vehicle drivers of REFS-9052 naming the member of staff 7 in another form? "
                           "Those repeating rows stored once are deleted; the rows stored once stay as they are.",
                           "1 row mended."}
            << "SELECT CAST(VehicleID AS VARCHAR(10)) || '/' || tEmpID FROM VehicleDriver" << QStringList{"1/7"};
        // Written so after the upgrade, by another program: it repeats no row.
        QTest::newRow("a driver in another form since, written as spelled")
            << "driver in another form"
            << "vehicle drivers of REFS-9052 name the member of staff 7 in another form (\"0007\"): 1 row" << false
            << "cmdTakeOut"
            << QStringList{"Write the vehicle drivers of REFS-9052 naming the member of staff 7 in another form as it "
                           "is spelled? They are kept otherwise as they stand.",
                           "1 row mended."}
            << "SELECT CAST(VehicleID AS VARCHAR(10)) || '/' || tEmpID FROM VehicleDriver" << QStringList{"1/7"};
        // Sheet 1 started without a grade and would read "1/A/-". The expected "1/A/B" shows that
        // the line of sheet 2 now hangs on sheet 1, and having one entry shows that sheet 2 is
        // gone.
        QTest::newRow("a mark sheet repeated, joined with its marks")
            << "repeated sheet"
            << "primary mark sheets of GRADE 1 a (TERM 1) name the division A in another form (\"a\"), and so repeat "
               "the primary mark sheets of GRADE 1 A (TERM 1), stored once: 1 row"
            << false << "cmdTakeOut"
            << QStringList{"Join the primary mark sheets of GRADE 1 a (TERM 1) naming the division A in another form "
                           "to the rows they repeat, stored once? Their lines and all they hold go to those rows, and "
                           "the repeats go.",
                           "1 row mended."}
            << "SELECT CAST(h.MarkID AS VARCHAR(10)) || '/' || h.nDivisionid || '/' || COALESCE(d.cGrade, '-') FROM "
               "PrimaryMarkHead h LEFT JOIN PrimaryMarkDetail d ON d.MarkID = h.MarkID"
            << QStringList{"1/A/B"};
        // Refused at once, before anything is asked; nothing changes.
        QTest::newRow("a mark sheet repeated with another remark, refused")
            << "repeated sheet remarked otherwise"
            << "primary mark sheets of GRADE 1 a (TERM 1) name the division A in another form (\"a\"), and so repeat "
               "the primary mark sheets of GRADE 1 A (TERM 1), stored once: 1 row"
            << false << "cmdTakeOut"
            << QStringList{"The primary mark sheets of GRADE 1 a (TERM 1) cannot be joined to the primary mark sheets "
                           "of GRADE 1 A (TERM 1), stored once: each holds another remark, which joining would lose. "
                           "Make the one stored once hold what this one does in Student, Mark Report, Primary, then "
                           "take this one out again: nothing is changed."}
            << "SELECT h.nDivisionid || '/' || h.Remark FROM PrimaryMarkHead h ORDER BY h.MarkID"
            << QStringList{"A/WORKS HARD", "a/TALKATIVE"};
    }
    // The group is told as the office reads it, offered only the routes that
    // mend it without making it say what it never said, and mended by the
    // route clicked: the list is then empty.
    void eachFormIsMendedByClicks()
    {
        QFETCH(QString, rows);
        QFETCH(QString, words);
        QFETCH(bool, giveOffered);
        QFETCH(QString, button);
        QFETCH(QStringList, told);
        QFETCH(QString, stored);
        QFETCH(QStringList, storedAfter);
        // SQLite does not enforce the declared length of a text column, so the 150 characters can
        // be planted there. The skip must come before the planting, and it ends this data row
        // only.
        if (rows == QLatin1String("long copy key") && conn().driver() != db::Driver::SQLite)
            QSKIP("The server holds every text to its column's length.");
        // Here the order is the case itself: the row is written after the upgrade has run, so the
        // upgrade cannot have treated it, and a scan is called to list it. The other cases plant
        // first and let the upgrade meet the rows.
        if (rows == QLatin1String("driver in another form")) {
            upgradeRowsOfEarlierReleases(conn());
            plantLeftRows(rows);
            db::scanOrphanRows(conn());
        } else {
            plantLeftRows(rows);
            upgradeRowsOfEarlierReleases(conn());
        }
        shell::frmOrphanRows* list = openList();
        QVERIFY(list);
        // One group is expected even where two rows were planted, as the row in the standing form
        // must not be listed.
        QCOMPARE(list->grdRows->rowCount(), 1);
        QCOMPARE(list->grdRows->item(0, 0)->text(), words);
        // The group is selected first because the state of both buttons is then checked for that
        // group.
        QVERIFY(testsupport::clickOrphanGroup(list, words));
        QCOMPARE(list->cmdGive->isEnabled(), giveOffered);
        QVERIFY(list->cmdTakeOut->isEnabled());
        QStringList offered;
        // The answer is set up before the click so that it is ready when Give asks. `offered` is
        // filled through the pointer, and is read only after the click and only for Give.
        testsupport::chooseInGiveAnother(QStringLiteral("7"), &offered);
        // Begun only now, so that signing in and opening the list add nothing to the messages
        // compared with `told`.
        testsupport::MessageLog log;
        QTest::mouseClick(list->findChild<QPushButton*>(button), Qt::LeftButton);
        // The school has one member of staff, so 7 is the only choice; the gone code must not be
        // offered.
        if (button == QLatin1String("cmdGive"))
            QCOMPARE(offered, QStringList{QStringLiteral("7")});
        // The whole list is compared, so an extra question or a message out of order fails too.
        QCOMPARE(log.texts(), told);
        // The table is read as well, because the messages alone do not prove what was stored.
        QCOMPARE(conn().firstColumnTexts(stored), storedAfter);
        // Mended, or left listed where refused.
        QCOMPARE(list->grdRows->rowCount(), told.size() == 1 ? 1 : 0);
    }

    // "twin" is sheet 1, stored under A, and "repeat" is sheet 2, stored under a. An empty
    // `refusal` means that the join must succeed; `kept` is read only in that case.
    void aJoinKeepsWhatEitherSheetHolds_data()
    {
        QTest::addColumn<QString>("twinRemark");
        QTest::addColumn<QString>("repeatRemark");
        QTest::addColumn<QString>("twinGrade");
        QTest::addColumn<QString>("repeatGrade");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a remark the sheet stored once lacks") << "" << "WORKS HARD" << "" << "B" << "" << "WORKS HARD/B";
        // If the equal line were moved across and not dropped, sheet 1 would have two lines, the
        // query would give "WORKS HARD/B" twice, and the comparison with one entry would fail.
        QTest::newRow("the same remark and grade") << "WORKS HARD" << "WORKS HARD" << "B" << "B" << ""
                                                   << "WORKS HARD/B";
        // Each side holds something the other lacks, so the result must take the grade from sheet
        // 1 and the remark from sheet 2.
        QTest::newRow("the grade stored once beside the repeat's remark") << "" << "WORKS HARD" << "A" << "" << ""
                                                                          << "WORKS HARD/A";
        QTest::newRow("another remark")
            << "WORKS HARD" << "TALKATIVE" << "" << "" << "each holds another remark, which joining would lose" << "";
        // Both sheets are without a remark, so the refusal can come only from their lines for
        // subject 5, A against B.
        QTest::newRow("another grade for the same subject")
            << "" << "" << "A" << "B" << "each holds a line of its primary mark sheets saying otherwise for the same entry"
            << "";
    }
    // Joined, a sheet kept as repeating the sheet stored once gives it what
    // it lacks and drops what it holds already; where either holds another
    // remark or grade, the join is refused in words and nothing changes.
    void aJoinKeepsWhatEitherSheetHolds()
    {
        QFETCH(QString, twinRemark);
        QFETCH(QString, repeatRemark);
        QFETCH(QString, twinGrade);
        QFETCH(QString, repeatGrade);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        plantSheet(1, QStringLiteral("A"), twinRemark, twinGrade);
        plantSheet(2, QStringLiteral("a"), repeatRemark, repeatGrade);
        upgradeRowsOfEarlierReleases(conn());
        // Joining a null with || gives null in SQL, so each part that may be missing is replaced
        // by "-". A sheet with neither remark nor grade reads "1/-/-". The order by MarkID lets
        // the two readings be compared entry by entry.
        const QString sheets = QStringLiteral(
            "SELECT CAST(h.MarkID AS VARCHAR(10)) || '/' || COALESCE(h.Remark, '-') || '/' || COALESCE(d.cGrade, '-') "
            "FROM PrimaryMarkHead h LEFT JOIN PrimaryMarkDetail d ON d.MarkID = h.MarkID ORDER BY h.MarkID");
        // Read after the upgrade, so that only what the refused join might change can make a
        // difference.
        const QStringList before = conn().firstColumnTexts(sheets);
        const QString said = testsupport::refusalOf([] { db::takeOutOrphanRows(conn(), sheetGroup()); });
        if (refusal.isEmpty()) {
            QCOMPARE(said, QString());
            QCOMPARE(conn().firstColumnTexts(
                         QStringLiteral("SELECT COALESCE(h.Remark, '-') || '/' || COALESCE(d.cGrade, '-') FROM "
                                        "PrimaryMarkHead h LEFT JOIN PrimaryMarkDetail d ON d.MarkID = h.MarkID "
                                        "WHERE h.MarkID = 1")),
                     QStringList{kept});
            // The query above looks at sheet 1 alone, so this count is what shows that the repeat
            // was removed.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead")), 1);
            return;
        }
        // The start and the end are the same for both refusals, and `refusal` holds the reason
        // that differs between them.
        QVERIFY2(said.startsWith(QStringLiteral("The primary mark sheets of GRADE 1 a (TERM 1) cannot be joined to "
                                                "the primary mark sheets of GRADE 1 A (TERM 1), stored once: "))
                     && said.contains(refusal) && said.endsWith(QStringLiteral(": nothing is changed.")),
                 qPrintable(said));
        QCOMPARE(conn().firstColumnTexts(sheets), before);
    }

    void twoTakingOutARepeatAtOnce_data() { testsupport::addMeetings("one workstation's Take Out", "another's"); }
    // Two workstations take out one repeat at once: one joins it, the other
    // is told it was mended meanwhile; the mark is on the sheet stored once,
    // once.
    void twoTakingOutARepeatAtOnce()
    {
        QFETCH(int, meeting);
        // The two callers need a database they can both reach, so the one set up by init is
        // replaced and the school is planted again. No user is added, as nobody signs in here.
        testsupport::resetSharedDatabase();
        testsupport::addYear(1, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        plantSchool();
        plantSheet(1, QStringLiteral("A"));
        plantSheet(2, QStringLiteral("a"), QString(), QStringLiteral("B"));
        upgradeRowsOfEarlierReleases(conn());
        // Read once, before the two meet, so both act on the same listed group. Were each to read
        // it for itself, the later one might find it already gone from the list and never reach
        // the case tested.
        const db::OrphanRows group = sheetGroup();
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting), [&] { db::takeOutOrphanRows(conn(), group); },
            [&] { db::takeOutOrphanRows(conn(), group); });
        // An empty text stands for a side that succeeded. Exactly one is required: two would mean
        // that both claim the join, none that the repeat was left unmended.
        QCOMPARE(failures.count(QString()), 1);
        QVERIFY2(failures.contains(QStringLiteral("These rows were mended at another workstation meanwhile: nothing "
                                                  "is changed.")),
                 qPrintable(failures.join(QLatin1Char('|'))));
        // One line on sheet 1 shows that the grade was neither lost nor moved twice.
        QCOMPARE(conn().firstColumnTexts(QStringLiteral("SELECT CAST(MarkID AS VARCHAR(10)) || '/' || cGrade FROM "
                                                        "PrimaryMarkDetail")),
                 QStringList{QStringLiteral("1/B")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead")), 1);
    }

private:
    // The main window is kept in a member and not in a local, so that it outlives this call while
    // the test works on the returned list. The log here takes the messages of signing in and ends
    // on return.
    shell::frmOrphanRows* openList()
    {
        m_main = std::make_unique<shell::mdiORVIK>();
        testsupport::MessageLog log;
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("Secret1"));
        return testsupport::openOrphanList(*m_main);
    }

    // The listed group of the primary mark sheets naming division 'a'.
    static db::OrphanRows sheetGroup()
    {
        // The table name is compared without regard to case, so the test does not depend on how
        // the list spells it. If no such group is listed, an empty one is returned and the checks
        // that follow fail.
        for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
            if (group.table.compare(QLatin1String("PrimaryMarkHead"), Qt::CaseInsensitive) == 0)
                return group;
        return {};
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_orphan_key_mends

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
SCHOOL_TEST_MAIN(tst_orphan_key_mends::OrphanKeyMendsTest)
#include "tst_orphan_key_mends.moc"
