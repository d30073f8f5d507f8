/*
 * Keeps the fixed table of day kinds and derives the colours, legend order and day fractions from
 * it. The table and the letter list are function statics, so references and pointers into them
 * stay valid while the program runs.
 */
#include "attendance/attendance_kinds.h"

namespace attendance {

const std::array<AttendanceKind, 7>& attendanceKinds()
{
    // legendKinds picks rows by index, so moving a row here changes the legend.
    static const std::array<AttendanceKind, 7> kinds{{
        {QChar('A'), QStringLiteral("Full day"), QStringLiteral(" Absent"), 255, 2, true, false},
        {QChar('M'), QStringLiteral("Morning"), QStringLiteral(" Late Arrival"), 16711680, 1, true, false},
        {QChar('N'), QStringLiteral("After Noon"), QStringLiteral(" Early Dismissal"), 0, 1, true, true},
        {QChar('U'), QStringLiteral("Uniform Infraction"), QStringLiteral(" LA && ED"), 65535, 1, true, false},
        {QChar('P'), QString(), QStringLiteral(" Present"), 65280, 0, false, false},
        {QChar('H'), QString(), QString(), 16776960, 0, false, false},
        {QChar('O'), QString(), QStringLiteral("Sunday"), 16777215, 0, false, false},
    }};
    return kinds;
}

const std::array<QChar, 4>& absenceLetters()
{
    static const std::array<QChar, 4> letters{QChar('A'), QChar('M'), QChar('N'), QChar('U')};
    return letters;
}

const AttendanceKind* kindOfLetter(const QString& letter)
{
    const QString trimmed = letter.trimmed();
    if (trimmed.size() != 1)
        return nullptr;
    // The match is case sensitive: " A " finds the full day, "a" finds nothing.
    for (const AttendanceKind& kind : attendanceKinds())
        if (kind.letter == trimmed.at(0))
            return &kind;
    return nullptr;
}

QColor cellColour(const AttendanceKind& kind)
{
    if (kind.colourValue == 0)
        return QColor();
    // Red sits in the lowest byte, so 255 gives pure red and 16711680, which is 255 * 65536, gives
    // pure blue.
    return QColor(kind.colourValue & 0xFF, (kind.colourValue >> 8) & 0xFF, (kind.colourValue >> 16) & 0xFF);
}

std::array<const AttendanceKind*, 6> legendKinds()
{
    const auto& kinds = attendanceKinds();
    // Day off, present, then the four absences as the dialog lists them.
    return {&kinds[6], &kinds[4], &kinds[0], &kinds[1], &kinds[2], &kinds[3]};
}

QColor legendColour(const AttendanceKind& kind)
{
    return kind.colourValue == 0 ? QColor(Qt::black) : cellColour(kind);
}

double dayFraction(const AttendanceKind& kind)
{
    // Dividing by 2.0 keeps the half: 1 gives 0.5, where integer division would give 0.
    return kind.halfDays / 2.0;
}

} // namespace attendance
