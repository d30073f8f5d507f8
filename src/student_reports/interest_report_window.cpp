/*
 * Prints either the interests of ticked students or the students of ticked interest items. One
 * tick list serves both modes: the Students button fills it with students, narrowed by the first
 * class and division boxes, and the other button fills it with items, where the second pair of
 * boxes only limits the report. Handlers run in a chain from mode to class to division, each
 * calling the next itself. Printing writes the ticked keys to a work table and then runs the
 * report of that mode.
 */
#include "student_reports/interest_report_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "student_reports/interest_kinds.h"
#include "student_reports/interest_records.h"
#include "student_reports/report_lists.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace student_reports {

namespace {

// Serves as the row shown and as the value tested for, by comparing the box's text.
const QString kAll = QStringLiteral("<All>");
const QString kInterestReportWindowTitle = QStringLiteral("Student Reports");

} // namespace

frmRptHobbies::frmRptHobbies(QWidget* parent) : QDialog(parent), rptHobbies(modMain::gcnMain())
{
    setWindowTitle(kInterestReportWindowTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(QStringLiteral("Reports:"), this);
    auto* grid = new QGridLayout(Frame1);
    optStudents = new QRadioButton(QStringLiteral("Students"), Frame1);
    optHobbies = new QRadioButton(Frame1);
    // Index 0 belongs to the Students button and index 1 to the interest button, here and in every
    // method that takes an index. Each group takes three grid rows, so the second starts at row 3
    // and the stretch goes to row 6.
    for (int i = 0; i < 2; ++i) {
        lblClass[i] = new QLabel(QStringLiteral("Class"), Frame1);
        lblDivision[i] = new QLabel(QStringLiteral("Division"), Frame1);
        cmbClass[i] = new QComboBox(Frame1);
        cmbDivision[i] = new QComboBox(Frame1);
        cmbClass[i]->setMinimumWidth(140);
        cmbDivision[i]->setMinimumWidth(60);
        cmbClass[i]->installEventFilter(this);
        cmbDivision[i]->installEventFilter(this);
        connect(cmbClass[i], &QComboBox::activated, this, [this, i] { cmbClass_Click(i); });
        connect(cmbDivision[i], &QComboBox::activated, this, [this, i] { cmbDivision_Click(i); });
        const int row = i * 3;
        grid->addWidget(i == 0 ? optStudents : optHobbies, row, 0, 1, 2);
        grid->addWidget(lblClass[i], row + 1, 0);
        grid->addWidget(cmbClass[i], row + 1, 1);
        grid->addWidget(lblDivision[i], row + 2, 0);
        grid->addWidget(cmbDivision[i], row + 2, 1);
    }
    grid->setRowStretch(6, 1);
    connect(optStudents, &QRadioButton::clicked, this, &frmRptHobbies::optStudents_Click);
    connect(optHobbies, &QRadioButton::clicked, this, &frmRptHobbies::optHobbies_Click);

    auto* listFrame = new QGroupBox(this);
    // Has to run before lvwItems and optSelect are sized and laid out below.
    makeTickList(listFrame, listFrame);
    lvwItems->setMinimumSize(360, 260);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(optSelect[0]);
    selectRow->addWidget(optSelect[1]);
    selectRow->addStretch(1);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(lvwItems, 1);
    listLayout->addLayout(selectRow);

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; this turns
    // that off for both.
    cmdPrint->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &frmRptHobbies::cmdClose_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRptHobbies::cmdPrint_Click);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdPrint);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(listFrame, 1);

    // The null text names no kind, so the interest button has no caption yet. Until Form_Load or
    // LoadOptLabel gets a valid one, kind() is null and LoadItems and cmdPrint_Click do nothing.
    Form_Load(QString());
}

// The button's caption is the only record of the current kind, so changing that text changes the
// items, headings and reports used.
const InterestKindSpec* frmRptHobbies::kind() const
{
    return interestKindOf(optHobbies->text());
}

void frmRptHobbies::Form_Load(const QString& kind)
{
    // setChecked does not emit clicked, hence the direct call. When Students is already checked,
    // the lists and ticks stay as they are.
    if (!optStudents->isChecked()) {
        optStudents->setChecked(true);
        optStudents_Click();
    }
    LoadOptLabel(kind);
}

// A caption that names no kind is ignored and the earlier one stays.
void frmRptHobbies::LoadOptLabel(const QString& kind)
{
    if (interestKindOf(kind))
        optHobbies->setText(kind);
}

// Empties the other mode's boxes, then loads the classes before calling cmbClass_Click, which
// reads the class that LoadClass has just chosen.
void frmRptHobbies::optStudents_Click()
{
    clearSelectOptions();
    cmbClass[1]->clear();
    cmbDivision[1]->clear();
    LoadClass(0);
    cmbClass_Click(0);
}

void frmRptHobbies::optHobbies_Click()
{
    clearSelectOptions();
    cmbClass[0]->clear();
    cmbDivision[0]->clear();
    // The items are loaded once per change of mode; cmbClass_Click(1) leaves them in the list.
    LoadItems();
    LoadClass(1);
    cmbClass_Click(1);
}

// For index 0 the student list is emptied and refilled, through LoadDivision for a named class or
// by LoadAllStudents for "<All>". For index 1 only the division box changes, because the list
// holds items that don't depend on the class.
void frmRptHobbies::cmbClass_Click(int index)
{
    clearSelectOptions();
    if (index == 0)
        lvwItems->clear();
    LoadDivision(index);
    // With no class on record the box holds no "<All>", and every student is listed all the same.
    if (index == 0 && (cmbClass[0]->currentText() == kAll || cmbClass[0]->count() == 0))
        LoadAllStudents();
}

