/*
 * Builds the boxes that select a lesson plan and keeps them consistent as the user picks. A pick
 * runs its cmb..._Click handler, which empties the boxes that depend on it, refills lists through
 * the Load methods and then emits a signal for the owning window. Lists are filtered by the ids of
 * the earlier boxes, so class comes before division and subject, and those before teacher.
 * selection() gathers the result into the PlanSelection that the plan functions take, and
 * ValidateEntry() tells whether it is complete enough.
 */
#include "lesson_plans/plan_selection_panel.h"

#include "lesson_plans/plan_lists.h"
#include "lesson_plans/topics.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lesson_plans {

void TeacherCombo::showPopup()
{
    // The hook runs before the base class opens the list, so the list opens with the entries just
    // read.
    if (beforeDropDown)
        beforeDropDown();
    ui::LookupCombo::showPopup();
}

namespace {

template <class Combo>
Combo* pickOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new Combo(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(150);
    // An entry is only picked from the list: typed characters are dropped.
    ui::attachKeyFilter(box, [](int) { return 0; });
    return box;
}

} // namespace

// Only builds and wires the boxes. Nothing in the panel calls LoadYear or LoadClass, so its owner
// has to, once it is ready for the signals LoadYear sets off.
PlanSelectionPanel::PlanSelectionPanel(const PlanSelectionSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings)
{
    db::Database& database = modMain::gcnMain();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* yearGrid = new QGridLayout(Frame1);
    cmbYear = pickOnlyBox<ui::LookupCombo>(Frame1, "cmbYear");
    cmbYear->setSource(database, academicYearsQuery());
    Option1 = new QRadioButton(Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmbMonth = pickOnlyBox<QComboBox>(Frame1, "cmbMonth");
    yearGrid->addWidget(new QLabel(QStringLiteral("Academic Year :"), Frame1), 0, 0);
    yearGrid->addWidget(cmbYear, 0, 1, 1, 2);
    yearGrid->addWidget(Option1, 1, 1);
    yearGrid->addWidget(Option2, 1, 2);
    yearGrid->addWidget(new QLabel(QStringLiteral("Month :"), Frame1), 2, 0);
    yearGrid->addWidget(cmbMonth, 2, 1, 1, 2);
    // Without this setting cmbWeek stays nullptr, which is why later uses test it first.
    if (m_settings.weekBox) {
        // Any week text may be typed as well as picked.
        cmbWeek = new QComboBox(Frame1);
        cmbWeek->setObjectName(QStringLiteral("cmbWeek"));
        cmbWeek->setEditable(true);
        // Without NoInsert, pressing Enter on a typed week would add it to the list.
        cmbWeek->setInsertPolicy(QComboBox::NoInsert);
        cmbWeek->addItems({"Week 1", "Week 2", "Week 3", "Week 4", "Week 5"});
        // QComboBox selects the first entry added to an empty box; this takes "Week 1" back out.
        // The signals are connected below, so none goes out here.
        cmbWeek->setCurrentIndex(-1);
        yearGrid->addWidget(new QLabel(QStringLiteral("Week :"), Frame1), 3, 0);
        yearGrid->addWidget(cmbWeek, 3, 1, 1, 2);
        connect(cmbWeek, &QComboBox::activated, this, [this] { cmbWeek_Click(); });
        // A week typed is another plan than the one shown.
        connect(cmbWeek, &QComboBox::editTextChanged, this, [this] { emit weekEdited(); });
    }

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* classGrid = new QGridLayout(Frame2);
    cmbClass = pickOnlyBox<ui::LookupCombo>(Frame2, "cmbClass");
    cmbClass->setSource(database, planClassesQuery());
    cmbDiv = pickOnlyBox<ui::LookupCombo>(Frame2, "cmbDiv");
    // The divisions query returns a single column, so column 0 is given for both id and text.
    cmbDiv->setSource(database, classDivisionsQuery(), 0, 0);
    cmbDiv->setMinimumWidth(60);
    cmbSubject = pickOnlyBox<ui::LookupCombo>(Frame2, "cmbSubject");
    cmbSubject->setSource(database, classSubjectsQuery(database));
    cmbTeacher = pickOnlyBox<TeacherCombo>(Frame2, "cmbTeacher");
    cmbTeacher->setSource(database, subjectTeachersQuery(database));
    // With the hook unset, the teacher list is read only when a subject is picked.
    if (!m_settings.teachersOnSubject)
        cmbTeacher->beforeDropDown = [this] { LoadTeachers(); };
    classGrid->addWidget(new QLabel(QStringLiteral("Class :"), Frame2), 0, 0);
    classGrid->addWidget(cmbClass, 0, 1);
    classGrid->addWidget(new QLabel(QStringLiteral("Div :"), Frame2), 0, 2);
    classGrid->addWidget(cmbDiv, 0, 3);
    classGrid->addWidget(new QLabel(QStringLiteral("Subject :"), Frame2), 1, 0);
    classGrid->addWidget(cmbSubject, 1, 1, 1, 3);
    classGrid->addWidget(new QLabel(QStringLiteral("Teacher :"), Frame2), 2, 0);
    classGrid->addWidget(cmbTeacher, 2, 1, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addStretch();

    // activated fires for a pick by the user, not for setCurrentIndex. Handlers can therefore
    // empty other boxes without setting off their handlers, and code that selects a year has to
    // call cmbYear_Click itself.
    connect(cmbYear, &QComboBox::activated, this, [this] { cmbYear_Click(); });
    connect(cmbMonth, &QComboBox::activated, this, [this] { cmbMonth_Click(); });
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDiv, &QComboBox::activated, this, [this] { cmbDiv_Click(); });
    connect(cmbSubject, &QComboBox::activated, this, [this] { cmbSubject_Click(); });
    connect(cmbTeacher, &QComboBox::activated, this, [this] { cmbTeacher_Click(); });
}

// The Load methods end here on failure, so that no exception escapes into Qt's event handling.
void PlanSelectionPanel::failed(const std::exception& error)
{
    ui::showFailure(error, m_settings.messageTitle, ui::MsgIcon::Critical);
}

// Deselects but keeps the entries, except that naming cmbSubject also empties the teacher list. A
// null box is skipped.
void PlanSelectionPanel::clearTexts(std::initializer_list<QComboBox*> boxes)
{
    for (QComboBox* box : boxes)
        if (box)
            box->setCurrentIndex(-1);
    // The teachers listed belong to the subject chosen: they go with it.
    if (std::find(boxes.begin(), boxes.end(), cmbSubject) != boxes.end())
        cmbTeacher->clearEntries();
}

void PlanSelectionPanel::LoadYear()
{
    try {
        cmbYear->refill();
        // With no years there is nothing to select, and no selectionReset is emitted.
        if (cmbYear->count() == 0)
            return;
        if (!cmbYear->selectId(modMain::gnYearId))
            cmbYear->setCurrentIndex(0);
        // Selecting by code does not emit activated, so the months and the reset signal are
        // brought about here.
        cmbYear_Click();
    } catch (const std::exception& error) {
        failed(error);
    }
}

void PlanSelectionPanel::LoadMonths()
{
    cmbMonth->clear();
    if (cmbYear->currentIndex() < 0)
        return;
    try {
        // A year from June 2023 to March 2024 gives 6 to 12, then 1 to 3. Each entry carries its
        // month number as data, because its position is not the number.
        if (const std::optional<YearSpan> span = shell::academic_years::daysOfYear(modMain::gcnMain(), cmbYear->currentId().toInt()))
            for (int month : yearMonths(*span))
                cmbMonth->addItem(monthName(month), month);
    } catch (const std::exception& error) {
        failed(error);
    }
    cmbMonth->setCurrentIndex(-1);
}

void PlanSelectionPanel::LoadClass()
{
    try {
        cmbClass->refill();
    } catch (const std::exception& error) {
        failed(error);
    }
    cmbClass->setCurrentIndex(-1);
}

void PlanSelectionPanel::LoadDivision()
{
    try {
        cmbDiv->setFilterValues({cmbClass->currentId().toInt()});
        cmbDiv->refill();
        // The first division is picked at once, unlike class and subject, which are left without a
        // choice.
        cmbDiv->setCurrentIndex(cmbDiv->count() > 0 ? 0 : -1);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void PlanSelectionPanel::LoadSubjects()
{
    try {
        cmbSubject->setFilterValues({cmbClass->currentId().toInt()});
        cmbSubject->refill();
    } catch (const std::exception& error) {
        failed(error);
    }
    cmbSubject->setCurrentIndex(-1);
}

void PlanSelectionPanel::LoadTeachers()
{
    try {
        // The values must stay in the order of the question marks in subjectTeachersQuery: class,
        // division, subject.
        cmbTeacher->setFilterValues(
            {cmbClass->currentId().toInt(), cmbDiv->currentText().trimmed(), cmbSubject->currentId().toInt()});
        cmbTeacher->refill();
    } catch (const std::exception& error) {
        failed(error);
    }
}

int PlanSelectionPanel::GetMonth() const
{
    return cmbMonth->currentIndex() >= 0 ? cmbMonth->currentData().toInt() : 0;
}

// February of '2023-2024' falls in 2024 and gives 29; with no month chosen the result is 0.
int PlanSelectionPanel::LastDay() const
{
    return daysOfMonth(GetMonth(), cmbYear->currentText());
}

// Year, month and division stay as they are. No selectionReset is emitted, but emptying a week
// that held text emits weekEdited.
void PlanSelectionPanel::ClearForm()
{
    clearTexts({cmbClass, cmbSubject, cmbTeacher});
    if (cmbWeek)
        cmbWeek->setCurrentIndex(-1);
}

// A box without a choice gives 0, or an empty division.
PlanSelection PlanSelectionPanel::selection() const
{
    PlanSelection chosen;
    chosen.yearId = cmbYear->currentIndex() >= 0 ? cmbYear->currentId().toInt() : 0;
    chosen.classId = cmbClass->currentIndex() >= 0 ? cmbClass->currentId().toInt() : 0;
    chosen.division = cmbDiv->currentIndex() >= 0 ? cmbDiv->currentText().trimmed() : QString();
    chosen.subjectId = cmbSubject->currentIndex() >= 0 ? cmbSubject->currentId().toInt() : 0;
    chosen.teacherCode = teacherChosen() ? cmbTeacher->currentId().toInt() : 0;
    chosen.month = GetMonth();
    if (cmbWeek)
        chosen.week = cmbWeek->currentText().trimmed();
    // The words the user saw go along with the ids; savePlan hands them to refuseReplacedEntries
    // before it writes.
    chosen.shown = {ui::chosenEntry(cmbClass, QStringLiteral("Classes")), ui::chosenEntry(cmbSubject, QStringLiteral("Subjects"))};
    if (teacherChosen())
        chosen.shown << shownSubjectTeacher(cmbTeacher->currentId(), ui::chosenEntryWords(cmbTeacher));
    return chosen;
}

bool PlanSelectionPanel::teacherChosen() const
{
    return cmbTeacher->currentIndex() >= 0;
}

bool PlanSelectionPanel::ValidateEntry()
{
    const QList<QPair<QComboBox*, const char*>> checks{
        {cmbYear, "Can't left year field blank"},       {cmbMonth, "Can't left month field blank"},
        {cmbClass, "Can't left class name blank"},      {cmbDiv, "Can't left division blank"},
        {cmbSubject, "Can't left subject name blank"}, {cmbTeacher, "Can't left teacher name blank"}};
    // Stops at the first empty box, so one message is shown at a time. The week is not among the
    // checks.
    for (const auto& [box, message] : checks) {
        if (box->currentIndex() < 0 || box->currentText().trimmed().isEmpty()) {
            ui::MsgBox(QString::fromLatin1(message), ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("Input"));
            return false;
        }
    }
    return true;
}

void PlanSelectionPanel::cmbYear_Click()
{
    const QString period = cmbYear->currentText();
    Option1->setText(period.left(4));
    // Position 5 skips the first year and the dash: '2023-2024' gives "2024", since mid stops at
    // the end of the text.
    Option2->setText(period.mid(5, 9));
    Option1->setChecked(true);
    LoadMonths();
    clearTexts({cmbClass, cmbDiv, cmbSubject, cmbTeacher});
    emit selectionReset();
}

void PlanSelectionPanel::cmbMonth_Click()
{
    clearTexts({cmbClass, cmbDiv, cmbSubject, cmbTeacher});
    emit selectionReset();
}

void PlanSelectionPanel::cmbWeek_Click()
{
    cmbMonth_Click();
}

// The division just picked by LoadDivision must survive, so cmbDiv is not cleared here. Naming
// cmbSubject also drops the teachers of the former class.
void PlanSelectionPanel::cmbClass_Click()
{
    LoadDivision();
    LoadSubjects();
    clearTexts({cmbSubject, cmbTeacher});
    emit selectionReset();
}

// The subject goes too, and with it the teacher list, which was filtered by the former division.
void PlanSelectionPanel::cmbDiv_Click()
{
    clearTexts({cmbTeacher, cmbSubject});
    emit selectionReset();
}

void PlanSelectionPanel::cmbSubject_Click()
{
    clearTexts({cmbTeacher});
    LoadTeachers();
    // LoadTeachers sets no selection of its own, so the user is left to pick the teacher.
    cmbTeacher->setCurrentIndex(-1);
    emit subjectChosen();
}

void PlanSelectionPanel::cmbTeacher_Click()
{
    emit teacherPicked();
}

} // namespace lesson_plans

#include "moc_plan_selection_panel.cpp"
