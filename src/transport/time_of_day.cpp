#include "transport/time_of_day.h"

namespace transport {

namespace {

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
    return orMidnight(QTime::fromString(stored.toString().trimmed().left(5), QStringLiteral("HH:mm")));
}

QString shownTime(const QTime& time)
{
    return orMidnight(time).toString(QStringLiteral("hh:mm AP"));
}

QTime timeFromShown(const QString& shown)
{
    return orMidnight(QTime::fromString(shown.trimmed(), QStringLiteral("hh:mm AP")));
}

} // namespace transport
