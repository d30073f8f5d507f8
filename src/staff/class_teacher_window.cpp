/*
 * Lets the user give a class and division its class teacher for the current year. Choosing a class
 * reloads the divisions and empties the teacher fields; choosing a division then reads and shows
 * the teacher stored for it. The TeacherPicker shares the code, name and short name boxes with
 * this window and searches as the user types, so code that fills the code box goes through the
 * picker to avoid starting a search. Saving checks the entry, asks when the teacher already has
 * another class, and replaces the stored assignment. Reads and writes use the same key: year,
 * class id and division text.
 */
#include "staff/class_teacher_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "staff/teacher_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace staff {

using ui::MsgIcon;

namespace {

const QString kClassTeacherWindowTitle = QStringLiteral("Class Teacher");

} // namespace

frmClassTeacher::frmClassTeacher(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClassTeacher"));
    setWindowTitle(QStringLiteral("Class Teachers"));
    // Closing the window deletes it together with its child widgets, so a pointer to it must not
    // be used after close().
    setAttribute(Qt::WA_DeleteOnClose);

    lblCaption = ui::makeHeading(QStringLiteral("lblCaption"), QStringLiteral("CLASS TEACHERS"), this, 1.3);

    cmbClass = new ui::LookupCombo(this);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbDivision = new QComboBox(this);
    cmbDivision->setObjectName(QStringLiteral("cmbDivision"));
    // The cast gives both elements one type, which the braced list needs to be deduced.
    for (QComboBox* combo : {static_cast<QComboBox*>(cmbClass), cmbDivision})
        combo->setMinimumWidth(140);

    auto makeBox = [this](const char* name, bool locked) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(locked);
        return box;
    };
    // Only the teacher's code can be typed; the name and short name are read-only and follow from
    // it.
    txtTeachID = makeBox("txtTeachID", false);
    ui::feedsColumn(txtTeachID, QStringLiteral("ClassTeacher"), QStringLiteral("tempID"));
    txtTeachID->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    txtTeachName = makeBox("txtTeachName", true);
    txtTeachName->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    txtShortName = makeBox("txtShortName", true);
    txtShortName->setFixedWidth(txtTeachID->width());

    cmdAdd = new QToolButton(this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setArrowType(Qt::DownArrow);
    // The filter lets Escape close the teacher list while this button has the focus.
    cmdAdd->installEventFilter(this);

    chkFirst = new QCheckBox(QStringLiteral("Assign First Period"), this);
    chkFirst->setObjectName(QStringLiteral("chkFirst"));

    cmdSave =
        ui::makeCommandButton("cmdSave", QStringLiteral("&Save"), QStringLiteral("Click to Save the Record"), this);
    cmdClose =
        ui::makeCommandButton("cmdClose", QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel the entry"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Class     :"), this), 0, 0);
    fields->addWidget(cmbClass, 0, 1, 1, 3, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Division  :"), this), 1, 0);
    fields->addWidget(cmbDivision, 1, 1, 1, 3, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Teacher :"), this), 2, 0);
    fields->addWidget(txtTeachID, 2, 1);
    fields->addWidget(cmdAdd, 2, 2);
    fields->addWidget(txtTeachName, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("ShortName :"), this), 3, 0);
    fields->addWidget(txtShortName, 3, 1);
    fields->addWidget(chkFirst, 4, 1, 1, 3);
    fields->setHorizontalSpacing(6);
    fields->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);

    TeacherPickerSettings settings;
    settings.notFoundTitle = kClassTeacherWindowTitle;
    settings.errorTitle = kClassTeacherWindowTitle;
    // Typing searches only once a division is chosen; the list button and the Down arrow always do.
    settings.searchOnChange = [this] { return divisionChosen(); };
    // The picker is handed the three boxes, so it is made after them, and before Form_Load, which
    // asks it for the list's height.
    m_picker = new TeacherPicker(modMain::gcnMain(), txtTeachID, txtTeachName, txtShortName, settings, this);

    // The read-only name and short name boxes are left out of the tab order.
    ui::setTabChain({cmbClass, cmbDivision, txtTeachID, cmdAdd, chkFirst, cmdSave, cmdClose});

    // activated is emitted only for the user's own choice, so LoadClass calls the handler itself
    // after the first fill.
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(cmdAdd, &QToolButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // Runs last, because it measures the finished layout and fills the boxes through the picker.
    Form_Load();
}

void frmClassTeacher::Form_Load()
{
    cmdSave->setEnabled(false);
    adjustSize();
    // The layout is applied now, before the window is shown; without it the code box would not yet
    // have the position measured below.
    layout()->activate();
    // The teacher list drops down inside the window: leave room for all its rows below the code box.
    const int listBottom = txtTeachID->mapTo(this, QPoint(0, txtTeachID->height())).y() + m_picker->listHeight();
    // If the code box ends at 150, the list is 200 high and the bottom margin is 10, the window
    // must be at least 360 high.
    setMinimumHeight(listBottom + layout()->contentsMargins().bottom());
    // The window only grows here: a height of 300 becomes 360, while 400 stays.
    resize(width(), qMax(height(), minimumHeight()));
    ui::centerInClientArea(this);
    LoadClass();
}

void frmClassTeacher::LoadClass()
{
    cmbClass->setSource(modMain::gcnMain(), academic::classListQuery());
    cmbClass->refillOn({QStringLiteral("Classes")});
    {
        // The combo box stays silent while it is filled, and the one call to cmbClass_Click below
        // does the follow-up work once.
        const QSignalBlocker quiet(cmbClass);
        ui::runShowingFailure([this] { cmbClass->refill(); }, kClassTeacherWindowTitle, MsgIcon::Critical);
        // After a failed or empty read the index is -1, and LoadDivisions then leaves the division
        // list empty.
        cmbClass->setCurrentIndex(cmbClass->count() > 0 ? 0 : -1);
    }
    cmbClass_Click();
}

