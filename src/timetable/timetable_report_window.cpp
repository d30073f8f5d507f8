/*
 * Lets the user pick a class, a division or a teacher and hands a prepared report to the launcher.
 * The lists of classes and teachers load once on construction; choosing a class then loads its
 * divisions, and the radio buttons decide which group shows and which print path runs. A division
 * or teacher print first fills the work table and then points the report control at the session's
 * rows, while a whole-class print only sets a selection formula. A failed fill shows its message
 * and ends the print before anything is launched.
 */
#include "timetable/timetable_report_window.h"

#include "platform/db/work_tables.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "timetable/timetable_reports.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace timetable {

namespace {
const QString kTimetableReportWindowTitle = QStringLiteral("TIMETABLE REPORT");
const QString kReportsTitle = QStringLiteral("Reports");
} // namespace

frmTimeTablerpt::frmTimeTablerpt(QWidget* parent) : QWidget(parent), rptTT(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmTimeTablerpt"));
    setWindowTitle(QStringLiteral("TimeTable Report"));
    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Classwise"), this);
    Option2 = new QRadioButton(QStringLiteral("Teacherwise"), this);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch(1);
    layout->addLayout(options);
    fmeClass = new QGroupBox(QStringLiteral("Classwise TimeTable"), this);
    auto* classForm = new QFormLayout(fmeClass);
    cmbClass = new QComboBox(fmeClass);
    cmbDiv = new QComboBox(fmeClass);
    classForm->addRow(QStringLiteral("Class :"), cmbClass);
    classForm->addRow(QStringLiteral("Division :"), cmbDiv);
    layout->addWidget(fmeClass);
    fmeteacher = new QGroupBox(QStringLiteral("Teacherwise TimeTable"), this);
    auto* teacherForm = new QFormLayout(fmeteacher);
    cmbTeacher = new QComboBox(fmeteacher);
    cmbTeacher->setMinimumWidth(200);
    teacherForm->addRow(QStringLiteral("Teacher :"), cmbTeacher);
    layout->addWidget(fmeteacher);
    // The two buttons come back through the last arguments, so this call has to precede the
    // connects below, which would otherwise be given null pointers.
    layout->addLayout(ui::printCloseRow(this, QStringLiteral("&Print"), QStringLiteral("Clos&e"), cmdPrint, cmdClose));
    for (QComboBox* list : {cmbClass, cmbDiv, cmbTeacher})
        list->installEventFilter(this);
    // These signals fire on user action only, not on setChecked or setCurrentIndex. Code that
    // changes a selection has to call the matching handler itself, as Form_Load does with
    // Option1_Click.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(cmbClass, qOverload<int>(&QComboBox::activated), this, [this] { cmbClass_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
}

void frmTimeTablerpt::Form_Load()
{
    ui::centerInClientArea(this);
    LoadClass();
    LoadTeacher();
    // A combo box that is not editable selects its first item as soon as one is added. Clearing
    // that makes the user choose, since cmdprint_Click takes index -1 as no class.
    cmbClass->setCurrentIndex(-1);
    cmbDiv->setCurrentIndex(-1);
    // Both radio buttons have this window as parent, which makes them exclusive: checking one
    // unchecks the other.
    Option1->setChecked(true);
    Option1_Click();
}

