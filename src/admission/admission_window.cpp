/*
 * Builds the admission window from five tabs, a photograph box and a strip of operation buttons,
 * and runs its modes, deletion and reports. Two pieces of state steer it: SetMode decides which
 * buttons and frames are enabled, while intOprn tells the handlers what is under way: 1 for a new
 * student, 2 for an edit, 3 for finding, 0 for nothing. Showing a student follows one path: the
 * number goes into txtAdmnNo, intOprn becomes 3 and txtAdmnNo_KeyDown runs as if Enter had been
 * pressed. ClearAdmission empties the form between students.
 */
#include "admission/admission_window.h"

#include "admission/academic_tab.h"
#include "admission/admission_lists.h"
#include "admission/admission_widgets.h"
#include "admission/entry_rules.h"
#include "admission/general_tab.h"
#include "admission/guardian_tab.h"
#include "admission/other_details_tab.h"
#include "admission/parent_tab.h"
#include "admission/student_removal.h"
#include "library/student_loans.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/click_label.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "students/student_lookup.h"
#include "students/admission_numbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admission {

using namespace widgets;

db::Database& frmAdmission::database()
{
    return modMain::gcnMain();
}

frmAdmission::frmAdmission(QWidget* parent) : QWidget(parent), rptIdCard(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmAdmission"));
    setWindowTitle(QStringLiteral("Admission"));
    // The controls must exist before rules, column bindings and handlers can refer to them.
    // Form_Load comes last, with the handlers already live, which is why the loading code blocks
    // signals where a change would start a search.
    buildWindow();
    applyEntryRules(this);
    bindColumns(this);
    connectHandlers();
    Form_Load();
}

// The widgets made in buildWindow are Qt children of the window and are destroyed with it, so
// nothing is deleted by hand.
frmAdmission::~frmAdmission() = default;

// ---- Layout ----

void frmAdmission::buildWindow()
{
    auto* outer = new QHBoxLayout(this);
    sstAdmin = named<QTabWidget>(this, "sstAdmin");
    m_general = new GeneralTab(*this);
    // The parent tab is handed the general tab, so the general tab has to be made first.
    m_parents = new ParentTab(*this, *m_general);
    m_guardian = new GuardianTab(*this);
    m_academic = new AcademicTab(*this);
    m_other = new OtherDetailsTab(*this);
    sstAdmin->addTab(m_general, QStringLiteral("&General:"));
    sstAdmin->addTab(m_parents, QStringLiteral("&Parent info:"));
    sstAdmin->addTab(m_guardian, QStringLiteral("Guardian info:"));
    sstAdmin->addTab(m_academic, QStringLiteral("Academic:"));
    sstAdmin->addTab(m_other, QStringLiteral("Other Details:"));
    outer->addWidget(sstAdmin, 1);

    auto* side = new QVBoxLayout;
    fmePhotoGraph = named<QGroupBox>(this, "fmePhotoGraph");
    auto* photoLayout = new QVBoxLayout(fmePhotoGraph);
    picStudent = new ui::ClickLabel(QString(), fmePhotoGraph);
    picStudent->setObjectName(QStringLiteral("picStudent"));
    picStudent->setFixedSize(120, 150);
    picStudent->setFrameShape(QFrame::Box);
    picStudent->setAlignment(Qt::AlignCenter);
    lblPhoto = new QLabel(QStringLiteral("Click to Add/Change Photograph"), fmePhotoGraph);
    lblPhoto->setObjectName(QStringLiteral("lblPhoto"));
    lblPhoto->setWordWrap(true);
    photoLayout->addWidget(picStudent, 0, Qt::AlignHCenter);
    photoLayout->addWidget(lblPhoto);
    side->addWidget(fmePhotoGraph);

    // Screen order: New, Edit, Delete, Save, Cancel, Find, Print ID Card, Print, Exit.
    using Role = ui::OperationRow::Role;
    QVector<ui::OperationRow::Button> buttons = ui::OperationRow::standardButtons(true);
    // Find takes over the slot that the standard set gives to Exit; Exit itself is appended after
    // it, followed by the two print buttons.
    buttons[ui::OperationRow::ExitIndex] = {Role::Other, QStringLiteral("&Find")};
    buttons.append({{Role::Exit, QStringLiteral("E&xit")},
                    {Role::Other, QStringLiteral("Print &ID Card")},
                    {Role::Other, QStringLiteral("&Print")}});
    // The clicks run through the failure guard of connectHandlers.
    cmdOprn.build(this, side, buttons, nullptr, QStringLiteral("cmdOprn%1"), {0, 1, 2, 3, 4, 5, 7, 8, 6});
    side->addStretch(1);
    outer->addLayout(side);
    // Save and Cancel start disabled. LoadLists sets the browsing mode as its last step, so they
    // stay off even if filling a list throws before that.
    cmdOprn.saveButton()->setEnabled(false);
    cmdOprn.cancelButton()->setEnabled(false);

    // The first-name grid lies over the form under the number box.
    flxAdmissionNo = named<QTableWidget>(this, "flxAdmissionNo");
    // The grid belongs to no layout; FillAdmissionGrid moves it into place each time it has rows
    // to show.
    flxAdmissionNo->setColumnCount(2);
    flxAdmissionNo->horizontalHeader()->hide();
    flxAdmissionNo->verticalHeader()->hide();
    flxAdmissionNo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxAdmissionNo->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxAdmissionNo->resize(360, 180);
    flxAdmissionNo->hide();
}

