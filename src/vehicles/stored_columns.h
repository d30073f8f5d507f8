#pragma once

#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariant>

// How the vehicle records store their texts, dates and amounts: a text as
// typed and never NULL (nothing is ''), a date that is none as NULL, an
// amount exactly.
namespace vehicles::stored {

inline QVariant text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

inline QVariant date(const QDate& value)
{
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDate));
}

inline QVariant amount(const platform::Money& value)
{
    return value.toSqlValue();
}

inline platform::Money amountOf(const QVariant& stored)
{
    return platform::Money::fromValue(stored);
}

template <class Record>
typename db::ColumnList<Record>::Column textColumn(const char* column, QString Record::*member)
{
    return db::ColumnList<Record>::converted(column, member, text);
}

template <class Record>
typename db::ColumnList<Record>::Column dateColumn(const char* column, QDate Record::*member)
{
    return db::ColumnList<Record>::converted(column, member, date, db::toDate);
}

template <class Record>
typename db::ColumnList<Record>::Column amountColumn(const char* column, platform::Money Record::*member)
{
    return db::ColumnList<Record>::converted(column, member, amount, amountOf);
}

} // namespace vehicles::stored
