/*
 * Drives the enquiry form: toolbar clicks, the number box and the pick list move it between idle,
 * adding, editing and finding, and each move sets which buttons and fields are open. Loading reads
 * an enquiry by number into the boxes and remembers that number in m_enquiryId, which saving,
 * deleting and printing then use in place of the text in the box. Saving checks the required
 * boxes, gathers the details in column order and hands them over with the status in one call.
 * Messages about the result come after that call has returned. The controls must have been built
 * before anything else here runs.
 */
#include "students/enquiry_window.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/master_form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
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
#include <utility>
#include <vector>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Shared caption of the form's failure messages, most of its prompts and the printed report.
const QString kEnquiryWindowTitle = QStringLiteral("ENQUIRY");

// Knows single-line and multi-line boxes only; another kind of control gives an empty string,
// which is why Validate reads the status combo itself.
QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    return QString();
}

// Counterpart of textOf; a control of another kind is left unchanged.
void setTextOf(QWidget* box, const QString& value)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(value);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setPlainText(value);
}

// A number typed into the enquiry box names an enquiry only when it is a whole number.
std::optional<int> enquiryNumberIn(const QString& text)
{
    return ui::typedIdOf(text);
}

} // namespace

// The order matters: buildForm creates the controls, the column limits are then put on them, and
// Form_Load fills them last.
frmEnquiry::frmEnquiry(QWidget* parent) : QWidget(parent), rptMark(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmEnquiry"));
    setWindowTitle(QStringLiteral("Enquiry Information"));
    // Closing the window also destroys the form, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    // Each box takes the length of the enquiry column it feeds.
    const std::pair<QWidget*, const char*> fed[] = {
        {txtcallername, "venpersonname"},       {txtcalleraddress, "venpersonaddress"},
        {txtcallerphoner, "venphoneres"},       {txtcallerphoneo, "venphoneoff"},
        {txtcallermobile, "venphonemobile"},    {txtcalleremail, "venemail"},
        {txtstudentname, "vstudname"},          {txtstudentage, "vstudage"},
        {txtstudentcursch, "vstudcurrschool"},  {txtstudentclass, "vstudclass"},
        {txtstudentcallerr, "vcallrelstud"},    {txtstudentparent, "vparentname"},
        {txtparentaddress, "vparentaddress"},   {txtparentphoner, "vparentphoneres"},
        {txtparentphoneo, "vparentphoneoff"},   {txtparentmobile, "vparentphonemobile"},
        {txtparentemail, "vparentemail"},       {txtschinfo, "getschoolinfo"},
        {txtfollowupperson, "vfollowupname"}};
    for (const auto& [box, column] : fed)
        ui::feedsColumn(box, QStringLiteral("EnquiryInfo"), QString::fromLatin1(column));
    Form_Load();
}

// Valid indexes are 1 to 7, as in the Button enum; others give a null pointer, so the caller has
// to check.
QAction* frmEnquiry::tbrOprnButton(int index) const
{
    return index >= 1 && index <= 7 ? m_buttons[index] : nullptr;
}

void frmEnquiry::Form_Load()
{
    dat1->setDate(shell::proposedDate());
    dat2->setDate(shell::proposedDate());
    dtpEnqStatus->setDate(shell::proposedDate());
    ResetEnquiry();
    // ResetEnquiry has just switched the list and search buttons on through SetToolbarState(4).
    // They start switched off, so this has to come after it.
    framSearch->setEnabled(false);
}

// Positions the form on its first showing only; hiding and showing it again leaves it where the
// user moved it.
void frmEnquiry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_positioned) {
        m_positioned = true;
        // After the main window has placed its new child.
        QTimer::singleShot(0, this, [this] { PositionForm(); });
    }
}

// Inside the main window the form sits in a QMdiSubWindow, and it is that frame that has to move,
// not the form within it. At 96 dots per inch 750 twips are 50 pixels. The result is held at 0 or
// more, so a frame centred at y = 30 goes to 0, not -20, and its title bar stays in reach.
void frmEnquiry::PositionForm()
{
    ui::centerInClientArea(this);
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // 750 twips above the middle.
    frame->move(frame->x(), qMax(0, frame->y() - 50));
}

