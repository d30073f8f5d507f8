/*
 * Lets the user grade one pupil's work habits in one subject of a secondary report card. The
 * constructor builds the controls, lists the year's habits as grid rows, shows the card's context
 * in disabled boxes and then fills in the grades already stored. A single drop-down is moved over
 * whichever grade cell is current, and a pick in it is copied into that cell. The grid's cells
 * therefore hold the working state, and Save reads them alone, under the key the window was opened
 * with. Nothing reaches the database before Save.
 */
#include "report_cards/sec_report_work_habit_window.h"

#include "academic/class_lists.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/report_card.h"
#include "report_cards/report_card_banner.h"
#include "report_cards/sec_new_report_card.h"
#include "report_cards/sec_new_shown_card.h"
#include "report_cards/stored_sheet_lists.h"
#include "report_cards/window_widgets.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

// Divides sizes given in twips into pixels: the grade column's 1500 becomes 100, and the window's
// 9000 by 7000 becomes 600 by 466, the division dropping the fraction.
constexpr int kWorkHabitTwipsPerPixel = 15;
// Item data role under which the cells of a grid row carry their habit id, so the id is read as a
// number and not parsed from text.
constexpr int kWorkHabitIdRole = Qt::UserRole;

QPushButton* workHabitButton(const char* name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

} // namespace

// The order of the calls matters. SetGridHeadings empties the grid, so it comes before
// LoadWorkHabits, and LoadGrades only writes into rows that LoadWorkHabits has already made. Each
// load has its own trap, so a failure shown by one still lets the next one run.
frmSecRptWrkHabit::frmSecRptWrkHabit(const SecRptWorkHabitContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmSecRptWrkHabit"));
    setWindowTitle(QStringLiteral("Secondary Report Work Habits"));
    setModal(true);
    buildControls();
    SetGridHeadings();
    LoadGradeList();
    LoadWorkHabits();
    msTitle = QStringLiteral("Report Card Work Habits");
    ShowContext();
    LoadGrades();
}

frmSecRptWrkHabit::~frmSecRptWrkHabit() = default;

