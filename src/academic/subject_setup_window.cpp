#include "academic/subject_setup_window.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/form_widgets.h"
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
#include <QSqlField>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace academic {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kTitle = QStringLiteral("SUBJECT SETUP");
const QString kProgramTitle = QStringLiteral("Halverin");
// The provider's "the row has been deleted" and its general failure.
constexpr int kRowDeletedNumber = -2147217885;
constexpr int kProviderFailureNumber = -2147467259;

enum Column { NameColumn = 0, ShortColumn = 1, IdColumn = 2 };

// Ids of subjects stay within the 16-bit range the other windows read them in.
int nextSubjectId(db::Database& database)
{
    return db::nextId(database, QStringLiteral("Subjects"), QStringLiteral("nsubjectid"),
                      std::numeric_limits<qint16>::max());
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

bool isInside(const QWidget* widget, const QWidget* container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

int subjectNameLength()
{
    // The length the database declares for the column; the schema's when the
    // driver does not report one.
    constexpr int declared = 50;
    const QSqlRecord record = modMain::gcnMain().handle().record(QStringLiteral("Subjects"));
    const int index = record.indexOf(QStringLiteral("ssubjectname"));
    const int length = index >= 0 ? record.field(index).length() : -1;
    return length > 0 ? length : declared;
}

// ---------------------------------------------------------------- SubjectBatch

void SubjectBatch::open()
{
    m_rows.clear();
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral(
        "SELECT nsubjectid, ssubjectname, nRoomID FROM Subjects WHERE nMainId = 0 ORDER BY nsubjectid"));
    while (query.next())
        m_rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2), false, false});
    m_current = m_rows.empty() ? -1 : 0;
    m_open = true;
}

void SubjectBatch::close()
{
    m_rows.clear();
    m_current = -1;
    m_open = false;
}

int SubjectBatch::liveCount() const
{
    int count = 0;
    for (const Row& row : m_rows)
        if (!row.deleted)
            ++count;
    return count;
}

int SubjectBatch::step(int from, int direction) const
{
    for (int i = from + direction; i >= 0 && i < int(m_rows.size()); i += direction)
        if (!m_rows.at(size_t(i)).deleted)
            return i;
    return -1;
}

bool SubjectBatch::atFirst() const
{
    return hasCurrent() && step(m_current, -1) < 0;
}

bool SubjectBatch::atLast() const
{
    return hasCurrent() && step(m_current, 1) < 0;
}

void SubjectBatch::moveFirst()
{
    const int first = step(-1, 1);
    if (first >= 0)
        m_current = first;
}

void SubjectBatch::moveLast()
{
    const int last = step(int(m_rows.size()), -1);
    if (last >= 0)
        m_current = last;
}

void SubjectBatch::moveNext()
{
    const int next = step(m_current, 1);
    if (next >= 0)
        m_current = next;
    else
        moveLast();
}

void SubjectBatch::movePrevious()
{
    const int previous = step(m_current, -1);
    if (previous >= 0)
        m_current = previous;
    else
        moveFirst();
}

bool SubjectBatch::moveTo(int id)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id && !m_rows.at(i).deleted) {
            m_current = int(i);
            return true;
        }
    return false;
}

void SubjectBatch::addNew()
{
    m_rows.push_back({0, QString(), QVariant(), true, false});
    m_current = int(m_rows.size()) - 1;
}

void SubjectBatch::markCurrentDeleted()
{
    if (hasCurrent())
        current().deleted = true;
}

void SubjectBatch::cancelBatch()
{
    std::erase_if(m_rows, [](const Row& row) { return row.isNew; });
    for (Row& row : m_rows)
        row.deleted = false;
    m_current = m_rows.empty() ? -1 : qMin(m_current, int(m_rows.size()) - 1);
}

void SubjectBatch::acceptBatch()
{
    const int currentId = hasCurrent() ? current().id : -1;
    std::erase_if(m_rows, [](const Row& row) { return row.deleted; });
    for (Row& row : m_rows)
        row.isNew = false;
    m_current = m_rows.empty() ? -1 : 0;
    moveTo(currentId);
}

std::vector<int> SubjectBatch::markedIds() const
{
    std::vector<int> ids;
    for (const Row& row : m_rows)
        if (row.deleted && !row.isNew)
            ids.push_back(row.id);
    return ids;
}

// ---------------------------------------------------------------- frmSubGrp

