#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace testsupport {

// A column of a table as the schema holds it.
struct ColumnShape {
    QString name;
    bool text = false;
    bool whole = false;
    bool required = false;
    bool hasDefault = false;
    // The most characters a text column holds; 0 when it has no limit.
    int length = 0;
};

// The table's columns in their order, read from the database.
QVector<ColumnShape> columnShapes(const QString& table);

// Writes one row of `table` as an earlier release or another program may
// have left it: the values given, every other column that must hold a value
// its type's nought (0, a blank text, 1 January 2025; a number a unique key
// holds alone that nought holds already, the largest plus one), the schema's
// references and the table's triggers passed over for it. On the shared
// connection.
void plantRow(const QString& table, const QVariantMap& values);

// How many rows each table of the schema holds, by table, in one statement;
// empty tables are left out: what a change left untouched compares equal.
QMap<QString, int> tableCounts();

} // namespace testsupport
