#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// What a worker tells the parent, one line at a time on its standard output,
// and what the parent makes of it. Fields are separated by tabs:
//   begin   <operation> <token>        an operation starts (token: the student, or -)
//   retry   <operation> <text>         a save met a lock or a deadlock and runs again
//   fact    <kind> <fields...>         something a committed save wrote (see Fact)
//   outcome <operation> <saved|refused|idle|failed> [text]
//   took    <operation> <microseconds>  how long a save took, retries and waits included
// Facts are told after the commit and before the outcome, so a worker killed
// in between leaves true facts behind.
namespace stress {

enum class Outcome { Saved, Refused, Idle, Failed };

// Worker side: one line, written and flushed at once.
void tellBegin(const QString& operation, const QString& token);
void tellRetry(const QString& operation, const QString& text);
void tellFact(const QStringList& fields);
void tellOutcome(const QString& operation, Outcome outcome, const QString& text = QString());
void tellTook(const QString& operation, qint64 microseconds);

// A committed save as a worker told it:
//   admitted    <token> <number>
//   edited      <token> <phone>
//   renumbered  <token> <number>
//   promoted    <token> <number then> <class id>
//   certified   <token> <number then> <certificate number>
struct Fact {
    QString kind;
    QString token;
    QString value;
    QString extra;
};

// The figures of all workers together.
struct Tally {
    qint64 operations = 0;
    qint64 saves = 0;
    qint64 refusals = 0;
    qint64 idle = 0;
    qint64 failures = 0;
    qint64 retries = 0;
    // Per operation: how many were saved, refused, idle and failed.
    QMap<QString, QVector<qint64>> byOperation;
    // Per operation whose saves were timed: the microseconds of them all and how many.
    QMap<QString, QPair<qint64, qint64>> took;
    // "operation: text" of the failed saves, with how often each came.
    QMap<QString, int> failureTexts;
    QVector<Fact> facts;
    // Students an operation was under way on when its worker was killed: what
    // it would have changed may or may not be there.
    QSet<QString> uncertainTokens;
};

// Reads one worker's output into the tally as it arrives.
class WorkerStream {
public:
    explicit WorkerStream(Tally& tally) : m_tally(tally) {}
    void feed(const QByteArray& bytes);
    // The worker was killed: an operation it had begun may have committed.
    // Whether one had begun.
    bool killed();
    int finishedOperations() const { return m_finished; }

private:
    void readLine(const QString& line);

    Tally& m_tally;
    QByteArray m_pending;
    bool m_open = false;
    QString m_openToken;
    int m_finished = 0;
};

} // namespace stress
