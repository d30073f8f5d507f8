/*
 * Adapts the general comment sheet form to reception reports. CommentSheetForm reaches storage and
 * printing through the overrides here, which convert between its sheet types and those of
 * reception_report.cpp. Loading and saving concern one student's report, while printing covers the
 * whole chosen class.
 */
#include "report_cards/reception_report_window.h"

#include "platform/ui/lookup_combo.h"
#include "report_cards/reception_report.h"
#include "shell/mod_main.h"

namespace report_cards {

namespace {

ReportCardForm::Settings receptionSettingsReceptionReportWindow()
{
    ReportCardForm::Settings settings =
        CommentSheetForm::sheetSettings(QStringLiteral("frmReceptionreport"), QStringLiteral("RECEPTION REPORT"));
    // At 1440 twips to the inch this is 8 by about 4.7 inches, or 768 by 449 pixels at 96 dpi.
    settings.clientTwips = QSize(11520, 6735);
    settings.studentLabel = QStringLiteral("Subject :");
    settings.noStudentMessage = QStringLiteral("Select subject from the given list!!");
    return settings;
}

} // namespace

frmReceptionreport::frmReceptionreport(QWidget* parent)
    : CommentSheetForm(receptionSettingsReceptionReportWindow(), SheetOptions{}, parent)
{
    // Called here and not in the base constructor, because virtual calls reach this class's
    // overrides only once the base part is built.
    Form_Load();
}

frmReceptionreport::~frmReceptionreport() = default;

std::optional<CommentSheetForm::StoredSheet> frmReceptionreport::findSheet(db::Database& database,
                                                                           const ReportCardKey& key)
{
    const std::optional<StoredReceptionReport> report = findReceptionReport(database, key);
    if (!report)
        return std::nullopt;
    // The report's id is dropped; a save finds the report again by its key.
    return StoredSheet{report->remark, report->rows};
}

void frmReceptionreport::saveSheet(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                                   const QVector<CardSubjectComment>& subjects)
{
    QVector<ReceptionSubjectRow> rows;
    for (const CardSubjectComment& subject : subjects) {
        ReceptionSubjectRow row;
        row.subjectId = subject.subjectId;
        row.commentId = subject.commentId;
        rows << row;
    }
    saveReceptionReport(database, key, generalComments, rows);
}

void frmReceptionreport::PrintReceptionSheet()
{
    // The class, term and assessment type choose the reports; without any of
    // them nothing is printed.
    if (!isChosen(dbcClass) || !isChosen(dbcExamType))
        return;
    trap([this] {
        const std::optional<int> term = termIdInYear(modMain::gcnMain(), dbcTerm->currentText(), modMain::gnYearId);
        if (!term)
            return;
        // The namespace must be spelled out, since the member function of the same name hides the
        // free one.
        report_cards::PrintReceptionSheet(*rptMark, chosenClassId(), *term, chosenExamTypeId(), modMain::gnYearId);
    });
}

} // namespace report_cards

#include "moc_reception_report_window.cpp"
