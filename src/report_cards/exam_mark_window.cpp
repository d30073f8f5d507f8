/*
 * Fills, reads back and prints a secondary student's report card. Loading puts the stored card, or
 * default subject rows when none is found, into the grid and the six text boxes; saving gathers
 * the same cells and boxes into rows and texts and stores them under the chosen key. Ids travel as
 * item data behind the cell texts, so a column that loading leaves without its id cannot be saved
 * properly. Loading and saving both do nothing unless mbSecondary is set, and the prints take
 * their choices from one shared method.
 */
#include "report_cards/exam_mark_window.h"

#include "assessment/level_sections.h"
#include "platform/db/db_error.h"

#include "platform/report/report_control.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/report_card.h"
#include "report_cards/report_card_lists.h"
#include "report_cards/report_card_print.h"
#include "report_cards/window_widgets.h"
#include "shell/mod_main.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

// A free function, because the settings are an argument of the base class constructor and are
// needed before any member of the window exists.
ReportCardForm::Settings examMarkWindowSettings()
{
    ReportCardForm::Settings settings;
    settings.objectName = QStringLiteral("frmExamMarkII");
    settings.caption = QStringLiteral("Mark Sheet");
    settings.bannerText = QStringLiteral("M A R K   S H E E T");
    settings.errorTitle = QStringLiteral("EXAM MARKSHEET");
    settings.classList = classesAboveLevelQuery(assessment::kPrimaryLevelNumber);
    settings.sheetHeads = QStringLiteral("PrimaryRepHdr");
    // Reads sheetHeads, so that field must already be assigned.
    settings.studentList = sheetStudentsQuery(settings.sheetHeads);
    settings.noClassNote = assessment::noClassOfSectionNote(assessment::LevelSection::Secondary);
    // One entry for each of the seven secondary columns, in the order of the headings in
    // setFlexHeading; the two 0 entries stand at Subject ID and EMPID.
    settings.columnWidths = {0, 2500, 1500, -1, 750, 750, 0};
    settings.nameColumn = frmExamMarkII::SubjectColumn;
    settings.commentColumns = {frmExamMarkII::CommentColumn};
    settings.gradeColumns = {frmExamMarkII::GradeColumn, frmExamMarkII::TargetGradeColumn};
    settings.overlaysTakeCellHeight = true;
    return settings;
}

} // namespace

// The controls come first: the text boxes and chkFormat are null until buildSheetControls has run,
// and the overrides here use them without a check. Form_Load is called here and not left to the
// base constructor, during which calls to virtual methods would not yet reach this class.
frmExamMarkII::frmExamMarkII(QWidget* parent)
    : ReportCardForm(examMarkWindowSettings(), parent)
{
    buildSheetControls();
    Form_Load();
}

void frmExamMarkII::buildSheetControls()
{
    chkFormat = addFormatCheck([this] { chkFormat_Click(); });

    txtGeneralComments = namedWidget<QLineEdit>("txtGeneralComments", this);
    txtNT = namedWidget<QLineEdit>("txtNT", this);
    txtNTB = namedWidget<QLineEdit>("txtNTB", this);
    ui::feedsColumn(txtNT, QStringLiteral("PrimaryRepHdr"), QStringLiteral("vNextTerm"));
    ui::feedsColumn(txtNTB, QStringLiteral("PrimaryRepHdr"), QStringLiteral("vNextTermB"));
    txtDormrpt = namedWidget<QLineEdit>("txtDormrpt", this);
    txtDOSrpt = namedWidget<QLineEdit>("txtDOSrpt", this);
    txtHOSrpt = namedWidget<QLineEdit>("txtHOSrpt", this);
    // The order of the entries decides the place of each box in the layout, and the loop below
    // counts on exactly six of them.
    const struct {
        const char* label;
        QLineEdit* box;
    } boxes[] = {{"General Comments", txtGeneralComments},
                 {"Next Term Begins", txtNT},
                 {"Next term Boarders come at", txtNTB},
                 {"Dormitory Report", txtDormrpt},
                 {"Head of Secondary Studies Comment", txtDOSrpt},
                 {"Head of School Comment", txtHOSrpt}};
    auto* texts = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        // Three boxes to a line, each under its label. The division is done first, so i = 0 to 2
        // gives 0 and i = 3 to 5 gives 2; for i = 4 the label lands in row 2, column 1 and its box
        // in row 3, column 1.
        const int line = i / 3 * 2;
        texts->addWidget(new QLabel(QString::fromLatin1(boxes[i].label), this), line, i % 3);
        texts->addWidget(boxes[i].box, line + 1, i % 3);
    }
    // The general comments stand in the first column, which takes two shares of the width to one
    // for each of the others.
    texts->setColumnStretch(0, 2);
    texts->setColumnStretch(1, 1);
    texts->setColumnStretch(2, 1);
    belowGrid()->addLayout(texts);

    addScoreSheetButton();
    QPushButton* lastYear = addOprnButton(QStringLiteral("&Score Sheet (Last Year)"), QString());
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    connect(lastYear, &QPushButton::clicked, this, [this] { ChooseLastYearReportCard(); });
}

