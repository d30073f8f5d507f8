/*
 * Turns the text of a timetable cell into subject-and-teacher entries and back, and recognises the
 * texts that mark breaks. Reading goes through splitCell, on which subjectPart also relies;
 * writing goes through cellText, which joins what entryText gives for each entry. The two sides
 * must agree on the separators, since a written cell is meant to be read again.
 */
#include "timetable/cell_text.h"

#include <QRegularExpression>

namespace timetable {

bool isBreakDescription(const QString& description)
{
    return description.trimmed().size() > 2;
}

const QStringList& dayCodes()
{
    static const QStringList codes{QStringLiteral("MON"), QStringLiteral("TUE"), QStringLiteral("WED"),
                                   QStringLiteral("THU"), QStringLiteral("FRI"), QStringLiteral("SAT")};
    return codes;
}

QString breakLetter(const QString& dayCode)
{
    static const QString letters = QStringLiteral("BREAK");
    const int day = dayCodes().indexOf(dayCode);
    // THU has index 3 and gives "A"; SAT has index 5, past the five letters, and an unknown code
    // has -1, so both give an empty text.
    return day >= 0 && day < letters.size() ? QString(letters.at(day)) : QString();
}

bool isBreakLetter(const QString& trimmedText)
{
    return trimmedText.size() == 1 && QStringLiteral("BREAK").contains(trimmedText.at(0));
}

QVector<CellEntry> splitCell(const QString& text)
{
    QVector<CellEntry> entries;
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]+"));
    for (const QString& rawLine : text.split(lineBreak, Qt::SkipEmptyParts)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || isBreakLetter(line))
            continue;
        CellEntry entry;
        const int dash = line.indexOf(QStringLiteral(" - "));
        const int slash = line.indexOf(QLatin1Char('/'));
        // Whichever separator comes first splits the line: "MAT - A/B" has the dash at 3 and the
        // slash at 7, so the teacher is "A/B".
        if (dash >= 0 && (slash < 0 || dash < slash)) {
            entry.subject = line.left(dash).trimmed();
            entry.teacher = line.mid(dash + 3).trimmed();
        } else if (slash >= 0) {
            entry.subject = line.left(slash).trimmed();
            entry.teacher = line.mid(slash + 1).trimmed();
        } else {
            entry.subject = line;
        }
        // A line such as "/TCH" has no subject and is dropped.
        if (!entry.subject.isEmpty())
            entries << entry;
    }
    return entries;
}

QString entryText(const CellEntry& entry)
{
    if (entry.teacher.isEmpty())
        return entry.subject + QLatin1Char('/');
    return entry.subject + QStringLiteral(" - ") + entry.teacher;
}

QString cellText(const QVector<CellEntry>& entries)
{
    QStringList lines;
    for (const CellEntry& entry : entries)
        lines << entryText(entry);
    return lines.join(kEntrySeparator);
}

QString subjectPart(const QString& text)
{
    const QVector<CellEntry> entries = splitCell(text);
    return entries.isEmpty() ? QString() : entries.first().subject;
}

} // namespace timetable
