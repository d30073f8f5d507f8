/*
 * Turns a report definition and its query rows into pages of positioned texts, lines, boxes and
 * pictures, measured in page points from the top down. One Layouter does one report: it checks the
 * field names, begins a page, lays out the body as a table, records or a cross-tab, and ends with
 * the summary lines. All drawing goes to the last page at a shared vertical position, and a block
 * asks for room before it is placed, so that a full page is closed and the next begun with its
 * headings repeated. Texts with placeholders take the values of a shared current row, which has to
 * be set before they are expanded.
 */
#include "platform/report/report_layout.h"

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/letterhead_layout.h"
#include "platform/report/text_fit.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <map>

namespace report {

namespace {

// A single line takes 1.45 times its font's height: a font 10 points high gives a row of 14.5, of
// which 4.5 is space around the text.
constexpr double kRowSpacing = 1.45;
// Table cells lose this on both sides, so a column of 60 leaves 54 for text; a cross-tab cell
// loses it once when its text is fitted.
constexpr double kCellPadding = 3;
// A cross-tab cell's text shrinks no further than this to keep its words whole.
constexpr int kSmallestCellPoints = 6;

// A running total of one field: exact sums, counts, the first and the largest value.
struct Accumulator {
    Decimal sum;
    // Values that were not null, numeric or not. Zero means nothing was added, which the cross-tab
    // shows as a blank cell.
    int count = 0;
    QVariant first;
    QVariant largest;
    // Each added value in order, kept for Join, which cannot be worked out from the other fields.
    QVariantList all;

    // Takes one value into all the functions at once, since the function is not known until text()
    // is called.
    void add(const QVariant& value)
    {
        // Nulls leave no trace: the values 5, null and 7 give a count of 2, and a null in the
        // first row does not become the "first" value.
        if (value.isNull() || !value.isValid())
            return;
        all << value;
        bool ok = false;
        // A value that is no number is left out of the sum but still counts and still competes for
        // first and largest.
        const Decimal number = Decimal::fromValue(value, &ok);
        if (ok)
            sum += number;
        if (count == 0)
            first = value;
        // The count is tested first because the largest value holds nothing to compare with until
        // one value is in.
        if (count == 0 || compareValues(value, largest) > 0)
            largest = value;
        ++count;
    }

    QString text(Aggregate function, const QString& format) const
    {
        switch (function) {
        case Aggregate::Sum:
            return formatAmount(sum, format);
        case Aggregate::Count:
            return QString::number(count);
        case Aggregate::First:
            return formatValue(first, format);
        case Aggregate::Max:
            return formatValue(largest, format);
        case Aggregate::Join: {
            QStringList texts;
            for (const QVariant& value : all)
                texts << formatValue(value, format);
            // One value a line; the line breaks survive into the cell, where wrapping treats each
            // part separately.
            return texts.join(QLatin1Char('\n'));
        }
        }
        return {};
    }
};

// The working state of one layout. It refers to the definition, data and context without copying
// them, so they must outlive it, and run() may be called once because it moves the document out.
class Layouter {
public:
    Layouter(const ReportDefinition& definition, const ReportData& data, const LayoutContext& context)
        : m_definition(definition), m_data(data), m_context(context)
    {
        // The context's values are copied, then pointed at this report's rows and value maps, so
        // the caller's own values stay as they were.
        m_values = context.values;
        m_values.data = &data;
        m_values.valueMaps = definition.valueMaps;
        m_document.title = definition.title;
        m_document.pageLayout = definition.pageLayout;
        // The area inside which everything is placed; page headings, footers and column widths are
        // all measured from it.
        m_content = definition.pageLayout.paintRectPoints();
    }

    ReportDocument run()
    {
        // Before any page is begun, so an unknown field ends the layout with a ReportError rather
        // than part way through a document.
        checkFields();
        newPage();
        // A table says it has no rows under its column headings.
        if (m_definition.body != BodyKind::Table)
            noRowsLine();
        switch (m_definition.body) {
        case BodyKind::Table:
            table();
            break;
        case BodyKind::Records:
            records();
            break;
        case BodyKind::CrossTab:
            crossTab();
            break;
        }
        // Summary texts are expanded against the first data row, or against row -1 when the query
        // gave none.
        m_row = m_data.rows.isEmpty() ? -1 : 0;
        for (const TextLine& line : m_definition.summary)
            addLine(expand(line.text), line.font, line.align);
        // newPage() records the used height of the page it leaves; the last page is left by
        // nobody, so it is recorded here.
        page().usedTo = m_y;
        return std::move(m_document);
    }

private:
    // A report file naming a field its query does not give is a mistake to show,
    // not a column of blanks or a silently wrong total.
    void checkFields() const
    {
        // An empty name passes, because several fields are optional, such as the cross-tab's group
        // and value fields.
        auto require = [this](const QString& field) {
            if (!field.isEmpty() && m_data.column(field) < 0)
                throw ReportError(QStringLiteral("The report %1 uses the field \"%2\", which its query does not give.")
                                      .arg(m_definition.fileName, field));
        };
        for (const TableColumn& column : m_definition.columns)
            if (!column.field.contains(QLatin1Char('{')))
                require(column.field);
        for (const GroupSpec& group : m_definition.groups) {
            require(group.field);
            for (const TotalSpec& total : group.totals)
                require(total.field);
        }
        for (const TotalSpec& total : m_definition.totals)
            require(total.field);
        if (m_definition.body == BodyKind::CrossTab) {
            require(m_definition.crossTab.rowField);
            require(m_definition.crossTab.columnField);
            require(m_definition.crossTab.valueField);
            require(m_definition.crossTab.groupField);
            for (const TableColumn& column : m_definition.crossTab.rowColumns)
                require(column.field);
        }
    }

    QFont font(const FontSpec& spec) const { return reportFont(spec.size, spec.bold, spec.italic, spec.family); }

    static QFontMetricsF metrics(const QFont& font) { return fontMetrics(font); }

