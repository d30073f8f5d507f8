/*
 * Ties edit boxes to the columns of a recordset and lets the user browse, add, edit and delete its
 * rows through one command bar. A move of the recordset calls back into showCurrentRow, which
 * fills the boxes; cmdUpdate_Click takes the values the other way through copyBoxesToRow and
 * writes them in a transaction. Both directions walk the same list of bindings and use text as the
 * common form. The entry mode decides which buttons show and whether the record keys run. A
 * recordset must exist before rows are added or written.
 */
#include "platform/ui/bound_data_form.h"

#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Used both to write dates as text and to read them back, so the two directions agree: 5 March
// 2024 becomes 05/03/2024 and is parsed as the same day.
const QString kShownDate = QStringLiteral("dd/MM/yyyy");

QString boxText(const QWidget* box)
{
    if (const auto* picker = qobject_cast<const QDateEdit*>(box))
        return picker->date().toString(kShownDate);
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(box))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The bindField overloads accept four kinds of box, so what is left here can only be a
    // QPlainTextEdit. A new overload for another widget needs its own branch here and in
    // setBoxText, or this unchecked cast is wrong.
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// The counterpart of boxText. A check box is set for any whole number other than 0, so both 1 and
// -1 show as checked, while empty text reads as 0 and clears it.
void setBoxText(QWidget* box, const QString& text)
{
    if (auto* picker = qobject_cast<QDateEdit*>(box)) {
        // A date box is written only with another date: writing it again with
        // its own date would move the cursor out of the section being typed.
        const QDate date = QDate::fromString(text, kShownDate);
        if (date.isValid() && date != picker->date())
            picker->setDate(date);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* check = qobject_cast<QCheckBox*>(box))
        check->setChecked(text.trimmed().toInt() != 0);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

} // namespace

