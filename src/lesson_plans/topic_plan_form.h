#pragma once

#include "lesson_plans/plan_commands.h"
#include "lesson_plans/plan_selection_panel.h"
#include "lesson_plans/plans.h"
#include "platform/report/report_control.h"
#include "platform/ui/operation_row.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lesson_plans {

// Where the year plan and the week plan differ.
struct TopicPlanSettings {
    QString windowName;
    QString caption;
    PlanKind kind = PlanKind::Year;
    QString listLabel;
    QString messageTitle;     // failures of the lists and of printing
    QString saveFailureTitle; // a failed save
    QString reportFile;       // "\Reports\<name>.rpt"
};

// A teacher's plan of the topics of one class, division and subject for a
// month (or a week of it): the selection on the left, the topics as a list of
// tick boxes on the right. Picking the teacher shows the plan saved under the
// signed-in year; Edit frees the ticks, Save replaces the plan, Cancel brings
// the stored ticks back, Delete removes the ticked topics from the plan shown,
// Print prints the month's plan of the year box's year.
class TopicPlanForm final : public QWidget, public PlanCommands {
    Q_OBJECT
public:
    TopicPlanForm(const TopicPlanSettings& settings, QWidget* parent = nullptr);
    ~TopicPlanForm() override;

    PlanSelectionPanel* selectionPanel = nullptr;
    QFrame* fmeYearPlan = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* lstTopic = nullptr;
    QLineEdit* txtPlanID = nullptr; // hidden: the plan shown, empty when none
    QWidget* pctToolBtn = nullptr;
    QPushButton* cmdprint = nullptr;
    report::ReportControl rpt;

    // Editing while the ticks are being edited.
    ui::EntryMode mode() const { return m_mode; }
    // Editing: Save and Cancel usable, Edit and Delete not; browsing the
    // reverse. Print and Exit are always usable.
    void ToolEnable(ui::EntryMode mode);
    // Unticks every topic.
    void ClearList();
    QVector<int> tickedTopicIds() const;

public slots:
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdprint_Click();
    void cmdClose_Click();

protected:
    // Lists the topics the plan may hold, unticked.
    void LoadTopics();
    // Lists the topics and ticks those of the plan saved for the selection.
    void LoadPlan();

private:
    void selectionReset();
    void subjectChosen();
    void setEditing(bool editing);
    void listTopics(const QVector<PlanTopic>& topics);
    PlanSelection savedSelection() const;

    TopicPlanSettings m_settings;
    ui::EntryMode m_mode = ui::EntryMode::Browsing;
    ui::OperationRow m_operations;
};

} // namespace lesson_plans
