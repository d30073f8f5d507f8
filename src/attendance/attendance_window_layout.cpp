/*
 * Creates the controls of the attendance window, arranges them and connects them to the handlers,
 * then starts the first load. The lists get their queries here but are filled later by the
 * loaders. Two kinds of input pass through eventFilter before the widgets see them: typed
 * characters on the lists, which are swallowed, and mouse presses on the grid, which first move
 * the current cell and then go to the marking code.
 */
#include "attendance/attendance_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "attendance/attendance_kinds.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/record_navigator.h"
#include "school_year/academic_year.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The controls of the attendance sheet and how they are laid out and wired.
namespace attendance {

namespace {

// The list belongs to the parent widget, and so do the other controls made here; nothing has to
// delete them.
ui::LookupCombo* makeList(const char* name, int width, QWidget* parent)
{
    auto* list = new ui::LookupCombo(parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedWidth(width);
    return list;
}

QLabel* makeCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The legend: a small square in each kind's colour followed by its caption.
QHBoxLayout* makeLegend(QWidget* parent)
{
    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    for (const AttendanceKind* kind : legendKinds()) {
        auto* swatch = new QFrame(parent);
        // The kind's letter makes the object name distinct, for example "legendP" for a kind with
        // the letter P.
        swatch->setObjectName(QStringLiteral("legend") + kind->letter);
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                                  .arg(colourName(legendColour(*kind))));
        QString caption = kind->legend;
        // The captions are written with a doubled ampersand, as needed where a single one marks a
        // shortcut key. A plain label would show both, so the pair becomes one.
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        auto* label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        legend->addWidget(swatch);
        legend->addWidget(label);
        legend->addSpacing(8);
    }
    return legend;
}

} // namespace

// The controls must exist before Form_Load, which fills the lists and hides the grid. The report
// control is given the main database connection when the window is made.
frmAttendance::frmAttendance(QWidget* parent) : QWidget(parent), rptTT(modMain::gcnMain())
{
    buildControls();
    Form_Load();
}

void frmAttendance::buildControls()
{
    setObjectName(QStringLiteral("frmAttendance"));
    setWindowTitle(QStringLiteral("Attendance"));
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setFont(tahoma);

    lblTitle = ui::makeHeading(QStringLiteral("lblTitle"), QStringLiteral("A T T E N D A N C E   S H E E T"), this, 1.4);
    lblTitle->setStyleSheet(QStringLiteral("color: #ff0000;"));

    cmbYear = makeList("cmbYear", 100, this);
    cmbYear->setSource(modMain::gcnMain(), school_year::AcademicYears::ListQuery());
    // Two radio buttons with the same parent exclude each other, so checking one turns the other
    // off. They have no caption yet; cmbYear_Click gives them the calendar years.
    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cmbTerm = makeList("cmbTerm", 140, this);
    cmbTerm->setSource(modMain::gcnMain(), school_year::Terms::ListQuery());
    // A plain combo box, unlike the other lists: its months are worked out from the chosen term by
    // LoadMonths, not read by a query.
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setFixedWidth(120);
    cmbClass = makeList("cmbClass", 140, this);
    cmbClass->setSource(modMain::gcnMain(), academic::classListQuery());
    cmbDivision = makeList("cmbDivision", 70, this);
    cmbDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(), 0, 0);

