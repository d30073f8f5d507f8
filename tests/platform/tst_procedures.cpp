/*
 * Calls named procedures through one registry and checks what they accept, refuse, write and
 * return. Small test procedures are registered with declared parameter types and a lambda as body,
 * then run by name with a list of QVariants; the program's own balance and backup procedures are
 * reached the same way. Refusals arrive as exceptions, which the tests turn into text and compare
 * word for word. Registrations are made without a database, so they hold while the database is
 * reset before every test row.
 */
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/report/report_data.h"
#include "platform/report/report_error.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

namespace tst_procedures {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

// Gives its checked arguments back as one row, so a test sees what the body received.
void registerEcho()
{
    using db::ParameterType;
    // The body passes on the argument list it was handed, in declared order, so column i of the
    // single row is parameter i after checking. That lets a test see conversions made between the
    // caller's list and the body, not just whether the call went through.
    db::registerProcedure(QStringLiteral("test_echo"),
                          {{QStringLiteral("id"), ParameterType::Int},
                           {QStringLiteral("name"), ParameterType::Text},
                           {QStringLiteral("day"), ParameterType::Date},
                           {QStringLiteral("amount"), ParameterType::Money},
                           {QStringLiteral("active"), ParameterType::Bool}},
                          [](db::Database&, const QVariantList& arguments) {
                              return db::ProcedureResult{{"id", "name", "day", "amount", "active"},
                                                         {QVector<QVariant>(arguments.begin(), arguments.end())}};
                          });
}

// An empty string means the call succeeded, so one QCOMPARE covers both outcomes: a refusal is
// compared with its full wording, a success with "". An exception not derived from std::exception
// is not caught here and leaves the function.
QString describeFailure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return db::describe(error);
    }
    return QString();
}

} // namespace

class ProceduresTest : public QObject {
    Q_OBJECT

private slots:
    // Registered once for the whole run, whereas init() runs again before each test function and
    // each data row.
    void initTestCase()
    {
        registerEcho();
    }
    void init() { testsupport::resetDatabase(); }

