/*
 * Turns a report file, which is a JSON object, into a ReportDefinition, or throws a ReportError
 * that names the file. load reads the bytes and passes them to parse, which takes the page, the
 * query, the declared values, the heading and the footer in turn and then exactly one body: table,
 * records or cross-tab. Objects of a fixed shape refuse entries they do not know, so a misspelt
 * key stops the report, while a known key with a value of the wrong JSON type is read as if it
 * were absent. Whether the query really gives the fields named in the layout is not checked here.
 */
#include "platform/report/report_definition.h"

#include "platform/report/report_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>

namespace report {

namespace {

// Carries the file name so that each complaint can name it. The methods that take a
// ReportDefinition write straight into it as they go; a throw halfway does no harm, because parse
// holds that definition as a local and returns it only when everything has been read.
class Reader {
public:
    explicit Reader(const QString& fileName) : m_fileName(fileName) {}

    // The noreturn mark lets alignment and aggregate end in a call to this without a return value
    // after it, so this must go on throwing on every path.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("The report file %1 is not valid: %2.").arg(m_fileName, what));
    }

    // Keys are compared with regard to case, so "Title" is refused where "title" is known. An
    // empty object passes, which is why callers can hand in an optional part without first asking
    // whether the file has it. A new entry in the file format must be added to the list at the
    // call as well as read.
    void checkKeys(const QJsonObject& object, const QStringList& known, const QString& where) const
    {
        for (const QString& key : object.keys())
            if (!known.contains(key))
                fail(QStringLiteral("unknown entry \"%1\" in %2").arg(key, where));
    }

    // A missing value means left, and case does not matter. The vertical part is the caller's
    // choice: centred for table columns, top for record items and none for text lines.
    Qt::Alignment alignment(const QJsonValue& value, Qt::Alignment vertical) const
    {
        const QString text = value.toString(QStringLiteral("left")).toLower();
        if (text == QLatin1String("left"))
            return Qt::AlignLeft | vertical;
        if (text == QLatin1String("center") || text == QLatin1String("centre"))
            return Qt::AlignHCenter | vertical;
        if (text == QLatin1String("right"))
            return Qt::AlignRight | vertical;
        fail(QStringLiteral("alignment \"%1\"").arg(text));
    }

    // A missing function means a sum, for totals and cross-tabs alike. crossTab relies on this
    // when it decides whether a value field is required.
    Aggregate aggregate(const QJsonValue& value) const
    {
        const QString text = value.toString(QStringLiteral("sum")).toLower();
        if (text == QLatin1String("sum"))
            return Aggregate::Sum;
        if (text == QLatin1String("count"))
            return Aggregate::Count;
        if (text == QLatin1String("first"))
            return Aggregate::First;
        if (text == QLatin1String("max"))
            return Aggregate::Max;
        if (text == QLatin1String("join"))
            return Aggregate::Join;
        fail(QStringLiteral("total function \"%1\"").arg(text));
    }

    // Entries that are absent keep the value from base; with no base given, those are the defaults
    // of FontSpec. The size must be a whole number: toInt gives the default for 9.5 instead of
    // rounding it.
    static FontSpec font(const QJsonObject& object, const FontSpec& base = {})
    {
        FontSpec spec = base;
        spec.size = object.value(QStringLiteral("size")).toInt(base.size);
        spec.bold = object.value(QStringLiteral("bold")).toBool(base.bold);
        spec.italic = object.value(QStringLiteral("italic")).toBool(base.italic);
        spec.family = object.value(QStringLiteral("font")).toString(base.family);
        return spec;
    }

    QVector<TextLine> lines(const QJsonValue& value) const
    {
        QVector<TextLine> result;
        for (const QJsonValue& entry : value.toArray()) {
            // A bare string is short for an object with only a "text" entry: both give a
            // left-aligned line in the default font.
            if (entry.isString()) {
                result.append({entry.toString(), {}, Qt::AlignLeft});
                continue;
            }
            const QJsonObject object = entry.toObject();
            checkKeys(object, {"text", "size", "bold", "italic", "font", "align"}, QStringLiteral("a text line"));
            result.append({object.value(QStringLiteral("text")).toString(), font(object),
                           alignment(object.value(QStringLiteral("align")), {})});
        }
        return result;
    }

