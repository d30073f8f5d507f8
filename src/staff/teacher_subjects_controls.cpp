/*
 * Builds the window in which a teacher's classes, divisions and subjects are entered, and ties its
 * controls to the handlers that do the work. The constructor makes the entry lists, the periods
 * box and the grid, gives the lists their queries, connects the signals and only then runs
 * Form_Load, which needs them all. A picker working on the three teacher boxes reports the teacher
 * found, and that signal fills the grid. Keys and mouse presses that Qt would handle in its own
 * way are caught first in eventFilter, which turns them into removals from the grid or swallows
 * them.
 */
#include "staff/teacher_subjects_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/record_navigator.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"
#include "shell/shared_procedures.h"
#include "staff/teacher_subjects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The controls of the teachers' subjects window and how they are laid out and wired.
namespace staff {

namespace {

// The drop-down teacher list is 5775 twips wide, at 15 to a pixel.
constexpr int kTeacherListWidth = 5775 / 15;

QLineEdit* makeBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The width is fixed because SetupSubjectGrid copies it to the grid column below; a list that grew
// with its entries would move away from its column.
ui::LookupCombo* makeList(const char* name, int width, QWidget* parent)
{
    auto* list = new ui::LookupCombo(parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedWidth(width);
    return list;
}

TeacherPickerSettings pickerSettings()
{
    TeacherPickerSettings settings;
    settings.notFoundTitle = QStringLiteral("Teacher");
    settings.errorTitle = QStringLiteral("TEACHER SUBJECTS");
    // 5775 / 15 gives a list 385 pixels wide.
    settings.listWidth = kTeacherListWidth;
    settings.searchOnDoubleClick = true;
    settings.trimSearchText = true;
    settings.pickLooksUp = true;
    // The name search first re-opens the payroll source as "Update Employee"
    // reaches it, so an unreachable payroll shows at the search.
    settings.beforeSearch = [] { shell::CheckPayrollSourceOpens(modMain::gsPayroll); };
    return settings;
}

} // namespace

frmTeacherSubjects::frmTeacherSubjects(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTeacherSubjects"));
    setWindowTitle(QStringLiteral("Teacher Subjects"));

    lblBanner = ui::makeHeading(QStringLiteral("lblBanner"), QStringLiteral("T E A C H E R - S U B J E C T S"), this, 1.5);

    txtTeachID = makeBox("txtTeachID", this);
    txtTeachID->setFixedWidth(90);
    txtTeachName = makeBox("txtTeachName", this);
    txtShortName = makeBox("txtShortName", this);
    txtShortName->setFixedWidth(70);
    auto* teacherRow = new QHBoxLayout;
    teacherRow->addWidget(new QLabel(QStringLiteral("Teacher ID:"), this));
    teacherRow->addWidget(txtTeachID);
    teacherRow->addSpacing(12);
    teacherRow->addWidget(new QLabel(QStringLiteral("Name:"), this));
    teacherRow->addWidget(txtTeachName, 1);
    teacherRow->addSpacing(12);
    teacherRow->addWidget(new QLabel(QStringLiteral("Short Name:"), this));
    teacherRow->addWidget(txtShortName);

    lblHeading = ui::makeHeading(QStringLiteral("lblHeading"), QStringLiteral("CLASS - SUBJECTS"), this, 1.2);

    cmbClass = makeList("cmbClass", 150, this);
    // setSource only names the query here. The class list is filled by LoadClass, the other two
    // once their filter values are known, so those start empty.
    cmbClass->setSource(modMain::gcnMain(), academic::classListQuery());
    cmbDiv = makeList("cmbDiv", 80, this);
    // The id of an entry is the division's own text, not a number: flxSubjectDiv_DblClick selects
    // by the text kept in the grid row.
    cmbDiv->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(), 0, 0);
    cmbSubjects = makeList("cmbSubjects", 220, this);
    cmbSubjects->setSource(modMain::gcnMain(), classSubSubjectsQuery(modMain::gcnMain()));
    txtMax = makeBox("txtMax", this);
    txtMax->setFixedWidth(70);
    txtMax->setToolTip(QStringLiteral("Press Enter..."));
    cmdAddFlex = ui::makeAddBelowButton(this);

    auto* entry = new QGridLayout;
    // With no gap between them the lists stand edge to edge, as the grid's columns do.
    entry->setHorizontalSpacing(0);
    entry->addWidget(new QLabel(QStringLiteral("Class"), this), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Division"), this), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Subjects"), this), 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Hrs/Class"), this), 0, 3);
    entry->addWidget(cmbClass, 1, 0);
    entry->addWidget(cmbDiv, 1, 1);
    entry->addWidget(cmbSubjects, 1, 2);
    entry->addWidget(txtMax, 1, 3);
    entry->addWidget(cmdAddFlex, 1, 4);
    // Column 5 holds nothing and takes the spare width, so the entry controls stay at the left
    // over their grid columns when the window grows.
    entry->setColumnStretch(5, 1);

