/*
 * Runs the primary mark sheet window on top of the report-card form. The chosen class and the
 * format box together set mbFormatI, which decides the grid's columns, where the grade list opens
 * and what a save stores. Loading fills the grid from the stored sheet or from proposed rows, and
 * saving reads the grid and text boxes back as the sheet's whole content. The grid must be laid
 * out for the current flag before rows are loaded or read, because the teacher's code sits in a
 * different column in each format.
 */
#include "report_cards/primary_mark_window.h"

#include "platform/report/report_control.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/mark_sheet_settings.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/report_card_print.h"
#include "shell/mod_main.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

ReportCardForm::Settings primarySettings()
{
    ReportCardForm::Settings settings = markSheetSettings(SheetSection::Primary);
    settings.columnWidths = {0, 2500, 1500, -1, 750, 750, 0};
    settings.nameColumn = frmPrimaryMark::SubjectColumn;
    settings.commentColumns = {frmPrimaryMark::CommentColumn};
    settings.gradeColumns = {frmPrimaryMark::GradeColumn, frmPrimaryMark::EffortColumn};
    settings.listsHideOnEnter = true;
    return settings;
}

} // namespace

frmPrimaryMark::frmPrimaryMark(QWidget* parent)
    : ReportCardForm(primarySettings(), parent)
{
    // The controls must exist before Form_Load runs. It is called here and not in the base
    // constructor, where virtual calls would not yet reach this class's overrides.
    addScoreSheetButton();
    buildSheetControls();
    Form_Load();
}

void frmPrimaryMark::buildSheetControls()
{
    chkFormat = addFormatCheck([this] { chkFormat_Click(); });

    txtGeneralComments = new QPlainTextEdit(this);
    txtGeneralComments->setObjectName(QStringLiteral("txtGeneralComments"));
    // Room for three lines of text plus 12 pixels: a line spacing of 16 gives 60.
    txtGeneralComments->setFixedHeight(txtGeneralComments->fontMetrics().lineSpacing() * 3 + 12);
    txtNT = new QLineEdit(this);
    txtNT->setObjectName(QStringLiteral("txtNT"));
    txtNTB = new QLineEdit(this);
    txtNTB->setObjectName(QStringLiteral("txtNTB"));
    ui::feedsColumn(txtNT, QStringLiteral("PrimaryMarkHead"), QStringLiteral("vNextTerm"));
    ui::feedsColumn(txtNTB, QStringLiteral("PrimaryMarkHead"), QStringLiteral("vNextTermB"));
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("General Comments"), this), 0, 0);
    texts->addWidget(txtGeneralComments, 1, 0, 3, 1);
    texts->addWidget(new QLabel(QStringLiteral("Next Term Begins"), this), 0, 1);
    texts->addWidget(txtNT, 1, 1);
    texts->addWidget(new QLabel(QStringLiteral("Next term Boarders come at"), this), 2, 1);
    texts->addWidget(txtNTB, 3, 1);
    texts->setColumnStretch(0, 3);
    texts->setColumnStretch(1, 2);
    belowGrid()->addLayout(texts);

    ui::setTabChain({dbcClass, dbcDivision, dbcTerm, dbcExamType, dbcSubject, chkFormat, txtGeneralComments, txtNT, txtNTB});
}

int frmPrimaryMark::teacherCodeColumn() const
{
    return mbFormatI ? int(TeacherCodeColumn) : int(FormatTwoTeacherCodeColumn);
}

void frmPrimaryMark::SetClassFlags()
{
    SetSecondaryFlag();
    SetFormatFlag();
}

void frmPrimaryMark::SetFormatFlag()
{
    // Cleared first, so that no chosen class or a failed level query leaves format II.
    mbFormatI = false;
    if (!isChosen(dbcClass))
        return;
    trap([this] {
        // The format is read from the box's caption, not its check state. The whole caption is
        // compared because "FORMAT II" starts with "FORMAT I". A class that is not primary stays
        // in format II whatever the box says.
        const QString caption = chkFormat->text().trimmed().toUpper();
        mbFormatI = isPrimaryClass(modMain::gcnMain(), chosenClassId()) && caption == QStringLiteral("FORMAT I");
    });
}

bool frmPrimaryMark::offersGradeList(int column) const
{
    // In format II column 4 holds the teacher's code, so a grade picked there would overwrite it.
    return mbFormatI && (column == GradeColumn || column == EffortColumn);
}