void frmRptHobbies::cmbDivision_Click(int index)
{
    clearSelectOptions();
    if (index == 0)
        LoadStudents();
}

// Puts "<All>" after the names and chooses it: ten classes take indexes 0 to 9 and "<All>" gets
// 10. setCurrentIndex does not emit activated, so the caller must call cmbClass_Click afterwards.
void frmRptHobbies::LoadClass(int index)
{
    ui::runShowingFailure(
        [&] {
            const QStringList names = InterestRecords::ClassNames(modMain::gcnMain());
            if (names.isEmpty())
                return;
            cmbClass[index]->clear();
            cmbClass[index]->addItems(names);
            cmbClass[index]->addItem(kAll);
            cmbClass[index]->setCurrentIndex(cmbClass[index]->count() - 1);
        },
        kInterestReportWindowTitle, ui::MsgIcon::Critical);
}

void frmRptHobbies::LoadDivision(int index)
{
    // Clearing first leaves the division box empty for "<All>", for no class and after a failed
    // read.
    cmbDivision[index]->clear();
    const QString className = cmbClass[index]->currentText();
    if (className == kAll || className.isEmpty())
        return;
    ui::runShowingFailure(
        [&] { cmbDivision[index]->addItems(InterestRecords::DivisionLetters(modMain::gcnMain(), className)); }, kInterestReportWindowTitle,
        ui::MsgIcon::Critical);
    if (cmbDivision[index]->count() > 0) {
        cmbDivision[index]->setCurrentIndex(0);
        // Called directly because setCurrentIndex does not emit activated. For index 0 this is
        // what lists the students; a class without divisions leaves the list empty.
        cmbDivision_Click(index);
    }
}

// Expects a class and a division to be chosen in the first pair of boxes; LoadDivision makes sure
// of that before it calls cmbDivision_Click.
void frmRptHobbies::LoadStudents()
{
    ui::BusyPointer busy;
    ui::runShowingFailure(
        [this] {
            listTickRows({QStringLiteral("Admission No"), QStringLiteral("Name")},
                         InterestRecords::StudentsOf(modMain::gcnMain(), cmbClass[0]->currentText(),
                                                     cmbDivision[0]->currentText()));
        },
        kInterestReportWindowTitle, ui::MsgIcon::Critical);
}

void frmRptHobbies::LoadAllStudents()
{
    ui::BusyPointer busy;
    ui::runShowingFailure(
        [this] {
            listTickRows({QStringLiteral("Admission No"), QStringLiteral("Name")},
                         InterestRecords::AllStudents(modMain::gcnMain()));
        },
        kInterestReportWindowTitle, ui::MsgIcon::Critical);
}

void frmRptHobbies::LoadItems()
{
    const InterestKindSpec* spec = kind();
    if (!spec)
        return;
    ui::BusyPointer busy;
    ui::runShowingFailure(
        [&] {
            listTickRows({spec->idHeading, spec->nameHeading},
                         InterestRecords::Items(modMain::gcnMain(), spec->interest));
        },
        kInterestReportWindowTitle, ui::MsgIcon::Critical);
}

// Picks the work table and report by mode. The report runs only if the table was filled, so a
// failed write ends after its message and the window stays open with its ticks.
void frmRptHobbies::cmdPrint_Click()
{
    const InterestKindSpec* spec = kind();
    if (!spec)
        return;
    bool filled = false;
    QString report;
    if (optHobbies->isChecked()) {
        QVector<int> ids;
        // In this mode the keys are the item ids that Items read as text.
        for (const QString& key : tickedKeys())
            ids << key.toInt();
        filled = ui::runShowingFailure(
            [&] {
                // When "<All>" is chosen it is passed as the class name too, but FillItems then
                // takes the names from its own query.
                InterestRecords::FillItems(modMain::gcnMain(), spec->interest, ids, cmbClass[1]->currentText() == kAll,
                                           cmbClass[1]->currentText(), cmbDivision[1]->currentText());
            },
            kInterestReportWindowTitle, ui::MsgIcon::Critical);
        report = spec->reportByItems;
    } else if (optStudents->isChecked()) {
        filled = ui::runShowingFailure([&] { InterestRecords::FillStudents(modMain::gcnMain(), tickedKeys()); }, kInterestReportWindowTitle,
                                       ui::MsgIcon::Critical);
        report = spec->reportByStudents;
    }
    if (!filled)
        return;
    RunReport(report);
    // Hiding keeps the window and its rptHobbies member alive, while close() would delete both
    // because of WA_DeleteOnClose.
    hide();
}

void frmRptHobbies::RunReport(const QString& reportLiteral)
{
    rptHobbies.reset();
    rptHobbies.setReportFileName(shell::reportFilePath(reportLiteral));
    rptHobbies.setParameterField(0, ReportLists::WorkSessionParameter(modMain::gcnMain()));
    shell::launchReport(rptHobbies, kInterestReportWindowTitle);
}

void frmRptHobbies::cmdClose_Click()
{
    close();
}

// Returning true ends the key press here, so arrow keys and letters can't change a closed box's
// choice. Other events, mouse clicks among them, go on to QDialog.
bool frmRptHobbies::eventFilter(QObject* watched, QEvent* event)
{
    // The class and division boxes are chosen from, never typed into.
    if (event->type() == QEvent::KeyPress)
        for (int i = 0; i < 2; ++i)
            if (watched == cmbClass[i] || watched == cmbDivision[i])
                return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace student_reports

#include "moc_interest_report_window.cpp"
