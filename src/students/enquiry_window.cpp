#include "students/enquiry_window.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/master_form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "students/enquiry_record.h"
#include "students/student_window_parts.h"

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
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kTitle = QStringLiteral("ENQUIRY");

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    return QString();
}

void setTextOf(QWidget* box, const QString& value)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(value);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setPlainText(value);
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    QDateEdit* picker = makeDatePicker(parent, name);
    picker->setDate(QDate::currentDate());
    return picker;
}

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
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        if (box->toPlainText().size() > maxLength) {
            const QSignalBlocker block(box);
            box->setPlainText(box->toPlainText().left(maxLength));
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

void addRow(QGridLayout* grid, int row, const QString& label, QWidget* box)
{
    auto* caption = new QLabel(label, box->parentWidget());
    const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    grid->addWidget(caption, row, 0, tall ? Qt::AlignTop : Qt::Alignment());
    grid->addWidget(box, row, 1);
}

// A number typed into the enquiry box names an enquiry only when it is a whole number.
std::optional<int> enquiryNumberIn(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::floor(value) != value || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

frmEnquiry::frmEnquiry(QWidget* parent) : QWidget(parent), rptMark(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmEnquiry"));
    setWindowTitle(QStringLiteral("Enquiry Information"));
    setAttribute(Qt::WA_DeleteOnClose);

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
        const auto& [caption, icon] = buttons[index - 1];
        QAction* action = tbrOprn->addAction(style()->standardIcon(icon), QString::fromLatin1(caption));
        connect(action, &QAction::triggered, this, [this, index] { tbrOprn_ButtonClick(index); });
        m_buttons[index] = action;
    }
    tbrOprn->addSeparator();
    cmdOK = new QPushButton(QStringLiteral("&Print"), tbrOprn);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_FileDialogStart));
    tbrOprn->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmEnquiry::cmdOK_Click);

    // The enquiry number with its list and search buttons, and the enquiry date.
    txtenquiry = lineBox(this, QStringLiteral("txtenquiry"), 10);
    txtenquiry->setMaximumWidth(110);
    framSearch = new QFrame(this);
    framSearch->setObjectName(QStringLiteral("framSearch"));
    cmdList = new QToolButton(framSearch);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    cmdSearch = new QToolButton(framSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdSearch->setToolTip(QStringLiteral("Click to Search"));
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

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    // Details of the enquirer, with the enquiry's status.
    Frame6 = new QGroupBox(QStringLiteral("Details of Enquirer"), Frame1);
    txtcallername = lineBox(Frame6, QStringLiteral("txtcallername"), 50);
    txtcalleraddress = textBox(Frame6, QStringLiteral("txtcalleraddress"), 250, 3);
    cmbEnquiryStatus = new QComboBox(Frame6);
    cmbEnquiryStatus->setObjectName(QStringLiteral("cmbEnquiryStatus"));
    cmbEnquiryStatus->setEditable(true);
    cmbEnquiryStatus->setInsertPolicy(QComboBox::NoInsert);
    cmbEnquiryStatus->addItems({kStatusFollowUp, kStatusCancel, kStatusConvert});
    cmbEnquiryStatus->setCurrentIndex(-1);
    dtpEnqStatus = datePicker(Frame6, QStringLiteral("dtpEnqStatus"));
    txtcallerphoner = lineBox(Frame6, QStringLiteral("txtcallerphoner"), 30);
    txtcallerphoneo = lineBox(Frame6, QStringLiteral("txtcallerphoneo"), 30);
    txtcallermobile = lineBox(Frame6, QStringLiteral("txtcallermobile"), 30);
    txtcalleremail = lineBox(Frame6, QStringLiteral("txtcalleremail"), 30);
    auto* statusRow = new QWidget(Frame6);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(cmbEnquiryStatus, 1);
    statusLayout->addWidget(dtpEnqStatus);
    auto* enquirerGrid = new QGridLayout(Frame6);
    addRow(enquirerGrid, 0, QStringLiteral("Name:"), txtcallername);
    addRow(enquirerGrid, 1, QStringLiteral("Address:"), txtcalleraddress);
    addRow(enquirerGrid, 2, QStringLiteral("Enquiry Status:"), statusRow);
    addRow(enquirerGrid, 3, QStringLiteral("Phone (Res):"), txtcallerphoner);
    addRow(enquirerGrid, 4, QStringLiteral("Phone (Off):"), txtcallerphoneo);
    addRow(enquirerGrid, 5, QStringLiteral("Mobile:"), txtcallermobile);
    addRow(enquirerGrid, 6, QStringLiteral("E-mail ID:"), txtcalleremail);
    enquirerGrid->setColumnStretch(1, 1);
    enquirerGrid->setRowStretch(7, 1);

    // Details of the child.
    Frame2 = new QGroupBox(QStringLiteral("Details of Student"), Frame1);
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

    Frame4 = new QGroupBox(Frame1);
    txtschinfo = textBox(Frame4, QStringLiteral("txtschinfo"), 150, 2);
    auto* schoolInfo = new QVBoxLayout(Frame4);
    schoolInfo->addWidget(new QLabel(QStringLiteral("How they came to know about the school ?"), Frame4));
    schoolInfo->addWidget(txtschinfo);

    // Details of the parents.
    Frame3 = new QGroupBox(QStringLiteral("Details of Parents"), Frame1);
    txtstudentparent = lineBox(Frame3, QStringLiteral("txtstudentparent"), 50);
    txtparentaddress = textBox(Frame3, QStringLiteral("txtparentaddress"), 250, 3);
    txtparentphoner = lineBox(Frame3, QStringLiteral("txtparentphoner"), 30);
    txtparentphoneo = lineBox(Frame3, QStringLiteral("txtparentphoneo"), 30);
    txtparentmobile = lineBox(Frame3, QStringLiteral("txtparentmobile"), 30);
    txtparentemail = lineBox(Frame3, QStringLiteral("txtparentemail"), 30);
    Check1 = new QCheckBox(QStringLiteral("Same as Caller / Enquirer"), Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    auto* parentGrid = new QGridLayout(Frame3);
    parentGrid->addWidget(Check1, 0, 1);
    addRow(parentGrid, 1, QStringLiteral("Name:"), txtstudentparent);
    addRow(parentGrid, 2, QStringLiteral("Address:"), txtparentaddress);
    addRow(parentGrid, 3, QStringLiteral("Phone (Res):"), txtparentphoner);
    addRow(parentGrid, 4, QStringLiteral("Phone (Off):"), txtparentphoneo);
    addRow(parentGrid, 5, QStringLiteral("Mobile:"), txtparentmobile);
    addRow(parentGrid, 6, QStringLiteral("E-mail ID:"), txtparentemail);
    parentGrid->setColumnStretch(1, 1);

    Frame5 = new QGroupBox(QStringLiteral("Follow Up"), Frame1);
    dat2 = datePicker(Frame5, QStringLiteral("dat2"));
    txtfollowupperson = lineBox(Frame5, QStringLiteral("txtfollowupperson"), 50);
    auto* followUpGrid = new QGridLayout(Frame5);
    addRow(followUpGrid, 0, QStringLiteral("Date:"), dat2);
    addRow(followUpGrid, 1, QStringLiteral("Done By:"), txtfollowupperson);
    followUpGrid->setColumnStretch(1, 1);
    followUpGrid->setRowStretch(2, 1);

    auto* groups = new QGridLayout(Frame1);
    groups->setContentsMargins(0, 0, 0, 0);
    auto* rightTop = new QVBoxLayout;
    rightTop->addWidget(Frame2);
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
    layout->addWidget(Frame1, 1);

    ui::setTabChain({txtenquiry, dat1, txtcallername, txtcalleraddress, cmbEnquiryStatus, dtpEnqStatus, txtcallerphoner,
                     txtcallerphoneo, txtcallermobile, txtcalleremail, txtstudentname, txtstudentcursch,
                     txtstudentclass, txtstudentage, txtstudentcallerr, txtschinfo, txtstudentparent, txtparentaddress,
                     txtparentphoner, txtparentphoneo, txtparentmobile, txtparentemail, Check1, dat2,
                     txtfollowupperson});

    // Keys: the number box takes signed numbers and loads on Enter; the age
    // takes signed numbers; Enter moves on from the single-line boxes.
    ui::attachKeyFilter(txtenquiry, [this](int keyCode) { return txtenquiry_KeyPress(keyCode); });
    ui::attachKeyFilter(txtstudentage, [this](int keyCode) {
        const int filtered = modMain::SignedNumberKeyFilter(keyCode, txtstudentage->text());
        modMain::EnterToTab(filtered);
        return filtered;
    });
    for (QWidget* box : std::initializer_list<QWidget*>{
             txtcallername, txtcallerphoner, txtcallerphoneo, txtcallermobile, txtcalleremail, txtstudentname,
             txtstudentcursch, txtstudentclass, txtstudentcallerr, txtstudentparent, txtparentphoner,
             txtparentphoneo, txtparentmobile, txtparentemail, txtfollowupperson, dat1, dat2})
        ui::attachKeyFilter(box, [](int keyCode) {
            modMain::EnterToTab(keyCode);
            return keyCode;
        });

    Form_Load();
}

QAction* frmEnquiry::tbrOprnButton(int index) const
{
    return index >= 1 && index <= 7 ? m_buttons[index] : nullptr;
}

void frmEnquiry::Form_Load()
{
    dat1->setDate(QDate::currentDate());
    dat2->setDate(QDate::currentDate());
    dtpEnqStatus->setDate(QDate::currentDate());
    ResetEnquiry();
    framSearch->setEnabled(false);
}

void frmEnquiry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_positioned) {
        m_positioned = true;
        // After the main window has placed its new child.
        QTimer::singleShot(0, this, [this] { PositionForm(); });
    }
}

