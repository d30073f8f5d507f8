#include "fees/fee_setup_records.h"
#include "fees/fee_type_lists.h"
#include "fees/invoice_generation.h"
#include "fees/invoice_save.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/passing_lock.h"
#include "support/test_support.h"
#include "fee_fixture.h"
#include "../staff/refused_inserts.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <optional>

namespace tst_invoice_generation {

using fees::InvoiceGeneration;
using fees::InvoiceRunChoice;
using fees::InvoiceSaveResult;
using platform::Money;

using namespace feetest;

class InvoiceGenerationTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        addFreshSchool();
    }

    // Who is invoiced in each mode: accounts open for billing, their children
    // enrolled in the invoice year; a class choice adds only that condition.
    // The first child by admission number value (999 before 1010) pays in full.
    void selectionModes_data()
    {
        QTest::addColumn<bool>("classChosen");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("nextYear");
        QTest::addColumn<QStringList>("lines");
        const QStringList smith{QStringLiteral("501|999|1|1000.00|0|1000.00"),
                                QStringLiteral("501|999|2|333.35|0|333.35"),
                                QStringLiteral("501|1010|1|1000.00|10|900.00"),
                                QStringLiteral("501|1010|2|333.35|10|300.02")};
        const QStringList obrien{QStringLiteral("502|1020|1|1200.00|0|1200.00")};
        QTest::newRow("PCBE") << false << 0 << false << smith + obrien;
        QTest::newRow("PCE") << false << 502 << false << obrien;
        QTest::newRow("PEC") << true << 0 << false << smith + obrien;
        QTest::newRow("PCB") << true << 501 << false << smith;
        QTest::newRow("next year") << false << 0 << true << QStringList{QStringLiteral("502|1030|1|2000.00|0|2000.00")};
    }
    void selectionModes()
    {
        QFETCH(bool, classChosen);
        QFETCH(int, parent);
        QFETCH(bool, nextYear);
        QFETCH(QStringList, lines);
        const QString mode = fees::GetSelectionMode(classChosen, parent != 0);
        retrieve(mode, fees::invoiceYearOf(1, nextYear), parent);
        QCOMPARE(preparedLines(), lines);
    }

    // The sibling's total is the amount less the whole-number discount,
    // rounded once to the cent; a stored 12.5 discounts 12 %.
    void siblingDiscountToTheCent_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("line");
        QTest::newRow("half a cent away from zero") << "10" << "333.35" << "501|1010|2|333.35|10|300.02";
        QTest::newRow("12.5 is 12") << "12.5" << "1000.00" << "501|1010|2|1000.00|12|880.00";
        QTest::newRow("13.5 is 14") << "13.5" << "0.05" << "501|1010|2|0.05|14|0.04";
    }
    void siblingDiscountToTheCent()
    {
        QFETCH(QString, discount);
        QFETCH(QString, bus);
        QFETCH(QString, line);
        exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = ? WHERE vComponentID = 'DIS'"), {discount});
        exec(QStringLiteral("UPDATE Fee_Class_Link SET nAmount = ? WHERE nfkFeeTypeID = 2"), {bus});
        retrieve(QStringLiteral("PCB"), 1, 501);
        QCOMPARE(preparedLines().last(), line);
        // The invoice's term fee is the exact sum of its lines.
        const Money sum = Money::fromValue(database().scalar(
            QStringLiteral("SELECT SUM(nTotalAmount) FROM tmpFacStudentFeeBreakup WHERE nfkAccCode = 501")));
        QCOMPARE(preparedInvoice(501).section(QLatin1Char('|'), 0, 0), sum.toString());
    }

    // A fee type that class fees and ledger links still name stays when a
    // batch deletes it (the batch is refused whole), so the next run charges
    // it under its name.
    void aFeeTypeInUseIsKeptAndCharged()
    {
        fees::FeeTypeList types(database(), fees::FeeTypeList::feeTypes());
        records::BatchGridChanges changes;
        changes.deletedKeys << 3 << 2;
        QVERIFY_THROWS_EXCEPTION(records::RelatedRowsRefusal, types.save(changes));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM m_Fee_Master")), 3);
        retrieve(QStringLiteral("PCE"), 1, 501);
        QCOMPARE(preparedLines().filter(QStringLiteral("|2|")).size(), 2);
        QSqlQuery bus = database().exec(
            QStringLiteral("SELECT vNaration FROM tmpFacStudentFeeBreakup WHERE nSessionId = ? AND nFeeID = 2"),
            {db::sessionId(database())});
        while (bus.next())
            QVERIFY2(bus.value(0).toString().contains(QStringLiteral("BUS")), qPrintable(bus.value(0).toString()));
    }

    // Class TWO's LAB fee has no ledger account: no line, and no invoice
    // amount from it.
    void aFeeWithoutAnAccountGivesNoLine()
    {
        retrieve(QStringLiteral("PCE"), 1, 502);
        QCOMPARE(preparedInvoice(502), QStringLiteral("1200.00|0.00|1200.00|2.50"));
    }

    // Postings without a due date and not yet due carry no interest; one two
    // months overdue carries 2.5 % a month, rounded once (100.10 * 5 % = 5.005).
    // A missing 'INT' counts as 0.
    void previousBalances()
    {
        post(501, QStringLiteral("40.00"), QDate());
        post(501, QStringLiteral("100.10"), QDate(2006, 8, 15));
        post(501, QStringLiteral("70.00"), QDate(2007, 1, 15));
        post(502, QStringLiteral("80.00"), QDate(2006, 9, 1));
        post(502, QStringLiteral("-80.00"), QDate(2006, 9, 1)); // settled: no group
        retrieve(QStringLiteral("PCBE"));
        QCOMPARE(preparedInvoice(501), QStringLiteral("2533.37|210.10|2748.48|2.50"));
        QCOMPARE(preparedInvoice(502), QStringLiteral("1200.00|0.00|1200.00|2.50"));

        exec(QStringLiteral("DELETE FROM m_Fee_Component WHERE vComponentID = 'INT'"));
        retrieve(QStringLiteral("PCBE"));
        QCOMPARE(preparedInvoice(501), QStringLiteral("2533.37|210.10|2743.47|0.00"));
        QCOMPARE(fees::monthsOverdue(QDate(2006, 12, 31), QDate(2006, 10, 1)), 0);
    }

    // Siblings go by the value of their admission numbers: blanks around a
    // number and its leading zeros do not count, a shorter value comes first,
    // values of one length go by character code (capitals before small
    // letters, whatever the server's collation), and the stored form decides
    // between equal values. The first pays in full, the other less 10 %.
    void siblingsGoByAdmissionNumberValue_data()
    {
        QTest::addColumn<QString>("elder");
        QTest::addColumn<QString>("younger");
        QTest::addColumn<QString>("payer");
        QTest::newRow("leading zeros") << "1000" << "00998" << "00998";
        QTest::newRow("equal values") << "5 " << "5" << "5";
        QTest::newRow("capitals first") << "b1" << "B2" << "B2";
        QTest::newRow("a blank after") << "10" << "9 " << "9 ";
        QTest::newRow("a tab after") << "10" << "9\t" << "9\t";
    }
    void siblingsGoByAdmissionNumberValue()
    {
        QFETCH(QString, elder);
        QFETCH(QString, younger);
        QFETCH(QString, payer);
        addAccount(504, QStringLiteral("P504"), QStringLiteral("E"));
        exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) VALUES (4, 'KIM', '-', 504)"));
        addStudent(elder, QStringLiteral("FAY"), 4, 1, 1);
        addStudent(younger, QStringLiteral("GUS"), 4, 1, 1);
        retrieve(QStringLiteral("PCE"), 1, 504);
        const QString sibling = payer == elder ? younger : elder;
        QCOMPARE(preparedLines(), (QStringList{QStringLiteral("504|%1|1|1000.00|0|1000.00").arg(payer),
                                               QStringLiteral("504|%1|2|333.35|0|333.35").arg(payer),
                                               QStringLiteral("504|%1|1|1000.00|10|900.00").arg(sibling),
                                               QStringLiteral("504|%1|2|333.35|10|300.02").arg(sibling)}));
    }

    // Each line tells the term, fee, class and student, and a sibling's the
    // discount, even one of 0 %; a missing part is left blank.
    void narrationsOfTheLines_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("account");
        QTest::addColumn<QStringList>("narrations");
        QTest::newRow("a sibling") << QString() << 501
                                   << QStringList{"Term 1 TUITION of Class ONE for student BEN  M L",
                                                  "Term 1 BUS of Class ONE for student BEN  M L",
                                                  "Term 1 TUITION of Class ONE for student ANN  M L with discount of 10%",
                                                  "Term 1 BUS of Class ONE for student ANN  M L with discount of 10%"};
        QTest::newRow("no discount")
            << "UPDATE m_Fee_Component SET nPercentageVal = 0 WHERE vComponentID = 'DIS'" << 501
            << QStringList{"Term 1 TUITION of Class ONE for student BEN  M L",
                           "Term 1 BUS of Class ONE for student BEN  M L",
                           "Term 1 TUITION of Class ONE for student ANN  M L with discount of 0%",
                           "Term 1 BUS of Class ONE for student ANN  M L with discount of 0%"};
        QTest::newRow("no middle name") << "UPDATE Students SET smiddlename = NULL WHERE sAdmnNo = '1020'" << 502
                                        << QStringList{"Term 1 TUITION of Class TWO for student CAL   L"};
        QTest::newRow("a term without a description")
            << "UPDATE m_installment_plan_level SET vFeeDescription = NULL WHERE nfkYearID = 1 AND vFeeMonth = 'September'"
            << 502 << QStringList{" TUITION of Class TWO for student CAL  M L"};
    }
    void narrationsOfTheLines()
    {
        QFETCH(QString, change);
        QFETCH(int, account);
        QFETCH(QStringList, narrations);
        if (!change.isEmpty())
            exec(change);
        retrieve(QStringLiteral("PCE"), 1, account);
        QSqlQuery rows = database().exec(
            QStringLiteral("SELECT vNaration FROM tmpFacStudentFeeBreakup WHERE nSessionId = ? ORDER BY nLineNo"),
            {db::sessionId(database())});
        QStringList read;
        while (rows.next())
            read << rows.value(0).toString();
        QCOMPARE(read, narrations);
    }

    // The invoice names the account's first parent by code, whichever
    // parent the children have. A credit overdue carries no interest: it
    // only lowers the balance (100.00 three months overdue: 7.50).
    void anInvoiceOfSeveralParentsAndACredit()
    {
        exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) VALUES "
                            "(0, 'ZED', '-', 501), (9, 'AARON', '-', 501)"));
        post(501, QStringLiteral("-50.00"), QDate(2006, 6, 1));
        post(501, QStringLiteral("100.00"), QDate(2006, 7, 1));
        retrieve(QStringLiteral("PCE"), 1, 501);
        QCOMPARE(preparedInvoice(501), QStringLiteral("2533.37|50.00|2590.87|2.50"));
        QCOMPARE(database().scalar(QStringLiteral("SELECT vName FROM tmpFacParentDetails WHERE nSessionId = ?"),
                                   {db::sessionId(database())}).toString(),
                 QStringLiteral("ZED"));
    }

    // A second Retrieve of the session keeps nothing of the first that the
    // second would not write: lines and invoices of accounts no longer
    // taken go, changed amounts and texts are written again.
    void aSecondRunReplacesTheFirst_data()
    {
        QTest::addColumn<int>("firstParent");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("secondParent");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("invoices");
        const QStringList smith{QStringLiteral("501|999|1|1000.00|0|1000.00"),
                                QStringLiteral("501|999|2|333.35|0|333.35"),
                                QStringLiteral("501|1010|1|1000.00|10|900.00"),
                                QStringLiteral("501|1010|2|333.35|10|300.02")};
        const QString obrien = QStringLiteral("502|1020|1|1200.00|0|1200.00");
        QTest::newRow("fewer accounts") << 0 << QString() << 502 << QStringList{obrien}
                                        << QStringList{QStringLiteral("502:1200.00")};
        QTest::newRow("more accounts") << 502 << QString() << 0 << smith + QStringList{obrien}
                                       << QStringList{QStringLiteral("501:2533.37"), QStringLiteral("502:1200.00")};
        QTest::newRow("a changed fee")
            << 501 << QStringLiteral("UPDATE Fee_Class_Link SET nAmount = 500.10 WHERE nfkFeeTypeID = 2") << 501
            << QStringList{smith.at(0), QStringLiteral("501|999|2|500.10|0|500.10"), smith.at(2),
                           QStringLiteral("501|1010|2|500.10|10|450.09")}
            << QStringList{QStringLiteral("501:2850.19")};
    }
    void aSecondRunReplacesTheFirst()
    {
        QFETCH(int, firstParent);
        QFETCH(QString, change);
        QFETCH(int, secondParent);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, invoices);
        const auto mode = [](int parent) { return parent ? QStringLiteral("PCE") : QStringLiteral("PCBE"); };
        retrieve(mode(firstParent), 1, firstParent);
        if (!change.isEmpty())
            exec(change);
        QCOMPARE(retrieve(mode(secondParent), 1, secondParent), invoices.size());
        QCOMPARE(preparedLines(), lines);
        QSqlQuery rows = database().exec(QStringLiteral("SELECT nfkAccCode, nFeeTerm FROM tmpFacParentDetails "
                                                        "WHERE nSessionId = ? ORDER BY nfkAccCode"),
                                         {db::sessionId(database())});
        QStringList read;
        while (rows.next())
            read << rows.value(0).toString() + QLatin1Char(':') + Money::fromValue(rows.value(1)).toString();
        QCOMPARE(read, invoices);
    }

    // Numbers from the invoice year's counter row, one voucher per invoice that
    // balances and posts the stored lines, its document number stored; the
    // same after a lock of another workstation met as the run commits.
    void saveNumbersPostsAndStores_data()
    {
        QTest::addColumn<bool>("passingLock");
        QTest::newRow("saved at once") << false;
        QTest::newRow("saved again after a passing lock") << true;
    }
    void saveNumbersPostsAndStores()
    {
        QFETCH(bool, passingLock);
        retrieve(QStringLiteral("PCBE"));
        std::optional<testsupport::PassingLockOnce> lock;
        if (passingLock)
            lock.emplace();
        const InvoiceSaveResult result = fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate);
        QCOMPARE(lock && lock->met(), passingLock);
        QCOMPARE(result.documentNumbers.size(), 2);
        QCOMPARE(int(result.outcome), int(InvoiceSaveResult::Outcome::Saved));
        QCOMPARE(result.invoiceNumbers,
                 (QStringList{QStringLiteral("INV1/06/07/0000000025"), QStringLiteral("INV1/06/07/0000000026")}));
        QCOMPARE(counterOfYear(1), 27);
        QCOMPARE(counterOfYear(2), 7);
        QCOMPARE(savedCount(QStringLiteral("facStudentFeeBreakup")), 5);
        QSqlQuery rows = database().exec(QStringLiteral(
            "SELECT p.vInvoiceNumber, p.pvtransno, p.nFeeTerm, p.dInvDate, p.dDueDate, "
            "(SELECT SUM(namount) FROM fac_posteddtl d WHERE d.pvtransno = p.pvtransno), "
            "(SELECT namount FROM fac_posteddtl d WHERE d.pvtransno = p.pvtransno AND d.nacccode = p.nfkAccCode), "
            "(SELECT SUM(nTotalAmount) FROM facStudentFeeBreakup b WHERE b.vInvoiceNumber = p.vInvoiceNumber), "
            "(SELECT dvoucherdate FROM fac_postedmast m WHERE m.pvtransno = p.pvtransno) "
            "FROM facParentFeeDetails p ORDER BY p.nfkAccCode"));
        int invoice = 0;
        while (rows.next()) {
            QCOMPARE(rows.value(1).toString(), result.documentNumbers.at(invoice++));
            QCOMPARE(Money::fromValue(rows.value(5)), Money());
            QCOMPARE(Money::fromValue(rows.value(6)), Money::fromValue(rows.value(2)));
            QCOMPARE(Money::fromValue(rows.value(7)), Money::fromValue(rows.value(2)));
            QCOMPARE(db::toDate(rows.value(3)), kInvoiceDate);
            QCOMPARE(db::toDate(rows.value(4)), kDueDate);
            QCOMPARE(db::toDate(rows.value(8)), kInvoiceDate);
        }
        QCOMPARE(invoice, 2);
        QVERIFY(fees::InvoicesSavedForTerm(database(), 1, QStringLiteral("September ")));
    }

    // A run longer than one batch of writes: every invoice numbered in the
    // order of its account with no gap, its voucher numbered alike, and its
    // lines and postings stored with it.
    void aLongRunNumbersEveryInvoiceInOrder()
    {
        constexpr int kParents = 300;
        for (int parent = 0; parent < kParents; ++parent) {
            const int account = 1000 + parent;
            addAccount(account, QStringLiteral("P%1").arg(account), QStringLiteral("E"));
            exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) VALUES (?, ?, '-', ?)"),
                 {10 + parent, QStringLiteral("PARENT %1").arg(parent), account});
            for (int child = 0; child < 2; ++child)
                addStudent(QString::number(5000 + 2 * parent + child), QStringLiteral("KID"), 10 + parent, 1, 2);
        }
        retrieve(QStringLiteral("PCBE"));
        const InvoiceSaveResult result = fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate);
        QCOMPARE(int(result.outcome), int(InvoiceSaveResult::Outcome::Saved));
        const int invoices = kParents + 2;
        QCOMPARE(result.invoiceNumbers.size(), invoices);
        for (int i = 0; i < invoices; ++i) {
            QCOMPARE(result.invoiceNumbers.at(i), QStringLiteral("INV1/06/07/%1").arg(25 + i, 10, 10, QLatin1Char('0')));
            QCOMPARE(result.documentNumbers.at(i), QStringLiteral("%1").arg(1 + i, 8, 10, QLatin1Char('0')));
        }
        QCOMPARE(counterOfYear(1), 25 + invoices);
        QCOMPARE(savedCount(QStringLiteral("facStudentFeeBreakup")), 5 + 2 * kParents);
        QCOMPARE(savedCount(QStringLiteral("fac_posteddtl")), invoices + 5 + 2 * kParents);
        // Each invoice in account order with its own number and voucher, which
        // posts its lines and balances.
        QCOMPARE(testsupport::count(QStringLiteral(
                     "SELECT count(*) FROM facParentFeeDetails p "
                     "JOIN fac_postedmast m ON m.pvtransno = p.pvtransno AND m.npartyacc = p.nfkAccCode "
                     "WHERE (SELECT count(*) FROM facParentFeeDetails q WHERE q.nfkAccCode < p.nfkAccCode) "
                     "= m.nvoucherno - 1 "
                     "AND (SELECT SUM(namount) FROM fac_posteddtl d WHERE d.pvtransno = p.pvtransno) = 0 "
                     "AND (SELECT namount FROM fac_posteddtl d WHERE d.pvtransno = p.pvtransno AND d.nlineno = 0) "
                     "= p.nFeeTerm "
                     "AND (SELECT SUM(nTotalAmount) FROM facStudentFeeBreakup b "
                     "WHERE b.vInvoiceNumber = p.vInvoiceNumber AND b.nfkAccCode = p.nfkAccCode) = p.nFeeTerm")),
                 invoices);
    }

    // Each refusal writes nothing.
    void saveRefusals_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("due date on the invoice date") << int(InvoiceSaveResult::Outcome::DueDateNotAfterInvoiceDate);
        QTest::newRow("already saved") << int(InvoiceSaveResult::Outcome::AlreadySaved);
        QTest::newRow("no counter") << int(InvoiceSaveResult::Outcome::NoInvoiceNumber);
    }
    void saveRefusals()
    {
        QFETCH(int, refusal);
        using Outcome = InvoiceSaveResult::Outcome;
        QDate due = kDueDate;
        if (refusal == int(Outcome::DueDateNotAfterInvoiceDate))
            due = kInvoiceDate;
        if (refusal == int(Outcome::AlreadySaved)) {
            retrieve(QStringLiteral("PCE"), 1, 502);
            fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate);
        }
        if (refusal == int(Outcome::NoInvoiceNumber))
            exec(QStringLiteral("DELETE FROM tblControlId"));
        const int invoicesBefore = savedCount(QStringLiteral("facParentFeeDetails"));
        const int vouchersBefore = savedCount(QStringLiteral("fac_postedmast"));
        retrieve(QStringLiteral("PCB"), 1, 501);
        QCOMPARE(int(fees::SaveInvoices(database(), 1, due, kInvoiceDate).outcome), refusal);
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), invoicesBefore);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), vouchersBefore);
    }

    // A refusal at the last invoice leaves nothing of the run, and the run
    // saves in full afterwards.
    void aFailureAtTheLastInvoiceLeavesNothing()
    {
        retrieve(QStringLiteral("PCBE"));
        stafftest::refuseInserts(QStringLiteral("facParentFeeDetails"), QStringLiteral("NEW.nfkAccCode = 502"));
        QVERIFY_THROWS_EXCEPTION(std::exception, fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 0);
        QCOMPARE(savedCount(QStringLiteral("facStudentFeeBreakup")), 0);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 0);
        QCOMPARE(savedCount(QStringLiteral("fac_posteddtl")), 0);
        QCOMPARE(counterOfYear(1), 25);
    }

    // A later run takes the saved invoices' postings as previous balance,
    // overdue by three months on the new invoice date.
    void aSecondRunTakesTheFirstRunsPostings()
    {
        retrieve(QStringLiteral("PCBE"));
        fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate);
        retrieve(QStringLiteral("PCE"), 1, 502, QDate(2007, 1, 20), QStringLiteral("January"));
        // 1200.00 due in October: 3 months at 2.5 % is 90.00.
        QCOMPARE(preparedInvoice(502), QStringLiteral("1200.00|1200.00|2490.00|2.50"));
        const InvoiceSaveResult second = fees::SaveInvoices(database(), 1, QDate(2007, 2, 20), QDate(2007, 1, 20));
        QCOMPARE(second.invoiceNumbers, QStringList{QStringLiteral("INV2/06/07/0000000027")});
    }

    // Two workstations saving their runs at once take different numbers.
    void savesAtOnceShareNoNumber()
    {
        testsupport::resetSharedDatabase();
        addSchool();
        const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
            const int account = place == 0 ? 501 : 502;
            const QDate date = kInvoiceDate.addDays(place);
            retrieve(QStringLiteral("PCE"), 1, account, date);
            if (fees::SaveInvoices(modMain::gcnMain(), 1, kDueDate, date).outcome != InvoiceSaveResult::Outcome::Saved)
                throw std::runtime_error("not saved");
        });
        QCOMPARE(outcomes, QStringList(2));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(DISTINCT vInvoiceNumber) FROM facParentFeeDetails")), 2);
        QCOMPARE(counterOfYear(1), 27);
    }

    // A parent is billed once a term: a run under another date is refused
    // while one of its parents has the term's invoice, and writes nothing,
    // unless the user answered the question about exactly that term.
    void aTermIsBilledOncePerParent()
    {
        using Outcome = InvoiceSaveResult::Outcome;
        retrieve(QStringLiteral("PCE"), 1, 502);
        QCOMPARE(int(fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate).outcome), int(Outcome::Saved));
        const QDate later = kInvoiceDate.addDays(1);
        retrieve(QStringLiteral("PCBE"), 1, 0, later);
        const InvoiceSaveResult refused = fees::SaveInvoices(database(), 1, kDueDate, later);
        QCOMPARE(int(refused.outcome), int(Outcome::TermAlreadySaved));
        QCOMPARE(refused.term, QStringLiteral("September"));
        QCOMPARE(int(fees::SaveInvoices(database(), 1, kDueDate, later, nullptr, {1, QStringLiteral("January")}).outcome),
                 int(Outcome::TermAlreadySaved));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 1);
        QCOMPARE(savedCount(QStringLiteral("fac_postedmast")), 1);
        QCOMPARE(int(fees::SaveInvoices(database(), 1, kDueDate, later, nullptr, {1, QStringLiteral("september")}).outcome),
                 int(Outcome::Saved));
        QCOMPARE(savedCount(QStringLiteral("facParentFeeDetails")), 3);
    }

    // Two workstations saving the same term's invoices at once under dates a
    // day apart: one run is saved, the other refused; every parent is billed
    // once for the term.
    void termRunsAtOnceBillEachParentOnce()
    {
        for (int round = 0; round < 3; ++round) {
            testsupport::resetSharedDatabase();
            addSchool();
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                const QDate date = kInvoiceDate.addDays(place);
                retrieve(QStringLiteral("PCBE"), 1, 0, date);
                const auto outcome = fees::SaveInvoices(modMain::gcnMain(), 1, kDueDate, date).outcome;
                if (outcome == InvoiceSaveResult::Outcome::TermAlreadySaved)
                    throw std::runtime_error("term");
                if (outcome != InvoiceSaveResult::Outcome::Saved)
                    throw std::runtime_error("not saved");
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QCOMPARE(outcomes.count(QStringLiteral("term")), 1);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM facParentFeeDetails")), 2);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(DISTINCT nfkAccCode) FROM facParentFeeDetails")), 2);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 2);
        }
    }

    // Fee Plan's Del Row of a term and the save of the term's invoices at two
    // workstations at once, either first: the second is refused naming the
    // month, and no invoice names a month gone from the plan.
    void planMonthAndItsInvoicesAtOnce_data()
    {
        QTest::addColumn<bool>("deletionFirst");
        QTest::newRow("deletion first") << true;
        QTest::newRow("save first") << false;
    }
    void planMonthAndItsInvoicesAtOnce()
    {
        QFETCH(bool, deletionFirst);
        testsupport::resetSharedDatabase();
        addSchool();
        const std::function<void()> remove = [] {
            fees::FeePlan(modMain::gcnMain()).deleteRow({1}, {1, QStringLiteral("September"), QStringLiteral("Term 1")});
        };
        const std::function<void()> save = [] {
            retrieve(QStringLiteral("PCE"), 1, 502);
            if (fees::SaveInvoices(modMain::gcnMain(), 1, kDueDate, kInvoiceDate).outcome != InvoiceSaveResult::Outcome::Saved)
                throw std::runtime_error("not saved");
        };
        const QString second =
            testsupport::saveWhileAnotherSaves(deletionFirst ? remove : save, deletionFirst ? save : remove);
        QCOMPARE(second, deletionFirst
                             ? QStringLiteral("second save refused: The fee plan month September was deleted: the "
                                              "invoices are not saved.")
                             : QStringLiteral("second save refused: The fee plan month \"September\" is used by invoices "
                                              "of O'BRIEN: it cannot be deleted."));
        QCOMPARE(testsupport::count(QStringLiteral(
                     "SELECT count(*) FROM m_installment_plan_level WHERE nfkYearID = 1 AND vFeeMonth = 'September'")),
                 deletionFirst ? 0 : 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM facParentFeeDetails WHERE vForMonth = 'September'")),
                 deletionFirst ? 0 : 1);
    }
};

} // namespace tst_invoice_generation

SCHOOL_TEST_MAIN(tst_invoice_generation::InvoiceGenerationTest)
#include "tst_invoice_generation.moc"
