#pragma once

#include <QDate>

// Today as the computer's clock gives it, not the program's working date.
// Tests pin it, so what depends on today can be checked on any day.
namespace platform {

QDate today();

// Makes today() answer the given date until unpinned with an invalid date.
void pinToday(const QDate& date);

} // namespace platform
