/*
 * Lists the students of a class and division in one academic year and lets the user number them.
 * The year and class lists are filled on opening; choosing a class fills the divisions and picks
 * the first, which loads the grid. Numbering changes just the texts in the grid, and saving
 * collects them with each row's stored admission number and first name and passes them to
 * StudentClass in one call. A grid without students keeps one blank row, which the methods
 * recognise by its missing admission number.
 */
#include "students/class_number_window.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "students/class_lists.h"
#include "students/class_roll.h"
#include "students/student_class.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/shared_procedures.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Titles the message boxes; the window itself is titled differently.
const QString kClassNumberWindowTitle = QStringLiteral("ROLL NUMBER");

// The order must agree with the headings in setFlexHeading and the widths in ResetGrid, which go
// by position.
enum Column { RollColumn, AdmnColumn, NameColumn };

// Each part that is not null is followed by two spaces, the last one too: "Anna", null, "Lee"
// gives "Anna  Lee  ". An empty text that is not null still adds its two spaces. The save trims
// the result before using it in a message.
QString nameCell(const QVariant& first, const QVariant& middle, const QVariant& last)
{
    QString name;
    for (const QVariant& part : {first, middle, last})
        if (!part.isNull())
            name += part.toString() + QStringLiteral("  ");
    return name;
}

} // namespace

