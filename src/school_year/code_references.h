#pragma once

#include <QByteArray>

namespace school_year {

// The terms of the years, which attendance, marks and plans name.
void registerCodeReferences();

// A term as messages name rows by it (shell::nameInWords).
QByteArray termInWords(const QByteArray& column);

} // namespace school_year
