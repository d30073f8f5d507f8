/*
 * Shows one row of a table at a time and lets the user move, add, edit and delete through
 * m_record. Every move goes through showRowAt, which either queries from the id in the id box or,
 * with the snapshot behaviour, steps through rows read beforehand. m_mode tells browsing from
 * entering: it decides whether record keys act and whether a save inserts or updates. m_rowShown
 * keeps the row as last read, and an update is given it beside the new values. InitialPosition
 * loads the snapshot, so it has to run before snapshot moves can find a row.
 */
#include "platform/ui/master_form.h"

#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"

#include <QGridLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

using records::MasterRecord;

MasterForm::MasterForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_body = new QWidget(this);
    layout->addWidget(m_body, 1);

    auto* strip = new QHBoxLayout;
    const RecordKeyActions moves = recordKeyActions([this] { cmdClose_Click(); });
    addRecordNavigator(this, strip, moves);
    layout->addLayout(strip);

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    addRecordCommands(pctToolBtn, buttons,
                      {{RecordCommand::Add, QStringLiteral("&New")},
                       {RecordCommand::Edit, QStringLiteral("&Edit")},
                       {RecordCommand::Delete, QStringLiteral("&Delete")},
                       {RecordCommand::Update, QStringLiteral("&Save")},
                       {RecordCommand::Cancel, QStringLiteral("&Cancel")},
                       {RecordCommand::Close, QStringLiteral("E&xit")}});
    layout->addWidget(pctToolBtn);
    connectRecordCommands(this, [this] { cmdClose_Click(); });

    // Both sets of buttons must exist by now, since SetButtons reaches the commands and the four
    // move buttons alike.
    SetButtons(true);
    installKeyPreview(this, [this, moves](QObject* target, const QKeyEvent& key) {
        if (!m_behaviour.keysFromControls) {
            // A key typed into a control is the control's alone: it is handed to
            // the control here, and what the control leaves is not the window's.
            if (m_forwardingKey)
                return false;
            if (target != this) {
                // The copy sent below can come back to this handler; the flag lets it pass on to
                // the control instead of being forwarded again without end. Returning true
                // afterwards marks the original key as dealt with.
                m_forwardingKey = true;
                QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                               key.count());
                QCoreApplication::sendEvent(target, &copy);
                m_forwardingKey = false;
                return true;
            }
        }
        // Record keys act only while browsing, so a key pressed during an entry cannot move to
        // another row and replace what was typed.
        return !isEntering(m_mode) && runRecordKey(key.key(), key.modifiers(), moves);
    });
}

MasterForm::~MasterForm() = default;

void MasterForm::setTable(db::Database& database, const QString& table, const QString& keyColumn,
                          const QStringList& columns)
{
    m_record.setTable(database, table, keyColumn, columns);
    // The member's boxes named after the table's columns take their lengths.
    feedsTable(this, table);
}

void MasterForm::setLookup(const QString& foreignKey, const QString& lookupTable, const QString& lookupKey,
                           const QStringList& lookupColumns)
{
    m_record.setLookup(foreignKey, lookupTable, lookupKey, lookupColumns);
}

void MasterForm::setRowFilter(const QString& condition, const QVariantList& values)
{
    m_record.setRowFilter(condition, values);
}

void MasterForm::setBehaviour(const NavigatorBehaviour& behaviour)
{
    m_behaviour = behaviour;
    // The new behaviour may hide unusable buttons, so their state is applied again for the current
    // mode.
    SetButtons(!isEntering(m_mode));
}

