/*
 * Shows the school day's periods in a grid and lets the user edit descriptions and times through a
 * single text box laid over the current cell. Loading fills the grid from the stored periods; a
 * click or a key move opens the box, and each edit is copied straight into the grid cell beneath.
 * Saving therefore reads the grid alone and never the box. The box carries the row and column it
 * was opened for, which ties the opening, typing and moving steps together.
 */
#include "timetable/class_period_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "timetable/class_periods.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace timetable {

namespace {
const QString kClassPeriodWindowTitle = QStringLiteral("PERIODS");
constexpr int kDescriptionColumn = 1;
constexpr int kTimeColumn = 2;
}

frmClassPeriod::frmClassPeriod(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClassPeriod"));
    setWindowTitle(QStringLiteral("Class Period"));
    auto* layout = new QVBoxLayout(this);
    // What makes a row a break, and that a class's periods a day count the breaks too.
    lblBreaks = new QLabel(QStringLiteral("A description of three characters or more (BREAK, LUNCH) makes the row a "
                                          "break. A class's Periods Per Day counts these rows from the first, "
                                          "breaks included."),
                           this);
    lblBreaks->setObjectName(QStringLiteral("lblBreaks"));
    lblBreaks->setWordWrap(true);
    layout->addWidget(lblBreaks);
    flxPeriods = new QTableWidget(this);
    flxPeriods->setObjectName(QStringLiteral("flxPeriods"));
    flxPeriods->horizontalHeader()->hide();
    flxPeriods->verticalHeader()->hide();
    flxPeriods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxPeriods->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(flxPeriods, 1);
    // The box is a child of the viewport because visualRect gives viewport coordinates, which
    // EditCell then uses unchanged.
    txtCell = new QLineEdit(flxPeriods->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    txtCell->hide();
    // The filter sees key presses before the box does, so Tab can move between cells instead of
    // leaving the box by the usual focus order.
    txtCell->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to Cancel the entry"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(flxPeriods, &QTableWidget::cellClicked, this, [this] { flxPeriods_Click(); });
    // textEdited is emitted for the user's typing but not for setText, so opening the box over a
    // cell neither writes to the grid nor enables the save button.
    connect(txtCell, &QLineEdit::textEdited, this, [this] { txtCell_Change(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    resize(5200 / 15 + 40, 6600 / 15 + 60);
    // Runs last because it fills the grid and disables the save button, which must exist by then.
    Form_Load();
}

void frmClassPeriod::Form_Load()
{
    ui::centerInClientArea(this);
    SetupPeriodGrid();
    setFlexHeading();
    cmdSave->setEnabled(false);
    // Rows are filled by position, not by stored period number: the first stored period goes to
    // row 1. storedPeriods returns at most kPeriodsPerDay rows, so i + 1 stays inside the grid.
    // When reading fails, the message is shown and the window stays open with its numbered rows.
    try {
        const QVector<ClassPeriodRow> periods = storedPeriods(modMain::gcnMain());
        for (int i = 0; i < periods.size(); ++i) {
            flxPeriods->item(i + 1, kDescriptionColumn)->setText(periods[i].description);
            flxPeriods->item(i + 1, kTimeColumn)->setText(periods[i].fromTo);
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kClassPeriodWindowTitle, ui::MsgIcon::Critical);
    }
}

void frmClassPeriod::SetupPeriodGrid()
{
    // clear() deletes the old items, headings included, so setFlexHeading has to run after this
    // method. Every cell then gets a new item, which lets the loading, typing and saving code use
    // item() without a null check.
    flxPeriods->clear();
    flxPeriods->setColumnCount(3);
    flxPeriods->setRowCount(1 + kPeriodsPerDay);
    // The first column is as wide as its heading "Period" needs.
    flxPeriods->setColumnWidth(0, std::max(560 / 15, flxPeriods->fontMetrics().horizontalAdvance(QStringLiteral("Period")) + 16));
    flxPeriods->setColumnWidth(kDescriptionColumn, 2500 / 15);
    flxPeriods->setColumnWidth(kTimeColumn, 2000 / 15);
    for (int row = 0; row <= kPeriodsPerDay; ++row) {
        for (int column = 0; column < 3; ++column)
            flxPeriods->setItem(row, column, new QTableWidgetItem);
        if (row > 0) {
            // cmdSave_Click reads this number back as the period to store.
            flxPeriods->item(row, 0)->setText(QString::number(row));
            flxPeriods->setRowHeight(row, 400 / 15);
        }
    }
}

void frmClassPeriod::setFlexHeading()
{
    flxPeriods->item(0, 0)->setText(QStringLiteral("Period"));
    flxPeriods->item(0, kDescriptionColumn)->setText(QStringLiteral("Description"));
    flxPeriods->item(0, kTimeColumn)->setText(QStringLiteral("Start-End Time"));
}

void frmClassPeriod::flxPeriods_Click()
{
    const int row = flxPeriods->currentRow();
    const int column = flxPeriods->currentColumn();
    // The heading row and the period number column are not open to editing.
    if (row >= 1 && row <= kPeriodsPerDay && (column == kDescriptionColumn || column == kTimeColumn))
        EditCell();
}

void frmClassPeriod::EditCell()
{
    const QRect rect = flxPeriods->visualRect(flxPeriods->currentIndex());
    txtCell->setGeometry(rect);
    // The cell is remembered on the box itself, since the grid's current cell may change while the
    // box is still open. moveEditor and txtCell_Change read these two properties.
    txtCell->setProperty("row", flxPeriods->currentRow());
    txtCell->setProperty("column", flxPeriods->currentColumn());
    // One box serves both columns, so the column it feeds is named anew at each opening.
    ui::feedsColumn(txtCell, QStringLiteral("ClassPeriod"),
                    flxPeriods->currentColumn() == kDescriptionColumn ? QStringLiteral("vPrdDesc") : QStringLiteral("Fromto"));
    txtCell->setText(flxPeriods->currentItem() ? flxPeriods->currentItem()->text() : QString());
    txtCell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtCell->show();
    txtCell->setFocus();
}

bool frmClassPeriod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // Shift with Enter goes backwards. Returning true stops the key here, so neither the
            // box nor the focus handling acts on it as well.
            moveEditor(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        // Qt usually reports Shift+Tab as this separate key.
        case Qt::Key_Backtab:
            moveEditor(false);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter and Tab go from a description to its time and from a time to the next
// period's description, the box moving along; past the last time they leave
// the grid for "&Save".
void frmClassPeriod::moveEditor(bool forward)
{
    const int row = txtCell->property("row").toInt();
    const int column = txtCell->property("column").toInt();
    // The editable cells are numbered from 0 to 29, two to a row. From the time of period 3, (3 -
    // 1) * 2 + 1 = 5; forward gives 6, which is row 1 + 6 / 2 = 4 and, being even, its
    // description. Going back from the first description gives -1, which is held at 0.
    int cell = (row - 1) * 2 + (column == kTimeColumn ? 1 : 0) + (forward ? 1 : -1);
    if (cell < 0)
        cell = 0;
    if (cell >= kPeriodsPerDay * 2) {
        txtCell->hide();
        cmdSave->setFocus();
        return;
    }
    // The current cell must be set before EditCell, which takes its place and text from it.
    flxPeriods->setCurrentCell(1 + cell / 2, cell % 2 == 0 ? kDescriptionColumn : kTimeColumn);
    EditCell();
}

// The text goes into the cell the box was opened over, whatever cell is
// current by then.
void frmClassPeriod::txtCell_Change()
{
    const int row = txtCell->property("row").toInt();
    const int column = txtCell->property("column").toInt();
    // Before the box has first been opened the properties are unset and read as 0, which this test
    // turns away.
    if (row < 1 || row > kPeriodsPerDay)
        return;
    flxPeriods->item(row, column)->setText(txtCell->text());
    cmdSave->setEnabled(true);
}

void frmClassPeriod::cmdSave_Click()
{
    // All fifteen rows are passed on, blank ones too, because saving replaces the whole table. The
    // time comes before the description here, following the fields of ClassPeriodRow and not the
    // grid's column order.
    QVector<ClassPeriodRow> periods;
    for (int row = 1; row <= kPeriodsPerDay; ++row)
        periods << ClassPeriodRow{flxPeriods->item(row, 0)->text().toInt(), flxPeriods->item(row, kTimeColumn)->text(),
                                  flxPeriods->item(row, kDescriptionColumn)->text()};
    // After a failed save the button stays enabled and the grid keeps the typed texts, so the user
    // can try again.
    if (ui::runShowingFailure([&] { saveClassPeriods(modMain::gcnMain(), periods); }, kClassPeriodWindowTitle, ui::MsgIcon::Critical))
        cmdSave->setEnabled(false);
}

} // namespace timetable

#include "moc_class_period_window.cpp"