bool frmTimeTablerpt::eventFilter(QObject* watched, QEvent* event)
{
    // Dropping printable keys turns off the lists' type-ahead search, and the space bar with it.
    // Arrows, Tab and Enter carry no printable text and pass on, so the keyboard still works.
    if (event->type() == QEvent::KeyPress && (watched == cmbClass || watched == cmbDiv || watched == cmbTeacher)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The class id travels as item data behind the name; cmbClass_Click and cmdprint_Click read it
// back, so their queries do not depend on the text shown.
void frmTimeTablerpt::LoadClass()
{
    cmbClass->clear();
    ui::runShowingFailure(
        [&] {
            for (const auto& [id, name] : classesById(modMain::gcnMain()))
                cmbClass->addItem(name, id);
        },
        kTimetableReportWindowTitle, ui::MsgIcon::Critical);
}

void frmTimeTablerpt::LoadTeacher()
{
    cmbTeacher->clear();
    ui::runShowingFailure(
        [&] {
            for (const auto& [code, item] : reportTeachers(modMain::gcnMain()))
                cmbTeacher->addItem(item, code);
        },
        kTimetableReportWindowTitle, ui::MsgIcon::Critical);
    cmbTeacher->setCurrentIndex(-1);
}

void frmTimeTablerpt::cmbClass_Click()
{
    // Cleared before anything can return or fail, so the previous class's divisions never stay
    // beside a new class.
    cmbDiv->clear();
    if (cmbClass->currentIndex() < 0)
        return;
    ui::runShowingFailure(
        [&] { cmbDiv->addItems(reportDivisions(modMain::gcnMain(), modMain::gnYearId, cmbClass->currentData().toInt())); },
        kTimetableReportWindowTitle, ui::MsgIcon::Critical);
    // No division picked means the whole class in cmdprint_Click. Without this line the first
    // division would be selected and printed unasked.
    cmbDiv->setCurrentIndex(-1);
}

// Hiding a group keeps its selections, so switching back finds the earlier choice still there.
void frmTimeTablerpt::Option1_Click()
{
    fmeClass->show();
    fmeteacher->hide();
}

void frmTimeTablerpt::Option2_Click()
{
    fmeClass->hide();
    fmeteacher->show();
}

void frmTimeTablerpt::cmdprint_Click()
{
    db::Database& database = modMain::gcnMain();
    if (Option1->isChecked()) {
        if (cmbClass->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("Select Class"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kReportsTitle);
            cmbClass->setFocus();
            return;
        }
        const int classId = cmbClass->currentData().toInt();
        // The control is a member that outlives a print, so it is reset before the settings of the
        // next one go in.
        rptTT.reset();
        rptTT.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTimeTable.rpt")));
        if (cmbDiv->currentIndex() >= 0) {
            const QString division = cmbDiv->currentText();
            std::optional<QString> teacher;
            if (!ui::runShowingFailure(
                    [&] {
                        fillDivisionWeek(database, classId, division);
                        teacher = classTeacherName(database, modMain::gnYearId, classId, division);
                    },
                    kTimetableReportWindowTitle, ui::MsgIcon::Critical))
                return;
            // The values follow the placeholders of divisionWeekQuery: the division first, the
            // session second.
            rptTT.setSqlQuery(divisionWeekQuery(), {division, db::sessionId(database)});
            rptTT.setFormula(0, QStringLiteral("TimeTableHead = ' TIMETABLE - %1'").arg(cmbClass->currentText()));
            if (teacher)
                rptTT.setFormula(1, QStringLiteral("Teacher = ' TEACHER - %1'").arg(*teacher));
        } else {
            // This path reads the view directly, so no work table is filled and no class teacher
            // is shown.
            rptTT.setSelectionFormula(QStringLiteral("{vw_TimeTable.nclassid}=%1").arg(classId));
            rptTT.setFormula(0, QStringLiteral("TimeTableHead = ' TIMETABLE - %1'").arg(cmbClass->currentText()));
        }
        shell::launchReport(rptTT, kTimetableReportWindowTitle);
        return;
    }
    if (cmbTeacher->currentIndex() < 0 || cmbTeacher->currentText().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Teacher"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kReportsTitle);
        cmbTeacher->setFocus();
        return;
    }
    const QString code = cmbTeacher->currentData().toString();
    const QString text = cmbTeacher->currentText();
    // The code leads the item text, so the first dash ends it: in " 101-John Smith" the dash is at
    // 4 and mid(5) gives "John Smith". A later dash, as in a double surname, stays in the name.
    const int dash = text.indexOf(QLatin1Char('-'));
    rptTT.reset();
    if (!ui::runShowingFailure([&] { fillTeacherWeek(database, code); }, kTimetableReportWindowTitle, ui::MsgIcon::Critical))
        return;
    rptTT.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTeacherwise.rpt")));
    rptTT.setParameterField(0, sessionParameter(database));
    rptTT.setFormula(0, QStringLiteral("Teacher = ' TEACHER - %1'").arg(dash >= 0 ? text.mid(dash + 1) : text));
    shell::launchReport(rptTT, kTimetableReportWindowTitle);
}

} // namespace timetable

#include "moc_timetable_report_window.cpp"
