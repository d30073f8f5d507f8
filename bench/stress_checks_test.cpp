// The stress run's checks find each kind of fault planted in a small school,
// and nothing in a school left as the workers' saves wrote it.
#include "stress_checks.h"
#include "stress_later_school.h"
#include "stress_options.h"
#include "stress_report.h"
#include "stress_school.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_voucher.h"
#include "shell/mod_main.h"
#include "students/student_record.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Hands out the program's main connection, the one init() opens the case's transaction on. Rows
// planted through it are therefore seen by the check before anything is committed, and vanish with
// the rollback.
db::Database& databaseStressChecksTest()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    databaseStressChecksTest().exec(sql, params);
}

// A student a worker admitted and told about.
const QString kToken = QStringLiteral("W0N1");
// Other spellings of this number, such as 0070001, differ as text but are equal by value. Several
// cases below rest on that difference.
const QString kNumber = QStringLiteral("70001");

using Plant = std::function<void(stress::Tally&)>;

// A certificate recorded for the student, with the counter raised as an issue raises it.
void certify(const QString& number, int certificate)
{
    // The certificate row, the student's own certificate number and the counter move together.
    // Calling this twice for one student therefore leaves the counter in step with two
    // certificates, and the second certificate is the only fault.
    exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv,"
                        " nYearID, nTCNo) VALUES (?, 0, ?, 1, 'A', 1, ?)"),
         {number, QDate(2021, 3, 1), certificate});
    exec(QStringLiteral("UPDATE Students SET issueTcNo = ?, sactive = 'N' WHERE sAdmnNo = ?"), {certificate, number});
    exec(QStringLiteral("UPDATE TCNoCount SET nTCNo = nTCNo + 1 WHERE sTextID = 'TCNO'"));
}

// A purchase invoice of the run's bought item, saved and posted once.
int postedInvoice()
{
    // Two pieces at 100 cents each, dated on the first day of the run's stock. The number that
    // save returns is what post needs to find the invoice, so the two calls can't change places.
    // It is returned so that a case can post the same invoice again.
    purchasing::PurchaseInvoiceData invoice;
    invoice.billNo = QStringLiteral("B");
    invoice.billDate = invoice.invoiceDate = stress::later::kStockFrom;
    invoice.vendorId = stress::later::kVendor;
    invoice.lines = {{stress::later::kBoughtItem, {}, {}, stores::Decimal::fromInt(2), {},
                      platform::Money::fromCents(100), {}, {}, {}}};
    const int number = purchasing::PurchaseInvoice::save(databaseStressChecksTest(), invoice);
    accounts::AccountsLink link(databaseStressChecksTest());
    purchasing::PurchaseVoucher::post(databaseStressChecksTest(), link, stress::later::kLocation, number);
    return number;
}

// An issue to staff of one store item, straight into the tables.
void issued(int number, const QDate& day, int item, int qty)
{
    // Writes a header on each call, so every issue in a case needs its own number. No stock is
    // checked here, which is what lets a case take out more than there is.
    exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (?, ?, '1')"), {number, day});
    exec(QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (?, ?, ?)"), {number, item, qty});
}

// A parent's invoice of the latest year's term, straight into the table.
void billed(const QString& invoiceNumber, const QDate& day, const QString& term)
{
    // Year 2 and account 200001 are fixed, so two calls bill the same parent in the same year, and
    // only the term tells whether they are the same bill.
    exec(QStringLiteral("INSERT INTO facParentFeeDetails (nYearID, dInvDate, nfkAccCode, nFeeTerm, nPreviousBalance, "
                        "InterestPercent, nTotalFeeCharged, vInvoiceNumber, vForMonth) VALUES (2, ?, 200001, 10, 0, 0, 10, ?, ?)"),
         {day, invoiceNumber, term});
}

// A particular's move on a transfer note, straight into the tables.
void moved(int note, const QDate& day, int particular, int from, int to)
{
    // The header is written for the first move of a note only, so several particulars can share
    // one note. The day given with a later move of the same note is not used.
    if (databaseStressChecksTest().scalar(QStringLiteral("SELECT count(*) FROM StockTransfer WHERE STNNo = ?"), {note}).toInt() == 0)
        exec(QStringLiteral("INSERT INTO StockTransfer (STNNo, dDate, cancelled, NoteKind) VALUES (?, ?, 'N', 'I')"), {note, day});
    exec(QStringLiteral("INSERT INTO StockTransferDetails (STNNO, ParticularId, fromLoc, ToLoc) VALUES (?, ?, ?, ?)"),
         {note, particular, from, to});
}

// The division is fixed at A, so class and row make up the key the check groups by. The header
// number is not part of it and may differ between two copies of one day.
void timetableDay(int header, int classId, int row)
{
    exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES (?, ?, ?, 'A')"),
         {header, row, classId});
}

} // namespace