    QVector<TotalSpec> totals(const QJsonValue& value) const
    {
        QVector<TotalSpec> result;
        for (const QJsonValue& entry : value.toArray()) {
            const QJsonObject object = entry.toObject();
            checkKeys(object, {"field", "function", "format"}, QStringLiteral("a total"));
            TotalSpec total;
            total.field = object.value(QStringLiteral("field")).toString();
            total.function = aggregate(object.value(QStringLiteral("function")));
            total.format = object.value(QStringLiteral("format")).toString();
            // The field is required even for a count, although a cross-tab that counts can do
            // without its value field.
            if (total.field.isEmpty())
                fail(QStringLiteral("a total without a field"));
            result.append(total);
        }
        return result;
    }

    // Serves both the table and the row columns of a cross-tab, so it demands neither a field nor
    // a width. A width of 0 is allowed in a table, while crossTab refuses it afterwards for its
    // own columns.
    QVector<TableColumn> columns(const QJsonValue& value) const
    {
        QVector<TableColumn> result;
        for (const QJsonValue& entry : value.toArray()) {
            const QJsonObject column = entry.toObject();
            checkKeys(column, {"heading", "field", "width", "align", "format", "wrap"}, QStringLiteral("a column"));
            TableColumn spec;
            spec.heading = column.value(QStringLiteral("heading")).toString();
            spec.field = column.value(QStringLiteral("field")).toString();
            spec.width = column.value(QStringLiteral("width")).toDouble(0);
            spec.align = alignment(column.value(QStringLiteral("align")), Qt::AlignVCenter);
            spec.format = column.value(QStringLiteral("format")).toString();
            spec.wrap = column.value(QStringLiteral("wrap")).toBool(true);
            result.append(spec);
        }
        return result;
    }

    void table(const QJsonObject& object, ReportDefinition& definition) const
    {
        checkKeys(object, {"columns", "groups", "totals", "totalsLabel"}, QStringLiteral("the table"));
        definition.columns = columns(object.value(QStringLiteral("columns")));
        // A missing "columns" entry, an empty array and a value that is not an array all end here,
        // since each is read as an empty list.
        if (definition.columns.isEmpty())
            fail(QStringLiteral("the table has no columns"));
        for (const QJsonValue& entry : object.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject group = entry.toObject();
            checkKeys(group, {"field", "heading", "footer", "totals", "newPage"}, QStringLiteral("a group"));
            GroupSpec spec;
            spec.field = group.value(QStringLiteral("field")).toString();
            spec.heading = group.value(QStringLiteral("heading")).toString();
            spec.footer = group.value(QStringLiteral("footer")).toString();
            spec.totals = totals(group.value(QStringLiteral("totals")));
            spec.newPage = group.value(QStringLiteral("newPage")).toBool(false);
            if (spec.field.isEmpty())
                fail(QStringLiteral("a group without a field"));
            // Groups are kept in the order the file lists them.
            definition.groups.append(spec);
        }
        definition.totals = totals(object.value(QStringLiteral("totals")));
        // Passing the member's present value as the default keeps that default in one place, the
        // struct's declaration. An empty string in the file is still a value and replaces it.
        definition.totalsLabel = object.value(QStringLiteral("totalsLabel")).toString(definition.totalsLabel);
    }

