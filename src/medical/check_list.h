#pragma once

#include "medical/medical_codes.h"
#include "platform/db/shown_entries.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QVariantList>
#include <QVector>

namespace medical {

// A list whose items each carry a tick, a text and the id of a code-table row.
class CheckList : public QListWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    // Lists the entries in order. The ticks of the entries still listed stay:
    // a refill while a record is being changed loses none of the user's ticks,
    // nor a gone code's entry still ticked.
    void fill(const QVector<codes::CodeItem>& entries);
    // The codes of `codeTable` the record shown names that went under an
    // earlier release, after the entries, ticked (ui::addGoneCodes), in place
    // of those of the record shown before.
    void showGoneCodes(const QString& codeTable, const QVariantList& ids);
    void tickIds(const QSet<int>& ids);
    void tickAll();
    void untickAll();
    QVector<int> tickedIds() const;
    QStringList tickedTexts() const;
    // The ticked entries as code items, in list order.
    QVector<codes::CodeItem> tickedItems() const;
    // The ticked entries of `codeTable` (a list registered with
    // db::registerCodeTable) by their ids and the words they are listed by,
    // for a save's check that each id still names the entry ticked
    // (db::refuseReplacedEntries).
    QVector<db::ShownEntry> tickedEntries(const QString& codeTable) const;
    int idAt(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
};

// A combo box that says when its list is about to drop down, so that the
// window can rebuild the list first.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void aboutToDropDown();
};

} // namespace medical
