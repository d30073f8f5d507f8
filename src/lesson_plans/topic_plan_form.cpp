/*
 * Lets the user choose a plan's topics by ticking them in a list, for a year plan or a week plan
 * as the settings say. Once a teacher is picked, LoadPlan lists the topics on offer, looks up the
 * stored plan and ticks what it holds. The hidden txtPlanID carries the id of the plan shown from
 * there to Save and Delete, and is emptied when the selection moves on. m_mode decides whether
 * ticks can change; the buttons and the list items are set to match it separately, so a change of
 * mode has to touch all three.
 */
#include "lesson_plans/topic_plan_form.h"

#include "lesson_plans/plan_commands.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/record_navigator.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lesson_plans {

namespace {

// Each list item carries its topic id under this role. addGoneCodes is given the same role, so
// tickedTopicIds reads the topics added there like the others.
constexpr int kTopicIdRole = Qt::UserRole;

} // namespace

TopicPlanForm::TopicPlanForm(const TopicPlanSettings& settings, QWidget* parent)
    : QWidget(parent), rpt(modMain::gcnMain()), m_settings(settings)
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);
    // The next opening starts from a fresh selection.
    setAttribute(Qt::WA_DeleteOnClose);

    fmeYearPlan = new QFrame(this);
    fmeYearPlan->setObjectName(QStringLiteral("fmeYearPlan"));
    PlanSelectionSettings selection;
    selection.weekBox = m_settings.kind == PlanKind::Week;
    selection.messageTitle = m_settings.messageTitle;
    selectionPanel = new PlanSelectionPanel(selection, fmeYearPlan);
    Label4 = new QLabel(m_settings.listLabel, fmeYearPlan);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    lstTopic = new QListWidget(fmeYearPlan);
    lstTopic->setObjectName(QStringLiteral("lstTopic"));
    lstTopic->setMinimumSize(260, 240);
    auto* topics = new QVBoxLayout;
    topics->addWidget(Label4);
    topics->addWidget(lstTopic, 1);
    auto* frame = new QHBoxLayout(fmeYearPlan);
    frame->addWidget(selectionPanel);
    frame->addLayout(topics, 1);

    txtPlanID = new QLineEdit(this);
    txtPlanID->setObjectName(QStringLiteral("txtPlanID"));
    txtPlanID->hide();

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttons = new QHBoxLayout(pctToolBtn);
    buttons->setContentsMargins(0, 0, 0, 0);
    addPlanCommands(pctToolBtn, buttons, *this);
    cmdprint = ui::addCommandButton(pctToolBtn, buttons, "cmdprint", QStringLiteral("&Print"),
                                    QStyle::SP_FileDialogContentsView);
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdSave->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));
    // Print and Exit stay usable in every mode: the row holds only the four that follow it.
    using Role = ui::OperationRow::Role;
    m_operations.append(cmdEdit, Role::Edit);
    m_operations.append(cmdDelete, Role::Delete);
    m_operations.append(cmdSave, Role::Save);
    m_operations.append(cmdCancel, Role::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fmeYearPlan, 1);
    layout->addWidget(pctToolBtn);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(selectionPanel, &PlanSelectionPanel::selectionReset, this, [this] { selectionReset(); });
    connect(selectionPanel, &PlanSelectionPanel::subjectChosen, this, [this] { subjectChosen(); });
    connect(selectionPanel, &PlanSelectionPanel::teacherPicked, this, [this] { LoadPlan(); });
    // The plan shown belongs to the week before the change. With its id left here, a save for the
    // new week would replace that plan as well.
    connect(selectionPanel, &PlanSelectionPanel::weekEdited, this, [this] { txtPlanID->clear(); });

    // The signals are connected and the list and id field exist by now, so whatever the panel
    // sends while it loads can be handled.
    ToolEnable(ui::EntryMode::Browsing);
    selectionPanel->LoadYear();
    selectionPanel->LoadClass();
    selectionPanel->ClearForm();
}

TopicPlanForm::~TopicPlanForm() = default;

// Switches the buttons only; callers set m_mode and the ticks themselves.
void TopicPlanForm::ToolEnable(ui::EntryMode mode)
{
    m_operations.setMode(mode);
}

void TopicPlanForm::ClearList()
{
    for (int row = 0; row < lstTopic->count(); ++row)
        lstTopic->item(row)->setCheckState(Qt::Unchecked);
}

QVector<int> TopicPlanForm::tickedTopicIds() const
{
    QVector<int> ids;
    for (int row = 0; row < lstTopic->count(); ++row)
        if (lstTopic->item(row)->checkState() == Qt::Checked)
            ids << lstTopic->item(row)->data(kTopicIdRole).toInt();
    return ids;
}