void frmPrimaryMark::setFlexHeading()
{
    if (mbFormatI) {
        // Taken before the count changes. A grid coming from format II has 5 columns, so the loop
        // below sets only column 5, to 750 / 15 = 50; a grid that already has seven keeps its
        // widths.
        const int before = flxGrid->columnCount();
        flxGrid->setColumnCount(7);
        flxGrid->setHorizontalHeaderLabels(
            {"Subject ID", "Subjects", "Teachers", "Comments", "Achievement", "Effort", "EMPID"});
        flxGrid->setColumnHidden(SubjectIdColumn, true);
        flxGrid->setColumnHidden(TeacherCodeColumn, true);
        // Columns given back after format II take their widths again.
        for (int column = before; column < 6; ++column)
            flxGrid->setColumnWidth(column, 750 / 15);
        return;
    }
    // Drops columns 5 and 6. Column 4 stays and now holds the teacher's code, under an empty
    // heading.
    flxGrid->setColumnCount(5);
    flxGrid->setHorizontalHeaderLabels({"Subject ID", "Subjects", "Teachers", "Comments", ""});
    flxGrid->setColumnHidden(SubjectIdColumn, true);
}

void frmPrimaryMark::chkFormat_Click()
{
    // The caption changes first because SetFormatFlag reads it. The grid is emptied while the flag
    // still matches its rows, and reset once the new flag is known.
    chkFormat->setText(chkFormat->isChecked() ? QStringLiteral("Format I") : QStringLiteral("Format II"));
    emptyGrid();
    SetFormatFlag();
    ResetGrid();
    if (!isChosen(dbcExamType))
        dbcExamType_Click();
    else
        LoadExamDetails();
}

void frmPrimaryMark::clearEntryTexts()
{
    // The two next-term boxes keep their text here; clearSheetTexts empties them as well.
    txtGeneralComments->clear();
}

void frmPrimaryMark::clearSheetTexts()
{
    txtGeneralComments->clear();
    txtNT->clear();
    txtNTB->clear();
}

void frmPrimaryMark::LoadExamDetails()
{
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject))
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        // Both reads come before ResetGrid, so a failing query leaves the grid as it was.
        const std::optional<PrimarySheet> sheet = findPrimarySheet(database, key);
        const QVector<PrimarySheetRow> rows = sheet ? sheet->rows : newPrimarySheetRows(database, key);
        ResetGrid();
        if (!sheet)
            clearSheetTexts();
        if (rows.isEmpty())
            return;
        if (sheet) {
            txtGeneralComments->setPlainText(sheet->texts.generalComments);
            txtNT->setText(sheet->texts.nextTerm);
            txtNTB->setText(sheet->texts.nextTermBoarders);
        }
        const int codeColumn = teacherCodeColumn();
        for (const PrimarySheetRow& subject : rows) {
            const int row = appendSheetRow();
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName);
            if (subject.subjectGone)
                markGoneLine(row, subject.subjectId);
            setCell(row, CommentColumn, subject.comment);
            if (mbFormatI) {
                setCell(row, GradeColumn, subject.grade);
                setCell(row, EffortColumn, subject.targetGrade);
            }
            // Code 0 means no teacher: the code cell is not filled, and UpdateRecord reads it back
            // as 0.
            if (subject.teacherCode != 0) {
                setCell(row, TeacherColumn, subject.teacherName);
                setCell(row, codeColumn, QString::number(subject.teacherCode), subject.teacherCode);
            } else {
                setCell(row, TeacherColumn, QString());
            }
            // For proposed rows only; a stored comment is shown as it is, even when empty.
            if (!sheet)
                showCommentToWrite(row, CommentColumn);
        }
        // Comes after the loop because the widths depend on the names now in the grid.
        widenToNames({SubjectColumn, TeacherColumn});
    });
}

void frmPrimaryMark::UpdateRecord()
{
    if (!ValidInput())
        return;
    // A failure inside makes trap return false. The method then leaves before EndEdit, so editing
    // stays on and the entries remain in the grid.
    const bool saved = trap([this] {
        const int codeColumn = teacherCodeColumn();
        QVector<PrimarySheetRow> rows;
        for (int row = 0; row < sheetRowCount(); ++row) {
            PrimarySheetRow subject;
            subject.subjectId = cellText(row, SubjectIdColumn).toInt();
            subject.teacherCode = cellText(row, codeColumn).trimmed().toInt();
            subject.comment = cellText(row, CommentColumn);
            // In format II both grades stay empty here, and savePrimarySheet stores dashes for
            // them.
            if (mbFormatI) {
                subject.grade = cellText(row, GradeColumn);
                subject.targetGrade = cellText(row, EffortColumn);
            }
            rows << subject;
        }
        PrimarySheetTexts texts;
        texts.generalComments = txtGeneralComments->toPlainText();
        texts.nextTerm = txtNT->text();
        texts.nextTermBoarders = txtNTB->text();
        savePrimarySheet(modMain::gcnMain(), chosenCardKey(), mbFormatI, texts, rows);
    });
    if (!saved)
        return;
    EndEdit();
}

void frmPrimaryMark::PrintReportCard()
{
    ReportCardChoice choice;
    fillCardChoice(choice);
    // Printing follows the box alone, not mbFormatI, which is also false for a class that is not
    // primary.
    choice.formatOne = chkFormat->isChecked();
    lastPreview = ChoosePrimaryReportCard(*rptMark, choice);
}

} // namespace report_cards

#include "moc_primary_mark_window.cpp"
