#include "platform/report/text_fit.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

const QChar kEllipsis(0x2026);

} // namespace

QStringList wrapLines(const QString& text, const QFont& font, double width)
{
    if (!text.contains(QLatin1Char('\n')) && QFontMetricsF(font).horizontalAdvance(text) <= width)
        return {text};
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines.append(QString());
    }
    return lines;
}

bool breaksAWord(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return metrics.horizontalAdvance(word) > width; });
}

QString fitText(const QString& text, const QFont& font, double width, double height)
{
    const QStringList lines = wrapLines(text, font, width);
    const int room = std::max(1, int(std::floor(height / linesHeight(font, 1) + 1e-6)));
    if (lines.size() <= room)
        return lines.join(QLatin1Char('\n'));
    QStringList kept = lines.mid(0, room);
    const QFontMetricsF metrics(font);
    // The last line kept runs on into what is cut, so the mark stands where the text stops.
    const QString rest = lines.mid(room - 1).join(QLatin1Char(' '));
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!last.endsWith(kEllipsis))
        last = metrics.elidedText(kept.last() + kEllipsis, Qt::ElideRight, width);
    if (!last.endsWith(kEllipsis))
        last = kEllipsis;
    kept.last() = last;
    return kept.join(QLatin1Char('\n'));
}

double linesHeight(const QFont& font, int lines)
{
    return QFontMetricsF(font).lineSpacing() * lines;
}

} // namespace report