// Loading and saving both go through this selection, so the panel's year box does not affect them.
// Printing takes the panel's own selection and so follows the year box.
PlanSelection TopicPlanForm::savedSelection() const
{
    // Plans are kept under the year signed in to.
    PlanSelection selection = selectionPanel->selection();
    selection.yearId = modMain::gnYearId;
    return selection;
}

// The list owns the items and deletes the old ones on clear. A new QListWidgetItem can be ticked
// by default, so the current mode is applied again at the end; without that a list loaded while
// browsing could be changed.
void TopicPlanForm::listTopics(const QVector<PlanTopic>& topics)
{
    lstTopic->clear();
    for (const PlanTopic& topic : topics) {
        auto* item = new QListWidgetItem(topic.title, lstTopic);
        item->setData(kTopicIdRole, topic.id);
        item->setCheckState(Qt::Unchecked);
    }
    setEditing(m_mode == ui::EntryMode::Editing);
}

// The topics are read before listTopics clears anything, so a failed query leaves the list as it
// was.
void TopicPlanForm::LoadTopics()
{
    try {
        const PlanSelection selection = savedSelection();
        listTopics(m_settings.kind == PlanKind::Year
                       ? classTopics(modMain::gcnMain(), selection.classId, selection.subjectId)
                       : weekCandidates(modMain::gcnMain(), selection));
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.messageTitle, ui::MsgIcon::Critical);
    }
}

// The topics have to be listed first, as there would be no rows to tick. The id is emptied before
// the lookup, so with no teacher, no stored plan or a failed lookup it stays empty, which Save and
// Delete read as 0, no plan shown.
void TopicPlanForm::LoadPlan()
{
    LoadTopics();
    cmdEdit->setEnabled(true);
    txtPlanID->clear();
    if (!selectionPanel->teacherChosen())
        return;
    try {
        db::Database& database = modMain::gcnMain();
        const std::optional<int> plan = findPlan(database, m_settings.kind, savedSelection());
        if (!plan)
            return;
        txtPlanID->setText(QString::number(*plan));
        const StoredPlanTopics planned = storedPlanTopics(database, m_settings.kind, *plan);
        for (int row = 0; row < lstTopic->count(); ++row)
            if (planned.ids.contains(lstTopic->item(row)->data(kTopicIdRole).toInt()))
                lstTopic->item(row)->setCheckState(Qt::Checked);
        // A topic gone under an earlier release is shown ticked, and kept while it stays so.
        ui::addGoneCodes(lstTopic, QStringLiteral("Topic"), QVariantList(planned.gone.cbegin(), planned.gone.cend()),
                         kTopicIdRole);
        // The lines for gone topics were added after listTopics had applied the mode, so it is
        // applied once more to cover them.
        setEditing(m_mode == ui::EntryMode::Editing);
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.messageTitle, ui::MsgIcon::Critical);
    }
}

// The id has to go together with the list: left behind, it would name another selection's plan,
// which the next save would then replace.
void TopicPlanForm::selectionReset()
{
    txtPlanID->clear();
    lstTopic->clear();
}

// No plan is looked up yet, because a plan belongs to one teacher; LoadPlan does that when the
// teacher is picked.
void TopicPlanForm::subjectChosen()
{
    txtPlanID->clear();
    // The year plan offers the class's topics at once; the week plan's depend on the teacher.
    if (m_settings.kind == PlanKind::Year)
        LoadTopics();
    else
        lstTopic->clear();
}

