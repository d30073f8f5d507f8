#pragma once

#include "platform/db/shown_entries.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

namespace ui {

// A list of entries whose items show more than an entry's words (its code
// before its name, "7  AMA MENSAH"): each item keeps, beside its id (the
// item data), the words a save compares with the entry its id names now
// (db::refuseReplacedEntries), so that an id given meanwhile to another entry
// is not saved as the one the office chose.
void addShownEntry(QComboBox* combo, const QString& text, const QVariant& id, const QString& words);
// The item data role the words are kept under (ui::LookupCombo keeps every
// entry's words there as it lists them).
int shownWordsRole();
// The words the chosen item keeps; empty when none is chosen or it keeps
// none (an entry gone, added by its code alone).
QString chosenEntryWords(const QComboBox* combo);
// The entry of `codeTable` (a list registered with db::registerCodeTable)
// chosen in the list, by its id and the words it was shown by; no key when
// none is chosen.
db::ShownEntry chosenEntry(const QComboBox* combo, const QString& codeTable);

// The list's chosen entry, one of `codeTable` (a list registered with
// db::registerCodeTable), is what the window saves in `column` of the row
// its family writes: the family's save hands the entries so marked
// (chosenEntriesByColumn) to its record, which compares each with the entry
// the number names now, in the same transaction as the write.
void choosesEntry(QComboBox* combo, const QString& column, const QString& codeTable);
// The chosen entry of every list of the window marked with choosesColumn,
// by its column.
db::ShownChoices chosenEntriesByColumn(const QWidget* window);

} // namespace ui