void frmEnquiry::PositionForm()
{
    ui::centerInClientArea(this);
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // 750 twips above the middle.
    frame->move(frame->x(), qMax(0, frame->y() - 50));
}

void frmEnquiry::tbrOprn_ButtonClick(int index)
{
    switch (index) {
    case New: NewEnquiry(); break;
    case Edit: EditEnquiry(); break;
    case Delete: DeleteEnquiry(); break;
    case Save: SaveEnquiry(); break;
    case FindButton: Find(); break;
    case Cancel: ResetEnquiry(); break;
    case Close: close(); break;
    default: break;
    }
}

void frmEnquiry::SetToolbarState(int state)
{
    auto enable = [this](std::initializer_list<int> on) {
        for (int index = 1; index <= 7; ++index)
            m_buttons[index]->setEnabled(std::find(on.begin(), on.end(), index) != on.end());
    };
    if (state == 0) {
        enable({});
    } else if (state == 1 || state == 2) {
        enable({Save, Cancel});
        framSearch->setEnabled(false);
    } else if (state >= 4 && state <= 7) {
        enable({New, FindButton, Close});
        framSearch->setEnabled(true);
    }
}

void frmEnquiry::ClearEnquiry()
{
    dat1->setDate(QDate::currentDate());
    dat2->setDate(QDate::currentDate());
    for (QWidget* box : std::initializer_list<QWidget*>{
             txtenquiry, txtcallername, txtcalleraddress, txtcallerphoner, txtcallerphoneo, txtcallermobile,
             txtcalleremail, txtstudentname, txtstudentcursch, txtstudentclass, txtstudentage, txtstudentcallerr,
             txtschinfo, txtstudentparent, txtparentaddress, txtparentphoner, txtparentphoneo, txtparentmobile,
             txtparentemail, txtfollowupperson})
        setTextOf(box, QString());
    Check1->setChecked(false);
    Frame1->setEnabled(false);
    m_buttons[Delete]->setEnabled(false);
    m_mode = 0;
    m_enquiryId = 0;
    txtenquiry->setReadOnly(true);
}

