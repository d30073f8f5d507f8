#include "support/orphan_kinds.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/stored_keys.h"
#include "platform/db/unique_keys.h"
#include "shell/mod_main.h"
#include "support/planted_rows.h"
#include "support/test_support.h"

#include <QRegularExpression>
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

QStringList listedGroups()
{
    QStringList groups;
    for (const db::OrphanRows& rows : db::listedOrphanRows(conn()))
        groups << QStringLiteral("%1.%2 %3: %4")
                      .arg(rows.table.toLower(), rows.column.toLower(), rows.missingKey)
                      .arg(rows.rows);
    groups.sort();
    return groups;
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
    const QString code = QString::fromLatin1(which == 1 ? "QZ" : which == 2 ? "QY" : "QX").right(length);
    return {code, code};
}

// What the table's checks need of a row beside the key it names, with the
// rows those values name: an issue's or a consumption note's line of a note
// and an item in stock, an item and a kitchen item in stock, a
// transfer's particular and its two places, or its item and quantity, a
// particular standing where its moves leave from, an order's or a kitchen
// purchase's line of an order or purchase, a pupil's day's class division;
// a book copy on the shelf; a loan open, to be given another copy, or
// returned, to be kept naming none; a purchase invoice accounted, to be kept
// naming none.
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference, bool given)
{
    const QString table = reference.table.toLower();
    const QString column = reference.column.toLower();
    if (table == QLatin1String("booksinfo"))
        return {{QStringLiteral("nstatus"), 1}};
    if (table == QLatin1String("issuebook"))
        return {{QStringLiteral("cstatus"), given ? QStringLiteral("I") : QStringLiteral("R")}};
    // An invoice names a vendor (0, standing for none, where it names
    // another gone entry); one kept naming no vendor is accounted.
    if (table == QLatin1String("purchase"))
        return given || column != QLatin1String("vendorid")
                   ? QVariantMap{{QStringLiteral("VendorID"), 0}}
                   : QVariantMap{{QStringLiteral("VendorID"), 0}, {QStringLiteral("Status"), QStringLiteral("A")}};
    // A kitchen item's code is a whole number kept as text.
    if (table == QLatin1String("shopitems"))
        return {{QStringLiteral("ItemCode"), QStringLiteral("1")}, {QStringLiteral("OpeningStock"), 10}};
    if (table == QLatin1String("items"))
        return {{QStringLiteral("OpnStk"), 10}};
    if (table == QLatin1String("stockissuedet"))
        return {{QStringLiteral("STIid"), 1}, {QStringLiteral("ItemCode"), 1}, {QStringLiteral("Qty"), 1}};
    if (table == QLatin1String("consumptiondetails"))
        return {{QStringLiteral("CNO"), 1}, {QStringLiteral("ItemCode"), 1}, {QStringLiteral("Qty"), 1}};
    if (table == QLatin1String("itemdesc"))
        return {{QStringLiteral("locationcode"), 1}};
    if (table == QLatin1String("purchaseorderdet"))
        return {{QStringLiteral("POrderID"), 1}};
    if (table == QLatin1String("shoppurchasedetails"))
        return {{QStringLiteral("InvoiceNo"), 1}};
    // A pupil's day in a class division of a year.
    if (table == QLatin1String("studentabsent"))
        return {{QStringLiteral("nyearid"), 1}, {QStringLiteral("nClassID"), 1}, {QStringLiteral("DivisionID"), QStringLiteral("A")}};
    if (table != QLatin1String("stocktransferdetails"))
        return {};
    if (column != QLatin1String("particularid") && column != QLatin1String("toloc"))
        return {{QStringLiteral("ItemCode"), 0}, {QStringLiteral("Qty"), 1}};
    return {{QStringLiteral("ParticularId"), 1}, {QStringLiteral("fromLoc"), 1}, {QStringLiteral("ToLoc"), 2}};
}