// Only the user's right to change a tick is switched; the tick itself stays, so stored topics
// still show while browsing. Items added later need another call.
void TopicPlanForm::setEditing(bool editing)
{
    // The ticks change only while editing.
    for (int row = 0; row < lstTopic->count(); ++row) {
        QListWidgetItem* item = lstTopic->item(row);
        item->setFlags(editing ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void TopicPlanForm::cmdEdit_Click()
{
    // With no topics listed there is nothing to tick, so editing does not start.
    if (lstTopic->count() == 0)
        return;
    m_mode = ui::EntryMode::Editing;
    ToolEnable(ui::EntryMode::Editing);
    setEditing(true);
}

void TopicPlanForm::cmdSave_Click()
{
    if (m_mode != ui::EntryMode::Editing || !selectionPanel->ValidateEntry())
        return;
    try {
        // An empty id field converts to 0, meaning no plan is shown. The id returned has to be
        // kept, since a save usually stores a new plan: if 12 was shown and 15 comes back, the
        // next save or delete must name 15.
        const int id = savePlan(modMain::gcnMain(), m_settings.kind, txtPlanID->text().toInt(), savedSelection(),
                                tickedTopicIds());
        txtPlanID->setText(QString::number(id));
    } catch (const std::exception& error) {
        // The plan stays as stored and the ticks stay open for another try.
        ui::showFailure(error, m_settings.saveFailureTitle, ui::MsgIcon::Critical);
        return;
    }
    m_mode = ui::EntryMode::Browsing;
    ToolEnable(ui::EntryMode::Browsing);
    setEditing(false);
}

// The mode is changed before LoadPlan, because the list it rebuilds is locked or opened by m_mode;
// wasEditing keeps the old value for the test. The last call locks the ticks even when nothing was
// reloaded or the reload failed.
void TopicPlanForm::cmdCancel_Click()
{
    const bool wasEditing = m_mode == ui::EntryMode::Editing;
    m_mode = ui::EntryMode::Browsing;
    ToolEnable(ui::EntryMode::Browsing);
    // The stored ticks come back in place of those not saved.
    if (wasEditing && selectionPanel->teacherChosen())
        LoadPlan();
    setEditing(false);
}

// Removes the ticked topics from the plan rather than the plan itself. While browsing the ticks
// are locked as loaded or saved, so that means all topics ticked for the plan.
void TopicPlanForm::cmdDelete_Click()
{
    const PlanSelection selection = selectionPanel->selection();
    if (selection.classId == 0 || selection.subjectId == 0)
        return;
    const QVector<int> ticked = tickedTopicIds();
    if (!ticked.isEmpty()
        && ui::MsgBox(QStringLiteral("Do you want to Delete(Y/N)?"), ui::MsgButtons::YesNo) == ui::MsgAnswer::Yes) {
        const bool removed = ui::runShowingFailure(
            [&] { removePlanTopics(modMain::gcnMain(), m_settings.kind, txtPlanID->text().toInt(), ticked); },
            m_settings.messageTitle, ui::MsgIcon::Critical);
        if (!removed)
            return;
    }
    // Reached also when nothing was ticked or the answer was No; only a failed removal returns
    // earlier and leaves the list as it stands.
    selectionPanel->cmbMonth_Click();
}

void TopicPlanForm::cmdprint_Click()
{
    PlanSelectionPanel& panel = *selectionPanel;
    if (panel.cmbClass->currentIndex() < 0 || panel.cmbDiv->currentIndex() < 0 || panel.cmbYear->currentIndex() < 0
        || panel.cmbSubject->currentIndex() < 0)
        return;
    if (panel.GetMonth() == 0) {
        ui::MsgBox(QStringLiteral("Can't left month field blank"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   QStringLiteral("Input"));
        return;
    }
    ui::runShowingFailure(
        [&] {
            // The plan of the year box's year: the chosen teacher's, or the first saved.
            const PlanSelection selection = panel.selection();
            // The id is looked up again instead of taken from txtPlanID, because the year box may
            // name another year than the one the form loads and saves under. It is 0 when no plan
            // is found.
            const int planId = planOfMonth(modMain::gcnMain(), m_settings.kind, selection);
            const QString header = m_settings.kind == PlanKind::Year ? QStringLiteral("YearPlanHdr")
                                                                      : QStringLiteral("WeekPlanHdr");
            const QString idField = m_settings.kind == PlanKind::Year ? QStringLiteral("YPlanID")
                                                                       : QStringLiteral("WPlanID");
            // rpt lives as long as the form and serves each print, so it is reset before the new
            // file name and formulas are set.
            rpt.reset();
            rpt.setReportFileName(shell::reportFilePath(m_settings.reportFile));
            rpt.setFormula(0, QStringLiteral("AcadYr='%1'").arg(modMain::SqlQuote(panel.cmbYear->currentText().trimmed())));
            rpt.setFormula(1, QStringLiteral("MonthPrd='%1'").arg(modMain::SqlQuote(panel.cmbMonth->currentText().trimmed())));
            // For a year plan with id 7 in year 3 this begins "{YearPlanHdr.YPlanID} = 7 and
            // {YearPlanHdr.nYearID} = 3". The division and subject are filled in last by a single
            // arg call, so a percent sign and digit inside one of them is not taken for a place
            // marker. Both stand between single quotes and therefore pass through SqlQuote.
            rpt.setSelectionFormula(QStringLiteral("{%1.%2} = %3 and {%1.nYearID} = %4 and {%1.nClassID} = %5 and "
                                                   "{%1.div} ='%6' and {SubjectsCopy.ssubjectname} = '%7'")
                                        .arg(header, idField)
                                        .arg(planId)
                                        .arg(selection.yearId)
                                        .arg(selection.classId)
                                        .arg(modMain::SqlQuote(selection.division),
                                             modMain::SqlQuote(panel.cmbSubject->currentText().trimmed())));
            shell::launchReport(rpt, m_settings.messageTitle);
        },
        m_settings.messageTitle, ui::MsgIcon::Critical);
}

void TopicPlanForm::cmdClose_Click()
{
    close();
}

} // namespace lesson_plans

#include "moc_topic_plan_form.cpp"
