/*
 * Holds both ends of the line protocol between workers and parent. The worker's tell functions
 * clean the fields, join them with tabs and write one flushed line; the parent's WorkerStream cuts
 * the arriving bytes back into lines and adds them to a Tally it holds by reference. A begin line
 * opens an operation and an outcome line closes it, which is how killed() knows whether one was
 * interrupted.
 */
#include "stress_report.h"

#include <QRegularExpression>
#include <cstdio>

namespace stress {

namespace {

// A tab or line break inside a text would shift the fields or split the line. Runs of spaces
// shrink to one as well, so the parent may see different spacing from what was passed in.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

void tell(const QStringList& fields)
{
    QStringList cleaned;
    for (const QString& text : fields)
        cleaned << field(text);
    const QByteArray line = cleaned.join(QLatin1Char('\t')).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Without the flush, lines would wait in the process's own buffer and be lost when it is
    // killed.
    std::fflush(stdout);
}

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Saved:
        return "saved";
    case Outcome::Refused:
        return "refused";
    case Outcome::Idle:
        return "idle";
    case Outcome::Failed:
        break;
    }
    return "failed";
}

} // namespace

void tellBegin(const QString& operation, const QString& token)
{
    tell({QStringLiteral("begin"), operation, token.isEmpty() ? QStringLiteral("-") : token});
}

void tellRetry(const QString& operation, const QString& text)
{
    tell({QStringLiteral("retry"), operation, text});
}

void tellFact(const QStringList& fields)
{
    tell(QStringList{QStringLiteral("fact")} + fields);
}

void tellOutcome(const QString& operation, Outcome outcome, const QString& text)
{
    tell({QStringLiteral("outcome"), operation, QLatin1String(outcomeName(outcome)), text});
}

void tellTook(const QString& operation, qint64 microseconds)
{
    tell({QStringLiteral("took"), operation, QString::number(microseconds)});
}

void WorkerStream::feed(const QByteArray& bytes)
{
    m_pending += bytes;
    qsizetype end = 0;
    // Output arrives in arbitrary pieces, so an unfinished line stays in m_pending until its end
    // comes. Only whole lines are decoded, which keeps a character split between two pieces
    // intact.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        readLine(QString::fromUtf8(m_pending.left(end)));
        m_pending.remove(0, end + 1);
    }
}

// Call it after the worker's last output has been fed, or an outcome still unread would leave a
// finished operation marked as uncertain.
bool WorkerStream::killed()
{
    const bool during = m_open;
    if (m_open && m_openToken != QLatin1String("-"))
        m_tally.uncertainTokens.insert(m_openToken);
    m_open = false;
    return during;
}

void WorkerStream::readLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    const QString& kind = fields.first();
    if (kind == QLatin1String("begin") && fields.size() >= 3) {
        m_open = true;
        m_openToken = fields.at(2);
    } else if (kind == QLatin1String("retry")) {
        ++m_tally.retries;
    } else if (kind == QLatin1String("took") && fields.size() >= 3) {
        QPair<qint64, qint64>& took = m_tally.took[fields.at(1)];
        took.first += fields.at(2).toLongLong();
        ++took.second;
    } else if (kind == QLatin1String("fact") && fields.size() >= 4) {
        // A fact without a fourth field, such as admitted, gets an empty extra.
        m_tally.facts << Fact{fields.at(1), fields.at(2), fields.at(3), fields.value(4)};
    } else if (kind == QLatin1String("outcome") && fields.size() >= 3) {
        m_open = false;
        ++m_finished;
        ++m_tally.operations;
        const QString& outcome = fields.at(2);
        QVector<qint64>& counts = m_tally.byOperation[fields.at(1)];
        counts.resize(4);
        const QStringList names{QStringLiteral("saved"), QStringLiteral("refused"), QStringLiteral("idle")};
        // Slot 3 takes failed and any word not in the list.
        ++counts[names.contains(outcome) ? names.indexOf(outcome) : 3];
        if (outcome == QLatin1String("saved")) {
            ++m_tally.saves;
        } else if (outcome == QLatin1String("refused")) {
            ++m_tally.refusals;
        } else if (outcome == QLatin1String("idle")) {
            ++m_tally.idle;
        } else {
            ++m_tally.failures;
            // Failures that differ only in their numbers (a key, a row) are one kind.
            static const QRegularExpression digits(QStringLiteral("\\d+"));
            // "row 17 is locked" and "row 204 is locked" are both counted as "row # is locked".
            ++m_tally.failureTexts[fields.at(1) + QStringLiteral(": ") + QString(fields.value(3)).replace(digits, QStringLiteral("#"))];
        }
    }
}

} // namespace stress
