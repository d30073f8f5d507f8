#pragma once

#include "timetable/cell_text.h"
#include "timetable/generation_source.h"
#include "timetable/grid_layout.h"
#include "timetable/teacher_clashes.h"
#include "timetable/timetable_store.h"
#include "timetable/week_shape.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;

namespace timetable {

class SubjectNames;
// The grid columns a teacher (by code) teaches on a day (by code) in the
// stored weeks of the classes not in the grid, by "code|day".
using SwapBusy = QHash<QString, QVector<int>>;

// Set by "&Cut" and cleared by the "&Assign" that writes the cut text: a cut
// waits on the clipboard. Lives as long as the program.
extern bool CountCutNoofTimes;

// "Time Table": the timetable setter. One grid row per week day of each
// division of the chosen class (or of every class, "<ALL>"), one column per
// period; "Set &Subjects" loads the class's stored week or generates it,
// the cell menu changes cells by hand and "&Save" stores every class the
// grid holds. The grid and its clash checks live in timetable_grid.cpp, the
// arranging of a generated week in timetable_arrange.cpp, the cell menu in
// timetable_window_cells.cpp.
class frmTimeTableold : public QWidget {
    Q_OBJECT
public:
    explicit frmTimeTableold(QWidget* parent = nullptr);

    // Hidden data of a period cell: the codes of its entries' teachers and
    // whether it is a break cell.
    static constexpr int kTeacherCodesRole = Qt::UserRole;
    static constexpr int kBreakRole = Qt::UserRole + 1;

    QTableWidget* flxTimeTable = nullptr;
    QComboBox* cmbClass = nullptr;
    QPushButton* cmdSetTimeTable = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* chkManual = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QProgressBar* pbTimeTable = nullptr;
    QStatusBar* sbTimeTable = nullptr;
    QComboBox* cmbSubjectTeacher = nullptr;
    QComboBox* cmbAllSub = nullptr;
    QPushButton* cmdSetTeacher = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* txtSub = nullptr;
    QListWidget* lstSubjects = nullptr;
    QLabel* Label1 = nullptr;

    // Which list cmbSubjectTeacher shows: 0 none, 1 subjects, 2 teachers.
    int gnListMode = 0;

    void Form_Load();
    void SetupGrid();
    void LoadClass();
    void cmdSetTimeTable_Click();
    void Command2_Click();
    void Command1_Click();
    void cmdSave_Click();
    void LoadTimeTable();

    // The cell menu (the main window's "SubjectTeacher" popup) at the current cell.
    void showCellMenu(const QPoint& globalPosition);
    void mnuSubject_Click();
    void mnuTeacher_Click();
    void mnuClear_Click();
    void mnuSTClear_Click();
    void mnuSTcopy_Click();
    void mnuSTassgn_Click();
    void mnuSTAG_Click() {}
    void mnuBreak_Click();
    void mnuDelBreak_Click();

    void PopulateSubjects();
    void PopulateAllSubjects();
    void PopulateTeachers();
    void cmbSubjectTeacher_Click(int index);
    void cmbAllSub_Click(int index);
    // The weekly maximum of the subject at the current cell: false (and the
    // cell emptied, with the message) when the block holds it too often.
    bool CheckMaxExceeds(const QString& subjectName);

    // The steps of the all-classes run after each class is generated: the
    // class teacher's first periods, the doubles paired, the doubles a break
    // splits repaired; the break columns kept in the settings.
    void SetFlexFirstPeriod(int classId);
    void SwappForDouble(int classId);
    void SwapForBreak();
    void SetBRK();
    // "Set &Teachers" (hidden): a free teacher for each lesson without one.
    void cmdSetTeacher_Click();
    void setTeacherToFlex(int classId);
    // The older assignment: always the first free teacher.
    void SetTeachers(int classId);
    // The codes of the teachers busy in the column on the day, the row itself
    // left out: in the grid, and in the stored weeks of the classes not in it
    // when those are given.
    QStringList GetEmpID(int column, const QString& day, int row, const SwapBusy* stored = nullptr) const;
    // Cells from row 2 to lastRow and column 4 to lastColumn whose subject part is the short name.
    int CheckCount(int lastRow, int lastColumn, const QString& shortName) const;
    // Activities after the class's last break change places with single (or
    // paired) lessons before it, in the first division's week.
    void SwapActivity(int classId);
    // The subject of the cell last right-clicked goes into the first other
    // cell of the week block holding toSubject; teachers are then assigned.
    void Swapp(const QString& toSubject);
    QString msClickedSubject;
    // Every cell whose subject is in a teacher group of the class shows the
    // group's pairs; the sub-subjects' teachers down the first period column;
    // the hidden sub-subject list; the alternative generator ("Command3").
    void SetGroup(int classId);
    void SetSubSubjectTeachers();
    void LoadSubjects();
    void BuildTimeTableAlternative();
    // "0," and the texts of the filled period cells of rows firstRow to
    // firstRow + 4, columns 4 to 24, each followed by a comma; the last comma
    // dropped. Empty after a failure (a block past the grid's edge).
    QString GetCellList(int firstRow);
    // The earlier filling, over the slots of the earlier filler: ordinary
    // subjects from the first period of each day, last-period subjects from
    // the last period back, then the rest into the free cells.
    void SettoFlexOLD(int classId);
    // The grid columns of the class's teaching periods, breaks left out.
    QVector<int> teachingColumns(int classId) const;

