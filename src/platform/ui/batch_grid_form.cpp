#include "platform/ui/batch_grid_form.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/entry_grid.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace ui {

using records::BatchGridRecord;
using records::BatchGridRow;
using records::BatchGridChanges;
using records::RelatedRowsRefusal;

namespace {

// The text a cell held when its row was read.
constexpr int StoredRole = Qt::UserRole + 1;
// The text a cell held before its latest change was accepted.
constexpr int PreviousRole = Qt::UserRole + 2;

// Cell editors that keep a column's rules while typing (capitals, length) and
// turn Enter into a move to the next row.
class BatchCellDelegate : public QStyledItemDelegate {
public:
    BatchCellDelegate(const QVector<BatchGridColumn>& columns, std::function<void()> onEnter, QObject* parent)
        : QStyledItemDelegate(parent), m_columns(columns), m_onEnter(std::move(onEnter))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const BatchGridColumn& column = m_columns.at(index.column());
        if (column.maxLength > 0)
            editor->setMaxLength(column.maxLength);
        limitCellEditor(editor, qobject_cast<const QAbstractItemView*>(this->parent()), index.column());
        if (column.upperCase)
            attachKeyFilter(editor, [](int code) { return code < 32 ? code : int(QChar(code).toUpper().unicode()); });
        (void)option;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        // Pasted text too is kept in capitals.
        const QString text = m_columns.at(index.column()).upperCase ? line->text().toUpper() : line->text();
        model->setData(index, text, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = static_cast<QWidget*>(watched);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_onEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    QVector<BatchGridColumn> m_columns;
    std::function<void()> m_onEnter;
};

} // namespace

BatchGridForm::BatchGridForm(BatchGridSettings settings, std::unique_ptr<BatchGridRecord> record, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings)), m_record(std::move(record))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);
    // Closing reads the rows afresh at the next opening (for the year then signed in).
    setAttribute(Qt::WA_DeleteOnClose);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(Picture1);
    auto* stripLayout = new QHBoxLayout(Picture1);
    Label1 = new QLabel(m_settings.heading, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    Label1->setFont(headingFont);
    Label1->setAlignment(Qt::AlignCenter);
    stripLayout->addWidget(Label1);

    auto* frame = new QGroupBox(m_settings.gridCaption, this);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* grid = new EntryGrid([this] { moveDown(); }, {}, frame);
    m_grid = grid;
    m_grid->setObjectName(m_settings.gridName);
    m_grid->setColumnCount(int(m_settings.columns.size()));
    int shownWidth = 0;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(column.heading));
        m_grid->setColumnWidth(c, column.width);
        const bool hidden = column.hidden || column.stamp.isValid();
        m_grid->setColumnHidden(c, hidden);
        if (!column.column.isEmpty())
            feedsColumn(m_grid, c, m_settings.table, column.column);
        if (!hidden)
            shownWidth += column.width;
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new BatchCellDelegate(m_settings.columns, [this] { moveDown(); }, m_grid));
    m_grid->setMinimumSize(shownWidth + 60, 260);
    frameLayout->addWidget(m_grid);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && acceptChangedCell(item))
            keepEmptyRowLast();
    });

    auto* buttons = new QHBoxLayout;
    ui::addGridCommandButtons(this, buttons, cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel);
    connect(cmdNew, &QPushButton::clicked, this, &BatchGridForm::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &BatchGridForm::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &BatchGridForm::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &BatchGridForm::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BatchGridForm::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setMode(Mode::Browsing);
}

BatchGridForm::~BatchGridForm() = default;

void BatchGridForm::Form_Load()
{
    readRows(m_settings.openTitle);
    setMode(Mode::Browsing);
}

bool BatchGridForm::readRows(const QString& title)
{
    BusyPointer busy;
    m_deletedKeys.clear();
    m_filling = true;
    m_grid->setRowCount(0);
    bool read = true;
    try {
        const QVector<BatchGridRow> rows = m_record->readRows();
        for (const BatchGridRow& row : rows)
            addRow(&row);
    } catch (const std::exception& error) {
        read = false;
        showFailure(error, title, MsgIcon::Critical);
    }
    m_filling = false;
    // The first row is current, as after any reading; the last rows are in view.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, firstVisibleColumn());
    m_grid->scrollToBottom();
    return read;
}