// The index is a Button value, passed on by the toolbar actions that buildForm connects. An index
// outside the enum does nothing.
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

// Switches the buttons to match a state but leaves m_mode alone; callers set that themselves.
// States 1 and 2 allow just Save and Cancel and block searching, 4 to 7 are the idle set, and 0
// turns all seven off. Another value, such as 3, changes nothing: Find sets its buttons one by
// one.
void frmEnquiry::SetToolbarState(int state)
{
    // Takes the buttons that are to be on; those not listed are turned off, so a state need not
    // know what came before it.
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

// Empties the form and forgets the loaded enquiry, which makes Delete do nothing until another one
// is loaded. The status and its date are not touched here: NewEnquiry and ShowLatestStatus set
// them.
void frmEnquiry::ClearEnquiry()
{
    dat1->setDate(shell::proposedDate());
    dat2->setDate(shell::proposedDate());
    for (QWidget* box : std::initializer_list<QWidget*>{
             txtenquiry, txtcallername, txtcalleraddress, txtcallerphoner, txtcallerphoneo, txtcallermobile,
             txtcalleremail, txtstudentname, txtstudentcursch, txtstudentclass, txtstudentage, txtstudentcallerr,
             txtschinfo, txtstudentparent, txtparentaddress, txtparentphoner, txtparentphoneo, txtparentmobile,
             txtparentemail, txtfollowupperson})
        setTextOf(box, QString());
    // Unticking a ticked box runs oreplica through its signal, which does no harm here because the
    // parent boxes are already empty.
    Check1->setChecked(false);
    Frame1->setEnabled(false);
    m_buttons[Delete]->setEnabled(false);
    m_mode = 0;
    m_enquiryId = 0;
    // The number can be typed only after Find has opened the box.
    txtenquiry->setReadOnly(true);
}

// Returns to idle after Cancel, after a deletion and when a number names no enquiry.
void frmEnquiry::ResetEnquiry()
{
    ClearEnquiry();
    SetToolbarState(4);
}

// ClearEnquiry has to come first: it sets the mode to 0 and locks the detail fields, and both are
// reversed below.
void frmEnquiry::NewEnquiry()
{
    ClearEnquiry();
    // A status left on show from the enquiry before must never be saved
    // (and, for a conversion, enrol a child) with the new one.
    cmbEnquiryStatus->setCurrentIndex(-1);
    cmbEnquiryStatus->setEditText(QString());
    dtpEnqStatus->setDate(shell::proposedDate());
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
    // SaveEnquiry reads this mode to decide between rewriting and adding, and in mode 2 it stores
    // nothing while no enquiry is loaded.
    m_mode = 2;
    SetToolbarState(2);
    Frame1->setEnabled(true);
    txtenquiry->setReadOnly(true);
}

// Serves the toolbar's Find and also ends a successful load, so that Edit is on offer for the
// enquiry shown. Buttons not named here keep their state: Close, for one, stays on from the idle
// set.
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

// Returns the key the box should go on with, or 0 when Enter has been used up by loading an
// enquiry.
int frmEnquiry::txtenquiry_KeyPress(int keyCode)
{
    const int filtered = modMain::SignedNumberKeyFilter(keyCode, txtenquiry->text());
    // A new enquiry gets its number on saving, so while adding there is nothing to load and Enter
    // just moves on to the next box.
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

// Common path for Enter in the number box, the search button and a choice from the pick list.
void frmEnquiry::LoadTypedEnquiry()
{
    if (txtenquiry->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter Enquiry Info No:"), MsgButtons::Ok, MsgIcon::Information);
        ClearEnquiry();
        return;
    }
    ShowEnquiry();
    m_buttons[Delete]->setEnabled(true);
    // Has to follow ShowEnquiry, which ends in Find when it succeeds and so opens the number box
    // again.
    txtenquiry->setReadOnly(true);
}

void frmEnquiry::cmdSearch_Click()
{
    LoadTypedEnquiry();
}

// Looks up the typed number and fills the form from the row. Text that is not a whole number skips
// the query and ends in the same message as a number without an enquiry. A database failure leaves
// the boxes and m_enquiryId as they were.
void frmEnquiry::ShowEnquiry()
{
    const std::optional<int> number = enquiryNumberIn(txtenquiry->text());
    std::optional<QVariantList> row;
    if (number) {
        try {
            row = FindEnquiry(modMain::gcnMain(), *number);
        } catch (const db::DbError& error) {
            ui::showFailure(error, kEnquiryWindowTitle, MsgIcon::Critical);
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
    // A missing or unreadable enquiry date is shown as the working date.
    dat1->setDate(enquiryDate.isValid() ? enquiryDate : modMain::gdWorkingDate);
    QWidget* const boxes[] = {txtcallername,   txtcalleraddress, txtcallerphoner,   txtcallerphoneo,
                              txtcallermobile, txtcalleremail,   txtstudentname,    txtstudentage,
                              txtstudentcursch, txtstudentclass, txtstudentcallerr, txtstudentparent,
                              txtparentaddress, txtparentphoner, txtparentphoneo,   txtparentmobile,
                              txtparentemail,  txtschinfo,       txtfollowupperson};
    // Columns 1 to 19 are texts and go to boxes[0] to boxes[18]: column 1, the enquirer's name, to
    // the first box and column 19, the follow-up person, to the last. Columns 0 and 20 are the
    // dates, handled apart. The array must keep the order in which SaveEnquiry lists the details.
    for (int column = 1; column <= 19; ++column)
        setTextOf(boxes[column - 1], details.value(column).isNull() ? QString() : details.value(column).toString());
    const QDate followUp = db::toDate(details.value(20));
    // Without a stored follow-up date the picker keeps the date it already shows.
    if (followUp.isValid())
        dat2->setDate(followUp);

    if (txtcallername->text().trimmed() == txtstudentparent->text().trimmed())
        Check1->setChecked(true);
    Find();
    // Set only once the row has been found and shown, so the number always belongs to an enquiry
    // that was read from the database.
    m_enquiryId = *number;
    ShowLatestStatus(*number);
}

// Replaces whatever status the form showed before, also when the enquiry has none; then the status
// is blank and the date is the proposed one.
void frmEnquiry::ShowLatestStatus(int enquiryId)
{
    try {
        const std::optional<EnquiryStatusRow> latest = LatestEnquiryStatus(modMain::gcnMain(), enquiryId);
        cmbEnquiryStatus->setCurrentIndex(-1);
        if (!latest) {
            cmbEnquiryStatus->setEditText(QString());
            dtpEnqStatus->setDate(shell::proposedDate());
            return;
        }
        // The match is exact because the status step compares exactly. A stored text outside the
        // list gives index -1, and the edit text set next still shows it as stored.
        cmbEnquiryStatus->setCurrentIndex(
            cmbEnquiryStatus->findText(latest->status, Qt::MatchExactly | Qt::MatchCaseSensitive));
        cmbEnquiryStatus->setEditText(latest->status);
        dtpEnqStatus->setDate(latest->date.isValid() ? latest->date : shell::proposedDate());
    } catch (const db::DbError& error) {
        ui::showFailure(error, kEnquiryWindowTitle, MsgIcon::Critical);
    }
}

// Checks that there is at least one enquiry before opening the popup, then loads whatever number
// the box holds afterwards.
void frmEnquiry::cmdList_Click()
{
    txtenquiry->setFocus();
    const db::BoundQuery enquiries = enquiryPickListQuery(modMain::gcnMain());
    try {
        bool any = false;
        {
            // Busy only while reading: the popup and any message get the normal pointer.
            ui::BusyPointer busy;
            any = modMain::gcnMain().exec(enquiries.sql, enquiries.params).next();
        }
        if (!any) {
            MsgBox(QStringLiteral("No Data found"), MsgButtons::Ok, MsgIcon::Critical, kEnquiryWindowTitle);
            return;
        }
        modMain::SetupLov(enquiries.sql, enquiries.params, QStringLiteral("Select the Enquiry"), QStringLiteral("Enq. No."),
                          QStringLiteral("Name"), 1500, 3000, 2, 1);
        // The popup's target has to be set before it is shown.
        modMain::goLovTarget = txtenquiry;
        shell::ShowLov();
    } catch (const std::exception& error) {
        ui::showFailure(error, kEnquiryWindowTitle, MsgIcon::Critical);
        return;
    }
    // With the box still empty, loading would only bring up the request to enter a number.
    if (!txtenquiry->text().trimmed().isEmpty())
        cmdSearch_Click();
}

// Runs on each change of the tick, whether by the user or by code, unless the box's signals are
// blocked.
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

// Empties the six boxes that CopyCallerToParent fills; what they held before the tick is not
// brought back.
void frmEnquiry::oreplica()
{
    for (QWidget* box : std::initializer_list<QWidget*>{txtstudentparent, txtparentaddress, txtparentphoner,
                                                         txtparentphoneo, txtparentmobile, txtparentemail})
        setTextOf(box, QString());
}

// Goes through the required boxes in order and stops at the first blank one with its message and
// the focus on it. Text of spaces alone counts as blank.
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
            MsgBox(QString::fromLatin1(message), MsgButtons::Ok, MsgIcon::Information, kEnquiryWindowTitle);
            control->setFocus();
            return false;
        }
    }
    return true;
}

// Stores the form when adding, or when editing a loaded enquiry. In other cases it only returns
// the toolbar to idle and locks the fields.
void frmEnquiry::SaveEnquiry()
{
    if (!Validate())
        return;
    const bool adding = m_mode == 1;
    const bool editing = m_mode == 2;
    if ((adding || editing) && !(editing && m_enquiryId == 0)) {
        // While the tick is on, changes made to the enquirer since it was set are carried over to
        // the parent before the details are gathered.
        if (editing && Check1->isChecked())
            CopyCallerToParent();

        // The positions are the contract with FindEnquiry and ShowEnquiry: 21 values, the enquiry
        // date at 0, the age at 8, the follow-up date at 20. Moving one would put texts into the
        // wrong columns.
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
            // The namespace is spelled out because the member function of the same name hides the
            // free one.
            outcome = students::SaveEnquiry(modMain::gcnMain(), adding, m_enquiryId, details,
                                            cmbEnquiryStatus->currentText(), dtpEnqStatus->date(),
                                            txtstudentname->text());
        } catch (const db::DbError& error) {
            ui::showFailure(error, kEnquiryWindowTitle, MsgIcon::Critical);
            // Buttons, mode and entries stay as they are, so the user can save again or cancel.
            return;
        }
        // Only now, with the transaction closed: a box waiting for the user must
        // not keep the other workstations waiting on the database.
        if (outcome.vanished) {
            MsgBox(QStringLiteral("Invalid Enquiry Info No:!"), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Invalid No:"));
            return;
        }
        // The number is given out during the save; keeping it here lets Print work on the new
        // enquiry at once.
        if (adding) {
            txtenquiry->setText(QString::number(outcome.enquiryId));
            m_enquiryId = outcome.enquiryId;
        }
        // Filled only when this save recorded a conversion, so saving again with the same status
        // and date shows no message.
        if (!outcome.status.admissionNumber.isEmpty())
            MsgBox(QStringLiteral("Student is Enrolled in ") + outcome.status.admissionNumber, MsgButtons::Ok,
                   MsgIcon::Information, kEnquiryWindowTitle);
    }
    SetToolbarState(4);
    Frame1->setEnabled(false);
}

// Acts on the loaded enquiry, not on the text in the number box, and clears the form only after
// the deletion has succeeded.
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
        ui::showFailure(error, kEnquiryWindowTitle, MsgIcon::Critical);
        return;
    }
    ResetEnquiry();
}

void frmEnquiry::cmdOK_Click()
{
    ui::BusyPointer busy;
    // The same report object serves each print, so settings left from the last one are dropped
    // first.
    rptMark.reset();
    rptMark.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptEnquiry.rpt")));
    // Limits the report to the enquiry on show: for enquiry 12 the formula reads
    // {EnquiryInfo.nEnquiryId} = 12.
    rptMark.setSelectionFormula(QStringLiteral("{EnquiryInfo.nEnquiryId} = ") + QString::number(m_enquiryId));
    shell::launchReport(rptMark, kEnquiryWindowTitle);
}

} // namespace students

#include "moc_enquiry_window.cpp"
