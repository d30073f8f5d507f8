/*
 * Opens the sick report window, wires its controls, moves it between browsing, adding and editing,
 * and finds, deletes and prints entries. m_shownId names the stored visit that Edit and Delete act
 * on, and 0 stops both. An operation has to keep the field contents, the locks and the button
 * states in step with that id. The check boxes run their handlers when code changes them too,
 * while the combo boxes answer only to the user, so code that sets a combo box must call its
 * handler itself where the effect is wanted.
 */
#include "sick_bay/sick_report_window.h"

#include "medical/check_list.h"
#include "platform/report/report_control.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/lov_window.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "students/admission_numbers.h"
#include "shell/signed_in_year.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace sick_bay {

namespace {

const QString kSickReportWindowTitle = QStringLiteral("SICK REPORT");

// A code-table window opens modeless in the main window (or by itself
// without one, as in tests), so this window stays usable beside it.
void openCodeWindow(const QString& name)
{
    shell::openWindowByName(name, shell::ShowMode::Modeless);
}

} // namespace

frmSickReport::frmSickReport(QWidget* parent) : QWidget(parent), rptSick(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    // The order matters: the widgets must exist before they are connected, and the handlers must
    // be connected before Check2 is ticked below, so that its change reaches Check2_Click.
    buildLayout();
    ui::feedsTable(this, QStringLiteral("StudSickReport"));
    ui::feedsColumn(txtNo, QStringLiteral("StudSickReport"), QStringLiteral("refno"));
    connectHandlers();
    ui::centerInClientArea(this);

    // Opening: the bill types, the lists, the first consultation kind; the
    // entry controls locked, "Staff" ticked, only New and Exit to press.
    Check2->setChecked(true);
    // Neither Check1 nor Check3 has run a handler yet, so the hidden state their handlers normally
    // keep is set by hand.
    Check3->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{dtDischarge, dtDistime, lblDischarge, Label12})
        w->hide();
    DTPicker2->setDate(shell::proposedDate());
    DTPicker3->setTime(QTime::currentTime());
    dtDischarge->setDate(shell::proposedDate());
    dtDistime->setTime(QTime::currentTime());
    dt1->setDate(shell::proposedDate());
    try {
        LoadBillTypes();
        // LoadSymptoms, LoadStaff and LoadConsultation each catch and show their own failure, so
        // one unreadable list does not stop the next. SetDefault needs the consultation kinds and
        // therefore comes last.
        LoadSymptoms();
        LoadStaff();
        LoadConsultation();
        SetDefault();
    } catch (const std::exception& error) {
        failed(error);
    }
    LockControl(true);
    ToolEnable(ui::EntryMode::Browsing, false);
}

// Defined here, where ReportControl is a complete type, because the header only forward-declares
// it and the unique_ptr needs the full type to delete it.
frmSickReport::~frmSickReport() = default;

void frmSickReport::connectHandlers()
{
    connect(cmdList, &QPushButton::clicked, this, &frmSickReport::cmdList_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSickReport::cmdSearch_Click);
    connect(cmdRpt, &QToolButton::clicked, this, &frmSickReport::cmdRpt_Click);
    // activated comes only from the user's choice, so refills and resets from code do not drop the
    // hospital or doctor.
    connect(cmbConsultation, &QComboBox::activated, this, [this] { cmbConsultation_Click(); });
    connect(cmbHospital, &QComboBox::activated, this, [this] { cmbHospital_Click(); });
    connect(cmbDoctor, &QComboBox::activated, this, [this] { cmbDoctor_Click(); });
    // A box's handler runs whenever its state changes, also when code sets it.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    // itemChanged is emitted for amounts written by code as well as for typed ones.
    connect(flxBill, &QTableWidget::itemChanged, this, &frmSickReport::flxBill_Changed);

    connect(cmdSymptoms, &QPushButton::clicked, this, [] { openCodeWindow(QStringLiteral("frmSymptoms")); });
    connect(cmdConsultation, &QPushButton::clicked, this, [] { openCodeWindow(QStringLiteral("frmConsultation")); });
    connect(cmdDoctor, &QPushButton::clicked, this, [] { openCodeWindow(QStringLiteral("frmDoctor")); });
    connect(cmdHospital, &QPushButton::clicked, this, [] {
        // The shared opener name is written first, so that it already holds "Sick" when the window
        // being opened reads it.
        modMain::gsHospitalOpener = QStringLiteral("Sick");
        openCodeWindow(QStringLiteral("frmHospital"));
    });
    // The filter sees key presses before the boxes do, which lets it act on Enter and drop
    // characters without subclassing them.
    txtId->installEventFilter(this);
    txtAdmnNo->installEventFilter(this);
    for (QComboBox* box : {cmbConsultation, cmbHospital, cmbDoctor})
        box->installEventFilter(this);
}

