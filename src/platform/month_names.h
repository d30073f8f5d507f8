#pragma once

#include <QString>
#include <QStringList>

// Month names are English whatever the computer's language: the lists and
// the reports name months the same on every workstation.
namespace platform {

// "January" to "December".
const QStringList& monthNames();
// The name of month 1 to 12; empty for any other number.
QString monthName(int month);
// 1 to 12 for a month's name; 0 for anything else.
int monthNumber(const QString& name);

} // namespace platform
