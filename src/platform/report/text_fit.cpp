#include "platform/report/text_fit.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace report {

namespace {

const QChar kEllipsis(0x2026);

// A report uses a handful of fonts; a few more are kept for the reports laid out beside it.
constexpr qsizetype kKeptFontMetrics = 16;

} // namespace

namespace {

// A font's metrics and the widths of the texts measured in it lately: a report's cells
// repeat their texts (a class's cards name the same subjects and grades), and measuring
// a text again shapes it again.
struct KeptFont {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

// Enough for the texts of a long report; past it the widths are measured afresh.
constexpr qsizetype kKeptWidths = 8192;

KeptFont& keptFont(const QFont& font)
{
    // Fonts compare by their shared data first, so finding a font among a few is quick;
    // each thread keeps its own, as metrics are not shared between threads.
    thread_local std::vector<std::unique_ptr<KeptFont>> kept;
    for (const auto& entry : kept) {
        if (entry->font == font)
            return *entry;
    }
    if (qsizetype(kept.size()) >= kKeptFontMetrics)
        kept.erase(kept.begin());
    kept.push_back(std::make_unique<KeptFont>(KeptFont{font, QFontMetricsF(font), {}}));
    return *kept.back();
}

} // namespace

QFontMetricsF fontMetrics(const QFont& font)
{
    return keptFont(font).metrics;
}

double textWidth(const QString& text, const QFont& font)
{
    KeptFont& kept = keptFont(font);
    const auto found = kept.widths.constFind(text);
    if (found != kept.widths.cend())
        return *found;
    if (kept.widths.size() >= kKeptWidths)
        kept.widths.clear();
    const double width = kept.metrics.horizontalAdvance(text);
    kept.widths.insert(text, width);
    return width;
}

bool fitsWidth(const QString& text, const QFont& font, double width)
{
    return plainlyFits(text, fontMetrics(font), width) || textWidth(text, font) <= width;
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
    if (!text.contains(QLatin1Char('\n')) && fitsWidth(text, font, width))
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
    if (fitsWidth(text, font, width))
        return false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return textWidth(word, font) > width; });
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
