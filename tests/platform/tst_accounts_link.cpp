/*
 * Checks that AccountsLink stores ledgers and vouchers correctly, and that Money is exact, by
 * running both against a test database. The voucher tests open accounts with ledger(), post lines
 * built by line(), then read fac_postedmast and fac_posteddtl back with SQL and compare amounts in
 * cents. Literal account codes and numbers such as 00000001 hold because init() resets the
 * database before each test. The batch tests on a single connection depend on an order of calls:
 * open a transaction, BeginVoucherBatch, post, commit or roll back, then EndVoucherBatch.
 */
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_accounts_link {

using accounts::AccountsConnection;
using accounts::AccountsLink;
using accounts::Money;
using accounts::VoucherLine;

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

int rows(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

// Turns a literal of the tests into an amount: "100.30" gives 10030 cents. The text must be one
// Money accepts, with at most two decimals; a mistyped literal stops a debug build at the
// assertion.
Money money(const char* text)
{
    bool ok = false;
    const Money amount = Money::fromText(QString::fromLatin1(text), &ok);
    Q_ASSERT(ok);
    return amount;
}

// Opens an account at location 1 with one text as both alias and name. CreateLedger hands the
// number back through code and refuses by throwing, so a returned number belongs to a stored
// ledger. On an empty database, calls in a row give 1, 2, 3.
int ledger(AccountsLink& link, const QString& name)
{
    int code = 0;
    link.CreateLedger(1, name, name, 1, QString(), code, 1);
    return code;
}

// Posts an invoice-style voucher: the party is debited with the lines' total.
QString post(AccountsLink& link, int party, const QDate& date, const std::vector<VoucherLine>& lines,
             const QString& due = QString())
{
    QString document;
    // The number comes back through the last argument; a refusal throws, so the caller then gets
    // none. Without a due the null string is passed on and the voucher is stored with no due date.
    link.CreateVoucher(1, 6, date, 4, lines, 0, QStringLiteral("USD"), party, 0, QString(), due,
                       QStringLiteral("Fees"), QString(), 0, document);
    return document;
}

// The flag decides the side. With 0 the line's account is credited and the party debited:
// line(tuition, "5") leaves -5 on tuition and 5 on the party. With 1 the signs turn round.
VoucherLine line(int account, const char* amount, int flag = 0)
{
    VoucherLine entry;
    entry.accountCode = account;
    entry.narration = QStringLiteral("line");
    entry.amount = money(amount);
    entry.flag = flag;
    return entry;
}

// Reads the signed amount a voucher put on an account, positive for a debit and negative for a
// credit. It takes a single value and adds nothing up, so use it where the voucher names the
// account once.
Money postedAmount(const QString& document, int account)
{
    return Money::fromValue(database().scalar(
        QStringLiteral("SELECT namount FROM fac_posteddtl WHERE pvtransno = ? AND nacccode = ? AND cploccode = 1"),
        {document, account}));
}

} // namespace

// Row counts in these tests follow one rule: a voucher leaves one row in fac_postedmast, and in
// fac_posteddtl one row for each line plus one for the party. Three vouchers with 1, 2 and 1 lines
// thus give 2 + 3 + 2 = 7 detail rows.
class AccountsLinkTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so numbering
    // starts at 1 each time.
    void init() { testsupport::resetDatabase(); }

    void moneyIsExact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qlonglong>("cents");
        QTest::newRow("two decimals") << "12.50" << true << 1250LL;
        QTest::newRow("no decimals") << "7" << true << 700LL;
        QTest::newRow("leading point") << ".5" << true << 50LL;
        // The sign has to survive a whole part of zero: taken from the 0 alone it would be lost,
        // giving 5 cents and not -5.
        QTest::newRow("negative") << "-0.05" << true << -5LL;
        QTest::newRow("blanks between digits") << "12 000.10" << true << 1200010LL;
        // Refused and not rounded, as half a cent cannot be held. A refused text must also leave
        // the amount at 0 cents, hence the 0 in the invalid rows.
        QTest::newRow("three decimals") << "1.005" << false << 0LL;
        QTest::newRow("two points") << "1.2.3" << false << 0LL;
        QTest::newRow("letters") << "12a" << false << 0LL;
        QTest::newRow("empty") << "" << false << 0LL;
    }
    void moneyIsExact()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qlonglong, cents);
        bool ok = false;
        const Money amount = Money::fromText(text, &ok);
        QCOMPARE(ok, valid);
        QCOMPARE(amount.cents(), cents);
        if (valid)
            QCOMPARE(Money::fromText(amount.toString()).cents(), cents);
    }

    // Ledger accounts are numbered one after the other and open for postings.
    void ledgerCreated()
    {
        AccountsLink link(database());
        int code = 0;
        // CreateLedger answers 1 for success. The apostrophe checks that text is stored as given;
        // the query below doubles it because there it stands in an SQL literal.
        QCOMPARE(link.CreateLedger(1, QStringLiteral("12"), QStringLiteral("O'NEIL"), 1, QStringLiteral("HILL ROAD"),
                                   code, 1),
                 1);
        QCOMPARE(code, 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast WHERE pnacccode = 1 AND cploccode = 1 AND "
                                     "valiascode = '12' AND vaccdesc = 'O''NEIL' AND vplace = 'HILL ROAD' AND "
                                     "cstatus = 'E'")),
                 1);
        QCOMPARE(ledger(link, QStringLiteral("SECOND")), 2);

        // Through an opened connection, as the posting windows use it.
        auto connection = std::make_shared<AccountsConnection>(database());
        QVERIFY(connection->OpenConnection());
        AccountsLink connected;
        connected.SetConnection(connection);
        // A new link object still continues after 1 and 2, so the numbering goes by the ledgers
        // stored and not by the link.
        QCOMPARE(ledger(connected, QStringLiteral("THIRD")), 3);
    }

    // The link column picks how the AccountsLink is made: "database" gives it the test database,
    // "none" no connection, and "closed" a connection on which OpenConnection was not called. A
    // name of two blanks has to count as empty.
    void ledgerRefusals_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        QTest::newRow("unknown location") << 99 << "NAME" << "database";
        QTest::newRow("blank name") << 1 << "  " << "database";
        QTest::newRow("no connection") << 1 << "NAME" << "none";
        QTest::newRow("connection closed") << 1 << "NAME" << "closed";
    }
    void ledgerRefusals()
    {
        QFETCH(int, location);
        QFETCH(QString, name);
        QFETCH(QString, link);
        AccountsLink accounts = link == QLatin1String("database") ? AccountsLink(database()) : AccountsLink();
        if (link == QLatin1String("closed"))
            accounts.SetConnection(std::make_shared<AccountsConnection>(database()));
        int code = 0;
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 accounts.CreateLedger(location, QStringLiteral("A"), name, 1, QString(), code, 1));
        QCOMPARE(code, 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast")), 0);
    }

    // Inside a caller's transaction the ledger goes with the caller's work.
    void ledgerFollowsCallersTransaction()
    {
        AccountsLink link(database());
        {
            // Destroyed without commit(), which rolls it back. The count of 0 afterwards shows
            // that CreateLedger did not commit on its own inside it.
            db::Transaction outer(database());
            ledger(link, QStringLiteral("UNDONE"));
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast")), 0);
    }

    // A posted voucher is found in the posting tables with its amounts and
    // due date, the way invoicing reads a parent's previous balance.
    void voucherPosted()
    {
        AccountsLink link(database());
        const int parent = ledger(link, QStringLiteral("PARENT"));
        const int tuition = ledger(link, QStringLiteral("TUITION"));
        const int transport = ledger(link, QStringLiteral("TRANSPORT"));
        // The parent is debited 100.10 + 0.20 = 100.30 and the fee accounts get -100.10 and -0.20,
        // so the voucher's rows add up to zero. The due date is text with the day first.
        const QString first = post(link, parent, QDate(2026, 1, 20), {line(tuition, "100.10"), line(transport, "0.20")},
                                   QStringLiteral("15/02/2026"));
        QCOMPARE(first, QStringLiteral("00000001"));
        QCOMPARE(post(link, parent, QDate(2026, 1, 21), {line(tuition, "5")}), QStringLiteral("00000002"));

        QCOMPARE(db::toDate(database().scalar(QStringLiteral("SELECT dduedate FROM fac_postedmast WHERE pvtransno = ?"),
                                              {first})),
                 QDate(2026, 2, 15));
        QCOMPARE(postedAmount(first, parent), money("100.30"));
        QCOMPARE(postedAmount(first, tuition), money("-100.10"));
        QCOMPARE(postedAmount(first, transport), money("-0.20"));

        // Sums the parent's postings by due date and leaves out sums of zero. The CASE puts the
        // group without a due date first, since databases differ in where they sort NULL; so 5 is
        // read before 100.30.
        QSqlQuery byDueDate = database().exec(QStringLiteral(
            "SELECT d.nacccode, SUM(d.namount), a.vaccdesc, m.dduedate FROM fac_accmast a "
            "JOIN fac_posteddtl d ON a.cploccode = d.cploccode AND a.pnacccode = d.nacccode "
            "JOIN fac_postedmast m ON m.pvtransno = d.pvtransno AND m.cploccode = d.cploccode "
            "WHERE d.nacccode = ? GROUP BY d.nacccode, a.vaccdesc, m.dduedate HAVING SUM(d.namount) <> 0 "
            "ORDER BY CASE WHEN m.dduedate IS NULL THEN 0 ELSE 1 END, m.dduedate"),
            {parent});
        QVERIFY(byDueDate.next());
        QCOMPARE(byDueDate.value(2).toString(), QStringLiteral("PARENT"));
        QVERIFY(byDueDate.value(3).isNull()); // the voucher without a due date
        QCOMPARE(Money::fromValue(byDueDate.value(1)), money("5"));
        QVERIFY(byDueDate.next());
        QCOMPARE(db::toDate(byDueDate.value(3)), QDate(2026, 2, 15));
        QCOMPARE(Money::fromValue(byDueDate.value(1)), money("100.30"));
    }

    // Vouchers posted as one batch: numbered one after the other as single
    // vouchers are, an account opened during the batch found, a refused voucher
    // writing nothing and taking no number, and nothing left after a rollback.
    void batchPostsAsSingleVouchersDo()
    {
        AccountsLink link(database());
        const int parent = ledger(link, QStringLiteral("PARENT"));
        const int tuition = ledger(link, QStringLiteral("TUITION"));
        // No transaction is open yet, and a batch may not begin without one.
        QVERIFY_THROWS_EXCEPTION(db::DbError, link.BeginVoucherBatch());
        {
            // Never committed, so the voucher goes and its number 00000001 is free again for the
            // batch below.
            db::Transaction undone(database());
            link.BeginVoucherBatch();
            post(link, parent, QDate(2026, 1, 20), {line(tuition, "1")});
        }
        link.EndVoucherBatch();
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 0);

        QStringList documents;
        int transport = 0;
        {
            db::Transaction transaction(database());
            link.BeginVoucherBatch();
            documents << post(link, parent, QDate(2026, 1, 20), {line(tuition, "100.10")});
            // Account 999 does not exist. The refusal must leave the open transaction usable and
            // take no number, so the next voucher is 00000002.
            QVERIFY_THROWS_EXCEPTION(db::DbError, post(link, parent, QDate(2026, 1, 20), {line(999, "1")}));
            // Opened after the batch began, so accounts read at its start would not include this
            // one; the next voucher must still find it.
            transport = ledger(link, QStringLiteral("TRANSPORT"));
            documents << post(link, parent, QDate(2026, 1, 21), {line(tuition, "5"), line(transport, "0.20")});
            documents << post(link, transport, QDate(2026, 1, 22), {line(tuition, "1", 1)});
            transaction.commit();
        }
        link.EndVoucherBatch();
        QCOMPARE(documents, (QStringList{"00000001", "00000002", "00000003"}));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 3);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_posteddtl")), 7);
        QCOMPARE(postedAmount(documents.at(1), parent), money("5.20"));
        QCOMPARE(postedAmount(documents.at(2), transport), money("-1"));
        QCOMPARE(post(link, parent, QDate(2026, 1, 23), {line(tuition, "2")}), QStringLiteral("00000004"));
    }

    // Vouchers posted together continue the batch's numbers with no gap, a
    // refusal of one of them writing none and taking no number.
    void vouchersPostedTogetherNumberOnFromTheBatch()
    {
        AccountsLink link(database());
        const int parent = ledger(link, QStringLiteral("PARENT"));
        const int tuition = ledger(link, QStringLiteral("TUITION"));
        const auto voucher = [&](int account, const char* amount) {
            return accounts::VoucherToPost{6, QDate(2026, 1, 20), 4, {line(account, amount)}, QStringLiteral("USD"),
                                           parent, QStringLiteral("20/02/2026"), QStringLiteral("Fees")};
        };
        QStringList documents;
        {
            db::Transaction transaction(database());
            link.BeginVoucherBatch();
            documents << post(link, parent, QDate(2026, 1, 20), {line(tuition, "1")});
            // The middle voucher names an unknown account. Not even the good one ahead of it may
            // stay, so the count remains at the single voucher posted before.
            QVERIFY_THROWS_EXCEPTION(db::DbError,
                                     link.PostVouchers(1, {voucher(tuition, "2"), voucher(999, "3"), voucher(tuition, "4")}));
            QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 1);
            // Takes 00000002 and 00000003, and the post() after it 00000004. Numbers come back in
            // the order the vouchers are given, so 00000003 is the one for 4.
            documents << link.PostVouchers(1, {voucher(tuition, "2"), voucher(tuition, "4")});
            documents << post(link, parent, QDate(2026, 1, 21), {line(tuition, "5")});
            transaction.commit();
        }
        link.EndVoucherBatch();
        QCOMPARE(documents, (QStringList{"00000001", "00000002", "00000003", "00000004"}));
        QCOMPARE(postedAmount(QStringLiteral("00000003"), tuition), money("-4"));
        QCOMPARE(postedAmount(QStringLiteral("00000003"), parent), money("4"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_postedmast WHERE dduedate IS NOT NULL")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_posteddtl")), 8);
        // The batch has ended and no transaction is open, so PostVouchers refuses.
        QVERIFY_THROWS_EXCEPTION(db::DbError, link.PostVouchers(1, {voucher(tuition, "1")}));
    }

    // A batch holds the location's numbers until its transaction ends: a
    // workstation posting meanwhile waits and takes the next one.
    void batchAndSingleVoucherAtOnce()
    {
        // Two connections have to see the same rows, so a shared database is used. The ledgers are
        // opened after the reset, which would otherwise drop them.
        testsupport::resetSharedDatabase();
        AccountsLink setup(database());
        const int parent = ledger(setup, QStringLiteral("PARENT"));
        const int tuition = ledger(setup, QStringLiteral("TUITION"));
        QStringList batchDocuments;
        QString single;
        QCOMPARE(testsupport::saveWhileAnotherSaves(
                     [&] {
                         AccountsLink link(modMain::gcnMain());
                         // A batch needs an open transaction, so this relies on
                         // saveWhileAnotherSaves running it inside one. Holding the numbers until
                         // that ends keeps the other side from taking 00000002 between the two
                         // posts.
                         link.BeginVoucherBatch();
                         batchDocuments << post(link, parent, QDate(2026, 1, 20), {line(tuition, "1")});
                         batchDocuments << post(link, parent, QDate(2026, 1, 20), {line(tuition, "2")});
                     },
                     [&] {
                         AccountsLink link(database());
                         single = post(link, parent, QDate(2026, 1, 20), {line(tuition, "3")});
                     }),
                 QString());
        QCOMPARE(batchDocuments, (QStringList{"00000001", "00000002"}));
        QCOMPARE(single, QStringLiteral("00000003"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_posteddtl")), 6);
    }

    // Purchase lines (flag 1) are debited and the supplier credited.
    void purchaseCreditsTheParty()
    {
        AccountsLink link(database());
        const int vendor = ledger(link, QStringLiteral("VENDOR"));
        const int stock = ledger(link, QStringLiteral("STOCK"));
        QString document;
        link.CreateVoucher(1, 5, QDate(2026, 3, 1), 5, {line(stock, "40.00", 1)}, 0, QStringLiteral("TSHS"), vendor, 0,
                           QString(), QStringLiteral("01/03/2026"), QStringLiteral("Bill 7"), QString(), 0, document);
        QCOMPARE(postedAmount(document, stock), money("40"));
        QCOMPARE(postedAmount(document, vendor), money("-40"));
    }

    // A lineAccount of 0 stands for the valid fee account, so each row spoils one thing.
    // 31/02/2026 has the right form but is no day of the calendar, and 10000000000.00 is a valid
    // Money text that posting refuses for its size.
    void voucherRefusalsWriteNothing_data()
    {
        QTest::addColumn<int>("lineAccount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("noLines");
        QTest::addColumn<QString>("amount");
        QTest::newRow("unknown line account") << 999 << "" << false << "1.00";
        QTest::newRow("due date not a date") << 0 << "31/02/2026" << false << "1.00";
        QTest::newRow("no lines") << 0 << "" << true << "1.00";
        QTest::newRow("amount too large") << 0 << "" << false << "10000000000.00";
    }
    void voucherRefusalsWriteNothing()
    {
        QFETCH(int, lineAccount);
        QFETCH(QString, due);
        QFETCH(bool, noLines);
        QFETCH(QString, amount);
        AccountsLink link(database());
        const int parent = ledger(link, QStringLiteral("PARENT"));
        const int fee = ledger(link, QStringLiteral("FEE"));
        std::vector<VoucherLine> lines;
        if (!noLines) {
            // A good line goes first, so that a voucher written line by line and not undone would
            // show up in the row counts.
            lines.push_back(line(fee, "1.00"));
            lines.push_back(line(lineAccount ? lineAccount : fee, qPrintable(amount)));
        }
        // Starts with a text because an empty value could not tell an untouched argument from a
        // cleared one.
        QString document = QStringLiteral("unchanged");
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 link.CreateVoucher(1, 6, QDate(2026, 1, 1), 4, lines, 0, QStringLiteral("USD"), parent,
                                                    0, QString(), due, QStringLiteral("Fees"), QString(), 0, document));
        QCOMPARE(document, QStringLiteral("unchanged"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_postedmast")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_posteddtl")), 0);
    }

    // The balance between two dates, and up to a date, to the cent.
    void balanceBetweenDates_data()
    {
        // Flag 0 takes the postings from start to end; flag 1 takes those up to end, so start is
        // null there. February alone gives 33 x 0.10 = 3.30, and from January to March 100.00 +
        // 3.30 + 0.00 = 103.30, the start being the very day of the first voucher.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("balance");
        QTest::newRow("February only") << QDate(2026, 2, 1) << QDate(2026, 2, 28) << 0 << "3.30";
        QTest::newRow("dates included") << QDate(2026, 1, 10) << QDate(2026, 3, 10) << 0 << "103.30";
        QTest::newRow("nothing posted") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << 0 << "0.00";
        QTest::newRow("up to the end date") << QDate() << QDate(2026, 2, 28) << 1 << "103.30";
    }
    void balanceBetweenDates()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, flag);
        QFETCH(QString, balance);
        AccountsLink link(database());
        const int parent = ledger(link, QStringLiteral("PARENT"));
        const int fee = ledger(link, QStringLiteral("FEE"));
        const int other = ledger(link, QStringLiteral("OTHER PARENT"));
        post(link, parent, QDate(2026, 1, 10), {line(fee, "100.00")});
        // Many lines of a tenth each: the February balance is their sum to the cent.
        post(link, parent, QDate(2026, 2, 14), std::vector<VoucherLine>(33, line(fee, "0.10")));
        post(link, parent, QDate(2026, 3, 10), {line(fee, "0.00")});
        // The same fee account and a February date, but another parent: counted in by mistake, its
        // 7.00 would turn 3.30 into 10.30.
        post(link, other, QDate(2026, 2, 14), {line(fee, "7.00")});
        QCOMPARE(accounts::PROC_ACCBAL(database(), 1, parent, start, end, flag).toString(), balance);
    }
};

} // namespace tst_accounts_link

SCHOOL_TEST_MAIN(tst_accounts_link::AccountsLinkTest)
#include "tst_accounts_link.moc"
