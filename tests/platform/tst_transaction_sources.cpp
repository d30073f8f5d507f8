// A save that meets another workstation's lock runs again only when its
// outermost transaction was opened by db::runInTransaction. This test scans
// the sources and fails on any file that opens a db::Transaction itself,
// outside the few start-up steps of the database layer that run before any
// save (or roll back on purpose).
#include "support/source_tree.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_transaction_sources {

namespace {

// Files of the database layer that may hold a transaction object: the
// runner itself, the schema steps of start-up and the write probe, whose
// transaction is rolled back whatever happens.
const QStringList kTransactionKeepers{
    QStringLiteral("platform/db/transaction.cpp"),
    QStringLiteral("platform/db/migrations.cpp"),
    QStringLiteral("platform/db/column_lengths.cpp"),
    QStringLiteral("platform/db/write_access.cpp"),
};

// The lines of a file that make a transaction object, comments left out.
QStringList transactionLines(const QString& text)
{
    static const QRegularExpression comment(QStringLiteral(R"(//.*$)"));
    static const QRegularExpression made(QStringLiteral(
        R"(\b(?:db::)?Transaction\s+\w+\s*[({;]|<\s*(?:db::)?Transaction\s*>|\bnew\s+(?:db::)?Transaction\b)"));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = QString(lines.at(i)).remove(comment);
        if (made.match(code).hasMatch())
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed());
    }
    return found;
}

// Every offending line under `root`, as "file:line: text", file relative to root.
QStringList transactionsOutsideTheRunner(const QString& root)
{
    return testsupport::sourceLinesFound(
        root, [](const QString&, const QString& relative, const QString&) { return !kTransactionKeepers.contains(relative); },
        transactionLines);
}

} // namespace

class TestTransactionSources : public QObject {
    Q_OBJECT
private slots:
    void everySaveOpensItsTransactionThroughTheRetry()
    {
        const QStringList found = transactionsOutsideTheRunner(QStringLiteral(SCHOOL_SOURCE_DIR "/src"));
        if (!found.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Transactions opened outside db::runInTransaction (a passing lock would "
                                            "reach the user):\n")
                             + found.join(QLatin1Char('\n'))));
    }

    void theCheckFindsPlantedTransactions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flagged");
        const QString record = QStringLiteral("people/people.cpp");
        QTest::newRow("transaction of a record class") << record << "db::Transaction transaction(database);" << true;
        QTest::newRow("transaction in a window") << QStringLiteral("people/people_window.cpp")
                                                 << "    db::Transaction work(modMain::gcnMain());" << true;
        QTest::newRow("transaction made later") << record << "std::optional<db::Transaction> transaction;" << true;
        QTest::newRow("transaction on the heap") << record << "auto t = std::make_unique<db::Transaction>(db);" << true;
        QTest::newRow("through the retry") << record << "db::runInTransaction(database, [&] { save(); });" << false;
        QTest::newRow("access of a long job") << record << "settings.access = db::Transaction::Access::ReadOnly;"
                                              << false;
        QTest::newRow("comment only") << record << "// a db::Transaction transaction(database) here would fail" << false;
        QTest::newRow("start-up schema step") << QStringLiteral("platform/db/migrations.cpp")
                                              << "Transaction transaction(m_database);" << false;
    }
    void theCheckFindsPlantedTransactions()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, flagged);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        testsupport::writeSourceFile(root.filePath(file), text);
        QCOMPARE(!transactionsOutsideTheRunner(root.path()).isEmpty(), flagged);
    }
};

} // namespace tst_transaction_sources

SCHOOL_TEST_GUILESS_MAIN(tst_transaction_sources::TestTransactionSources)
#include "tst_transaction_sources.moc"
