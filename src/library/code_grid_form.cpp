/*
 * Runs an entry window for a code table whose extra boxes, list and duplicate checks come from
 * settings. The base form drives loading, saving and entry modes, and the overrides here extend
 * those steps to the extra boxes and the grid. A row picked in the grid goes to moveTo by its row
 * number, so the grid's order has to match the positions moveTo counts; the way back finds the row
 * by the record's id. Code that selects a row or refills the grid blocks the selection model's
 * signals, so that only the user's picks move the form.
 */
#include "library/code_grid_form.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace library {

CodeGridForm::CodeGridForm(CodeGridSettings settings, QWidget* parent)
    : ui::CodeTableForm(settings.window, parent), m_gridSettings(std::move(settings))
{
    // Fields start at grid row 2: three fields take rows 2 to 4 and the list goes into row 5.
    int row = 2;
    for (const GridField& field : m_gridSettings.fields) {
        auto* label = new QLabel(field.label, body());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(body());
        box->setObjectName(field.boxName);
        // A length of 0 or less sets no limit here.
        if (field.maxLength > 0)
            box->setMaxLength(field.maxLength);
        ui::feedsColumn(box, m_gridSettings.record.columns.table, field.column);
        box->setReadOnly(true);
        label->setBuddy(box);
        fieldGrid()->addWidget(label, row, 0);
        fieldGrid()->addWidget(box, row, 1);
        // Boxes stay in the order of the settings' fields, because showing, filling and the
        // duplicate checks pair the two by index.
        fieldBoxes << box;
        ++row;
    }
    // Enter moves on to the next box.
    QVector<QLineEdit*> chain{nameBox()};
    chain += fieldBoxes;
    // With two fields the chain is name, first, second and gets two connections; Enter in the last
    // box moves nowhere.
    for (int i = 0; i + 1 < chain.size(); ++i)
        connect(chain[i], &QLineEdit::returnPressed, chain[i + 1], [next = chain[i + 1]] { next->setFocus(); });

    // The list takes the scroll bar's place; the scroll bar keeps the position.
    hsMove->hide();
    m_grid = new QTableView(this);
    m_grid->setObjectName(m_gridSettings.gridName);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // Each column as wide as its heading and its texts, the last one taking the room left.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_model = new ui::QueryTableModel(m_grid);
    m_grid->setModel(m_model);
    fieldGrid()->addWidget(m_grid, row, 0, 1, 2);
    // Connected after setModel, which gives the view a new selection model. Picks are ignored
    // while an entry is pending.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && pendingOperation() == NothingPending)
                    moveTo(current.row());
            });
    // Comes last, since the overrides that loading can reach use the grid, its model and the
    // boxes.
    Form_Load();
}

GridCodeRecord& CodeGridForm::gridRecord()
{
    // The cast holds only as long as createRecord makes a GridCodeRecord.
    return static_cast<GridCodeRecord&>(record());
}

std::unique_ptr<records::CodeTableRecord> CodeGridForm::createRecord()
{
    return std::make_unique<GridCodeRecord>(modMain::gcnMain(), m_gridSettings.record);
}

int CodeGridForm::LoadIdList()
{
    // A negative result means failure; it is passed on and the grid keeps its rows.
    const int listed = ui::CodeTableForm::LoadIdList();
    if (listed < 0)
        return listed;
    try {
        const QSignalBlocker quiet(m_grid->selectionModel());
        m_model->setSource(modMain::gcnMain(), gridRecord().listQuery(), 0);
        m_model->setHeadings(m_gridSettings.headings);
        m_model->refill();
    } catch (const std::exception& error) {
        showFailure(error);
        return -1;
    }
    return listed;
}

void CodeGridForm::ShowRecord()
{
    ui::CodeTableForm::ShowRecord();
    // Pads the id with zeros to five digits: 42 shows as 00042, while a longer id shows whole.
    idBox()->setText(QStringLiteral("%1").arg(record().id().toInt(), 5, 10, QLatin1Char('0')));
    selectShownRow();
}

void CodeGridForm::selectShownRow()
{
    const int row = m_model->rowOfId(record().id());
    if (row < 0)
        return;
    const QSignalBlocker quiet(m_grid->selectionModel());
    m_grid->selectRow(row);
}

void CodeGridForm::SetOprnButtons(ui::EntryMode mode)
{
    ui::CodeTableForm::SetOprnButtons(mode);
    m_grid->setEnabled(!ui::isEntering(mode));
}

bool CodeGridForm::ValidateEntry()
{
    if (!checkNameNotBlank())
        return false;
    // An edit leaves its own row out of the comparison, or an unchanged name would count as taken;
    // a new entry passes 0.
    const QVariant except(PendingOperation == Editing ? shownId() : 0);
    for (const GridDuplicateCheck& check : m_gridSettings.duplicateChecks) {
        // A negative field index stands for the name box.
        QLineEdit* box = check.field >= 0 ? fieldBoxes.at(check.field) : nameBox();
        const QString text = box->text().trimmed();
        // Blank values are not compared, so several rows may leave the same field empty.
        if (text.isEmpty())
            continue;
        bool taken = false;
        try {
            taken = record().valueInUse(check.column, text, except);
        } catch (const std::exception& error) {
            // A lookup that fails refuses the entry, as the value could not be checked.
            showFailure(error);
            return false;
        }
        if (taken) {
            ui::MsgBox(check.message, ui::MsgButtons::Ok, ui::MsgIcon::Information, m_gridSettings.duplicateTitle);
            box->setFocus();
            return false;
        }
    }
    return true;
}

bool CodeGridForm::confirmDelete()
{
    return ui::MsgBox(QStringLiteral("Delete?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) == ui::MsgAnswer::Yes;
}

void CodeGridForm::DeleteEntry()
{
    if (shownId() == 0 || !confirmDelete())
        return;
    PendingOperation = NothingPending;
    try {
        deleteShownRecord();
    } catch (const std::exception& error) {
        showFailure(error);
        return; // boxes and list as they were
    }
    ClearFields();
    LoadIdList();
}

void CodeGridForm::SaveNewRecord()
{
    ui::CodeTableForm::SaveNewRecord();
    if (PendingOperation == NothingPending)
        selectShownRow();
}

void CodeGridForm::SaveEditedRecord()
{
    ui::CodeTableForm::SaveEditedRecord();
    if (PendingOperation == NothingPending) {
        // The list is read again to show the edited texts, and the row is selected afterwards
        // because it is looked up in the refilled model.
        LoadIdList();
        selectShownRow();
    }
}

void CodeGridForm::clearExtraFields()
{
    for (QLineEdit* box : fieldBoxes)
        box->clear();
}

void CodeGridForm::showExtraFields()
{
    for (int i = 0; i < fieldBoxes.size(); ++i)
        fieldBoxes[i]->setText(record().field(m_gridSettings.fields[i].column).toString().trimmed());
}

void CodeGridForm::fillExtraFields()
{
    for (int i = 0; i < fieldBoxes.size(); ++i) {
        const QString text = fieldBoxes[i]->text().trimmed();
        // A box left blank or holding only spaces is stored as a null string, not as empty text.
        record().setField(m_gridSettings.fields[i].column,
                          text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
    }
}

void CodeGridForm::lockExtraFields(bool locked)
{
    for (QLineEdit* box : fieldBoxes)
        box->setReadOnly(locked);
}

} // namespace library

#include "moc_code_grid_form.cpp"