frmSubGrp::frmSubGrp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSubGrp"));
    setWindowTitle(QStringLiteral("Subject Setup"));

    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette strip = Picture1->palette();
    strip.setColor(QPalette::Window, QColor(0, 0, 128));
    strip.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(strip);
    Label3 = new QLabel(QStringLiteral("Subject Setup"), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ui::setHeadingFont(Label3, 1.4);
    auto* stripLayout = new QHBoxLayout(Picture1);
    stripLayout->addWidget(Label3);

    auto* pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* tools = new QHBoxLayout(pctToolBtn);
    tools->setContentsMargins(0, 0, 0, 0);
    auto addButton = [this, pctToolBtn, tools](const char* name, const char* caption, const char* tip,
                                               QStyle::StandardPixmap icon) {
        QPushButton* button = ui::addCommandButton(pctToolBtn, tools, name, QString::fromLatin1(caption), icon);
        button->setToolTip(QString::fromLatin1(tip));
        return button;
    };
    cmdNew = addButton("cmdNew", "&New", "Click to Add a new Record", QStyle::SP_FileIcon);
    cmdEdit = addButton("cmdEdit", "&Edit", "Click to Edit the record", QStyle::SP_FileDialogDetailedView);
    cmdDelete = addButton("cmdDelete", "&Delete", "Click to Delete the Record", QStyle::SP_TrashIcon);
    cmdSave = addButton("cmdSave", "&Save", "Click to Save the Record", QStyle::SP_DialogSaveButton);
    cmdCancel = addButton("cmdCancel", "&Cancel", "Click to Cancel the entry", QStyle::SP_DialogCancelButton);
    const char* moveTips[] = {"First Record", "Previous Record", "Next Record", "Last Record"};
    const QStyle::StandardPixmap moveIcons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 4; ++i) {
        cmdNavigate[i] = new QToolButton(pctToolBtn);
        cmdNavigate[i]->setObjectName(QStringLiteral("cmdNavigate%1").arg(i));
        cmdNavigate[i]->setIcon(style()->standardIcon(moveIcons[i]));
        cmdNavigate[i]->setToolTip(QString::fromLatin1(moveTips[i]));
        tools->addWidget(cmdNavigate[i]);
        connect(cmdNavigate[i], &QToolButton::clicked, this, [this, i] { cmdNavigate_Click(i); });
    }
    tools->addStretch();

    txtSubject = new QLineEdit(this);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    txtSubject->setToolTip(QStringLiteral("Subject Name"));
    chkSubType = new QCheckBox(QStringLiteral("Has Sub ? :"), this);
    chkSubType->setObjectName(QStringLiteral("chkSubType"));
    chkSubType->setToolTip(QStringLiteral("Click and select if Type has Sub types"));
    chkSubType->setLayoutDirection(Qt::RightToLeft); // the box to the right of its caption
    chkLast = new QCheckBox(QStringLiteral("&Last Period"), this);
    chkLast->setObjectName(QStringLiteral("chkLast"));
    chkAct = new QCheckBox(QStringLiteral("&Activity"), this);
    chkAct->setObjectName(QStringLiteral("chkAct"));
    dbcRoom = new QComboBox(this);
    dbcRoom->setObjectName(QStringLiteral("dbcRoom"));

    auto* gridCaption = new QLabel(QStringLiteral("Subject Details"), this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setFrameShape(QFrame::StyledPanel);
    dgdSubject = new QTableWidget(0, 3, this);
    dgdSubject->setObjectName(QStringLiteral("dgdSubject"));
    dgdSubject->setHorizontalHeaderLabels({QStringLiteral("Subject Name"), QStringLiteral("Short Name"), QString()});
    dgdSubject->setColumnHidden(IdColumn, true);
    dgdSubject->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    dgdSubject->setSelectionMode(QAbstractItemView::SingleSelection);

    mnuPopUp = new QMenu(QStringLiteral("Popup"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnudbgEdit = mnuPopUp->addAction(QStringLiteral("&Add"));
    mnudbgEdit->setObjectName(QStringLiteral("mnudbgEdit"));
    mnudbgDel = mnuPopUp->addAction(QStringLiteral("&Delete"));
    mnudbgDel->setObjectName(QStringLiteral("mnudbgDel"));
    mnudbgEdit->setEnabled(false);
    mnudbgDel->setEnabled(false);
    connect(mnudbgEdit, &QAction::triggered, this, [this] { mnudbgEdit_Click(); });
    connect(mnudbgDel, &QAction::triggered, this, [this] { mnudbgDel_Click(); });

    cmbCntrct = new QComboBox(this);
    cmbCntrct->setObjectName(QStringLiteral("cmbCntrct"));
    cmbCntrct->setVisible(false);

    auto* fields = new QGridLayout;
    auto* Label1 = new QLabel(QStringLiteral("Subject Group:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* Label2 = new QLabel(QStringLiteral("Room :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtSubject, 0, 1, 1, 2);
    fields->addWidget(chkSubType, 0, 3);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(dbcRoom, 1, 1);
    fields->addWidget(chkLast, 1, 2);
    fields->addWidget(chkAct, 1, 3);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(pctToolBtn);
    layout->addLayout(fields);
    layout->addWidget(gridCaption);
    layout->addWidget(dgdSubject, 1);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(chkSubType, &QCheckBox::clicked, this, [this] { chkSubType_Click(); });
    dgdSubject->viewport()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (!isInside(from, dgdSubject) || isInside(to, dgdSubject) || !to || to->window() != window())
            return;
        if (!dgdSubject_Validate())
            dgdSubject->setFocus();
    });

    // Enter goes down a line (in the grid to the next row); letters are typed as capitals.
    ui::installKeyPreview(this, [](const QKeyEvent& key) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return false;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(target, &down);
            return true;
        }
        const QString text = key.text();
        if (!text.isEmpty() && text.at(0).isPrint() && text != text.toUpper()) {
            QKeyEvent upper(QEvent::KeyPress, key.key(), key.modifiers(), text.toUpper());
            QApplication::sendEvent(target, &upper);
            return true;
        }
        return false;
    });

    resize(560, 420);
    Form_Load();
}

