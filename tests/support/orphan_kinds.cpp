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
    // Two copies of one title: their accession numbers begin with its code.
    if (reference.parentTable.compare(QLatin1String("BooksInfo"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("QZ%1").arg(which), QStringLiteral("QZ%1").arg(which)};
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
// its two places, or its item and quantity; a book copy on the shelf; a loan
// open, to be given another copy, or returned, to be kept naming none.
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference, bool given)
{
    const QString table = reference.table.toLower();
    const QString column = reference.column.toLower();
    if (table == QLatin1String("booksinfo"))
        return {{QStringLiteral("nstatus"), 1}};
    if (table == QLatin1String("issuebook"))
        return {{QStringLiteral("cstatus"), given ? QStringLiteral("I") : QStringLiteral("R")}};
    // A kitchen item's code is a whole number kept as text.
    if (table == QLatin1String("shopitems"))
        return {{QStringLiteral("ItemCode"), QStringLiteral("1")}};
    if (table == QLatin1String("stockissuedet"))
        return {{QStringLiteral("Qty"), 1}};
    if (table != QLatin1String("stocktransferdetails"))
        return {};
    if (column != QLatin1String("particularid") && column != QLatin1String("toloc"))
        return {{QStringLiteral("ItemCode"), 0}, {QStringLiteral("Qty"), 1}};
    return {{QStringLiteral("ParticularId"), 1}, {QStringLiteral("fromLoc"), 1}, {QStringLiteral("ToLoc"), 2}};
}

// The rows those values name.
void plantRowsTheChecksName(const db::ScannedReference& reference)
{
    if (!valuesTheChecksNeed(reference).contains(QStringLiteral("ParticularId")))
        return;
    plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 1}});
    plantRow(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 2}});
    plantRow(QStringLiteral("ItemDesc"), {{QStringLiteral("particularid"), 1}});
}

// An entry of the reference's list.
void plantEntry(const db::ScannedReference& reference, const QVariant& key)
{
    db::ScannedReference ofList;
    ofList.table = reference.parentTable;
    QVariantMap values = valuesTheChecksNeed(ofList);
    values.insert(reference.parentKey, key);
    plantRow(reference.parentTable, values);
}

// The row naming the gone key, of the reference's kind.
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key, bool given)
{
    QVariantMap values = valuesTheChecksNeed(reference, given);
    values.insert(reference.column, key);
    if (!reference.kindColumn.isEmpty())
        values.insert(reference.kindColumn, reference.kind);
    plantRow(reference.table, values);
}

} // namespace testsupport::orphankinds
