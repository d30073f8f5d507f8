#include "platform/report/letterhead_layout.h"

#include "platform/report/text_fit.h"

#include <QFontMetricsF>
#include <algorithm>

namespace report {

namespace {

constexpr double kEmblemSize = 48;
constexpr double kEmblemGap = 8;
constexpr int kNamePoints = 14;
constexpr int kSmallestNamePoints = 10;

void addText(QVector<PageItem>& items, const QRectF& rect, const QString& text, const QFont& font)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.flags = int(Qt::AlignHCenter | Qt::AlignVCenter);
    items.append(std::move(item));
}

// The name's font: the largest size from 14 points down to 10 at which it
// stands on one line; at 10 points it wraps.
QFont nameFont(const QString& name, double width)
{
    for (int points = kNamePoints; points > kSmallestNamePoints; --points) {
        const QFont font = reportFont(points, true);
        if (QFontMetricsF(font).horizontalAdvance(name) <= width)
            return font;
    }
    return reportFont(kSmallestNamePoints, true);
}

// Lines of the font placed one under the other, centred in the width.
double addLines(QVector<PageItem>& items, double left, double width, double y, const QString& text, const QFont& font)
{
    const QStringList lines = wrapLines(text, font, width);
    // One line keeps the height report lines have; wrapped lines stand closer.
    const double height = lines.size() == 1 ? QFontMetricsF(font).height() * 1.45
                                            : linesHeight(font, int(lines.size())) + 4;
    addText(items, QRectF(left, y, width, height), lines.join(QLatin1Char('\n')), font);
    return height;
}

} // namespace

double placeLetterhead(const Letterhead& letterhead, const QRectF& content, double top, QVector<PageItem>& items)
{
    const bool hasEmblem = !letterhead.emblem.isNull();
    const double aside = hasEmblem ? kEmblemSize + kEmblemGap : 0;
    const double left = content.left() + aside;
    const double width = content.width() - 2 * aside;
    if (hasEmblem)
        items.append(pictureItem(QRectF(content.left(), top, kEmblemSize, kEmblemSize), letterhead.emblem));
    double y = top;
    y += addLines(items, left, width, y, letterhead.name, nameFont(letterhead.name, width));
    if (!letterhead.address.isEmpty())
        y += addLines(items, left, width, y, letterhead.address, reportFont(9));
    if (hasEmblem)
        y = std::max(y, top + kEmblemSize);
    return y - top;
}

} // namespace report