// Moves the commands from a row below the body to a column beside it. Update and Cancel each share
// the cell of a browsing button, so both arguments must be among Add, Edit, Delete and Close:
// passing cmdEdit as updatePlace puts Update in row 1. Sharing works because hidesUnusableButtons,
// set at the end, shows only one of the two sets at a time.
void MasterForm::arrangeButtonColumn(QPushButton* updatePlace, QPushButton* cancelPlace)
{
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdUpdate->setText(QStringLiteral("&Update"));
    cmdClose->setText(QStringLiteral("Cl&ose"));
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose}) {
        button->setIcon(QIcon());
        button->setToolTip(QString());
    }
    // A widget holds one layout at a time, so the old one must go before the grid can be
    // installed. The buttons stay, being children of the widget and not of the layout.
    delete pctToolBtn->layout();
    auto* column = new QGridLayout(pctToolBtn);
    column->setContentsMargins(0, 0, 0, 0);
    const QList<QPushButton*> places{cmdAdd, cmdEdit, cmdDelete, cmdClose};
    for (int row = 0; row < places.size(); ++row)
        column->addWidget(places[row], row, 0);
    column->addWidget(cmdUpdate, int(places.indexOf(updatePlace)), 0);
    column->addWidget(cmdCancel, int(places.indexOf(cancelPlace)), 0);
    // The empty row 4 below the buttons takes the spare height and keeps them together at the top.
    column->setRowStretch(int(places.size()), 1);
    // The cast relies on the constructor having given this window a QVBoxLayout. Body and buttons
    // return to it as a single row at index 0, above the navigator strip.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->removeWidget(pctToolBtn);
    outer->removeWidget(m_body);
    auto* row = new QHBoxLayout;
    row->addWidget(m_body, 1);
    row->addWidget(pctToolBtn);
    outer->insertLayout(0, row, 1);
    m_behaviour.hidesUnusableButtons = true;
    SetButtons(!isEntering(m_mode));
}

void MasterForm::setIdBox(QLineEdit* box)
{
    m_idBox = box;
}

// Gives 0 when there is no id box or its text does not read as an id.
int MasterForm::shownId() const
{
    return m_idBox ? typedIdOf(m_idBox->text()).value_or(0) : 0;
}

// The id column must come first in `columns`, because an empty id box replaces the first value
// with null. That is the usual case after Add on a snapshot navigator; the box then shows the id
// that insertRow returned.
void MasterForm::insertShownRow(const QStringList& columns, const QVariantList& values)
{
    QVariantList written = values;
    if (m_idBox && m_idBox->text().isEmpty())
        written[0] = QVariant();
    const int id = m_record.insertRow(columns, written, m_behaviour.largestId);
    if (m_idBox)
        m_idBox->setText(QString::number(id));
}

// Writes nothing while browsing. An update also passes m_rowShown, the row as it was read before
// the user changed it.
void MasterForm::writeShownRow(const QStringList& columns, const QVariantList& values)
{
    if (isAdding())
        insertShownRow(columns, values);
    else if (isEditing())
        m_record.updateRow(columns, values, m_rowShown);
}

// Gives the snapshot index a move leads to, or -1 when there is no such row, and changes nothing
// itself. With three rows and the position at 2, After gives -1 and Before gives 1. At position
// -1, just after loading, After gives 0 if there are any rows.
int MasterForm::snapshotRowAt(MasterRecord::Move move) const
{
    const int last = int(m_snapshot.size()) - 1;
    switch (move) {
    case MasterRecord::Move::First: return last >= 0 ? 0 : -1;
    case MasterRecord::Move::Last: return last;
    case MasterRecord::Move::After: return m_snapshotRow < last ? m_snapshotRow + 1 : -1;
    case MasterRecord::Move::Before: return m_snapshotRow > 0 ? m_snapshotRow - 1 : -1;
    }
    return -1;
}

// Returns false when the move finds no row, leaving the position, m_rowShown and the boxes
// untouched. `id` may be null and is set only on success.
bool MasterForm::showRowAt(MasterRecord::Move move, int* id)
{
    if (m_behaviour.snapshot) {
        const int row = snapshotRowAt(move);
        if (row < 0)
            return false;
        m_snapshotRow = row;
        m_rowShown = m_snapshot.at(row);
        showRow(m_snapshot.at(row));
        if (id)
            *id = m_snapshot.at(row).value(m_record.keyColumn()).toInt();
        return true;
    }
    // After and Before start from the id now in the box, not from m_rowShown; First and Last need
    // no starting point and pass 0.
    const std::optional<QSqlRecord> row = m_record.rowAt(move, move == MasterRecord::Move::After
                                                                     || move == MasterRecord::Move::Before
                                                                 ? shownId()
                                                                 : 0);
    if (!row)
        return false;
    m_rowShown = *row;
    showRow(*row);
    if (id)
        *id = row->value(m_record.keyColumn()).toInt();
    return true;
}