BoundDataForm::BoundDataForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // The body has stretch 1 and the two strips below it have none, so extra window height goes to
    // the body.
    m_body = new QWidget(this);
    layout->addWidget(m_body, 1);

    m_commandBar = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_commandBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Update and Cancel take the places of Add and Edit while a row is entered.
    addRecordCommands(m_commandBar, buttons,
                      {{RecordCommand::Add, QStringLiteral("&Add")},
                       {RecordCommand::Update, QStringLiteral("&Update")},
                       {RecordCommand::Edit, QStringLiteral("&Edit")},
                       {RecordCommand::Cancel, QStringLiteral("&Cancel")},
                       {RecordCommand::Delete, QStringLiteral("&Delete")}});
    cmdRefresh = addCommandButton(m_commandBar, buttons, "cmdRefresh", QStringLiteral("&Refresh"),
                                  QStyle::SP_BrowserReload);
    addRecordCommands(m_commandBar, buttons, {{RecordCommand::Close, QStringLiteral("&Close")}});
    layout->addWidget(m_commandBar);

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    auto* strip = new QHBoxLayout(picStatBox);
    strip->setContentsMargins(0, 0, 0, 0);
    addRecordNavigator(picStatBox, strip, recordKeyActions([this] { cmdClose_Click(); }));
    layout->addWidget(picStatBox);

    // The connections and the setVisible calls below use buttons that the calls above create, so
    // they must stay after them.
    connectRecordCommands(this, [this] { cmdClose_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    cmdUpdate->setVisible(false);
    cmdCancel->setVisible(false);
    installKeyPreview(this, [this](const QKeyEvent& key) { return previewKey(key); });
}

BoundDataForm::~BoundDataForm() = default;

void BoundDataForm::openRecordset(db::Database& database, const QString& sql, const QString& table,
                                  const QStringList& keys)
{
    // Only the address is kept, and cmdUpdate_Click uses it again when it claims an id, so the
    // database must outlive the form's saves.
    m_database = &database;
    m_table = table;
    // Boxes bound before the table was known are tied to their columns here; bindField does it
    // itself for those bound afterwards. Either order of calls therefore works.
    for (const Binding& binding : m_bindings)
        if (binding.kind == FieldKind::Text)
            feedsColumn(binding.box, m_table, binding.column);
    adoPrimaryRS = std::make_unique<db::Recordset>(database, sql, table, keys);
    // Set before open(), so that a move completed during opening already fills the boxes.
    adoPrimaryRS->onMoveComplete = [this] {
        showCurrentRow();
        adoPrimaryRS_MoveComplete();
    };
    adoPrimaryRS->open();
}

// Only stores the column and the limit. The number itself is claimed in cmdUpdate_Click, for new
// rows alone, inside the transaction that writes the row.
void BoundDataForm::claimIdOnSave(const QString& column, qlonglong largest)
{
    m_claimedIdColumn = column;
    m_claimedIdLimit = largest;
}

// The kind decides how copyBoxesToRow converts the typed text, and only Text boxes are tied to the
// column through feedsColumn. The box is held by plain pointer, so it must exist as long as the
// binding is used.
void BoundDataForm::bindField(QLineEdit* box, const QString& column, FieldKind kind)
{
    m_bindings.push_back({box, column, kind});
    if (kind == FieldKind::Text && !m_table.isEmpty())
        feedsColumn(box, m_table, column);
}

void BoundDataForm::bindField(QPlainTextEdit* box, const QString& column)
{
    m_bindings.push_back({box, column, FieldKind::Text});
    if (!m_table.isEmpty())
        feedsColumn(box, m_table, column);
}

void BoundDataForm::bindField(QCheckBox* box, const QString& column)
{
    m_bindings.push_back({box, column, FieldKind::Flag});
}

void BoundDataForm::bindField(QDateEdit* box, const QString& column)
{
    m_bindings.push_back({box, column, FieldKind::Date});
}

// The record keys are not run while a row is being entered, so they cannot move off a row whose
// boxes are half filled.
bool BoundDataForm::previewKey(const QKeyEvent& key)
{
    return !isEntering(m_mode)
           && runRecordKey(key.key(), key.modifiers(), recordKeyActions([this] { cmdClose_Click(); }));
}

void BoundDataForm::clearBoxes()
{
    for (const Binding& binding : m_bindings)
        setBoxText(binding.box, QString());
}

void BoundDataForm::showCurrentRow()
{
    db::Recordset* rs = rows();
    // Without a current row the boxes are cleared only when the table is empty. When the position
    // has merely run past an end, as in cmdNext_Click, they keep their contents until the move
    // back to a real row fills them.
    if (!rs || !rs->hasCurrentRow()) {
        if (rs && rs->recordCount() == 0)
            clearBoxes();
        return;
    }
    for (const Binding& binding : m_bindings) {
        const QVariant value = rs->value(binding.column);
        QString text;
        if (!value.isNull()) {
            if (binding.kind == FieldKind::Date)
                text = db::toDate(value).toString(kShownDate);
            else
                text = value.toString();
        }
        setBoxText(binding.box, text);
    }
}

// Converts each box by its kind and sets it on the current or new row; nothing reaches the
// database until update(). A text that cannot be converted throws, which ends the save in
// cmdUpdate_Click with the form still in entry mode. Bindings handled before the bad one have
// already been set on the row by then.
void BoundDataForm::copyBoxesToRow()
{
    db::Recordset* rs = rows();
    for (const Binding& binding : m_bindings) {
        const QString text = boxText(binding.box);
        QVariant value;
        switch (binding.kind) {
        case FieldKind::Text:
            value = text;
            break;
        case FieldKind::Flag:
            value = text.toInt();
            break;
        case FieldKind::Integer: {
            if (text.trimmed().isEmpty()) {
                // A blank number is stored as a typed null, not as 0.
                value = QVariant(QMetaType(QMetaType::Int));
                break;
            }
            bool ok = false;
            // Spaces around the number are accepted, so " 12 " gives 12. "12a" is refused, and so
            // is 3000000000, which does not fit an int.
            value = text.trimmed().toInt(&ok);
            if (!ok)
                throw db::DbError::other(QStringLiteral("Type mismatch"));
            break;
        }
        case FieldKind::Date: {
            if (text.trimmed().isEmpty()) {
                value = QVariant(QMetaType(QMetaType::QDate));
                break;
            }
            // A day that does not exist, such as 31/02/2024, is refused as well as text in another
            // form.
            const QDate date = QDate::fromString(text.trimmed(), kShownDate);
            if (!date.isValid())
                throw db::DbError::other(QStringLiteral("Type mismatch"));
            value = date;
            break;
        }
        }
        // On an existing row only changed columns are set; a new row takes the value of every
        // binding.
        if (!rs->addingNew()) {
            const QVariant old = rs->value(binding.column);
            bool same = false;
            if (binding.kind == FieldKind::Date)
                same = db::toDate(old) == value.toDate();
            else if (binding.kind == FieldKind::Integer || binding.kind == FieldKind::Flag)
                same = old.isNull() == value.isNull() && old.toLongLong() == value.toLongLong();
            else
                same = old.toString() == value.toString(); // an empty box matches a null
            if (same)
                continue;
        }
        rs->setValue(binding.column, value);
    }
}

void BoundDataForm::adoPrimaryRS_MoveComplete()
{
    // An empty table has no row to number.
    if (rows()->hasCurrentRow())
        lblStatus->setText(QStringLiteral("Record: %1").arg(rows()->absolutePosition()));
    else
        lblStatus->setText(QStringLiteral("Record: "));
}

void BoundDataForm::arrangeCommands(const QVector<Command>& order)
{
    auto* row = qobject_cast<QBoxLayout*>(m_commandBar->layout());
    // Each listed button is taken out and appended, so the listed ones end up last, in the order
    // given, behind any not listed. Add, Edit, Delete with the order Edit, Add becomes Delete,
    // Edit, Add.
    for (const Command command : order) {
        // Indexed by the number of the command, so this array must keep the order of the Command
        // enumerators.
        QPushButton* const buttons[] = {cmdAdd, cmdEdit, cmdUpdate, cmdCancel, cmdDelete, cmdRefresh, cmdClose};
        QPushButton* button = buttons[int(command)];
        row->removeWidget(button);
        row->addWidget(button);
    }
}

void BoundDataForm::placeStatusAboveButtons()
{
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->removeWidget(picStatBox);
    // The index is looked up after the strip has been removed. With the body at 0 and the command
    // bar at 1, the strip goes in at 1 and pushes the bar to 2; a second call gives the same
    // result.
    outer->insertWidget(outer->indexOf(m_commandBar), picStatBox);
}

void BoundDataForm::useNewSaveExitCaptions(bool withToolTips)
{
    cmdAdd->setText(QStringLiteral("&New"));
    cmdUpdate->setText(QStringLiteral("&Save"));
    cmdClose->setText(QStringLiteral("E&xit"));
    if (!withToolTips)
        return;
    cmdAdd->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdUpdate->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));
}

