#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace report {

// The metrics of the font, kept for the fonts of the reports laid out lately, so that a
// cell does not build its font's metrics again.
QFontMetricsF fontMetrics(const QFont& font);

// True when the text, one line, is surely no wider than the width: even with every
// character as wide as the font's widest it fits, so it need not be measured.
bool plainlyFits(const QString& text, const QFontMetricsF& metrics, double width);

// True when the text, one line, is no wider than the width.
bool fitsWidth(const QString& text, const QFontMetricsF& metrics, double width);
bool fitsWidth(const QString& text, const QFont& font, double width);

// The width of the text, one line, in the font; the widths of texts measured lately
// are kept with the font's metrics.
double textWidth(const QString& text, const QFont& font);

// The text broken into lines no wider than the width: at blanks where it can,
// inside a word longer than the width where it must, and at its own line breaks.
QStringList wrapLines(const QString& text, const QFont& font, double width);

// True when a word of the text is wider than the width, so that wrapping
// has to break it inside.
bool breaksAWord(const QString& text, const QFont& font, double width);

// The text wrapped to the width and kept to as many lines as the height holds
// (one at least); text that does not fit is cut at the end of the last line
// kept, which then ends with "…". Lines are joined by '\n'.
QString fitText(const QString& text, const QFont& font, double width, double height);

// The height that this many lines of the font take when painted.
double linesHeight(const QFont& font, int lines);

} // namespace report
