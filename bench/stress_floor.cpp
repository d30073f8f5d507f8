/*
 * Sets the mean time of the run's admissions against the time that bare inserts of the same rows
 * take. It picks students whom the tally shows as admitted and nothing more, since later saves
 * would have altered their rows. For each it gathers the rows under the student's number, times
 * writing them again, and averages over the students. Without a timed admission or a fitting
 * student there are no lines.
 */
#include "stress_floor.h"

#include "floor.h"
#include "stress_report.h"

#include "students/admission_numbers.h"

#include <QHash>

namespace stress {

namespace {

// Students whose floor is timed, each a few times.
constexpr int kFloorStudents = 20;
constexpr int kFloorRuns = 3;

// Tokens of students that only an admission wrote, with the numbers they were stored under.
QStringList onlyAdmitted(const Tally& tally)
{
    QHash<QString, QString> admitted;
    QSet<QString> changed;
    for (const Fact& fact : tally.facts) {
        if (fact.kind == QLatin1String("admitted"))
            admitted.insert(fact.token, fact.value);
        else
            changed.insert(fact.token);
    }
    QStringList numbers;
    // Hash order is arbitrary, so which students make up the at most 20 is not fixed; only their
    // order is, by the sort below.
    for (auto it = admitted.cbegin(); it != admitted.cend() && numbers.size() < kFloorStudents; ++it)
        if (!changed.contains(it.key()) && !tally.uncertainTokens.contains(it.key()))
            numbers << it.value();
    numbers.sort();
    return numbers;
}

} // namespace

QStringList admissionFloorLines(db::Database& database, const Tally& tally)
{
    const QPair<qint64, qint64> took = tally.took.value(QStringLiteral("admit"));
    const QStringList numbers = onlyAdmitted(tally);
    if (took.second == 0 || numbers.isEmpty())
        return {};
    double seconds = 0.0;
    for (const QString& number : numbers) {
        bench::Floor floor(database);
        for (const students::AdmnNoColumn& column : students::admissionNumberColumns(database))
            if (column.ownsRow && column.rowCondition.isEmpty())
                floor.inserted(column.table, db::checkedIdentifier(column.column) + QStringLiteral(" = ?"), {number});
        seconds += floor.seconds(kFloorRuns);
    }
    const double floorMs = seconds * 1000.0 / double(numbers.size());
    // The tally holds a total in microseconds and a count: 50000 over 10 admissions gives 5 ms,
    // which against a floor of 2 ms prints as 2.50 times.
    const double admissionMs = double(took.first) / 1000.0 / double(took.second);
    return {QStringLiteral("%1 %2 ms  (%3 admissions' rows written by plain statements, a transaction each)")
                .arg(QStringLiteral("admission floor"), -20)
                .arg(floorMs, 0, 'f', 2)
                .arg(numbers.size()),
            QStringLiteral("%1 %2 ms  (%3 admissions, retries and waits included; %4 times the floor)")
                .arg(QStringLiteral("admission"), -20)
                .arg(admissionMs, 0, 'f', 2)
                .arg(took.second)
                .arg(floorMs > 0.0 ? admissionMs / floorMs : 0.0, 0, 'f', 2)};
}

} // namespace stress
