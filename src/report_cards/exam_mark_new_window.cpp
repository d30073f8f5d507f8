/*
 * Runs the report-card comment window as a subclass of the comment sheet form. The base asks
 * findSheet for the stored comments, hands edits to saveSheet and reaches the print through
 * printSheet, which forwards to PrintScoreSheet. Reading and writing go through the card functions
 * findCard and saveCardComments.
 */
#include "report_cards/exam_mark_new_window.h"

#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/report_card.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

namespace report_cards {

namespace {

const QString kExamMarkNewWindowTitle = QStringLiteral("EXAM MARKSHEET");

// Gives the report's parameter notation: "Type" with 2 becomes "@Type;2;TRUE".
QString parameterField(const char* name, int value)
{
    return QLatin1Char('@') + QLatin1String(name) + QLatin1Char(';') + QString::number(value) + QStringLiteral(";TRUE");
}

} // namespace

frmExamMarkNew::frmExamMarkNew(QWidget* parent)
    : CommentSheetForm(sheetSettings(QStringLiteral("frmExamMarkNew"), kExamMarkNewWindowTitle),
                       // The print stands apart below the four operations.
                       SheetOptions{.printStandsApart = true, .hideCommentListOnSave = true}, parent)
{
    // Called from this constructor because virtual calls made while a base is still being
    // constructed do not reach the overrides of this class.
    Form_Load();
}

frmExamMarkNew::~frmExamMarkNew() = default;

// Copies the general comment and the subject lines out of the stored card. No card gives an empty
// optional, which is different from a card that has no subject rows.
std::optional<CommentSheetForm::StoredSheet> frmExamMarkNew::findSheet(db::Database& database, const ReportCardKey& key)
{
    const std::optional<StoredCard> card = findCard(database, key);
    if (!card)
        return std::nullopt;
    StoredSheet sheet;
    sheet.generalComments = card->texts.generalComments;
    for (const CardSubjectRow& subject : card->rows) {
        ReceptionSubjectRow row;
        row.subjectId = subject.subjectId;
        row.subjectName = subject.subjectName;
        row.commentId = subject.commentId;
        row.commentText = subject.commentText;
        sheet.rows << row;
    }
    return sheet;
}

void frmExamMarkNew::saveSheet(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                               const QVector<CardSubjectComment>& subjects)
{
    saveCardComments(database, key, generalComments, subjects);
}

// Prepares and launches the cards of a class. A missing class or assessment type is thrown inside
// trap, so it is handled like a database failure.
void frmExamMarkNew::PrintScoreSheet()
{
    trap([this] {
        // The class, the term of the signed-in year and the assessment type
        // choose the cards; the division and the student do not.
        if (!isChosen(dbcClass) || !isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        // Fetched before the reset, so a failure here leaves the report control as it was.
        const int termId = chosenTermIdInYear();
        rptMark->reset();
        rptMark->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptPrimaryMarkSheet.rpt")));
        // Fields 4 and 5 repeat the term and year of fields 0 and 1 under other names; change both
        // copies together.
        rptMark->setParameterField(0, parameterField("TermID", termId));
        rptMark->setParameterField(1, parameterField("YearId", modMain::gnYearId));
        rptMark->setParameterField(2, parameterField("Type", chosenExamTypeId()));
        rptMark->setParameterField(3, parameterField("ClassID", chosenClassId()));
        rptMark->setParameterField(4, parameterField("TermID1", termId));
        rptMark->setParameterField(5, parameterField("YearID1", modMain::gnYearId));
        shell::launchReport(*rptMark, kExamMarkNewWindowTitle);
    });
}

} // namespace report_cards

#include "moc_exam_mark_new_window.cpp"
