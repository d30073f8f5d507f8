#pragma once

#include <QHash>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace report {

struct FontSpec {
    int size = 9; // points
    bool bold = false;
    bool italic = false;
    QString family;
};

// One line of text across the page; its text may hold placeholders.
struct TextLine {
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
};

// Join: the values' texts one under the other, in row order.
enum class Aggregate { Sum, Count, First, Max, Join };

struct TableColumn {
    QString heading;
    QString field;
    double width = 0; // points; 0 shares what the fixed columns leave
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    bool wrap = true; // a long value runs on to further lines and the row grows; else it is cut with "…"
};

// A total printed under a table column, or in a cross-tab cell.
struct TotalSpec {
    QString field;
    Aggregate function = Aggregate::Sum;
    QString format;
};

struct GroupSpec {
    QString field;
    QString heading;   // text of the group's heading line
    // Label before the group's totals; no footer when empty and no totals.
    // Further lines (after a line break) are printed under the totals, at the right.
    QString footer;
    QVector<TotalSpec> totals;
    bool newPage = false;
};

enum class ItemKind { Text, Picture, Line, Box };

// An item of a free-form record layout, placed relative to the record's corner.
struct RecordItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    QString field;  // picture bytes from this column
    QString file;   // or a picture file, relative to the program's folder
    bool emblem = false; // or the school's emblem
    double lineWidth = 0.5;
};

struct CrossTabSpec {
    QString rowField;
    QString rowLabel;     // text of a row's heading cell; the row field when empty
    QString rowHeading;   // heading over the row labels
    QString columnField;
    // A field whose value, in the first row of each column, heads the
    // column; the column's own value (in columnFormat) when empty.
    QString columnLabel;
    QString columnFormat;
    QString valueField;
    Aggregate function = Aggregate::Sum;
    QString valueFormat;
    double rowWidth = 150;
    double columnWidth = 30;
    // The columns of a band widen to share the page's width.
    bool fillWidth = false;
    bool sortColumns = false;
    bool rowTotals = false;
    bool columnTotals = false;
    QString totalHeading = QStringLiteral("Total");
    // Cells of a row's heading, each under a heading of its own, in place of
    // the single row label; together as wide as their widths.
    QVector<TableColumn> rowColumns;
    // The rows of each value of this field make a cross-tab of their own,
    // with their own columns, under the group heading and on a new page;
    // the groups come in the order the query gives them.
    QString groupField;
    QString groupHeading;
};

enum class BodyKind { Table, Records, CrossTab };

// A report file: the query it runs, the values it declares and the layout
// that prints the rows.
struct ReportDefinition {
    QString fileName;
    QString title;
    QPageLayout pageLayout;

    // The query and its own condition. {?Name} stands for a parameter's
    // value; {STORED NUMBER OF column} for the employee number a staff code
    // kept as text spells (db::storedNumberSql), written for the connection's
    // database.
    QString sql;
    QString where;
    // Name columns the rows are sorted by first, without regard to letter case
    // and alike on every database; then `orderBy`.
    QStringList orderByNames;
    QString orderBy;
    QHash<QString, QString> aliases; // table name (lower case) -> alias in the query
    // {table.column} (lower case) of the fields a record selection compares as
    // the original server compared text: without regard to case or trailing blanks.
    QSet<QString> looseTextFields;
    QString procedure;
    QStringList sort; // fields the rows are sorted by after the query

    QMap<QString, QString> formulas;   // declared names with their default texts
    QMap<QString, QString> parameters;
    QHash<QString, QHash<QString, QString>> valueMaps; // field (lower case) -> value -> shown text

    bool schoolHeading = false;
    QVector<TextLine> heading;
    bool pageNumbers = true;
    bool printDate = true;
    QString noRowsText;

    BodyKind body = BodyKind::Table;
    QVector<TableColumn> columns;
    QVector<GroupSpec> groups;
    QVector<TotalSpec> totals;
    QString totalsLabel = QStringLiteral("Total");

    double recordHeight = 100;
    int across = 1;
    double gap = 10;
    bool recordPerPage = false;
    QVector<RecordItem> items;

    CrossTabSpec crossTab;

    QVector<TextLine> summary;

    // Throws ReportError when the file is missing or not a report.
    static ReportDefinition load(const QString& path);
    static ReportDefinition parse(const QByteArray& json, const QString& fileName);
};

} // namespace report
