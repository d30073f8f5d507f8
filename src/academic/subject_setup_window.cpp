/*
 * Runs the subject setup: browsing main subjects, entering or renaming one with its sub-subjects,
 * and deleting several in one go. The batch m_subjects holds the main subjects and the current
 * position, while the grid holds the sub-subjects of the current one, with their stored ids as
 * item data. The flags m_new and m_edit decide what Save does: with either set the entry is
 * written, with neither the marked deletions are carried out. Save and Cancel both clear the flags
 * before the grid is reloaded, since loading for a new subject gives an empty grid. Failures end
 * in handleFailure, except refused deletions, which are reported with their reason and cancelled.
 */
#include "academic/subject_setup_window.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace academic {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kSubjectSetupWindowTitle = QStringLiteral("SUBJECT SETUP");
const QString kProgramTitle = QStringLiteral("Halverin");
// The provider's "the row has been deleted" and its general failure.
constexpr int kRowDeletedNumber = -2147217885;
// mnudbgDel_Click answers this number with Cancel and shows no message for it.
constexpr int kProviderFailureNumber = -2147467259;

// A cell that was never given an item yields null, which is read here as empty text.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// A subject and a sub-subject are deleted alike: refused when none is there,
// asked about otherwise.
bool subjectDeletionConfirmed(bool somethingToDelete)
{
    if (!somethingToDelete) {
        MsgBox(QStringLiteral("There are no records to delete"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        return false;
    }
    return MsgBox(QStringLiteral("Do you want to delete this record?"), MsgButtons::YesNo, MsgIcon::Question,
                  kProgramTitle)
           == MsgAnswer::Yes;
}

} // namespace


frmSubGrp::~frmSubGrp() = default;

// Puts the window into its starting state and then loads the data. The controls are set before the
// try block, so they are right even when the database fails.
void frmSubGrp::Form_Load()
{
    ui::centerInClientArea(this);
    cmdOprn.setEnabled(ui::OperationRow::Role::Save, false);
    cmdOprn.setEnabled(ui::OperationRow::Role::Cancel, false);
    txtSubject->setReadOnly(true);
    chkSubType->setChecked(false);
    chkSubType->setEnabled(false);
    chkLast->setChecked(false);
    setGridEditable(false);
    try {
        if (!m_subjects.isOpen())
            m_subjects.open(modMain::gcnMain());
        showCurrent();
        LoadSubTypes();
        chkAct->setChecked(false);
        LoadRooms();
        // LoadRooms has just cleared the selection, including the room LoadSubTypes chose, so the
        // room is shown once more.
        if (m_subjects.hasCurrent())
            showRoomOf(m_subjects.current().roomId);
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::showCurrent()
{
    txtSubject->setText(m_subjects.hasCurrent() ? m_subjects.current().name : QString());
}

void frmSubGrp::clearGrid()
{
    // Unlike clear, clearContents keeps the column headings.
    dgdSubject->clearContents();
    dgdSubject->setRowCount(0);
}

void frmSubGrp::setGridEditable(bool editable)
{
    dgdSubject->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Counts rows with text in at least one cell, spaces not counting as text. Rows "ALGEBRA"/"ALG"
// and ""/"" give 1, so a line opened and left empty does not satisfy the check in saveEntry.
int frmSubGrp::subTypeRowCount() const
{
    int count = 0;
    for (int row = 0; row < dgdSubject->rowCount(); ++row)
        if (!cellText(dgdSubject, row, NameColumn).trimmed().isEmpty()
            || !cellText(dgdSubject, row, ShortColumn).trimmed().isEmpty())
            ++count;
    return count;
}

void frmSubGrp::showRoomOf(const QVariant& roomId)
{
    // A subject without a room leaves the box as it was.
    if (roomId.isNull() || !roomId.isValid())
        return;
    const QString room = modMain::LookupString(modMain::gcnMain(), QStringLiteral("Rooms"), QStringLiteral("vRoomsDesc"),
                                               QStringLiteral("iRoomsID"), roomId.toInt());
    // When the description is not in the list, findText returns -1 and no room is selected.
    dbcRoom->setCurrentIndex(dbcRoom->findText(room));
}

// The grid is emptied before the early return, so a new subject, or none at all, shows no rows
// left from the previous one.
void frmSubGrp::LoadSubTypes()
{
    clearGrid();
    if (m_new || !m_subjects.hasCurrent() || m_subjects.current().isNew)
        return;
    const SubjectBatch::Row& subject = m_subjects.current();
    for (const SubSubject& sub : subSubjectsOf(modMain::gcnMain(), subject.id)) {
        const int row = dgdSubject->rowCount();
        dgdSubject->insertRow(row);
        auto* name = new QTableWidgetItem(sub.name);
        // The stored id travels with the name cell. mnudbgDel_Click and enteredSubSubjects read it
        // from there, so replacing this item without copying the role would turn a stored row into
        // a new one.
        name->setData(SubjectIdRole, sub.id);
        dgdSubject->setItem(row, NameColumn, name);
        dgdSubject->setItem(row, ShortColumn, new QTableWidgetItem(sub.shortName));
    }
    showRoomOf(subject.roomId);
}

void frmSubGrp::LoadRooms()
{
    dbcRoom->refill();
    dbcRoom->setCurrentIndex(-1);
}

// Inverts each button, so the result depends on the state before. With Save and Cancel off and the
// rest on, it leaves only Save and Cancel on; a second call undoes the first.
void frmSubGrp::ToggleButtons()
{
    for (QPushButton* button : cmdOprn)
        button->setEnabled(!button->isEnabled());
    for (QToolButton* move : cmdNavigate)
        move->setEnabled(!move->isEnabled());
}

bool frmSubGrp::CheckSubjectName()
{
    if (!txtSubject->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Subject cannot be blank"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("SUBJECT GROUP"));
    return false;
}

// Resets the controls only. Clearing m_new, m_edit and m_changed is left to the caller.
void frmSubGrp::setBrowseState()
{
    cmdOprn.setMode(ui::EntryMode::Browsing);
    for (QToolButton* move : cmdNavigate)
        move->setEnabled(true);
    txtSubject->setReadOnly(true);
    chkSubType->setEnabled(false);
    chkLast->setEnabled(false);
    chkAct->setEnabled(false);
    setGridEditable(false);
}

void frmSubGrp::handleFailure(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    // A row that is already gone is passed over without a message.
    if (dbError && dbError->number() == kRowDeletedNumber)
        return;
    if (dbError && dbError->number() == db::DbError::DuplicateKeyNumber) {
        MsgBox(QStringLiteral("Related Records Exists.Cannot Delete"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        // Cancel drops the unsaved changes and returns the window to browsing.
        cmdCancel_Click();
        return;
    }
    ui::showFailure(error, kSubjectSetupWindowTitle, MsgIcon::Critical);
}

// True means the message was shown and Cancel has already run, so the caller must stop there.
// False leaves the error untouched for the caller to rethrow.
bool frmSubGrp::refusedForRelatedRows(const std::exception& error)
{
    const QString reason = db::deletionRefusalReason(error);
    if (reason.isEmpty())
        return false;
    // What keeps the subject follows the window's message on a line of its own.
    MsgBox(QStringLiteral("Related Records Exists.Cannot Delete\n") + reason, MsgButtons::Ok, MsgIcon::Critical,
           kProgramTitle);
    cmdCancel_Click();
    return true;
}

void frmSubGrp::cmdNavigate_Click(int index)
{
    try {
        // With no live subject left there is nowhere to move, and the display stays as it is.
        if (m_subjects.liveCount() == 0)
            return;
        switch (index) {
        case 0: m_subjects.moveFirst(); break;
        case 1: m_subjects.movePrevious(); break;
        case 2: m_subjects.moveNext(); break;
        case 3: m_subjects.moveLast(); break;
        default: return;
        }
        showCurrent();
        LoadSubTypes();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::cmdNew_Click()
{
    try {
        ToggleButtons();
        // Set outright, so that Edit and Delete are off during a new entry whatever state the
        // inversion started from.
        cmdOprn.setEnabled(ui::OperationRow::Role::Edit, false);
        cmdOprn.setEnabled(ui::OperationRow::Role::Delete, false);
        clearGrid();
        // The window closes the batch when it is closed, so it may have to be opened again before
        // a row is added.
        if (!m_subjects.isOpen())
            m_subjects.open(modMain::gcnMain());
        // Adding comes before showCurrent, so that the name box shows the added row and not the
        // subject viewed before.
        m_subjects.addNew();
        showCurrent();
        txtSubject->setReadOnly(false);
        for (QCheckBox* box : {chkSubType, chkLast, chkAct}) {
            box->setEnabled(true);
            box->setChecked(false);
        }
        m_new = true;
        m_edit = false;
        txtSubject->setFocus();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::cmdEdit_Click()
{
    try {
        // With no subject shown there is nothing to edit.
        if (!m_subjects.hasCurrent() || m_subjects.current().deleted)
            return;
        m_changed = true;
        m_edit = true;
        // Moving to another subject during an edit would change which row saveEntry writes to, so
        // navigation stays off until Save or Cancel.
        for (QToolButton* move : cmdNavigate)
            move->setEnabled(false);
        cmdOprn.setMode(ui::EntryMode::Editing);
        txtSubject->setReadOnly(false);
        setGridEditable(true);
        for (QCheckBox* box : {chkSubType, chkLast, chkAct})
            box->setEnabled(true);
        // With the box unticked the menu stays disabled; ticking it later enables the menu through
        // chkSubType_Click.
        if (chkSubType->isChecked()) {
            mnudbgEdit->setEnabled(true);
            mnudbgDel->setEnabled(true);
        }
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::cmdDelete_Click()
{
    try {
        // A subject already marked, or added but not stored, counts as nothing to delete, so the
        // same id is not listed twice.
        if (!subjectDeletionConfirmed(m_subjects.hasCurrent() && !m_subjects.current().deleted
                                      && !m_subjects.current().isNew))
            return;
        m_changed = true;
        // Nothing is sent to the database here. The id in this list and the mark in the batch both
        // wait for Save, where saveDeletions hands them to deleteSubjects.
        cmbCntrct->addItem(QString::number(m_subjects.current().id));
        m_subjects.markCurrentDeleted();
        // Delete stays as it is: more subjects can be marked before Save.
        cmdOprn.setEnabled(ui::OperationRow::Role::Save, true);
        cmdOprn.setEnabled(ui::OperationRow::Role::Cancel, true);
        // With New and Edit off, neither entry flag can be set while deletions are pending, so
        // Save is sure to take the saveDeletions path.
        cmdOprn.setEnabled(ui::OperationRow::Role::New, false);
        cmdOprn.setEnabled(ui::OperationRow::Role::Edit, false);
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::chkSubType_Click()
{
    if (!m_new && !m_edit)
        return;
    try {
        const bool ticked = chkSubType->isChecked();
        mnudbgEdit->setEnabled(ticked);
        mnudbgDel->setEnabled(ticked);
        // Ticking reloads the grid: an edited subject gets its stored rows back in place of
        // unsaved changes, a new one gets an empty grid. Unticking leaves the rows visible, but
        // saveEntry then does not write them.
        if (ticked)
            LoadSubTypes();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::dgdSubject_MouseDown(Qt::MouseButton button, const QPoint& globalPosition)
{
    if (button == Qt::RightButton && (m_new || m_edit))
        ui::runPopupMenu(mnuPopUp, globalPosition);
}

void frmSubGrp::mnudbgEdit_Click()
{
    if (!m_new && !m_edit)
        return;
    setGridEditable(true);
    // The row count before insertion is the index of the appended row: with rows 0 to 2 present
    // the new one is 3.
    const int row = dgdSubject->rowCount();
    dgdSubject->insertRow(row);
    // Both cells need an item, since editItem below is given one. They carry no id, which later
    // reads as 0 and marks the row as new.
    for (int column : {NameColumn, ShortColumn})
        dgdSubject->setItem(row, column, new QTableWidgetItem);
    dgdSubject->setCurrentCell(row, NameColumn);
    if (dgdSubject->isVisible())
        dgdSubject->editItem(dgdSubject->item(row, NameColumn));
}

void frmSubGrp::mnudbgDel_Click()
{
    try {
        // Without a current cell this is -1, which the range test below turns into the "no
        // records" message.
        const int row = dgdSubject->currentRow();
        if (!subjectDeletionConfirmed(row >= 0 && row < dgdSubject->rowCount()))
            return;
        const QTableWidgetItem* nameCell = dgdSubject->item(row, NameColumn);
        const int id = nameCell ? nameCell->data(SubjectIdRole).toInt() : 0;
        // A stored sub-subject goes at once; Cancel does not bring it back.
        if (id != 0 && m_subjects.hasCurrent() && !m_subjects.current().isNew) {
            // The inner try separates a refusal because of related rows from other failures, which
            // are rethrown to the handlers at the end.
            try {
                deleteSubSubject(modMain::gcnMain(), id, m_subjects.current().id);
            } catch (const std::exception& error) {
                if (!refusedForRelatedRows(error))
                    throw;
                // Cancel has reloaded the grid by now, so the row index may point to a different
                // line and must not be used for removal.
                return;
            }
        }
        // The line leaves the grid only after the database has accepted the deletion. A row
        // without an id is simply removed.
        dgdSubject->removeRow(row);
        setGridEditable(false);
    } catch (const db::DbError& error) {
        if (error.number() == kProviderFailureNumber)
            cmdCancel_Click();
        else
            handleFailure(error);
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

// Checks only the current row, and only during an entry. "ALGEBRA" without a short name is
// refused, while a wholly blank row passes because saving skips it.
bool frmSubGrp::dgdSubject_Validate()
{
    if (!m_new && !m_edit)
        return true;
    const int row = dgdSubject->currentRow();
    if (row < 0 || row >= dgdSubject->rowCount())
        return true;
    const bool blankRow = cellText(dgdSubject, row, NameColumn).trimmed().isEmpty()
        && cellText(dgdSubject, row, ShortColumn).trimmed().isEmpty();
    if (blankRow || !cellText(dgdSubject, row, ShortColumn).trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("SubType cannot be empty"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Insufficient Data"));
    return false;
}

void frmSubGrp::cmdSave_Click()
{
    try {
        // The flags alone pick the path; both are false after Delete, which leads to the marked
        // subjects.
        if (m_new || m_edit)
            saveEntry();
        else
            saveDeletions();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

// Runs the checks first, then writes, then brings the batch and the controls in line with what was
// stored. Each failed check returns with the entry still open, so the user can correct it and save
// again.
void frmSubGrp::saveEntry()
{
    const QString name = txtSubject->text();
    const QString trimmed = name.trimmed();
    const int length = subjectNameLength(modMain::gcnMain());
    // The limit comes from the database, and surrounding spaces do not count. With a limit of 30,
    // a name of 30 characters passes and one of 31 is refused.
    if (trimmed.size() > length) {
        MsgBox(QStringLiteral("Subject name should not be more than%1 characters").arg(length), MsgButtons::Ok,
               MsgIcon::Critical, kProgramTitle);
        txtSubject->setFocus();
        return;
    }
    if (chkSubType->isChecked() && subTypeRowCount() == 0) {
        MsgBox(QStringLiteral("Enter the SubTypes before Saving"), MsgButtons::Ok, MsgIcon::Critical, kSubjectSetupWindowTitle);
        return;
    }
    if (!CheckSubjectName())
        return;

    db::Database& database = modMain::gcnMain();
    // The subject's own id is passed along, so saving it under its unchanged name is not taken as
    // a clash.
    if (m_edit) {
        // A subject keeps a name of its own: another subject's name is refused.
        if (subjectNameTaken(database, trimmed, m_subjects.current().id)) {
            MsgBox(QStringLiteral("Subject Exists! Enter another one."), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Subject Exists"));
            txtSubject->setFocus();
            txtSubject->selectAll();
            return;
        }
    }
    // A new subject under the name of a stored main subject adds its sub-subjects to that one.
    const int stored = m_new ? mainSubjectNamed(database, trimmed) : 0;

    MainSubjectSave save;
    // Three cases: a new name not yet stored gives Insert with id 0; a new entry whose name
    // belongs to stored subject 12 gives AddTo with id 12; an edit gives Rename with the current
    // id.
    save.kind = m_new && stored == 0 ? MainSubjectSave::Kind::Insert
        : m_new                      ? MainSubjectSave::Kind::AddTo
                                     : MainSubjectSave::Kind::Rename;
    save.mainId = m_new ? stored : m_subjects.current().id;
    save.name = name;
    save.writeSubSubjects = chkSubType->isChecked();
    // The two flags are filled in only together with the sub-subjects; without them they keep the
    // defaults of MainSubjectSave.
    if (save.writeSubSubjects) {
        save.subSubjects = enteredSubSubjects();
        save.lastPeriod = chkLast->isChecked();
        save.activity = chkAct->isChecked();
    }
    const int mainId = saveMainSubject(database, save);

    if (m_new && stored == 0) {
        // The row made by addNew becomes the stored subject by taking over the id that
        // saveMainSubject returned.
        m_subjects.current().id = mainId;
        m_subjects.current().name = name;
        m_subjects.current().isNew = false;
    } else if (m_new) {
        // The sub-subjects went to an existing subject, so the added row is dropped and the batch
        // moves to the one that received them.
        m_subjects.cancelBatch();
        m_subjects.moveTo(stored);
    } else {
        m_subjects.current().name = name;
    }
    // Must come before LoadSubTypes, which would leave the grid empty while m_new is set.
    m_new = m_edit = false;
    setBrowseState();
    if (chkSubType->isChecked()) {
        mnudbgEdit->setEnabled(false);
        mnudbgDel->setEnabled(false);
    }
    showCurrent();
    // Reading the rows back gives newly added lines their stored ids, so a later edit or deletion
    // finds them.
    LoadSubTypes();
    MsgBox(QStringLiteral("Data saved successfully"), MsgButtons::Ok, MsgIcon::Information, kSubjectSetupWindowTitle);
}

QVector<SubSubject> frmSubGrp::enteredSubSubjects() const
{
    QVector<SubSubject> entered;
    for (int row = 0; row < dgdSubject->rowCount(); ++row) {
        const QString name = cellText(dgdSubject, row, NameColumn).trimmed();
        const QString shortName = cellText(dgdSubject, row, ShortColumn).trimmed();
        if (name.isEmpty() && shortName.isEmpty())
            continue; // a line opened for adding and left empty
        const QTableWidgetItem* nameCell = dgdSubject->item(row, NameColumn);
        // A stored row keeps its id, as in {7, "ALGEBRA", "ALG"}; an added one has no item data
        // and gets 0.
        entered.push_back({nameCell ? nameCell->data(SubjectIdRole).toInt() : 0, name, shortName});
    }
    return entered;
}

void frmSubGrp::saveDeletions()
{
    // Without a pending change Save does nothing and shows no message.
    if (!m_changed)
        return;
    QVector<int> mainIds;
    for (int i = 0; i < cmbCntrct->count(); ++i)
        mainIds << cmbCntrct->itemText(i).toInt();
    try {
        deleteSubjects(modMain::gcnMain(), mainIds, m_subjects.markedIds());
    } catch (const std::exception& error) {
        if (!refusedForRelatedRows(error))
            throw;
        // Cancel has already cleared the id list and the marks, so nothing is left to accept.
        return;
    }
    // The batch gives up the marked rows only once the database has deleted them.
    m_subjects.acceptBatch();
    cmbCntrct->clear();
    m_new = m_edit = m_changed = false;
    setBrowseState();
    mnudbgEdit->setEnabled(false);
    mnudbgDel->setEnabled(false);
    MsgBox(QStringLiteral("Data Deleted successfully"), MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
    // The current row may be among those just deleted, so the display starts again from the first
    // subject.
    m_subjects.moveFirst();
    showCurrent();
    LoadSubTypes();
}

void frmSubGrp::cmdCancel_Click()
{
    try {
        // The flags are cleared first, because LoadSubTypes below would show no rows for a subject
        // still counted as new.
        m_new = m_edit = m_changed = false;
        m_subjects.cancelBatch();
        cmbCntrct->clear();
        m_subjects.moveFirst();
        showCurrent();
        LoadSubTypes();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
    // Kept outside the try block, so the buttons and fields return to browsing even when the
    // reload fails.
    setBrowseState();
}

bool frmSubGrp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dgdSubject->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The event position is relative to the viewport, as rowAt expects. Below the last row
            // it gives -1, and the current cell is left alone.
            const int row = dgdSubject->rowAt(mouse->position().toPoint().y());
            if (row >= 0)
                dgdSubject->setCurrentCell(row, NameColumn);
            dgdSubject_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
            // The right press ends here and does not reach the table's own mouse handling; the row
            // was already made current above, so the menu acts on the line under the pointer.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSubGrp::closeEvent(QCloseEvent* event)
{
    // Changes that were not saved are dropped without a question.
    m_subjects.close();
    QWidget::closeEvent(event);
}

} // namespace academic

#include "moc_subject_setup_window.cpp"