namespace {

// A row of the table the checks need, unless one with its first value (by
// the columns' names) is there already: two kinds of one table need the same.
void plantOnce(const QString& table, const QVariantMap& values)
{
    const QString key = values.firstKey();
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, key), {values.first()}) == 0)
        plantRow(table, values);
}

} // namespace

// The rows those values name.
void plantRowsTheChecksName(const db::ScannedReference& reference)
{
    // The day's class runs divisions that year, the day's among them.
    if (reference.table.compare(QLatin1String("StudentAbsent"), Qt::CaseInsensitive) == 0) {
        plantOnce(QStringLiteral("Classes"), {{QStringLiteral("nclassid"), 1}});
        plantOnce(QStringLiteral("Division"), {{QStringLiteral("divname"), QStringLiteral("A")}});
        plantOnce(QStringLiteral("ClassDivision"), {{QStringLiteral("classid"), 1},
                                                    {QStringLiteral("nyearid"), 1},
                                                    {QStringLiteral("divisionid"), QStringLiteral("A")}});
        return;
    }
    const QString table = reference.table.toLower();
    if (table == QLatin1String("stockissuedet")) {
        plantOnce(QStringLiteral("StockIssueHDR"), {{QStringLiteral("STIid"), 1}});
        plantOnce(QStringLiteral("Items"), {{QStringLiteral("Itemcode"), 1}, {QStringLiteral("OpnStk"), 10}});
    }
    if (table == QLatin1String("consumptiondetails")) {
        plantOnce(QStringLiteral("Consumption"), {{QStringLiteral("CNO"), 1}});
        plantOnce(QStringLiteral("ShopItems"), {{QStringLiteral("ItemCode"), QStringLiteral("1")},
                                               {QStringLiteral("OpeningStock"), 10}});
    }
    if (table == QLatin1String("shoppurchasedetails"))
        plantOnce(QStringLiteral("ShopPurchase"), {{QStringLiteral("InvoiceNo"), 1}});
    if (table == QLatin1String("purchaseorderdet")) {
        plantOnce(QStringLiteral("Vendor"), {{QStringLiteral("VendorID"), 1}});
        plantOnce(QStringLiteral("PurchaseOrderHdr"), {{QStringLiteral("POrderID"), 1}, {QStringLiteral("VendorId"), 1}});
    }
    const QVariantMap values = valuesTheChecksNeed(reference);
    if (!values.contains(QStringLiteral("ParticularId")) && !values.contains(QStringLiteral("locationcode")))
        return;
    plantOnce(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 1}});
    plantOnce(QStringLiteral("Location"), {{QStringLiteral("LocationCode"), 2}});
    if (values.contains(QStringLiteral("ParticularId")))
        // Named apart from a particular the list gives, whose name is blank.
        plantOnce(QStringLiteral("ItemDesc"), {{QStringLiteral("particularid"), 1},
                                              {QStringLiteral("identifyname"), QStringLiteral("P-1")},
                                              {QStringLiteral("locationcode"), 1}});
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
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key, bool given)
{
    QVariantMap values = valuesTheChecksNeed(reference, given);
    values.insert(reference.column, key);
    if (!reference.kindColumn.isEmpty())
        values.insert(reference.kindColumn, reference.kind);
    plantRow(reference.table, values);
}

db::OrphanRows listedGroup(const QString& table, const QString& column, const QString& key)
{
    db::scanOrphanRows(conn());
    for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
        if (group.table.compare(table, Qt::CaseInsensitive) == 0 && group.column.compare(column, Qt::CaseInsensitive) == 0
            && group.missingKey.trimmed() == key)
            return group;
    throw std::runtime_error("The group is not listed.");
}

QString mendRefusal(const db::OrphanRows& group, const QVariant& entry)
{
    return refusalOf([&] {
        if (entry.isValid())
            db::giveOrphanRows(conn(), group, entry);
        else
            db::takeOutOrphanRows(conn(), group);
    });
}

} // namespace testsupport::orphankinds

