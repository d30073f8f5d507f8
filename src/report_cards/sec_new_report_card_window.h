#pragma once

#include "platform/report/report_fwd.h"
#include "report_cards/report_card.h"
#include "report_cards/sec_new_report_card.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// "Secondary Report Card": one secondary student's newer report card for a
// class, division, term and assessment type of the signed-in year: per
// subject the achievement grade, target grade and comment, the class
// teacher's comment, the topics covered; the subject's work habits graded in
// frmSecRptWrkHabit; the card printed.
class frmSecNewRpt : public QWidget {
    Q_OBJECT
public:
    explicit frmSecNewRpt(QWidget* parent = nullptr);
    ~frmSecNewRpt() override;

    // The subject grid's columns. The subject id and the teacher's code are
    // also the item data (UserRole) of their cells, the comment's id that of
    // the comment.
    enum Column {
        SubjectColumn = 0,
        TeacherColumn = 1,
        GradeColumn = 2,
        TargetColumn = 3,
        SubjectIdColumn = 4,
        TeacherIdColumn = 5,
        CommentColumn = 6
    };
    // The topics grid's columns; the ids are the cells' item data too.
    enum TopicColumn { TopicListColumn = 0, TopicNumberColumn = 1, TopicTextColumn = 2 };

    QWidget* picHeader = nullptr;
    QLabel* lblZone = nullptr;
    ui::LookupCombo* dbcClass = nullptr;     // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr;  // item data: the division letter
    ui::LookupCombo* dbcTerm = nullptr;      // item data: the term id
    ui::LookupCombo* dbcExamType = nullptr;  // item data: the assessment-type id
    ui::LookupCombo* dbcStudent = nullptr;   // item data: the admission number
    QTableWidget* flxGrid = nullptr;         // data rows from 0; the headings are its header
    // Says which of the exam, grade and comment lists are empty and where each is set up.
    QLabel* lblEmptyLists = nullptr;
    QGroupBox* fraTopics = nullptr;
    QTableWidget* msfGridTopicCovered = nullptr;
    QGroupBox* fraComment = nullptr;
    QPlainTextEdit* txtClsTeachComment = nullptr;
    ui::LookupCombo* cmbGrade = nullptr;  // laid over a grade cell while editing
    ui::LookupCombo* cmbCell = nullptr;   // laid over a comment cell while editing; item data: the comment id
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdWrkHabits = nullptr;
    QPushButton* cmdScoreSheet = nullptr;
    QPushButton* cmdLastYrScoreSheet = nullptr;
    std::unique_ptr<report::ReportControl> rptMark;

    QString msTitle;
    bool mbEditing = false;

    // Handlers
    void dbcClass_Click();
    void dbcDivision_Click();
    void dbcStudent_Click();
    // A term or assessment type picked with all five chosen loads that card.
    void dbcTerm_Click();
    void dbcExamType_Click();
    void flxGrid_RowColChange();
    void flxGrid_EnterCell();
    void cmbGrade_Click();
    void cmbCell_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdWrkHabits_Click();
    void cmdScoreSheet_Click();

    // Procedures
    void LoadGradeList();
    void LoadDivisions();
    void LoadStudents();
    void LoadSubjects();
    void LoadReportCard();
    void LoadTopics();
    void SaveReportCard();
    void SetButtons();
    void PrintReportCard();
    // lblEmptyLists shown for the lists that are empty now.
    void showEmptyLists();

    // The five choices made: class, division, term, assessment type, student.
    bool allChosen() const;
    // The card the five choices name, in the signed-in year, with its class,
    // term, assessment type and pupil as the lists show them (key.shown).
    ReportCardKey chosenKey() const;

    QString cellText(int row, int column) const;
    // The grid's rows as the card saves them.
    QVector<SecNewCardEntry> gridEntries() const;
    // Delete on a row of a subject gone under an earlier release, while
    // editing: asks, then takes the row out of the grid; Save removes the
    // card's row of that subject and its work-habit grades.
    void TakeOutGoneLine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SetSubjectGridHeading();
    void SetTopicGridHeading();
    void ShowGradeList();
    void ShowCommentList();
    void placeOverlay(QComboBox* overlay, int row, int column);
    void hideOverlays();
    void setCell(QTableWidget* grid, int row, int column, const QString& text, const QVariant& id = QVariant());
    // Runs work, showing a failure under the window's title; true when it ran through.
    bool trap(const std::function<void()>& work) const;
    // The cell each overlay was laid over: a pick writes there.
    int m_overlayRow = -1;
    int m_overlayColumn = -1;
    // The gone subjects taken out since the grid was filled.
    QList<int> m_takenOutLines;
};

} // namespace report_cards
