#include "report_cards/reception_report_window.h"

#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/reception_report.h"
#include "shell/mod_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

ReportCardForm::Settings receptionSettings()
{
    ReportCardForm::Settings settings;
    settings.objectName = QStringLiteral("frmReceptionreport");
    settings.caption = QStringLiteral("Mark Sheet");
    settings.bannerText = QStringLiteral("M A R K   S H E E T");
    settings.errorTitle = QStringLiteral("RECEPTION REPORT");
    settings.classList = receptionClassesQuery();
    settings.columnWidths = {0, 2500, -1};
    settings.nameColumn = frmReceptionreport::SubjectColumn;
    settings.commentColumns = {frmReceptionreport::CommentColumn};
    settings.clientTwips = QSize(11520, 6735);
    settings.studentLabel = QStringLiteral("Subject :");
    settings.noStudentMessage = QStringLiteral("Select subject from the given list!!");
    settings.studentList = receptionStudentsQuery();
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

const QColor kCommentBlue(0, 0, 255);

} // namespace

frmReceptionreport::frmReceptionreport(QWidget* parent)
    : ReportCardForm(receptionSettings(), parent),
      rptMark(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildSheetControls();
    Form_Load();
}

frmReceptionreport::~frmReceptionreport() = default;

void frmReceptionreport::buildSheetControls()
{
    pctToolBtn->setObjectName(QStringLiteral("picToolBox"));
    auto* label = new QLabel(QStringLiteral("General Comments"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtGeneralComments = new QLineEdit(this);
    txtGeneralComments->setObjectName(QStringLiteral("txtGeneralComments"));
    belowGrid()->addWidget(label);
    belowGrid()->addWidget(txtGeneralComments);

    QPushButton* scoreSheet = addOprnButton(QStringLiteral("&Score Sheet"), QString());
    connect(scoreSheet, &QPushButton::clicked, this, [this] { PrintReceptionSheet(); });
}

void frmReceptionreport::setFlexHeading()
{
    const QStringList headings{"Admn No", "Subject:", "Comment:"};
    for (int column = 0; column < int(headings.size()); ++column)
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

void frmReceptionreport::clearEntryTexts()
{
    txtGeneralComments->clear();
}

void frmReceptionreport::clearSheetTexts()
{
    txtGeneralComments->clear();
}

void frmReceptionreport::LoadExamDetails()
{
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject))
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        const std::optional<StoredReceptionReport> report = findReceptionReport(database, key);
        const QVector<ReceptionSubjectRow> rows = report ? report->rows : receptionSubjects(database, key.classId, key.yearId);
        ResetGrid();
        txtGeneralComments->setText(report ? report->remark : QString());
        for (const ReceptionSubjectRow& subject : rows) {
            const int row = appendSheetRow();
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName);
            setCell(row, CommentColumn, subject.commentText, subject.commentId);
            // A new report's comments are still to be written: drawn in blue.
            if (!report)
                flxGrid->item(row, CommentColumn)->setForeground(kCommentBlue);
        }
    });
}

void frmReceptionreport::UpdateRecord()
{
    if (!ValidInput())
        return;
    const bool saved = trap([this] {
        // A report is saved for a chosen student and assessment type only.
        if (!isChosen(dbcSubject) || !isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        QVector<ReceptionSubjectRow> rows;
        for (int row = 0; row < sheetRowCount(); ++row) {
            ReceptionSubjectRow subject;
            subject.subjectId = cellId(row, SubjectIdColumn).toInt();
            subject.commentId = cellId(row, CommentColumn).toInt();
            rows << subject;
        }
        saveReceptionReport(modMain::gcnMain(), chosenCardKey(), txtGeneralComments->text(), rows);
    });
    if (saved)
        EndEdit();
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
        report_cards::PrintReceptionSheet(*rptMark, chosenClassId(), *term, chosenExamTypeId(), modMain::gnYearId);
    });
}

} // namespace report_cards