namespace testsupport::orphankinds {

namespace {

// The key the kind's row holds as a row of its own list, which its lines
// name: where the kind's table is a list whose mend takes lines out with it.
const QVariant kRowKey = 4242;

struct LineKind {
    QString table;
    QString column;
};

// The lines a row of the kind's table takes with it when the list takes
// the row out, as its mend names them.
QVector<LineKind> linesOf(const db::ScannedReference& reference)
{
    const std::optional<db::OrphanMend> mend = db::orphanMendOf(reference.table, reference.column);
    const std::optional<db::CodeTable> own = db::registeredCodeTable(reference.table);
    QVector<LineKind> lines;
    if (!mend || !own || own->keyColumn.compare(reference.column, Qt::CaseInsensitive) == 0)
        return lines;
    for (const QString& named : mend->linesGoWith) {
        if (named.contains(QLatin1Char('.'))) {
            lines.push_back({named.section(QLatin1Char('.'), 0, 0), named.section(QLatin1Char('.'), 1)});
            continue;
        }
        for (const db::CodeReference& line : db::codeReferences() + db::schemaReferences())
            if (line.table.compare(named, Qt::CaseInsensitive) == 0
                && line.codeTable.compare(own->table, Qt::CaseInsensitive) == 0)
                lines.push_back({line.table, line.column});
    }
    return lines;
}

QVariant keyOfRow(const db::ScannedReference& reference)
{
    const std::optional<db::CodeTable> own = db::registeredCodeTable(reference.table);
    return own && db::isTextColumn(conn(), own->table, own->keyColumn) ? QVariant(QStringLiteral("QL")) : kRowKey;
}

// The columns of each key that tells the table's rows apart: its unique
// keys, and the columns an index over their values names (a name folded).
QVector<QStringList> keysOfRows(const QString& table)
{
    QVector<QStringList> keys = db::uniqueKeysOf(conn(), table);
    const bool server = conn().driver() == db::Driver::PostgreSQL;
    const QStringList definitions = conn().firstColumnTexts(
        server ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() AND "
                                "tablename = lower(?) AND indexdef LIKE 'CREATE UNIQUE%'")
               : QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?) "
                                "AND sql LIKE 'CREATE UNIQUE%'"),
        {table});
    for (const QString& definition : definitions) {
        const QString over = definition.mid(definition.indexOf(QLatin1Char('(')));
        QStringList named;
        for (const ColumnShape& column : columnShapes(table))
            if (QRegularExpression(QStringLiteral("\\b%1\\b").arg(column.name), QRegularExpression::CaseInsensitiveOption)
                    .match(over)
                    .hasMatch())
                named << column.name;
        if (!named.isEmpty())
            keys << named;
    }
    return keys;
}

