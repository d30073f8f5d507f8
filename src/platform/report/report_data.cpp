/*
 * Fetches the rows a report prints, from a SELECT or from a registered procedure, and gives the
 * lookup, comparison and sorting that work on them. runQuery turns date texts into QDate values
 * before it hands the rows on, so that compareValues can treat them as dates; runProcedure hands
 * on the procedure's cells as they come. Both rethrow a db::DbError as a ReportError. sortRows
 * finds its fields through ReportData::column and orders the rows by compareValues.
 */
#include "platform/report/report_data.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/report/report_error.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace report {

namespace {

// SQLite hands dates back as ISO text; a report shows and compares them as dates.
QVariant normalised(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() != QMetaType::QString)
        return value;
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    const QString text = value.toString();
    // The length test spares other texts the regular expression: 10 characters is a bare date, 26
    // a date and time with six decimals of a second. A longer fraction leaves the value a text.
    if (text.size() < 10 || text.size() > 26)
        return value;
    const QRegularExpressionMatch match = isoDate.match(text);
    if (!match.hasMatch())
        return value;
    // The pattern checks digits alone: "2024-02-30" matches it but is no date of the calendar, so
    // the text is kept as it came.
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    return date.isValid() ? QVariant(date) : value;
}

// A number held as text does not count, so "10" and "9" are compared as texts and "10" comes
// first.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

int ReportData::column(const QString& name) const
{
    QString wanted = name;
    const int dot = wanted.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        wanted = wanted.mid(dot + 1);
    // When two columns share a name, the first one is found.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportData::value(int row, const QString& name) const
{
    const int index = column(name);
    // An unknown column or a row out of range gives an invalid QVariant, which compareValues ranks
    // as null.
    if (index < 0 || row < 0 || row >= rows.size())
        return {};
    return rows.at(row).at(index);
}

ReportData runQuery(db::Database& database, const QString& sql, const QVariantList& values)
{
    ReportData data;
    try {
        db::QueryRows read = database.readAll(sql, values);
        data.columns = std::move(read.columns);
        data.rows.reserve(read.rows.size());
        for (QVariantList& row : read.rows) {
            for (QVariant& value : row)
                value = normalised(value);
            data.rows.append(std::move(row));
        }
    } catch (const db::DbError& error) {
        throw ReportError(QStringLiteral("The report's data could not be read: %1").arg(error.description()));
    }
    return data;
}

int compareValues(const QVariant& left, const QVariant& right)
{
    const bool leftNull = left.isNull() || !left.isValid();
    const bool rightNull = right.isNull() || !right.isValid();
    // Nulls come before every other value and equal one another, whatever their types.
    if (leftNull || rightNull)
        return leftNull == rightNull ? 0 : (leftNull ? -1 : 1);
    if (left.typeId() == QMetaType::QDate && right.typeId() == QMetaType::QDate)
        return left.toDate() < right.toDate() ? -1 : (right.toDate() < left.toDate() ? 1 : 0);
    if (isNumber(left) && isNumber(right)) {
        const double a = left.toDouble();
        const double b = right.toDouble();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    // Mixed pairs, such as a date and a text, end here too. The result may be any negative or
    // positive number, so callers must test its sign only.
    return QString::compare(left.toString(), right.toString(), Qt::CaseInsensitive);
}

void sortRows(ReportData& data, const QStringList& fields)
{
    // The names are resolved before sorting, so a missing field throws while the rows are still in
    // their old order.
    QVector<int> columns;
    for (const QString& field : fields) {
        const int index = data.column(field);
        if (index < 0)
            throw ReportError(QStringLiteral("The report sorts by \"%1\", which its query does not give.").arg(field));
        columns.append(index);
    }
    if (columns.isEmpty())
        return;
    std::stable_sort(data.rows.begin(), data.rows.end(), [&columns](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        for (int index : columns) {
            const int order = compareValues(a.at(index), b.at(index));
            if (order != 0)
                return order < 0;
        }
        return false;
    });
}

void registerProcedure(const QString& name, ReportProcedure procedure)
{
    db::registerProcedure(name, {{QStringLiteral("parameters"), db::ParameterType::Texts}},
                          [procedure = std::move(procedure)](db::Database& database, const QVariantList& arguments) {
                              // The single Texts parameter declared above arrives as one string
                              // list in the last argument, so the argument list must not be empty.
                              ReportData data = procedure(database, arguments.constLast().toStringList());
                              return db::ProcedureResult{std::move(data.columns), std::move(data.rows)};
                          });
}

ReportData runProcedure(db::Database& database, const QString& name, const QStringList& parameters)
{
    if (!db::isProcedure(name))
        throw ReportError(QStringLiteral("The report's procedure \"%1\" is not part of this program.").arg(name));
    try {
        // The report window sets its parameters as texts; each is read as the
        // type the procedure declares, and one that does not read is passed on
        // as it is, for the registry to refuse by name.
        const QVector<db::ProcedureParameter> declared = db::procedureParameters(name);
        QVariantList arguments;
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            // Texts beyond the declared parameters take the last one's type. With two declared,
            // the second being Texts, four texts are read as the first type once and as Texts
            // three times. If the last type is not Texts, a surplus text is passed on unread.
            const db::ParameterType type = declared.isEmpty()
                ? db::ParameterType::Text
                : declared.at(qMin(i, declared.size() - 1)).type;
            const QVariant value = i < declared.size() || type == db::ParameterType::Texts
                ? db::argumentFromText(type, parameters.at(i))
                : QVariant();
            arguments << (value.isValid() ? value : QVariant(parameters.at(i)));
        }
        db::ProcedureResult result = db::callProcedure(database, name, arguments);
        ReportData data;
        data.columns = std::move(result.columns);
        data.rows = std::move(result.rows);
        return data;
    } catch (const db::DbError& error) {
        throw ReportError(QStringLiteral("The report's data could not be read: %1").arg(error.description()));
    }
}

} // namespace report
