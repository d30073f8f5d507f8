#pragma once

#include <QChar>
#include <QColor>
#include <QString>
#include <array>

// The kinds of a day on the attendance sheet. One table read by the kind
// dialog, the sheet's legend, the painting of the days, the month save and
// the counts, so a letter, its colour and its fraction never disagree.
namespace attendance {

struct AttendanceKind {
    QChar letter;
    QString option;      // its choice in the kind dialog; empty when it is not chosen there
    QString legend;      // its caption in the sheet's legend; empty when it has none
    int colourValue;     // blue * 65536 + green * 256 + red; 0 stands for the grid's own colours
    int halfDays;        // the part of the day counted as absent, in halves: 2 a full day
    bool countsAsAbsent; // summed into a report card's days absent
    bool letterShows;    // the cell shows its letter; otherwise text and background share the colour
};

// A full day, morning, afternoon, uniform infraction, present, holiday, day off.
const std::array<AttendanceKind, 7>& attendanceKinds();

// The kinds chosen in the kind dialog, in its order.
const std::array<QChar, 4>& absenceLetters();

// The kind of a letter (surrounding blanks ignored); nullptr for any other text.
const AttendanceKind* kindOfLetter(const QString& letter);

// The colour a cell of the kind is painted; invalid for the grid's own colours.
QColor cellColour(const AttendanceKind& kind);

// The kinds in the order the legend shows them, left to right.
std::array<const AttendanceKind*, 6> legendKinds();

// The colour of a legend swatch: the kind's colour, black for the grid's own.
QColor legendColour(const AttendanceKind& kind);

// The fraction of the day as stored: 0, 0.5 or 1.
double dayFraction(const AttendanceKind& kind);

} // namespace attendance