    // The text as it stands when it fits the width, else cut with "…" where the width ends.
    static QString elided(const QString& value, const QFont& font, double width)
    {
        if (!value.contains(QLatin1Char('\n')) && fitsWidth(value, font, width))
            return value;
        // The cut text differs from the value, and text() recognises by that difference that
        // something was lost.
        return metrics(font).elidedText(value, Qt::ElideRight, width);
    }

    double lineHeight(const QFont& font) { return metrics(font).height() * kRowSpacing; }

    // Hands the current row over on each call, so a caller that sets m_row first gets that row's
    // values and one that forgets gets those of the row used last.
    QString expand(const QString& text)
    {
        m_values.row = m_row;
        return expandText(text, m_values);
    }

    ReportPage& page() { return m_document.pages.last(); }

    // Adds a text to the current page without moving m_y. Callers that have already wrapped or
    // fitted the value pass elide as false, so that it is not cut a second time.
    void text(const QRectF& rect, const QString& value, const QFont& font, int flags, bool elide = true)
    {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.rect = rect;
        item.font = font;
        item.flags = flags;
        // Page numbers are not filled in during layout, as the number of pages is known only at
        // the end. Such a text is marked and kept whole, since its final width cannot be measured
        // yet.
        item.hasPageNumbers = value.contains(QLatin1Char('{'));
        item.text = elide && !item.hasPageNumbers
                        ? elided(value, font, rect.width())
                        : value;
        // Collects the full value of each shortened text, so that the loss can be seen in the
        // finished document.
        if (item.text != value)
            m_document.cutTexts << value;
        page().items.append(std::move(item));
    }

    // Lines of text across the page, wrapped to its width.
    void wrappedLine(const QString& value, const QFont& lineFont, Qt::Alignment align, double indent = 0)
    {
        const double width = m_content.width() - indent;
        // An empty value still counts as one line, so a blank text in a definition leaves a gap of
        // one line height.
        const QStringList lines = value.isEmpty() ? QStringList{QString()} : wrapLines(value, lineFont, width);
        // Several lines are set close together and the spacing of a single line is added once
        // around them: with a font height of 10 and two lines measuring 20, the block is 20 + 14.5
        // - 10 = 24.5 high.
        const double height = lines.size() < 2 ? lineHeight(lineFont)
                                               : linesHeight(lineFont, int(lines.size())) + lineHeight(lineFont)
                                                     - metrics(lineFont).height();
        // This may begin a page and change m_y, so it has to come before the rectangle is built.
        ensure(height);
        text(QRectF(m_content.left() + indent, m_y, width, height), lines.join(QLatin1Char('\n')), lineFont,
             int(align | Qt::AlignVCenter), false);
        m_y += height;
    }

    void noRowsLine()
    {
        if (m_data.rows.isEmpty() && !m_definition.noRowsText.isEmpty())
            addLine(expand(m_definition.noRowsText), {}, Qt::AlignLeft);
    }

    void line(const QPointF& from, const QPointF& to, double width = 0.5)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        // The rectangle carries the two end points, its top left as the start and its bottom right
        // as the end; level lines have a height of zero.
        item.rect = QRectF(from, to);
        item.lineWidth = width;
        page().items.append(std::move(item));
    }

    void box(const QRectF& rect, double width)
    {
        PageItem item;
        item.kind = PageItem::Kind::Box;
        item.rect = rect;
        item.lineWidth = width;
        page().items.append(std::move(item));
    }

    void picture(const QRectF& rect, const QImage& image)
    {
        // A missing picture leaves its place empty. The test also keeps pictureItem() from scaling
        // an image without a size.
        if (!image.isNull())
            page().items.append(pictureItem(rect, image));
    }

    // Text wrapped within the box and cut with "…" where the box ends.
    void boxedText(const QRectF& rect, const QString& value, const QFont& font, int flags)
    {
        // The final length of a text with page numbers is unknown, so it cannot be fitted here; it
        // is passed on whole with the flag to wrap it when it is drawn.
        if (value.contains(QLatin1Char('{'))) {
            text(rect, value, font, flags | int(Qt::TextWordWrap), false);
            return;
        }
        const QString fitted = fitText(value, font, rect.width(), rect.height());
        // The ellipsis at the end shows that the text was cut, unless the value ended with one
        // itself.
        if (fitted.endsWith(QChar(0x2026)) && !value.endsWith(QChar(0x2026)))
            m_document.cutTexts << value;
        text(rect, fitted, font, flags, false);
    }

    void addLine(const QString& value, const FontSpec& spec, Qt::Alignment align)
    {
        wrappedLine(value, font(spec), align);
    }

    // asked: the report begins a page here, not the last page being full.
    void newPage(bool asked = false)
    {
        // Must come before the append, after which page() already means the new page.
        if (!m_document.pages.isEmpty())
            page().usedTo = m_y;
        m_document.pages.append(ReportPage());
        page().askedFor = asked;
        m_y = m_content.top();
        pageHeading();
        // The footer is placed now although it stands at the bottom, because it decides where the
        // body has to end.
        pageFooter();
        page().bodyTop = m_bodyTop;
        page().bodyBottom = m_bodyBottom;
        // Last, because the repeated headings are body content: they start at m_y and test their
        // height against the limits set just before.
        if (m_repeatHeading)
            m_repeatHeading();
    }

    // Begins a page when the next block would pass the end of the body. With the end at 800 and
    // m_y at 790, a row of 14.5 would reach 804.5 and moves over. The rectangle of the block must
    // be built after this call.
    void ensure(double height)
    {
        // At the very top of the body no page is begun, since a block too high for an empty page
        // would gain nothing and leave a blank page behind.
        if (m_y + height > m_bodyBottom && m_y > m_bodyTop + 0.01)
            newPage();
    }

