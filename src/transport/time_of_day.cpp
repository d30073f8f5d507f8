/*
 * Converts times of day between stored text, shown text and QTime, with one helper that drops
 * seconds and turns an invalid time into midnight.
 */
#include "transport/time_of_day.h"

#include <QTimeEdit>

namespace transport {

namespace {

const QString kShownTimeFormat = QStringLiteral("hh:mm AP");

QTime orMidnight(const QTime& time)
{
    return time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
}

} // namespace

QString storedTime(const QTime& time)
{
    return orMidnight(time).toString(QStringLiteral("HH:mm"));
}

QTime timeFromStored(const QVariant& stored)
{
    if (stored.isNull())
        return QTime(0, 0);
    if (stored.typeId() == QMetaType::QTime)
        return orMidnight(stored.toTime());
    // The cut to five characters lets text with seconds through: "07:05:30" is read as 07:05. Text
    // that does not parse gives an invalid time, which orMidnight turns into 00:00.
    return orMidnight(QTime::fromString(stored.toString().trimmed().left(5), QStringLiteral("HH:mm")));
}

QString shownTime(const QTime& time)
{
    return orMidnight(time).toString(kShownTimeFormat);
}

QTime timeFromShown(const QString& shown)
{
    return orMidnight(QTime::fromString(shown.trimmed(), kShownTimeFormat));
}

QTimeEdit* timePicker(QWidget* parent, const char* name)
{
    auto* picker = new QTimeEdit(QTime(0, 0), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(kShownTimeFormat);
    return picker;
}

} // namespace transport
