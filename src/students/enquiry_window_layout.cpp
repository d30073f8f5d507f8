/*
 * Builds the enquiry form's controls, lays them out and connects them to the form's handlers.
 * Small helpers make one kind of box each and place it with its caption in a grid; the enquirer
 * and the parents share one helper for their contact rows, which sets the form's own pointers
 * through references. buildForm then works from the top down: heading, toolbar, number row, the
 * groups inside Frame1, and finally tab order and key handling, which need the boxes to exist.
 * Parent widgets own the controls, so nothing is deleted by hand.
 */
#include "students/enquiry_window.h"

#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "students/enquiry_status.h"
#include "students/student_window_parts.h"
#include "platform/ui/standard_icon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The enquiry window's controls and their layout, apart from what the window does with them.
namespace students {

namespace {

// Starts at the proposed date, the same one the form returns to when it is cleared.
QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    QDateEdit* picker = makeDatePicker(parent, name);
    picker->setDate(shell::proposedDate());
    return picker;
}

// The limit counts characters and holds for typed and pasted text alike.
QLineEdit* lineBox(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

// A box of several lines with a vertical scroll bar, holding at most maxLength characters.
QPlainTextEdit* textBox(QWidget* parent, const QString& name, int maxLength, int lines)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Tab moves to the next control and does not put a tab character into the text.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for the given number of lines plus 12 pixels for frame and margins: 3 lines at a
    // spacing of 16 make 60 pixels.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change: pasting
    // 260 characters into a box for 250 leaves the first 250.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        if (box->toPlainText().size() > maxLength) {
            // setPlainText would emit textChanged again and run this handler a second time from
            // within itself.
            const QSignalBlocker block(box);
            box->setPlainText(box->toPlainText().left(maxLength));
            // setPlainText puts the cursor at the start; without this, the next typed character
            // would land in front of the text.
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

// Puts the caption in column 0 and the box in column 1. The caption gets the box's parent, so it
// is locked and hidden together with its group.
void addRow(QGridLayout* grid, int row, const QString& label, QWidget* box)
{
    auto* caption = new QLabel(label, box->parentWidget());
    // Beside a box of several lines the caption lines up with the first line; beside others it is
    // centred vertically.
    const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    grid->addWidget(caption, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
    grid->addWidget(box, row, 1);
}

// The boxes a person is reached at; the enquirer and the parents are asked the same.
struct EnquiryContactBoxes {
    // Each field refers to one of the form's own pointers, so a box made in addContactRows is
    // stored straight in the form. The struct is meant to live only for that call.
    QLineEdit*& name;
    QPlainTextEdit*& address;
    QLineEdit*& phoneRes;
    QLineEdit*& phoneOff;
    QLineEdit*& mobile;
    QLineEdit*& email;
};

// Name and address on two rows from nameRow, the phones, mobile and e-mail on
// four from phoneRow; the boxes after the name are named prefix + "address",
// "phoner", "phoneo", "mobile" and "email".
void addContactRows(QGridLayout* grid, QWidget* group, int nameRow, int phoneRow, const QString& nameBox,
                    const QString& prefix, const EnquiryContactBoxes& boxes)
{
    // The name box is passed in full because its name does not always follow the prefix: the
    // parents use "txtstudentparent" with the prefix "txtparent", which gives "txtparentaddress"
    // and so on.
    boxes.name = lineBox(group, nameBox, 50);
    boxes.address = textBox(group, prefix + QStringLiteral("address"), 250, 3);
    boxes.phoneRes = lineBox(group, prefix + QStringLiteral("phoner"), 30);
    boxes.phoneOff = lineBox(group, prefix + QStringLiteral("phoneo"), 30);
    boxes.mobile = lineBox(group, prefix + QStringLiteral("mobile"), 30);
    boxes.email = lineBox(group, prefix + QStringLiteral("email"), 30);
    // The two starting rows leave space for a row of the group's own. With 0 and 3 the enquirer
    // uses rows 0, 1 and 3 to 6, and row 2 is free for the status; with 1 and 3 the parents use 1
    // to 6, and row 0 is free for the tick box.
    addRow(grid, nameRow, QStringLiteral("Name:"), boxes.name);
    addRow(grid, nameRow + 1, QStringLiteral("Address:"), boxes.address);
    addRow(grid, phoneRow, QStringLiteral("Phone (Res):"), boxes.phoneRes);
    addRow(grid, phoneRow + 1, QStringLiteral("Phone (Off):"), boxes.phoneOff);
    addRow(grid, phoneRow + 2, QStringLiteral("Mobile:"), boxes.mobile);
    addRow(grid, phoneRow + 3, QStringLiteral("E-mail ID:"), boxes.email);
}

} // namespace

// Called once, by the constructor, before the column limits and the first values are set, since
// both need the controls made here.
void frmEnquiry::buildForm()
{
    lblHeading = new QLabel(QStringLiteral("E N Q U I R Y   I N F O R M A T I O N"), this);
    ui::setHeadingFont(lblHeading, 1.3);
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->setFrameShape(QFrame::StyledPanel);
    lblHeading->setMargin(6);

    // The toolbar, with the print button placed on it.
    tbrOprn = new QToolBar(this);
    tbrOprn->setObjectName(QStringLiteral("tbrOprn"));
    tbrOprn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrOprn->setIconSize(QSize(20, 20));
    // The order must follow the Button enum, because a button's place in this table decides what
    // its click does.
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"       New       ", QStyle::SP_FileIcon},
        {"Edit", QStyle::SP_FileDialogDetailedView},
        {"Delete", QStyle::SP_TrashIcon},
        {"Save", QStyle::SP_DialogSaveButton},
        {"Find", QStyle::SP_FileDialogContentsView},
        {"Cancel", QStyle::SP_DialogCancelButton},
        {"Close", QStyle::SP_DialogCloseButton},
    };
    for (int index = 1; index <= 7; ++index) {
        // The enum starts at 1 and the table at 0, so New (1) takes entry 0 and Close (7) entry 6.
        const auto& [caption, icon] = buttons[index - 1];
        QAction* action = tbrOprn->addAction(ui::standardIcon(style(), icon), QString::fromLatin1(caption));
        connect(action, &QAction::triggered, this, [this, index] { tbrOprn_ButtonClick(index); });
        // Slot 0 stays null, so a Button value can be used as the index without shifting it.
        m_buttons[index] = action;
    }
    tbrOprn->addSeparator();
    cmdOK = new QPushButton(QStringLiteral("&Print"), tbrOprn);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogStart));
    // Print is placed on the toolbar but not in m_buttons, so SetToolbarState does not switch it
    // on or off.
    tbrOprn->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmEnquiry::cmdOK_Click);

    // The enquiry number with its list and search buttons, and the enquiry date.
    txtenquiry = lineBox(this, QStringLiteral("txtenquiry"), 10);
    txtenquiry->setMaximumWidth(110);
    framSearch = new QFrame(this);
    framSearch->setObjectName(QStringLiteral("framSearch"));
    cmdList = new QToolButton(framSearch);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogListView));
    cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    cmdSearch = new QToolButton(framSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::standardIcon(style(), QStyle::SP_ArrowRight));
    cmdSearch->setToolTip(QStringLiteral("Click to Search"));
    // Both buttons sit in framSearch, so enabling or disabling that frame switches the two
    // together.
    auto* searchRow = new QHBoxLayout(framSearch);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(cmdList);
    searchRow->addWidget(cmdSearch);
    connect(cmdList, &QToolButton::clicked, this, &frmEnquiry::cmdList_Click);
    connect(cmdSearch, &QToolButton::clicked, this, &frmEnquiry::cmdSearch_Click);
    dat1 = datePicker(this, QStringLiteral("dat1"));

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("Enquiry No:"), this));
    numberRow->addWidget(txtenquiry);
    numberRow->addWidget(framSearch);
    numberRow->addStretch(1);
    numberRow->addWidget(new QLabel(QStringLiteral("Enquiry Date:"), this));
    numberRow->addWidget(dat1);

    // Holds the five groups of details, so one setEnabled call opens or locks them together. The
    // number box and the enquiry date lie outside it.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    // Details of the enquirer, with the enquiry's status.
    Frame6 = new QGroupBox(QStringLiteral("Details of Enquirer"), Frame1);
    auto* enquirerGrid = new QGridLayout(Frame6);
    // Row 2 is left free between the address and the phones; the status goes there below.
    addContactRows(enquirerGrid, Frame6, 0, 3, QStringLiteral("txtcallername"), QStringLiteral("txtcaller"),
                   {txtcallername, txtcalleraddress, txtcallerphoner, txtcallerphoneo, txtcallermobile, txtcalleremail});
    cmbEnquiryStatus = new QComboBox(Frame6);
    cmbEnquiryStatus->setObjectName(QStringLiteral("cmbEnquiryStatus"));
    // Editable so that a stored status outside the list can still be shown; NoInsert keeps typed
    // text from joining the list.
    cmbEnquiryStatus->setEditable(true);
    cmbEnquiryStatus->setInsertPolicy(QComboBox::NoInsert);
    // The same constants are compared in the status step, so a picked entry matches there
    // character for character.
    cmbEnquiryStatus->addItems({kStatusFollowUp, kStatusCancel, kStatusConvert});
    // Adding items to an empty combo selects the first one. Cleared here, the status starts blank
    // and Validate makes the user choose.
    cmbEnquiryStatus->setCurrentIndex(-1);
    dtpEnqStatus = datePicker(Frame6, QStringLiteral("dtpEnqStatus"));
    // The combo and its date share one grid cell through this holder; the stretch of 1 gives the
    // spare width to the combo.
    auto* statusRow = new QWidget(Frame6);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(cmbEnquiryStatus, 1);
    statusLayout->addWidget(dtpEnqStatus);
    addRow(enquirerGrid, 2, QStringLiteral("Enquiry Status:"), statusRow);
    enquirerGrid->setColumnStretch(1, 1);
    // Row 7 is below the last used row and takes up spare height, so the rows above stay close
    // together.
    enquirerGrid->setRowStretch(7, 1);

    // Details of the child.
    Frame2 = new QGroupBox(QStringLiteral("Details of Student"), Frame1);
    // These limits apply from the start; the constructor afterwards ties each box to its
    // EnquiryInfo column.
    txtstudentname = lineBox(Frame2, QStringLiteral("txtstudentname"), 50);
    txtstudentcursch = lineBox(Frame2, QStringLiteral("txtstudentcursch"), 75);
    txtstudentclass = lineBox(Frame2, QStringLiteral("txtstudentclass"), 15);
    txtstudentage = lineBox(Frame2, QStringLiteral("txtstudentage"), 4);
    txtstudentcallerr = lineBox(Frame2, QStringLiteral("txtstudentcallerr"), 30);
    auto* studentGrid = new QGridLayout(Frame2);
    addRow(studentGrid, 0, QStringLiteral("Name:"), txtstudentname);
    addRow(studentGrid, 1, QStringLiteral("Current School:"), txtstudentcursch);
    addRow(studentGrid, 2, QStringLiteral("Class Sought:"), txtstudentclass);
    addRow(studentGrid, 3, QStringLiteral("Age:"), txtstudentage);
    addRow(studentGrid, 4, QStringLiteral("Caller Relation:"), txtstudentcallerr);
    studentGrid->setColumnStretch(1, 1);

    // The group has no title: the question above the box serves as its heading.
    Frame4 = new QGroupBox(Frame1);
    txtschinfo = textBox(Frame4, QStringLiteral("txtschinfo"), 150, 2);
    auto* schoolInfo = new QVBoxLayout(Frame4);
    schoolInfo->addWidget(new QLabel(QStringLiteral("How they came to know about the school ?"), Frame4));
    schoolInfo->addWidget(txtschinfo);

    // Details of the parents.
    Frame3 = new QGroupBox(QStringLiteral("Details of Parents"), Frame1);
    auto* parentGrid = new QGridLayout(Frame3);
    // The names begin at row 1 because the tick box takes row 0.
    addContactRows(parentGrid, Frame3, 1, 3, QStringLiteral("txtstudentparent"), QStringLiteral("txtparent"),
                   {txtstudentparent, txtparentaddress, txtparentphoner, txtparentphoneo, txtparentmobile,
                    txtparentemail});
    Check1 = new QCheckBox(QStringLiteral("Same as Caller / Enquirer"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    // toggled also fires when code changes the tick, unlike clicked. ShowEnquiry therefore blocks
    // the box's signals where unticking must not empty the parent boxes.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    parentGrid->addWidget(Check1, 0, 1);
    parentGrid->setColumnStretch(1, 1);

    Frame5 = new QGroupBox(QStringLiteral("Follow Up"), Frame1);
    dat2 = datePicker(Frame5, QStringLiteral("dat2"));
    txtfollowupperson = lineBox(Frame5, QStringLiteral("txtfollowupperson"), 50);
    auto* followUpGrid = new QGridLayout(Frame5);
    addRow(followUpGrid, 0, QStringLiteral("Date:"), dat2);
    addRow(followUpGrid, 1, QStringLiteral("Done By:"), txtfollowupperson);
    followUpGrid->setColumnStretch(1, 1);
    // The empty third row takes the spare height, which keeps both boxes at the top of the group.
    followUpGrid->setRowStretch(2, 1);

    // Two columns of equal width: the enquirer above the parents on the left, the child and the
    // school question above the follow-up on the right.
    auto* groups = new QGridLayout(Frame1);
    groups->setContentsMargins(0, 0, 0, 0);
    auto* rightTop = new QVBoxLayout;
    rightTop->addWidget(Frame2);
    // The school question's group takes the height left over when the enquirer's group beside it
    // is taller.
    rightTop->addWidget(Frame4, 1);
    groups->addWidget(Frame6, 0, 0);
    groups->addLayout(rightTop, 0, 1);
    groups->addWidget(Frame3, 1, 0);
    groups->addWidget(Frame5, 1, 1);
    groups->setColumnStretch(0, 1);
    groups->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(tbrOprn);
    layout->addLayout(numberRow);
    // Only the details grow with the window; heading, toolbar and number row keep their height.
    layout->addWidget(Frame1, 1);

    // Follows the screen and not the order of creation: the status comes between the enquirer's
    // address and phones although it is made after them. The tick box is the exception, coming
    // after the parent boxes it stands above.
    ui::setTabChain({txtenquiry, dat1, txtcallername, txtcalleraddress, cmbEnquiryStatus, dtpEnqStatus, txtcallerphoner,
                     txtcallerphoneo, txtcallermobile, txtcalleremail, txtstudentname, txtstudentcursch,
                     txtstudentclass, txtstudentage, txtstudentcallerr, txtschinfo, txtstudentparent, txtparentaddress,
                     txtparentphoner, txtparentphoneo, txtparentmobile, txtparentemail, Check1, dat2,
                     txtfollowupperson});

    // Keys: the number box takes signed numbers and loads on Enter; the age
    // takes signed numbers; Enter moves on from the single-line boxes.
    ui::attachKeyFilter(txtenquiry, [this](int keyCode) { return txtenquiry_KeyPress(keyCode); });
    // The age has its own filter because it must restrict the characters as well as move on with
    // Enter; the current text is read at each key press.
    ui::attachKeyFilter(txtstudentage, [this](int keyCode) {
        const int filtered = modMain::SignedNumberKeyFilter(keyCode, txtstudentage->text());
        modMain::EnterToTab(filtered);
        return filtered;
    });
    // The boxes of several lines are left out because Enter starts a new line in them. The number
    // box and the age are missing because their own filters above already deal with Enter.
    for (QWidget* box : std::initializer_list<QWidget*>{
             txtcallername, txtcallerphoner, txtcallerphoneo, txtcallermobile, txtcalleremail, txtstudentname,
             txtstudentcursch, txtstudentclass, txtstudentcallerr, txtstudentparent, txtparentphoner,
             txtparentphoneo, txtparentmobile, txtparentemail, txtfollowupperson, dat1, dat2})
        ui::attachKeyFilter(box, [](int keyCode) {
            modMain::EnterToTab(keyCode);
            return keyCode;
        });
}

} // namespace students