frmSubGrp::~frmSubGrp() = default;

void frmSubGrp::Form_Load()
{
    ui::centerInClientArea(this);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    txtSubject->setReadOnly(true);
    chkSubType->setChecked(false);
    chkSubType->setEnabled(false);
    chkLast->setChecked(false);
    setGridEditable(false);
    try {
        if (!m_subjects.isOpen())
            m_subjects.open();
        showCurrent();
        LoadSubTypes();
        chkAct->setChecked(false);
        LoadRooms();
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
    dgdSubject->clearContents();
    dgdSubject->setRowCount(0);
}

void frmSubGrp::setGridEditable(bool editable)
{
    dgdSubject->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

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
    const QString room = modMain::LookupString(QStringLiteral("Rooms"), QStringLiteral("vRoomsDesc"),
                                               QStringLiteral("iRoomsID"), roomId.toInt());
    dbcRoom->setCurrentIndex(dbcRoom->findText(room));
}

void frmSubGrp::LoadSubTypes()
{
    clearGrid();
    if (m_new || !m_subjects.hasCurrent() || m_subjects.current().isNew)
        return;
    const SubjectBatch::Row& subject = m_subjects.current();
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT nsubjectid, ssubjectname, sshortname FROM Subjects "
                                                             "WHERE nMainId = ? ORDER BY nsubjectid"),
                                              {subject.id});
    while (query.next()) {
        const int row = dgdSubject->rowCount();
        dgdSubject->insertRow(row);
        dgdSubject->setItem(row, NameColumn, new QTableWidgetItem(query.value(1).toString()));
        dgdSubject->setItem(row, ShortColumn, new QTableWidgetItem(query.value(2).toString()));
        dgdSubject->setItem(row, IdColumn, new QTableWidgetItem(query.value(0).toString()));
    }
    showRoomOf(subject.roomId);
}

void frmSubGrp::LoadRooms()
{
    dbcRoom->clear();
    QSqlQuery rooms =
        modMain::gcnMain().exec(QStringLiteral("SELECT iRoomsID, vRoomsDesc FROM Rooms ORDER BY iRoomsId"));
    while (rooms.next())
        dbcRoom->addItem(rooms.value(1).toString(), rooms.value(0).toInt());
    dbcRoom->setCurrentIndex(-1);
}

void frmSubGrp::ToggleButtons()
{
    for (QWidget* button : std::initializer_list<QWidget*>{cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel,
                                                           cmdNavigate[0], cmdNavigate[1], cmdNavigate[2],
                                                           cmdNavigate[3]})
        button->setEnabled(!button->isEnabled());
}

bool frmSubGrp::CheckSubjectName()
{
    if (!txtSubject->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Subject cannot be blank"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("SUBJECT GROUP"));
    return false;
}

void frmSubGrp::setBrowseState()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew, cmdEdit, cmdDelete, cmdNavigate[0], cmdNavigate[1],
                                                      cmdNavigate[2], cmdNavigate[3]})
        w->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    txtSubject->setReadOnly(true);
    chkSubType->setEnabled(false);
    chkLast->setEnabled(false);
    chkAct->setEnabled(false);
    setGridEditable(false);
}

