/*
 * Draws laid-out pages through one routine, paintPage, which works in points and leaves the scale
 * to its caller. The printer and PDF path sets that scale once in paintDocument, and pageImage
 * sets it for a bitmap. documentText paints nothing but reads the same page items and fills in
 * page numbers through the same helper, so its text agrees with the painted pages.
 */
#include "platform/report/report_render.h"

#include "platform/report/report_error.h"
#include "platform/report/report_layout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace report {

namespace {

QString pageText(const PageItem& item, int pageIndex, int pageCount)
{
    // Page indexes count from 0 and printed numbers from 1, so index 0 of 5 pages prints as 1 and
    // 5. Text without the mark is returned untouched, even if it holds braces.
    return item.hasPageNumbers ? expandPageNumbers(item.text, pageIndex + 1, pageCount) : item.text;
}

void scaleToPoints(QPainter& painter, const QPaintDevice& device)
{
    // At 300 dpi one point becomes 300 / 72, about 4.17 dots. Each axis uses its own resolution.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
}

} // namespace

void paintPage(QPainter& painter, const ReportDocument& document, int pageIndex)
{
    const int pageCount = int(document.pages.size());
    if (pageIndex < 0 || pageIndex >= pageCount)
        return;
    // Pen, font, brush and hints are put back at the end, so each page starts from the state the
    // caller set, scale included.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : document.pages.at(pageIndex).items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setFont(item.font);
            painter.setPen(Qt::black);
            painter.drawText(item.rect, item.flags, pageText(item, pageIndex, pageCount));
            break;
        case PageItem::Kind::Line:
            // The width is in points too: 0.5 comes to about 2 dots at 300 dpi.
            painter.setPen(QPen(Qt::black, item.lineWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(Qt::black, item.lineWidth));
            // Without a brush only the outline is drawn, and items painted earlier stay visible
            // inside the box.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Picture:
            painter.drawImage(item.rect, item.image);
            break;
        }
    }
    painter.restore();
}

bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document, int fromPage, int toPage)
{
    // A negative toPage means the last page, and a larger one is cut to it. With 4 pages, 1 to 9
    // paints indexes 1, 2 and 3. An empty document gives -1, so the loop does not run.
    const int last = toPage < 0 ? int(document.pages.size()) - 1 : std::min(toPage, int(document.pages.size()) - 1);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    scaleToPoints(painter, device);
    for (int page = std::max(0, fromPage); page <= last; ++page) {
        // The device already has its first page open after begin, so a new one is started only
        // between pages; otherwise the output would open with a blank sheet.
        if (page > std::max(0, fromPage))
            device.newPage();
        paintPage(painter, document, page);
    }
    painter.end();
    return true;
}

void writePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Halverin"));
    writer.setResolution(300);
    QPageLayout layout = document.pageLayout;
    // Without margins the painter's origin is the paper's corner, from which the items are
    // measured.
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    if (!paintDocument(writer, document))
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(path));
}

QString documentText(const ReportDocument& document)
{
    QStringList out;
    const int pageCount = int(document.pages.size());
    for (int page = 0; page < pageCount; ++page) {
        out.append(QStringLiteral("--- Page %1 ---").arg(page + 1));
        // Pointers into the document's own items, which stay valid because the document is not
        // changed here.
        QVector<const PageItem*> items;
        for (const PageItem& item : document.pages.at(page).items)
            if (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Picture)
                items.append(&item);
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
            if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
                return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        double rowTop = -1;
        QStringList row;
        auto flush = [&] {
            // A row whose texts were all empty adds no blank line.
            if (!row.isEmpty())
                out.append(row.join(QStringLiteral(" | ")));
            row.clear();
        };
        for (const PageItem* item : items) {
            // Compared with the first item of the row, not the one before: tops of 100 and 100.4
            // share a row, while 100.8 starts another.
            if (qAbs(item->rect.top() - rowTop) > 0.5) {
                flush();
                rowTop = item->rect.top();
            }
            if (item->kind == PageItem::Kind::Picture)
                row.append(QStringLiteral("[picture %1x%2]").arg(item->image.width()).arg(item->image.height()));
            else if (!item->text.isEmpty())
                row.append(pageText(*item, page, pageCount));
        }
        // The last row has no following item to end it.
        flush();
    }
    return out.join(QLatin1Char('\n'));
}

QImage pageImage(const ReportDocument& document, int pageIndex, double dotsPerInch)
{
    const QSizeF paper = document.pageLayout.fullRectPoints().size();
    // Paper of 600 x 800 points at 144 dpi gives 1200 x 1600 pixels.
    QImage image((paper * dotsPerInch / 72.0).toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and paintPage draws no background.
    image.fill(Qt::white);
    // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    QPainter painter(&image);
    painter.scale(dotsPerInch / 72.0, dotsPerInch / 72.0);
    paintPage(painter, document, pageIndex);
    return image;
}

} // namespace report
