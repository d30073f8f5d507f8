/*
 * Builds and runs the shared controls of a window for students who leave the roll. The constructor
 * makes the parts and wires their signals; the window then places them through makeFieldGrid and
 * finishLayout. A chosen class refills the divisions, and both narrow the student list, whose pick
 * goes to the window's studentPicked step. Button clicks arrive in cmdOprn_Click, which moves
 * between idle and editing and calls the window's steps. Exceptions from the list and button
 * handlers are caught there and shown under the configured failure title.
 */
#include "students/leaving_controls.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "students/class_lists.h"
#include "students/class_roll.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The student's name as the lists show it: each missing part stands as one blank.
// The pick list shows a third column, the name, which its own settings cannot title.
void titleNameColumn()
{
    // Runs once the list is on screen, inside its own event loop.
    QTimer::singleShot(0, [] {
        auto* lov = qobject_cast<shell::frmLov*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmLov")));
        // Does nothing when the list is no longer open or has fewer than three columns, since
        // index 2 would not exist.
        if (!lov || lov->ListOfValues1->msfLOV->columnCount() < 3)
            return;
        QTableWidget* grid = lov->ListOfValues1->msfLOV;
        grid->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("Name")));
        grid->setColumnWidth(2, twipsToPixels(grid, 3000));
        grid->horizontalHeader()->setStretchLastSection(true);
        // The window only ever grows here: a list already wide enough keeps its width.
        lov->resize(qMax(lov->width(), lov->ListOfValues1->fittingWidth()), lov->height());
    });
}

} // namespace

// The object is a child of the window and is deleted with it. The button row is held by reference
// and belongs to the caller, so it must stay alive as long as these controls use it.
LeavingControls::LeavingControls(QWidget* window, const LeavingSettings& settings, ui::OperationRow& buttons,
                                 LeavingSteps steps)
    : QObject(window), m_window(window), m_settings(settings), m_buttons(buttons), m_steps(std::move(steps))
{
    window->setObjectName(settings.windowName);
    window->setWindowTitle(settings.caption);
    window->setAttribute(Qt::WA_DeleteOnClose);

    headingBar = makeHeadingBar(window, settings.headingFrameName, settings.headingLabelName, settings.heading,
                                &headingLabel);

    dbcClass = new ui::LookupCombo(window);
    dbcClass->setObjectName(QStringLiteral("dbcClass"));
    dbcClass->setMinimumWidth(140);
    dbcDivision = new ui::LookupCombo(window);
    dbcDivision->setObjectName(QStringLiteral("dbcDivision"));
    dbcDivision->setMinimumWidth(80);
    // A division can only be chosen once the class is known.
    dbcDivision->installEventFilter(this);
    cmdList = new QPushButton(QStringLiteral("..."), window);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    // Inside a dialog an auto-default button could be pressed by Enter in a text box, which would
    // open the list unasked.
    cmdList->setAutoDefault(false);
    cmdList->setFixedWidth(32);

    pctToolBtn = new QWidget(window);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* tools = new QHBoxLayout(pctToolBtn);
    tools->setContentsMargins(0, 0, 0, 0);
    using Role = ui::OperationRow::Role;
    // The position in this list is the index cmdOprn_Click receives, so the order must match
    // OperationButton. Without Print a gap fills place 4, which keeps Exit at 5.
    m_buttons.build(pctToolBtn, tools,
                    {{Role::New, QStringLiteral("&New")},
                     {Role::Edit, QStringLiteral("&Edit")},
                     {Role::Save, QStringLiteral("&Save")},
                     {Role::Cancel, QStringLiteral("&Cancel")},
                     settings.hasPrint ? ui::OperationRow::Button{Role::Other, QStringLiteral("&Print")}
                                       : ui::OperationRow::gap(),
                     {Role::Exit, QStringLiteral("E&xit")}},
                    [this](int index) { cmdOprn_Click(index); });
    m_buttons.setAutoDefault(false);
    // Unless the settings let the states set Exit, it is never disabled.
    m_buttons.setExitWhileEntering(!settings.buttonsIncludeExit);
    tools->addStretch(1);

    dbcClass->setSource(modMain::gcnMain(), classesQuery(), 1, 0);
    // A failed load is shown and construction goes on, leaving a window without a chosen class.
    ui::runShowingFailure([this] { dbcClass->refill(); }, m_settings.failureTitle, MsgIcon::Critical);
    dbcClass->setCurrentIndex(-1);

    // activated comes only from a choice by the user, not from setCurrentIndex. Code that changes
    // the class itself must therefore see to the divisions, as clearClass does.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    // The host dialog is looked for on each Show, because the window may be put into one after
    // this constructor has run.
    window->installEventFilter(this);
    // A window going away (its Exit, Close All) may end its host dialog while it
    // is being destroyed: it then no longer follows the dialog. Connected before
    // any host dialog connects to the same signal, so this runs first.
    connect(window, &QObject::destroyed, this, [this] { disconnect(m_hostFinished); });
}