// Values that make a row of the reference's table differ from the kind's
// row on every key that tells its rows apart and that `kept` is not part
// of: a column of the key holds `distinct`, preferably one no reference of
// the table names; a column naming a list names an entry of it, planted.
void setApart(const db::ScannedReference& reference, const QString& kept, int distinct, QVariantMap& values,
              int depth = 0)
{
    QHash<QString, db::ScannedReference> referencing;
    for (const db::ScannedReference& other : db::scannedReferences(conn()))
        if (other.table.compare(reference.table, Qt::CaseInsensitive) == 0 && other.kindColumn.isEmpty())
            referencing.insert(other.column.toLower(), other);
    for (const QStringList& key : keysOfRows(reference.table)) {
        if (!kept.isEmpty() && key.contains(kept, Qt::CaseInsensitive))
            continue;
        QString varied;
        for (const QString& column : key)
            if (column.compare(reference.column, Qt::CaseInsensitive) != 0 && !referencing.contains(column.toLower())) {
                varied = column;
                break;
            }
        for (const QString& column : key)
            if (varied.isEmpty() && column.compare(reference.column, Qt::CaseInsensitive) != 0)
                varied = column;
        if (varied.isEmpty())
            continue;
        for (const QString& named : values.keys())
            if (named.compare(varied, Qt::CaseInsensitive) == 0)
                values.remove(named);
        values.insert(varied, db::isTextColumn(conn(), reference.table, varied) ? QVariant(QString::number(distinct))
                                                                               : QVariant(distinct));
        const auto list = referencing.constFind(varied.toLower());
        if (list == referencing.cend() || depth > 1)
            continue;
        const QVariant inList = db::isTextColumn(conn(), list->parentTable, list->parentKey)
                                    ? QVariant(QString::number(distinct))
                                    : QVariant(distinct);
        if (testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(list->parentTable, list->parentKey),
                               {inList})
            > 0)
            continue;
        db::ScannedReference entry;
        entry.table = list->parentTable;
        entry.column = list->parentKey;
        QVariantMap entryValues = valuesTheChecksNeed(entry);
        setApart(entry, list->parentKey, distinct, entryValues, depth + 1);
        entryValues.insert(list->parentKey, inList);
        plantRow(list->parentTable, entryValues);
    }
}

} // namespace

void plantKindsRow(const db::ScannedReference& reference, const QVariant& key, bool given)
{
    QVariantMap values = valuesTheChecksNeed(reference, given);
    values.insert(reference.column, key);
    if (!reference.kindColumn.isEmpty())
        values.insert(reference.kindColumn, reference.kind);
    if (!linesOf(reference).isEmpty())
        values.insert(db::registeredCodeTable(reference.table)->keyColumn, keyOfRow(reference));
    plantRow(reference.table, values);
}