void frmSecRptWrkHabit::buildControls()
{
    picHeader = makeReportCardBanner(this, QStringLiteral("REPORT CARD"), lblZone);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    dbcClass = namedSelector("dbcClass", Frame2);
    dbcDivision = namedSelector("dbcDivision", Frame2);
    dbcTerm = namedSelector("dbcTerm", Frame2);
    dbcExamType = namedSelector("dbcExamType", Frame2);
    txtSubject = new QLineEdit(Frame2);
    txtSubject->setObjectName(QStringLiteral("txtSubject"));
    txtSubject->hide();
    auto* context = new QGridLayout(Frame2);
    context->addWidget(new QLabel(QStringLiteral("Class :"), Frame2), 0, 0);
    context->addWidget(dbcClass, 0, 1);
    context->addWidget(new QLabel(QStringLiteral("Division :"), Frame2), 0, 2);
    context->addWidget(dbcDivision, 0, 3);
    context->addWidget(new QLabel(QStringLiteral("Term :"), Frame2), 1, 0);
    context->addWidget(dbcTerm, 1, 1);
    context->addWidget(new QLabel(QStringLiteral("Exam :"), Frame2), 1, 2);
    context->addWidget(dbcExamType, 1, 3);
    context->setColumnStretch(1, 1);
    context->setColumnStretch(3, 1);
    // Disabling the box disables the lists inside it, so the user can read the card's context but
    // not change it. The same is done to Frame1 below.
    Frame2->setEnabled(false);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtSubjectDesc = new QLineEdit(Frame1);
    txtSubjectDesc->setObjectName(QStringLiteral("txtSubjectDesc"));
    dbcStudent = namedSelector("dbcStudent", Frame1);
    dbcStudent->showIdWithName();
    // shownChoices later passes on this list's words for the pupil, which are taken from this
    // column and not from the displayed text with its admission number.
    dbcStudent->setWordsColumn(2);
    auto* who = new QGridLayout(Frame1);
    who->addWidget(new QLabel(QStringLiteral("Subject :"), Frame1), 0, 0);
    who->addWidget(txtSubjectDesc, 0, 1);
    who->addWidget(new QLabel(QStringLiteral("Student :"), Frame1), 1, 0);
    who->addWidget(dbcStudent, 1, 1);
    who->setColumnStretch(1, 1);
    Frame1->setEnabled(false);

    Frame4 = new QGroupBox(QStringLiteral("Work Habits"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    msfGridWrkHabits = new QTableWidget(0, 3, Frame4);
    msfGridWrkHabits->setObjectName(QStringLiteral("msfGridWrkHabits"));
    msfGridWrkHabits->verticalHeader()->hide();
    msfGridWrkHabits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfGridWrkHabits->setSelectionMode(QAbstractItemView::SingleSelection);
    msfGridWrkHabits->horizontalHeader()->setHighlightSections(false);
    // The combo is a child of the grid's viewport, not of the grid, so that the cell rectangles
    // from visualRect can be used as its position without conversion.
    cmbWrkHabits = new ui::LookupCombo(msfGridWrkHabits->viewport());
    cmbWrkHabits->setObjectName(QStringLiteral("cmbWrkHabits"));
    cmbWrkHabits->hide();
    (new QVBoxLayout(Frame4))->addWidget(msfGridWrkHabits);

    cmdSave = workHabitButton("cmdSave", QStringLiteral("&Save"), QStringLiteral("Click to Save the Record"), this);
    cmdSave->setIcon(ui::standardIcon(style(), QStyle::SP_DialogSaveButton));
    cmdCancel = workHabitButton("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel the entry"), this);
    cmdCancel->setIcon(ui::standardIcon(style(), QStyle::SP_DialogCancelButton));
    cmdExit = workHabitButton("cmdExit", QStringLiteral("E&xit"), QStringLiteral("Click to Cancel the entry"), this);
    cmdExit->setIcon(ui::standardIcon(style(), QStyle::SP_DialogCloseButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame2, 3);
    top->addWidget(Frame1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picHeader);
    layout->addLayout(top);
    layout->addWidget(Frame4, 1);
    layout->addLayout(buttons);
    resize(9000 / kWorkHabitTwipsPerPixel, 7000 / kWorkHabitTwipsPerPixel);

    connect(msfGridWrkHabits, &QTableWidget::currentCellChanged, this, [this] { msfGridWrkHabits_EnterCell(); });
    // The activated signal comes only from a choice by the user, so preselecting a grade in
    // ShowGradeCombo does not write anything back to the grid.
    connect(cmbWrkHabits, &QComboBox::activated, this, [this] { cmbWrkHabits_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Runs work and shows a failure in a critical message under msTitle. The result tells the caller
// whether work ran through, which cmdSave_Click uses to decide on its success message.
bool frmSecRptWrkHabit::trap(const std::function<void()>& work) const
{
    return ui::runShowingFailure(work, msTitle, ui::MsgIcon::Critical);
}

// Gives an empty string for a cell without an item, so callers can test the text without checking
// for null.
QString frmSecRptWrkHabit::cellText(int row, int column) const
{
    const QTableWidgetItem* item = msfGridWrkHabits->item(row, column);
    return item ? item->text() : QString();
}

void frmSecRptWrkHabit::SetGridHeadings()
{
    msfGridWrkHabits->setRowCount(0);
    msfGridWrkHabits->setHorizontalHeaderLabels({"Work Habits", "Grade", "WrkID"});
    msfGridWrkHabits->horizontalHeader()->setSectionResizeMode(HabitColumn, QHeaderView::Stretch);
    msfGridWrkHabits->setColumnWidth(GradeColumn, 1500 / kWorkHabitTwipsPerPixel);
    // The id column stays in the grid though hidden, because LoadGrades and cmdSave_Click read the
    // habit id from its items.
    msfGridWrkHabits->setColumnHidden(HabitIdColumn, true);
}

void frmSecRptWrkHabit::LoadGradeList()
{
    trap([this] {
        cmbWrkHabits->setSource(modMain::gcnMain(), workHabitTargetsQuery());
        cmbWrkHabits->refill();
    });
}

// Makes one row per habit of the signed-in year, with the grade left blank for LoadGrades to fill.
// An item is created for every column, even the blank grade, because the other methods use the
// grade and id items without a null check.
void frmSecRptWrkHabit::LoadWorkHabits()
{
    trap([this] {
        const QVector<SecNewWorkHabit> habits = yearWorkHabits(modMain::gcnMain(), modMain::gnYearId);
        msfGridWrkHabits->setRowCount(int(habits.size()));
        for (int row = 0; row < int(habits.size()); ++row) {
            const SecNewWorkHabit& habit = habits.at(row);
            // Indexed by column number below, so the order here has to follow the grid's columns:
            // description, grade, id.
            const QString cells[] = {habit.description, QString(), QString::number(habit.habitId)};
            for (int column = HabitColumn; column <= HabitIdColumn; ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                item->setData(kWorkHabitIdRole, habit.habitId);
                msfGridWrkHabits->setItem(row, column, item);
            }
        }
    });
}

// Fills each list and then selects the context's entry in it. The division and assessment type
// lists are filtered by year and class, the pupils by division as well. All of it runs in one
// trap, so a failure part way leaves the later lists and fields unfilled.
void frmSecRptWrkHabit::ShowContext()
{
    trap([this] {
        db::Database& database = modMain::gcnMain();
        dbcClass->setSource(database, academic::classListQuery());
        dbcClass->refill();
        dbcClass->selectId(m_context.classId);
        // The card's division or assessment type gone under an earlier
        // release is shown by its words.
        dbcDivision->setSource(database, sheetDivisionsQuery(secNewCardHeadTable()), 0, 1);
        dbcDivision->setFilterValues({modMain::gnYearId, m_context.classId});
        dbcDivision->refill();
        dbcDivision->selectId(m_context.division);
        dbcTerm->setSource(database, school_year::Terms::ListQuery());
        dbcTerm->refill();
        dbcTerm->selectId(m_context.termId);
        dbcExamType->setSource(database, sheetExamTypesQuery(secNewCardHeadTable()));
        dbcExamType->setFilterValues({modMain::gnYearId, m_context.classId});
        dbcExamType->refill();
        dbcExamType->selectId(m_context.examTypeId);
        txtSubject->setText(QString::number(m_context.subjectId));
        txtSubjectDesc->setText(m_context.subjectName);
        dbcStudent->setSource(database, sheetStudentsQuery(secNewCardHeadTable()), 0, 1);
        dbcStudent->setFilterValues({modMain::gnYearId, m_context.classId, m_context.division});
        dbcStudent->refill();
        dbcStudent->selectId(m_context.admnNo);
    });
}

// Matches stored grades to rows by habit id, not by position. With habits 3 and 7 in the grid and
// only 7 graded "B", the row of 3 stays blank and the row of 7 shows "B". A stored grade whose
// habit has no row is not shown.
void frmSecRptWrkHabit::LoadGrades()
{
    trap([this] {
        const QHash<int, QString> grades =
            workHabitGrades(modMain::gcnMain(), m_context, m_context.subjectId);
        for (int row = 0; row < msfGridWrkHabits->rowCount(); ++row) {
            const auto grade = grades.constFind(msfGridWrkHabits->item(row, HabitIdColumn)->data(kWorkHabitIdRole).toInt());
            if (grade != grades.cend())
                msfGridWrkHabits->item(row, GradeColumn)->setText(*grade);
        }
    });
}

void frmSecRptWrkHabit::msfGridWrkHabits_EnterCell()
{
    if (msfGridWrkHabits->currentColumn() == GradeColumn)
        ShowGradeCombo();
    else
        cmbWrkHabits->hide();
}

// Lays the combo over the current row's grade cell, or hides it when there is no current row or
// the row has no habit text.
void frmSecRptWrkHabit::ShowGradeCombo()
{
    const int row = msfGridWrkHabits->currentRow();
    if (row < 0 || cellText(row, HabitColumn).isEmpty()) {
        cmbWrkHabits->hide();
        return;
    }
    // Remembered separately from the grid's current row, so that a pick is written to the row the
    // combo was laid over.
    m_comboRow = row;
    const QRect cell = msfGridWrkHabits->visualRect(msfGridWrkHabits->model()->index(row, GradeColumn));
    // The combo is at least as tall as its size hint, so over a low row it may reach past the
    // cell's lower edge.
    cmbWrkHabits->setGeometry(cell.x(), cell.y(), cell.width(),
                              std::max(cell.height(), cmbWrkHabits->sizeHint().height()));
    // A grade that is blank or not in the list gives index -1 unless the list has such an entry,
    // and the combo then shows no choice. The cell keeps its text until the user picks something.
    cmbWrkHabits->setCurrentIndex(cmbWrkHabits->findText(cellText(row, GradeColumn)));
    cmbWrkHabits->show();
    cmbWrkHabits->raise();
    cmbWrkHabits->setFocus();
}

void frmSecRptWrkHabit::cmbWrkHabits_Click()
{
    // The row is checked against the grid's present size, as m_comboRow may be unset or beyond the
    // last row.
    if (m_comboRow >= 0 && m_comboRow < msfGridWrkHabits->rowCount())
        msfGridWrkHabits->item(m_comboRow, GradeColumn)->setText(cmbWrkHabits->currentText());
    cmbWrkHabits->hide();
    msfGridWrkHabits->setFocus();
}

// Adds the subject to the choices gathered by secNewShownCard. The subject sits in a text field
// and not in a list, so its entry is put together here from the context's id and the text shown.
// ShowContext must have filled the controls first.
ShownCard frmSecRptWrkHabit::shownChoices() const
{
    ShownCard shown = secNewShownCard(dbcClass, dbcTerm, dbcExamType, dbcStudent, m_context.admnNo);
    shown.entries.append({QStringLiteral("Subjects"), m_context.subjectId, txtSubjectDesc->text()});
    return shown;
}

void frmSecRptWrkHabit::cmdSave_Click()
{
    const bool saved = trap([this] {
        QVector<SecNewHabitGrade> grades;
        // Every row is passed on, including those with a blank grade, with the habit's description
        // beside its id. Grades come from the cells, so a stored grade missing from the combo's
        // list is handed back unchanged.
        for (int row = 0; row < msfGridWrkHabits->rowCount(); ++row)
            grades.append(SecNewHabitGrade{msfGridWrkHabits->item(row, HabitIdColumn)->data(kWorkHabitIdRole).toInt(),
                                           cellText(row, HabitColumn), cellText(row, GradeColumn)});
        // Works on a copy, so the shown words are added for this save only and m_context keeps the
        // key as it was given.
        ReportCardKey key = m_context;
        key.shown = shownChoices();
        saveWorkHabitGrades(modMain::gcnMain(), key, m_context.subjectId, grades);
    });
    // The window stays open after saving, whether or not it succeeded, with the grid's entries
    // still in place for further changes.
    if (saved)
        ui::MsgBox(QStringLiteral("Transaction Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   msTitle);
}

// Undoing means closing: on Yes the dialog is rejected and the grid's unsaved grades go with it,
// while any other answer leaves everything as it is. Grades saved earlier from this window are not
// taken back.
void frmSecRptWrkHabit::cmdCancel_Click()
{
    if (ui::MsgBox(QStringLiteral("Do you really want to undo the changes made?"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, msTitle) == ui::MsgAnswer::Yes)
        reject();
}

void frmSecRptWrkHabit::cmdExit_Click()
{
    // Closes with the same rejected result as Cancel, but without a question, and writes nothing.
    reject();
}

} // namespace report_cards

#include "moc_sec_report_work_habit_window.cpp"