    // The layout of the grid's rows from row 2.
    const QVector<LayoutRow>& layout() const { return m_layout; }
    // The grid row of a class division's day; -1 when the grid has none.
    int rowOf(int classId, const QString& division, int dayIndex) const;
    bool isPeriodCell(int row, int column) const;

    // Hand changes and the save: a teacher already teaching another class in
    // the period (in the grid or in a stored week of a class not in it).
    QStringList clashesOf(int row, int column) const;
    // The clashes of the cell, when there are any, and whether the user keeps it.
    bool keepDespiteClash(int row, int column);
    // Every teacher in two places at once, in the grid and against the stored
    // weeks as read now: "Teacher ABC: VII A and VIII B, Monday period 3".
    // The Save looks again inside its transaction and asks with clashLines.
    QStringList gridClashes() const;
    QStringList clashLines(const QVector<TeacherClash>& clashes) const;
    // The gaps of the grid's teachers (their lessons in the stored weeks of
    // the classes not in it counted too) and the holes of its divisions.
    WeekShape gridShape() const;
    QVector<DivisionWeek> gridDivisionWeeks() const;

protected:
    // The lists laid over a cell take no typing: Delete and every character
    // are dropped; Enter, "%" and "'" hide the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Whether something the generator needs is not set up, said in a message.
    bool saysWhatIsMissing(int classId);
    void giveCommandsToMainWindow();
    void layOut(int classId);
    void SetBreak();
    // The width that shows the text whole, at least `width`.
    int textFitting(int width, const QString& text) const;
    // The width of a period column's two headings (its description and its times).
    int headingWidth(const PeriodColumn& period) const;
    // Widens the period columns to their lessons, as far as the grid's width allows.
    void fitPeriodColumns();
    void generate(const QVector<int>& classIds);
    void writeEntries(int row, int column, const QVector<TeacherEntry>& entries);
    QVector<TeacherEntry> entriesAt(int row, int column) const;
    QTableWidgetItem* cell(int row, int column);
    QString textAt(int row, int column) const;
    void setCellText(int row, int column, const QString& text, const QStringList& codes = {});
    const LayoutRow* layoutRow(int row) const;
    int selectedClassId() const;
    QString cellDivision(int row) const;
    void showListOverCell(QComboBox* list);
    void hideLists();
    void swapCells(int rowA, int columnA, int rowB, int columnB);
    // The rearranging steps exchange two cells only when no teacher of either
    // would then teach in two places at once, in the grid or against a stored
    // week of a class not in it.
    bool swapMakesClash(int rowA, int columnA, int rowB, int columnB, const SwapBusy& stored) const;
    bool swapWithoutClash(int rowA, int columnA, int rowB, int columnB, const SwapBusy& stored);
    // What an exchange of two cells may worsen, counted where it can change
    // (timetable_swap_shape.cpp): the gaps of the cells' teachers on the
    // cells' days (their lessons in stored weeks of classes not in the grid
    // counted), the holes of the two rows, the periods of a subject beyond
    // two one after another there, and how far apart the days of the rows'
    // divisions are.
    struct SwapShape {
        int gaps = 0;
        int holes = 0;
        int beyondTwo = 0;
        int spread = 0;
    };
    SwapBusy storedBusy() const;
    SwapShape swapShape(int rowA, int columnA, int rowB, int columnB, const SubjectNames& names, const SwapBusy& stored) const;
    // The exchange, made only when no teacher then teaches in two places and
    // the week grows worse in none of those.
    bool swapKeepingShape(int rowA, int columnA, int rowB, int columnB, const SubjectNames& names, const SwapBusy& stored);
    QVector<int> blockDayRows(int classId, const QString& division, bool weekdaysOnly = false) const;
    QStringList classDivisions(int classId) const;
    void assignTeachers(int classId, bool firstOnly);

    struct TeacherPlace : LessonPlace {
        int row = -1;    // -1: a stored week
    };
    QVector<TeacherPlace> teacherPlaces(int onlyRow, int onlyColumn) const;
    QVector<TeacherPlace> storedPlaces() const;
    QString periodName(int column) const;
    QVector<int> gridClassIds() const;

    // The subjects the grid's lessons name, as they stood when the week was
    // laid out, generated or loaded: its Save names those.
    LessonSubjects m_lessonSubjects;
    QVector<PeriodColumn> m_columns;
    QVector<LayoutRow> m_layout;
    QHash<int, int> m_periodsOf;
    QStringList m_cutCodes;
    QString m_cutText;
};

} // namespace timetable