void BatchGridForm::addRow(const BatchGridRow* stored)
{
    const bool filling = m_filling;
    m_filling = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        QVariant value;
        if (stored)
            value = stored->values.value(c);
        else if (column.stamp.isValid())
            value = column.stamp;
        auto* item = new QTableWidgetItem(value.isNull() ? QString() : value.toString());
        item->setData(StoredRole, value);
        item->setData(PreviousRole, item->text());
        if (column.stamp.isValid() || column.hidden)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == 0 && stored)
            item->setData(KeyRole, stored->key);
        m_grid->setItem(row, c, item);
    }
    m_filling = filling;
}

void BatchGridForm::setMode(Mode mode)
{
    m_mode = mode;
    cmdNew->setEnabled(mode == Mode::Browsing || mode == Mode::Adding);
    cmdEdit->setEnabled(mode == Mode::Browsing);
    cmdDelete->setEnabled(mode == Mode::Browsing || mode == Mode::Deleting);
    cmdSave->setEnabled(mode != Mode::Browsing);
    cmdCancel->setEnabled(mode != Mode::Browsing);
    m_grid->setEditTriggers(mode == Mode::Browsing
                                ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

int BatchGridForm::firstVisibleColumn() const
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c))
            return c;
    return 0;
}

bool BatchGridForm::isEmptyNewRow(int row) const
{
    const QTableWidgetItem* first = m_grid->item(row, 0);
    if (!first || first->data(KeyRole).isValid())
        return false;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        if (m_settings.columns.at(c).stamp.isValid())
            continue;
        const QTableWidgetItem* cell = m_grid->item(row, c);
        if (cell && !cell->text().isEmpty())
            return false;
    }
    return true;
}

void BatchGridForm::keepEmptyRowLast()
{
    if (m_mode != Mode::Adding)
        return;
    const int rows = m_grid->rowCount();
    if (rows == 0 || !isEmptyNewRow(rows - 1))
        addRow(nullptr);
}