void frmExamMarkII::setFlexHeading()
{
    // The secondary layout sets its own column count; the other one below only relabels the first
    // five columns and leaves the count and the hidden columns as they are.
    if (mbSecondary) {
        flxGrid->setColumnCount(7);
        flxGrid->setHorizontalHeaderLabels(
            {"Subject ID", "Subjects", "Teachers", "Comments", "Grade", "Target Grade", "EMPID"});
        // Hidden but still needed: UpdateRecord reads the subject id and the teacher code back
        // from these two columns.
        flxGrid->setColumnHidden(SubjectIdColumn, true);
        flxGrid->setColumnHidden(TeacherCodeColumn, true);
        return;
    }
    const QStringList headings{"Admn No", "Subject", "Comment", "Achievement", "Effort"};
    for (int column = 0; column < int(headings.size()); ++column)
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

// Keeps the caption in step with the tick. The print reads the tick itself and not the caption, so
// ticked means both "Format I" here and formatOne in reportChoice.
void frmExamMarkII::chkFormat_Click()
{
    chkFormat->setText(chkFormat->isChecked() ? QStringLiteral("Format I") : QStringLiteral("Format II"));
}

// Leaves the other five texts standing, whereas clearSheetTexts empties all six.
void frmExamMarkII::clearEntryTexts()
{
    txtGeneralComments->clear();
}

void frmExamMarkII::clearSheetTexts()
{
    // A text box added to the window belongs in this list too, or its old text would stay behind
    // after a clear.
    for (QLineEdit* box : {txtGeneralComments, txtDormrpt, txtDOSrpt, txtHOSrpt, txtNT, txtNTB})
        box->clear();
}

void frmExamMarkII::LoadExamDetails()
{
    // Only a secondary class's card is shown; a student must be chosen.
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject) || !mbSecondary)
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        // Both reads come before ResetGrid, so an error thrown by either leaves the grid and texts
        // that were shown before untouched.
        const std::optional<StoredCard> card = findCard(database, key);
        const QVector<CardSubjectRow> rows = card ? card->rows : defaultCardSubjects(database, key);
        ResetGrid();
        // Without a stored card the texts are blank, which also removes whatever the previous
        // student's card had left in the boxes.
        const CardTexts texts = card ? card->texts : CardTexts();
        txtGeneralComments->setText(texts.generalComments.trimmed());
        txtDormrpt->setText(texts.dormitoryReport.trimmed());
        txtDOSrpt->setText(texts.directorReport.trimmed());
        txtHOSrpt->setText(texts.headOfSchoolReport.trimmed());
        txtNT->setText(texts.nextTerm.trimmed());
        txtNTB->setText(texts.nextTermBoarders.trimmed());
        for (const CardSubjectRow& subject : rows) {
            const int row = appendSheetRow();
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName.trimmed());
            if (subject.subjectGone)
                markGoneLine(row, subject.subjectId);
            setCell(row, TeacherColumn, subject.teacherName);
            // A teacher code of 0 means no teacher code: the cell is blank, but 0 is still kept as
            // its data and is read back as 0 on saving.
            setCell(row, TeacherCodeColumn, subject.teacherCode ? QString::number(subject.teacherCode) : QString(),
                    subject.teacherCode);
            setCell(row, CommentColumn, subject.commentText.trimmed(), subject.commentId);
            setCell(row, GradeColumn, subject.grade.trimmed());
            setCell(row, TargetGradeColumn, subject.targetGrade.trimmed());
            if (!card)
                showCommentToWrite(row, CommentColumn);
        }
        // Done after the loop, when the names of all the rows are in the grid.
        widenToNames({SubjectColumn, TeacherColumn});
    });
}

// The card is rebuilt from what the window shows. An error inside trap leaves saved false, so
// EndEdit is skipped and the entries stay open for another try.
void frmExamMarkII::UpdateRecord()
{
    if (!ValidInput() || !mbSecondary)
        return;
    const bool saved = trap([this] {
        // Edit asks for no assessment type, but a card stored without one
        // could never be found again.
        if (!isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        QVector<CardSubjectRow> rows;
        for (int row = 0; row < sheetRowCount(); ++row) {
            CardSubjectRow subject;
            // Only ids, the comment and the two grades are collected; the subject and teacher
            // names in the grid are for display and are not passed on.
            subject.subjectId = cellId(row, SubjectIdColumn).toInt();
            subject.teacherCode = cellId(row, TeacherCodeColumn).toInt();
            subject.commentId = cellId(row, CommentColumn).toInt();
            subject.commentText = cellText(row, CommentColumn);
            subject.grade = cellText(row, GradeColumn);
            subject.targetGrade = cellText(row, TargetGradeColumn);
            rows << subject;
        }
        CardTexts texts;
        texts.generalComments = txtGeneralComments->text();
        texts.nextTerm = txtNT->text();
        texts.nextTermBoarders = txtNTB->text();
        texts.dormitoryReport = txtDormrpt->text();
        texts.directorReport = txtDOSrpt->text();
        texts.headOfSchoolReport = txtHOSrpt->text();
        // The rows hold just the lines still in the grid, so the lines taken out are handed over
        // separately.
        saveSecondaryCard(modMain::gcnMain(), chosenCardKey(), texts, rows, takenOutLines());
    });
    // Editing ends only after a successful save.
    if (!saved)
        return;
    EndEdit();
}

ReportCardChoice frmExamMarkII::reportChoice() const
{
    ReportCardChoice choice;
    // The shared choices are filled in first and this window's own two are set after them, so
    // these two have the last word.
    fillCardChoice(choice);
    choice.secondary = mbSecondary;
    choice.formatOne = chkFormat->isChecked();
    return choice;
}

void frmExamMarkII::ChooseReportCard()
{
    // The namespace is spelled out because the method of the same name hides the free function.
    trap([this] { report_cards::ChooseReportCard(*rptMark, reportChoice()); });
}

void frmExamMarkII::ChooseLastYearReportCard()
{
    // The choices are the same as for this year's card; only the function called differs.
    trap([this] { report_cards::ChooseLastYearReportCard(*rptMark, reportChoice()); });
}

} // namespace report_cards

#include "moc_exam_mark_window.cpp"
