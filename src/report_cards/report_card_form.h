#pragma once

#include "platform/db/bound_query.h"
#include "platform/report/report_fwd.h"
#include "platform/ui/operation_row.h"
#include "report_cards/grade_service.h"
#include "report_cards/report_card.h"

#include <QComboBox>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace ui {
class LookupCombo;
}

namespace report_cards {

struct ReportCardChoice;

// The grade list over a grade cell: a combo box that says when its list is
// about to drop down.
class GradeCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

signals:
    void droppingDown();
};

// The grid columns of the primary and the secondary card windows: the
// subject, its teacher, a comment and a grade. The subject id and the
// teacher's code are also the item data of their (hidden) cells.
struct CardGridColumns {
    enum Column {
        SubjectIdColumn = 0,
        SubjectColumn = 1,
        TeacherColumn = 2,
        CommentColumn = 3,
        GradeColumn = 4,
        TeacherCodeColumn = 6,
    };
};

// The report-card window family: the selectors of class, division, term,
// assessment type, student and (hidden) group; the grid flxGrid with its
// overlays (comment list cmbCell, grade list cmbGrade, mark box txtCell); the
// operation buttons cmdOprn (Edit, Save, Cancel, Exit, then the member's own);
// the browsing and editing states; the banner. A member gives its settings,
// its grid layout, its loading and saving, and adds what it has besides.
//
// Grid rows: the headings are the grid's header; data rows start at 0 and one
// empty row always stands below the last of them.
class ReportCardForm : public QWidget {
    Q_OBJECT
public:
    // Columns of a mark-entry layout (one student per row); -1 where the
    // layout has no such column. The mark check and the grade operations act
    // only on the columns a layout has.
    struct MarkColumns {
        int admnNo = -1;
        int mark = -1;
        int maximum = -1;
        int passMark = -1;
        int examGrade = -1;
        int termGrade = -1;
        int yearGrade = -1;
        int examTotalGrade = -1;
        int termTotalGrade = -1;
        int yearTotalGrade = -1;
        // A row whose cell here is empty takes every key into the mark box
        // unchecked; -1: the mark column.
        int keyFilter = -1;
        // The first key typed into an empty cell is checked too.
        bool filterEmptyCell = false;
    };

    struct Settings {
        QString objectName;
        QString caption;
        QString bannerText;
        QString errorTitle;        // the title of every failure box
        db::BoundQuery classList;  // id and name of the classes served
        // The table of the heads of the sheets the window opens: the division
        // and assessment type lists reach the stored sheets of gone ones
        // (stored_sheet_lists.h), as the student list given must.
        QString sheetHeads;
        // Shown under the selectors while the class list is empty: which
        // classes the window lists and where they are set up; empty: nothing.
        QString noClassNote;
        // Grid layout: column widths in twips (-1: half the grid's width),
        // hidden columns, and the columns the overlays serve.
        QVector<int> columnWidths;
        QVector<int> hiddenColumns;
        int nameColumn = 1;  // a row whose cell here is empty gets no overlay
        QVector<int> commentColumns;
        QVector<int> gradeColumns;
        // The columns the mark box txtCell is laid over while editing.
        QVector<int> textColumns;
        MarkColumns marks;
        // The rules the grade operations grade by.
        GradeRules gradeRules = kReportCardGradeRules;
        // The window's client area in twips.
        QSize clientTwips{11850, 7935};
        // The student selector: its label, the message of Edit without a
        // student, and its list (admission number and name; placeholders year
        // id, class id, division letter, as cardStudentsQuery).
        QString studentLabel = QStringLiteral("Student :");
        QString noStudentMessage = QStringLiteral("Select Student from the given list!!");
        db::BoundQuery studentList = cardStudentsQuery();
        // The list the student selector's ids are keys of: the pupils (the
        // list's third column their first names, the words a save compares),
        // or a list registered with db::registerCodeTable ("Subjects").
        QString studentCodeTable = QStringLiteral("Students");
        // A class pick also lists the students of the division it shows.
        bool studentsFollowClass = false;
        // Choosing an assessment type with no student chosen shows this
        // message (after the class and division checks) and loads nothing;
        // empty: the load goes on.
        QString loadNoStudentMessage;
        // A class pick also runs the mark set-up, for the first assessment
        // type of the list.
        bool markSetupOnClassPick = false;
        // The four buttons Edit, Save, Cancel, Exit; further ones are the member's.
        struct OprnButton {
            QString caption;
            QString toolTip;
            bool picture = true;
        };
        QVector<OprnButton> buttons = familyButtons();
        // The buttons stand one under another to the right of the grid, not
        // in a bar below it.
        bool buttonsBesideGrid = false;
        // Cancel stays enabled while browsing.
        bool cancelWhileBrowsing = false;
        // The status bar sbrMark with its one fixed text.
        bool statusBar = true;
        // The banner's heading recoloured every half second; otherwise white.
        bool headingFlashes = true;
        // Pixels the Score Sheet button is widened by beyond its text.
        int scoreSheetPadding = 0;
        // The sheet head table NewMarkId reads the largest MarkID of; empty:
        // the window keeps no numbered sheets.
        QString markHeadTable;
        // The comment and grade lists are as high as the cell they cover.
        bool overlaysTakeCellHeight = false;
        // Entering a cell also hides the comment and grade lists, so none
        // stays open over another cell.
        bool listsHideOnEnter = false;
        // The title of Edit's messages about a missing choice.
        QString editTitle = QStringLiteral("Mark Setup");
        // The grade list a grade cell offers when entered.
        QStringList gradeLetters{"A", "B", "C", "D", "E", "F", "N"};

