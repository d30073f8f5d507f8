#pragma once

#include <QString>
#include <QVariant>

namespace report_cards {

// Blanks off both ends, as typed texts are stored; other white space (line
// breaks of a multi-line text) stays.
QString trimBlanks(const QString& text);

// A stored text column read back: blanks off both ends; a null column reads empty.
QString trimmedText(const QVariant& value);

} // namespace report_cards