// A new class makes both the divisions and the teacher shown out of date. Save is enabled again
// here because a successful save turns it off.
void frmClassTeacher::cmbClass_Click()
{
    cmdSave->setEnabled(true);
    LoadDivisions();
    clearTeacher();
}

void frmClassTeacher::LoadDivisions()
{
    const QSignalBlocker quiet(cmbDivision);
    cmbDivision->clear();
    if (cmbClass->currentIndex() < 0)
        return;
    ui::runShowingFailure(
        [this] {
            const int classId = cmbClass->currentId().toInt();
            // A division gone under an earlier release is given no class teacher anew.
            for (const academic::StoredClassDivision& stored :
                 academic::classDivisionsOf(modMain::gcnMain(), modMain::gnYearId, classId))
                if (!stored.divisionGone)
                    cmbDivision->addItem(stored.division);
        },
        kClassTeacherWindowTitle, MsgIcon::Critical);
    // Adding the first item to an empty combo box selects it, so the choice is taken back. The
    // user has to pick a division, and until then divisionChosen() keeps typing from starting a
    // search.
    cmbDivision->setCurrentIndex(-1);
}

// An index of -1 gives an empty text, so the text alone tells whether a division is chosen.
bool frmClassTeacher::divisionChosen() const
{
    return !cmbDivision->currentText().isEmpty();
}

void frmClassTeacher::clearTeacher()
{
    // The code is emptied through the picker because a plain change of the box would count as
    // typing.
    m_picker->setCodeSilently(QString());
    txtTeachName->clear();
    txtShortName->clear();
    chkFirst->setChecked(false);
}

void frmClassTeacher::cmbDivision_Click()
{
    cmdSave->setEnabled(true);
    if (cmbClass->currentText().isEmpty() || !divisionChosen()) {
        clearTeacher();
        return;
    }
    ui::runShowingFailure(
        [this] {
            const std::optional<StoredClassTeacher> stored = classTeacherOf(
                modMain::gcnMain(), {modMain::gnYearId, cmbClass->currentId().toInt(), cmbDivision->currentText()});
            // The fields are emptied before the result is looked at, so a division without a
            // stored teacher ends with blank boxes.
            clearTeacher();
            if (!stored)
                return;
            // Loading a division's teacher is no typing: it starts no name search.
            if (stored->isEmployee) {
                // An employee is handed to the picker whole, since cmdSave_Click later asks the
                // picker whether the code belongs to an employee and which name it shows. For
                // anyone else only the code goes through the picker, and the names are written
                // straight to the boxes.
                m_picker->showTeacher({stored->code, stored->name, stored->shortName});
            } else {
                m_picker->setCodeSilently(stored->code);
                txtTeachName->setText(stored->name);
                txtShortName->setText(stored->shortName);
            }
            chkFirst->setChecked(stored->assignFirst);
        },
        kClassTeacherWindowTitle, MsgIcon::Critical);
}

void frmClassTeacher::cmdAdd_Click()
{
    m_picker->searchFromButton();
}

// Returns true when the save may go on. An empty or blank code only moves the focus to its box,
// without a message.
bool frmClassTeacher::Validate()
{
    if (txtTeachID->text().trimmed().isEmpty()) {
        txtTeachID->setFocus();
        return false;
    }
    std::optional<OtherClassTeacherAssignment> other;
    const bool checked = ui::runShowingFailure(
        [&] {
            other = otherAssignmentOf(modMain::gcnMain(),
                                      {modMain::gnYearId, cmbClass->currentId().toInt(), cmbDivision->currentText()},
                                      txtTeachID->text());
        },
        kClassTeacherWindowTitle, MsgIcon::Critical);
    // When the lookup failed, it is unknown whether the teacher has another class, so the save is
    // refused; the failure has already been shown.
    if (!checked)
        return false;
    if (!other)
        return true;
    // Both values go into one arg() call, so a percent sign in a class name is not taken for the
    // second placeholder. Class V and division B read as ''V B''. Any answer but Yes stops the
    // save.
    return ui::MsgBox(QStringLiteral("You have already assigned to ''%1 %2''.Do you want to assign.")
                          .arg(other->className, other->division),
                      ui::MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Select another Teacher?"))
        == ui::MsgAnswer::Yes;
}

void frmClassTeacher::cmdSave_Click()
{
    if (!Validate())
        return;
    const bool saved = ui::runShowingFailure(
        [this] {
            // The picker is asked about the code now in the box, so the employee flag and the name
            // stored belong to the code being saved.
            replaceClassTeacher(modMain::gcnMain(),
                                {modMain::gnYearId, cmbClass->currentId().toInt(), cmbDivision->currentText()},
                                txtTeachID->text(), chkFirst->isChecked(), m_picker->showsEmployeeOf(txtTeachID->text()),
                                cmbClass->currentText(), m_picker->shownName(txtTeachID->text()));
        },
        kClassTeacherWindowTitle, MsgIcon::Critical);
    // Save stays enabled after a failure so that the user can try again. After a success it is off
    // until a class or division is chosen.
    if (saved)
        cmdSave->setEnabled(false);
}

void frmClassTeacher::cmdClose_Click()
{
    close();
}

bool frmClassTeacher::eventFilter(QObject* watched, QEvent* event)
{
    // Escape is taken only while the list is open. Otherwise it passes on to its usual handling,
    // as do other keys.
    if (watched == cmdAdd && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_picker->isListShown()) {
        m_picker->hideList();
        // Hiding the list returns the focus to the code box, where the user can go on typing.
        txtTeachID->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace staff

#include "moc_class_teacher_window.cpp"