void frmAdmission::connectHandlers()
{
    // Ordered by button index, not by place on the screen: slot 6 closes the window although Exit
    // stands last. The loop below runs over the buttons, so a new button needs an entry here at
    // its own index.
    const std::function<void()> actions[] = {[this] { NewAdmission(); },    [this] { EditAdmission(); },
                                             [this] { DeleteStudent(); },   [this] { SaveAdmission(); },
                                             [this] { CancelAdmission(); }, [this] { EnterFindMode(); },
                                             [this] { close(); },           [this] { PrintIdCard(); },
                                             [this] { ViewReport(); }};
    for (int index = 0; index < cmdOprn.size(); ++index) {
        // Copied so that the click handler owns its action; the array is gone once this method
        // returns.
        const std::function<void()> action = actions[index];
        connect(cmdOprn[index], &QPushButton::clicked, this,
                [action] { ui::runShowingFailure(action, kTitle, ui::MsgIcon::Critical); });
    }
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(hsMove, &QScrollBar::valueChanged, this, [this](int value) { MoveToStudent(value); });
    connect(txtAdmnNo, &QLineEdit::textChanged, this, [this] {
        // The text also changes when code sets it, so names are looked up only in find mode.
        // Outside it, a new number being typed or a student being shown must not open the grid.
        if (intOprn != 3)
            return;
        try {
            FillAdmissionGrid(txtAdmnNo->text().trimmed());
        } catch (const db::DbError& error) {
            modMain::ShowDbError(error);
        }
    });
    connect(flxAdmissionNo, &QTableWidget::cellClicked, this, [this] { flxAdmissionNo_Pick(); });
    connect(picStudent, &ui::ClickLabel::clicked, this, [this] { picStudent_Click(); });
    // Both widgets send their key presses through eventFilter, which handles Enter, Down and
    // Escape before the widgets see them.
    for (QWidget* watched : std::initializer_list<QWidget*>{txtAdmnNo, flxAdmissionNo})
        watched->installEventFilter(this);
}

// ---- Opening, modes and navigation ----

void frmAdmission::Form_Load()
{
    ui::BusyPointer busy;
    ui::runShowingFailure(
        [this] {
            ui::centerInClientArea(this);
            LoadLists();
            ClearAdmission();
            InitNavigation();
        },
        kTitle, ui::MsgIcon::Critical);
    // Has to follow the loading, because the browsing mode set in LoadLists enables this frame. It
    // is enabled again by the next SetMode call that is not for entering.
    framSearch->setEnabled(false);
}

void frmAdmission::LoadLists()
{
    m_general->LoadCategories();
    m_general->LoadReligions();
    m_general->LoadCastes();
    m_parents->LoadProfessions();
    m_academic->LoadClassList();
    m_academic->FillDivisions();
    m_guardian->LoadKinDivisions(1);
    m_guardian->LoadKinDivisions(2);
    m_other->LoadHobbies();
    SetMode(ButtonState::Browsing);
}

