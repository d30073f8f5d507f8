/*
 * Lets the user find a student by class, year and division and hands back the admission number.
 * The constructor builds the controls and fills the class and year lists; choosing a class fills
 * the divisions, and choosing a division fills the grid. Ok keeps the number of the current row in
 * m_chosen and, when the medical record window opened the finder, passes it on through that
 * window's link. Database work runs inside ui::runShowingFailure, so a failure is shown to the
 * user and does not leave the handler.
 */
#include "medical/student_finder_window.h"

#include "academic/class_year_tables.h"
#include "medical/medical_record_link.h"
#include "medical/student_finder.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/window_link.h"
#include "school_year/academic_year.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace medical {

namespace {
// Title of the failure messages; the window itself is titled "Search".
const QString kStudentFinderWindowTitle = QStringLiteral("SEARCH");
}

frmSearch::frmSearch(QWidget* parent, Opener opener) : QDialog(parent), m_opener(opener)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));

    Frame2 = new QGroupBox(this);
    auto* lists = new QHBoxLayout(Frame2);
    dbcClass = new ui::LookupCombo(Frame2);
    dbcClass->setObjectName(QStringLiteral("dbcClass"));
    dbcYear = new ui::LookupCombo(Frame2);
    dbcYear->setObjectName(QStringLiteral("dbcYear"));
    dbcDivision = new ui::LookupCombo(Frame2);
    dbcDivision->setObjectName(QStringLiteral("dbcDivision"));
    lists->addWidget(new QLabel(QStringLiteral("Class :"), Frame2));
    lists->addWidget(dbcClass, 1);
    lists->addWidget(new QLabel(QStringLiteral("Year :"), Frame2));
    lists->addWidget(dbcYear, 1);
    lists->addWidget(new QLabel(QStringLiteral("Division :"), Frame2));
    lists->addWidget(dbcDivision, 1);

    Frame1 = new QGroupBox(this);
    auto* gridLayout = new QVBoxLayout(Frame1);
    msfGridSearch = new QTableView(Frame1);
    msfGridSearch->setObjectName(QStringLiteral("msfGridSearch"));
    msfGridSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    msfGridSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    msfGridSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfGridSearch->verticalHeader()->hide();
    m_students = new ui::QueryTableModel(this);
    // The grid gets its source here but no rows: it is filled once dbcDivision_Click has values
    // for the placeholders. Column 0, the admission number, is the id that cmdOk_Click reads back
    // with idAt.
    m_students->setSource(modMain::gcnMain(), finder::studentsQuery(), 0);
    m_students->setHeadings({QStringLiteral("ADMN. No."), QStringLiteral("Roll No."), QStringLiteral("Name")});
    msfGridSearch->setModel(m_students);
    msfGridSearch->horizontalHeader()->setStretchLastSection(true);
    gridLayout->addWidget(msfGridSearch);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    resize(520, 440);

    // QComboBox::activated fires when the user picks an entry, not when code changes the index.
    // Resetting a list to -1 therefore does not run these handlers.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(dbcDivision, &QComboBox::activated, this, [this] { dbcDivision_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmSearch::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearch::cmdCancel_Click);
    // A double click first makes its row the current one, so it picks that student just as Ok
    // would.
    connect(msfGridSearch, &QTableView::doubleClicked, this, [this] { cmdOk_Click(); });

    // If one of these steps fails, the remaining ones are skipped, but the window is still
    // constructed.
    ui::runShowingFailure([this] {
        dbcClass->setSource(modMain::gcnMain(), finder::classesQuery());
        dbcClass->refill();
        // Starts with no class chosen, so the user has to pick one, which is also what fills the
        // divisions.
        dbcClass->setCurrentIndex(-1);
        dbcYear->setSource(modMain::gcnMain(), school_year::AcademicYears::UnorderedListQuery());
        dbcYear->refill();
        // The year of the sign-in is offered first: it is the one the user nearly always wants.
        if (!dbcYear->selectId(modMain::gnYearId))
            dbcYear->setCurrentIndex(-1);
        // Not refilled yet, because the divisions depend on the class; dbcClass_Click supplies the
        // values.
        dbcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery());
    }, kStudentFinderWindowTitle, ui::MsgIcon::Critical);
}

void frmSearch::dbcClass_Click()
{
    if (dbcClass->currentIndex() < 0)
        return;
    ui::runShowingFailure([this] {
        // The values go in placeholder order, year before class, unlike the student query below,
        // where the class comes first.
        dbcDivision->setFilterValues({modMain::gnYearId, dbcClass->currentId()});
        dbcDivision->refill();
        // No division is preselected after a change of class; the grid is refilled when the user
        // picks one.
        dbcDivision->setCurrentIndex(-1);
    }, kStudentFinderWindowTitle, ui::MsgIcon::Critical);
}

void frmSearch::dbcDivision_Click()
{
    if (dbcDivision->currentText().isEmpty() || dbcClass->currentIndex() < 0)
        return;
    // Emptied before the query runs, so that a failed refill leaves an empty grid instead of the
    // students of the previous division.
    m_students->clearRows();
    ui::runShowingFailure([this] {
        // Must follow the placeholders of finder::studentsQuery: class id, division, year id. The
        // year is read at this moment from dbcYear.
        m_students->setFilterValues({dbcClass->currentId(), dbcDivision->currentText(), dbcYear->currentId()});
        m_students->refill();
        // Makes the first student the current row, so Ok works at once without a click in the
        // grid.
        if (m_students->recordCount() > 0)
            msfGridSearch->selectRow(0);
    }, kStudentFinderWindowTitle, ui::MsgIcon::Critical);
}

// With no students listed, or a row without a number, nothing happens and the window stays open.
void frmSearch::cmdOk_Click()
{
    if (m_students->recordCount() == 0)
        return;
    // Falls back to the first row when the grid has no current cell; the count check above
    // guarantees that this row exists.
    const int row = msfGridSearch->currentIndex().isValid() ? msfGridSearch->currentIndex().row() : 0;
    const QString number = m_students->idAt(row).toString();
    if (number.isEmpty())
        return;
    // Set before accept(), because accept() emits the dialog's signals and a receiver may read
    // chosenAdmissionNumber() right then.
    m_chosen = number;
    accept();
    // Opened from the menu, the finder has no window to hand the number to; it can still be read
    // from chosenAdmissionNumber().
    if (m_opener == Opener::MedicalRecord) {
        ui::runShowingFailure([&number] {
            QWidget* record = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord"));
            ui::linkOf<MedicalRecordLink>(record, QStringLiteral("frmMedicalRecord")).setAdmissionNumber(number);
        }, kStudentFinderWindowTitle, ui::MsgIcon::Critical);
    }
    close();
}

// The number is cleared before reject() signals the result, so a choice left from an earlier Ok is
// not read as a new one.
void frmSearch::cmdCancel_Click()
{
    m_chosen.clear();
    reject();
    close();
}

} // namespace medical

#include "moc_student_finder_window.cpp"
