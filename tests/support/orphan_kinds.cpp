#include "support/orphan_kinds.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/planted_rows.h"

#include <algorithm>
#include <stdexcept>

namespace testsupport::orphankinds {

namespace {

int columnLength(const QString& table, const QString& column)
{
    for (const ColumnShape& shape : columnShapes(table))
        if (shape.name.compare(column, Qt::CaseInsensitive) == 0)
            return shape.length;
    return 0;
}

// A division the class runs in year 1.
void plantClassDivision(const QVariant& classId, const QVariant& division)
{
    plantRow(QStringLiteral("ClassDivision"), {{QStringLiteral("nyearid"), 1},
                                               {QStringLiteral("classid"), classId},
                                               {QStringLiteral("divisionid"), division}});
}

} // namespace

db::Database& conn()
{
    return modMain::gcnMain();
}

QString kindName(const db::ScannedReference& reference)
{
    return (reference.table + QLatin1Char('.') + reference.column).toLower();
}

db::ScannedReference scannedReference(const QString& name)
{
    for (const db::ScannedReference& reference : db::scannedReferences(conn()))
        if (kindName(reference) == name)
            return reference;
    throw std::runtime_error("No such reference is scanned.");
}

// The key a row names, as the row's column holds it and as its list would:
// the gone one (1) or the one given (2). A text code fits both columns.
std::pair<QVariant, QVariant> keyOf(const db::ScannedReference& reference, int which)
{
    const bool rowText = db::isTextColumn(conn(), reference.table, reference.column);
    const bool listText = db::isTextColumn(conn(), reference.parentTable, reference.parentKey);
    if (!rowText || !listText) {
        const int number = 9000 + which;
        const auto typed = [number](bool text) { return text ? QVariant(QString::number(number)) : QVariant(number); };
        return {typed(rowText), typed(listText)};
    }
    int length = 2;
    for (const int limit : {columnLength(reference.table, reference.column),
                            columnLength(reference.parentTable, reference.parentKey)})
        if (limit > 0)
            length = std::min(length, limit);
    const QString code = QString::fromLatin1(which == 1 ? "QZ" : "QY").right(length);
    return {code, code};
}

// What the table's checks need of a row beside the key it names, with the
// rows those values name: an issue's quantity, a transfer's particular and
// its two places, or its item and quantity, a pupil's day's class division.
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference)
{
    const QString table = reference.table.toLower();
    const QString column = reference.column.toLower();
    // A kitchen item's code is a whole number kept as text.
    if (table == QLatin1String("shopitems"))
        return {{QStringLiteral("ItemCode"), QStringLiteral("1")}};
    if (table == QLatin1String("stockissuedet"))
        return {{QStringLiteral("Qty"), 1}};
    // A pupil's day in a class division of a year.
    if (table == QLatin1String("studentabsent"))
        return {{QStringLiteral("nyearid"), 1}, {QStringLiteral("nClassID"), 1}, {QStringLiteral("DivisionID"), QStringLiteral("A")}};
    if (table != QLatin1String("stocktransferdetails"))
        return {};
    if (column != QLatin1String("particularid") && column != QLatin1String("toloc"))
        return {{QStringLiteral("ItemCode"), 0}, {QStringLiteral("Qty"), 1}};
    return {{QStringLiteral("ParticularId"), 1}, {QStringLiteral("fromLoc"), 1}, {QStringLiteral("ToLoc"), 2}};
}

// The rows those values name.
void plantRowsTheChecksName(const db::ScannedReference& reference)
{
    // The day's class runs divisions that year, the day's among them.
    if (reference.table.compare(QLatin1String("StudentAbsent"), Qt::CaseInsensitive) == 0) {
        plantRow(QStringLiteral("Classes"), {{QStringLiteral("nclassid"), 1}});
        plantRow(QStringLiteral("Division"), {{QStringLiteral("divname"), QStringLiteral("A")}});
        plantClassDivision(1, QStringLiteral("A"));
        return;
    }
    if (!valuesTheChecksNeed(reference).contains(QStringLiteral("ParticularId")))
        return;
    plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 1}});
    plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 2}});
    plantRow(QStringLiteral("ItemDesc"), {{QStringLiteral("particularid"), 1}});
}

// An entry of the reference's list; a division a pupil's day is given is
// one its class runs that year, and a class the day is given runs the day's
// division.
void plantEntry(const db::ScannedReference& reference, const QVariant& key)
{
    db::ScannedReference ofList;
    ofList.table = reference.parentTable;
    QVariantMap values = valuesTheChecksNeed(ofList);
    values.insert(reference.parentKey, key);
    plantRow(reference.parentTable, values);
    if (reference.table.compare(QLatin1String("StudentAbsent"), Qt::CaseInsensitive) != 0)
        return;
    if (reference.column.compare(QLatin1String("DivisionID"), Qt::CaseInsensitive) == 0)
        plantClassDivision(1, key);
    else if (reference.column.compare(QLatin1String("nClassID"), Qt::CaseInsensitive) == 0)
        plantClassDivision(key, QStringLiteral("A"));
}

// The row naming the gone key, of the reference's kind.
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key)
{
    QVariantMap values = valuesTheChecksNeed(reference);
    values.insert(reference.column, key);
    if (!reference.kindColumn.isEmpty())
        values.insert(reference.kindColumn, reference.kind);
    plantRow(reference.table, values);
}

} // namespace testsupport::orphankinds