LeavingControls::~LeavingControls()
{
    disconnect(m_hostFinished);
}

void LeavingControls::followHostDialog()
{
    auto* host = qobject_cast<QDialog*>(m_window->window());
    // A window that is its own top level has no host to follow. The connection test keeps a second
    // Show from connecting twice.
    if (host && static_cast<QWidget*>(host) != m_window && !m_hostFinished)
        m_hostFinished = connect(host, &QDialog::finished, this, [this] {
            disconnect(m_hostFinished);
            m_window->hide();
            m_window->setParent(nullptr);
            // Once taken out of the dialog the window has no parent to delete it, so it must
            // arrange its own deletion. deleteLater waits for the event loop, after the dialog's
            // signal has been handled.
            m_window->deleteLater();
        });
}

QLabel* LeavingControls::fieldLabel(const char* text)
{
    return new QLabel(QString::fromLatin1(text), m_window);
}

QGridLayout* LeavingControls::makeFieldGrid()
{
    auto* fields = new QGridLayout;
    fields->addWidget(fieldLabel("Class :"), 0, 0);
    fields->addWidget(dbcClass, 0, 1);
    fields->addWidget(fieldLabel("Division :"), 0, 2);
    fields->addWidget(dbcDivision, 0, 3);
    return fields;
}

void LeavingControls::finishLayout(QLayout* body)
{
    auto* layout = new QVBoxLayout(m_window);
    layout->addWidget(headingBar);
    layout->addWidget(pctToolBtn);
    layout->addLayout(body);
}

bool LeavingControls::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the press, so the message appears instead of an empty drop-down.
    if (watched == dbcDivision && event->type() == QEvent::MouseButtonPress && className().isEmpty()) {
        dbcDivision_Click();
        return true;
    }
    if (watched == m_window && event->type() == QEvent::Show)
        followHostDialog();
    return QObject::eventFilter(watched, event);
}

int LeavingControls::classId() const
{
    // 0 stands for no chosen class, and the queries receive it as such.
    return dbcClass->currentIndex() >= 0 ? dbcClass->currentData().toInt() : 0;
}

QString LeavingControls::className() const
{
    return dbcClass->currentIndex() >= 0 ? dbcClass->currentText() : QString();
}

QString LeavingControls::divisionText() const
{
    return dbcDivision->currentIndex() >= 0 ? dbcDivision->currentText() : QString();
}

void LeavingControls::clearClass()
{
    // Both boxes stay silent until the function ends, so no listener sees the class gone while its
    // divisions are still listed.
    const QSignalBlocker quietClass(dbcClass);
    const QSignalBlocker quietDivision(dbcDivision);
    dbcClass->setCurrentIndex(-1);
    // The divisions belong to the class that is no longer chosen.
    dbcDivision->clear();
}

void LeavingControls::dbcClass_Click()
{
    FillDivisions();
}

void LeavingControls::FillDivisions()
{
    const QSignalBlocker quiet(dbcDivision);
    dbcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(modMain::gnYearId, classId()), 0, 0);
    ui::runShowingFailure([this] { dbcDivision->refill(); }, m_settings.failureTitle, MsgIcon::Critical);
    // Leaves no division chosen after a refill, so divisionText() is empty until the user picks
    // one.
    dbcDivision->setCurrentIndex(-1);
}

void LeavingControls::dbcDivision_Click()
{
    if (className().isEmpty())
        MsgBox(QStringLiteral("Class should be selected first"), MsgButtons::Ok, MsgIcon::Information,
               m_settings.messageTitle);
}

