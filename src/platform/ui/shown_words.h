#pragma once

#include <QString>
#include <QVariant>

class QComboBox;

namespace ui {

// A list of entries whose items show more than an entry's words (its code
// before its name, "7  AMA MENSAH"): each item keeps, beside its id (the
// item data), the words a save compares with the entry its id names now
// (db::refuseReplacedEntries), so that an id given meanwhile to another entry
// is not saved as the one the office chose.
void addShownEntry(QComboBox* combo, const QString& text, const QVariant& id, const QString& words);
// The words the chosen item keeps; empty when none is chosen or it keeps
// none (an entry gone, added by its code alone).
QString chosenEntryWords(const QComboBox* combo);

} // namespace ui