// Browsing buttons and the Update and Cancel pair are always in opposite states. The four move
// buttons are only disabled during an entry, even where the other unusable buttons are hidden.
void MasterForm::SetButtons(bool browse)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdFirst, cmdPrevious,
                                                       cmdNext, cmdLast})
        w->setEnabled(browse);
    cmdUpdate->setEnabled(!browse);
    cmdCancel->setEnabled(!browse);
    if (!m_behaviour.hidesUnusableButtons)
        return;
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdClose})
        button->setVisible(browse);
    cmdUpdate->setVisible(!browse);
    cmdCancel->setVisible(!browse);
}

int MasterForm::NextId()
{
    return m_record.nextId(m_behaviour.largestId);
}

void MasterForm::deleteShownRow()
{
    m_record.deleteRow(shownId());
}

void MasterForm::showError(const std::exception& error)
{
    ui::showFailure(error, QString(), MsgIcon::None);
}

void MasterForm::moveFailed(bool forward, const std::exception& error)
{
    if (m_behaviour.endOfListTitle.isEmpty())
        showError(error);
    else
        MsgBox(forward ? QStringLiteral("No Further Records") : QStringLiteral("No Previous Record"), MsgButtons::Ok,
               MsgIcon::Information, m_behaviour.endOfListTitle);
    // After the message the window settles on the end row in that direction. Both handlers catch
    // standard exceptions themselves, so a second failure is shown instead of escaping from the
    // catch block that called here.
    forward ? cmdLast_Click() : cmdFirst_Click();
}

// Reads the snapshot afresh where one is used and shows the first row. In an empty table the boxes
// and the status text stay as they were.
void MasterForm::InitialPosition()
{
    if (m_behaviour.snapshot) {
        m_snapshot = m_record.rows();
        m_snapshotRow = -1;
    }
    int first = 0;
    const bool found = showRowAt(MasterRecord::Move::First, &first);
    // These keys are taken once per load for the status after a delete; later deletes do not
    // refresh them. m_listAtLast is set when Next runs past the end.
    if (m_behaviour.deleteStatusFromList) {
        m_listFirst = found ? QVariant(first) : QVariant();
        m_listLast = found ? m_record.lastKey() : QVariant();
        m_listAtLast = false;
    }
    if (found)
        lblStatus->setText(QStringLiteral("First Record"));
}

