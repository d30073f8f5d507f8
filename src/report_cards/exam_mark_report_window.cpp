/*
 * Lets the user narrow down to one student and prints that student's exam mark sheet. Assessment
 * types, classes and terms are loaded once at construction; divisions follow the chosen class, and
 * students follow class and division. Each load shows its own failure, so one list failing does
 * not stop the others. Class and division serve only to find the student, and the print itself
 * takes the admission number, term and assessment type.
 */
#include "report_cards/exam_mark_report_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "assessment/exam_types.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/exam_mark_report.h"
#include "report_cards/report_card_banner.h"
#include "report_cards/window_widgets.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace report_cards {

frmRPTExamMark::frmRPTExamMark(QWidget* parent) : QWidget(parent), rptRep(modMain::gcnMain())
{
    // Lives until the constructor returns, so it also covers the three list loads at the end.
    ui::BusyPointer busy;
    setObjectName(QStringLiteral("frmRPTExamMark"));
    setWindowTitle(QStringLiteral("Mark Sheet Report"));

    picHeader = makeWhiteHeader(this, QStringLiteral("lblFields_0"), QStringLiteral("M A R K   S H E E T   R E P O R T"),
                                lblFields[0]);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Entry 0 is the title, so the five captions start at lblFields[1], in the order in which the
    // rows below pick them up.
    makeFieldLabels(lblFields + 1, {"Class :", "Division :", "Term :", "Exam :", "Student :"}, Frame2, 1);
    dbcClass = namedSelector("dbcClass", Frame2);
    dbcDivision = namedSelector("dbcDivision", Frame2);
    dbcTerm = namedSelector("dbcTerm", Frame2);
    dbcExamType = namedSelector("dbcExamType", Frame2);
    cmbStud = namedSelector("cmbStud", Frame2);
    cmbStud->installEventFilter(this);
    auto* fields = new QGridLayout(Frame2);
    addFieldRow(fields, 0, {{lblFields[1], dbcClass}, {lblFields[2], dbcDivision}});
    const QList<QWidget*> below{dbcTerm, dbcExamType, cmbStud};
    for (int row = 0; row < below.size(); ++row) {
        // Captions 1 and 2 are used up by the first row, hence the offset of 3: row 0 sets
        // lblFields[3] beside dbcTerm in grid row 1, and row 2 sets lblFields[5] beside cmbStud in
        // grid row 3. The lists span three columns to line up with the two pairs above.
        fields->addWidget(lblFields[row + 3], row + 1, 0);
        fields->addWidget(below[row], row + 1, 1, 1, 3);
    }
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);

    picToolBox = new QWidget(this);
    picToolBox->setObjectName(QStringLiteral("picToolBox"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), picToolBox);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("Close"), picToolBox);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* tools = new QHBoxLayout(picToolBox);
    tools->addStretch();
    tools->addWidget(cmdPrint);
    tools->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picHeader);
    layout->addWidget(Frame2);
    layout->addStretch();
    layout->addWidget(picToolBox);
    resize(480, 300);

    ui::setTabChain({dbcClass, dbcDivision, dbcTerm, dbcExamType, cmbStud, cmdPrint, cmdClose});

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
    // loads can therefore reset a list without setting off these handlers, but code that selects
    // an entry must call the follow-up load itself.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(dbcDivision, &QComboBox::activated, this, [this] { dbcDivision_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    LoadExamTypes();
    LoadClasses();
    LoadTerms();
}

// Returning true swallows the key. A letter or an arrow key pressed on the student list is
// dropped, while Tab and Backtab return false and still move the focus.
bool frmRPTExamMark::eventFilter(QObject* watched, QEvent* event)
{
    // The student is chosen from the list; typed keys are discarded.
    if (watched == cmbStud && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    return QWidget::eventFilter(watched, event);
}

void frmRPTExamMark::LoadExamTypes()
{
    ui::runShowingFailure([this] {
        dbcExamType->setSource(modMain::gcnMain(), assessment::ExamTypes::ListQuery());
        dbcExamType->refill();
        // Leaves nothing selected after the fill, so that cmdPrint_Click can tell an untouched
        // list by its negative index.
        dbcExamType->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmRPTExamMark::LoadClasses()
{
    ui::runShowingFailure([this] {
        dbcClass->setSource(modMain::gcnMain(), academic::classListQuery());
        dbcClass->refill();
        dbcClass->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmRPTExamMark::LoadTerms()
{
    ui::runShowingFailure([this] {
        dbcTerm->setSource(modMain::gcnMain(), termsOfYearQuery());
        // The single value fills the one placeholder of termsOfYearQuery.
        dbcTerm->setFilterValues({modMain::gnYearId});
        dbcTerm->refill();
        dbcTerm->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

// Needs a chosen class, which dbcClass_Click checks before calling. The values are bound in order,
// year first and then class.
void frmRPTExamMark::LoadClassDivisions()
{
    ui::runShowingFailure([this] {
        dbcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(), 0, 0);
        dbcDivision->setFilterValues({modMain::gnYearId, dbcClass->currentId().toInt()});
        dbcDivision->refill();
        dbcDivision->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmRPTExamMark::LoadStudents()
{
    // Emptied before the checks, so that an incomplete choice cannot leave students of an earlier
    // division to be printed.
    cmbStud->clearEntries();
    if (dbcClass->currentIndex() < 0 || dbcDivision->currentIndex() < 0)
        return;
    ui::runShowingFailure([this] {
        cmbStud->setSource(modMain::gcnMain(), examMarkSheetStudentsQuery());
        // The order matches the placeholders of examMarkSheetStudentsQuery: year, class, division.
        // The division is matched by its displayed text, not by an id.
        cmbStud->setFilterValues({modMain::gnYearId, dbcClass->currentId().toInt(), dbcDivision->currentText()});
        cmbStud->refill();
        cmbStud->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

// Reloads the divisions and preselects the first term and the first division, which saves the user
// two choices in the common case.
void frmRPTExamMark::dbcClass_Click()
{
    if (dbcClass->currentIndex() < 0)
        return;
    LoadClassDivisions();
    if (dbcTerm->count() > 0)
        dbcTerm->setCurrentIndex(0);
    if (dbcDivision->count() == 0)
        return;
    // Must come before LoadStudents, which reads the current division and returns with an empty
    // list when there is none.
    dbcDivision->setCurrentIndex(0);
    LoadStudents();
    // The assessment type has to be picked again for the new class before anything prints.
    dbcExamType->setCurrentIndex(-1);
}

void frmRPTExamMark::dbcDivision_Click()
{
    LoadStudents();
}

void frmRPTExamMark::cmdPrint_Click()
{
    // The ids of the chosen entries; nothing is printed until term,
    // assessment type and student are chosen.
    if (dbcTerm->currentIndex() < 0 || dbcExamType->currentIndex() < 0 || cmbStud->currentIndex() < 0)
        return;
    // The fields are filled by position: admission number, term, assessment type. The last two are
    // both ints, so a swap would compile. The number comes from the item data, as the visible text
    // also holds the name.
    PrintExamMarkSheet(rptRep, {cmbStud->currentId().toString(), dbcTerm->currentId().toInt(),
                                dbcExamType->currentId().toInt()});
}

void frmRPTExamMark::cmdClose_Click()
{
    close();
}

} // namespace report_cards

#include "moc_exam_mark_report_window.cpp"