void frmEnquiry::ResetEnquiry()
{
    ClearEnquiry();
    SetToolbarState(4);
}

void frmEnquiry::NewEnquiry()
{
    ClearEnquiry();
    // A status left on show from the enquiry before must never be saved
    // (and, for a conversion, enrol a child) with the new one.
    cmbEnquiryStatus->setCurrentIndex(-1);
    cmbEnquiryStatus->setEditText(QString());
    dtpEnqStatus->setDate(QDate::currentDate());
    SetToolbarState(1);
    Frame1->setEnabled(true);
    m_mode = 1;
    txtcallername->setFocus();
}

void frmEnquiry::EditEnquiry()
{
    // A number typed after loading names no enquiry: the box shows the one being edited.
    if (m_enquiryId != 0)
        txtenquiry->setText(QString::number(m_enquiryId));
    m_mode = 2;
    SetToolbarState(2);
    Frame1->setEnabled(true);
    txtenquiry->setReadOnly(true);
}

void frmEnquiry::Find()
{
    txtenquiry->setReadOnly(false);
    txtenquiry->setFocus();
    m_buttons[New]->setEnabled(false);
    m_buttons[Edit]->setEnabled(true);
    m_buttons[FindButton]->setEnabled(false);
    m_buttons[Cancel]->setEnabled(true);
    framSearch->setEnabled(true);
    m_mode = 3;
}

int frmEnquiry::txtenquiry_KeyPress(int keyCode)
{
    const int filtered = modMain::SignedNumberKeyFilter(keyCode, txtenquiry->text());
    if (m_mode == 1) {
        modMain::EnterToTab(filtered);
        return filtered;
    }
    if (filtered == 13) {
        LoadTypedEnquiry();
        return 0;
    }
    return filtered;
}

