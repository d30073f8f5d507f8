/*
 * Builds the subject setup window in one constructor: banner, command and navigation buttons,
 * entry fields, sub-subject grid and popup menu, each connected to its click handler. Two hooks go
 * beyond plain clicks: a focus watch that validates the grid when focus leaves it, and a key
 * preview that rewrites Enter and lower-case letters. Form_Load runs last, because it reads and
 * sets the controls made before it.
 */
#include "academic/subject_setup_window.h"

#include "academic/room_record.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The controls of the subject setup and how they are laid out and wired.
namespace academic {

namespace {

// A null widget counts as outside, so a focus change from or to nothing needs no check of its own.
// The container counts as inside itself, and so does a cell editor, since it is a descendant of
// the grid.
bool isInside(const QWidget* widget, const QWidget* container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

frmSubGrp::frmSubGrp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSubGrp"));
    setWindowTitle(QStringLiteral("Subject Setup"));

    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(Picture1, QColor(0, 0, 128));
    Label3 = new QLabel(QStringLiteral("Subject Setup"), Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ui::setHeadingFont(Label3, 1.4);
    auto* stripLayout = new QHBoxLayout(Picture1);
    stripLayout->addWidget(Label3);

    auto* pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* tools = new QHBoxLayout(pctToolBtn);
    tools->setContentsMargins(0, 0, 0, 0);
    // The usual captions and tool tips, with pictures and the window's own object names.
    const QVector<ui::OperationRow::Button> standard = ui::OperationRow::standardButtons(true);
    // These names and the icons below are read with the same index as the standard buttons, so
    // they must keep the order New, Edit, Delete, Save, Cancel, and the indices must stay within 0
    // to 4.
    const char* const commandNames[] = {"cmdNew", "cmdEdit", "cmdDelete", "cmdSave", "cmdCancel"};
    const QStyle::StandardPixmap commandIcons[] = {QStyle::SP_FileIcon, QStyle::SP_FileDialogDetailedView,
                                                   QStyle::SP_TrashIcon, QStyle::SP_DialogSaveButton,
                                                   QStyle::SP_DialogCancelButton};
    for (int index = ui::OperationRow::NewIndex; index <= ui::OperationRow::CancelIndex; ++index) {
        QPushButton* button =
            ui::addCommandButton(pctToolBtn, tools, commandNames[index], standard[index].caption, commandIcons[index]);
        button->setToolTip(standard[index].toolTip);
        // The role stored with each button is what Form_Load and the click handlers use later to
        // switch single buttons on or off.
        cmdOprn.append(button, standard[index].role);
    }
    // The order is fixed by cmdNavigate_Click, which takes 0 as first, 1 as previous, 2 as next
    // and 3 as last. Tips and icons have to be reordered together with that switch.
    const char* moveTips[] = {"First Record", "Previous Record", "Next Record", "Last Record"};
    const QStyle::StandardPixmap moveIcons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 4; ++i) {
        cmdNavigate[i] = new QToolButton(pctToolBtn);
        cmdNavigate[i]->setObjectName(QStringLiteral("cmdNavigate%1").arg(i));
        cmdNavigate[i]->setIcon(ui::standardIcon(style(), moveIcons[i]));
        cmdNavigate[i]->setToolTip(QString::fromLatin1(moveTips[i]));
        tools->addWidget(cmdNavigate[i]);
        // The index is captured by value because the connection outlives the loop variable.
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
    dbcRoom = new ui::LookupCombo(this);
    // Only the connection and the query are given here; LoadRooms refills the list when Form_Load
    // runs.
    dbcRoom->setSource(modMain::gcnMain(), roomListQuery());
    dbcRoom->setObjectName(QStringLiteral("dbcRoom"));

    auto* gridCaption = new QLabel(QStringLiteral("Subject Details"), this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setFrameShape(QFrame::StyledPanel);
    // Starts with no rows. The two columns and their headings follow the Column enum, NameColumn 0
    // and ShortColumn 1.
    dgdSubject = new QTableWidget(0, 2, this);
    dgdSubject->setObjectName(QStringLiteral("dgdSubject"));
    dgdSubject->setHorizontalHeaderLabels({QStringLiteral("Subject Name"), QStringLiteral("Short Name")});
    // The name column takes whatever width the short name leaves over.
    dgdSubject->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    dgdSubject->setSelectionMode(QAbstractItemView::SingleSelection);

    mnuPopUp = new QMenu(QStringLiteral("Popup"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    // Despite its object name this action adds: its handler appends an empty row to the grid.
    mnudbgEdit = mnuPopUp->addAction(QStringLiteral("&Add"));
    mnudbgEdit->setObjectName(QStringLiteral("mnudbgEdit"));
    mnudbgDel = mnuPopUp->addAction(QStringLiteral("&Delete"));
    mnudbgDel->setObjectName(QStringLiteral("mnudbgDel"));
    // Both actions start disabled. They are enabled during an entry once the sub-type box is
    // ticked, by cmdEdit_Click or chkSubType_Click.
    mnudbgEdit->setEnabled(false);
    mnudbgDel->setEnabled(false);
    connect(mnudbgEdit, &QAction::triggered, this, [this] { mnudbgEdit_Click(); });
    connect(mnudbgDel, &QAction::triggered, this, [this] { mnudbgDel_Click(); });

    cmbCntrct = new QComboBox(this);
    cmbCntrct->setObjectName(QStringLiteral("cmbCntrct"));
    // Never shown: it serves as a list of ids, kept as item texts, that cmdDelete_Click fills and
    // saveDeletions reads back as numbers.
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
    // The stretch factor gives spare window height to the grid, not to the rows above it.
    layout->addWidget(dgdSubject, 1);

    connect(cmdOprn.newButton(), &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdOprn.editButton(), &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdOprn.deleteButton(), &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOprn.saveButton(), &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdOprn.cancelButton(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The clicked signal comes from the user and not from setChecked, so code that presets the box
    // does not run the handler and reload the grid.
    connect(chkSubType, &QCheckBox::clicked, this, [this] { chkSubType_Click(); });
    // Mouse presses in a table arrive at its viewport, so a filter on the table itself would not
    // see them.
    dgdSubject->viewport()->installEventFilter(this);
    // The signal covers the whole application, hence the narrow test: the grid is checked only
    // when focus goes from it to another widget of this same window. Moving between the grid and
    // its cell editor, switching to another window or losing focus altogether passes unchecked.
    // Passing this as context ends the connection with the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (!isInside(from, dgdSubject) || isInside(to, dgdSubject) || !to || to->window() != window())
            return;
        // A refused row pulls the focus back, so the user stays in the grid until the row is
        // completed or cleared.
        if (!dgdSubject_Validate())
            dgdSubject->setFocus();
    });

    // Enter goes down a line (in the grid to the next row); letters are typed as capitals.
    ui::installKeyPreview(this, [](const QKeyEvent& key) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return false;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            // A separate Down press is sent to the focused widget and the Enter itself is reported
            // as handled. Down does not match the test above, so it cannot be replaced again.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(target, &down);
            return true;
        }
        const QString text = key.text();
        // Typing "a" sends "A" instead. The new text equals its own upper case, so it fails this
        // test if it comes through here again and no loop arises. Keys without printable text,
        // such as Backspace, pass unchanged.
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

} // namespace academic
