#include "support/writes_outside_transactions.h"

#include "platform/db/write_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <mutex>

namespace testsupport {

namespace {

struct FoundWrite {
    QString message;
    QByteArray file;
    int line = 0;
};

struct FoundWrites {
    std::mutex mutex;
    // Met on other threads, not yet reported.
    QList<FoundWrite> waiting;
    // Each place is reported once per test case.
    QSet<QString> reported;
};

FoundWrites& foundWrites()
{
    static FoundWrites found;
    return found;
}

bool onTestThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Fails the running test case with the write, once per place and case.
void fail(const FoundWrite& write)
{
    const char* testCase = QTest::currentTestFunction();
    const char* row = QTest::currentDataTag();
    const QString key = QStringLiteral("%1/%2/%3:%4")
                            .arg(QString::fromUtf8(testCase ? testCase : ""), QString::fromUtf8(row ? row : ""),
                                 QString::fromUtf8(write.file))
                            .arg(write.line);
    {
        const std::lock_guard lock(foundWrites().mutex);
        if (foundWrites().reported.contains(key))
            return;
        foundWrites().reported.insert(key);
    }
    if (!testCase) {
        // Outside any test case (a test program's own start): no case to fail,
        // so the output says it and the next case that reports fails.
        qCritical("%s", qPrintable(write.message));
        const std::lock_guard lock(foundWrites().mutex);
        foundWrites().waiting << write;
        return;
    }
    QTest::qFail(qPrintable(write.message), write.file.constData(), write.line);
}

void noticeWrite(const QString& sql, const std::source_location& at)
{
    const QString file = QString::fromUtf8(at.file_name());
    if (writtenByTestSetUp(file))
        return;
    FoundWrite write;
    write.message = QStringLiteral("A write ran with no transaction open, outside db::runInTransaction, in %1: %2")
                        .arg(QString::fromUtf8(at.function_name()), sql.simplified().left(160));
    write.file = at.file_name();
    write.line = int(at.line());
    if (onTestThread()) {
        reportWritesOutsideTransactionsOfOtherThreads();
        fail(write);
        return;
    }
    const std::lock_guard lock(foundWrites().mutex);
    foundWrites().waiting << write;
}

} // namespace

bool writtenByTestSetUp(const QString& file)
{
    QString path = QDir::cleanPath(file);
    if (QDir::isAbsolutePath(path))
        path = QDir(QStringLiteral(SCHOOL_SOURCE_DIR)).relativeFilePath(path);
    // Compiled from the build folder, a file is named relative to it.
    while (path.startsWith(QLatin1String("../")))
        path = path.mid(3);
    return path.startsWith(QLatin1String("tests/")) || path.startsWith(QLatin1String("bench/"));
}

void failWritesOutsideTransactions()
{
    static const db::WriteOutsideTransactionCheck check = noticeWrite;
    db::setWriteOutsideTransactionCheck(&check);
}

void reportWritesOutsideTransactionsOfOtherThreads()
{
    if (!onTestThread() || !QTest::currentTestFunction())
        return;
    QList<FoundWrite> waiting;
    {
        const std::lock_guard lock(foundWrites().mutex);
        waiting.swap(foundWrites().waiting);
    }
    for (const FoundWrite& write : waiting)
        fail(write);
}

} // namespace testsupport