// Sets what the user can reach, but leaves intOprn to the callers. The two can differ on purpose:
// after a successful find the mode is Browsing while intOprn is still 3, which is what
// DeleteStudent asks for.
void frmAdmission::SetMode(ButtonState state)
{
    using Role = ui::OperationRow::Role;
    switch (state) {
    case ButtonState::Entering: cmdOprn.enableOnly({Role::Save, Role::Cancel}); break;
    case ButtonState::Browsing:
        // Everything is switched on first and the browsing mode applied after it; the other way
        // round, Save and Cancel would end up enabled.
        cmdOprn.setAllEnabled(true);
        cmdOprn.setMode(ui::EntryMode::Browsing);
        break;
    case ButtonState::Finding: cmdOprn.enableOnly({Role::Cancel}); break;
    }
    const bool entering = state == ButtonState::Entering;
    LockDetails(!entering);
    fmePhotoGraph->setEnabled(entering);
    framSearch->setEnabled(!entering);
}

void frmAdmission::LockDetails(bool locked)
{
    // The number box is locked whatever the argument says. NewAdmission and EnterFindMode
    // therefore unlock it after their SetMode call; unlocking it before would be undone here.
    txtAdmnNo->setReadOnly(true);
    for (QWidget* frame : std::initializer_list<QWidget*>{fmeGeneral, fmeParent, Frame1, fmeGuardian, fmeMedical})
        frame->setEnabled(!locked);
}

void frmAdmission::ClearAdmission()
{
    // Read again on each clearing, so a changed numbering setting takes effect with the next
    // student.
    blnAutoAdmnNo = AdmissionLists(database()).automaticNumbers();
    {
        // DeleteStudent gets here with intOprn still 3. Without the blocker, emptying the box
        // would start a name look-up with an empty beginning and could open the grid.
        QSignalBlocker quiet(txtAdmnNo);
        txtAdmnNo->clear();
    }
    txtAdmnNo->setReadOnly(blnAutoAdmnNo);
    m_general->LoadCountries();
    flxAdmissionNo->hide();
    m_general->PopulateRoute();

    for (QCheckBox* box : {chkBus, chkDisc, chkInstl, chkSameAddr, chkXService, chkEnquiry})
        box->setChecked(false);
    // Unchecking a box from code emits no click, and no toggle if it was already unchecked, so the
    // handler is run by hand to bring the address fields into line.
    m_general->chkSameAddr_Click();
    // The search is recursive and reaches the boxes on all tabs. The name test passes over the
    // line edits that Qt keeps inside editable lists and date boxes; txtAdmnNo was already emptied
    // quietly above, and the other two named boxes keep their text.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.startsWith(QLatin1String("txt")) && box != txtAdmnNo && box != txtProfession
            && box != txtAttnDescription)
            box->clear();
    }
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        box->clear();
    m_guardian->clear();
    m_academic->clear();
    m_other->clear();
    m_general->clear();
    m_parents->clear();
    picStudent->clear();
    // Dropped so that a picture picked for one student can't be stored with the next.
    m_photoPath.clear();
    m_other->LoadHobbies();
    sstAdmin->setCurrentIndex(0);
    m_shownAdmnNo.clear();
}

void frmAdmission::NewAdmission()
{
    // Comes first because it refreshes blnAutoAdmnNo, which decides below whether a number may be
    // typed.
    ClearAdmission();
    intOprn = 1;
    SetMode(ButtonState::Entering);
    txtAdmnNo->setReadOnly(false);
    if (blnAutoAdmnNo) {
        txtAdmnNo->setReadOnly(true);
    } else {
        txtAdmnNo->setFocus();
    }
}