    void argumentsAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        // Each wrong-type row below spoils exactly one argument and keeps the other four
        // acceptable, so the parameter named in the refusal can only be the spoiled one. Keep it
        // so when adding rows.
        const QDate day(2026, 4, 2);
        // The name is in capitals although it was registered in lower case: procedures are found
        // whatever the case.
        QTest::newRow("all of their types")
            << "TEST_ECHO" << QVariantList{7, QStringLiteral("Ann"), day, QStringLiteral("12.50"), true} << "";
        // Null text and a null date count as values of their type, a qlonglong passes as an
        // integer, and a whole number passes as money.
        QTest::newRow("whole money, null date")
            << "test_echo" << QVariantList{qlonglong(7), QString(), QDate(), 12, false} << "";
        QTest::newRow("unknown name") << "sp_nothing" << QVariantList{} << "The procedure sp_nothing is not part of this program.";
        QTest::newRow("too few") << "test_echo" << QVariantList{7, QStringLiteral("Ann")}
                                 << "The procedure test_echo takes 5 arguments; it was given 2.";
        QTest::newRow("too many") << "test_echo" << QVariantList{7, QStringLiteral("Ann"), day, 1, true, 1}
                                  << "The procedure test_echo takes 5 arguments; it was given 6.";
        // Arguments are not converted from text here: "7" is refused for an integer even though it
        // reads as one. Reading texts as declared types belongs to the report path, tested further
        // down.
        QTest::newRow("text for an integer") << "test_echo" << QVariantList{QStringLiteral("7"), QString(), day, 1, true}
                                             << "The argument id of the procedure test_echo must be an integer.";
        QTest::newRow("integer for a text") << "test_echo" << QVariantList{7, 7, day, 1, true}
                                            << "The argument name of the procedure test_echo must be a text.";
        QTest::newRow("text for a date") << "test_echo" << QVariantList{7, QString(), QStringLiteral("2026-04-02"), 1, true}
                                         << "The argument day of the procedure test_echo must be a date.";
        // A double is refused by its type, not its value: 12.5 would fit in two decimals, yet
        // money has to come as text such as "12.50" or as a whole number.
        QTest::newRow("double for money") << "test_echo" << QVariantList{7, QString(), day, 12.5, true}
                                          << "The argument amount of the procedure test_echo must be an amount of money.";
        QTest::newRow("three decimals") << "test_echo" << QVariantList{7, QString(), day, QStringLiteral("1.005"), true}
                                        << "The argument amount of the procedure test_echo must be an amount of money.";
        QTest::newRow("integer for a bool") << "test_echo" << QVariantList{7, QString(), day, 1, 1}
                                            << "The argument active of the procedure test_echo must be true or false.";
    }
    void argumentsAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, refusal);
        db::ProcedureResult result;
        QCOMPARE(describeFailure([&] { result = db::callProcedure(database(), name, arguments); }), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(result.rows.size(), 1);
            QCOMPARE(result.rows.first().at(0).toInt(), 7);
            // Types are checked on both accepted rows: the null date is still a QDate, and money
            // reaches the body as text even when the caller gave the integer 12.
            QCOMPARE(result.rows.first().at(2).typeId(), QMetaType::QDate);
            QCOMPARE(result.rows.first().at(3).typeId(), QMetaType::QString);
        }
    }

    // One transaction each: what a failing procedure wrote is gone, what a
    // procedure inside the caller's transaction wrote goes with that transaction.
    void eachCallIsOneTransaction()
    {
        database().exec(QStringLiteral("CREATE TABLE ProcProbe (n INTEGER)"));
        db::registerProcedure(QStringLiteral("test_write"), {{QStringLiteral("n"), db::ParameterType::Int}},
                              [](db::Database& db, const QVariantList& arguments) {
                                  // The row is inserted before the negative value throws, so the
                                  // failing call has something to roll back. Were the check first,
                                  // the test would pass without any transaction.
                                  db.exec(QStringLiteral("INSERT INTO ProcProbe (n) VALUES (?)"), {arguments.at(0)});
                                  if (arguments.at(0).toInt() < 0)
                                      throw db::DbError::other(QStringLiteral("negative"));
                                  return db::ProcedureResult::single(QStringLiteral("n"), arguments.at(0));
                              });
        QCOMPARE(db::callProcedure(database(), QStringLiteral("test_write"), {1}).value().toInt(), 1);
        QCOMPARE(describeFailure([] { db::callProcedure(database(), QStringLiteral("test_write"), {-1}); }),
                 QStringLiteral("negative"));
        // Two calls, 1 and -1, leave one row; the next count shows that the survivor is the 1, so
        // the failed call took only its own insert with it.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ProcProbe")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ProcProbe WHERE n = 1")), 1);
    }

    void accountBalanceThroughTheRegistry()
    {
        accounts::AccountsLink link(database());
        int parent = 0;
        int fee = 0;
        link.CreateLedger(1, QStringLiteral("PARENT"), QStringLiteral("PARENT"), 1, QString(), parent, 1);
        link.CreateLedger(1, QStringLiteral("FEE"), QStringLiteral("FEE"), 1, QString(), fee, 1);
        accounts::VoucherLine line;
        line.accountCode = fee;
        line.amount = accounts::Money::fromCents(1234);
        QString document;
        // One voucher of 1234 cents dated 10 January 2026, with its line on the fee ledger and the
        // parent ledger on the other side. The balances below are therefore equal and opposite:
        // 12.34 and -12.34.
        link.CreateVoucher(1, 6, QDate(2026, 1, 10), 4, {line}, 0, QStringLiteral("USD"), parent, 0, QString(),
                           QString(), QStringLiteral("Fees"), QString(), 0, document);
        const auto balance = [](int account, const QDate& start, int flag) {
            return db::callProcedure(database(), QStringLiteral("PROC_ACCBAL"), {1, account, start, QDate(2026, 1, 31), flag})
                .value();
        };
        QCOMPARE(balance(parent, QDate(2026, 1, 1), 0), QVariant(QStringLiteral("12.34")));
        QCOMPARE(balance(fee, QDate(), 1), QVariant(QStringLiteral("-12.34")));
        // The period starts on 11 January, a day after the voucher, so the parent's balance for it
        // is zero, still written with two decimals.
        QCOMPARE(balance(parent, QDate(2026, 1, 11), 0), QVariant(QStringLiteral("0.00")));
    }

    void backupThroughTheRegistry()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("copy.bak"));
        // On PostgreSQL a stand-in pg_dump writes the script: the real one would
        // dump the whole test database while other test programs change it.
        QTemporaryDir tools;
        const QByteArray path = qgetenv("PATH");
        if (testsupport::onPostgres()) {
            qputenv("PATH", tools.path().toLocal8Bit() + ":" + path);
            // The script looks through its arguments for --file=, strips that prefix and writes
            // one line to the path left, so the size check below also proves that the procedure
            // passed the requested file on.
            testsupport::writeScript(tools.filePath(QStringLiteral("pg_dump")),
                                     "for a in \"$@\"; do case \"$a\" in --file=*) echo '-- dump' > \"${a#--file=}\";; esac; done\n");
        }
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        QCOMPARE(describeFailure([&] {
                     db::callProcedure(database(), QStringLiteral("sp_backup"),
                                       {QStringLiteral("hvdb"), QStringLiteral("hvbk"), file});
                 }),
                 QString());
        QVERIFY(QFileInfo(file).size() > 0);
    }

    // A report's procedure gets the window's texts read as its declared types.
    void reportParametersAreReadAsDeclared_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("iso date") << QStringList{"2026-04-02", "3", "true"} << "2026-04-02 3 yes";
        // "02/04/2026" is read as 2 April, not 4 February; blanks around the number are dropped,
        // and "0" counts as false.
        QTest::newRow("day first") << QStringList{"02/04/2026", " 3 ", "0"} << "2026-04-02 3 no";
        QTest::newRow("not a date") << QStringList{"tomorrow", "3", "1"}
                                    << "The report's data could not be read: The argument from of the procedure "
                                       "test_report must be a date.";
        QTest::newRow("one missing") << QStringList{"2026-04-02", "3"}
                                     << "The report's data could not be read: The procedure test_report takes 3 "
                                        "arguments; it was given 2.";
    }
    void reportParametersAreReadAsDeclared()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QString, outcome);
        // This runs once per data row, so the same name is registered repeatedly and the registry
        // has to accept that.
        db::registerProcedure(QStringLiteral("test_report"),
                              {{QStringLiteral("from"), db::ParameterType::Date},
                               {QStringLiteral("count"), db::ParameterType::Int},
                               {QStringLiteral("paid"), db::ParameterType::Bool}},
                              [](db::Database&, const QVariantList& arguments) {
                                  return db::ProcedureResult::single(
                                      QStringLiteral("said"),
                                      QStringLiteral("%1 %2 %3")
                                          .arg(arguments.at(0).toDate().toString(Qt::ISODate))
                                          .arg(arguments.at(1).toInt())
                                          .arg(arguments.at(2).toBool() ? "yes" : "no"));
                              });
        // The outcome column holds either the sentence built by the body or the error's text, so
        // whichever branch is taken compares with it. A row expecting a refusal still fails if the
        // call succeeds, since the sentence differs.
        try {
            const report::ReportData data = report::runProcedure(database(), QStringLiteral("test_report"), parameters);
            QCOMPARE(data.value(0, QStringLiteral("said")).toString(), outcome);
        } catch (const report::ReportError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), outcome);
        }
    }
};

} // namespace tst_procedures

SCHOOL_TEST_MAIN(tst_procedures::ProceduresTest)
#include "tst_procedures.moc"
