/*
 * Drives the summary report window, which offers six reports and eight drop-down lists, of which
 * only those the picked report needs are visible. Print finds the ticked option and PrintChosen
 * hands over to one builder for it. The builder sets the file, selection and heading formulas on
 * the shared rptGeneral and returns whether the required lists are filled; only then is the report
 * launched. The option order links the constructor, options(), option_Click and PrintChosen, and
 * the List values index both the labels and the lists.
 */
#include "student_reports/summary_reports_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/academic_years.h"
#include "shell/data_environment.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "student_reports/enquiry_admission_table.h"
#include "student_reports/report_formulas.h"
#include "student_reports/report_lists.h"
#include "student_reports/report_choice_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace student_reports {

namespace {

const QString kSummaryReportsWindowTitle = QStringLiteral("SUMMARY REPORT");

// With nothing chosen the id is "0", so a formula or toInt() still gets a number. Where a choice
// is required, checked() has to stop the print, not this value.
QString id(const ui::LookupCombo* combo)
{
    return combo->currentIndex() < 0 ? QStringLiteral("0") : combo->currentId().toString();
}

} // namespace

frmSummaryReports::frmSummaryReports(QWidget* parent)
    : QWidget(parent), ClassReportControls(kSummaryReportsWindowTitle)
{
    setWindowTitle(QStringLiteral("Summary Report"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    auto* optionsColumn = new QVBoxLayout;
    // The position of an entry is its index in option_Click, options() and PrintChosen, so all
    // four change together. A doubled ampersand shows as one; a single one would be taken as a
    // keyboard shortcut.
    makeReportOptions(Frame1, optionsColumn,
                      {{&optClsDivAcadYr, "Class, Subject && Number of Students"},
                       {&optEnqVsAdm, "Enquiry and Admission"},
                       {&optAdmSummary, "ADMISSION SUMMARY DETAILS - Date, Class && Number of students"},
                       {&optEnqSummary, "ENQUIRY SUMMARY DETAILS - Date, Class && Number of students"},
                       {&optStudSummary, "STUDENT SUMMARY DETAILS- Subject, Class && Grade"},
                       {&optTeacherPerformance, "TEACHER PERFORMANCE DETAILS - Class, Grade && Number of Students"}},
                      [this](int index) { option_Click(index); });
    optionsColumn->addStretch(1);

    // The texts must follow the order of the List values, because the loop pairs labels[i] with
    // m_lists[i] and the code further down picks both by List value.
    const char* labels[ListCount] = {"Academic Year :", "Class :", "Division :", "Subject :",
                                     "Student :",       "Teacher :", "Terms :",  "ExamTypes :"};
    auto* lists = new QGridLayout;
    for (int i = 0; i < ListCount; ++i) {
        m_labels[i] = new QLabel(QString::fromLatin1(labels[i]), Frame1);
        m_lists[i] = new ui::LookupCombo(Frame1);
        m_lists[i]->setMinimumWidth(200);
        lists->addWidget(m_labels[i], i, 0);
        lists->addWidget(m_lists[i], i, 1);
        // Label and list stay hidden until option_Click shows the ones its report needs.
        m_labels[i]->hide();
        m_lists[i]->hide();
    }
    // The row below the last list takes the spare height and keeps the lists together at the top.
    lists->setRowStretch(ListCount, 1);
    // These members are second names for the widgets in the arrays, not further widgets. Setting a
    // list through either name changes the same one.
    dbcAcadYr = m_lists[AcadYr];
    dbcClass = m_lists[Class];
    dbcDivision = m_lists[Division];
    dbcSubject = m_lists[Subject];
    dbcStudent = m_lists[Student];
    // Pupils of one name are told apart by their admission numbers.
    dbcStudent->showIdWithName();
    dbcTeacherDetails = m_lists[Teacher];
    dbcTerm = m_lists[Term];
    dbcExamType = m_lists[ExamType];
    lblAcadYr = m_labels[AcadYr];
    lblClass = m_labels[Class];
    lblDivision = m_labels[Division];
    lblSub = m_labels[Subject];
    lblStudent = m_labels[Student];
    lblTeacher = m_labels[Teacher];
    lblTerm = m_labels[Term];
    lblExamTypes = m_labels[ExamType];

    layOutReportChoice(this, QStringLiteral("Summary Reports"), Frame1, optionsColumn, lists, [this] { cmdOK_Click(); });

    // Has to follow the assignment of dbcClass and dbcDivision above and precede Form_Load, which
    // loads the classes through m_classLists.
    attachClassLists();
    Form_Load();
}

// A position in this list is the case number PrintChosen switches on.
QList<QRadioButton*> frmSummaryReports::options() const
{
    return {optClsDivAcadYr, optEnqVsAdm, optAdmSummary, optEnqSummary, optStudSummary, optTeacherPerformance};
}

void frmSummaryReports::Form_Load()
{
    m_classLists.LoadClasses();
    // The lists of the shell's data environment, each id first and shown text second.
    const struct {
        List list;
        const char* command;
    } commands[] = {{AcadYr, "cmdAcadYr"}, {Student, "StudentDetails"}, {Teacher, "TeacherDetails"},
                    {Term, "Terms"},       {ExamType, "ExamTypes"}};
    for (const auto& command : commands) {
        ui::LookupCombo* combo = m_lists[command.list];
        // Each list has its own failure guard, so an error is reported for the list it belongs to
        // and the loop goes on to the others.
        ui::runShowingFailure(
            [&] {
                combo->setSource(modMain::gcnMain(), {DatEnv::commandText(QString::fromLatin1(command.command)), {}});
                combo->refill();
                // Refilling may leave an entry selected. Clearing it makes the checks before
                // printing ask for a deliberate choice.
                combo->setCurrentIndex(-1);
            },
            kSummaryReportsWindowTitle, ui::MsgIcon::Critical);
    }
    // Must come after the loop, whose setCurrentIndex(-1) would wipe the year out again. The year
    // is thus the one list here that opens with a proposal.
    shell::selectSignedInYear(*dbcAcadYr);
    ui::runShowingFailure(
        [this] {
            dbcSubject->setSource(modMain::gcnMain(), ReportLists::SubSubjects());
            dbcSubject->refill();
            dbcSubject->setCurrentIndex(-1);
        },
        kSummaryReportsWindowTitle, ui::MsgIcon::Critical);
}

// Goes through all the lists on each click, so those of the previous option disappear. The order
// within a row of the table has no effect, as the grid fixes the positions. Index 4, for example,
// leaves only Student visible. Hidden lists keep their choices, which reappear with the next
// option that uses them.
void frmSummaryReports::option_Click(int index)
{
    static const QList<List> shown[6] = {{Class, Division, AcadYr, Term, ExamType},
                                         {AcadYr},
                                         {AcadYr},
                                         {AcadYr},
                                         {Student},
                                         {Subject, Teacher, Term, ExamType}};
    for (int i = 0; i < ListCount; ++i) {
        const bool visible = shown[index].contains(List(i));
        m_labels[i]->setVisible(visible);
        m_lists[i]->setVisible(visible);
    }
}

// Tests the text on display, not the id. On an empty list it shows the message itself, so a caller
// only has to return false. Chained with ||, the checks stop at the first empty list and the user
// sees one message at a time.
bool frmSummaryReports::checked(List which, const char* message) const
{
    if (!m_lists[which]->currentText().isEmpty())
        return true;
    ui::MsgBox(QString::fromLatin1(message), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kSummaryReportsWindowTitle);
    return false;
}

void frmSummaryReports::cmdOK_Click()
{
    ui::BusyPointer busy;
    try {
        // The reports fill different numbers of formula slots: the grade summary uses 0 to 4, a
        // year summary only 0. Starting from a reset control keeps one report's headings out of
        // the next.
        rptGeneral.reset();
        const QList<QRadioButton*> buttons = options();
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) {
                // The buttons exclude each other, so the first checked one is the only one and the
                // search can end here. An exception from a builder or the launch ends up in the
                // handler below.
                PrintChosen(i);
                return;
            }
    } catch (const std::exception& error) {
        ui::showFailure(error, kSummaryReportsWindowTitle, ui::MsgIcon::Critical);
    }
}

QString frmSummaryReports::listText(List which) const
{
    return m_lists[which]->currentText();
}

void frmSummaryReports::useReportFile(const char* path)
{
    rptGeneral.setReportFileName(shell::reportFilePath(QString::fromLatin1(path)));
}

// Looks up the class id, then requires five lists in the order of the messages, and only after
// that writes the formula. The file name is set before the checks, which does no harm because a
// false result launches nothing and the next print resets the control.
bool frmSummaryReports::chooseGradeSummary()
{
    const int classId = classIdOf(dbcClass->currentText());
    useReportFile("\\Reports\\rptNoofStudClsSubwiseGrade.rpt");
    if (!checked(Class, "Select the Class before proceeding") || !checked(Division, "Select the Division before proceeding")
        || !checked(AcadYr, "Select the Academic Year before proceeding")
        || !checked(Term, "Select the TERMS before proceeding")
        || !checked(ExamType, "Select the EXAM TYPE before proceeding"))
        return false;
    // Class 3, division A, year 5, term 2 and exam type 1 give nClassID = 3, nDivisionID = 'A',
    // nYearID = 5, termID = 2 and nExamTypeID = 1, joined by "and". The division is compared as
    // quoted text and therefore escaped; the others are written as bare numbers.
    rptGeneral.setSelectionFormula(QStringLiteral("{PrimaryRepHdr.nClassID} = ") + QString::number(classId)
                                   + QStringLiteral(" and {PrimaryRepHdr.nDivisionID} = '") + formulaText(listText(Division))
                                   + QStringLiteral("' and {PrimaryRepHdr.nYearID} = ") + id(dbcAcadYr)
                                   + QStringLiteral(" and {PrimaryRepHdr.termID} = ") + id(dbcTerm)
                                   + QStringLiteral(" and {PrimaryRepHdr.nExamTypeID} = ") + id(dbcExamType));
    // The selection works with ids, while these formulas carry the texts shown in the lists. Each
    // needs a slot number of its own.
    rptGeneral.setFormula(0, namedFormula(QStringLiteral("Class"), listText(Class)));
    rptGeneral.setFormula(1, namedFormula(QStringLiteral("Division"), listText(Division)));
    rptGeneral.setFormula(2, namedFormula(QStringLiteral("AcademicYear"), listText(AcadYr)));
    rptGeneral.setFormula(3, namedFormula(QStringLiteral("Terms"), listText(Term)));
    rptGeneral.setFormula(4, namedFormula(QStringLiteral("ExamType"), listText(ExamType)));
    return true;
}

// The fill comes before the check, so Print without a year still calls FillEnqVsAdm, with year id
// 0, and the message then stops the report.
bool frmSummaryReports::chooseEnquiriesAgainstAdmissions()
{
    // The table is rebuilt whatever the list holds; a failed fill still prints what it holds.
    ui::runShowingFailure([this] { FillEnqVsAdm(modMain::gcnMain(), id(dbcAcadYr).toInt()); }, kSummaryReportsWindowTitle,
                          ui::MsgIcon::Critical);
    useReportFile("\\Reports\\rptEnqVsAdm.rpt");
    if (!checked(AcadYr, "Select the Academic Year before proceeding"))
        return false;
    // No selection is needed: the fill was given the year, and the session parameter below picks
    // this program's rows.
    rptGeneral.setSelectionFormula(QString());
    rptGeneral.setFormula(0, namedFormula(QStringLiteral("AcademicYr"), listText(AcadYr)));
    rptGeneral.setParameterField(0, ReportLists::WorkSessionParameter(modMain::gcnMain()));
    return true;
}

// Serves two reports: the flag picks the file and the date field, joining date for admissions and
// enquiry date for enquiries. A year running from 1 June 2023 to 31 May 2024 selects admissions
// with {Students.djoindate} >= date(2023,6,1) and {Students.djoindate} <= date(2024,5,31).
bool frmSummaryReports::chooseYearSummary(bool admissions)
{
    useReportFile(admissions ? "\\Reports\\rptAdmissionSummaryDetails.rpt" : "\\Reports\\rptEnquirySummaryDetails.rpt");
    // The dates of the year chosen in the list, the year the heading names.
    if (dbcAcadYr->currentIndex() >= 0)
        if (const auto year = shell::academic_years::daysOfYear(modMain::gcnMain(), id(dbcAcadYr).toInt()))
            rptGeneral.setSelectionFormula(dateRangeFormula(
                admissions ? QStringLiteral("Students.djoindate") : QStringLiteral("EnquiryInfo.dEnquiryDate"), year->from,
                year->to));
    // The range above is set only when an entry is selected, so without a year the code gets here
    // with no selection and this check ends the print.
    if (!checked(AcadYr, "Select the Academic Year before proceeding"))
        return false;
    rptGeneral.setFormula(0, namedFormula(QStringLiteral("AcademicYr"), listText(AcadYr)));
    return true;
}

bool frmSummaryReports::chooseGradeHistory()
{
    useReportFile("\\Reports\\rptStudClsSubwiseGradeHist.rpt");
    // The list's id is the admission number, compared as quoted text: 1024 becomes
    // {PrimaryRepHdr.sAdmnno} = '1024'. The formula is written before the check, but without a
    // student it is never launched.
    rptGeneral.setSelectionFormula(QStringLiteral("{PrimaryRepHdr.sAdmnno} = '")
                                   + formulaText(dbcStudent->currentId().toString()) + QLatin1Char('\''));
    if (!checked(Student, "Select the Student before proceeding"))
        return false;
    rptGeneral.setFormula(0, namedFormula(QStringLiteral("Student"), listText(Student)));
    return true;
}

bool frmSummaryReports::chooseTeacherPerformance()
{
    useReportFile("\\Reports\\rptTeacherWiseClsSubjectPerformance.rpt");
    // Subject and teacher share one message, so they are tested together here instead of through
    // checked().
    if (listText(Subject).isEmpty() || listText(Teacher).isEmpty()) {
        ui::MsgBox(QStringLiteral("Select the Teacher/ Subject before proceeding"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   kSummaryReportsWindowTitle);
        return false;
    }
    if (!checked(Term, "Select the TERM before proceeding") || !checked(ExamType, "Select the EXAM TYPE before proceeding"))
        return false;
    // The subject id is looked up by the name on display, while the teacher, term and exam type
    // ids come from their lists. The lookup waits until the checks have made sure that a name is
    // there.
    const int subjectId = modMain::LookupInt(modMain::gcnMain(), QStringLiteral("Subjects"), QStringLiteral("nSubjectId"),
                                             QStringLiteral("sSubjectName"), listText(Subject));
    // Teacher and subject are matched on PrimaryRepdet, term and exam type on PrimaryRepHdr.
    // Teacher 7, subject 12, term 2 and exam type 1 give nTeacherID = 7, nSubjectID = 12, termID =
    // 2 and nExamTypeID = 1, joined by "and".
    rptGeneral.setSelectionFormula(QStringLiteral("{PrimaryRepdet.nTeacherID} = ") + id(dbcTeacherDetails)
                                   + QStringLiteral(" and {PrimaryRepdet.nSubjectID} = ") + QString::number(subjectId)
                                   + QStringLiteral(" and {PrimaryRepHdr.termID} = ") + id(dbcTerm)
                                   + QStringLiteral(" and {PrimaryRepHdr.nExamTypeID} = ") + id(dbcExamType));
    rptGeneral.setFormula(0, namedFormula(QStringLiteral("Teacher"), listText(Teacher)));
    rptGeneral.setFormula(1, namedFormula(QStringLiteral("Subject"), listText(Subject)));
    rptGeneral.setFormula(2, namedFormula(QStringLiteral("Terms"), listText(Term)));
    rptGeneral.setFormula(3, namedFormula(QStringLiteral("ExamType"), listText(ExamType)));
    return true;
}

// The case numbers are positions in options(). The builders only prepare rptGeneral; the launch
// happens here alone. A builder that returns false has already told the user what is missing, so
// nothing more is shown, and an index without a case leaves ready false.
void frmSummaryReports::PrintChosen(int option)
{
    bool ready = false;
    switch (option) {
    case 0: ready = chooseGradeSummary(); break;
    case 1: ready = chooseEnquiriesAgainstAdmissions(); break;
    case 2: ready = chooseYearSummary(true); break;
    case 3: ready = chooseYearSummary(false); break;
    case 4: ready = chooseGradeHistory(); break;
    case 5: ready = chooseTeacherPerformance(); break;
    default: break;
    }
    if (ready)
        shell::launchReport(rptGeneral, kSummaryReportsWindowTitle);
}

} // namespace student_reports

#include "moc_summary_reports_window.cpp"
