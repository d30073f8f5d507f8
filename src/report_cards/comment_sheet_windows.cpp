/*
 * Defines the two kinds of comment sheet, one kept on the report card and one on the reception
 * report. Each kind is a bundle of window settings and three functions that CommentSheetForm calls
 * to find, save and print. The find and save functions mainly translate between the form's common
 * row type and the records of the store behind them. The form runs them inside its trap, so they
 * let db::DbError pass through.
 */
#include "report_cards/comment_sheet_windows.h"

#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "report_cards/report_card.h"
#include "shell/report_launch.h"

namespace report_cards {

namespace {

// Serves both as the form's error title and as the title given to the launched report.
const QString kCardCommentSheetTitle = QStringLiteral("EXAM MARKSHEET");

// Builds one report parameter as name, value and a closing TRUE, parted by semicolons: "TermID"
// with 3 gives "@TermID;3;TRUE".
QString cardParameterField(const char* name, int value)
{
    return QLatin1Char('@') + QLatin1String(name) + QLatin1Char(';') + QString::number(value) + QStringLiteral(";TRUE");
}

// Reduces a stored card to what the comment sheet shows. Returning nothing makes the form list the
// class's subjects for a new sheet, whereas a card without subject rows returns a sheet with an
// empty grid.
std::optional<StoredCommentSheet> findCardComments(db::Database& database, const ReportCardKey& key)
{
    const std::optional<StoredCard> card = findCard(database, key);
    if (!card)
        return std::nullopt;
    StoredCommentSheet sheet;
    sheet.generalComments = card->texts.generalComments;
    for (const CardSubjectRow& subject : card->rows) {
        ReceptionSubjectRow row;
        row.subjectId = subject.subjectId;
        row.subjectName = subject.subjectName;
        // The form marks the line and widens the subject column by this flag, so it has to be
        // carried over with the name.
        row.subjectGone = subject.subjectGone;
        row.commentId = subject.commentId;
        row.commentText = subject.commentText;
        sheet.rows << row;
    }
    return sheet;
}

void printCardCommentSheets(db::Database& database, report::ReportControl& control, const CommentSheetPrintChoice& choice)
{
    // The class, the term of the signed-in year and the assessment type
    // choose the cards; the division and the student do not.
    if (!choice.classId || !choice.examTypeId)
        throw db::DbError::noCurrentRow();
    // The name is looked up within the year, and a term that is not found there counts as a
    // missing choice. All checks come before the control is reset, so a refused print leaves its
    // earlier setup alone.
    const std::optional<int> term = termIdInYear(database, choice.termName, choice.yearId);
    if (!term)
        throw db::DbError::noCurrentRow();
    control.reset();
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptPrimaryMarkSheet.rpt")));
    // Term and year are each sent twice, under a second name ending in 1, and the two copies must
    // agree. With term 3, field 0 is "@TermID;3;TRUE" and field 4 is "@TermID1;3;TRUE".
    control.setParameterField(0, cardParameterField("TermID", *term));
    control.setParameterField(1, cardParameterField("YearId", choice.yearId));
    control.setParameterField(2, cardParameterField("Type", *choice.examTypeId));
    control.setParameterField(3, cardParameterField("ClassID", *choice.classId));
    control.setParameterField(4, cardParameterField("TermID1", *term));
    control.setParameterField(5, cardParameterField("YearID1", choice.yearId));
    shell::launchReport(control, kCardCommentSheetTitle);
}

std::optional<StoredCommentSheet> findReceptionComments(db::Database& database, const ReportCardKey& key)
{
    const std::optional<StoredReceptionReport> report = findReceptionReport(database, key);
    if (!report)
        return std::nullopt;
    return StoredCommentSheet{report->remark, report->rows};
}

// Wraps the id pairs in the row type that saveReceptionReport takes. Only the subject and comment
// ids are filled in; names and texts keep their defaults.
void saveReceptionComments(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                           const QVector<CardSubjectComment>& subjects, const QList<int>& takenOut)
{
    QVector<ReceptionSubjectRow> rows;
    for (const CardSubjectComment& subject : subjects) {
        ReceptionSubjectRow row;
        row.subjectId = subject.subjectId;
        row.commentId = subject.commentId;
        rows << row;
    }
    saveReceptionReport(database, key, generalComments, rows, takenOut);
}

// Unlike the card's print, an incomplete choice or a term not found in the year ends here without
// an exception, so the form has no failure to show.
void printReceptionReports(db::Database& database, report::ReportControl& control, const CommentSheetPrintChoice& choice)
{
    // The class, term and assessment type choose the reports; without any of
    // them nothing is printed.
    if (!choice.classId || !choice.examTypeId)
        return;
    const std::optional<int> term = termIdInYear(database, choice.termName, choice.yearId);
    if (!term)
        return;
    // All four values are plain ints, so the compiler will not notice a swap: class, term,
    // assessment type, year.
    PrintReceptionSheet(control, *choice.classId, *term, *choice.examTypeId, choice.yearId);
}

} // namespace

CommentSheetKind cardCommentSheet()
{
    // The print stands apart below the four operations.
    return {.settings = commentSheetSettings(QStringLiteral("frmExamMarkNew"), kCardCommentSheetTitle,
                                             QStringLiteral("PrimaryRepHdr")),
            .printStandsApart = true,
            .hideCommentListOnSave = true,
            .findSheet = findCardComments,
            .saveSheet = saveCardComments,
            .printSheet = printCardCommentSheets};
}

// Starts from the shared settings and changes a local copy before it goes into the kind. The two
// flags not named here keep their default of false, so the print button gets no extra gap and the
// comment list is not hidden by a save.
CommentSheetKind receptionReportSheet()
{
    ReportCardForm::Settings settings =
        commentSheetSettings(QStringLiteral("frmReceptionreport"), QStringLiteral("RECEPTION REPORT"),
                             QStringLiteral("ReceptionRepHdr"));
    // A twip is 1/1440 inch, so this is 8 by about 4.68 inches.
    settings.clientTwips = QSize(11520, 6735);
    settings.studentLabel = QStringLiteral("Subject :");
    settings.noStudentMessage = QStringLiteral("Select subject from the given list!!");
    return {.settings = settings,
            .findSheet = findReceptionComments,
            .saveSheet = saveReceptionComments,
            .printSheet = printReceptionReports};
}

} // namespace report_cards