    void pageHeading()
    {
        // The letterhead reports the height it used, and 4 points of space follow it.
        if (m_definition.schoolHeading)
            m_y += placeLetterhead(m_context.letterhead, m_content, m_y, page().items) + 4;
        for (const TextLine& heading : m_definition.heading) {
            const QFont headingFont = font(heading.font);
            const QString value = expand(heading.text);
            // A heading with page numbers keeps to one line, because it cannot be wrapped before
            // its final text is known.
            if (value.contains(QLatin1Char('{'))) {
                const double height = lineHeight(headingFont);
                text(QRectF(m_content.left(), m_y, m_content.width(), height), value, headingFont,
                     int(heading.align | Qt::AlignVCenter));
                m_y += height;
            } else {
                const QStringList lines = wrapLines(value, headingFont, m_content.width());
                // At least one line is allowed for, so a heading that expands to nothing still
                // takes its height.
                const double height = lineHeight(headingFont) * std::max(1, int(lines.size()));
                text(QRectF(m_content.left(), m_y, m_content.width(), height), lines.join(QLatin1Char('\n')),
                     headingFont, int(heading.align | Qt::AlignVCenter), false);
                m_y += height;
            }
        }
        // The rule closes the heading and is left out when there is nothing above it.
        if (m_definition.schoolHeading || !m_definition.heading.isEmpty()) {
            m_y += 2;
            line(QPointF(m_content.left(), m_y), QPointF(m_content.right(), m_y), 1);
            m_y += 6;
        }
        // The heading's height can differ from page to page with its expanded text, so the top of
        // the body is taken anew on each page.
        m_bodyTop = m_y;
    }