        static QVector<OprnButton> familyButtons();
    };

    static constexpr int IdRole = Qt::UserRole;

    // Banner
    QWidget* picHeader = nullptr;
    QLabel* lblZone = nullptr;
    QTimer* Timer2 = nullptr;
    // Selectors
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // Settings::noClassNote, shown while no class is listed.
    QLabel* lblNoClass = nullptr;
    ui::LookupCombo* dbcClass = nullptr;     // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr;  // item data: the division letter
    ui::LookupCombo* dbcTerm = nullptr;      // item data: the term id
    ui::LookupCombo* dbcExamType = nullptr;  // item data: the assessment-type id
    ui::LookupCombo* dbcSubject = nullptr;   // the student; item data: the admission number
    ui::LookupCombo* dbcGroup = nullptr;     // hidden; item data: the group id
    // Grid and overlays
    QTableWidget* flxGrid = nullptr;
    QLineEdit* txtCell = nullptr;
    ui::LookupCombo* cmbCell = nullptr;  // item data: the comment id
    GradeCombo* cmbGrade = nullptr;
    // Buttons and status bar
    QWidget* pctToolBtn = nullptr;
    ui::OperationRow cmdOprn;
    QStatusBar* sbrMark = nullptr;
    // What Score Sheet and the member's other prints print through.
    std::unique_ptr<report::ReportControl> rptMark;

    bool mbEditing = false;
    bool mbSecondary = false;

    enum Button { EditButton = 0, SaveButton = 1, CancelButton = 2, ExitButton = 3, ScoreSheetButton = 4 };

    // mnEditMode: 1 while editing, 0 while browsing.
    int mnEditMode() const { return mbEditing ? 1 : 0; }
    // The id the next saved sheet takes: the largest MarkID of the head table
    // (Settings::markHeadTable) plus one, 1 for an empty table; 0 (after the
    // failure box) when it cannot be read or would pass the 32-bit range.
    int NewMarkId();
    // "&Score Sheet": the member's print of the chosen sheet or cards; by
    // default nothing.
    virtual void PrintReportCard() {}

    const Settings& settings() const { return m_settings; }

    // The buttons
    void cmdOprn_Click(int index);
    // Virtual: a member that unlocks more than the grid for editing adds it.
    virtual void StartEdit();
    virtual void Cancel();
    void CloseWindow();
    virtual void UpdateRecord() = 0;
    // What a save that went through leaves: browsing, the grid disabled.
    void EndEdit();

    void ResetEntry();
    void LockSelectors(bool locked);
    // Virtual: a member with buttons of its own sets them with the family's.
    virtual void SetEditButtons(ui::EntryMode mode);