bool BatchGridForm::holdsDuplicate(int row, int column, const QString& text)
{
    QVariantList keys = m_deletedKeys;
    for (int other = 0; other < m_grid->rowCount(); ++other) {
        const QTableWidgetItem* cell = m_grid->item(other, column);
        if (other != row && cell && cell->text().trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return true;
        const QVariant key = m_grid->item(other, 0) ? m_grid->item(other, 0)->data(KeyRole) : QVariant();
        if (key.isValid())
            keys << key;
    }
    // The rows of the grid were looked at as they stand now; the database is
    // asked only about rows stored since they were read.
    try {
        return m_record->valueStored(column, text, keys);
    } catch (const std::exception& error) {
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        return false;
    }
}

bool BatchGridForm::acceptChangedCell(QTableWidgetItem* item)
{
    const BatchGridColumn& column = m_settings.columns.at(item->column());
    const QString text = item->text().trimmed();
    if (!column.duplicateMessage.isEmpty() && !text.isEmpty() && holdsDuplicate(item->row(), item->column(), text)) {
        MsgBox(column.duplicateMessage, MsgButtons::Ok, MsgIcon::Critical, column.duplicateTitle);
        m_filling = true;
        item->setText(item->data(PreviousRole).toString());
        m_filling = false;
        return false;
    }
    m_filling = true;
    item->setData(PreviousRole, item->text());
    m_filling = false;
    return true;
}

void BatchGridForm::moveDown()
{
    const int row = m_grid->currentRow();
    if (row + 1 < m_grid->rowCount())
        m_grid->setCurrentCell(row + 1, m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : firstVisibleColumn());
}

void BatchGridForm::commitTyping()
{
    static_cast<EntryGrid*>(m_grid)->commitTyping();
}

void BatchGridForm::cmdNew_Click()
{
    commitTyping();
    setMode(Mode::Adding);
    keepEmptyRowLast();
    m_grid->setCurrentCell(m_grid->rowCount() - 1, firstVisibleColumn());
    m_grid->setFocus();
}

void BatchGridForm::cmdEdit_Click()
{
    setMode(Mode::Editing);
    m_grid->setFocus();
}

void BatchGridForm::cmdDelete_Click()
{
    commitTyping();
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) {
        MsgBox(m_settings.nothingToDelete, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (MsgBox(m_settings.deleteQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    const QVariant key = m_grid->item(row, 0)->data(KeyRole);
    if (key.isValid())
        m_deletedKeys << key;
    m_grid->removeRow(row);
    setMode(Mode::Deleting);
}

QVariantList BatchGridForm::rowValues(int row, bool isNew) const
{
    QVariantList values;
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const BatchGridColumn& column = m_settings.columns.at(c);
        const QTableWidgetItem* cell = m_grid->item(row, c);
        if (column.stamp.isValid() && isNew)
            values << column.stamp;
        else if (column.stamp.isValid() || column.hidden)
            values << cell->data(StoredRole);
        else if (cell->text().isEmpty())
            values << QVariant(QMetaType(QMetaType::QString));
        else
            values << cell->text();
    }
    return values;
}

bool BatchGridForm::rowChanged(int row) const
{
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const QTableWidgetItem* cell = m_grid->item(row, c);
        const QVariant stored = cell->data(StoredRole);
        if (cell->text() != (stored.isNull() ? QString() : stored.toString()))
            return true;
    }
    return false;
}

bool BatchGridForm::collectChanges(BatchGridChanges& changes)
{
    changes.deletedKeys = m_deletedKeys;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QVariant key = m_grid->item(row, 0)->data(KeyRole);
        const bool isNew = !key.isValid();
        // The empty row offered for adding is no row yet.
        if (isNew ? isEmptyNewRow(row) : !rowChanged(row))
            continue;
        for (int c = 0; c < m_settings.columns.size(); ++c) {
            const BatchGridColumn& column = m_settings.columns.at(c);
            if (column.requiredMessage.isEmpty() || !m_grid->item(row, c)->text().trimmed().isEmpty())
                continue;
            MsgBox(column.requiredMessage, MsgButtons::Ok, MsgIcon::Critical, m_settings.requiredTitle);
            m_grid->setCurrentCell(row, c);
            m_grid->setFocus();
            return false;
        }
        if (isNew)
            changes.newRows << rowValues(row, true);
        else
            changes.changedRows << BatchGridRow{key, rowValues(row, false)};
    }
    return true;
}

void BatchGridForm::cmdSave_Click()
{
    commitTyping();
    BatchGridChanges changes;
    if (!collectChanges(changes))
        return;
    try {
        BusyPointer busy;
        m_record->save(changes);
    } catch (const RelatedRowsRefusal&) {
        MsgBox(m_settings.relatedRowsMessage, MsgButtons::Ok, MsgIcon::Critical);
        cmdCancel_Click();
        return;
    } catch (const std::exception& error) {
        // The changes stay pending: the user may correct them and save again, or cancel.
        showFailure(error, m_settings.messageTitle, MsgIcon::Critical);
        return;
    }
    // The new rows are shown with the keys the database gave them.
    readRows(m_settings.messageTitle);
    setMode(Mode::Browsing);
    MsgBox(m_settings.savedMessage, MsgButtons::Ok, MsgIcon::Information, m_settings.messageTitle);
}

void BatchGridForm::cmdCancel_Click()
{
    commitTyping();
    readRows(m_settings.messageTitle);
    setMode(Mode::Browsing);
}

void BatchGridForm::closeEvent(QCloseEvent* event)
{
    if (m_mode != Mode::Browsing) {
        MsgBox(m_settings.closeRefusal, MsgButtons::Ok, MsgIcon::Critical);
        event->ignore();
        return;
    }
    event->accept();
    QWidget::closeEvent(event);
}

void BatchGridForm::reject()
{
    // Escape and the close box go through the same refusal as closing.
    close();
}

} // namespace ui

#include "moc_batch_grid_form.cpp"
