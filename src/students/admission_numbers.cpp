#include "students/admission_numbers.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "students/shown_students.h"

#include <QMultiHash>
#include <QSet>
#include <QRegularExpression>

namespace students {

namespace {

db::DbError refusal(const QString& text)
{
    return db::DbError::other(text);
}

// The one student a number names; refused when none or several do.
QString singleStudent(db::Database& database, const QString& number)
{
    const QStringList matches = matchingAdmissionNumbers(database, number);
    if (matches.isEmpty())
        throw refusal(QStringLiteral("Admission number %1 does not exist.").arg(number.trimmed()));
    if (matches.size() > 1)
        throw refusal(QStringLiteral("Admission number %1 is stored for more than one student (%2).")
                          .arg(number.trimmed(), matches.join(QStringLiteral(", "))));
    return matches.first();
}

// The numeric match, or the stored form itself: a number made only of zeros
// has no value to match by, yet a student stored under one stays reachable.
// Takes the stored number bound twice.
QString sameStoredNumber(const QString& column)
{
    return QStringLiteral("(%1 OR %2 = ?)").arg(sameAdmissionNumber(column), db::checkedIdentifier(column));
}

// A condition with the values it binds, in order.
struct BoundCondition {
    QString sql;
    QVariantList values;
};

// The registry's row condition as SQL with its texts bound: only
// `column = 'text'` comparisons joined by AND are accepted, so what the
// registry holds never reaches the statement as SQL of its own.
BoundCondition registeredRowCondition(const AdmnNoColumn& entry)
{
    BoundCondition bound;
    const QString text = entry.rowCondition.trimmed();
    if (text.isEmpty())
        return bound;
    static const QRegularExpression comparison(
        QStringLiteral("\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'((?:[^']|'')*)'\\s*(?:AND\\b|$)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    qsizetype from = 0;
    bool more = true;
    while (more) {
        const QRegularExpressionMatch match =
            comparison.match(text, from, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            throw refusal(QStringLiteral("The row condition \"%1\" registered for %2.%3 is not understood.")
                              .arg(text, entry.table, entry.column));
        parts << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(match.captured(1)));
        bound.values << match.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
        from = match.capturedEnd();
        more = from < text.size() || !match.captured(0).trimmed().endsWith(QLatin1String("'"));
    }
    bound.sql = parts.join(QStringLiteral(" AND "));
    return bound;
}

// A number's value: the number without its leading zeros; empty for a
// number made only of zeros, which has none.
QString admissionNumberValue(const QString& number)
{
    qsizetype zeros = 0;
    while (zeros < number.size() && number.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return number.mid(zeros);
}

// The rows of `column` holding the stored number `stored`, as sameStoredNumber
// finds them, written so that the column's index of values serves it: by the
// value when the number has one, by the stored form itself otherwise.
BoundCondition storedNumberRows(const QString& column, const QString& stored)
{
    const QString value = admissionNumberValue(stored);
    if (value.isEmpty())
        return {QStringLiteral("%1 = ?").arg(db::checkedIdentifier(column)), {stored}};
    return {QStringLiteral("ltrim(%1, '0') = ?").arg(db::checkedIdentifier(column)), {value}};
}

// The student's rows of one registered column: the stored number and the
// registered row condition.
BoundCondition studentRows(const AdmnNoColumn& entry, const QString& stored)
{
    const BoundCondition own = registeredRowCondition(entry);
    BoundCondition bound = storedNumberRows(entry.column, stored);
    if (!own.sql.isEmpty()) {
        bound.sql = QStringLiteral("(%1 AND %2)").arg(bound.sql, own.sql);
        bound.values += own.values;
    }
    return bound;
}

// A table whose rows hang on rows of a registered table.
struct Dependent {
    QString table;
    QString column;
    QString parentColumn;
};

// The dependent tables by the upper-case name of the table they hang on.
QMultiHash<QString, Dependent> dependentTables(db::Database& database)
{
    QMultiHash<QString, Dependent> dependents;
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT sParentTable, sParentColumn, sChildTable, sChildColumn FROM AdmnNoDependents"));
    while (query.next()) {
        Dependent dependent;
        dependent.parentColumn = db::checkedIdentifier(query.value(1).toString().trimmed());
        dependent.table = db::checkedIdentifier(query.value(2).toString().trimmed());
        dependent.column = db::checkedIdentifier(query.value(3).toString().trimmed());
        dependents.insert(query.value(0).toString().trimmed().toUpper(), dependent);
    }
    return dependents;
}

// Deletes the rows of `table` that meet `condition`, the rows hanging on them
// first, so that none is left without the row it belongs to.
void deleteWithDependents(db::Database& database, const QMultiHash<QString, Dependent>& dependents,
                          const QString& table, const QString& condition, const QVariantList& params)
{
    for (const Dependent& dependent : dependents.values(table.toUpper()))
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %4 WHERE %5)")
                          .arg(dependent.table, dependent.column, dependent.parentColumn, table, condition),
                      params);
    database.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition), params);
}

// Waits for a save of the student that is under way, and keeps others from
// starting one until the transaction ends: the student's row is written
// unchanged, which takes its row lock.
void lockStudentRow(db::Database& database, const QString& stored)
{
    database.exec(QStringLiteral("UPDATE Students SET sactive = sactive WHERE sAdmnNo = ?"), {stored});
}

} // namespace