void frmEnquiry::LoadTypedEnquiry()
{
    if (txtenquiry->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter Enquiry Info No:"), MsgButtons::Ok, MsgIcon::Information);
        ClearEnquiry();
        return;
    }
    ShowEnquiry();
    m_buttons[Delete]->setEnabled(true);
    txtenquiry->setReadOnly(true);
}

void frmEnquiry::cmdSearch_Click()
{
    LoadTypedEnquiry();
}

void frmEnquiry::ShowEnquiry()
{
    const std::optional<int> number = enquiryNumberIn(txtenquiry->text());
    std::optional<QVariantList> row;
    if (number) {
        try {
            row = FindEnquiry(modMain::gcnMain(), *number);
        } catch (const db::DbError& error) {
            ui::showFailure(error, kTitle, MsgIcon::Critical);
            return;
        }
    }
    const bool found = row.has_value();
    if (!found) {
        MsgBox(QStringLiteral("Invalid Enquiry Info No:!"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Invalid No:"));
        ResetEnquiry();
        return;
    }

    // Untick without emptying the parent boxes: they are filled from the row next,
    // and a tick left from the enquiry before would copy the enquirer over them on saving.
    {
        const QSignalBlocker block(Check1);
        Check1->setChecked(false);
    }
    const QVariantList& details = *row;
    const QDate enquiryDate = db::toDate(details.value(0));
    dat1->setDate(enquiryDate.isValid() ? enquiryDate : modMain::gdWorkingDate);
    QWidget* const boxes[] = {txtcallername,   txtcalleraddress, txtcallerphoner,   txtcallerphoneo,
                              txtcallermobile, txtcalleremail,   txtstudentname,    txtstudentage,
                              txtstudentcursch, txtstudentclass, txtstudentcallerr, txtstudentparent,
                              txtparentaddress, txtparentphoner, txtparentphoneo,   txtparentmobile,
                              txtparentemail,  txtschinfo,       txtfollowupperson};
    for (int column = 1; column <= 19; ++column)
        setTextOf(boxes[column - 1], details.value(column).isNull() ? QString() : details.value(column).toString());
    const QDate followUp = db::toDate(details.value(20));
    if (followUp.isValid())
        dat2->setDate(followUp);

    if (txtcallername->text().trimmed() == txtstudentparent->text().trimmed())
        Check1->setChecked(true);
    Find();
    m_enquiryId = *number;
    ShowLatestStatus(*number);
}

void frmEnquiry::ShowLatestStatus(int enquiryId)
{
    try {
        const std::optional<EnquiryStatusRow> latest = LatestEnquiryStatus(modMain::gcnMain(), enquiryId);
        cmbEnquiryStatus->setCurrentIndex(-1);
        if (!latest) {
            cmbEnquiryStatus->setEditText(QString());
            dtpEnqStatus->setDate(QDate::currentDate());
            return;
        }
        cmbEnquiryStatus->setCurrentIndex(
            cmbEnquiryStatus->findText(latest->status, Qt::MatchExactly | Qt::MatchCaseSensitive));
        cmbEnquiryStatus->setEditText(latest->status);
        dtpEnqStatus->setDate(latest->date.isValid() ? latest->date : QDate::currentDate());
    } catch (const db::DbError& error) {
        ui::showFailure(error, kTitle, MsgIcon::Critical);
    }
}

void frmEnquiry::cmdList_Click()
{
    txtenquiry->setFocus();
    const db::BoundQuery enquiries = enquiryPickListQuery();
    try {
        bool any = false;
        {
            // Busy only while reading: the popup and any message get the normal pointer.
            ui::BusyPointer busy;
            any = modMain::gcnMain().exec(enquiries.sql, enquiries.params).next();
        }
        if (!any) {
            MsgBox(QStringLiteral("No Data found"), MsgButtons::Ok, MsgIcon::Critical, kTitle);
            return;
        }
        modMain::SetupLov(enquiries.sql, enquiries.params, QStringLiteral("Select the Enquiry"), QStringLiteral("Enq. No."),
                          QStringLiteral("Name"), 1500, 3000, 2, 1);
        modMain::goLovTarget = txtenquiry;
        shell::ShowLov();
    } catch (const std::exception& error) {
        ui::showFailure(error, kTitle, MsgIcon::Critical);
        return;
    }
    if (!txtenquiry->text().trimmed().isEmpty())
        cmdSearch_Click();
}

void frmEnquiry::Check1_Click()
{
    if (Check1->isChecked())
        CopyCallerToParent();
    else
        oreplica();
}

void frmEnquiry::CopyCallerToParent()
{
    txtstudentparent->setText(txtcallername->text().trimmed());
    txtparentaddress->setPlainText(txtcalleraddress->toPlainText().trimmed());
    txtparentphoner->setText(txtcallerphoner->text().trimmed());
    txtparentphoneo->setText(txtcallerphoneo->text().trimmed());
    txtparentmobile->setText(txtcallermobile->text().trimmed());
    txtparentemail->setText(txtcalleremail->text().trimmed());
}

void frmEnquiry::oreplica()
{
    for (QWidget* box : std::initializer_list<QWidget*>{txtstudentparent, txtparentaddress, txtparentphoner,
                                                         txtparentphoneo, txtparentmobile, txtparentemail})
        setTextOf(box, QString());
}

bool frmEnquiry::Validate()
{
    const std::pair<QWidget*, const char*> required[] = {
        {txtcallername, "Enter Name of the Enquirer"},
        {txtcalleraddress, "Enter Address of the Enquirer"},
        {txtstudentname, "Enter Name of the Student"},
        {txtstudentclass, "Enter Class sought for the Student"},
        {txtstudentage, "Enter Age of the Student"},
        {txtstudentparent, "Enter Parent Name"},
        {txtparentaddress, "Enter Address of the Parent"},
        {cmbEnquiryStatus, "Please Select the Enquiry Status"},
    };
    for (const auto& [control, message] : required) {
        const QString text = control == cmbEnquiryStatus ? cmbEnquiryStatus->currentText() : textOf(control);
        if (text.trimmed().isEmpty()) {
            MsgBox(QString::fromLatin1(message), MsgButtons::Ok, MsgIcon::Information, kTitle);
            control->setFocus();
            return false;
        }
    }
    return true;
}

void frmEnquiry::SaveEnquiry()
{
    if (!Validate())
        return;
    const bool adding = m_mode == 1;
    const bool editing = m_mode == 2;
    if ((adding || editing) && !(editing && m_enquiryId == 0)) {
        if (editing && Check1->isChecked())
            CopyCallerToParent();

        const QVariantList details = {
            dat1->date(),
            txtcallername->text(),
            txtcalleraddress->toPlainText(),
            txtcallerphoner->text(),
            txtcallerphoneo->text(),
            txtcallermobile->text(),
            txtcalleremail->text(),
            txtstudentname->text(),
            txtstudentage->text(),
            txtstudentcursch->text(),
            txtstudentclass->text(),
            txtstudentcallerr->text(),
            txtstudentparent->text(),
            txtparentaddress->toPlainText(),
            txtparentphoner->text(),
            txtparentphoneo->text(),
            txtparentmobile->text(),
            txtparentemail->text(),
            txtschinfo->toPlainText(),
            txtfollowupperson->text(),
            dat2->date(),
        };
        EnquirySaveOutcome outcome;
        try {
            outcome = students::SaveEnquiry(modMain::gcnMain(), adding, m_enquiryId, details,
                                            cmbEnquiryStatus->currentText(), dtpEnqStatus->date(),
                                            txtstudentname->text());
        } catch (const db::DbError& error) {
            ui::showFailure(error, kTitle, MsgIcon::Critical);
            return;
        }
        // Only now, with the transaction closed: a box waiting for the user must
        // not keep the other workstations waiting on the database.
        if (outcome.vanished) {
            MsgBox(QStringLiteral("Invalid Enquiry Info No:!"), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Invalid No:"));
            return;
        }
        if (adding) {
            txtenquiry->setText(QString::number(outcome.enquiryId));
            m_enquiryId = outcome.enquiryId;
        }
        if (!outcome.status.admissionNumber.isEmpty())
            MsgBox(QStringLiteral("Student is Enrolled in ") + outcome.status.admissionNumber, MsgButtons::Ok,
                   MsgIcon::Information, kTitle);
    }
    SetToolbarState(4);
    Frame1->setEnabled(false);
}

void frmEnquiry::DeleteEnquiry()
{
    const int number = m_enquiryId;
    if (number == 0)
        return;
    if (MsgBox(QStringLiteral("Delete Current Enquiry Info?"), MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    try {
        students::DeleteEnquiry(modMain::gcnMain(), number);
    } catch (const db::DbError& error) {
        ui::showFailure(error, kTitle, MsgIcon::Critical);
        return;
    }
    ResetEnquiry();
}

void frmEnquiry::cmdOK_Click()
{
    ui::BusyPointer busy;
    rptMark.reset();
    rptMark.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptEnquiry.rpt")));
    rptMark.setSelectionFormula(QStringLiteral("{EnquiryInfo.nEnquiryId} = ") + QString::number(m_enquiryId));
    shell::launchReport(rptMark, kTitle);
}

} // namespace students
