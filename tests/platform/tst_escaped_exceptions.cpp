// A test function that lets an exception out is one failed case: the test
// program goes on with the next case, and ctest hears of a failure, not of a crash.
#include "platform/db/db_error.h"
#include "support/test_main.h"

#include <QProcess>
#include <QtTest>

namespace tst_escaped_exceptions {

namespace {

// A test class whose cases throw, run by the test below in a program of its own.
class RacesBase : public QObject {
    Q_OBJECT
private slots:
    void baseCaseThrows() { throw std::runtime_error("thrown by the base"); }
};

class ThrowingCases : public RacesBase {
    Q_OBJECT
private slots:
    void throwsOnOneRow_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("quiet row") << false;
        QTest::newRow("throwing row") << true;
        QTest::newRow("row after it") << false;
    }
    void throwsOnOneRow()
    {
        QFETCH(bool, throws);
        if (throws)
            throw db::DbError::other(QStringLiteral("a refusal nobody caught"));
    }
    void caseAfterIt() { QVERIFY(true); }
};

const char* const kThrowingCasesName = "escaped_exceptions_sample";
[[maybe_unused]] const bool kThrowingCasesRegistered =
    testsupport::registerTest(kThrowingCasesName, &testsupport::runCoreTest<ThrowingCases>);

} // namespace

class EscapedExceptionsTest : public QObject {
    Q_OBJECT
private slots:
    void anEscapedExceptionFailsItsCaseOnly()
    {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kThrowingCasesName)});
        QVERIFY(run.waitForFinished(60000));
        const QString output = QString::fromUtf8(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(run.exitCode(), 2);
        const QString prefix = QStringLiteral("tst_escaped_exceptions::ThrowingCases::");
        const QStringList lines{
            QStringLiteral("FAIL!  : %1baseCaseThrows() An exception left the test: thrown by the base").arg(prefix),
            QStringLiteral("PASS   : %1throwsOnOneRow(quiet row)").arg(prefix),
            QStringLiteral("FAIL!  : %1throwsOnOneRow(throwing row) An exception left the test: a refusal nobody caught")
                .arg(prefix),
            QStringLiteral("PASS   : %1throwsOnOneRow(row after it)").arg(prefix),
            QStringLiteral("PASS   : %1caseAfterIt()").arg(prefix),
            QStringLiteral("Totals: 5 passed, 2 failed")};
        for (const QString& line : lines)
            QVERIFY2(output.contains(line), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, output)));
    }
};

} // namespace tst_escaped_exceptions

SCHOOL_TEST_GUILESS_MAIN(tst_escaped_exceptions::EscapedExceptionsTest)
#include "tst_escaped_exceptions.moc"