    void records(const QJsonObject& object, ReportDefinition& definition) const
    {
        checkKeys(object, {"height", "across", "gap", "perPage", "items"}, QStringLiteral("the record layout"));
        definition.recordHeight = object.value(QStringLiteral("height")).toDouble(definition.recordHeight);
        // There is at least one record across: 0 or -2 becomes 1, and so does a number that is not
        // whole, such as 2.5, through the default of toInt.
        definition.across = qMax(1, object.value(QStringLiteral("across")).toInt(1));
        definition.gap = object.value(QStringLiteral("gap")).toDouble(definition.gap);
        definition.recordPerPage = object.value(QStringLiteral("perPage")).toBool(false);
        for (const QJsonValue& entry : object.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = entry.toObject();
            checkKeys(item,
                      {"kind", "x", "y", "w", "h", "text", "size", "bold", "italic", "font", "align", "wrap", "field",
                       "file", "emblem", "lineWidth"},
                      QStringLiteral("a record item"));
            RecordItem spec;
            // Unlike alignments and total functions, the kind is matched with regard to case, so
            // "Text" is refused. An item without a kind is a text.
            const QString kind = item.value(QStringLiteral("kind")).toString(QStringLiteral("text"));
            if (kind == QLatin1String("text"))
                spec.kind = ItemKind::Text;
            else if (kind == QLatin1String("picture"))
                spec.kind = ItemKind::Picture;
            else if (kind == QLatin1String("line"))
                spec.kind = ItemKind::Line;
            else if (kind == QLatin1String("box"))
                spec.kind = ItemKind::Box;
            else
                fail(QStringLiteral("item kind \"%1\"").arg(kind));
            // A missing coordinate or size counts as 0, so an item with only a "w" of 200 gets a
            // rectangle 200 wide and 0 high at the record's corner.
            spec.rect = QRectF(item.value(QStringLiteral("x")).toDouble(), item.value(QStringLiteral("y")).toDouble(),
                               item.value(QStringLiteral("w")).toDouble(), item.value(QStringLiteral("h")).toDouble());
            // The remaining entries are read whatever the kind is. A "lineWidth" on a text item is
            // therefore stored and not refused.
            spec.text = item.value(QStringLiteral("text")).toString();
            spec.font = font(item);
            spec.align = alignment(item.value(QStringLiteral("align")), Qt::AlignTop);
            spec.wrap = item.value(QStringLiteral("wrap")).toBool(true);
            spec.field = item.value(QStringLiteral("field")).toString();
            spec.file = item.value(QStringLiteral("file")).toString();
            spec.emblem = item.value(QStringLiteral("emblem")).toBool(false);
            spec.lineWidth = item.value(QStringLiteral("lineWidth")).toDouble(spec.lineWidth);
            definition.items.append(spec);
        }
    }

    void crossTab(const QJsonObject& object, ReportDefinition& definition) const
    {
        checkKeys(object,
                  {"row", "rowLabel", "rowHeading", "column", "columnLabel", "columnFormat", "value", "function", "valueFormat",
                   "rowWidth", "columnWidth", "fillWidth", "sortColumns", "rowTotals", "columnTotals", "totalHeading", "rowColumns",
                   "group", "groupHeading"},
                  QStringLiteral("the cross-tab"));
        // A reference into the definition, so the widths and the total heading below can use the
        // struct's own values as their defaults.
        CrossTabSpec& spec = definition.crossTab;
        spec.rowField = object.value(QStringLiteral("row")).toString();
        spec.rowLabel = object.value(QStringLiteral("rowLabel")).toString();
        spec.rowHeading = object.value(QStringLiteral("rowHeading")).toString();
        spec.columnField = object.value(QStringLiteral("column")).toString();
        spec.columnFormat = object.value(QStringLiteral("columnFormat")).toString();
        spec.columnLabel = object.value(QStringLiteral("columnLabel")).toString();
        spec.valueField = object.value(QStringLiteral("value")).toString();
        spec.function = aggregate(object.value(QStringLiteral("function")));
        spec.valueFormat = object.value(QStringLiteral("valueFormat")).toString();
        spec.rowWidth = object.value(QStringLiteral("rowWidth")).toDouble(spec.rowWidth);
        spec.columnWidth = object.value(QStringLiteral("columnWidth")).toDouble(spec.columnWidth);
        spec.fillWidth = object.value(QStringLiteral("fillWidth")).toBool(false);
        spec.sortColumns = object.value(QStringLiteral("sortColumns")).toBool(false);
        spec.rowTotals = object.value(QStringLiteral("rowTotals")).toBool(false);
        spec.columnTotals = object.value(QStringLiteral("columnTotals")).toBool(false);
        spec.totalHeading = object.value(QStringLiteral("totalHeading")).toString(spec.totalHeading);
        spec.rowColumns = columns(object.value(QStringLiteral("rowColumns")));
        spec.groupField = object.value(QStringLiteral("group")).toString();
        spec.groupHeading = object.value(QStringLiteral("groupHeading")).toString();
        // Row columns decide the width of the row heading themselves: columns of 60 and 90 make it
        // 150, whatever "rowWidth" says. The sum must start from 0, because rowWidth already holds
        // the file's value or the default of 150, which would otherwise be added on top.
        if (!spec.rowColumns.isEmpty()) {
            spec.rowWidth = 0;
            for (const TableColumn& column : spec.rowColumns) {
                // A width of 0 cannot mean a share of the remaining space here, since the row
                // heading's width is the plain sum of these widths.
                if (column.width <= 0 || column.field.isEmpty())
                    fail(QStringLiteral("each of the cross-tab's row columns needs a field and a width above 0"));
                spec.rowWidth += column.width;
            }
        }
        // Tested after the sum so that it holds for either way of setting the row width; a
        // "rowWidth" of 0 is accepted when row columns replace it.
        if (spec.rowWidth <= 0 || spec.columnWidth <= 0)
            fail(QStringLiteral("the cross-tab's widths must be above 0"));
        if (spec.rowField.isEmpty() || spec.columnField.isEmpty())
            fail(QStringLiteral("the cross-tab needs a row and a column field"));
        // Only a count works without a value. As a missing function is read as a sum, a cross-tab
        // that names neither a function nor a value is refused.
        if (spec.valueField.isEmpty() && spec.function != Aggregate::Count)
            fail(QStringLiteral("the cross-tab needs a value field"));
    }