QString sameAdmissionNumber(const QString& column)
{
    // Blank and all-zero numbers have no value: without the second test '', '0'
    // and '000' would all be one number. The bound side needs no test of its
    // own, as it must equal a value that is not empty.
    return QStringLiteral("(ltrim(%1, '0') = ltrim(?, '0') AND ltrim(%1, '0') <> '')").arg(db::checkedIdentifier(column));
}

QVector<AdmnNoColumn> admissionNumberColumns(db::Database& database)
{
    QVector<AdmnNoColumn> columns;
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT sTableName, sColumnName, nOwnsRow, sRowCondition FROM AdmnNoColumns "
        "ORDER BY CASE WHEN upper(sTableName) = 'STUDENTS' THEN 0 ELSE 1 END, sTableName, sColumnName"));
    while (query.next()) {
        AdmnNoColumn column;
        column.table = db::checkedIdentifier(query.value(0).toString().trimmed());
        column.column = db::checkedIdentifier(query.value(1).toString().trimmed());
        column.ownsRow = query.value(2).toInt() != 0;
        column.rowCondition = query.value(3).toString().trimmed();
        columns << column;
    }
    return columns;
}

qint64 rowsNamingNoStudent(db::Database& database)
{
    qint64 rows = 0;
    for (const AdmnNoColumn& entry : admissionNumberColumns(database)) {
        if (entry.table.compare(QLatin1String("Students"), Qt::CaseInsensitive) == 0)
            continue;
        const BoundCondition own = registeredRowCondition(entry);
        rows += database
                    .scalar(QStringLiteral("SELECT count(*) FROM %1 r WHERE ltrim(r.%2, '0') <> ''%3 AND NOT EXISTS "
                                           "(SELECT 1 FROM Students s WHERE ltrim(s.sAdmnNo, '0') = ltrim(r.%2, '0'))")
                                .arg(entry.table, entry.column,
                                     own.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + own.sql),
                            own.values)
                    .toLongLong();
    }
    return rows;
}

QStringList matchingAdmissionNumbers(db::Database& database, const QString& typed)
{
    const QString number = typed.trimmed();
    QStringList matches;
    if (number.isEmpty())
        return matches;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT sAdmnNo FROM Students WHERE %1 "
                       "ORDER BY CASE WHEN sAdmnNo = ? THEN 0 ELSE 1 END, sAdmnNo")
            .arg(sameStoredNumber(QStringLiteral("sAdmnNo"))),
        {number, number, number});
    while (query.next())
        matches << query.value(0).toString();
    return matches;
}

QString storedAdmissionNumber(db::Database& database, const QString& typed)
{
    const QStringList matches = matchingAdmissionNumbers(database, typed);
    return matches.isEmpty() ? QString() : matches.first();
}

