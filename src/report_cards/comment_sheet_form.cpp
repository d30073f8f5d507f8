/*
 * Runs a window for one student's comments on each subject plus one general comment. The base form
 * supplies the selectors, grid and edit cycle, while the callbacks in m_kind find, save and print
 * the sheet, so nothing here depends on where a kind is stored. Loading puts the subject and
 * comment ids into the grid cells as item data, and saving reads those same ids back, which makes
 * the grid the working copy between the two. Loading, saving and printing run inside trap, and a
 * save ends the edit only when trap reports success.
 */
#include "report_cards/comment_sheet_form.h"

#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace report_cards {

ReportCardForm::Settings commentSheetSettings(const QString& objectName, const QString& errorTitle,
                                              const QString& sheetHeads)
{
    ReportCardForm::Settings settings;
    settings.objectName = objectName;
    settings.caption = QStringLiteral("Mark Sheet");
    settings.bannerText = QStringLiteral("M A R K   S H E E T");
    settings.errorTitle = errorTitle;
    // Every class, whatever its level; every student of the division, on the roll or not.
    settings.classList = receptionClassesQuery();
    settings.sheetHeads = sheetHeads;
    settings.studentList = receptionStudentsQuery(sheetHeads);
    // One width for each value of the Column enum, in its order; the 0 belongs to the subject id
    // column, which carries ids and is not meant to be seen.
    settings.columnWidths = {0, 2500, -1};
    settings.nameColumn = CommentSheetForm::SubjectColumn;
    settings.commentColumns = {CommentSheetForm::CommentColumn};
    settings.studentsFollowClass = true;
    settings.markSetupOnClassPick = true;
    settings.buttons = {{QStringLiteral("Edit"), QString(), false},
                        {QStringLiteral("Update"), QString(), false},
                        {QStringLiteral("Cancel"), QString(), false},
                        {QStringLiteral("Close"), QString(), false}};
    settings.buttonsBesideGrid = true;
    settings.cancelWhileBrowsing = true;
    settings.overlaysTakeCellHeight = true;
    return settings;
}

// The base is initialised before m_kind, so kind.settings is read while kind is still whole and
// only then is kind moved from. The controls are built before Form_Load because the clearing and
// loading overrides dereference txtGeneralComments, which is null until then.
CommentSheetForm::CommentSheetForm(CommentSheetKind kind, QWidget* parent)
    : ReportCardForm(kind.settings, parent),
      m_kind(std::move(kind))
{
    buildSheetControls();
    Form_Load();
}

void CommentSheetForm::buildSheetControls()
{
    pctToolBtn->setObjectName(QStringLiteral("picToolBox"));
    auto* label = new QLabel(QStringLiteral("General Comments"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtGeneralComments = new QLineEdit(this);
    txtGeneralComments->setObjectName(QStringLiteral("txtGeneralComments"));
    belowGrid()->addWidget(label);
    belowGrid()->addWidget(txtGeneralComments);

    QPushButton* scoreSheet = addScoreSheetButton();
    if (m_kind.printStandsApart) {
        // The spacing goes in at the button's own index, which pushes the button down and leaves
        // 16 pixels above it. A tool box whose layout is not a box layout gives a null cast and
        // simply gets no gap.
        if (auto* column = qobject_cast<QBoxLayout*>(pctToolBtn->layout()))
            column->insertSpacing(column->indexOf(scoreSheet), 16);
    }
}

void CommentSheetForm::setFlexHeading()
{
    // The position in the list is the grid column, so the order has to follow the Column enum.
    const QStringList headings{"Admn No", "Subject:", "Comment:"};
    for (int column = 0; column < int(headings.size()); ++column)
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

void CommentSheetForm::clearEntryTexts()
{
    txtGeneralComments->clear();
}

void CommentSheetForm::clearSheetTexts()
{
    txtGeneralComments->clear();
}

// Fills the grid from the stored sheet, or from the class's subjects when findSheet returns
// nothing. Without an assessment type and an entry in dbcSubject there is no complete key, and the
// window is left as it stands.
void CommentSheetForm::LoadExamDetails()
{
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject))
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        // Both lookups come before the grid is reset, so one that throws leaves the earlier lines
        // and general comment on display.
        const std::optional<StoredCommentSheet> sheet = m_kind.findSheet(database, key);
        // Every stored subject, one without a comment too; a new sheet lists the class's subjects.
        const QVector<ReceptionSubjectRow> rows = sheet ? sheet->rows : receptionSubjects(database, key.classId, key.yearId);
        ResetGrid();
        txtGeneralComments->setText(sheet ? sheet->generalComments : QString());
        bool goneLines = false;
        for (const ReceptionSubjectRow& subject : rows) {
            const int row = appendSheetRow();
            // The id is passed twice, as the cell's text and as its item data; UpdateRecord takes
            // it from the item data through cellId.
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName);
            setCell(row, CommentColumn, subject.commentText, subject.commentId);
            if (subject.subjectGone) {
                markGoneLine(row, subject.subjectId);
                goneLines = true;
            }
            // Done only for a sheet that is not stored yet; a stored line with an empty comment is
            // shown as it is.
            if (!sheet)
                showCommentToWrite(row, CommentColumn);
        }
        // The words of a gone subject are shown whole.
        if (goneLines)
            widenToNames({SubjectColumn});
    });
}

// Sends the whole grid to the kind's saveSheet. A failure, including the missing choice thrown
// below, makes trap return false, so EndEdit is skipped and the user's entries stay open for
// another try.
void CommentSheetForm::UpdateRecord()
{
    if (!ValidInput())
        return;
    const bool saved = trap([this] {
        // Edit asks for no assessment type, but a sheet stored without one
        // could never be found again.
        if (!isChosen(dbcSubject) || !isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        QVector<CardSubjectComment> subjects;
        // Every line is passed on, those without a comment too: a grid of three subjects gives
        // three entries. Lines taken out are no longer counted on here and travel separately
        // through takenOutLines.
        for (int row = 0; row < sheetRowCount(); ++row)
            subjects << CardSubjectComment{cellId(row, SubjectIdColumn).toInt(), cellId(row, CommentColumn).toInt()};
        m_kind.saveSheet(modMain::gcnMain(), chosenCardKey(), txtGeneralComments->text(), subjects, takenOutLines());
    });
    if (saved) {
        if (m_kind.hideCommentListOnSave)
            cmbCell->hide();
        EndEdit();
    }
}

// Hands the selectors to the kind's printSheet. A missing class or assessment type stays an empty
// optional instead of becoming id 0, because the kinds answer it differently: one throws, the
// other returns quietly. The term goes by name and is turned into an id by the kind, within the
// signed-in year.
void CommentSheetForm::PrintReportCard()
{
    trap([this] {
        CommentSheetPrintChoice choice;
        if (isChosen(dbcClass))
            choice.classId = chosenClassId();
        if (isChosen(dbcExamType))
            choice.examTypeId = chosenExamTypeId();
        choice.termName = dbcTerm->currentText();
        choice.yearId = modMain::gnYearId;
        m_kind.printSheet(modMain::gcnMain(), *rptMark, choice);
    });
}

} // namespace report_cards

#include "moc_comment_sheet_form.cpp"