    flxSubjectDiv = new QTableWidget(0, ColumnCount, this);
    flxSubjectDiv->setObjectName(QStringLiteral("flxSubjectDiv"));
    flxSubjectDiv->setToolTip(QStringLiteral("Double Click to Edit --- Right Click to Delete"));
    flxSubjectDiv->horizontalHeader()->hide();
    flxSubjectDiv->verticalHeader()->hide();
    // A row as tall as its words: "division B - no longer exists" wraps in
    // the narrow column, whole.
    flxSubjectDiv->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The ids sit in the cells beside the names, and a name typed over would no longer belong to
    // its id. A row is changed by taking it out and adding it again.
    flxSubjectDiv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxSubjectDiv->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxSubjectDiv->setSelectionMode(QAbstractItemView::SingleSelection);
    // The right button removes a row through eventFilter, so the grid has no context menu of its
    // own.
    flxSubjectDiv->setContextMenuPolicy(Qt::NoContextMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = ui::addCommandButton(this, buttons, "cmdSave", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    cmdSave->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdUndo = ui::addCommandButton(this, buttons, "cmdUndo", QStringLiteral("&Undo"), QStyle::SP_ArrowBack);
    cmdCancel =
        ui::addCommandButton(this, buttons, "cmdCancel", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    cmdClose = ui::addCommandButton(this, buttons, "cmdClose", QStringLiteral("E&xit"), QStyle::SP_DialogCloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBanner);
    layout->addLayout(teacherRow);
    layout->addSpacing(8);
    layout->addWidget(lblHeading);
    layout->addLayout(entry);
    layout->addWidget(flxSubjectDiv, 1);
    layout->addLayout(buttons);

    teacherPicker = new TeacherPicker(modMain::gcnMain(), txtTeachID, txtTeachName, txtShortName, pickerSettings(), this);
    // The only caller of showTeacherRows: whatever is to refill the grid from the database goes
    // through the picker.
    connect(teacherPicker, &TeacherPicker::teacherFound, this, [this](const Teacher& teacher) { showTeacherRows(teacher); });

    // QComboBox::activated comes from a pick by the user, not from setCurrentIndex. Code can
    // therefore clear a choice without running the handler, and must call the handler itself where
    // it wants its effect, as flxSubjectDiv_DblClick does.
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDiv, &QComboBox::activated, this, [this] { cmbDiv_Click(); });
    connect(cmbSubjects, &QComboBox::activated, this, [this] { cmbSubjects_Click(); });
    // Typing in a list would choose an entry by its first letter: the lists change only by a pick.
    for (QWidget* list : {static_cast<QWidget*>(cmbClass), static_cast<QWidget*>(cmbDiv),
                          static_cast<QWidget*>(cmbSubjects)})
        list->installEventFilter(this);
    // Enter arrives as key 13, adds the entry and is handed back as 0, so it does not go on as a
    // typed key.
    ui::attachKeyFilter(txtMax, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtMax->text());
        if (key == 13) {
            AddEntry();
            return 0;
        }
        return key;
    });
    connect(cmdAddFlex, &QPushButton::clicked, this, [this] { AddEntry(); });
    // Keys reach the table itself but mouse presses reach its viewport, so both need the filter.
    flxSubjectDiv->installEventFilter(this);
    flxSubjectDiv->viewport()->installEventFilter(this);
    connect(flxSubjectDiv, &QTableWidget::cellDoubleClicked, this, [this] { flxSubjectDiv_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { cmdUndo_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // The short name is left out, as Form_Load makes it read-only.
    ui::setTabChain({txtTeachID, txtTeachName, cmbClass, cmbDiv, cmbSubjects, txtMax, cmdAddFlex, flxSubjectDiv,
                     cmdSave, cmdUndo, cmdCancel, cmdClose});

    resize(660, 480);
    // Comes last: it fills the class list and sizes the grid's columns from controls made above.
    Form_Load();
}

// Returning true ends the event here. Each event that is not returned earlier is compared with the
// grid's viewport, so flxSubjectDiv must exist before the filter is installed on any widget.
bool frmTeacherSubjects::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only keys that carry a printable character are swallowed, the space included; arrows,
        // Tab and Enter still work in the lists.
        if (watched == cmbClass || watched == cmbDiv || watched == cmbSubjects)
            return !key->text().isEmpty() && key->text().at(0).isPrint();
        if (watched == flxSubjectDiv && key->key() == Qt::Key_Delete) {
            // 46 is the number flxSubjectDiv_KeyDown knows the Delete key by.
            flxSubjectDiv_KeyDown(46);
            return true;
        }
    }
    if (watched == flxSubjectDiv->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The row pressed on becomes the current row, so a right click removes what it points at.
        const int row = flxSubjectDiv->rowAt(int(mouse->position().y()));
        // rowAt gives -1 below the last row, and the current row then stays as it was.
        if (row >= 0)
            flxSubjectDiv->setCurrentCell(row, ClassColumn);
        flxSubjectDiv_MouseDown(mouse->button());
        // A right press ends here, since the row it was made on may be gone already. Other presses
        // go on to the table, which selects the row as usual.
        return mouse->button() == Qt::RightButton;
    }
    return QWidget::eventFilter(watched, event);
}

// The layout can change the width of the add button, so the column widths are taken again at each
// resize.
void frmTeacherSubjects::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetupSubjectGrid();
}

void frmTeacherSubjects::SetupSubjectGrid()
{
    // The columns stand under the entry lists above them, whose labels head the grid.
    flxSubjectDiv->setColumnWidth(ClassColumn, cmbClass->width());
    flxSubjectDiv->setColumnWidth(DivisionColumn, cmbDiv->width());
    flxSubjectDiv->setColumnWidth(SubjectColumn, cmbSubjects->width());
    // The last column spans the periods box, 70 wide, and the add button beside it, so the grid
    // ends where the entry row does.
    flxSubjectDiv->setColumnWidth(PeriodsColumn, txtMax->width() + cmdAddFlex->width());
}

} // namespace staff