void frmAdmission::EditAdmission()
{
    flxAdmissionNo->hide();
    if (txtAdmnNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("First search for an admission no. and make changes as you wish!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        return;
    }
    intOprn = 2;
    SetMode(ButtonState::Entering);
    // Kept because the save needs to know which stored student is being changed.
    m_oldAdmnNo = txtAdmnNo->text();
    txtAdmnNo->setReadOnly(true);
    txtfname->setFocus();
    txtfname->selectAll();
}

void frmAdmission::CancelAdmission()
{
    // Reset before the clearing, so nothing that changes on the form is taken for part of an entry
    // or a find.
    intOprn = 0;
    ClearAdmission();
    SetMode(ButtonState::Browsing);
}

void frmAdmission::EnterFindMode()
{
    // Runs before the box is unlocked, since SetMode locks it. With intOprn at 3, typing then
    // fills the grid of first names, and selecting the old text lets the first key replace it.
    SetMode(ButtonState::Finding);
    intOprn = 3;
    txtAdmnNo->setReadOnly(false);
    sstAdmin->setCurrentIndex(0);
    framSearch->setEnabled(true);
    txtAdmnNo->setFocus();
    txtAdmnNo->selectAll();
}

void frmAdmission::InitNavigation()
{
    const int studentCount = students::lookup::count(database());
    if (studentCount > 0) {
        // Setting a range can move the bar's value to fit, and that would load a student through
        // MoveToStudent while the window is still opening.
        QSignalBlocker quiet(hsMove);
        // Positions count from zero: 250 students give 0 to 249. With no students the range is
        // left as it was.
        hsMove->setRange(0, studentCount - 1);
    }
}

void frmAdmission::MoveToStudent(int position)
{
    try {
        const QVariant number = students::lookup::numberAt(database(), position);
        if (number.isValid()) {
            // Set before intOprn becomes 3, so unless a find was already under way the change does
            // not open the name grid.
            txtAdmnNo->setText(number.toString());
            intOprn = 3;
            txtAdmnNo_KeyDown(13, 0);
        }
    } catch (const std::exception&) {
        // A position that no longer exists shows nothing.
    }
    // Ends the borrowed find mode on every path, whether a student was shown, none was there or
    // the look-up threw.
    intOprn = 0;
}

void frmAdmission::showStudent(const QString& admnNo)
{
    // Works like MoveToStudent, but leaves intOprn at 3 afterwards, so the student shown can be
    // deleted straight away.
    txtAdmnNo->setText(admnNo);
    intOprn = 3;
    txtAdmnNo_KeyDown(13, 0);
}

void frmAdmission::FillParent(const QString& parentCode)
{
    m_parents->FillParent(parentCode);
}

void frmAdmission::PopulateLanguage()
{
    m_other->PopulateLanguage();
}

void frmAdmission::PopulateAttnArea()
{
    m_other->PopulateAttnArea();
}

// ---- Deleting ----

void frmAdmission::DeleteStudent()
{
    if (intOprn != 3 || txtAdmnNo->text().trimmed().isEmpty())
        return;
    // True means that the number is not in use, so here it stops the deletion. A database error
    // thrown by this check passes the try below and is shown by the guard around the button's
    // click.
    if (ChkAdmnno()) {
        ui::MsgBox(QStringLiteral("Admission No. does not exist"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Delete(Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information)
        != ui::MsgAnswer::Yes)
        return;
    // Both failures return before the form is cleared, so the student stays on screen. Loans still
    // open are a refusal with its own text; database errors also carry details.
    try {
        removeStudent(database(), txtAdmnNo->text().trimmed());
    } catch (const library::OpenLoans& loans) {
        ui::MsgBox(loans.text(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        return;
    } catch (const db::DbError& error) {
        ui::MsgBox(ui::MessageBoxRequest{QStringLiteral("Unable to Delete Record\r\n") + db::describe(error),
                                         ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle, db::details(error)});
        return;
    }
    ClearAdmission();
    intOprn = 0;
}

// ---- Reports ----

void frmAdmission::PrintIdCard()
{
    if (txtAdmnNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Student"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    // Both reports run through this one control, so each resets it before setting its own file and
    // formula.
    rptIdCard.reset();
    rptIdCard.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptIdCard.rpt")));
    // Within the formula an apostrophe is written twice, so the number stays one text.
    rptIdCard.setSelectionFormula(QStringLiteral("{Students.sadmnno}='") + modMain::SqlQuote(txtAdmnNo->text())
                                  + QStringLiteral("'"));
    shell::launchReport(rptIdCard, kTitle);
}

void frmAdmission::ViewReport()
{
    // Lasts until the method returns, the early return for an empty box included.
    ui::BusyPointer busy;
    if (txtAdmnNo->text().isEmpty())
        return;
    rptIdCard.reset();
    rptIdCard.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentDetails.rpt")));
    rptIdCard.setSelectionFormula(QStringLiteral("{Students.sadmnno} = '")
                                  + modMain::SqlQuote(txtAdmnNo->text().trimmed()) + QStringLiteral("'"));
    shell::launchReport(rptIdCard, kTitle);
}

} // namespace admission

#include "moc_admission_window.cpp"
