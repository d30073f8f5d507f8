#pragma once

#include "lesson_plans/plan_commands.h"
#include "lesson_plans/plan_selection_panel.h"
#include "lesson_plans/schedule.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

namespace lesson_plans {

// "Year Plan Schedule Complete": for the month's year plan of a class,
// division, subject and teacher, which topics are on schedule ("Y" or "N") and
// a remark for each one that is. Edit opens the marks; Save replaces the
// plan's schedule.
class frmYearPlanComplete : public QDialog, public PlanCommands {
    Q_OBJECT
public:
    explicit frmYearPlanComplete(QWidget* parent = nullptr);

    // Grid columns.
    enum Column { SNo, Topics, OnSchedule, Remarks, TopicId };

    QString MsgTitle;
    QLabel* lblHeading = nullptr;
    PlanSelectionPanel* selectionPanel = nullptr;
    QTableWidget* msfGrid = nullptr;

    bool editing() const;
    void SetEditMode(bool editing);
    // Opens the remark of the current row for typing, when the row is marked "Y"
    // in edit mode and has a topic.
    void ShowCellEditor();
    // The grid's rows as they would be saved.
    QVector<ScheduleRow> gridRows() const;
    // A key typed in the remark editor: Enter on a row with a topic moves to
    // the next row, Ctrl+Down and Ctrl+Up (Ctrl alone) to the next or previous
    // row; other keys move nothing.
    void GridKeyMove(int key, Qt::KeyboardModifiers modifiers);

public slots:
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void msfGrid_Click(int row, int column);
    void msfGrid_EnterCell(int row, int column);
    // Closing while editing asks first.
    void reject() override;

private:
    void SetupGrid();
    void clearGrid();
    void showRows(const QVector<ScheduleRow>& rows);
    void LoadTopics();
    void LoadSchedule();
    void teacherChosen();
    int planId() const;
    void setRemarkEditable(int row);
};

} // namespace lesson_plans
