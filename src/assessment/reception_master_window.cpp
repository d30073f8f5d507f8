/*
 * Shows the stored reception topics in a grid where they can be added, changed and taken off
 * before the whole list is saved at once. Opening fills the grid; after that, adding,
 * double-clicking and the Delete key touch only the grid and the entry boxes, and the database is
 * written when Save hands the rows to ReceptionTopics::Replace. Each row carries its topic's id in
 * the item data of column 0, which is how a changed topic is still recognised as the stored one. A
 * double-click keeps that id in m_takenBackId until the next add puts it back on a row.
 */
#include "assessment/reception_master_window.h"

#include "assessment/reception_topics.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace assessment {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kReceptionMasterWindowTitle = QStringLiteral("RECEPTION MASTER");
constexpr int kRowHeight = 67; // rows are tall enough for a wrapped description

} // namespace

frmReceptionMstr::frmReceptionMstr(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReceptionMstr"));
    setWindowTitle(QStringLiteral("Reception Master"));

    Label3 = ui::makeHeading(QStringLiteral("Label3"), QStringLiteral("Reception Master"), this, 1.4);

    fmeRecpMstr = new QGroupBox(this);
    fmeRecpMstr->setObjectName(QStringLiteral("fmeRecpMstr"));
    txtSubTopic = new QLineEdit(fmeRecpMstr);
    txtSubTopic->setObjectName(QStringLiteral("txtSubTopic"));
    txtSubTopic->setMaxLength(100);
    ui::feedsColumn(txtSubTopic, QStringLiteral("RecpMstr"), QStringLiteral("SubTopicName"));
    txtDesc = new QLineEdit(fmeRecpMstr);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    cmdAddFlex = ui::makeAddBelowButton(fmeRecpMstr);
    auto* Label1 = new QLabel(QStringLiteral("Subject/ Topic"), fmeRecpMstr);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(txtSubTopic);
    auto* Label4 = new QLabel(QStringLiteral("Description"), fmeRecpMstr);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setBuddy(txtDesc);
    auto* entry = new QGridLayout(fmeRecpMstr);
    entry->addWidget(Label1, 0, 0);
    entry->addWidget(Label4, 0, 1);
    entry->addWidget(txtSubTopic, 1, 0);
    entry->addWidget(txtDesc, 1, 1);
    entry->addWidget(cmdAddFlex, 1, 2);
    entry->setColumnStretch(0, 1);
    entry->setColumnStretch(1, 2);

    flexRecp = new QTableWidget(0, 2, this);
    flexRecp->setObjectName(QStringLiteral("flexRecp"));
    flexRecp->horizontalHeader()->setVisible(false);
    flexRecp->verticalHeader()->setVisible(false);
    flexRecp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexRecp->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexRecp->setSelectionMode(QAbstractItemView::SingleSelection);
    flexRecp->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Three topics show at once.
    flexRecp->setMinimumHeight(3 * kRowHeight + 2 * flexRecp->frameWidth()
                               + flexRecp->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, flexRecp));
    flexRecp->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOprn.build(this, buttons, ui::OperationRow::saveCancelExitButtons(), [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(fmeRecpMstr);
    layout->addWidget(flexRecp, 1);
    layout->addLayout(buttons);

    connect(cmdAddFlex, &QPushButton::clicked, this, [this] { cmdAddFlex_Click(); });
    connect(flexRecp, &QTableWidget::cellDoubleClicked, this, [this] { flexRecp_DblClick(); });
    // The filter sits on the table itself, so it sees a key press before the table handles it.
    flexRecp->installEventFilter(this);

    resize(620, 460);
    Form_Load();
}

void frmReceptionMstr::Form_Load()
{
    ui::centerInClientArea(this);
    flexRecp->setRowCount(0);
    flexRecp->setWordWrap(true);
    LoadRecpList();
    InitGrid();
    fmeRecpMstr->setEnabled(true);
}

void frmReceptionMstr::InitGrid()
{
    flexRecp->setColumnCount(2);
    flexRecp->setColumnWidth(0, 167);
    flexRecp->setColumnWidth(1, 333);
}

// Appends at the end of the grid. Id 0 marks a topic not yet stored; any other id ties the row to
// its stored record, and without it the next save would treat that record as removed and the row
// as new.
void frmReceptionMstr::appendRow(const QString& topic, const QString& description, int id)
{
    const int row = flexRecp->rowCount();
    flexRecp->insertRow(row);
    auto* topicItem = new QTableWidgetItem(topic);
    topicItem->setData(Qt::UserRole, id);
    flexRecp->setItem(row, 0, topicItem);
    flexRecp->setItem(row, 1, new QTableWidgetItem(description));
    flexRecp->setRowHeight(row, kRowHeight);
}

void frmReceptionMstr::LoadRecpList()
{
    // All returns the complete list before the first row is appended, so a failed read leaves the
    // grid empty rather than half filled.
    ui::runShowingFailure(
        [this] {
            for (const ReceptionTopic& topic : ReceptionTopics::All(modMain::gcnMain()))
                appendRow(topic.name, topic.description, topic.id);
        },
        kReceptionMasterWindowTitle, MsgIcon::Critical);
}

void frmReceptionMstr::cmdAddFlex_Click()
{
    if (txtSubTopic->text().isEmpty()) {
        MsgBox(QStringLiteral("Subject/ Topic Can't be empty!"), MsgButtons::Ok, MsgIcon::Information, kReceptionMasterWindowTitle);
        txtSubTopic->setFocus();
        return;
    }
    if (txtDesc->text().isEmpty()) {
        MsgBox(QStringLiteral("Description Can't be empty!"), MsgButtons::Ok, MsgIcon::Information, kReceptionMasterWindowTitle);
        txtDesc->setFocus();
        return;
    }
    // m_takenBackId is 0 for a fresh entry and the stored id after a double-click. Double-clicking
    // the topic with id 4, changing its text and adding it gives a row at the end of the grid that
    // still has id 4; the reset to 0 keeps the following entry from claiming id 4 as well.
    appendRow(txtSubTopic->text(), txtDesc->text(), m_takenBackId);
    m_takenBackId = 0;
    txtSubTopic->clear();
    txtDesc->clear();
}

void frmReceptionMstr::flexRecp_DblClick()
{
    const int row = flexRecp->currentRow();
    if (row >= 0) {
        // Texts and id are read before removeRow, which deletes the row's items.
        txtSubTopic->setText(flexRecp->item(row, 0)->text());
        txtDesc->setText(flexRecp->item(row, 1)->text());
        m_takenBackId = flexRecp->item(row, 0)->data(Qt::UserRole).toInt();
        flexRecp->removeRow(row);
    }
    if (flexRecp->rowCount() > 0)
        cmdOprn.saveButton()->setEnabled(true);
}

void frmReceptionMstr::flexRecp_KeyDown(int key)
{
    // The event filter passes on only Delete, but the method is public and checks the key itself.
    if (key != Qt::Key_Delete)
        return;
    const int row = flexRecp->currentRow();
    if (row < 0)
        return;
    txtSubTopic->setText(flexRecp->item(row, 0)->text());
    flexRecp->removeRow(row);
}

bool frmReceptionMstr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexRecp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            flexRecp_KeyDown(key);
            // Returning true ends the event here, so the table does not handle Delete as well;
            // other keys go on to it through the base class filter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmReceptionMstr::cmdOprn_Click(int index)
{
    switch (index) {
    case ui::OperationRow::SaveIndex: SaveRecord(); break;
    case ui::OperationRow::CancelIndex: CancelEntry(); break;
    case ui::OperationRow::ExitIndex: close(); break;
    default: break;
    }
}

void frmReceptionMstr::SaveRecord()
{
    ui::runShowingFailure(
        [this] {
            // The grid is taken as the complete new list: a stored topic with no row here counts
            // as removed.
            QList<ReceptionTopic> topics;
            for (int row = 0; row < flexRecp->rowCount(); ++row)
                topics.append({flexRecp->item(row, 0)->data(Qt::UserRole).toInt(), flexRecp->item(row, 0)->text(),
                               flexRecp->item(row, 1)->text()});
            // Ids come back in row order, one per row. With ids 1, 2 and 5 stored and two rows
            // carrying 2 and 0, Replace deletes 1 and 5, changes 2 and numbers the new topic 6, so
            // givenIds is 2, 6. Writing them back to the rows makes a second save change topic 6
            // instead of adding it again. If Replace throws, the rows keep the ids they had and
            // the Save button is left alone.
            const QList<int> givenIds = ReceptionTopics::Replace(modMain::gcnMain(), topics);
            for (int row = 0; row < flexRecp->rowCount(); ++row)
                flexRecp->item(row, 0)->setData(Qt::UserRole, givenIds.at(row));
            cmdOprn.saveButton()->setEnabled(false);
        },
        kReceptionMasterWindowTitle, MsgIcon::Critical);
}

void frmReceptionMstr::CancelEntry()
{
    flexRecp->setRowCount(0);
    txtSubTopic->clear();
    txtDesc->clear();
    // Without this the next topic added would take the id of the one last double-clicked.
    m_takenBackId = 0;
    cmdOprn.setMode(ui::EntryMode::Browsing);
}

} // namespace assessment

#include "moc_reception_master_window.cpp"