    // An empty object gives A4 portrait with margins of 36 points, which is what a report without
    // a "page" entry gets. The size may be written in any case, but the orientation must be in
    // lower case.
    QPageLayout page(const QJsonObject& object) const
    {
        checkKeys(object, {"size", "orientation", "margin"}, QStringLiteral("the page"));
        const QString size = object.value(QStringLiteral("size")).toString(QStringLiteral("A4")).toUpper();
        QPageSize pageSize(QPageSize::A4);
        if (size == QLatin1String("A5"))
            pageSize = QPageSize(QPageSize::A5);
        else if (size == QLatin1String("A3"))
            pageSize = QPageSize(QPageSize::A3);
        else if (size == QLatin1String("LETTER"))
            pageSize = QPageSize(QPageSize::Letter);
        else if (size == QLatin1String("LEGAL"))
            pageSize = QPageSize(QPageSize::Legal);
        else if (size != QLatin1String("A4"))
            fail(QStringLiteral("page size \"%1\"").arg(size));
        const QString orientation = object.value(QStringLiteral("orientation")).toString(QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(QStringLiteral("orientation \"%1\"").arg(orientation));
        const double margin = object.value(QStringLiteral("margin")).toDouble(36);
        // QPageLayout takes the size in its upright form and swaps the sides itself for landscape:
        // A4, 595 by 842 points, becomes 842 by 595. The one margin applies to all four sides.
        return QPageLayout(pageSize,
                           orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
    }

private:
    QString m_fileName;
};

// Reads name and text pairs whose names the file chooses freely, so there is no list of known
// keys. The map is ordered by name, not as in the file. A value that is not a string, such as the
// number 5, leaves its name declared with an empty text; numbers must be quoted.
QMap<QString, QString> declaredValues(const QJsonValue& value)
{
    QMap<QString, QString> result;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), it.value().toString());
    return result;
}

} // namespace

ReportDefinition ReportDefinition::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file %1 could not be opened: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Only the bare file name goes on to parse, so complaints about the content show that, while a
    // failure to open shows the whole path.
    return parse(file.readAll(), QFileInfo(path).fileName());
}