// While a row is entered only Update and Cancel show, and the navigator is disabled so that its
// buttons cannot leave the row.
void BoundDataForm::SetButtons(bool browse)
{
    cmdAdd->setVisible(browse);
    cmdEdit->setVisible(browse);
    cmdDelete->setVisible(browse);
    cmdClose->setVisible(browse);
    cmdRefresh->setVisible(browse);
    cmdUpdate->setVisible(!browse);
    cmdCancel->setVisible(!browse);
    cmdFirst->setEnabled(browse);
    cmdPrevious->setEnabled(browse);
    cmdNext->setEnabled(browse);
    cmdLast->setEnabled(browse);
}

void BoundDataForm::showError(const std::exception& error)
{
    ui::showFailure(error, QString(), MsgIcon::None);
}

void BoundDataForm::cmdAdd_Click()
{
    try {
        // The position is noted before addNew() leaves the row, so that cmdCancel_Click can return
        // to it. An empty table has no position to note.
        if (rows()->recordCount() > 0)
            m_savedBookmark = rows()->bookmark();
        rows()->addNew();
        clearBoxes();
        lblStatus->setText(QStringLiteral("Add record"));
        // Set only after addNew() has succeeded; if that throws, the form stays in browsing mode.
        // addWithNewId relies on this.
        m_mode = EntryMode::Adding;
        SetButtons(false);
        setEntryMode(true);
    } catch (const std::exception& error) {
        showError(error);
    }
}

bool BoundDataForm::addWithNewId(QLineEdit* idBox)
{
    int id = 0;
    try {
        // The id is fetched before the new row is begun, so a failure here leaves the form
        // browsing as it was.
        id = NextId();
    } catch (const std::exception& error) {
        showError(error);
        return false;
    }
    // The qualified call runs this class's own version, so a derived cmdAdd_Click can call
    // addWithNewId without calling itself. Its errors are caught and shown inside, which is why
    // the mode is checked afterwards. The id is filled in last because adding clears the boxes.
    BoundDataForm::cmdAdd_Click();
    if (!isAdding())
        return false;
    idBox->setText(QString::number(id));
    return true;
}

// Changes only the form's state; the recordset is not touched until Update copies the boxes.
void BoundDataForm::cmdEdit_Click()
{
    try {
        lblStatus->setText(QStringLiteral("Edit record"));
        m_mode = EntryMode::Editing;
        SetButtons(false);
        setEntryMode(true);
    } catch (const std::exception& error) {
        showError(error);
    }
}

