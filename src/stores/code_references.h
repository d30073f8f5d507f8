#pragma once

#include <QByteArray>

namespace stores {

// The stores' lists (units, item categories, item groups, items, locations,
// item particulars, vendors, suppliers) and the columns of the stores'
// masters that name them.
void registerCodeReferences();

// An item and a location, as messages name rows by them (shell::nameInWords).
QByteArray itemInWords(const QByteArray& column);
QByteArray locationInWords(const QByteArray& column);

} // namespace stores