    auto* choices = new QGridLayout;
    choices->addWidget(makeCaption(QStringLiteral("Academic Year:"), this), 0, 0);
    choices->addWidget(cmbYear, 0, 1);
    auto* calendarYears = new QHBoxLayout;
    calendarYears->addWidget(Option1);
    calendarYears->addWidget(Option2);
    // Spans columns 2 and 3, so that both year buttons stand above the division's caption and
    // list.
    choices->addLayout(calendarYears, 0, 2, 1, 2);
    choices->addWidget(makeCaption(QStringLiteral("Term :"), this), 0, 4);
    choices->addWidget(cmbTerm, 0, 5);
    choices->addWidget(makeCaption(QStringLiteral("Month:"), this), 0, 6);
    choices->addWidget(cmbMonth, 0, 7);
    choices->addWidget(makeCaption(QStringLiteral("Class:"), this), 1, 0);
    choices->addWidget(cmbClass, 1, 1);
    choices->addWidget(makeCaption(QStringLiteral("Division:"), this), 1, 2);
    choices->addWidget(cmbDivision, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdReset = ui::addCommandButton(this, buttons, "cmdReset", QStringLiteral("&Reset"), QStyle::SP_DialogResetButton);
    Command1 = ui::addCommandButton(this, buttons, "Command1", QStringLiteral("&Print"), QStyle::SP_FileIcon);
    cmdSave = ui::addCommandButton(this, buttons, "cmdSave", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    cmdSave->setToolTip(QStringLiteral("Click to Save the Record"));
    choices->addLayout(buttons, 1, 4, 1, 4);
    // Column 8 holds nothing and takes the spare width, which keeps the choices together at the
    // left.
    choices->setColumnStretch(8, 1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    MSHFAttendance = new QTableWidget(this);
    MSHFAttendance->setObjectName(QStringLiteral("MSHFAttendance"));
    MSHFAttendance->verticalHeader()->hide();
    MSHFAttendance->horizontalHeader()->setSectionsClickable(false);
    // The user cannot drag the columns, but setColumnWidth in SetGrid still sets them.
    MSHFAttendance->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A low minimum lets the narrow day columns keep their 26 pixels where the style would ask for
    // more.
    MSHFAttendance->horizontalHeader()->setMinimumSectionSize(8);
    MSHFAttendance->verticalHeader()->setDefaultSectionSize(20);
    // Cells change through the marking code alone, which keeps text, kind and stored day in step;
    // typing into a cell would change just the text.
    MSHFAttendance->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell is framed; a selection colour would hide the day's own colour.
    MSHFAttendance->setSelectionMode(QAbstractItemView::NoSelection);
    // The right button takes an absence back, so it must not bring up a menu as well.
    MSHFAttendance->setContextMenuPolicy(Qt::NoContextMenu);

    lblPresent = new QLabel(this);
    lblPresent->setObjectName(QStringLiteral("lblPresent"));
    lblPresent->setMinimumWidth(40);
    lblPresent->setStyleSheet(QStringLiteral("color: #008000;"));
    lblAbsent = new QLabel(this);
    lblAbsent->setObjectName(QStringLiteral("lblAbsent"));
    lblAbsent->setMinimumWidth(40);
    lblAbsent->setStyleSheet(QStringLiteral("color: #ff0000;"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Present:"), this));
    bottom->addWidget(lblPresent);
    bottom->addWidget(new QLabel(QStringLiteral("Absent:"), this));
    bottom->addWidget(lblAbsent);
    bottom->addStretch();
    bottom->addLayout(makeLegend(this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(choices);
    layout->addWidget(rule);
    // The stretch of 1 gives the grid the height gained when the window grows.
    layout->addWidget(MSHFAttendance, 1);
    layout->addLayout(bottom);

    // The activated signal comes from a pick by the user, not from setCurrentIndex. The loaders
    // can therefore set an index without starting a handler, and call the handler themselves where
    // they want it.
    connect(cmbYear, &QComboBox::activated, this, [this] { cmbYear_Click(); });
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(cmbTerm, &QComboBox::activated, this, [this] { cmbTerm_Click(); });
    connect(cmbMonth, &QComboBox::activated, this, [this] { cmbMonth_Click(); });
    // The lists change only by a pick, never by a typed letter.
    for (QWidget* list : std::initializer_list<QWidget*>{cmbYear, cmbTerm, cmbMonth, cmbClass, cmbDivision})
        list->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Mouse presses in a table arrive at its viewport, so a filter on the table itself would miss
    // them.
    MSHFAttendance->viewport()->installEventFilter(this);
    connect(MSHFAttendance, &QTableWidget::cellDoubleClicked, this, [this] { MSHFAttendance_DblClick(); });
    // Covers moves by keyboard and by setCurrentCell too, so the counts follow the current row
    // however it is reached.
    connect(MSHFAttendance, &QTableWidget::currentCellChanged, this, [this] { MSHFAttendance_RowColChange(); });
    ui::setTabChain({cmbYear, Option1, Option2, cmbTerm, cmbMonth, cmbClass, cmbDivision, cmdReset, Command1, cmdSave,
                     MSHFAttendance});

    resize(1090, 560);
}

// Returning true stops the event, false lets it go on to the widget. The grid must exist before
// the filter is installed, because each call compares the watched object with its viewport.
bool frmAttendance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != MSHFAttendance->viewport()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A letter, a digit or a space is printable and is stopped. An arrow key has no text and
        // Enter gives a control character, so both still reach the list.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    if (watched == MSHFAttendance->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The cell pressed on becomes the current cell, whichever the button.
        const QPoint at = mouse->position().toPoint();
        // rowAt and columnAt give -1 outside the cells; the current cell then stays where it was.
        const int row = MSHFAttendance->rowAt(at.y());
        const int column = MSHFAttendance->columnAt(at.x());
        if (row >= 0 && column >= 0)
            MSHFAttendance->setCurrentCell(row, column);
        // Comes after the move, because the marking code works on the current cell rather than on
        // the mouse position.
        MSHFAttendance_MouseDown(mouse->button());
        // A left press goes on to the table, which needs it for its own handling; presses of other
        // buttons end here, since they have been dealt with.
        return mouse->button() != Qt::LeftButton;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace attendance
