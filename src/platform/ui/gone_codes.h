#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <Qt>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// How a list of codes shows the codes chosen for the record shown: by a tick
// beside each, or by selecting them.
enum class ChosenBy { Tick, Selection };

// A record's stored rows may name codes that went under an earlier release: a
// list of codes to choose from (a student's hobbies, a vehicle's spare parts),
// read from the code table, lacks them, and a save writing the chosen ones
// would drop them. They are appended after the list's own entries, named by
// their words ("hobby 9 - no longer exists"), their key in `keyRole`, shown in
// italics and chosen: the save keeps each while it stays chosen, and one taken
// out goes with the save. The entries added, in the order of `keys`.
QList<QListWidgetItem*> addGoneCodes(QListWidget* list, const QString& codeTable, const QVariantList& keys,
                                     int keyRole = Qt::UserRole, ChosenBy chosen = ChosenBy::Tick);

// The same for a list of rows whose first column holds the code as text and
// is ticked: the words stand in `wordsColumn`.
QList<QTreeWidgetItem*> addGoneCodes(QTreeWidget* list, const QString& codeTable, const QStringList& keys,
                                     int wordsColumn);

// Whether the entry stands for a gone code.
bool isGoneCode(const QListWidgetItem* item);

// Whether the entry chosen in a list filled from a statement stands for a code
// of `codeTable` gone under an earlier release: it shows the code's words
// (db::goneCodeName) for its id.
bool choosesGoneCode(const QComboBox* combo, const QString& codeTable);

// Takes out of the list the gone codes' entries still chosen, for a list
// filled anew for the same record to append again (QListWidget::addItem); the
// others go. The caller owns the entries taken.
QList<QListWidgetItem*> takeChosenGoneCodes(QListWidget* list, ChosenBy chosen = ChosenBy::Tick);

// Takes the gone codes' entries out of the list, before another record is shown.
void removeGoneCodes(QListWidget* list);

// The code a shown record names that a drop-down list does not offer (gone
// under an earlier release, or not among the entries the list holds now):
// added to the list, its id as the entry's data, and chosen. A save keeps it
// while it stays chosen, or while nothing is (a refill took the entry out).
class KeptCodes {
public:
    // Adds the entry of `id`, shown as `text`, and chooses it.
    void show(QComboBox* combo, const QString& text, const QVariant& id);
    // The kept id while the list shows it or nothing; else invalid.
    QVariant chosen(const QComboBox* combo) const;
    // The kept id while chosen, else the id of the entry chosen (invalid for none).
    QVariant idOf(const QComboBox* combo) const;
    // Takes the list's entry out, none chosen in its place, before another
    // record (or none, for a new one) is shown.
    void forget(QComboBox* combo);

private:
    QHash<const QComboBox*, QVariant> m_ids;
};

} // namespace ui