// Needs an id box set through setIdBox. The mode and buttons change last, so a failure in taking
// the next id leaves the form browsing.
void MasterForm::cmdAdd_Click()
{
    try {
        // A snapshot navigator takes the id only when the row is saved.
        m_idBox->setText(m_behaviour.snapshot ? QString() : QString::number(NextId()));
        clearForNew();
        setEntryMode(true);
        lblStatus->setText(QStringLiteral("Add record"));
        m_mode = EntryMode::Adding;
        SetButtons(false);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdEdit_Click()
{
    try {
        // For a fixed row, Edit ends here and the form stays in browsing mode.
        if (fixedRowShown())
            return;
        setEntryMode(true);
        lblStatus->setText(QStringLiteral("Edit record"));
        m_mode = EntryMode::Editing;
        SetButtons(false);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdUpdate_Click()
{
    try {
        // Must come before saveRow, so that the record already holds the words of the chosen
        // entries when the row is written.
        m_record.setShownChoices(chosenEntriesByColumn(this));
        // A refusal leaves the mode and buttons alone, so the user can correct the entry and save
        // again.
        if (!saveRow())
            return;
        // Read before m_mode is reset below, after which isAdding could no longer tell.
        const bool wasAdding = isAdding();
        // The snapshot's copy of an edited row carries what was saved.
        if (isEditing())
            if (std::optional<QSqlRecord> saved = m_record.rowOf(shownId())) {
                // Without this fresh copy, a second edit of the same row would give updateRow the
                // values from before the first one.
                m_rowShown = *saved;
                if (m_behaviour.snapshot && m_snapshotRow >= 0)
                    m_snapshot[m_snapshotRow] = *saved;
            }
        m_mode = EntryMode::Browsing;
        // Most members go back to the first row after saving a new one.
        if (wasAdding && m_behaviour.reloadAfterInsert)
            InitialPosition();
        SetButtons(true);
        setEntryMode(false);
    } catch (const std::exception& error) {
        // When saveRow throws, m_mode has not been reset yet, so the entry is still open.
        saveFailed(error);
    }
}

// Leaves entry mode before reading, so a failed query cannot keep the form in it. The form returns
// to the first row, not to the one that was being edited.
void MasterForm::cmdCancel_Click()
{
    try {
        SetButtons(true);
        setEntryMode(false);
        m_mode = EntryMode::Browsing;
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdDelete_Click()
{
    try {
        if (fixedRowShown())
            return;
        if (MsgBox(QStringLiteral("Do you Want to Delete(Y/N)"), MsgButtons::YesNo, MsgIcon::Information,
                   QStringLiteral("Delete?"))
            != MsgAnswer::Yes)
            return;
        // Deletes by the id in the box, so the box has to hold the id of the row shown.
        deleteShownRow();
        // A new snapshot has no position until a row of it is shown.
        if (m_behaviour.snapshot) {
            m_snapshot = m_record.rows();
            m_snapshotRow = -1;
        }
        // The last row is shown; when none is left the boxes keep what they showed,
        // unless the member clears them.
        int shown = 0;
        if (showRowAt(MasterRecord::Move::Last, &shown)) {
            // With 3 as the first key and 40 as the last, the status reads " 3 Records", or " 40
            // Records" once Next has run past the end.
            const QVariant listed = m_listAtLast ? m_listLast : m_listFirst;
            if (m_behaviour.deleteStatusFromList && listed.isValid())
                lblStatus->setText(QStringLiteral(" %1 Records").arg(listed.toString()));
            else if (m_behaviour.deleteStatusCountsRows)
                lblStatus->setText(QStringLiteral(" %1 Records").arg(m_record.rowCount()));
        } else if (m_behaviour.clearWhenDeletedLast) {
            // Reached only when the table, as filtered, has no row left to show.
            clearRow();
            lblStatus->setText(QStringLiteral("No Records"));
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdClose_Click()
{
    // The exit action runs while the window is still open, and closing follows whatever it did.
    if (m_exitAction)
        m_exitAction();
    close();
}

void MasterForm::cmdFirst_Click()
{
    try {
        lblStatus->setText(showRowAt(MasterRecord::Move::First) ? QStringLiteral(" Ist Record") : QStringLiteral("No Records"));
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdLast_Click()
{
    try {
        lblStatus->setText(showRowAt(MasterRecord::Move::Last) ? QStringLiteral(" Last Record")
                                                            : QStringLiteral(" No Records"));
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Past the last row, a snapshot navigator reports through moveFailed as if a read had failed.
// Otherwise the row and status stay, and only m_listAtLast is noted for the status after a later
// delete.
void MasterForm::cmdNext_Click()
{
    try {
        int id = 0;
        if (showRowAt(MasterRecord::Move::After, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
        else if (m_behaviour.snapshot)
            moveFailed(true, db::DbError::noCurrentRow());
        else
            m_listAtLast = true;
    } catch (const std::exception& error) {
        moveFailed(true, error);
    }
}

// Mirrors Next, except that without a snapshot a move before the first row does nothing at all.
// Going back does not clear m_listAtLast; InitialPosition does.
void MasterForm::cmdPrevious_Click()
{
    try {
        int id = 0;
        if (showRowAt(MasterRecord::Move::Before, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
        else if (m_behaviour.snapshot)
            moveFailed(false, db::DbError::noCurrentRow());
    } catch (const std::exception& error) {
        moveFailed(false, error);
    }
}

} // namespace ui

#include "moc_master_form.cpp"