ReportDefinition ReportDefinition::parse(const QByteArray& json, const QString& fileName)
{
    Reader reader(fileName);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // fromJson gives a null document when the text is not valid JSON, and only then do the error's
    // text and offset mean anything.
    if (document.isNull())
        reader.fail(QStringLiteral("%1 at character %2").arg(error.errorString()).arg(error.offset));
    // If the top level is an array, object() gives an empty object; the file is then refused
    // further down for having no query.
    const QJsonObject root = document.object();
    reader.checkKeys(root,
                     {"title", "page", "query", "sort", "formulas", "parameters", "valueMaps", "header", "footer",
                      "noRows", "table", "records", "crosstab", "summary"},
                     QStringLiteral("the report"));

    ReportDefinition definition;
    definition.fileName = fileName;
    // A report without a title goes by its file name.
    definition.title = root.value(QStringLiteral("title")).toString(fileName);
    definition.pageLayout = reader.page(root.value(QStringLiteral("page")).toObject());

    const QJsonObject query = root.value(QStringLiteral("query")).toObject();
    reader.checkKeys(query, {"sql", "where", "orderByNames", "orderBy", "aliases", "procedure", "textFields"}, QStringLiteral("the query"));
    definition.sql = query.value(QStringLiteral("sql")).toString();
    definition.where = query.value(QStringLiteral("where")).toString();
    for (const QJsonValue& name : query.value(QStringLiteral("orderByNames")).toArray())
        definition.orderByNames.append(name.toString());
    definition.orderBy = query.value(QStringLiteral("orderBy")).toString();
    definition.procedure = query.value(QStringLiteral("procedure")).toString();
    const QJsonObject aliases = query.value(QStringLiteral("aliases")).toObject();
    // Table names are stored in lower case, so lookups must lower theirs too. Names that differ
    // only in case fall together, and the one inserted last wins.
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        definition.aliases.insert(it.key().toLower(), it.value().toString());
    for (const QJsonValue& field : query.value(QStringLiteral("textFields")).toArray())
        definition.looseTextFields.insert(field.toString().toLower());
    // Either a query or a procedure is enough. A file that gives both passes this test, and both
    // are kept.
    if (definition.sql.isEmpty() && definition.procedure.isEmpty())
        reader.fail(QStringLiteral("it has no query"));

    for (const QJsonValue& field : root.value(QStringLiteral("sort")).toArray())
        definition.sort.append(field.toString());
    definition.formulas = declaredValues(root.value(QStringLiteral("formulas")));
    definition.parameters = declaredValues(root.value(QStringLiteral("parameters")));
    const QJsonObject maps = root.value(QStringLiteral("valueMaps")).toObject();
    // Only the field name is lowered; the values inside keep their case. {"Status": {"A":
    // "Active"}} is stored under "status", where "A" finds "Active" but "a" finds nothing.
    for (auto it = maps.begin(); it != maps.end(); ++it) {
        QHash<QString, QString> map;
        const QJsonObject entries = it.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            map.insert(entry.key(), entry.value().toString());
        definition.valueMaps.insert(it.key().toLower(), map);
    }

    const QJsonObject header = root.value(QStringLiteral("header")).toObject();
    reader.checkKeys(header, {"school", "lines"}, QStringLiteral("the header"));
    definition.schoolHeading = header.value(QStringLiteral("school")).toBool(false);
    definition.heading = reader.lines(header.value(QStringLiteral("lines")));
    const QJsonObject footer = root.value(QStringLiteral("footer")).toObject();
    reader.checkKeys(footer, {"pageNumbers", "printDate"}, QStringLiteral("the footer"));
    // Page numbers and the print date are on unless the file turns them off, even when it has no
    // footer entry; the school heading above is off unless asked for.
    definition.pageNumbers = footer.value(QStringLiteral("pageNumbers")).toBool(true);
    definition.printDate = footer.value(QStringLiteral("printDate")).toBool(true);
    definition.noRowsText = root.value(QStringLiteral("noRows")).toString();
    definition.summary = reader.lines(root.value(QStringLiteral("summary")));

    // Presence is counted, not content, so an empty "records" object is a body. A file with
    // "table" and "crosstab" gives 2 and one with no body gives 0, and both are refused before any
    // body is read.
    const int bodies = int(root.contains(QStringLiteral("table"))) + int(root.contains(QStringLiteral("records")))
                       + int(root.contains(QStringLiteral("crosstab")));
    if (bodies != 1)
        reader.fail(QStringLiteral("it needs exactly one of \"table\", \"records\" and \"crosstab\""));
    // As exactly one body is present, the last branch can only be the cross-tab and needs no test
    // of its own. A new kind of body has to be added to the known entries, the count and this
    // chain together.
    if (root.contains(QStringLiteral("table"))) {
        definition.body = BodyKind::Table;
        reader.table(root.value(QStringLiteral("table")).toObject(), definition);
    } else if (root.contains(QStringLiteral("records"))) {
        definition.body = BodyKind::Records;
        reader.records(root.value(QStringLiteral("records")).toObject(), definition);
    } else {
        definition.body = BodyKind::CrossTab;
        reader.crossTab(root.value(QStringLiteral("crosstab")).toObject(), definition);
    }
    return definition;
}

} // namespace report