frmClassNo::frmClassNo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClassNo"));
    setWindowTitle(QStringLiteral("Class No"));
    // The window is deleted when closed, and roll numbers not yet saved go with it.
    setAttribute(Qt::WA_DeleteOnClose);

    Picture1 = makeHeadingBar(this, QStringLiteral("Picture1"), QStringLiteral("Label1"), QStringLiteral("C L A S S N O"),
                              &Label1);

    auto makeCombo = [this](const char* name) {
        auto* combo = new ui::LookupCombo(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setMinimumWidth(110);
        return combo;
    };
    cmbYear = makeCombo("cmbYear");
    cmbClass = makeCombo("cmbClass");
    cmbDivision = makeCombo("cmbDivision");

    MSHFAttendance = new QTableWidget(this);
    MSHFAttendance->setObjectName(QStringLiteral("MSHFAttendance"));
    MSHFAttendance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFAttendance->verticalHeader()->hide();
    MSHFAttendance->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    cmdProcess = ui::makeCommandButton("cmdProcess", QStringLiteral("&Process"),
                                       QStringLiteral("Click to Add a new Record"), this);
    cmdUpdate =
        ui::makeCommandButton("cmdUpdate", QStringLiteral("&Save"), QStringLiteral("Click to Save the Record"), this);
    cmdExit =
        ui::makeCommandButton("cmdExit", QStringLiteral("E&xit"), QStringLiteral("Click to Cancel the entry"), this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Academic Year:"), this));
    choices->addWidget(cmbYear);
    choices->addSpacing(12);
    choices->addWidget(new QLabel(QStringLiteral("Class:"), this));
    choices->addWidget(cmbClass);
    choices->addSpacing(12);
    choices->addWidget(new QLabel(QStringLiteral("Division:"), this));
    choices->addWidget(cmbDivision);
    choices->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(choices);
    layout->addWidget(MSHFAttendance, 1);
    layout->addLayout(buttons);

    // The activated signal reports the user's choices, not changes made in code, which is why
    // LoadDivision calls the division handler itself.
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    resize(twipsToPixels(this, 11400), twipsToPixels(this, 7000));
    Form_Load();
}

// The grid gets its columns before the lists are filled. No students are loaded yet, because
// LoadClass leaves the class unselected.
void frmClassNo::Form_Load()
{
    ui::centerInClientArea(this);
    ResetGrid();
    LoadYear();
    LoadClass();
}

void frmClassNo::refill(ui::LookupCombo* list)
{
    ui::runShowingFailure([list] { list->refill(); }, kClassNumberWindowTitle, MsgIcon::Critical);
}

void frmClassNo::ResetGrid()
{
    // This removes the headings along with the cells, so setFlexHeading has to run again at the
    // end.
    MSHFAttendance->clear();
    MSHFAttendance->setColumnCount(3);
    // The one row has no items. ViewSheet removes it when the first student arrives; otherwise it
    // stays and counts as no student.
    MSHFAttendance->setRowCount(1);
    // The widths are in twips, 1440 to the inch, so 1000 is about 67 pixels at 96 dots per inch.
    const int widths[3] = {1000, 2500, 7000};
    for (int column = 0; column < 3; ++column)
        MSHFAttendance->setColumnWidth(column, twipsToPixels(this, widths[column]));
    setFlexHeading();
}

void frmClassNo::setFlexHeading()
{
    MSHFAttendance->setHorizontalHeaderLabels(
        {QStringLiteral("Roll No"), QStringLiteral("Admn No"), QStringLiteral("Name of Student")});
}

// An empty result means that the row holds no student; counting, numbering and saving all rely on
// this test.
QString frmClassNo::storedNumberAt(int row) const
{
    const QTableWidgetItem* cell = MSHFAttendance->item(row, AdmnColumn);
    return cell ? cell->data(Qt::UserRole).toString() : QString();
}

int frmClassNo::studentRows() const
{
    int rows = 0;
    for (int row = 0; row < MSHFAttendance->rowCount(); ++row) {
        if (!storedNumberAt(row).isEmpty())
            ++rows;
    }
    return rows;
}

void frmClassNo::LoadYear()
{
    // The id in column 0 becomes the item data, which LoadDivision reads, and the period in column
    // 1 the text shown.
    cmbYear->setSource(modMain::gcnMain(), academicYearsQuery(), 0, 1);
    refill(cmbYear);
    // If the signed-in year cannot be selected, the first entry is taken, which is the year with
    // the lowest id because the query sorts by id. An empty list gets no selection.
    if (!shell::selectSignedInYear(*cmbYear))
        cmbYear->setCurrentIndex(cmbYear->count() > 0 ? 0 : -1);
}

void frmClassNo::LoadClass()
{
    // The column numbers are the reverse of those for the years, because classesQuery gives the
    // name first and the id second.
    cmbClass->setSource(modMain::gcnMain(), classesQuery(), 1, 0);
    refill(cmbClass);
    cmbClass->setCurrentIndex(-1);
}

void frmClassNo::cmbClass_Click()
{
    LoadDivision();
}

void frmClassNo::LoadDivision()
{
    {
        // The list is refilled and cleared without signals; the selection that counts is made
        // after this block.
        const QSignalBlocker quiet(cmbDivision);
        cmbDivision->setSource(modMain::gcnMain(),
                               academic::classDivisionNamesQuery(cmbYear->currentData().toInt(), cmbClass->currentData().toInt()), 0, 0);
        refill(cmbDivision);
        cmbDivision->setCurrentIndex(-1);
    }
    // The first division is chosen as the user would choose it, which lists its students.
    if (cmbDivision->count() > 0) {
        cmbDivision->setCurrentIndex(0);
        // Called by hand, since setCurrentIndex does not emit activated.
        cmbDivision_Click();
    }
}

void frmClassNo::cmbDivision_Click()
{
    // The reset comes first because ViewSheet may add nothing, when a choice is missing or no
    // student is found, and the earlier students must not stay listed under the new choice.
    ResetGrid();
    ViewSheet();
}

void frmClassNo::ViewSheet()
{
    const QString className = cmbClass->currentText().trimmed();
    const QString division = cmbDivision->currentText().trimmed();
    const QString period = cmbYear->currentText();
    // Without a class, a division and a year there is nothing to look up, and the reset grid
    // stays.
    if (className.isEmpty() || division.isEmpty() || period.isEmpty())
        return;
    try {
        // The ids are looked up from the texts shown in the lists, as cmdUpdate_Click does again
        // when saving.
        const int classId = modMain::LookupInt(modMain::gcnMain(), QStringLiteral("Classes"), QStringLiteral("nClassID"),
                                               QStringLiteral("sClassName"), className);
        const int yearId = modMain::LookupInt(modMain::gcnMain(), QStringLiteral("AcademicYear"), QStringLiteral("nYearID"),
                                              QStringLiteral("speriod"), period);
        // Students who have left keep their row for the year and are numbered with the rest.
        const db::BoundQuery sheet = classNumberSheetQuery(modMain::gcnMain(), yearId, classId, cmbDivision->currentText());
        QSqlQuery query = modMain::gcnMain().exec(sheet.sql, sheet.params);
        // Marks that the blank row is still there. It is removed only when a student is read, so
        // an empty result leaves the grid as ResetGrid made it.
        bool first = true;
        // Painting is held back while rows are added. It must be switched on again on both ways
        // out, after the loop and in the catch block, or the grid would stay frozen.
        MSHFAttendance->setUpdatesEnabled(false);
        while (query.next()) {
            if (first) {
                MSHFAttendance->setRowCount(0);
                first = false;
            }
            const int row = MSHFAttendance->rowCount();
            MSHFAttendance->insertRow(row);
            // Values are read by their position in classNumberSheetQuery: 1 is the admission
            // number, 3 the roll number, 4 to 6 the parts of the name. A change to that SELECT
            // list must be followed here.
            const QVariant number = query.value(3);
            // Null and 0 both mean no roll number and show as a blank. On saving, the blank is
            // trimmed and read as 0.
            auto* roll = new QTableWidgetItem(number.isNull() || number.toInt() == 0 ? QStringLiteral(" ")
                                                                                      : number.toString());
            roll->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The roll numbers stand like headings: shown, never selected.
            roll->setFlags(Qt::ItemIsEnabled);
            roll->setBackground(palette().button());
            MSHFAttendance->setItem(row, RollColumn, roll);
            // The number as stored is the row's key; the shown text may be read back trimmed.
            auto* admn = new QTableWidgetItem(query.value(1).toString());
            admn->setData(Qt::UserRole, query.value(1).toString());
            MSHFAttendance->setItem(row, AdmnColumn, admn);
            auto* name = new QTableWidgetItem(nameCell(query.value(4), query.value(5), query.value(6)));
            // The first name, for the save to compare with the pupil the number names by then.
            name->setData(Qt::UserRole, query.value(4).toString());
            MSHFAttendance->setItem(row, NameColumn, name);
        }
        MSHFAttendance->setUpdatesEnabled(true);
    } catch (const std::exception& error) {
        MSHFAttendance->setUpdatesEnabled(true);
        ui::showFailure(error, kClassNumberWindowTitle, MsgIcon::Critical);
    }
}

// Numbers the rows from 1 in the order shown, which is the name order of the query, and replaces
// any number already there. Three students get 1, 2 and 3. The database is not touched until
// cmdUpdate_Click runs.
void frmClassNo::cmdProcess_Click()
{
    // Only rows that hold a student are numbered, so the reset grid's empty row gets none.
    int number = 0;
    for (int row = 0; row < MSHFAttendance->rowCount(); ++row) {
        if (storedNumberAt(row).isEmpty())
            continue;
        if (QTableWidgetItem* roll = MSHFAttendance->item(row, RollColumn))
            roll->setText(QString::number(++number));
    }
}

void frmClassNo::cmdUpdate_Click()
{
    // The blank row of a reset grid does not count as a student, so saving right after opening
    // stops here.
    if (studentRows() == 0 || cmbDivision->currentText().isEmpty() || cmbClass->currentText().isEmpty()) {
        MsgBox(QStringLiteral("No Records to save. Please select appropriate data before saving"), MsgButtons::Ok,
               MsgIcon::Critical, kClassNumberWindowTitle);
        return;
    }
    if (MsgBox(QStringLiteral("Data may exist. Are you sure you want to save ? "), MsgButtons::YesNo, MsgIcon::Question,
               kClassNumberWindowTitle)
        == ui::MsgAnswer::No)
        return;
    ClassStepOutcome outcome;
    // Maps each stored admission number to a readable name, for the message about students who
    // were passed over.
    QHash<QString, QString> names;
    try {
        const int yearId = modMain::LookupInt(modMain::gcnMain(), QStringLiteral("AcademicYear"), QStringLiteral("nYearID"),
                                              QStringLiteral("speriod"), cmbYear->currentText());
        const int classId = modMain::LookupInt(modMain::gcnMain(), QStringLiteral("Classes"), QStringLiteral("nClassID"),
                                               QStringLiteral("sClassName"), cmbClass->currentText().trimmed());
        QVector<ClassNumber> numbers;
        for (int row = 0; row < MSHFAttendance->rowCount(); ++row) {
            // The stored number is used rather than the cell's text, so the key is the one read
            // from the database.
            const QString admnNo = storedNumberAt(row);
            if (admnNo.isEmpty())
                continue;
            const QTableWidgetItem* roll = MSHFAttendance->item(row, RollColumn);
            // A cell without a number gives 0, "no roll number".
            const QTableWidgetItem* name = MSHFAttendance->item(row, NameColumn);
            // Text that is not a whole number also reads as 0. The first name goes along as it was
            // when the sheet was loaded, so that a number given to another student since then can
            // be noticed.
            numbers.append({admnNo, roll ? roll->text().trimmed().toInt() : 0,
                            name ? name->data(Qt::UserRole).toString() : QString()});
            names.insert(admnNo, ui::nameWithId(name ? name->text().trimmed() : QString(), admnNo));
        }
        // The division is passed untrimmed, the same text with which ViewSheet listed the
        // students.
        outcome = StudentClass(modMain::gcnMain()).setClassNumbers(yearId, classId, cmbDivision->currentText(), numbers);
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassNumberWindowTitle, MsgIcon::Critical);
        return;
    }
    // An exception ends in the catch block above, so this point means that the call returned; it
    // may still have left out some students, and these are then listed by name. A number missing
    // from the map is shown as it is.
    if (outcome.passedOver.isEmpty())
        MsgBox(QStringLiteral("Data Saved Successfully"), MsgButtons::Ok, MsgIcon::Information, kClassNumberWindowTitle);
    else
        MsgBox(passedOverMessage(outcome, QStringLiteral("numbered"), QStringLiteral("Not numbered:"),
                                 [&names](const QString& admnNo) { return names.value(admnNo, admnNo); }),
               MsgButtons::Ok, MsgIcon::Information, kClassNumberWindowTitle);
}

void frmClassNo::cmdExit_Click()
{
    close();
}

} // namespace students

#include "moc_class_number_window.cpp"
