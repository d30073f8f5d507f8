#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The texts of timetable cells and period descriptions, shared by the
// generator, the setter window, its storage and the printed weeks.
namespace timetable {

// Entries of one cell stand on separate lines joined by a line feed and a
// carriage return, in that order.
inline const QString kEntrySeparator = QStringLiteral("\n\r");

// A period whose trimmed description is longer than two characters is a break.
bool isBreakDescription(const QString& description);

// The day codes of a week of up to six days, Monday first.
const QStringList& dayCodes();

// The letters written down a break column on Monday to Friday ("B", "R", "E",
// "A", "K"); nothing on Saturday or an unknown day.
QString breakLetter(const QString& dayCode);
bool isBreakLetter(const QString& trimmedText);

// One subject-and-teacher entry of a cell; the teacher may be empty (a
// subject placed by hand or moved, its teacher not yet given).
struct CellEntry {
    QString subject;
    QString teacher;
    bool operator==(const CellEntry&) const = default;
};

// The entries of a cell in every form the setter writes: "SUB - TCH",
// "SUB/TCH", "SUB/" and "SUB" alone, one a line; short names of any length.
// Break letters and empty lines give no entry.
QVector<CellEntry> splitCell(const QString& text);

// The text of one entry as the generator and the loader write it.
QString entryText(const CellEntry& entry);
QString cellText(const QVector<CellEntry>& entries);

// The subject part of a cell: the text before its first "/" or " - ", trimmed.
QString subjectPart(const QString& text);

} // namespace timetable
