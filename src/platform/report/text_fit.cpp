#include "platform/report/text_fit.h"

#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace report {

namespace {

const QChar kEllipsis(0x2026);

// A report uses a handful of fonts; a few more are kept for the reports laid out beside it.
constexpr qsizetype kKeptFontMetrics = 16;

} // namespace

QFontMetricsF fontMetrics(const QFont& font)
{
    // Fonts compare by their shared data first, so finding a font among a few is quick;
    // each thread keeps its own, as metrics are not shared between threads.
    thread_local std::vector<std::pair<QFont, QFontMetricsF>> kept;
    for (const auto& entry : kept) {
        if (entry.first == font)
            return entry.second;
    }
    if (qsizetype(kept.size()) >= kKeptFontMetrics)
        kept.erase(kept.begin());
    kept.emplace_back(font, QFontMetricsF(font));
    return kept.back().second;
}

bool plainlyFits(const QString& text, const QFontMetricsF& metrics, double width)
{
    // Only printable ASCII, which every report font draws itself, so its widest character
    // bounds them; other characters may come from a wider fallback font.
    const double widest = metrics.maxWidth();
    if (widest <= 0 || text.size() * widest > width)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool fitsWidth(const QString& text, const QFontMetricsF& metrics, double width)
{
    return plainlyFits(text, metrics, width) || metrics.horizontalAdvance(text) <= width;
}

QStringList wrapLines(const QString& text, const QFont& font, double width)
{
    if (!text.contains(QLatin1Char('\n')) && fitsWidth(text, fontMetrics(font), width))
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
    const QFontMetricsF metrics = fontMetrics(font);
    if (fitsWidth(text, metrics, width))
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
    const QFontMetricsF metrics = fontMetrics(font);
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
    return fontMetrics(font).lineSpacing() * lines;
}

} // namespace report
