#include "platform/ui/master_form.h"

#include "platform/db/database.h"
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
#include <limits>

namespace ui {

int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            throw db::DbError::other(QStringLiteral("Overflow"));
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw db::DbError::other(QStringLiteral("Overflow"));
    return int(value);
}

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
    m_database = &database;
    m_table = db::checkedIdentifier(table);
    m_key = db::checkedIdentifier(keyColumn);
    for (const QString& column : columns)
        db::checkedIdentifier(column);
    m_columns = columns;
}

void MasterForm::setIdBox(QLineEdit* box)
{
    m_idBox = box;
}

int MasterForm::shownId() const
{
    return m_idBox ? leadingNumber(m_idBox->text()) : 0;
}

QString MasterForm::selectSql(const QString& where, bool descending) const
{
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4%5 LIMIT 1")
        .arg(m_columns.join(QLatin1Char(',')), m_table, where, m_key,
             descending ? QStringLiteral(" DESC") : QString());
}

bool MasterForm::showFirstOf(const QString& where, bool descending, const QVariantList& params, int* id)
{
    QSqlQuery query = m_database->exec(selectSql(where, descending), params);
    if (!query.next())
        return false;
    const QSqlRecord row = query.record();
    showRow(row);
    if (id)
        *id = row.value(m_key).toInt();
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
    const QVariant next = m_database->scalar(QStringLiteral("SELECT max(%1) + 1 FROM %2").arg(m_key, m_table));
    if (next.isNull())
        return 1;
    bool ok = false;
    const qlonglong id = next.toLongLong(&ok);
    if (!ok || id > std::numeric_limits<int>::max())
        throw db::DbError::other(QStringLiteral("Overflow"));
    return int(id);
}

void MasterForm::deleteShownRow()
{
    m_database->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_key), {shownId()});
}

void MasterForm::showError(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        MsgBox(dbError->description());
    else
        MsgBox(QString::fromUtf8(error.what()));
}

void MasterForm::moveFailed(bool forward, const std::exception& error)
{
    showError(error);
    forward ? cmdLast_Click() : cmdFirst_Click();
}

void MasterForm::InitialPosition()
{
    if (showFirstOf(QString(), false, {}))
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
        // A new row is not shown after saving: the window goes back to the first row.
        if (wasAdding)
            InitialPosition();
        SetButtons(true);
        setEntryMode(false);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdCancel_Click()
{
    try {
        SetButtons(true);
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
        // The last row is shown; when none is left the boxes keep what they showed.
        showFirstOf(QString(), true, {});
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
        lblStatus->setText(showFirstOf(QString(), false, {}) ? QStringLiteral(" Ist Record") : QStringLiteral("No Records"));
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdLast_Click()
{
    try {
        lblStatus->setText(showFirstOf(QString(), true, {}) ? QStringLiteral(" Last Record")
                                                            : QStringLiteral(" No Records"));
    } catch (const std::exception& error) {
        showError(error);
    }
}

void MasterForm::cmdNext_Click()
{
    try {
        int id = 0;
        if (showFirstOf(QStringLiteral(" WHERE %1 > ?").arg(m_key), false, {shownId()}, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
    } catch (const std::exception& error) {
        moveFailed(true, error);
    }
}

void MasterForm::cmdPrevious_Click()
{
    try {
        int id = 0;
        if (showFirstOf(QStringLiteral(" WHERE %1 < ?").arg(m_key), true, {shownId()}, &id))
            lblStatus->setText(QStringLiteral(" %1 Record").arg(id));
    } catch (const std::exception& error) {
        moveFailed(false, error);
    }
}

} // namespace ui