QString admissionNumberLock(const QString& number)
{
    const QString trimmed = number.trimmed();
    const QString value = admissionNumberValue(trimmed);
    return value.isEmpty() ? QStringLiteral("Students.sAdmnNo=%1").arg(trimmed)
                           : QStringLiteral("Students.sAdmnNo.%1").arg(value);
}

namespace {

// Takes the locks of all the numbers in one order, so that two workstations
// changing numbers at once never each hold one the other waits for.
void lockAdmissionNumbers(db::Database& database, const QStringList& numbers)
{
    QStringList names;
    for (const QString& number : numbers)
        names << admissionNumberLock(number);
    names.sort();
    names.removeDuplicates();
    for (const QString& name : std::as_const(names))
        db::lockName(database, name);
}

QString paddedAdmissionNumber(qlonglong number, int width)
{
    return width > 0 ? QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')) : QString::number(number);
}

} // namespace

void lockAdmissionNumber(db::Database& database, const QString& number)
{
    db::lockName(database, admissionNumberLock(number));
}

QStringList holdAdmissionNumbers(db::Database& database, const QStringList& listed)
{
    if (listed.isEmpty())
        return {};
    QStringList locks;
    for (const QString& number : listed)
        locks << admissionNumberLock(number);
    locks.sort();
    locks.removeDuplicates();
    db::lockNamesShared(database, locks);
    QSet<QString> stored;
    for (const QVariantList& row :
         database
             .readAll(QStringLiteral("SELECT sAdmnNo FROM Students WHERE sAdmnNo IN %1").arg(database.dialect().textList()),
                      {db::textListValue(listed)})
             .rows)
        stored.insert(row.value(0).toString());
    QStringList held;
    for (const QString& number : listed)
        if (stored.contains(number))
            held << number;
    return held;
}

QString nextAdmissionNumber(db::Database& database, int width)
{
    // Only numbers made of digits count; the length limit keeps the cast in range.
    const QVariant largest = database.scalar(QStringLiteral(
        "SELECT max(CAST(sAdmnNo AS BIGINT)) FROM Students "
        "WHERE sAdmnNo <> '' AND rtrim(sAdmnNo, '0123456789') = '' AND length(sAdmnNo) <= 18"));
    // Admission numbers start at 1001 in an empty school.
    qlonglong next = largest.isNull() || !largest.isValid() ? 1001 : largest.toLongLong() + 1;
    if (database.transactionDepth() == 0)
        return paddedAdmissionNumber(next, width);
    // A number another open save holds is passed over; one a save stored
    // after the largest was read is found stored once its lock is ours.
    while (!db::tryLockName(database, admissionNumberLock(QString::number(next)))
           || !matchingAdmissionNumbers(database, QString::number(next)).isEmpty())
        ++next;
    return paddedAdmissionNumber(next, width);
}

void renameAdmissionNumber(db::Database& database, const QString& oldNumber, const QString& newNumber)
{
    const QString target = newNumber.trimmed();
    if (target.isEmpty())
        throw refusal(QStringLiteral("The new admission number is empty."));
    // A new number needs a value: blanks and zeros alone would match every
    // blank or zero number other tables hold.
    if (admissionNumberValue(target).isEmpty())
        throw refusal(QStringLiteral("The new admission number %1 is made only of zeros.").arg(target));
    db::runInTransaction(database, [&] {
        lockAdmissionNumbers(database, {oldNumber, target});
        const QString stored = singleStudent(database, oldNumber);
        for (const QString& other : matchingAdmissionNumbers(database, target)) {
            if (other != stored)
                throw refusal(QStringLiteral("Admission number %1 already exists.").arg(other));
        }
        for (const AdmnNoColumn& entry : admissionNumberColumns(database)) {
            const BoundCondition rows = studentRows(entry, stored);
            database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(entry.table, entry.column, rows.sql),
                          QVariantList{target} + rows.values);
        }
    });
}

