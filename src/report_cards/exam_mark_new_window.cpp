#include "report_cards/exam_mark_new_window.h"

#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/reception_report.h"
#include "report_cards/report_card.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QBoxLayout>

namespace report_cards {

namespace {

const QString kTitle = QStringLiteral("EXAM MARKSHEET");

ReportCardForm::Settings commentSheetSettings()
{
    ReportCardForm::Settings settings;
    settings.objectName = QStringLiteral("frmExamMarkNew");
    settings.caption = QStringLiteral("Mark Sheet");
    settings.bannerText = QStringLiteral("M A R K   S H E E T");
    settings.errorTitle = kTitle;
    // Every class, whatever its level; every student of the division, on the roll or not.
    settings.classList = receptionClassesQuery();
    settings.studentList = receptionStudentsQuery();
    settings.columnWidths = {0, 2500, -1};
    settings.nameColumn = frmExamMarkNew::SubjectColumn;
    settings.commentColumns = {frmExamMarkNew::CommentColumn};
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

QString parameterField(const char* name, int value)
{
    return QLatin1Char('@') + QLatin1String(name) + QLatin1Char(';') + QString::number(value) + QStringLiteral(";TRUE");
}

} // namespace

frmExamMarkNew::frmExamMarkNew(QWidget* parent)
    : ReportCardForm(commentSheetSettings(), parent), rptMark(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildSheetControls();
    Form_Load();
}

frmExamMarkNew::~frmExamMarkNew() = default;

void frmExamMarkNew::buildSheetControls()
{
    pctToolBtn->setObjectName(QStringLiteral("picToolBox"));
    auto* label = new QLabel(QStringLiteral("General Comments"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtGeneralComments = new QLineEdit(this);
    txtGeneralComments->setObjectName(QStringLiteral("txtGeneralComments"));
    belowGrid()->addWidget(label);
    belowGrid()->addWidget(txtGeneralComments);

    QPushButton* scoreSheet = addOprnButton(QStringLiteral("&Score Sheet"), QString());
    // The print stands apart below the four operations.
    if (auto* column = qobject_cast<QBoxLayout*>(pctToolBtn->layout()))
        column->insertSpacing(column->indexOf(scoreSheet), 16);
    connect(scoreSheet, &QPushButton::clicked, this, [this] { PrintScoreSheet(); });
}

void frmExamMarkNew::setFlexHeading()
{
    const QStringList headings{"Admn No", "Subject:", "Comment:"};
    for (int column = 0; column < int(headings.size()); ++column)
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

void frmExamMarkNew::clearEntryTexts()
{
    txtGeneralComments->clear();
}

void frmExamMarkNew::clearSheetTexts()
{
    txtGeneralComments->clear();
}

void frmExamMarkNew::LoadExamDetails()
{
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject))
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        const std::optional<StoredCard> card = findCard(database, key);
        ResetGrid();
        txtGeneralComments->setText(card ? card->texts.generalComments : QString());
        if (card) {
            // Every stored subject, one without a comment too.
            for (const CardSubjectRow& subject : card->rows) {
                const int row = appendSheetRow();
                setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
                setCell(row, SubjectColumn, subject.subjectName);
                setCell(row, CommentColumn, subject.commentText, subject.commentId);
            }
            return;
        }
        for (const ReceptionSubjectRow& subject : receptionSubjects(database, key.classId, key.yearId)) {
            const int row = appendSheetRow();
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName);
            setCell(row, CommentColumn, QString(), 0);
            // A new card's comments are still to be written: drawn in blue.
            flxGrid->item(row, CommentColumn)->setForeground(kCommentBlue);
        }
    });
}

void frmExamMarkNew::UpdateRecord()
{
    if (!ValidInput())
        return;
    const bool saved = trap([this] {
        // Edit asks for no assessment type, but a card stored without one
        // could never be found again.
        if (!isChosen(dbcSubject) || !isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        QVector<CardSubjectComment> subjects;
        for (int row = 0; row < sheetRowCount(); ++row)
            subjects << CardSubjectComment{cellId(row, SubjectIdColumn).toInt(), cellId(row, CommentColumn).toInt()};
        saveCardComments(modMain::gcnMain(), chosenCardKey(), txtGeneralComments->text(), subjects);
    });
    if (saved) {
        cmbCell->hide();
        EndEdit();
    }
}

void frmExamMarkNew::PrintScoreSheet()
{
    trap([this] {
        // The class, the term of the signed-in year and the assessment type
        // choose the cards; the division and the student do not.
        if (!isChosen(dbcClass) || !isChosen(dbcExamType))
            throw db::DbError::noCurrentRow();
        const int termId = chosenTermIdInYear();
        rptMark->reset();
        rptMark->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptPrimaryMarkSheet.rpt")));
        rptMark->setParameterField(0, parameterField("TermID", termId));
        rptMark->setParameterField(1, parameterField("YearId", modMain::gnYearId));
        rptMark->setParameterField(2, parameterField("Type", chosenExamTypeId()));
        rptMark->setParameterField(3, parameterField("ClassID", chosenClassId()));
        rptMark->setParameterField(4, parameterField("TermID1", termId));
        rptMark->setParameterField(5, parameterField("YearID1", modMain::gnYearId));
        shell::launchReport(*rptMark, kTitle);
    });
}

} // namespace report_cards