    // Selector picks
    // Virtual: a member whose picks chain differently gives its own.
    virtual void dbcClass_Click();
    virtual void dbcDivision_Click();
    virtual void dbcSubject_Click();
    virtual void dbcTerm_Click();
    virtual void dbcExamType_Click();
    void dbcGroup_Click();
    // mbSecondary: whether the chosen class is a secondary class (level above
    // 2); false with no class chosen. Run at opening and on a class pick.
    void SetSecondaryFlag();

    // Loading and the grid's headings, as the member lays its sheet out.
    virtual void LoadExamDetails() = 0;
    virtual void setFlexHeading() = 0;
    // The family's mark check: true when saving may go on. A mark or maximum
    // that is no mark (markRefusal) is refused first, naming the row and the
    // column, with that cell made current; then marks above their maximum.
    virtual bool ValidInput();
    // Mark set-up for the chosen assessment type, class and group; none for
    // an assessment type listed as gone under an earlier release.
    void ChkExamType();
    // The same for the given assessment type.
    void ChkExamType(int examTypeId);

    // The comment list cmbCell read again: every comment's text with its id
    // as item data. Run at opening.
    void LoadComments();

    // Cell editing
    void flxGrid_EnterCell();
    void cmbCell_Click(int index);
    void cmbGrade_Click(int index);
    void cmbGrade_DropDown();
    void txtCell_Change();
    // Key codes as the window system gives them (13 Enter, 38 Up, 40 Down);
    // shift 2 is Ctrl alone. A key press returns true when it swallowed the key.
    void txtCell_KeyDown(int keyCode, int shift);
    bool txtCell_KeyPress(int keyChar);
    virtual void txtCell_LostFocus();
    virtual void SetMarkColour();

    // The grade operations of a mark-entry layout, on a grid row.
    void CalcExamGrade();
    void CalcTermGrade();
    void CalcYearGrade();
    void CalcExamTotalGrade();
    void CalcTermTotalGrade();
    void CalcYearTotalGrade();
    void UpdateTermGrade(int row);
    void UpdateYearGrade(int row);
    void UpdateExamTotalGrade(int row);
    void UpdateTermTotalGrade(int row);
    void UpdateYearTotalGrade(int row);

    // Grid cells: the text (empty for a cell never written) and the id kept
    // in the cell's item data.
    QString cellText(int row, int column) const;
    QVariant cellId(int row, int column) const;
    void setCell(int row, int column, const QString& text, const QVariant& id = QVariant());
    // The rows holding a sheet's entries: every row but the empty last one.
    int sheetRowCount() const;

    // Delete on a line marked gone (markGoneLine), while editing: asks, then
    // takes the line out of the grid; the save removes it from the sheet.
    void TakeOutGoneLine();

    ~ReportCardForm() override;

protected:
    ReportCardForm(Settings settings, QWidget* parent);

    // Opening: run by the member at the end of its constructor.
    void Form_Load();
    // The grid emptied to its empty row, laid out and headed.
    void ResetGrid();
    void emptyGrid();
    // A new data row above the empty last row; its index.
    int appendSheetRow();
    // A new sheet's comment cell, still to be written: drawn in blue.
    void showCommentToWrite(int row, int column);
    // A stored line of a subject gone under an earlier release (named by its
    // words in the name column): marked, and offered to TakeOutGoneLine.
    void markGoneLine(int row, int subjectId);
    // The subjects of the gone lines taken out since the sheet was laid out,
    // for a save that leaves the lines it is not given as they are.
    QList<int> takenOutLines() const { return m_takenOutLines; }

    // The flags read from the chosen class's level, at opening and on a class
    // pick before the grid is laid out again: SetSecondaryFlag, and what a
    // member reads besides.
    virtual void SetClassFlags() { SetSecondaryFlag(); }
    // Whether entering the cell of this column offers the grade list (in
    // editing, on a row with a name).
    virtual bool offersGradeList(int column) const { return m_settings.gradeColumns.contains(column); }
    // Whether entering this cell lays the mark box over it (in editing, on a
    // row with a name).
    virtual bool offersTextEditor(int row, int column) const
    {
        Q_UNUSED(row);
        return m_settings.textColumns.contains(column);
    }
    // The grade list laid over the current cell, showing its text.
    void ShowGradeList();