void renameAdmissionNumbers(db::Database& database, const QVector<AdmissionNumberChange>& changes)
{
    db::runInTransaction(database, [&] {
        // Every changed number is first parked on a number no student has, so
        // that two students may swap their numbers without ever sharing one.
        QStringList numbers;
        for (qsizetype k = 0; k < changes.size(); ++k)
            numbers << changes[k].oldNumber << changes[k].newNumber << QStringLiteral("~%1").arg(k + 1);
        lockAdmissionNumbers(database, numbers);
        // The pupils shown, under the locks just taken, so that no number is
        // taken from a pupil the office never chose.
        QVector<ShownStudent> shown;
        for (const AdmissionNumberChange& change : changes)
            shown.push_back({change.oldNumber, change.shownFirstName});
        refuseReplacedHeldStudents(database, shown, QStringLiteral("no admission number is changed."));
        for (qsizetype k = 0; k < changes.size(); ++k)
            renameAdmissionNumber(database, changes[k].oldNumber, QStringLiteral("~%1").arg(k + 1));
        for (qsizetype k = 0; k < changes.size(); ++k)
            renameAdmissionNumber(database, QStringLiteral("~%1").arg(k + 1), changes[k].newNumber);
    });
}

void deleteAdmissionNumber(db::Database& database, const QString& number)
{
    if (number.trimmed().isEmpty())
        throw refusal(QStringLiteral("No admission number was given."));
    db::runInTransaction(database, [&] {
        lockAdmissionNumber(database, number);
        const QStringList matches = matchingAdmissionNumbers(database, number);
        // A save of the student under way is waited for, so that rows it adds are removed too.
        for (const QString& stored : matches)
            lockStudentRow(database, stored);
        if (matches.size() > 1)
            throw refusal(QStringLiteral("Admission number %1 is stored for more than one student (%2).")
                              .arg(number.trimmed(), matches.join(QStringLiteral(", "))));
        // A number whose Students row is already gone still has its other rows removed.
        const QString stored = matches.isEmpty() ? number.trimmed() : matches.first();
        const QVector<AdmnNoColumn> columns = admissionNumberColumns(database);
        const QMultiHash<QString, Dependent> dependents = dependentTables(database);
        // The rows that refer to the student first, then the student's own, Students last.
        for (const AdmnNoColumn& entry : columns) {
            if (!entry.ownsRow) {
                const BoundCondition rows = studentRows(entry, stored);
                database.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3").arg(entry.table, entry.column, rows.sql),
                              rows.values);
            }
        }
        for (auto entry = columns.crbegin(); entry != columns.crend(); ++entry) {
            if (entry->ownsRow) {
                const BoundCondition rows = studentRows(*entry, stored);
                deleteWithDependents(database, dependents, entry->table, rows.sql, rows.values);
            }
        }
    });
}

void deleteStudentRows(db::Database& database, const QString& table, const QStringList& numbers)
{
    if (numbers.isEmpty())
        return;
    QVector<AdmnNoColumn> owning;
    for (const AdmnNoColumn& entry : admissionNumberColumns(database))
        if (entry.ownsRow && entry.table.compare(table, Qt::CaseInsensitive) == 0)
            owning << entry;
    if (owning.isEmpty())
        throw refusal(QStringLiteral("%1 holds no rows of a student's own.").arg(table));
    // One bound list whatever the number of students, so the statements are prepared once.
    const QVariantList values{db::textListValue(numbers)};
    const QString list = database.dialect().textList();
    db::runInTransaction(database, [&] {
        const QMultiHash<QString, Dependent> dependents = dependentTables(database);
        for (const AdmnNoColumn& entry : owning) {
            const BoundCondition own = registeredRowCondition(entry);
            const QString rows = own.sql.isEmpty()
                                     ? QStringLiteral("%1 IN %2").arg(entry.column, list)
                                     : QStringLiteral("(%1 IN %2 AND %3)").arg(entry.column, list, own.sql);
            deleteWithDependents(database, dependents, entry.table, rows, values + own.values);
        }
    });
}

} // namespace students