bool frmSickReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == txtId) {
            txtId_KeyPress();
            return true;
        }
        if (enter && watched == txtAdmnNo) {
            txtAdmnNo_KeyPress();
            return true;
        }
        // The three lists change only by choosing from them: typed characters are dropped.
        const bool typed = !static_cast<QKeyEvent*>(event)->text().isEmpty() && static_cast<QKeyEvent*>(event)->text().at(0).isPrint();
        // A combo box would otherwise jump to an entry that starts with the typed letter. Pressing
        // A carries the text "A" and is dropped; the Down arrow carries no text and passes, and so
        // does Tab, whose character is not printable.
        if (typed && (watched == cmbConsultation || watched == cmbHospital || watched == cmbDoctor))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSickReport::failed(const std::exception& error)
{
    ui::showFailure(error, kSickReportWindowTitle, ui::MsgIcon::Critical);
}

int frmSickReport::entryNumber() const
{
    return ui::typedIdOf(txtId->text()).value_or(0);
}

// ---- States ----

void frmSickReport::ToolEnable(ui::EntryMode mode, bool rowShown)
{
    cmdOprn.setMode(mode, rowShown);
}

void frmSickReport::LockControl(bool locked)
{
    // Text boxes are made read-only instead of disabled, so a stored visit's text can still be
    // selected and scrolled. txtId is left out: the operations lock and unlock it themselves.
    for (QLineEdit* box : {txtAdmnNo, txtNo})
        box->setReadOnly(locked);
    for (QPlainTextEdit* box : {txtSummary, txtAdvice})
        box->setReadOnly(locked);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbConsultation, cmbHospital, cmbDoctor, dtDischarge, dtDistime,
                                                       Check1, Check2, Check3, cmdDoctor, cmdHospital, cmdConsultation,
                                                       cmdSymptoms, lstSymptoms, lstStaff, DTPicker3})
        w->setEnabled(!locked);
}

// Empties the entry fields but leaves txtId, m_shownId, the mode and the locks to the caller. No
// consultation kind is chosen afterwards, so NewRecord and CancelOprn follow it with SetDefault.
void frmSickReport::Clearfields()
{
    for (QLineEdit* box : {txtAdmnNo, txtName, txtClass, txtDiv, txtHeight, txtBloodgroup, txtWeight, txtNo, txtAmount,
                           txtAddress})
        box->clear();
    txtSummary->clear();
    txtAdvice->clear();
    dt1->setDate(shell::proposedDate());
    for (medical::CheckList* list : {lstSymptoms, lstStaff}) {
        ui::removeGoneCodes(list);
        list->untickAll();
    }
    for (QComboBox* box : {cmbConsultation, cmbHospital, cmbDoctor}) {
        // chosenConsultation asks m_kept before it looks at the box, so resetting the index alone
        // would leave the earlier visit's kind in force.
        m_kept.forget(box);
        box->setCurrentIndex(-1);
    }
    DTPicker3->setTime(QTime::currentTime());
    DTPicker2->setDate(shell::proposedDate());
    // If the box was ticked, this also runs Check1_Click, which unticks and hides Check3.
    Check1->setChecked(false);
    LoadBillTypes();
}

// ---- Operations ----

void frmSickReport::cmdOprn_Click(int index)
{
    switch (index) {
    case ui::OperationRow::NewIndex: NewRecord(); break;
    case ui::OperationRow::EditIndex: EditRecord(); break;
    case ui::OperationRow::DeleteIndex: DeleteRecord(); break;
    case ui::OperationRow::SaveIndex: SaveRecord(); break;
    case ui::OperationRow::CancelIndex: CancelOprn(); break;
    case ui::OperationRow::ExitIndex: close(); break;
    default: break;
    }
}

