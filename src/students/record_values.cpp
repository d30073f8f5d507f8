/*
 * Converts loosely typed property values into the forms in which they are bound to SQL. Each
 * converter first turns a missing value into NULL, except text, which gives an empty string. It
 * then handles the types it knows and parses the rest as text. Input that does not fit throws
 * ValueError, so nothing is written from a half-understood value.
 */
#include "students/record_values.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace students::values {

bool hasText(const QVariant& value)
{
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

QVariant sqlNull()
{
    // A null variant that still carries the QString type.
    return QVariant(QMetaType::fromType<QString>());
}

QVariant text(const QVariant& value)
{
    // A null QString would be bound as NULL, so the empty text is made explicitly.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    // Dates become day first: 5 March 2024 gives "05/03/2024", which dateOrNull can read back.
    const QString typed = value.metaType().id() == QMetaType::QDate
        ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
        : value.toString();
    return typed.isNull() ? QStringLiteral("") : typed;
}

QVariant textOrNull(const QVariant& value)
{
    return isNull(value) ? sqlNull() : text(value);
}

QVariant wholeOrNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlNull();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // True is -1 here but 1 in bitOrNull, so the two are not interchangeable for a Bool.
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // The round trip through qint64 detects a fraction: 2.0 passes as 2, while 2.5 comes back
        // as 2 and throws.
        if (number != double(qint64(number)))
            throw ValueError("Type mismatch");
        return qint64(number);
    }
    default:
        break;
    }
    const QString typed = value.toString().trimmed();
    if (typed.isEmpty())
        return sqlNull();
    bool ok = false;
    const qlonglong number = typed.toLongLong(&ok);
    if (!ok)
        throw ValueError("Type mismatch");
    return number;
}

QVariant decimalOrNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlNull();
    QString typed;
    // Floating values are fixed at two decimals, 3.14159 giving "3.14"; typed text keeps its own
    // digits.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        typed = QString::number(value.toDouble(), 'f', 2);
    else
        typed = value.toString();
    typed.remove(QLatin1Char(' '));
    if (typed.isEmpty())
        return sqlNull();
    // Accepts "12", "12.", ".5" and "-3.25"; refuses "1,250" and "1e3".
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!decimal.match(typed).hasMatch())
        throw ValueError("Type mismatch");
    return typed;
}

QVariant dateOrNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlNull();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().isValid() ? value : sqlNull();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString typed = value.toString().trimmed();
    if (typed.isEmpty())
        return sqlNull();
    // Day first is tried before ISO. Ten characters are enough for an ISO date, so
    // "2024-03-05T10:00" loses its time.
    QDate date = QDate::fromString(typed, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        date = QDate::fromString(typed.left(10), Qt::ISODate);
    if (!date.isValid())
        throw ValueError("Type mismatch");
    return date;
}

QVariant bitOrNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlNull();
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    const QString typed = value.toString().trimmed();
    if (typed.isEmpty())
        return sqlNull();
    // Accepts -1 as well, the form wholeOrNull gives to true.
    if (typed == QLatin1String("1") || typed == QLatin1String("-1") || typed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (typed == QLatin1String("0") || typed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    throw ValueError("Type mismatch");
}

} // namespace students::values