void frmSubGrp::handleFailure(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    if (dbError && dbError->number() == kRowDeletedNumber)
        return;
    if (dbError && dbError->number() == db::DbError::DuplicateKeyNumber) {
        MsgBox(QStringLiteral("Related Records Exists.Cannot Delete"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
        cmdCancel_Click();
        return;
    }
    MsgBox(db::describe(error), MsgButtons::Ok, MsgIcon::Critical, kTitle);
}

void frmSubGrp::cmdNavigate_Click(int index)
{
    try {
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
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        clearGrid();
        if (!m_subjects.isOpen())
            m_subjects.open();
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
        for (QToolButton* move : cmdNavigate)
            move->setEnabled(false);
        cmdCancel->setEnabled(true);
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(false);
        cmdNew->setEnabled(false);
        cmdEdit->setEnabled(false);
        txtSubject->setReadOnly(false);
        setGridEditable(true);
        for (QCheckBox* box : {chkSubType, chkLast, chkAct})
            box->setEnabled(true);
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
        if (!m_subjects.hasCurrent() || m_subjects.current().deleted || m_subjects.current().isNew) {
            MsgBox(QStringLiteral("There are no records to delete"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
            return;
        }
        if (MsgBox(QStringLiteral("Do you want to delete this record?"), MsgButtons::YesNo, MsgIcon::Question,
                   kProgramTitle)
            != MsgAnswer::Yes)
            return;
        m_changed = true;
        cmbCntrct->addItem(QString::number(m_subjects.current().id));
        m_subjects.markCurrentDeleted();
        cmdSave->setEnabled(true);
        cmdCancel->setEnabled(true);
        cmdNew->setEnabled(false);
        cmdEdit->setEnabled(false);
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
    const int row = dgdSubject->rowCount();
    dgdSubject->insertRow(row);
    for (int column : {NameColumn, ShortColumn, IdColumn})
        dgdSubject->setItem(row, column, new QTableWidgetItem);
    dgdSubject->setCurrentCell(row, NameColumn);
    if (dgdSubject->isVisible())
        dgdSubject->editItem(dgdSubject->item(row, NameColumn));
}

void frmSubGrp::mnudbgDel_Click()
{
    try {
        const int row = dgdSubject->currentRow();
        if (row < 0 || row >= dgdSubject->rowCount()) {
            MsgBox(QStringLiteral("There are no records to delete"), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
            return;
        }
        if (MsgBox(QStringLiteral("Do you want to delete this record?"), MsgButtons::YesNo, MsgIcon::Question,
                   kProgramTitle)
            != MsgAnswer::Yes)
            return;
        const int id = cellText(dgdSubject, row, IdColumn).toInt();
        // A stored sub-subject goes at once; Cancel does not bring it back.
        if (id != 0 && m_subjects.hasCurrent() && !m_subjects.current().isNew)
            modMain::gcnMain().exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = ? AND nMainId = ?"),
                                    {id, m_subjects.current().id});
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
        if (m_new || m_edit)
            saveEntry();
        else
            saveDeletions();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
}

void frmSubGrp::saveEntry()
{
    const QString name = txtSubject->text();
    const QString trimmed = name.trimmed();
    const int length = subjectNameLength();
    if (trimmed.size() > length) {
        MsgBox(QStringLiteral("Subject name should not be more than%1 characters").arg(length), MsgButtons::Ok,
               MsgIcon::Critical, kProgramTitle);
        txtSubject->setFocus();
        return;
    }
    if (chkSubType->isChecked() && subTypeRowCount() == 0) {
        MsgBox(QStringLiteral("Enter the SubTypes before Saving"), MsgButtons::Ok, MsgIcon::Critical, kTitle);
        return;
    }
    if (!CheckSubjectName())
        return;

    db::Database& database = modMain::gcnMain();
    if (m_edit) {
        // A subject keeps a name of its own: another subject's name is refused.
        const QVariant other = database.scalar(QStringLiteral("SELECT nsubjectid FROM Subjects "
                                                              "WHERE upper(rtrim(ssubjectname)) = upper(rtrim(?)) "
                                                              "AND nsubjectid <> ?"),
                                               {trimmed, m_subjects.current().id});
        if (other.isValid()) {
            MsgBox(QStringLiteral("Subject Exists! Enter another one."), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Subject Exists"));
            txtSubject->setFocus();
            txtSubject->selectAll();
            return;
        }
    }
    // A new subject under the name of a stored main subject adds its sub-subjects to that one.
    int stored = 0;
    if (m_new) {
        const QVariant found = database.scalar(QStringLiteral("SELECT nsubjectid FROM Subjects WHERE nMainId = 0 "
                                                              "AND upper(rtrim(ssubjectname)) = upper(rtrim(?)) "
                                                              "ORDER BY nsubjectid LIMIT 1"),
                                               {trimmed});
        stored = found.isValid() ? found.toInt() : 0;
    }

    int mainId = 0;
    {
        db::Transaction transaction(database);
        if (m_new && stored == 0) {
            mainId = nextSubjectId(database);
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (?, ?, 0)"),
                          {mainId, name});
        } else if (m_new) {
            mainId = stored;
        } else {
            mainId = m_subjects.current().id;
            database.exec(QStringLiteral("UPDATE Subjects SET ssubjectname = ? WHERE nsubjectid = ?"), {name, mainId});
        }
        if (chkSubType->isChecked())
            saveSubTypes(mainId);
        transaction.commit();
    }

    if (m_new && stored == 0) {
        m_subjects.current().id = mainId;
        m_subjects.current().name = name;
        m_subjects.current().isNew = false;
    } else if (m_new) {
        m_subjects.cancelBatch();
        m_subjects.moveTo(stored);
    } else {
        m_subjects.current().name = name;
    }
    m_new = m_edit = false;
    setBrowseState();
    if (chkSubType->isChecked()) {
        mnudbgEdit->setEnabled(false);
        mnudbgDel->setEnabled(false);
    }
    showCurrent();
    LoadSubTypes();
    MsgBox(QStringLiteral("Data saved successfully"), MsgButtons::Ok, MsgIcon::Information, kTitle);
}

void frmSubGrp::saveSubTypes(int mainId)
{
    db::Database& database = modMain::gcnMain();
    const int last = chkLast->isChecked() ? 1 : 0;
    const int activity = chkAct->isChecked() ? 1 : 0;
    for (int row = 0; row < dgdSubject->rowCount(); ++row) {
        const QString name = cellText(dgdSubject, row, NameColumn).trimmed();
        const QString shortName = cellText(dgdSubject, row, ShortColumn).trimmed();
        if (name.isEmpty() && shortName.isEmpty())
            continue; // a line opened for adding and left empty
        const int rowId = cellText(dgdSubject, row, IdColumn).toInt();
        const bool storedRow =
            rowId != 0
            && database.scalar(QStringLiteral("SELECT nsubjectid FROM Subjects WHERE nsubjectid = ? AND nMainId = ?"),
                               {rowId, mainId})
                   .isValid();
        if (storedRow) {
            // Only the name of a stored sub-subject changes here.
            database.exec(QStringLiteral("UPDATE Subjects SET ssubjectname = ? WHERE nsubjectid = ? AND nMainId = ?"),
                          {name, rowId, mainId});
        } else {
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, lastperiod, "
                                         "activity, nMainId) VALUES (?, ?, ?, ?, ?, ?)"),
                          {nextSubjectId(database), name, shortName, last, activity, mainId});
        }
    }
}

void frmSubGrp::saveDeletions()
{
    if (!m_changed)
        return;
    db::Database& database = modMain::gcnMain();
    {
        // The sub-subjects and their main subjects go together or not at all.
        db::Transaction transaction(database);
        for (int i = 0; i < cmbCntrct->count(); ++i)
            database.exec(QStringLiteral("DELETE FROM Subjects WHERE nMainId = ?"), {cmbCntrct->itemText(i).toInt()});
        for (int id : m_subjects.markedIds())
            database.exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = ?"), {id});
        transaction.commit();
    }
    m_subjects.acceptBatch();
    cmbCntrct->clear();
    m_new = m_edit = m_changed = false;
    setBrowseState();
    mnudbgEdit->setEnabled(false);
    mnudbgDel->setEnabled(false);
    MsgBox(QStringLiteral("Data Deleted successfully"), MsgButtons::Ok, MsgIcon::Information, kProgramTitle);
    m_subjects.moveFirst();
    showCurrent();
    LoadSubTypes();
}

void frmSubGrp::cmdCancel_Click()
{
    try {
        m_new = m_edit = m_changed = false;
        m_subjects.cancelBatch();
        cmbCntrct->clear();
        m_subjects.moveFirst();
        showCurrent();
        LoadSubTypes();
    } catch (const std::exception& error) {
        handleFailure(error);
    }
    setBrowseState();
}

bool frmSubGrp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dgdSubject->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const int row = dgdSubject->rowAt(mouse->position().toPoint().y());
            if (row >= 0)
                dgdSubject->setCurrentCell(row, NameColumn);
            dgdSubject_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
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