    void pageFooter()
    {
        const QFont footerFont = reportFont(8);
        const double height = lineHeight(footerFont);
        // Without a footer the body may use the whole height of the content area.
        m_bodyBottom = m_content.bottom();
        if (!m_definition.pageNumbers && !m_definition.printDate)
            return;
        const double top = m_content.bottom() - height;
        // The body ends 6 points above the footer text and the rule stands 2 points above it,
        // which leaves 4 points between the last row and the rule.
        m_bodyBottom = top - 6;
        line(QPointF(m_content.left(), top - 2), QPointF(m_content.right(), top - 2), 0.5);
        const QRectF rect(m_content.left(), top, m_content.width(), height);
        // The date and the page number share one rectangle, one aligned left and the other right,
        // so they stand on the same line.
        if (m_definition.printDate)
            text(rect, QStringLiteral("Printed on %1").arg(formatValue(m_values.printDate, QString())), footerFont,
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        if (m_definition.pageNumbers)
            text(rect, QStringLiteral("Page {PageNumber} of {PageCount}"), footerFont,
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // ---- tabular list -------------------------------------------------

    struct ColumnPlace {
        double left = 0;
        double width = 0;
    };

    // Columns without a width share what the fixed ones leave. In 500 points, one column of 100
    // and two without a width give 100, 200 and 200.
    QVector<ColumnPlace> placeColumns() const
    {
        double fixed = 0;
        int shared = 0;
        for (const TableColumn& column : m_definition.columns) {
            fixed += column.width;
            shared += column.width <= 0 ? 1 : 0;
        }
        const double free = std::max(0.0, m_content.width() - fixed);
        const double sharedWidth = shared > 0 ? free / shared : 0;
        const double total = fixed + sharedWidth * shared;
        // Columns that are too wide together are all narrowed by the same factor: fixed widths of
        // 600 in 500 points are scaled by 0.83. Narrower tables are not stretched.
        const double scale = total > m_content.width() ? m_content.width() / total : 1.0;
        QVector<ColumnPlace> places;
        double left = m_content.left();
        for (const TableColumn& column : m_definition.columns) {
            const double width = (column.width > 0 ? column.width : sharedWidth) * scale;
            places.append({left, width});
            left += width;
        }
        return places;
    }

    // Draws one line of cells at m_y and moves m_y down by the height. It never begins a page, so
    // callers make room first.
    void tableCells(const QStringList& cells, const QFont& cellFont, double height)
    {
        for (int i = 0; i < cells.size() && i < m_places.size(); ++i) {
            // Empty cells add no item; tableRow() relies on this when it clears the wrapped cells
            // that it draws itself.
            if (cells.at(i).isEmpty())
                continue;
            const ColumnPlace& place = m_places.at(i);
            text(QRectF(place.left + kCellPadding, m_y, place.width - 2 * kCellPadding, height), cells.at(i),
                 cellFont, int(m_definition.columns.at(i).align));
        }
        m_y += height;
    }

    // A row of cells; a long value of a wrapping column runs on to further
    // lines, and the row grows to hold them.
    void tableRow(QStringList cells, const QFont& cellFont, double rowHeight, bool wrapAll = false)
    {
        QVector<std::pair<int, QStringList>> wrapped;
        int mostLines = 1;
        for (int i = 0; i < cells.size() && i < m_places.size(); ++i) {
            if (!(wrapAll || m_definition.columns.at(i).wrap) || cells.at(i).isEmpty())
                continue;
            // Notes values with a word wider than the column, which wrapping has to split inside
            // the word.
            if (breaksAWord(cells.at(i), cellFont, m_places.at(i).width - 2 * kCellPadding))
                m_document.brokenWords << cells.at(i);
            QStringList lines = wrapLines(cells.at(i), cellFont, m_places.at(i).width - 2 * kCellPadding);
            // A value that fits on one line stays with the ordinary cells and is drawn by
            // tableCells().
            if (lines.size() < 2)
                continue;
            mostLines = std::max(mostLines, int(lines.size()));
            wrapped.append({i, std::move(lines)});
            // Cleared in the row's own copy of the cells, or the value would be drawn twice.
            cells[i].clear();
        }
        // The single-line cells keep their place at the top of the row, beside
        // the first line of the longest wrapped value; a shorter wrapped value
        // starts on that line too.
        const double margin = rowHeight - metrics(cellFont).height();
        // The longest value sets the height. With a row height of 14.5 and a font height of 10 the
        // margin is 4.5, so three lines measuring 30 make a row of 34.5.
        const double height = wrapped.isEmpty() ? rowHeight : linesHeight(cellFont, mostLines) + margin;
        // The row is never split over two pages, so its full height is asked for before its top is
        // taken.
        ensure(height);
        const double top = m_y;
        tableCells(cells, cellFont, rowHeight);
        for (const auto& [column, lines] : wrapped) {
            const ColumnPlace& place = m_places.at(column);
            // Each value gets a box as high as its own lines plus the same margin; centring in
            // that box puts its first line at the same distance from the top of the row, however
            // many lines it has.
            const double ownHeight = linesHeight(cellFont, int(lines.size())) + margin;
            text(QRectF(place.left + kCellPadding, top, place.width - 2 * kCellPadding, ownHeight),
                 lines.join(QLatin1Char('\n')), cellFont,
                 int((m_definition.columns.at(column).align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), false);
        }
        // Replaces the single row height by which tableCells() moved m_y.
        m_y = top + height;
    }

    static QFont groupFont() { return reportFont(10, true); }

    void groupHeading(int level, const QString& heading)
    {
        // Each level is set in by 8 points, so the outermost heading starts at the margin and the
        // third one at 16.
        wrappedLine(heading, groupFont(), Qt::AlignLeft, level * 8);
    }

    void columnHeadings()
    {
        const QFont headingFont = reportFont(9, true);
        const double height = lineHeight(headingFont);
        QStringList cells;
        for (const TableColumn& column : m_definition.columns)
            cells.append(column.heading);
        // A heading wider than its column runs on to a second line.
        tableRow(cells, headingFont, height, true);
        line(QPointF(m_content.left(), m_y), QPointF(m_content.right(), m_y), 0.75);
        m_y += 2;
    }

    // Totals under their columns, the label in the first column that has no total.
    void totalsLine(const QString& label, const QVector<TotalSpec>& totals, const QVector<Accumulator>& sums, bool bold)
    {
        const QFont totalFont = reportFont(9, bold);
        // The 2 extra points are for the rule above the totals; they are taken off again wherever
        // the height of the text line alone is needed.
        const double height = lineHeight(totalFont) + 2;
        ensure(height);
        line(QPointF(m_content.left(), m_y + 1), QPointF(m_content.right(), m_y + 1), 0.5);
        m_y += 2;
        QStringList cells;
        for (int i = 0; i < m_definition.columns.size(); ++i)
            cells.append(QString());
        QStringList unplaced;
        for (int t = 0; t < totals.size(); ++t) {
            const QString value = sums.at(t).text(totals.at(t).function, totals.at(t).format);
            // A total belongs under the first column that shows its field, with upper and lower
            // case treated alike; -1 means that no column does.
            int target = -1;
            for (int i = 0; i < m_definition.columns.size() && target < 0; ++i)
                if (m_definition.columns.at(i).field.compare(totals.at(t).field, Qt::CaseInsensitive) == 0)
                    target = i;
            if (target >= 0)
                cells[target] = value;
            else
                unplaced.append(value);
        }
        int labelColumn = 0;
        while (labelColumn < cells.size() && !cells.at(labelColumn).isEmpty())
            ++labelColumn;
        // Totals of fields the table does not show follow the label in the next free columns.
        for (int i = labelColumn + 1; i < cells.size() && !unplaced.isEmpty(); ++i)
            if (cells.at(i).isEmpty())
                cells[i] = unplaced.takeFirst();
        // Totals that found no free column are written behind the label, so none is dropped.
        const QString labelText = unplaced.isEmpty() ? label : label + QLatin1Char(' ') + unplaced.join(QLatin1Char(' '));
        if (labelColumn < cells.size()) {
            // The label runs on over the empty cells after it, and on to
            // further lines when it is longer still.
            double width = 0;
            // Stops at the first filled cell: with a total in the third column, the label may use
            // the widths of the first two.
            for (int i = labelColumn; i < cells.size() && (i == labelColumn || cells.at(i).isEmpty()); ++i)
                width += m_places.at(i).width;
            const QStringList lines = wrapLines(labelText, totalFont, width - 2 * kCellPadding);
            const double labelHeight = (height - 2) * std::max(1, int(lines.size()));
            text(QRectF(m_places.at(labelColumn).left + kCellPadding, m_y, width - 2 * kCellPadding, labelHeight),
                 lines.join(QLatin1Char('\n')), totalFont,
                 int(Qt::AlignLeft | (lines.size() < 2 ? Qt::AlignVCenter : Qt::AlignTop)), false);
            tableCells(cells, totalFont, height - 2);
            // tableCells() has moved down by one line already, so the rest of a longer label is
            // added here. A label of three lines adds two.
            m_y += labelHeight - (height - 2);
            return;
        } else if (!cells.isEmpty()) {
            // Every column holds a total, so the label shares the first cell with the total there.
            cells[0] = labelText + QLatin1Char(' ') + cells.at(0);
        }
        tableCells(cells, totalFont, height - 2);
    }

    void table()
    {
        m_places = placeColumns();
        const QFont cellFont = reportFont(9);
        const double rowHeight = lineHeight(cellFont);
        const int levels = int(m_definition.groups.size());

        QVector<int> columnIndex;
        // An index of -1 marks a column whose field text is expanded for each row instead of being
        // read from the data.
        for (const TableColumn& column : m_definition.columns)
            columnIndex.append(column.field.isEmpty() ? -1 : m_data.column(column.field));
        QVector<int> groupIndex;
        for (const GroupSpec& group : m_definition.groups) {
            const int index = m_data.column(group.field);
            groupIndex.append(index);
        }
        auto accumulators = [](const QVector<TotalSpec>& totals) { return QVector<Accumulator>(totals.size()); };
        // One list of running totals for each level, started afresh whenever a group of that level
        // begins.
        QVector<QVector<Accumulator>> groupSums(levels);
        QVector<Accumulator> reportSums = accumulators(m_definition.totals);

        // The headings of the groups open at each level: a page that begins
        // inside a group repeats them, so the reader knows whose rows follow.
        QStringList openHeadings;
        for (int level = 0; level < levels; ++level)
            openHeadings.append(QString());
        // Groups on pages of their own (one invoice a page) carry the column
        // headings under their own headings; other tables once over all groups.
        const bool headingsInGroups = levels > 0 && m_definition.groups.first().newPage && !m_data.rows.isEmpty();
        // Holds the open headings by reference, so that a page begun later repeats those open at
        // that moment. It must be cleared before this method returns, as the list ends with it.
        m_repeatHeading = [this, &openHeadings, headingsInGroups] {
            if (!headingsInGroups)
                columnHeadings();
            for (int level = 0; level < openHeadings.size(); ++level)
                if (!openHeadings.at(level).isEmpty())
                    groupHeading(level, openHeadings.at(level) + QStringLiteral(" (continued)"));
            if (headingsInGroups && !openHeadings.first().isEmpty())
                columnHeadings();
        };
        // The first page was begun before the repeating was set up, so its column headings are
        // placed by hand.
        if (!headingsInGroups)
            columnHeadings();
        noRowsLine();

        // Ends the groups from the innermost out to the given level, so that inner totals stand
        // above outer ones. A group with neither footer nor totals leaves nothing on the page.
        auto closeGroups = [&](int fromLevel, int lastRow) {
            for (int level = levels - 1; level >= fromLevel; --level) {
                const GroupSpec& group = m_definition.groups.at(level);
                if (group.footer.isEmpty() && group.totals.isEmpty())
                    continue;
                // A footer speaks for the group that ended, so its text takes the values of that
                // group's last row, as does the heading of a page begun for it.
                m_row = lastRow;
                // The first line of a footer labels the totals; further lines follow it, at the right.
                const QStringList footerLines = group.footer.split(QLatin1Char('\n'));
                totalsLine(expand(footerLines.first()), group.totals, groupSums[level], true);
                for (qsizetype more = 1; more < footerLines.size(); ++more)
                    addLine(expand(footerLines.at(more)), FontSpec{9, true, false, {}}, Qt::AlignRight);
                m_y += 4;
            }
        };

        for (int row = 0; row < m_data.rows.size(); ++row) {
            const QVector<QVariant>& values = m_data.rows.at(row);
            // The outermost level whose value changed; equal to the number of levels when none
            // did. The first row counts as a change at level 0, which opens all groups.
            int changed = row == 0 ? 0 : levels;
            for (int level = 0; row > 0 && level < levels; ++level) {
                const int index = groupIndex.at(level);
                if (index >= 0 && compareValues(values.at(index), m_data.rows.at(row - 1).at(index)) != 0) {
                    // The search ends at the outermost change because inner groups begin anew with
                    // it, even if their own values stay the same. With three levels, a change at
                    // level 1 closes 2 and 1 and opens 1 and 2.
                    changed = level;
                    break;
                }
            }
            if (row > 0 && changed < levels)
                closeGroups(changed, row - 1);
            m_row = row;
            // All ended headings are cleared before any group is opened, since a page begun in the
            // next loop would otherwise repeat them as "(continued)".
            for (int level = changed; level < levels; ++level)
                openHeadings[level].clear();
            for (int level = changed; level < levels; ++level) {
                const GroupSpec& group = m_definition.groups.at(level);
                // The first row needs no page of its own, as one is already open.
                if (group.newPage && row > 0)
                    newPage(true);
                groupSums[level] = accumulators(group.totals);
                if (!group.heading.isEmpty()) {
                    // Keeps a heading together with at least one row. It comes before the heading
                    // is recorded as open, or a page begun here would show it as continued and
                    // then again as new.
                    ensure(lineHeight(groupFont()) + rowHeight);
                    openHeadings[level] = expand(group.heading);
                    groupHeading(level, openHeadings.at(level));
                }
            }
            // The heading of the outermost group has just been placed, so the column headings
            // follow below it and above the first row.
            if (headingsInGroups && changed == 0)
                columnHeadings();

            QStringList cells;
            for (int i = 0; i < m_definition.columns.size(); ++i) {
                const TableColumn& column = m_definition.columns.at(i);
                const int index = columnIndex.at(i);
                if (index >= 0) {
                    // Value maps are looked up by the column's name in lower case; without a map
                    // the value is formatted as it is.
                    const auto map = m_values.valueMaps.constFind(m_data.columns.at(index).toLower());
                    cells.append(formatValue(values.at(index), column.format,
                                             map == m_values.valueMaps.cend() ? nullptr : &map.value()));
                } else {
                    cells.append(expand(column.field));
                }
            }
            tableRow(cells, cellFont, rowHeight);

            // Each row counts towards its group at every level and towards the whole report, so
            // outer totals do not depend on inner ones being added up.
            for (int level = 0; level < levels; ++level)
                addTo(groupSums[level], m_definition.groups.at(level).totals, values);
            addTo(reportSums, m_definition.totals, values);
        }
        // No change of value follows the last row, so the groups still open are closed here.
        if (!m_data.rows.isEmpty())
            closeGroups(0, int(m_data.rows.size()) - 1);
        // Repeating ends before the report totals, so a page begun for them or for the summary
        // carries no column headings.
        m_repeatHeading = nullptr;
        if (!m_definition.totals.isEmpty()) {
            m_row = m_data.rows.isEmpty() ? -1 : 0;
            totalsLine(expand(m_definition.totalsLabel), m_definition.totals, reportSums, true);
        }
        m_y += 6;
    }

    void addTo(QVector<Accumulator>& sums, const QVector<TotalSpec>& totals, const QVector<QVariant>& values) const
    {
        for (int t = 0; t < totals.size(); ++t) {
            const int index = m_data.column(totals.at(t).field);
            // A total without a known column receives nulls, which the running total leaves out.
            sums[t].add(index >= 0 ? values.at(index) : QVariant());
        }
    }

    // ---- free-form records --------------------------------------------

    QImage recordPicture(const RecordItem& item)
    {
        if (item.emblem)
            return m_context.letterhead.emblem;
        if (!item.field.isEmpty()) {
            const QVariant bytes = m_data.value(m_row, item.field);
            return bytes.isNull() ? QImage() : QImage::fromData(bytes.toByteArray());
        }
        if (!item.file.isEmpty()) {
            // Backslashes are replaced after the expansion, so those in a field's value are turned
            // as well as those in the definition.
            const QString path = expand(item.file).replace(QLatin1Char('\\'), QLatin1Char('/'));
            return QImage(QDir(m_context.pictureFolder).filePath(path));
        }
        return {};
    }

    // Draws all items of the current row, their places being relative to the record's upper left
    // corner. Items neither move m_y nor ask for room; records() does both.
    void record(const QPointF& origin)
    {
        for (const RecordItem& item : m_definition.items) {
            const QRectF rect = item.rect.translated(origin);
            switch (item.kind) {
            case ItemKind::Text:
                if (item.wrap)
                    boxedText(rect, expand(item.text), font(item.font), int(item.align));
                else
                    text(rect, expand(item.text), font(item.font), int(item.align));
                break;
            case ItemKind::Picture:
                picture(rect, recordPicture(item));
                break;
            case ItemKind::Line:
                // A line runs across its rectangle from corner to corner, so a rectangle without
                // height gives a level line.
                line(rect.topLeft(), rect.bottomRight(), item.lineWidth);
                break;
            case ItemKind::Box:
                box(rect, item.lineWidth);
                break;
            }
        }
    }

    void records()
    {
        const int across = std::max(1, m_definition.across);
        // Three records across 500 points with a gap of 10 are (500 - 20) / 3 = 160 wide and start
        // at 0, 170 and 340.
        const double width = (m_content.width() - m_definition.gap * (across - 1)) / across;
        int place = 0;
        for (int row = 0; row < m_data.rows.size(); ++row) {
            m_row = row;
            // Room is asked for at the first record of a strip; the others stand beside it at the
            // same height.
            if (place == 0) {
                // The first record uses the page already open, so the report does not start with
                // an empty one.
                if (m_definition.recordPerPage && row > 0)
                    newPage(true);
                else
                    ensure(m_definition.recordHeight);
            }
            record(QPointF(m_content.left() + place * (width + m_definition.gap), m_y));
            // m_y moves when the strip is full. With one record a page each strip ends after its
            // first record, whatever the number across.
            if (++place == across || m_definition.recordPerPage) {
                place = 0;
                m_y += m_definition.recordHeight + m_definition.gap;
            }
        }
        // A last strip that is not full still takes its height, or the summary would be written
        // over it.
        if (place != 0)
            m_y += m_definition.recordHeight + m_definition.gap;
    }

    // ---- cross-tab ----------------------------------------------------

    static QString crossTabKey(const QVariant& value)
    {
        // Values with the same text fall in the same row, column or group; dates are written year
        // first. A null gives an empty key and so shares its place with empty text.
        return value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
    }

    void crossTab()
    {
        const CrossTabSpec& spec = m_definition.crossTab;
        // Without a group field all data rows form one section, listed by their numbers from 0
        // upwards.
        if (spec.groupField.isEmpty()) {
            QVector<int> rows(m_data.rows.size());
            std::iota(rows.begin(), rows.end(), 0);
            crossTabSection(rows, QString());
            return;
        }
        // Each group in the order the query gives it, on a page of its own.
        const int groupField = m_data.column(spec.groupField);
        QVector<QVector<int>> groups;
        QHash<QString, int> groupPosition;
        for (int row = 0; row < m_data.rows.size(); ++row) {
            const QString key = crossTabKey(m_data.rows.at(row).at(groupField));
            // Rows of one group need not follow each other: the keys A, B, A give the groups {0,
            // 2} and {1}.
            auto found = groupPosition.constFind(key);
            if (found == groupPosition.cend()) {
                found = groupPosition.insert(key, int(groups.size()));
                groups.append(QVector<int>());
            }
            groups[found.value()].append(row);
        }
        // Without data one empty section is still laid out, so that the headings appear.
        if (groups.isEmpty())
            crossTabSection({}, QString());
        for (int group = 0; group < groups.size(); ++group) {
            if (group > 0)
                newPage(true);
            // The group's heading is expanded from its first data row. A group is created together
            // with its first row and is therefore never empty.
            m_row = groups.at(group).first();
            crossTabSection(groups.at(group), expand(spec.groupHeading));
        }
    }

    // The cross-tab of the given data rows, under its title when there is one.
    void crossTabSection(const QVector<int>& dataRows, const QString& title)
    {
        const CrossTabSpec& spec = m_definition.crossTab;
        const int rowField = m_data.column(spec.rowField);
        const int columnField = m_data.column(spec.columnField);
        const int valueField = spec.valueField.isEmpty() ? -1 : m_data.column(spec.valueField);

        // Rows and columns in the order the query gives them first.
        QVector<int> rowFirst;      // first data row of each cross-tab row
        QVector<QVariant> columnKeys;
        QVector<int> columnFirst;   // first data row of each column
        QHash<QString, int> rowPosition;
        QHash<QString, int> columnPosition;
        // The row and column of each data row, kept so that the totals can be added in a second
        // pass once the number of columns is known.
        QVector<std::pair<int, int>> cellOf(dataRows.size());
        for (int i = 0; i < dataRows.size(); ++i) {
            const int row = dataRows.at(i);
            const QVector<QVariant>& values = m_data.rows.at(row);
            const QString rowKey = crossTabKey(rowField >= 0 ? values.at(rowField) : QVariant());
            const QString columnKey = crossTabKey(columnField >= 0 ? values.at(columnField) : QVariant());
            if (!rowPosition.contains(rowKey)) {
                rowPosition.insert(rowKey, int(rowFirst.size()));
                rowFirst.append(row);
            }
            if (!columnPosition.contains(columnKey)) {
                columnPosition.insert(columnKey, int(columnKeys.size()));
                columnKeys.append(columnField >= 0 ? values.at(columnField) : QVariant());
                columnFirst.append(row);
            }
            cellOf[i] = {rowPosition.value(rowKey), columnPosition.value(columnKey)};
        }
        QVector<int> columnOrder(columnKeys.size());
        for (int i = 0; i < columnOrder.size(); ++i)
            columnOrder[i] = i;
        // Sorting rearranges this list of positions alone; the totals stay stored in the order in
        // which the columns were found. Columns that compare equal keep that order.
        if (spec.sortColumns)
            std::stable_sort(columnOrder.begin(), columnOrder.end(),
                             [&](int a, int b) { return compareValues(columnKeys.at(a), columnKeys.at(b)) < 0; });

        const int columnCount = int(columnKeys.size());
        // All cells in one list, row after row: with 4 columns, row 2 and column 1 are at 2 * 4 +
        // 1 = 9.
        QVector<Accumulator> cells(rowFirst.size() * columnCount);
        QVector<Accumulator> rowSums(rowFirst.size());
        QVector<Accumulator> columnSums(columnCount);
        Accumulator grand;
        for (int i = 0; i < dataRows.size(); ++i) {
            const auto [r, c] = cellOf.at(i);
            // Without a value field each data row counts as 1, so a sum gives the number of rows.
            const QVariant value = valueField >= 0 ? m_data.rows.at(dataRows.at(i)).at(valueField) : QVariant(1);
            cells[r * columnCount + c].add(value);
            // The margins take the values themselves, not the finished cells, so that functions
            // such as Max or First also hold for a whole row, column or table.
            rowSums[r].add(value);
            columnSums[c].add(value);
            grand.add(value);
        }
        auto cellText = [&spec](const Accumulator& sum) {
            // A cell without values stays blank, which tells it apart from one whose values add up
            // to zero.
            return sum.count == 0 ? QString() : sum.text(spec.function, spec.valueFormat);
        };

        const QFont cellFont = reportFont(8);
        const QFont headFont = reportFont(8, true);
        const FontSpec titleSpec{10, true, false, QString()};
        const double rowHeight = lineHeight(cellFont);
        const double totalWidth = spec.rowTotals ? spec.columnWidth : 0;
        // With 500 points, a row heading of 100 and columns and totals of 50, (500 - 100 - 50) /
        // 50 = 7 columns fit. The totals' width is kept free in each band, and at least one column
        // is placed however narrow the page.
        const int perBand = std::max(1, int((m_content.width() - spec.rowWidth - totalWidth) / spec.columnWidth));
        // Where asked, the columns of a band share the page's width, so that
        // a cell's text has all the room the page gives.
        const int bandColumns = std::max(1, std::min(perBand, int(columnKeys.size())));
        // With room for 7 columns but only 4 to show, each grows from 50 to 350 / 4 = 87.5. The
        // width is settled once, so a shorter last band keeps the columns of the bands before it.
        const double columnWidth =
            spec.fillWidth ? std::max(spec.columnWidth, (m_content.width() - spec.rowWidth - totalWidth) / double(bandColumns))
                           : spec.columnWidth;

        // The row's heading: one label, or a cell under each row column.
        auto rowHeadingCells = [&](bool heading) {
            if (spec.rowColumns.isEmpty()) {
                const QString label = heading ? spec.rowHeading
                                      : spec.rowLabel.isEmpty() ? formatValue(m_data.rows.at(m_row).at(rowField), QString())
                                                                : expand(spec.rowLabel);
                text(QRectF(m_content.left(), m_y, spec.rowWidth - (heading ? 0 : kCellPadding), rowHeight), label,
                     heading ? headFont : cellFont, int(Qt::AlignLeft | Qt::AlignVCenter));
                return;
            }
            double left = m_content.left();
            for (const TableColumn& column : spec.rowColumns) {
                QString value = column.heading;
                if (!heading) {
                    const int index = m_data.column(column.field);
                    const auto map = m_values.valueMaps.constFind(m_data.columns.at(index).toLower());
                    value = formatValue(m_data.rows.at(m_row).at(index), column.format,
                                        map == m_values.valueMaps.cend() ? nullptr : &map.value());
                }
                text(QRectF(left, m_y, column.width - kCellPadding, rowHeight), value, heading ? headFont : cellFont,
                     int((column.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter));
                left += column.width;
            }
        };

        // Ten columns at seven a band start at 0 and 7. The first band is drawn even without
        // columns, which leaves the headings on the page.
        for (int start = 0; start < columnCount || start == 0; start += perBand) {
            const int end = std::min(columnCount, start + perBand);
            const bool lastBand = end >= columnCount;
            // Reads m_y on each call, so a rectangle belongs to the place reached by then and must
            // be fetched again after a page is begun. The slot after the last column is the totals
            // column.
            auto cellRect = [&](int slot) {
                // The totals column after the band keeps its own width.
                return QRectF(m_content.left() + spec.rowWidth + slot * columnWidth, m_y,
                              slot < end - start ? columnWidth : spec.columnWidth, rowHeight);
            };
            auto headingRow = [&] {
                if (!title.isEmpty())
                    addLine(title, titleSpec, Qt::AlignLeft);
                rowHeadingCells(true);
                const int labelField = spec.columnLabel.isEmpty() ? -1 : m_data.column(spec.columnLabel);
                for (int slot = 0; slot < end - start; ++slot) {
                    const int column = columnOrder.at(start + slot);
                    // A column's label comes from the first data row that brought the column in;
                    // without a label field its own value is formatted.
                    const QString heading = labelField >= 0 ? formatValue(m_data.rows.at(columnFirst.at(column)).at(labelField), QString())
                                                            : formatValue(columnKeys.at(column), spec.columnFormat);
                    text(cellRect(slot), heading, headFont, int(Qt::AlignHCenter | Qt::AlignVCenter));
                }
                if (spec.rowTotals && lastBand)
                    text(cellRect(end - start), spec.totalHeading, headFont, int(Qt::AlignHCenter | Qt::AlignVCenter));
                m_y += rowHeight;
                line(QPointF(m_content.left(), m_y), QPointF(m_content.right(), m_y), 0.75);
            };
            // The new page is begun while no repeated heading is set; the band's heading is then
            // drawn once, by the call below.
            if (start > 0)
                newPage(true);
            // Refers to variables of this band, so it is cleared again before the band ends.
            m_repeatHeading = headingRow;
            headingRow();
            for (int r = 0; r < rowFirst.size(); ++r) {
                // Each cell's text wrapped within the cell, in a smaller font
                // where a word is wider than the cell; a row is as high as its
                // highest cell.
                struct FittedCell {
                    QFont font;
                    QStringList lines;
                };
                QVector<FittedCell> fitted;
                double height = rowHeight;
                for (int slot = 0; slot < end - start; ++slot) {
                    const QString value = cellText(cells.at(r * columnCount + columnOrder.at(start + slot)));
                    const double width = cellRect(slot).width() - kCellPadding;
                    QFont font = cellFont;
                    // Starts at 8 points and tries 7, then 6, stopping as soon as every word fits.
                    // A value that still does not fit at 6 is noted as broken.
                    for (int points = 7; points >= kSmallestCellPoints && breaksAWord(value, font, width); --points)
                        font = reportFont(points);
                    if (breaksAWord(value, font, width))
                        m_document.brokenWords << value;
                    QStringList lines;
                    // The value's own line breaks are kept, and a part is wrapped only if it is
                    // too wide by itself.
                    for (const QString& part : value.split(QLatin1Char('\n')))
                        lines << (textWidth(part, font) <= width ? QStringList{part} : wrapLines(part, font, width));
                    fitted << FittedCell{font, lines};
                    height = std::max(height, lineHeight(font) * double(fitted.last().lines.size()));
                }
                // All cells are measured before this, as the height of the row is known only then;
                // it is drawn whole on one page.
                ensure(height);
                m_row = rowFirst.at(r);
                rowHeadingCells(false);
                for (int slot = 0; slot < end - start; ++slot) {
                    QRectF rect = cellRect(slot);
                    rect.setHeight(height);
                    text(rect, fitted.at(slot).lines.join(QLatin1Char('\n')), fitted.at(slot).font,
                         int(Qt::AlignHCenter | Qt::AlignVCenter), false);
                }
                // The row's heading stands on its first line and its total on its last. In a row
                // 40 high with lines of 12, m_y goes down 28 for the total and then 12 more, 40 in
                // all.
                m_y += height - rowHeight;
                if (spec.rowTotals && lastBand)
                    text(cellRect(end - start), cellText(rowSums.at(r)), headFont, int(Qt::AlignHCenter | Qt::AlignVCenter));
                m_y += rowHeight;
            }
            // Each band closes with the totals of its own columns; the grand total stands in the
            // corner of the last band, under the row totals.
            if (spec.columnTotals) {
                ensure(rowHeight);
                line(QPointF(m_content.left(), m_y), QPointF(m_content.right(), m_y), 0.5);
                text(QRectF(m_content.left(), m_y, spec.rowWidth, rowHeight), spec.totalHeading, headFont,
                     int(Qt::AlignLeft | Qt::AlignVCenter));
                for (int slot = 0; slot < end - start; ++slot)
                    text(cellRect(slot), cellText(columnSums.at(columnOrder.at(start + slot))), headFont,
                         int(Qt::AlignHCenter | Qt::AlignVCenter));
                if (spec.rowTotals && lastBand)
                    text(cellRect(end - start), cellText(grand), headFont, int(Qt::AlignHCenter | Qt::AlignVCenter));
                m_y += rowHeight;
            }
            // The next band begins with other columns, and after the last one the variables used
            // by this heading are gone.
            m_repeatHeading = nullptr;
            if (columnCount == 0)
                break;
        }
        m_y += 6;
    }

    const ReportDefinition& m_definition;
    const ReportData& m_data;
    const LayoutContext& m_context;
    TextValues m_values;
    ReportDocument m_document;
    QRectF m_content;
    // Where the next block starts, from the top of the page; it grows downwards and is set back by
    // newPage().
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    // The data row whose values expand() uses; -1 stands for no row.
    int m_row = 0;
    QVector<ColumnPlace> m_places;
    // Draws what a page begun inside a body repeats; empty when nothing is to be repeated. It is
    // set while a table or a cross-tab band is being laid out.
    std::function<void()> m_repeatHeading;
};

} // namespace

PageItem pictureItem(const QRectF& rect, const QImage& image)
{
    // Scales the picture to the largest size that fits without distortion and centres it. A square
    // image in a box of 100 by 50 becomes 50 by 50 and starts 25 from the left. The image must
    // have a size.
    QSizeF size = image.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = QRectF(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                       size.width(), size.height());
    item.image = image;
    return item;
}

QFont reportFont(int points, bool bold, bool italic, const QString& family)
{
    // An empty family means the default font, so definitions need name one only where they differ.
    QFont font = family.isEmpty() ? QFont(QStringLiteral("DejaVu Sans")) : QFont(family);
    // Sizes in page points: the painter is scaled from points to the device.
    font.setPixelSize(std::max(1, points));
    // Set both ways, so a call without these arguments gives a plain upright font.
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

ReportDocument layoutReport(const ReportDefinition& definition, const ReportData& data, const LayoutContext& context)
{
    // The Layouter lives for this call alone, so its references to the arguments stay valid. A
    // ReportError for an unknown field passes through to the caller, and no document is returned
    // then.
    return Layouter(definition, data, context).run();
}

} // namespace report
