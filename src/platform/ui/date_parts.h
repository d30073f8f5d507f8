#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

class QDateTimeEdit;

namespace ui {

// The day, month and year a date box is given, whether or not the calendar
// has that day (31/02/2025 is read as such, to be refused).
struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// A box that shows a day, a month and a year (a box of times does not).
bool showsDayMonthYear(const QDateTimeEdit& box);

// A character that parts a typed date: "/", "-", "." or a blank.
bool isDateSeparator(QChar c);

// The character the box's display format puts after its part at `index`;
// none after the last part.
QChar separatorAfter(const QDateTimeEdit& box, int index);

// The months whose names begin with the letters, in any case ("ju": June
// and July; "feb" and "February": February), in the box's language or in
// English.
QList<int> monthsBeginningWith(const QDateTimeEdit& box, const QString& letters);

// The day, month and year a whole text gives in the order of the box's parts,
// any separator between them and the month as digits or as its name
// ("31/02/2025", "31-02-2025", "31 Feb 2025"); none when the text is not
// three such parts.
std::optional<DateParts> datePartsOf(const QDateTimeEdit& box, const QString& text);

// A date as the refusals show it: "31/02/2025".
QString dayMonthYearText(const DateParts& parts);

} // namespace ui