// Runs the list query once to see whether it has rows, then hands the same query to the list
// window. The answer comes back through modMain: the roll number lands in rollBox, the admission
// number in gsLovSecond. Database failures are thrown to the caller.
std::optional<PickedStudent> LeavingControls::pickStudent(QLineEdit* rollBox)
{
    ui::BusyPointer busy;
    rollBox->setFocus();
    // The list is limited to the chosen class and division and carries the
    // admission number, because a roll number names a student only there.
    db::Database& database = modMain::gcnMain();
    const db::BoundQuery pickList =
        leavingPickListQuery(modMain::gcnMain(), modMain::gnYearId, classId(), divisionText(), m_settings.activeStudentsOnly);
    if (!database.exec(pickList.sql, pickList.params).next()) {
        MsgBox(QStringLiteral("No Data found"), MsgButtons::Ok, MsgIcon::Critical, m_settings.noStudentsTitle);
        return std::nullopt;
    }
    modMain::SetupLov(pickList.sql, pickList.params, QStringLiteral("Select the Student"), QStringLiteral("Roll No."),
                      QStringLiteral("Admission No."), 1500, 1500, 3, 1);
    modMain::goLovTarget = rollBox;
    // An admission number left from an earlier list would otherwise pass for a choice made in this
    // one.
    modMain::gsLovSecond.clear();
    // Must come before ShowLov, which returns only after the list is closed; the queued step runs
    // while it is open.
    titleNameColumn();
    if (shell::ShowLov(m_window) != QDialog::Accepted || modMain::gsLovSecond.isEmpty())
        return std::nullopt;

    PickedStudent student;
    student.rollNo = rollBox->text().trimmed();
    student.admnNo = modMain::gsLovSecond;
    // The list hands back only the two numbers, so the name is read again by admission number
    // under the same class, division and roll limits. No row means no pick.
    const db::BoundQuery named = leavingStudentNameQuery(modMain::gnYearId, classId(), divisionText(), student.admnNo,
                                                         m_settings.activeStudentsOnly);
    QSqlQuery found = database.exec(named.sql, named.params);
    if (!found.next())
        return std::nullopt;
    student.name = found.value(0).toString();
    student.firstName = found.value(1).toString();
    return student;
}

void LeavingControls::cmdList_Click()
{
    try {
        // The window's step runs only for a completed pick; a cancelled or empty list leaves the
        // entry to itself.
        if (const auto student = pickStudent(m_steps.rollBox()))
            m_steps.studentPicked(*student);
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.failureTitle, MsgIcon::Critical);
    }
}

void LeavingControls::SetButtons(ui::EntryMode mode, bool printWhileEntering)
{
    m_buttons.setMode(mode);
    // Print is null when the window has none. With buttonsIncludeExit set, editing disables Print
    // unless printWhileEntering is given; with it unset, the last term is true and Print stays
    // enabled in both modes.
    if (QPushButton* print = m_buttons[PrintButton])
        print->setEnabled(!ui::isEntering(mode) || printWhileEntering || !m_settings.buttonsIncludeExit);
}

void LeavingControls::enterEditing()
{
    SetButtons(ui::EntryMode::Editing);
    // Set before the window's setEditing step, so that the step already reads 2 from editMode().
    m_editMode = 2;
    m_steps.setEditing(true);
}

void LeavingControls::leaveEditing()
{
    m_editMode = 0;
    SetButtons(ui::EntryMode::Browsing);
    m_steps.setEditing(false);
}

void LeavingControls::cancelEntry()
{
    // The entry is cleared while editMode() is still 2; the class follows, and only then do the
    // buttons and fields go idle.
    m_steps.clearEntry();
    clearClass();
    leaveEditing();
}

void LeavingControls::cmdOprn_Click(int index)
{
    try {
        switch (index) {
        // New and Edit lead to the same state; any difference between them is not kept here.
        case NewButton:
        case EditButton:
            enterEditing();
            break;
        case SaveButton:
            // A save asked for while idle is ignored, so saveEntry runs only during editing.
            if (m_editMode == 0)
                return;
            // Caught here rather than by the outer handler, because leaveEditing below must also
            // run after a failed save.
            try {
                m_steps.saveEntry();
            } catch (const std::exception& error) {
                ui::showFailure(error, m_settings.failureTitle, MsgIcon::Critical);
            }
            // Refused or done, the user starts again with New or Edit.
            leaveEditing();
            break;
        case CancelButton:
            cancelEntry();
            // Runs when the window is already idle and its class cleared, so it can build on that
            // state.
            m_steps.afterCancel();
            break;
        case PrintButton:
            m_steps.printEntry();
            break;
        case ExitButton:
            // With WA_DeleteOnClose an accepted close only schedules the deletion, so this object
            // still exists when the call returns.
            m_window->close();
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.failureTitle, MsgIcon::Critical);
    }
}

} // namespace students

#include "moc_leaving_controls.cpp"