void frmSickReport::NewRecord()
{
    mnOprnMode = ui::EntryMode::Adding;
    // A new visit has no stored row behind it, so ToolEnable below is told that none is shown.
    m_shownId = 0;
    txtId->clear();
    Clearfields();
    LockControl(false);
    ToolEnable(mnOprnMode, m_shownId != 0);
    // The entry number cannot be typed over while a visit is being added or edited; CancelOprn
    // opens the box again.
    txtId->setReadOnly(true);
    SetDefault();
    txtAdmnNo->setFocus();
}

void frmSickReport::EditRecord()
{
    // A number merely typed into txtId does not count: the visit must have been shown, which is
    // what sets m_shownId apart from the box.
    if (m_shownId == 0)
        return;
    mnOprnMode = ui::EntryMode::Editing;
    ToolEnable(mnOprnMode, m_shownId != 0);
    LockControl(false);
    txtId->setReadOnly(true);
}

void frmSickReport::DeleteRecord()
{
    if (m_shownId == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Delete (Y/N)?"), ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    try {
        // Removes the visit shown, even if another number has since been typed into txtId. When
        // the removal throws, the return below keeps the visit on display and m_shownId set.
        SickReports(modMain::gcnMain()).remove(m_shownId);
    } catch (const std::exception& error) {
        failed(error);
        return;
    }
    m_shownId = 0;
    Clearfields();
    txtId->clear();
    ToolEnable(ui::EntryMode::Browsing, false);
}

// Drops what was entered without storing it. A visit that was being edited is not shown again: its
// id is forgotten, and the focus goes to the emptied number box for the next lookup.
void frmSickReport::CancelOprn()
{
    mnOprnMode = ui::EntryMode::Browsing;
    m_shownId = 0;
    Clearfields();
    SetDefault();
    LockControl(true);
    ToolEnable(ui::EntryMode::Browsing, false);
    txtId->setReadOnly(false);
    txtId->clear();
    txtId->setFocus();
}

void frmSickReport::cmdSearch_Click()
{
    if (txtId->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Enter the Sick Report Id before Proceeding"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kSickReportWindowTitle);
        return;
    }
    // The button takes the same path as Enter in the number box.
    txtId_KeyPress();
}

void frmSickReport::cmdList_Click()
{
    try {
        ui::BusyPointer busy;
        txtId->setFocus();
        if (!SickReports(modMain::gcnMain()).hasListedEntries()) {
            ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kSickReportWindowTitle);
            return;
        }
        modMain::SetupLov(SickReports::entryList(), QStringLiteral("Select the Entry"), QStringLiteral("Sick No."),
                          QStringLiteral("Admn.No"), 1000, 2000, 2, 1);
        // The lookup's target is a shared global, so it is set just before the lookup is shown.
        // The chosen number must be in txtId when ShowLov returns, because the box is read right
        // after the try block.
        modMain::goLovTarget = txtId;
        shell::ShowLov(this);
    } catch (const std::exception& error) {
        failed(error);
        return;
    }
    if (!txtId->text().trimmed().isEmpty())
        cmdSearch_Click();
}

void frmSickReport::cmdRpt_Click()
{
    // entryNumber() gives 0 for an empty box and for text such as "12abc", so neither gets as far
    // as the report.
    if (entryNumber() == 0) {
        ui::MsgBox(QStringLiteral("Select an entry no first!"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    try {
        QString stored = students::storedAdmissionNumber(modMain::gcnMain(), txtAdmnNo->text());
        // The number goes into a quoted string in the formula, where a single quote has to be
        // doubled: A'12 becomes A''12. Left single, it would end the string early.
        stored.replace(QLatin1Char('\''), QStringLiteral("''"));
        rptSick->reset();
        rptSick->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentSickReportDetails.rpt")));
        // The rows are selected by student and year; the entry number is no part of the formula.
        rptSick->setSelectionFormula(QStringLiteral("{Students.sadmnno}='%1' and {StudentClass.nyearid} = %2")
                                         .arg(stored)
                                         .arg(modMain::gnYearId));
        shell::launchReport(*rptSick, kSickReportWindowTitle);
    } catch (const std::exception& error) {
        failed(error);
    }
}

} // namespace sick_bay

#include "moc_sick_report_window.cpp"
