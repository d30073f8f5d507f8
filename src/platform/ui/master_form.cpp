#include "platform/ui/master_form.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"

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

MasterForm::MasterForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_body = new QWidget(this);
    layout->addWidget(m_body, 1);

    auto* strip = new QHBoxLayout;
    const RecordKeyActions moves{[this] { cmdClose_Click(); }, [this] { cmdFirst_Click(); },
                                 [this] { cmdPrevious_Click(); }, [this] { cmdNext_Click(); },
                                 [this] { cmdLast_Click(); }};
    const NavigatorStrip navigator = addNavigatorStrip(this, strip, moves);
    cmdFirst = navigator.first;
    cmdPrevious = navigator.previous;
    lblStatus = navigator.status;
    cmdNext = navigator.next;
    cmdLast = navigator.last;
    layout->addLayout(strip);

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto add = [this, buttons](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        return addCommandButton(pctToolBtn, buttons, name, caption, icon);
    };
    cmdAdd = add("cmdAdd", QStringLiteral("&New"), QStyle::SP_FileIcon);
    cmdEdit = add("cmdEdit", QStringLiteral("&Edit"), QStyle::SP_FileDialogDetailedView);
    cmdDelete = add("cmdDelete", QStringLiteral("&Delete"), QStyle::SP_TrashIcon);
    cmdUpdate = add("cmdUpdate", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    cmdCancel = add("cmdCancel", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    cmdClose = add("cmdClose", QStringLiteral("E&xit"), QStyle::SP_DialogCloseButton);
    layout->addWidget(pctToolBtn);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    SetButtons(true);
    installKeyPreview(this, [this, moves](const QKeyEvent& key) {
        return !m_adding && !m_editing && runRecordKey(key.key(), key.modifiers(), moves);
    });
}

MasterForm::~MasterForm() = default;

void MasterForm::setTable(db::Database& database, const QString& table, const QString& keyColumn,
                          const QStringList& columns)
{
    m_record.setTable(database, table, keyColumn, columns);
}

void MasterForm::setLookup(const QString& foreignKey, const QString& lookupTable, const QString& lookupKey,
                           const QStringList& lookupColumns)
{
    m_record.setLookup(foreignKey, lookupTable, lookupKey, lookupColumns);
}

void MasterForm::setIdBox(QLineEdit* box)
{
    m_idBox = box;
}

int MasterForm::shownId() const
{
    return m_idBox ? leadingNumber(m_idBox->text()) : 0;
}

void MasterForm::insertShownRow(const QStringList& columns, const QVariantList& values)
{
    const int id = m_record.insertRow(columns, values, m_behaviour.largestId);
    if (m_idBox)
        m_idBox->setText(QString::number(id));
}

bool MasterForm::showRowAt(MasterRecord::Move move, int* id)
{
    const std::optional<QSqlRecord> row = m_record.rowAt(move, move == MasterRecord::Move::After
                                                                     || move == MasterRecord::Move::Before
                                                                 ? shownId()
                                                                 : 0);
    if (!row)
        return false;
    showRow(*row);
    if (id)
        *id = row->value(m_record.keyColumn()).toInt();
    return true;
}

void MasterForm::SetButtons(bool browse)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdEdit, cmdDelete, cmdClose, cmdFirst, cmdPrevious,
                                                       cmdNext, cmdLast})
        w->setEnabled(browse);
    cmdUpdate->setEnabled(!browse);
    cmdCancel->setEnabled(!browse);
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
    forward ? cmdLast_Click() : cmdFirst_Click();
}

void MasterForm::InitialPosition()
{
    int first = 0;
    const bool found = showRowAt(MasterRecord::Move::First, &first);
    if (m_behaviour.deleteStatusFromList) {
        m_listFirst = found ? QVariant(first) : QVariant();
        m_listLast = found ? m_record.lastKey() : QVariant();
        m_listAtLast = false;
    }
    if (found)
        lblStatus->setText(QStringLiteral("First Record"));
}

void MasterForm::cmdAdd_Click()
{
    try {
        m_idBox->setText(QString::number(NextId()));
        clearForNew();
        setEntryMode(true);
        lblStatus->setText(QStringLiteral("Add record"));
        m_adding = true;
        SetButtons(false);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdEdit_Click()
{
    try {
        setEntryMode(true);
        lblStatus->setText(QStringLiteral("Edit record"));
        m_editing = true;
        SetButtons(false);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdUpdate_Click()
{
    try {
        if (!saveRow())
            return;
        const bool wasAdding = m_adding;
        m_adding = m_editing = false;
        // Most members go back to the first row after saving a new one.
        if (wasAdding && m_behaviour.reloadAfterInsert)
            InitialPosition();
        SetButtons(true);
        setEntryMode(false);
    } catch (const std::exception& error) {
        saveFailed(error);
    }
}

void MasterForm::cmdCancel_Click()
{
    try {
        SetButtons(true);
        if (m_behaviour.cancelClears)
            clearRow();
        setEntryMode(false);
        m_adding = m_editing = false;
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdDelete_Click()
{
    try {
        if (MsgBox(QStringLiteral("Do you Want to Delete(Y/N)"), MsgButtons::YesNo, MsgIcon::Information,
                   QStringLiteral("Delete?"))
            != MsgAnswer::Yes)
            return;
        deleteShownRow();
        // The last row is shown; when none is left the boxes keep what they showed,
        // unless the member clears them.
        if (showRowAt(MasterRecord::Move::Last)) {
            const QVariant listed = m_listAtLast ? m_listLast : m_listFirst;
            if (m_behaviour.deleteStatusFromList && listed.isValid())
                lblStatus->setText(QStringLiteral(" %1 Records").arg(listed.toString()));
        } else if (m_behaviour.clearWhenDeletedLast) {
            clearRow();
            lblStatus->setText(QStringLiteral("No Records"));
        }
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdClose_Click()
{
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

void MasterForm::cmdNext_Click()
{
    try {
        int id = 0;
        if (showRowAt(MasterRecord::Move::After, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
        else
            m_listAtLast = true;
    } catch (const std::exception& error) {
        moveFailed(true, error);
    }
}

void MasterForm::cmdPrevious_Click()
{
    try {
        int id = 0;
        if (showRowAt(MasterRecord::Move::Before, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
    } catch (const std::exception& error) {
        moveFailed(false, error);
    }
}

} // namespace ui
