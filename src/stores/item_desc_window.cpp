/*
 * Edits item particulars one row at a time, each with an identification number, an item and an
 * original location. The constructor gives the master form the table, key and columns, then fills
 * both lists and moves to the first position. showRow, clearForNew and clearRow set the widgets
 * from a row or empty them, and setEntryMode opens or closes them for typing. saveRow checks the
 * entries, then inserts or updates, and returns false whenever the user has to correct something.
 */
#include "stores/item_desc_window.h"

#include "stores/item_particulars.h"
#include "stores/items.h"
#include "stores/location.h"
#include "stores/save_refused.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace stores {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kItemDescWindowTitle = QStringLiteral("Item Details");
// The order matters: the constructor picks columns by index, and saveRow lists its values in the
// same order, so index 2 must stay the item and 3 the location.
const QStringList kColumns{QStringLiteral("particularid"), QStringLiteral("identifyname"), QStringLiteral("itemcode"),
                           QStringLiteral("locationcode")};

} // namespace

frmItemDesc::frmItemDesc(QWidget* parent) : ui::MasterForm(parent)
{
    setObjectName(QStringLiteral("frmItemDesc"));
    setWindowTitle(QStringLiteral("Item Details"));

    for (int i = 0; i < 2; ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    txtFields[0]->setReadOnly(true);
    txtFields[0]->setMaximumWidth(90);
    txtFields[1]->setMaxLength(50);
    ui::feedsColumn(txtFields[1], ItemParticulars::table(), kColumns.at(1));
    cmbLoc = new ui::LookupCombo(body());
    cmbLoc->setObjectName(QStringLiteral("cmbLoc"));
    ui::choosesEntry(cmbLoc, kColumns.at(3), QStringLiteral("Location"));
    cmbItem = new ui::LookupCombo(body());
    cmbItem->setObjectName(QStringLiteral("cmbItem"));
    ui::choosesEntry(cmbItem, kColumns.at(2), QStringLiteral("Items"));

    auto* grid = new QGridLayout;
    // Captions and boxes are paired by index, and the index is also the grid row, so both arrays
    // must change together.
    const char* captions[] = {" ID :", "Identification No :", "Original Location :", "Item :"};
    QWidget* boxes[] = {txtFields[0], txtFields[1], cmbLoc, cmbItem};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), body());
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(body());
    layout->addLayout(grid);
    layout->addStretch();

    // The key is returned unchanged after EnterToFocus has had the chance to move on to the
    // location.
    ui::attachKeyFilter(txtFields[1], [this](int key) {
        modMain::EnterToFocus(key, cmbLoc);
        return key;
    });

    ui::NavigatorBehaviour behaviour;
    behaviour.endOfListTitle = kItemDescWindowTitle;
    behaviour.reloadAfterInsert = false;
    behaviour.clearWhenDeletedLast = true;
    behaviour.hidesUnusableButtons = true;
    setBehaviour(behaviour);
    setIdBox(txtFields[0]);
    setTable(modMain::gcnMain(), ItemParticulars::table(), ItemParticulars::key(), kColumns);
    // Makes a duplicate identification fail at the save itself, which saveRow catches as
    // TextTaken.
    record().requireUniqueText(QStringLiteral("identifyname"));
    // The window starts closed for entry, before any row is shown.
    setEntryMode(false);
    // The lists are filled before InitialPosition because showRow can only select ids that they
    // already hold. A failure is shown, and the window stays usable as an object instead of the
    // constructor being left by an exception.
    try {
        cmbItem->setSource(modMain::gcnMain(), Items::codeList());
        cmbItem->refill();
        // Fills the list again when Items changes, so items added elsewhere in the program can be
        // chosen here.
        cmbItem->refillOn({QStringLiteral("Items")});
        cmbLoc->setSource(modMain::gcnMain(), Location::codeList());
        cmbLoc->refill();
        cmbLoc->refillOn({QStringLiteral("Location")});
        InitialPosition();
        lblStatus->setText(QStringLiteral("First Record"));
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmItemDesc::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(QStringLiteral("particularid")).toString());
    txtFields[1]->setText(row.value(QStringLiteral("identifyname")).toString());
    // An item or location deleted since leaves its list without a choice.
    if (!cmbItem->selectId(row.value(QStringLiteral("itemcode"))))
        cmbItem->setCurrentIndex(-1);
    if (!cmbLoc->selectId(row.value(QStringLiteral("locationcode"))))
        cmbLoc->setCurrentIndex(-1);
}

void frmItemDesc::clearForNew()
{
    // The item and the location of the particular shown before stay chosen.
    txtFields[1]->clear();
}

// Unlike clearForNew, this also empties the id and both choices, leaving nothing of the former
// row.
void frmItemDesc::clearRow()
{
    for (QLineEdit* box : txtFields)
        box->clear();
    cmbItem->setCurrentIndex(-1);
    cmbLoc->setCurrentIndex(-1);
}

void frmItemDesc::setEntryMode(bool entry)
{
    // The id box is not touched here: it was made read-only in the constructor and stays so in
    // both modes.
    txtFields[1]->setReadOnly(!entry);
    cmbItem->setEnabled(entry);
    cmbLoc->setEnabled(entry);
    if (entry)
        txtFields[1]->setFocus();
}

// Checks run from the identification to the item to the location; the first that fails shows its
// message, moves the focus there and ends the save.
bool frmItemDesc::saveRow()
{
    auto refuse = [](const char* text, QWidget* focus) {
        MsgBox(QString::fromLatin1(text), MsgButtons::Ok, MsgIcon::None, kItemDescWindowTitle);
        focus->setFocus();
        return false;
    };
    const QString identification = txtFields[1]->text();
    // An identification of spaces alone counts as missing.
    if (identification.trimmed().isEmpty())
        return refuse("Enter Identification No", txtFields[1]);
    if (!cmbItem->currentId().isValid())
        return refuse("Select one Item", cmbItem);
    if (!cmbLoc->currentId().isValid())
        return refuse("Select Location", cmbLoc);
    // Shared by the check before the save and by the failure during it, so the user sees the same
    // message in both cases.
    auto taken = [this] {
        MsgBox(QStringLiteral("Identification No already exists.Try another!"), MsgButtons::Ok, MsgIcon::Information);
        txtFields[1]->setFocus();
        txtFields[1]->selectAll();
        return false;
    };
    // The shown id goes along so that the row being edited can be told apart from other rows with
    // the same identification.
    if (ItemParticulars::identificationInUse(database(), identification, shownId()))
        return taken();
    // One value for each entry of kColumns: id, identification, item, location.
    const QVariantList values{shownId(), identification, cmbItem->currentId(), cmbLoc->currentId()};
    try {
        if (isAdding())
            insertShownRow(kColumns, values);
        else
            ItemParticulars::update(record(), kColumns, values);
    } catch (const records::TextTaken&) {
        // Stored by another workstation since the check above.
        return taken();
    } catch (const SaveRefused& refusal) {
        // The refusal brings its own text. The entries stay as typed and the focus goes to the
        // location list.
        MsgBox(refusal.text(), MsgButtons::Ok, MsgIcon::Exclamation, kItemDescWindowTitle);
        cmbLoc->setFocus();
        return false;
    }
    return true;
}

} // namespace stores

#include "moc_item_desc_window.cpp"