RowsBeside plantRowsBeside(const db::ScannedReference& reference)
{
    RowsBeside beside;
    // A table whose rows are told apart by the kind's column alone holds
    // no other row beside the kind's that it would not repeat once cleared.
    bool alone = false;
    for (const QStringList& key : db::uniqueKeysOf(conn(), reference.table))
        alone = alone || (key.size() == 1 && key.constFirst().compare(reference.column, Qt::CaseInsensitive) == 0);
    if (alone)
        return beside;
    // Another row of the table, naming none of the kind's list, apart from
    // the kind's row on every key even once that is left naming none.
    QVariantMap another = valuesTheChecksNeed(reference);
    for (const QString& column : another.keys())
        if (column.compare(reference.column, Qt::CaseInsensitive) == 0)
            another.remove(column);
    // It names an entry of the list that exists, planted apart from the
    // others of the list.
    const auto [named, inList] = keyOf(reference, 3);
    beside.namedEntry = named;
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(reference.parentTable,
                                                                                        reference.parentKey),
                           {inList})
        == 0) {
        db::ScannedReference entry;
        entry.table = reference.parentTable;
        entry.column = reference.parentKey;
        QVariantMap entryValues = valuesTheChecksNeed(entry);
        setApart(entry, reference.parentKey, 3, entryValues, 1);
        entryValues.insert(reference.parentKey, inList);
        plantRow(reference.parentTable, entryValues);
    }
    another.insert(reference.column, beside.namedEntry);
    if (!reference.kindColumn.isEmpty())
        another.insert(reference.kindColumn, reference.kind);
    setApart(reference, QString(), 7, another);
    plantRow(reference.table, another);
    // A row naming a gone key through another reference of the table, apart
    // from the other two on every key.
    for (const db::ScannedReference& other : db::scannedReferences(conn())) {
        if (other.table.compare(reference.table, Qt::CaseInsensitive) != 0
            || other.column.compare(reference.column, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant gone = keyOf(other, 1).first;
        if (!valuesTheChecksNeed(reference).contains(QStringLiteral("ParticularId")))
            plantRowsTheChecksName(other);
        QVariantMap otherKind = valuesTheChecksNeed(other);
        otherKind.insert(other.column, gone);
        if (!other.kindColumn.isEmpty())
            otherKind.insert(other.kindColumn, other.kind);
        setApart(reference, other.column, 8, otherKind);
        plantRow(reference.table, otherKind);
        beside.otherKindsGroup =
            QStringLiteral("%1 %2: 1").arg(kindName(other), gone.toString());
        break;
    }
    // The lines naming the kind's row.
    for (const LineKind& line : linesOf(reference)) {
        db::ScannedReference ofLine;
        ofLine.table = line.table;
        QVariantMap values = valuesTheChecksNeed(ofLine);
        values.insert(line.column, keyOfRow(reference));
        plantRow(line.table, values);
        beside.lineTables << line.table.toLower();
    }
    return beside;
}

bool keepsRepeats(const db::ScannedReference& reference)
{
    if (!db::isTextColumn(conn(), reference.table, reference.column))
        return false;
    for (const QStringList& key : db::uniqueKeysOf(conn(), reference.table))
        if (key.contains(reference.column, Qt::CaseInsensitive))
            return true;
    return false;
}

KeptRepeatRows plantKeptRepeat(const db::ScannedReference& reference, const QVariant& entry)
{
    KeptRepeatRows planted;
    const db::KeyReading reading =
        db::keyReadingOf(conn(), reference.table, reference.column, reference.parentTable, reference.parentKey);
    planted.otherForm = reading.byNumber() ? QStringLiteral("0") + entry.toString() : entry.toString().toLower();
    const std::optional<db::CodeTable> own = db::registeredCodeTable(reference.table);
    const bool lined = own && own->keyColumn.compare(reference.column, Qt::CaseInsensitive) != 0;
    const bool textRows = lined && db::isTextColumn(conn(), own->table, own->keyColumn);
    for (const auto& [key, row] : {std::pair{entry.toString(), 1}, std::pair{planted.otherForm, 2}}) {
        QVariantMap values = valuesTheChecksNeed(reference);
        values.insert(reference.column, key);
        if (!reference.kindColumn.isEmpty())
            values.insert(reference.kindColumn, reference.kind);
        // The key's other columns hold values, where a null would tell the
        // rows apart.
        for (const QStringList& key : db::uniqueKeysOf(conn(), reference.table))
            if (key.contains(reference.column, Qt::CaseInsensitive))
                for (const QString& column : key)
                    if (!values.keys().contains(column, Qt::CaseInsensitive))
                        values.insert(column, db::isTextColumn(conn(), reference.table, column) ? QVariant(QStringLiteral(""))
                                                                                               : QVariant(0));
        if (lined) {
            const QVariant ownKey = textRows ? QVariant(QStringLiteral("QL%1").arg(row)) : QVariant(4240 + row);
            values.insert(own->keyColumn, ownKey);
            (row == 1 ? planted.twinRow : planted.repeatRow) = ownKey;
        }
        plantRow(reference.table, values);
    }
    if (!lined)
        return planted;
    QStringList lines;
    for (const db::CodeReference& line : db::codeReferences() + db::schemaReferences())
        if (line.codeTable.compare(own->table, Qt::CaseInsensitive) == 0)
            lines << QStringLiteral("%1.%2").arg(line.table, line.column);
    const std::optional<db::OrphanMend> mend = db::orphanMendOf(reference.table, reference.column);
    if (mend)
        for (const QString& named : mend->linesJoinedWith)
            lines << named;
    for (const QString& line : lines) {
        db::ScannedReference ofLine;
        ofLine.table = line.section(QLatin1Char('.'), 0, 0);
        QVariantMap values = valuesTheChecksNeed(ofLine);
        values.insert(line.section(QLatin1Char('.'), 1), planted.repeatRow);
        plantRow(ofLine.table, values);
        planted.lines << line.toLower();
    }
    return planted;
}

} // namespace testsupport::orphankinds