    // What ResetEntry and Cancel empty of the member's own boxes.
    virtual void clearEntryTexts() {}
    virtual void clearSheetTexts() {}
    // The mark sheet a grid row is edited in, for the grade operations;
    // nothing for a layout that keeps no marks.
    virtual std::optional<SheetScope> sheetScope(int row) const;
    // Whether Enter, Up and Down in the mark box stop on the row with "Mark
    // secured should be less than Max.Mark": by default when the row's
    // maximum is below the typed mark (a text that is no mark counting 0:
    // the save refuses it).
    virtual bool typedMarkRefused(int row) const;

    // A further operation button in the button bar, given the next index.
    QPushButton* addOprnButton(const QString& caption, const QString& toolTip);
    // "&Score Sheet" (ScoreSheetButton, the button after Exit), running
    // PrintReportCard; made where it stands in the window's tab order.
    QPushButton* addScoreSheetButton();
    // The card format choice chkFormat in Frame1 ("Format I", checked); a click runs onClick.
    QCheckBox* addFormatCheck(const std::function<void()>& onClick);
    // Where a member places its own controls.
    QGridLayout* frame1Layout() const { return m_frame1Layout; }
    QVBoxLayout* belowGrid() const { return m_belowGrid; }

    // Runs work, showing a failure with the window's title; true when it ran through.
    bool trap(const std::function<void()>& work) const;
    // The selectors' chosen ids; an invalid QVariant when none is chosen.
    int chosenClassId() const;
    // The division chosen, as stored (the list may show one gone by its words).
    QString chosenDivision() const;
    // The chosen card for printing: class, division, student, term and
    // assessment type by name, the signed-in year.
    void fillCardChoice(ReportCardChoice& choice) const;
    // Names longer than their column widen it rather than being cut.
    void widenToNames(std::initializer_list<int> columns);
    int chosenGroupId() const;
    int chosenExamTypeId() const;
    // The chosen term's id in the signed-in year, found by the term's name.
    // Throws when the year has no term of that name.
    int chosenTermIdInYear() const;
    bool isChosen(const QComboBox* selector) const;
    // The chosen class, division, term (in the signed-in year), student,
    // assessment type and the signed-in year. Throws as chosenTermIdInYear.
    ReportCardKey chosenCardKey() const;
    // The class, the term `termId`, the assessment type and the student (or
    // the subject of a sheet listing subjects) as the selectors show them
    // chosen, for the save to compare with the entries their numbers name then.
    ShownCard shownChoices(int termId) const;

private:
    void buildControls();
    void showNoClassNote();
    void FillDivisionList();
    void FillStudentList();
    void FillGroupList();
    void Timer2_Timer();
    void ShowCommentList();
    // A list laid over the current cell of a row with a name, showing the
    // cell's text (selectShownText: as its chosen entry too); the cell is
    // kept as the one the list's pick goes to.
    void showListOverCell(QComboBox* list, int& pickRow, int& pickColumn, bool selectShownText);
    void ShowTextEditor();
    void placeOverlay(QWidget* overlay, int row, int column);
    // The current cell of a row with a name, `overlay` laid over it; false
    // (nothing laid) when there is none.
    bool overlayCurrentCell(QWidget* overlay, int& row, int& column);
    // Hides an overlay; one holding the focus hands it to the grid first, so
    // the focus does not move on along the grid to another cell.
    void hideOverlay(QWidget* overlay);
    void AlignCellText(int row, int column);
    void MoveCell(int keyCode, int shift);
    // The grade of a scope for the current row into its column (none: no change).
    void calcGrade(GradeScope scope, int column);
    using GradeOf = std::function<QString(db::Database&, const SheetScope&, const EditedMark&)>;
    void calcGrade(int column, const GradeOf& grade);
    void updateGrade(GradeScope scope, int row, int column);
    void fillGradeLetters();

    Settings m_settings;
    QGridLayout* m_frame1Layout = nullptr;
    QVBoxLayout* m_belowGrid = nullptr;
    QBoxLayout* m_buttonRow = nullptr;
    // The cell each list overlay was laid over: a pick writes there.
    int m_commentRow = -1;
    int m_commentColumn = -1;
    int m_gradeRow = -1;
    int m_gradeColumn = -1;
    QList<int> m_takenOutLines;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace report_cards