// The order matters: the boxes are checked, copied to the row, and beforeWrite() then sees the
// copied values. Any exception skips the return to browsing, so what was typed stays on screen to
// be corrected.
void BoundDataForm::cmdUpdate_Click()
{
    try {
        if (!checkBeforeWrite())
            return;
        copyBoxesToRow();
        beforeWrite();
        rows()->setShownChoices(chosenEntriesByColumn(this));
        // Kept now because the mode is back to browsing by the time the later steps are done.
        const bool wasAdding = isAdding();
        {
            const bool claiming = wasAdding && m_database && !m_claimedIdColumn.isEmpty();
            // Read after the boxes were copied, so it is the number now held by the new row.
            // claimShownId receives it along with the limit.
            const int shown = claiming ? rows()->value(m_claimedIdColumn).toInt() : 0;
            // The claimed number must be set before update() writes the row. checkInsideWrite()
            // runs between the two, so it sees the final id, and by throwing it prevents the
            // write.
            rows()->writeInTransaction([&] {
                if (claiming) {
                    rows()->setValue(m_claimedIdColumn, db::claimShownId(*m_database, m_table, m_claimedIdColumn,
                                                                         m_claimedIdLimit, shown));
                }
                checkInsideWrite();
                rows()->update();
            });
        }
        if (wasAdding)
            rows()->moveLast();
        m_mode = EntryMode::Browsing;
        SetButtons(true);
        setEntryMode(false);
        afterWrite();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void BoundDataForm::cmdCancel_Click()
{
    // Every step is carried out even when one before it failed.
    SetButtons(true);
    setEntryMode(false);
    m_mode = EntryMode::Browsing;
    try {
        rows()->cancelUpdate();
    } catch (const std::exception&) {
    }
    try {
        if (m_savedBookmark > 0)
            rows()->gotoBookmark(m_savedBookmark);
        else
            rows()->moveFirst();
    } catch (const std::exception&) {
    }
    // Called directly because a failed move would not refill the boxes and the abandoned text
    // would stay in them.
    showCurrentRow();
}

void BoundDataForm::cmdDelete_Click()
{
    try {
        if (!confirmDelete())
            return;
        rows()->deleteCurrent();
        afterDelete();
    } catch (const db::DbError& error) {
        if (error.kind() == db::DbError::Kind::NoCurrentRow)
            reportNoRowToDelete(error);
        else
            showError(error);
    }
}

bool BoundDataForm::confirmDelete()
{
    return MsgBox(QStringLiteral("Delete(Y/N)?"), MsgButtons::YesNo, MsgIcon::Information) == MsgAnswer::Yes;
}

void BoundDataForm::afterDelete()
{
    db::Recordset* rs = rows();
    // Deleting the last row can leave the position past the end; if rows remain, the new last one
    // is shown.
    if (rs->eof() && rs->recordCount() > 0)
        rs->moveLast();
    else if (rs->recordCount() == 0)
        clearBoxes();
}

void BoundDataForm::reportNoRowToDelete(const db::DbError& error)
{
    (void)error;
    MsgBox(QStringLiteral("There is no data , Please input some"), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Halverin"));
}

void BoundDataForm::cmdRefresh_Click()
{
    try {
        rows()->requery();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void BoundDataForm::cmdClose_Click()
{
    close();
}

void BoundDataForm::cmdFirst_Click()
{
    moveToEnd([this] { rows()->moveFirst(); });
}

void BoundDataForm::cmdLast_Click()
{
    moveToEnd([this] { rows()->moveLast(); });
}

void BoundDataForm::moveToEnd(const std::function<void()>& move)
{
    if (!rows())
        return;
    try {
        move();
    } catch (const db::DbError& error) {
        // An empty recordset can be reported in plain words instead of as a database error, if the
        // form has chosen so. This handler must stand before the one for std::exception, which
        // would otherwise take the DbError too.
        if (m_emptyEndsSayNoRecords && error.kind() == db::DbError::Kind::NoCurrentRow)
            MsgBox(QStringLiteral("No Records Present "), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Halverin"));
        else
            showError(error);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void BoundDataForm::cmdNext_Click()
{
    try {
        if (!rows()->eof())
            rows()->moveNext();
        // From row 3 of 3 the move runs past the end, so this beeps and goes back to row 3. An
        // empty table gives no beep.
        if (rows()->eof() && rows()->recordCount() > 0) {
            Beep();
            rows()->moveLast();
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

void BoundDataForm::cmdPrevious_Click()
{
    try {
        // The move is skipped only when the position is before the first row and not also past the
        // last. With both true it is still tried, and a failure it throws is shown.
        if (!rows()->bof() || rows()->eof())
            rows()->movePrevious();
        if (rows()->bof() && rows()->recordCount() > 0) {
            Beep();
            rows()->moveFirst();
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Looks at the recordset's pending edit, not at the form's mode, and also works when there is no
// recordset.
void BoundDataForm::closeEvent(QCloseEvent* event)
{
    // A row being entered when the window closes is dropped, not written.
    if (rows() && rows()->editPending())
        rows()->cancelUpdate();
    QWidget::closeEvent(event);
}

} // namespace ui

#include "moc_bound_data_form.cpp"
