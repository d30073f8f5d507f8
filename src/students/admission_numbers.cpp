#include "students/admission_numbers.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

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

} // namespace

QString sameAdmissionNumber(const QString& column)
{
    return QStringLiteral("ltrim(%1, '0') = ltrim(?, '0')").arg(db::checkedIdentifier(column));
}

QVector<AdmnNoColumn> admissionNumberColumns(db::Database& database)
{
    QVector<AdmnNoColumn> columns;
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT sTableName, sColumnName, nOwnsRow FROM AdmnNoColumns "
        "ORDER BY CASE WHEN upper(sTableName) = 'STUDENTS' THEN 0 ELSE 1 END, sTableName, sColumnName"));
    while (query.next()) {
        AdmnNoColumn column;
        column.table = db::checkedIdentifier(query.value(0).toString().trimmed());
        column.column = db::checkedIdentifier(query.value(1).toString().trimmed());
        column.ownsRow = query.value(2).toInt() != 0;
        columns << column;
    }
    return columns;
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
            .arg(sameAdmissionNumber(QStringLiteral("sAdmnNo"))),
        {number, number});
    while (query.next())
        matches << query.value(0).toString();
    return matches;
}

QString storedAdmissionNumber(db::Database& database, const QString& typed)
{
    const QStringList matches = matchingAdmissionNumbers(database, typed);
    return matches.isEmpty() ? QString() : matches.first();
}

QString nextAdmissionNumber(db::Database& database, int width)
{
    // Only numbers made of digits count; the length limit keeps the cast in range.
    const QVariant largest = database.scalar(QStringLiteral(
        "SELECT max(CAST(sAdmnNo AS BIGINT)) FROM Students "
        "WHERE sAdmnNo <> '' AND rtrim(sAdmnNo, '0123456789') = '' AND length(sAdmnNo) <= 18"));
    // Admission numbers start at 1001 in an empty school.
    const qlonglong next = largest.isNull() || !largest.isValid() ? 1001 : largest.toLongLong() + 1;
    return width > 0 ? QStringLiteral("%1").arg(next, width, 10, QLatin1Char('0')) : QString::number(next);
}

void renameAdmissionNumber(db::Database& database, const QString& oldNumber, const QString& newNumber)
{
    const QString target = newNumber.trimmed();
    if (target.isEmpty())
        throw refusal(QStringLiteral("The new admission number is empty."));
    db::Transaction transaction(database);
    const QString stored = singleStudent(database, oldNumber);
    for (const QString& other : matchingAdmissionNumbers(database, target)) {
        if (other != stored)
            throw refusal(QStringLiteral("Admission number %1 already exists.").arg(other));
    }
    for (const AdmnNoColumn& entry : admissionNumberColumns(database)) {
        database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                          .arg(entry.table, entry.column, sameAdmissionNumber(entry.column)),
                      {target, stored});
    }
    transaction.commit();
}

void deleteAdmissionNumber(db::Database& database, const QString& number)
{
    if (number.trimmed().isEmpty())
        throw refusal(QStringLiteral("No admission number was given."));
    db::Transaction transaction(database);
    const QStringList matches = matchingAdmissionNumbers(database, number);
    if (matches.size() > 1)
        throw refusal(QStringLiteral("Admission number %1 is stored for more than one student (%2).")
                          .arg(number.trimmed(), matches.join(QStringLiteral(", "))));
    // A number whose Students row is already gone still has its other rows removed.
    const QString stored = matches.isEmpty() ? number.trimmed() : matches.first();
    const QVector<AdmnNoColumn> columns = admissionNumberColumns(database);
    // The rows that refer to the student first, then the student's own, Students last.
    for (const AdmnNoColumn& entry : columns) {
        if (!entry.ownsRow)
            database.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3")
                              .arg(entry.table, entry.column, sameAdmissionNumber(entry.column)),
                          {stored});
    }
    for (auto entry = columns.crbegin(); entry != columns.crend(); ++entry) {
        if (entry->ownsRow)
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(entry->table, sameAdmissionNumber(entry->column)),
                          {stored});
    }
    transaction.commit();
}

} // namespace students
