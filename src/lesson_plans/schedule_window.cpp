/*
 * Lets the user mark, topic by topic, whether a month's year plan is on schedule and add remarks.
 * The selection panel's signals fill the grid: a reset empties it, a subject lists the class's
 * topics unmarked, and a teacher lists them and then puts the saved schedule, if there is one, in
 * their place. The grid holds the working copy, which Save reads back and hands to saveSchedule to
 * replace the stored rows. The edit mode has no field of its own: it is read from the Save
 * button's enabled state.
 */
#include "lesson_plans/schedule_window.h"

#include "lesson_plans/plan_commands.h"
#include "platform/ui/editor_key_delegate.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lesson_plans {

frmYearPlanComplete::frmYearPlanComplete(QWidget* parent)
    : QDialog(parent), MsgTitle(QStringLiteral("YEAR PALN COMPLETE"))
{
    setObjectName(QStringLiteral("frmYearPlanComplete"));
    setWindowTitle(QStringLiteral("Year Plan Schedule Complete"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblHeading = new QLabel(QStringLiteral("Year Plan Schedule Complete"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setPointSize(14);
    heading.setBold(true);
    lblHeading->setFont(heading);
    lblHeading->setAlignment(Qt::AlignCenter);

    PlanSelectionSettings selection;
    selection.teachersOnSubject = true;
    selection.messageTitle = MsgTitle;
    selectionPanel = new PlanSelectionPanel(selection, this);
    msfGrid = new QTableWidget(this);
    msfGrid->setObjectName(QStringLiteral("msfGrid"));
    msfGrid->setMinimumSize(560, 300);
    SetupGrid();

    auto* strip = new QWidget(this);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    addPlanCommands(strip, buttons, *this);
    // A schedule is replaced as a whole by Save: there is nothing to delete on its own.
    cmdDelete->setEnabled(false);

    auto* body = new QHBoxLayout;
    body->addWidget(selectionPanel);
    body->addWidget(msfGrid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(body, 1);
    layout->addWidget(strip);

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(msfGrid, &QTableWidget::cellClicked, this, [this](int row, int column) { msfGrid_Click(row, column); });
    connect(msfGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { msfGrid_EnterCell(row, column); });
    connect(selectionPanel, &PlanSelectionPanel::selectionReset, this, [this] { clearGrid(); });
    connect(selectionPanel, &PlanSelectionPanel::subjectChosen, this, [this] { LoadTopics(); });
    connect(selectionPanel, &PlanSelectionPanel::teacherPicked, this, [this] { teacherChosen(); });

    // The mode is set before the panel can fill the grid, because showRows opens or closes each
    // remark by it.
    SetEditMode(false);
    selectionPanel->LoadYear();
    selectionPanel->LoadClass();
}

// The headings follow the order of the Column enum, by which showRows and gridRows place and read
// the cells; a column added or moved has to change in all of them.
void frmYearPlanComplete::SetupGrid()
{
    msfGrid->setColumnCount(5);
    msfGrid->setHorizontalHeaderLabels({"SNo.", "Topics", "On Schedule?", "Remarks", "TopicID"});
    msfGrid->verticalHeader()->hide();
    msfGrid->setColumnWidth(SNo, 40);
    msfGrid->setColumnWidth(Topics, 170);
    msfGrid->setColumnWidth(OnSchedule, 90);
    msfGrid->setColumnWidth(Remarks, 200);
    msfGrid->setColumnHidden(TopicId, true);
    ui::widenToHeadings(msfGrid);
    msfGrid->horizontalHeader()->setStretchLastSection(false);
    msfGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers open only cells whose item has ItemIsEditable, which setRemarkEditable grants
    // to remarks alone.
    msfGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // Enter and Ctrl with the arrows move the remark editor by the window's rules.
    msfGrid->setItemDelegateForColumn(
        Remarks, new ui::EditorKeyDelegate(
                     [this](int key, Qt::KeyboardModifiers modifiers) { GridKeyMove(key, modifiers); }, msfGrid));
}

// Enter moves down only from a row with a topic, and not past the end: of 5 rows, row 3 goes to 4
// and row 4 stays. The move makes the next Remarks cell current, and msfGrid_EnterCell then opens
// its editor if that row is marked "Y".
void frmYearPlanComplete::GridKeyMove(int key, Qt::KeyboardModifiers modifiers)
{
    const int row = msfGrid->currentRow();
    if (row < 0)
        return;
    int target = ui::ctrlArrowRow(row, msfGrid->rowCount(), key, modifiers);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
        !msfGrid->item(row, Topics)->text().isEmpty() && row < msfGrid->rowCount() - 1)
        target = row + 1;
    if (target != row)
        msfGrid->setCurrentCell(target, Remarks);
}

void frmYearPlanComplete::msfGrid_EnterCell(int row, int column)
{
    // In edit mode the remark of a row marked "Y" opens as soon as its cell is current.
    if (editing() && row >= 0 && column == Remarks)
        ShowCellEditor();
}

bool frmYearPlanComplete::editing() const
{
    return cmdSave->isEnabled();
}

// The buttons are switched first because setRemarkEditable asks editing(), which reads Save. The
// rows are then gone through again, since their remarks' flags were set under the old mode.
void frmYearPlanComplete::SetEditMode(bool editing)
{
    cmdEdit->setEnabled(!editing);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    cmdClose->setEnabled(!editing);
    if (!editing)
        msfGrid->setCurrentCell(-1, -1); // an open remark is taken or dropped with the mode
    for (int row = 0; row < msfGrid->rowCount(); ++row)
        setRemarkEditable(row);
}

// Has to run again whenever the mode, the mark or the row's cells change, as the item keeps the
// flags it was last given. Flags other than ItemIsEditable are left alone.
void frmYearPlanComplete::setRemarkEditable(int row)
{
    QTableWidgetItem* remark = msfGrid->item(row, Remarks);
    if (!remark)
        return;
    const bool open = editing() && msfGrid->item(row, OnSchedule)->text() == QLatin1String("Y")
        && !msfGrid->item(row, Topics)->text().isEmpty();
    remark->setFlags(open ? remark->flags() | Qt::ItemIsEditable : remark->flags() & ~Qt::ItemIsEditable);
}

void frmYearPlanComplete::clearGrid()
{
    msfGrid->setRowCount(0);
}

// SNo counts from 1 by position and is not the stored nSno. The grid owns the items and deletes
// them when the rows go. Each row's remark is opened or closed last, because that reads the mark
// and topic cells.
void frmYearPlanComplete::showRows(const QVector<ScheduleRow>& rows)
{
    clearGrid();
    msfGrid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const ScheduleRow& line = rows.at(row);
        const QStringList cells{QString::number(row + 1), line.topicName, line.complete, line.reason,
                                QString::number(line.topicId)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            msfGrid->setItem(row, column, item);
        }
        setRemarkEditable(row);
    }
}

// Lists the topics of the class and subject without marks, not just those in the plan. The query
// finishes before the grid is touched, so a failure leaves the old rows standing.
void frmYearPlanComplete::LoadTopics()
{
    try {
        const PlanSelection selection = selectionPanel->selection();
        QVector<ScheduleRow> rows;
        for (const PlanTopic& topic : classTopics(modMain::gcnMain(), selection.classId, selection.subjectId))
            rows.append({topic.id, topic.title, QString(), QString()});
        showRows(rows);
    } catch (const std::exception& error) {
        ui::showFailure(error, MsgTitle, ui::MsgIcon::Critical);
    }
}

// Asked of the database at each call rather than kept, since saving the year plan again can give
// it a new id.
int frmYearPlanComplete::planId() const
{
    // The month's year plan of the chosen teacher, in the year box's year.
    return planOfMonth(modMain::gcnMain(), PlanKind::Year, selectionPanel->selection());
}

// Has to run after LoadTopics: with no plan or no saved rows, the unmarked topics listed there
// stay. Saved rows take the place of the whole list and are not merged with it.
void frmYearPlanComplete::LoadSchedule()
{
    try {
        const int plan = planId();
        if (plan == 0)
            return;
        const QVector<ScheduleRow> saved = savedSchedule(modMain::gcnMain(), plan);
        if (!saved.isEmpty())
            showRows(saved);
    } catch (const std::exception& error) {
        ui::showFailure(error, MsgTitle, ui::MsgIcon::Critical);
    }
}

void frmYearPlanComplete::teacherChosen()
{
    LoadTopics();
    if (!editing())
        cmdEdit->setEnabled(true);
    LoadSchedule();
}

// The row order is kept by the save: if 40 is the largest nSno left once the old rows are deleted,
// the first three rows get 41, 42 and 43. Only committed cell text is read, so an open remark
// editor has to be closed first.
QVector<ScheduleRow> frmYearPlanComplete::gridRows() const
{
    QVector<ScheduleRow> rows;
    for (int row = 0; row < msfGrid->rowCount(); ++row)
        rows.append({msfGrid->item(row, TopicId)->text().toInt(), msfGrid->item(row, Topics)->text(),
                     msfGrid->item(row, OnSchedule)->text(), msfGrid->item(row, Remarks)->text()});
    return rows;
}

void frmYearPlanComplete::cmdEdit_Click()
{
    const PlanSelectionPanel& panel = *selectionPanel;
    const std::initializer_list<const QComboBox*> boxes{panel.cmbClass, panel.cmbYear,    panel.cmbDiv,
                                                        panel.cmbSubject, panel.cmbMonth, panel.cmbTeacher};
    for (const QComboBox* box : boxes)
        if (box->currentIndex() < 0)
            return;
    SetEditMode(true);
}

// A click turns an empty mark or "N" into "Y", and "Y" into "N". Going to "N" also drops the
// remark, which only a row marked "Y" may have typed.
void frmYearPlanComplete::msfGrid_Click(int row, int column)
{
    if (!editing() || row < 0 || column != OnSchedule)
        return;
    QTableWidgetItem* mark = msfGrid->item(row, OnSchedule);
    if (mark->text() == QLatin1String("Y")) {
        mark->setText(QStringLiteral("N"));
        msfGrid->item(row, Remarks)->setText(QString());
    } else {
        mark->setText(QStringLiteral("Y"));
    }
    setRemarkEditable(row);
}

void frmYearPlanComplete::ShowCellEditor()
{
    const int row = msfGrid->currentRow();
    if (row < 0)
        return;
    QTableWidgetItem* remark = msfGrid->item(row, Remarks);
    if (!(remark->flags() & Qt::ItemIsEditable))
        return;
    // When msfGrid_EnterCell calls, this cell is current already, so no second change signal leads
    // back in here.
    msfGrid->setCurrentItem(remark);
    msfGrid->editItem(remark);
}

void frmYearPlanComplete::cmdSave_Click()
{
    if (!editing())
        return;
    // A remark being typed is taken as it stands: leaving the cell commits it.
    msfGrid->setCurrentCell(-1, -1);
    const int plan = planId();
    // Without a plan the rows have no id to be stored under. The window stays in edit mode with
    // its marks, as it does when saveSchedule fails.
    if (plan == 0) {
        ui::MsgBox(QStringLiteral("There is no year plan for this selection: save the month's year plan first."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, MsgTitle);
        return;
    }
    try {
        saveSchedule(modMain::gcnMain(), plan, gridRows());
    } catch (const std::exception& error) {
        ui::showFailure(error, MsgTitle, ui::MsgIcon::Critical);
        return;
    }
    ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, MsgTitle);
    SetEditMode(false);
}

void frmYearPlanComplete::cmdCancel_Click()
{
    if (!editing())
        return;
    if (ui::MsgBox(QStringLiteral("You are about to lose the changes made. Discard changes?"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, MsgTitle)
        != ui::MsgAnswer::Yes)
        return;
    // Edit mode ends before the reload, so the rows come back with their remarks closed.
    SetEditMode(false);
    // What is stored comes back.
    if (selectionPanel->teacherChosen()) {
        LoadTopics();
        LoadSchedule();
    } else {
        clearGrid();
    }
}

void frmYearPlanComplete::cmdClose_Click()
{
    close();
}

// Escape, the window frame's close button and close() all arrive here. Returning without
// QDialog::reject leaves the window visible, and QDialog then ignores the close. cmdClose is
// disabled while editing, so the question comes up through the other ways.
void frmYearPlanComplete::reject()
{
    if (editing()
        && ui::MsgBox(QStringLiteral("You are about to lose the changes made. Do you want to proceed?"),
                      ui::MsgButtons::YesNo, ui::MsgIcon::Critical, MsgTitle)
            != ui::MsgAnswer::Yes)
        return;
    QDialog::reject();
}

} // namespace lesson_plans

#include "moc_schedule_window.cpp"