// Lets QtTest carry a plant as a column of test data. It has to stand at global scope, ahead of
// the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(Plant)

class StressChecksTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before all cases. The student is admitted outside any case's transaction, so the
    // rollbacks leave that student in place for the next case.
    void initTestCase()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        stress::Options options;
        // With the variable unset the test runs on an SQLite database in memory. Setting it runs
        // the same cases on another database, whose constraints may refuse some of the plants.
        options.connection = qEnvironmentVariable("SCHOOL_TEST_DB", QStringLiteral("Driver=SQLite;Database=:memory:"));
        options.schema = QStringLiteral("t_tst_stress_checks");
        stress::prepareSchool(options, *m_folder);
        students::Student student;
        stress::fillNewStudent(student, kToken);
        stress::admit(student, kNumber, {1, QStringLiteral("A"), 0});
    }

    // Each case plants its fault inside a transaction that is rolled back after
    // it, so every case starts from the school as prepared.
    void init()
    {
        // The tally lives in memory and no rollback touches it, so it is built anew. Otherwise the
        // facts and uncertain tokens of one case would count against the next. The one fact added
        // matches the student admitted in initTestCase.
        m_tally = stress::Tally();
        m_tally.facts << stress::Fact{QStringLiteral("admitted"), kToken, kNumber, QString()};
        m_caseWork = std::make_unique<db::Transaction>(databaseStressChecksTest());
    }

    // QtTest calls this after each row of data, failed and skipped ones too. Dropping the
    // transaction without a commit undoes whatever the case planted.
    void cleanup() { m_caseWork.reset(); }

    // Each row holds a plant and the figures expected for duplicates, lost saves and broken rows,
    // in that order. The plants are only stored here and run later, after init() has opened the
    // transaction. Work done directly in this function would fall outside it and stay in the
    // database.
    void findsPlantedFaults_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("broken");

        // The base line: the prepared school with its one student gives no findings, so any figure
        // in the cases below comes from what they plant.
        QTest::newRow("as saved") << Plant([](stress::Tally&) {}) << 0 << 0 << 0;
        QTest::newRow("a number held twice by value") << Plant([](stress::Tally&) {
            students::Student twin;
            stress::fillNewStudent(twin, QStringLiteral("W1N1"));
            // Past the record class's own check, as a race between two saves gets past it.
            twin.insertRow(modMain::gcnMain(), QStringLiteral("~1"));
            // The twin was stored under a passing number and is now moved to 0070001 in each table
            // that holds it. Both numbers read as 70001 by value, which makes one duplicate.
            exec(QStringLiteral("UPDATE Students SET sAdmnNo = '0070001' WHERE sAdmnNo = '~1'"));
            exec(QStringLiteral("UPDATE Parent SET sadmnno = '0070001' WHERE sadmnno = '~1'"));
            exec(QStringLiteral("UPDATE KinDetails SET sadmnno = '0070001' WHERE sadmnno = '~1'"));
            // With its class row in place the twin counts as a duplicate alone, and not as a
            // student without a class row as well.
            exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted)"
                                " VALUES ('0070001', 1, 1, 'A', 'N')"));
        }) << 1 << 0 << 0;
        QTest::newRow("two certificates for one student") << Plant([](stress::Tally&) {
            certify(kNumber, 1);
            certify(kNumber, 2);
        }) << 1 << 0 << 0;
        QTest::newRow("a certificate counter ahead of the certificates") << Plant([](stress::Tally&) {
            exec(QStringLiteral("UPDATE TCNoCount SET nTCNo = 3 WHERE sTextID = 'TCNO'"));
        }) << 0 << 0 << 6;
        // The student row stays and only the class row goes, so the admission itself is not
        // counted as lost.
        QTest::newRow("a student without a class row") << Plant([](stress::Tally&) {
            exec(QStringLiteral("DELETE FROM StudentClass WHERE sadmnno = ?"), {kNumber});
        }) << 0 << 0 << 1;
        // The mother and the kin row are counted apart, so one student gives two broken rows here.
        QTest::newRow("a student without a mother or kin") << Plant([](stress::Tally&) {
            exec(QStringLiteral("DELETE FROM Parent WHERE sadmnno = ? AND crelation = 'M'"), {kNumber});
            exec(QStringLiteral("DELETE FROM KinDetails WHERE sadmnno = ? AND kinstatus = '2'"), {kNumber});
        }) << 0 << 0 << 2;
        // No row is written for this fact, so the worker's word stands against a database that has
        // no such student.
        QTest::newRow("an admission told but not stored") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("admitted"), QStringLiteral("W0N2"), QStringLiteral("100001"), {}};
        }) << 0 << 1 << 0;
        QTest::newRow("a change of number lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("080001"), {}};
        }) << 0 << 1 << 0;
        // The same fact as in the case before, but the token is marked uncertain. The save may or
        // may not have reached the database, so finding the old number is no lost save.
        QTest::newRow("a change of number cut short by a kill") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("080001"), {}};
            tally.uncertainTokens.insert(kToken);
        }) << 0 << 0 << 0;
        QTest::newRow("an edit lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("edited"), kToken, QStringLiteral("P0-1"), {}};
        }) << 0 << 1 << 0;
        // The counterpart of the lost edit: the phone holds the value told, so the same fact now
        // passes.
        QTest::newRow("an edit as saved") << Plant([](stress::Tally& tally) {
            exec(QStringLiteral("UPDATE Students SET sphone = 'P0-1' WHERE sAdmnNo = ?"), {kNumber});
            tally.facts << stress::Fact{QStringLiteral("edited"), kToken, QStringLiteral("P0-1"), {}};
        }) << 0 << 0 << 0;
        QTest::newRow("a promotion lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("promoted"), kToken, kNumber, QStringLiteral("2")};
        }) << 0 << 1 << 0;
        QTest::newRow("a certificate lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("certified"), kToken, kNumber, QStringLiteral("1")};
        }) << 0 << 1 << 0;
        // The certificate was told under 70001 and the student then became 80001. The check has to
        // follow the token to the new number, or it would call the certificate lost.
        QTest::newRow("a certificate kept after a change of number") << Plant([](stress::Tally& tally) {
            certify(kNumber, 1);
            tally.facts << stress::Fact{QStringLiteral("certified"), kToken, kNumber, QStringLiteral("1")};
            // All five tables must change together, since rows left under the old number would
            // belong to no student. The table name is put into the text because a placeholder can
            // stand only for a value.
            for (const char* table : {"Students", "StudentClass", "Parent", "KinDetails", "TransferCertificateDetails"})
                exec(QStringLiteral("UPDATE %1 SET sAdmnNo = '80001' WHERE sAdmnNo = ?").arg(QLatin1String(table)),
                     {kNumber});
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("80001"), {}};
        }) << 0 << 0 << 0;
        // The later subsystems.
        QTest::newRow("issues within the stock, an invoice posted once") << Plant([](stress::Tally&) {
            // The expected figures of the item 5 cases put its stock at 24 in March. The two
            // issues of 12 bring it to exactly 0, which passes because only a stock below zero is
            // a fault.
            issued(1, QDate(2026, 3, 2), 5, 12);
            issued(2, QDate(2026, 3, 20), 5, 12);
            exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (1, ?, 'N')"), {QDate(2026, 5, 2)});
            exec(QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) VALUES (1, 1, 15)"));
            postedInvoice();
        }) << 0 << 0 << 0;
        // The check takes the lowest stock over all dates from the beginning, so goods that arrive
        // after the issue do not make up for the shortage on the day itself.
        QTest::newRow("an issue taking the stock below zero before a purchase") << Plant([](stress::Tally&) {
            issued(1, QDate(2026, 3, 2), 7, 13);
        }) << 0 << 0 << 1;
        QTest::newRow("an earlier issue taking a later date below zero") << Plant([](stress::Tally&) {
            // The later issue is saved first and takes all 24. The one piece issued ten days
            // earlier then leaves 23 for it, so the stock ends at -1 on 20 March. The item counts
            // once, however many dates lie below zero.
            issued(1, QDate(2026, 3, 20), 5, 24);
            issued(2, QDate(2026, 3, 10), 5, 1);
        }) << 0 << 0 << 1;
        // Lowering the opening stock to 1 leaves 13 to issue, and 13 went out, so the stock just
        // reaches 0. The next case issues 14 and ends at -1.
        QTest::newRow("an opening stock lowered to what was issued") << Plant([](stress::Tally&) {
            issued(1, QDate(2026, 3, 2), 5, 13);
            exec(QStringLiteral("UPDATE Items SET OpnStk = 1 WHERE Itemcode = 5"));
        }) << 0 << 0 << 0;
        QTest::newRow("an opening stock lowered below what was issued since") << Plant([](stress::Tally&) {
            issued(1, QDate(2026, 3, 2), 5, 14);
            exec(QStringLiteral("UPDATE Items SET OpnStk = 1 WHERE Itemcode = 5"));
        }) << 0 << 0 << 1;
        // Particular 1 goes from its home 1 to 2 and on to 3, each move starting where the last
        // one ended. Particular 2 shares the second note but is followed by itself, starting from
        // its own home.
        QTest::newRow("particulars moved from where they stand") << Plant([](stress::Tally&) {
            moved(1, QDate(2026, 3, 2), 1, 1, 2);
            moved(2, QDate(2026, 3, 5), 1, 2, 3);
            moved(2, QDate(2026, 3, 5), 2, 1, 3);
        }) << 0 << 0 << 0;
        QTest::newRow("a particular moved on before the move that brought it") << Plant([](stress::Tally&) {
            // Read by date, note 2 comes first and moves the particular out of 2 while it stands
            // at home in 1. That leaves it in 3, so note 1, moving it out of 1, is wrong as well:
            // two faults.
            moved(1, QDate(2026, 3, 5), 1, 1, 2);
            moved(2, QDate(2026, 3, 2), 1, 2, 3); // numbered later, dated earlier: counts first
        }) << 0 << 0 << 2;
        // On equal dates the note number decides. Note 1 takes the particular to 2, so note 2
        // finds nothing in place 1. They are two notes, so nothing counts as stored twice.
        QTest::newRow("a particular moved twice out of one place") << Plant([](stress::Tally&) {
            moved(1, QDate(2026, 3, 2), 1, 1, 2);
            moved(2, QDate(2026, 3, 2), 1, 1, 3);
        }) << 0 << 0 << 1;
        // One mistake shows in two figures: the note names the particular twice, and whichever
        // move is read first, the other starts from a place already left.
        QTest::newRow("a particular moved twice on one note") << Plant([](stress::Tally&) {
            moved(1, QDate(2026, 3, 2), 1, 1, 2);
            moved(1, QDate(2026, 3, 2), 1, 1, 3);
        }) << 1 << 0 << 1;
        QTest::newRow("kitchen consumption beyond the stock") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (1, ?, 'N')"), {QDate(2026, 5, 2)});
            exec(QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) VALUES (1, 2, 16)"));
        }) << 0 << 0 << 1;
        // The invoice keeps only the last voucher number, so after the second posting the first
        // voucher is named by no invoice. That voucher is the one duplicate.
        QTest::newRow("a purchase invoice posted twice") << Plant([](stress::Tally&) {
            const int number = postedInvoice();
            // The second posting did not see the first one's voucher number.
            exec(QStringLiteral("UPDATE Purchase SET sVoucherNo = NULL WHERE InvoiceNo = ?"), {number});
            accounts::AccountsLink link(databaseStressChecksTest());
            purchasing::PurchaseVoucher::post(databaseStressChecksTest(), link, stress::later::kLocation, number);
        }) << 1 << 0 << 0;
        // Terms are compared in upper case without trailing blanks, and the date is not part of
        // the key. The first two bills are thus both SEPTEMBER, one beyond the first, while
        // January stands alone.
        QTest::newRow("a parent billed twice for a term under two dates") << Plant([](stress::Tally&) {
            billed(QStringLiteral("INV1"), QDate(2021, 10, 1), QStringLiteral("September"));
            billed(QStringLiteral("INV2"), QDate(2021, 10, 2), QStringLiteral("SEPTEMBER "));
            billed(QStringLiteral("INV3"), QDate(2021, 10, 2), QStringLiteral("January"));
        }) << 1 << 0 << 0;
        // Names are compared trimmed and in upper case: ANN twice among the authors and NAME 1
        // twice among the rooms, one extra in each table. The differing short names of the rooms
        // play no part.
        QTest::newRow("a name twice in code tables, in another case") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (1, 'Ann'), (2, 'ANN ')"));
            exec(QStringLiteral("INSERT INTO Rooms (iRoomsId, vRoomsDesc, vshortname) VALUES (901, 'Name 1', 'A'), (902, 'name 1', 'B')"));
        }) << 2 << 0 << 0;
        QTest::newRow("an open loan of a copy whose title was deleted") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                                "VALUES (1, '70001', ?, ?, 'T1 1', 'I')"),
                 {QDate(2026, 3, 1), QDate(2026, 3, 15)});
            // The copies go along with the title. Left behind, they would be counted themselves as
            // copies of a title that is gone, on top of the loan.
            exec(QStringLiteral("DELETE FROM BooksInfo WHERE ntitleid = 1"));
            exec(QStringLiteral("DELETE FROM Titles WHERE ntitleid = 1"));
        }) << 0 << 0 << 1;
        QTest::newRow("a returned loan of a copy deleted since") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                                "VALUES (2, '70001', ?, ?, 'GONE 1', 'R')"),
                 {QDate(2026, 3, 1), QDate(2026, 3, 15)});
        }) << 0 << 0 << 0;
        QTest::newRow("a student holding six books, another five") << Plant([](stress::Tally& tally) {
            students::Student second;
            stress::fillNewStudent(second, QStringLiteral("W0N2"));
            stress::admit(second, QStringLiteral("70002"), {1, QStringLiteral("A"), 0});
            tally.facts << stress::Fact{QStringLiteral("admitted"), QStringLiteral("W0N2"), QStringLiteral("70002"), {}};
            // Copies 0 to 5 go to the first student and 6 to 10 to the second, six and five loans.
            // Five is the limit, so only the first student is at fault. The copy numbers run
            // through three copies a title: 0 gives T1 1, 5 gives T2 3 and 10 gives T4 2, so no
            // copy is lent twice.
            for (int copy = 0; copy < 11; ++copy)
                exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                                    "VALUES (?, ?, ?, ?, ?, 'I')"),
                     {10 + copy, copy < 6 ? QStringLiteral("70001") : QStringLiteral("70002"), QDate(2026, 3, 1), QDate(2026, 3, 15),
                      QStringLiteral("T%1 %2").arg(1 + copy / 3).arg(1 + copy % 3)});
        }) << 0 << 0 << 1;
        // Shows that the check of levels stays silent when the level exists; the next case names
        // level 2 without storing it and expects one fault for each of the three rows.
        QTest::newRow("a director and grade bands of a level there") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
            exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (1, '12', 1)"));
            exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (1, 100, 50, 'A', 'Good', 'Good')"));
        }) << 0 << 0 << 0;
        QTest::newRow("a director, grade bands and a class naming a level that is gone") << Plant([](stress::Tally&) {
            exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (2, '12', 1)"));
            exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (2, 100, 50, 'A', 'Good', 'Good')"));
            exec(QStringLiteral("UPDATE Classes SET nLevelID = 2 WHERE nclassid = 1"));
        }) << 0 << 0 << 3;
        // Two scans are at work: one finds the reference to subject 99, the other the admission
        // number 99999. The hobby itself is stored, so its row lacks nothing but the student.
        QTest::newRow("a class subject naming a subject that is gone, a hobby of a number no student holds")
            << Plant([](stress::Tally&) {
                   exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                       "VALUES (1, 1, 0, 99, 3)"));
                   exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS')"));
                   exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('99999', 1)"));
               })
            << 0 << 0 << 2;
        // Neither row is a fault. 0070001 is the held number 70001 by value, and the search code
        // 12345 belongs to an account that is not a student's, so it is not read as an admission
        // number.
        QTest::newRow("a hobby of a held number written with zeros, an account not a student's with a search code")
            << Plant([](stress::Tally&) {
                   exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'CHESS')"));
                   exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('0070001', 1)"));
                   exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cacctype, sAccsearch) "
                                       "VALUES (900, 'STATIONERY SUPPLIER', 'A', '12345')"));
               })
            << 0 << 0 << 0;
        // The first two headers share class 1, division A and row 2, which makes one extra. The
        // third has the same row in another class and is a day of its own.
        QTest::newRow("a timetable day stored twice") << Plant([](stress::Tally&) {
            timetableDay(1, 1, 2);
            timetableDay(2, 1, 2);
            timetableDay(3, 2, 2);
        }) << 1 << 0 << 0;
    }

    void findsPlantedFaults()
    {
        QFETCH(Plant, plant);
        try {
            // Only the planting stands inside the try. Where a constraint of the database keeps
            // the fault out, there is nothing for the check to find and the case is skipped. An
            // error thrown by the check itself is not caught here and can't pass as a refusal.
            plant(m_tally);
        } catch (const db::DbError& error) {
            QSKIP(qPrintable(QStringLiteral("The database itself refuses this fault: ") + error.description()));
        }
        const stress::Findings findings = stress::checkSchool(databaseStressChecksTest(), m_tally);
        QFETCH(int, duplicates);
        QFETCH(int, lost);
        QFETCH(int, broken);
        // All three figures are compared in every case, so a fault booked under the wrong heading
        // fails too. The expected values are widened because QCOMPARE wants both sides of one
        // type.
        QCOMPARE(findings.duplicates, qint64(duplicates));
        QCOMPARE(findings.lostSaves, qint64(lost));
        QCOMPARE(findings.brokenRows, qint64(broken));
    }

    // A save naming a code the school never had is refused as one deleted
    // meanwhile: the run would count a failure its workstations caused.
    void workstationsNameStoredCodes_data()
    {
        QTest::addColumn<int>("workerId");
        // The ids lie at the start, on both sides of the number of staff and far beyond it, where
        // a code worked out from the id could leave the range of stored staff.
        for (int workerId : {0, 1, 7, stress::later::kStaff - 1, stress::later::kStaff, 1000})
            QTest::addRow("workstation %d", workerId) << workerId;
    }

    void workstationsNameStoredCodes()
    {
        QFETCH(int, workerId);
        // A query that finds no row gives an invalid value, so validity alone tells whether the
        // code is stored.
        const auto stored = [](const QString& sql, const QVariant& key) {
            return databaseStressChecksTest().scalar(sql, {key}).isValid();
        };
        const QString staff = QStringLiteral("SELECT 1 FROM Employee WHERE Emp_Code = ?");
        QVERIFY2(stored(staff, stress::later::directorOf(workerId).toInt()), "the director of studies");
        // The codes from 1 up to and including kNamedStaff must all exist. They do not depend on
        // the workstation, so the same ones are looked up for each id.
        for (int code = 1; code <= stress::later::kNamedStaff; ++code)
            QVERIFY2(stored(staff, code), qPrintable(QStringLiteral("member of staff %1").arg(code)));
        QVERIFY(stored(QStringLiteral("SELECT 1 FROM Subjects WHERE sshortname = ?"), stress::later::kLessonSubject));
    }

private:
    // Declared first and so destroyed last: the folder is removed from disk only after any
    // transaction still open has ended.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<db::Transaction> m_caseWork;
    stress::Tally m_tally;
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after the class because a Q_OBJECT class defined in a .cpp file needs it there.
QTEST_GUILESS_MAIN(StressChecksTest)
#include "stress_checks_test.moc"
