#pragma once

#include <QString>
#include <QTime>
#include <QVariant>

class QTimeEdit;
class QWidget;

namespace transport {

// Times of day are stored as 'HH:MM' on the 24-hour clock; a time not given
// is midnight.
QString storedTime(const QTime& time);
// The stored text back as a time; empty, null or unreadable text is midnight.
QTime timeFromStored(const QVariant& stored);
// As the windows show a time: "07:05 AM".
QString shownTime(const QTime& time);
// A shown time back; an empty or unreadable text is midnight.
QTime timeFromShown(const QString& shown);
// A time box that shows its time as the windows do, midnight until set.
QTimeEdit* timePicker(QWidget* parent, const char* name);

} // namespace transport
