#include "platform/ui/master_form.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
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

CodeNavigatorForm::CodeNavigatorForm(db::Database& database, CodeNavigatorSettings settings, QWidget* parent)
    : MasterForm(parent), m_settings(std::move(settings))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);

    Picture1 = new QFrame(body());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette stripPalette = Picture1->palette();
    stripPalette.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x68));
    stripPalette.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(stripPalette);
    auto* stripLayout = new QHBoxLayout(Picture1);
    Label3 = new QLabel(m_settings.titleStrip, Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label3->setAlignment(Qt::AlignCenter);
    stripLayout->addWidget(Label3);

    const bool hasLookup = !m_settings.foreignKey.isEmpty();
    const QString labels[3] = {m_settings.idLabel, m_settings.nameLabel, m_settings.lookupLabel};
    auto* grid = new QGridLayout;
    for (int i = 0; i < (hasLookup ? 3 : 2); ++i) {
        lblDegree[i] = new QLabel(labels[i], body());
        lblDegree[i]->setObjectName(QStringLiteral("lblDegree%1").arg(i));
        lblDegree[i]->setFont(QFont(QStringLiteral("Tahoma"), lblDegree[i]->font().pointSize()));
        lblDegree[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lblDegree[i], i, 0);
    }
    for (int i = 0; i < 2; ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    // The id is made by the window, never typed.
    txtFields[0]->setEnabled(false);
    txtFields[0]->setMaximumWidth(90);
    txtFields[1]->setReadOnly(true);
    txtFields[1]->setMinimumWidth(220);
    if (m_settings.nameMaxLength > 0)
        txtFields[1]->setMaxLength(m_settings.nameMaxLength);
    grid->addWidget(txtFields[0], 0, 1, Qt::AlignLeft);
    grid->addWidget(txtFields[1], 1, 1);
    if (hasLookup) {
        m_lookupBox = new LookupCombo(body());
        m_lookupBox->setObjectName(m_settings.lookupBoxName);
        grid->addWidget(m_lookupBox, 2, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture1);
    layout->addLayout(grid);
    layout->addStretch();

    cmdAdd->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdUpdate->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));

    lblStatus->setAutoFillBackground(true);
    QPalette statusPalette = lblStatus->palette();
    statusPalette.setColor(QPalette::Window, Qt::white);
    lblStatus->setPalette(statusPalette);
    lblStatus->setFrameShape(QFrame::Box);

    setIdBox(txtFields[0]);
    QStringList columns{m_settings.idColumn, m_settings.nameColumn};
    if (hasLookup)
        columns << m_settings.foreignKey;
    setTable(database, m_settings.table, m_settings.idColumn, columns);
    if (hasLookup) {
        db::checkedIdentifier(m_settings.lookupName);
        setLookup(m_settings.foreignKey, m_settings.lookupTable, m_settings.lookupKey, {m_settings.lookupName});
        m_lookupBox->setSource(database, MasterRecord::lookupQuery(m_settings.lookupTable, m_settings.lookupKey,
                                                                   m_settings.lookupName));
    }
    setBehaviour(m_settings.behaviour);
}

void CodeNavigatorForm::Form_Load()
{
    try {
        if (m_lookupBox) {
            LoadLookup();
            // No entry is chosen until a row is shown.
            m_lookupBox->setCurrentIndex(-1);
        }
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void CodeNavigatorForm::LoadLookup()
{
    if (!m_lookupBox)
        return;
    m_lookupBox->refill();
    if (m_lookupBox->count() > 0)
        m_lookupBox->setCurrentIndex(0);
}

void CodeNavigatorForm::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(m_settings.idColumn).toString());
    txtFields[1]->setText(row.value(m_settings.nameColumn).toString());
    if (!m_lookupBox)
        return;
    // The entry of the row's own key: several entries may carry the same name.
    const qlonglong key = row.value(m_settings.foreignKey).toLongLong();
    int index = -1;
    for (int i = 0; i < m_lookupBox->count() && index < 0; ++i)
        if (m_lookupBox->itemData(i).toLongLong() == key)
            index = i;
    if (index < 0)
        index = m_lookupBox->findText(row.value(m_settings.lookupName).toString());
    m_lookupBox->setCurrentIndex(index);
}

void CodeNavigatorForm::clearForNew()
{
    txtFields[1]->clear();
    if (m_lookupBox)
        m_lookupBox->setCurrentIndex(-1);
}

void CodeNavigatorForm::clearRow()
{
    txtFields[0]->clear();
    clearForNew();
}

void CodeNavigatorForm::setEntryMode(bool entry)
{
    txtFields[1]->setReadOnly(!entry);
    if (m_lookupBox)
        m_lookupBox->setEnabled(entry);
    if (entry)
        txtFields[1]->setFocus();
}

bool CodeNavigatorForm::saveRow()
{
    const QString name = txtFields[1]->text();
    if (name.isEmpty()) {
        MsgBox(m_settings.emptyNamePrompt);
        setEntryMode(true);
        return false;
    }
    QStringList columns{m_settings.idColumn, m_settings.nameColumn};
    QVariantList values{shownId(), name};
    if (m_lookupBox) {
        if (m_lookupBox->currentIndex() < 0)
            throw db::DbError::other(QStringLiteral("No entry of the list is chosen."));
        columns << m_settings.foreignKey;
        values << m_lookupBox->currentData();
    }
    if (m_adding)
        record().insertRow(columns, values);
    else if (m_editing)
        record().updateRow(columns, values);
    return true;
}

void CodeNavigatorForm::saveFailed(const std::exception& error)
{
    (void)error;
    MsgBox(QStringLiteral("Unable to Update the Record"));
}

} // namespace ui
