#pragma once

#include "platform/money.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <type_traits>

namespace db {

// How a record's field of type T is written to its column and read back.
// Texts are stored trimmed, an empty text as NULL; an amount of nothing is
// stored as NULL and NULL read as nothing.
template <class T>
struct ColumnValue;

template <>
struct ColumnValue<int> {
    static QVariant write(int value) { return value; }
    static int read(const QVariant& stored) { return stored.toInt(); }
};

template <>
struct ColumnValue<QString> {
    static QVariant write(const QString& value)
    {
        const QString trimmed = value.trimmed();
        return trimmed.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(trimmed);
    }
    static QString read(const QVariant& stored) { return stored.toString().trimmed(); }
};

template <>
struct ColumnValue<platform::Money> {
    static QVariant write(const platform::Money& value)
    {
        return value == platform::Money() ? QVariant(QMetaType::fromType<QString>()) : value.toSqlValue();
    }
    static platform::Money read(const QVariant& stored)
    {
        return stored.isNull() ? platform::Money() : platform::Money::fromValue(stored);
    }
};

// The stored fields of a record, each named by its column once: the record's
// SELECT, INSERT and UPDATE are written from this one list and its values
// are read back by column name, so a new field is one more entry here.
template <class Record>
class ColumnList {
public:
    struct Column {
        QString name;
        std::function<QVariant(const Record&)> write;
        std::function<void(Record&, const QVariant&)> read; // empty: written only
        QString valueSql = QStringLiteral("?");             // what the statements write
        std::function<QVariant(const Record&)> writeOnUpdate; // empty: the update writes as the insert
        bool insertedOnly = false;                            // never rewritten by the update

        // The same column, written differently by the update.
        Column updatedAs(std::function<QVariant(const Record&)> write) const
        {
            Column column = *this;
            column.writeOnUpdate = std::move(write);
            return column;
        }
        // The same column, written when the row is made and left alone by the update.
        Column writtenOnce() const
        {
            Column column = *this;
            column.insertedOnly = true;
            return column;
        }
    };

    // A field held in a member of the record.
    template <class T>
    static Column field(const char* column, T Record::*member)
    {
        return {QString::fromLatin1(column), [member](const Record& record) { return ColumnValue<T>::write(record.*member); },
                [member](Record& record, const QVariant& stored) { record.*member = ColumnValue<T>::read(stored); },
                QStringLiteral("?"), {}, false};
    }

    // A column the statements work out from a field (`valueSql` with one "?"
    // for the field's value), written and never read back: a search key.
    template <class T>
    static Column derived(const char* column, const char* valueSql, T Record::*member)
    {
        return {QString::fromLatin1(column),
                [member](const Record& record) { return ColumnValue<T>::write(record.*member); }, {},
                QString::fromLatin1(valueSql), {}, false};
    }

    // A field the record converts itself as it writes it (`write` may refuse
    // a value by throwing) and, if it gives `read`, as it reads it back.
    template <class T>
    static Column converted(const char* column, T Record::*member, std::type_identity_t<QVariant (*)(const T&)> write,
                            std::type_identity_t<T (*)(const QVariant&)> read = nullptr)
    {
        return {QString::fromLatin1(column), [member, write](const Record& record) { return write(record.*member); },
                [member, read](Record& record, const QVariant& stored) {
                    record.*member = read ? read(stored) : stored.value<T>();
                },
                QStringLiteral("?"), {}, false};
    }

    ColumnList(std::initializer_list<Column> columns) : m_columns(columns) {}
    // For a record whose columns are made in a loop (a list of like fields).
    explicit ColumnList(QVector<Column> columns) : m_columns(std::move(columns)) {}

    // "a, b, c" for an INSERT.
    QString names() const
    {
        QStringList names;
        for (const Column& column : m_columns)
            names << column.name;
        return names.join(QStringLiteral(", "));
    }
    // The columns read back, for a SELECT; each qualified by `alias` when the
    // query joins other tables.
    QString selected(const QString& alias = {}) const
    {
        QStringList names;
        for (const Column& column : m_columns)
            if (column.read)
                names << (alias.isEmpty() ? column.name : alias + QLatin1Char('.') + column.name);
        return names.join(QStringLiteral(", "));
    }
    // "?, ?, ?" beside names().
    QString placeholders() const
    {
        QStringList values;
        for (const Column& column : m_columns)
            values << column.valueSql;
        return values.join(QStringLiteral(", "));
    }
    // "a = ?, b = ?, c = ?" for an UPDATE, beside updatedValues().
    QString assignments() const
    {
        QStringList assignments;
        for (const Column& column : m_columns)
            if (!column.insertedOnly)
                assignments << column.name + QStringLiteral(" = ") + column.valueSql;
        return assignments.join(QStringLiteral(", "));
    }
    // The record's values in the order of the names, for the INSERT.
    QVariantList values(const Record& record) const
    {
        QVariantList values;
        for (const Column& column : m_columns)
            values << column.write(record);
        return values;
    }
    // The record's values in the order of assignments(): as values(), but for
    // the columns the update writes differently or leaves alone.
    QVariantList updatedValues(const Record& record) const
    {
        QVariantList values;
        for (const Column& column : m_columns)
            if (!column.insertedOnly)
                values << (column.writeOnUpdate ? column.writeOnUpdate(record) : column.write(record));
        return values;
    }
    // The fields of the record from the current row of a query that selected selected().
    void read(Record& record, const QSqlQuery& query) const
    {
        for (const Column& column : m_columns)
            if (column.read)
                column.read(record, query.value(column.name));
    }
    void read(Record& record, const QSqlRecord& row) const
    {
        for (const Column& column : m_columns)
            if (column.read)
                column.read(record, row.value(column.name));
    }

private:
    QVector<Column> m_columns;
};

} // namespace db
