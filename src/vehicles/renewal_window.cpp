/*
 * Lists the vehicle papers that are due, takes their next dates through a date picker laid over
 * the grid, and stores the dates on Renew. Showing the window runs Form_Activate, which reads the
 * rows and has DisplayGridData fill the grid, hide the papers not yet due and then blank repeated
 * registration numbers; the blanking depends on which rows are hidden. Between reading and saving
 * the grid holds the entered dates: the picker writes into the current row, and cmdRenew_Click
 * gathers them from there. A successful Renew reads the list afresh.
 */
#include "vehicles/renewal_window.h"

#include "platform/clock.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "vehicles/form_parts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vehicles {

namespace {

// The cells show dates as text and hold the QDate itself under these roles, so comparing and
// saving need no parsing.
const int kRowDate = Qt::UserRole;
const int kNextDate = Qt::UserRole;

} // namespace

frmRenewal::frmRenewal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRenewal"));
    setWindowTitle(QStringLiteral("Renewal"));
    setAttribute(Qt::WA_DeleteOnClose);

    mshfRenewal = new QTableWidget(this);
    mshfRenewal->setObjectName(QStringLiteral("mshfRenewal"));
    mshfRenewal->verticalHeader()->hide();
    mshfRenewal->setSelectionMode(QAbstractItemView::SingleSelection);
    mshfRenewal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdRenew = new QPushButton(QStringLiteral("&Renew"), this);
    cmdRenew->setObjectName(QStringLiteral("cmdRenew"));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    for (QPushButton* button : {cmdRenew, cmdOk})
        button->setAutoDefault(false);
    // The picker is a child of the viewport because visualRect in ShowDatePicker gives viewport
    // coordinates; with another parent it could miss the cell.
    dtpRenewal = datePicker(mshfRenewal->viewport(), "dtpRenewal");
    dtpRenewal->hide();
    dtpRenewal->installEventFilter(this);
    mshfRenewal->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRenew);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mshfRenewal, 1);
    layout->addLayout(buttons);
    resize(560, 360);
    InitGrid();

    connect(cmdRenew, &QPushButton::clicked, this, &frmRenewal::cmdRenew_Click);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::close);
    connect(mshfRenewal, &QTableWidget::cellClicked, this, [this] { mshfRenewal_Click(); });
    // Only a change in the open picker counts. DisplayGridData sets the hidden picker to today,
    // and without this test that could be taken as a next date for the current row.
    connect(dtpRenewal, &QDateEdit::dateChanged, this, [this] {
        if (!dtpRenewal->isHidden())
            dtpRenewal_Change();
    });
    ui::centerInClientArea(this);
}

void frmRenewal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// A date is valid from tomorrow on: with today 10 May, 11 May passes and 10 May counts as due.
// This agrees with the <= in renewalRows.
bool frmRenewal::ValidDate(const QDate& date)
{
    return date > platform::today();
}

void frmRenewal::InitGrid()
{
    mshfRenewal->setColumnCount(6);
    mshfRenewal->setHorizontalHeaderLabels({QStringLiteral("VehicleId"), QStringLiteral("Reg No."), QStringLiteral("Type"),
                                            QStringLiteral("Renewal Date"), QStringLiteral("Status"),
                                            QStringLiteral("Next Renewal Date")});
    mshfRenewal->setColumnHidden(IdColumn, true);
    mshfRenewal->setColumnHidden(StatusColumn, true);
    mshfRenewal->setColumnWidth(RegNoColumn, 100);
    mshfRenewal->setColumnWidth(TypeColumn, 100);
    mshfRenewal->setColumnWidth(DateColumn, 107);
    mshfRenewal->setColumnWidth(NextColumn, 133);
    ui::widenToHeadings(mshfRenewal);
}

void frmRenewal::Form_Activate()
{
    dtpRenewal->hide();
    QVector<RenewalRow> rows;
    if (!ui::runShowingFailure([&] { rows = renewalRows(modMain::gcnMain(), platform::today()); }, windowTitle()))
        return;
    DisplayGridData(rows);
}

void frmRenewal::DisplayGridData(const QVector<RenewalRow>& rows)
{
    mshfRenewal->clearContents();
    mshfRenewal->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const RenewalRow& renewal = rows[row];
        mshfRenewal->setItem(row, IdColumn, ui::readOnlyCell(QString::number(renewal.vehicleId)));
        mshfRenewal->setItem(row, RegNoColumn, ui::readOnlyCell(renewal.regNo));
        mshfRenewal->setItem(row, TypeColumn, ui::readOnlyCell(renewal.kind));
        auto* date = ui::readOnlyCell(renewal.date.toString(QStringLiteral("dd/MM/yyyy")));
        date->setData(kRowDate, renewal.date);
        mshfRenewal->setItem(row, DateColumn, date);
        // A paper with no date is not due.
        mshfRenewal->setItem(row, StatusColumn,
                             ui::readOnlyCell(!renewal.date.isValid() || ValidDate(renewal.date) ? QStringLiteral("Ok")
                                                                                                : QString()));
        auto* next = ui::readOnlyCell(QString());
        next->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        mshfRenewal->setItem(row, NextColumn, next);
        // A row hidden by an earlier fill stays hidden when its number is used again, so it is
        // shown here before EliminateRows decides anew.
        mshfRenewal->setRowHidden(row, false);
    }
    EliminateRows();
    ChkDuplication();
    dtpRenewal->setDate(platform::today());
}

void frmRenewal::EliminateRows()
{
    for (int row = 0; row < mshfRenewal->rowCount(); ++row)
        if (mshfRenewal->item(row, StatusColumn)->text() == QLatin1String("Ok"))
            mshfRenewal->setRowHidden(row, true);
}

void frmRenewal::ChkDuplication()
{
    // The registration number stands once at the head of each run of visible
    // rows of one vehicle.
    QString lastShown;
    // Take a vehicle whose tax is not due: row 0 is hidden, row 1 follows a hidden row and keeps
    // the number, row 2 is blanked. The text is compared with lastShown because the cell above may
    // be blank already, and the ids are compared so that two vehicles with equal numbers stay
    // apart.
    for (int row = 0; row < mshfRenewal->rowCount(); ++row) {
        QTableWidgetItem* regNo = mshfRenewal->item(row, RegNoColumn);
        if (row > 0 && regNo->text() == lastShown && !mshfRenewal->isRowHidden(row - 1)
            && mshfRenewal->item(row, IdColumn)->text() == mshfRenewal->item(row - 1, IdColumn)->text())
            regNo->setText(QString());
        else
            lastShown = regNo->text();
    }
}

void frmRenewal::mshfRenewal_Click()
{
    if (mshfRenewal->currentColumn() == NextColumn)
        ShowDatePicker();
}

void frmRenewal::ShowDatePicker()
{
    const int row = mshfRenewal->currentRow();
    if (row < 0)
        return;
    const QRect place = mshfRenewal->visualRect(mshfRenewal->model()->index(row, NextColumn));
    dtpRenewal->setGeometry(place);
    // Signals are blocked so that opening on today does not enter today as the next date; the cell
    // stays as it was until the user changes the date or presses Enter.
    dtpRenewal->blockSignals(true);
    dtpRenewal->setDate(platform::today());
    dtpRenewal->blockSignals(false);
    dtpRenewal->show();
    dtpRenewal->setFocus();
}

// Without a stored date nextDate returns an invalid one, and cmdRenew_Click passes over the row.
// Blanking the text alone would not do that, since saving reads the stored date.
void frmRenewal::clearCurrentCell()
{
    if (QTableWidgetItem* item = mshfRenewal->currentItem()) {
        item->setText(QString());
        item->setData(kNextDate, QVariant());
    }
}

// Runs on each change in the open picker and again on Enter. With a renewal date of 10 May, 9 May
// is refused and 10 May itself is accepted; a row without a renewal date takes whatever is picked.
bool frmRenewal::takePickedDate(const QString& refusal)
{
    const int row = mshfRenewal->currentRow();
    if (row < 0)
        return false;
    const QDate current = mshfRenewal->item(row, DateColumn)->data(kRowDate).toDate();
    const QDate picked = dtpRenewal->date();
    if (current.isValid() && picked < current) {
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        dtpRenewal->hide();
        clearCurrentCell();
        mshfRenewal->setFocus();
        return false;
    }
    QTableWidgetItem* next = mshfRenewal->item(row, NextColumn);
    next->setText(picked.toString(QStringLiteral("dd/MM/yyyy")));
    next->setData(kNextDate, picked);
    return true;
}

void frmRenewal::dtpRenewal_Change()
{
    takePickedDate(QStringLiteral("Invalid Next Renewal Date"));
}

// Enter confirms the date shown, which is the way to take today unchanged, as no change signal
// comes for it. After a refusal takePickedDate has already hidden the picker and moved the focus.
// Escape closes the picker but leaves a date that dtpRenewal_Change has written in the cell;
// Delete empties it.
void frmRenewal::dtpRenewal_KeyDown(int keyCode)
{
    if (keyCode == 13) {
        if (takePickedDate(QStringLiteral("Invalid New Renewal Date"))) {
            dtpRenewal->hide();
            mshfRenewal->setFocus();
        }
    } else if (keyCode == 46) {
        dtpRenewal->hide();
        clearCurrentCell();
        mshfRenewal->setFocus();
    } else if (keyCode == 27) {
        dtpRenewal->hide();
        mshfRenewal->setFocus();
    }
}

// Maps Qt keys to the codes dtpRenewal_KeyDown expects. Other keys get 0 and go on to the picker,
// so dates can be typed. Returning true ends a handled key here; otherwise Escape could travel up
// to the dialog and close it.
bool frmRenewal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13
            : key == Qt::Key_Delete                                    ? 46
            : key == Qt::Key_Escape                                    ? 27
                                                                       : 0;
        if (watched == dtpRenewal && code != 0) {
            dtpRenewal_KeyDown(code);
            return true;
        }
        if (watched == mshfRenewal && key == Qt::Key_F1) {
            mshfRenewal_Click();
            return true;
        }
        if (watched == mshfRenewal && key == Qt::Key_Delete) {
            clearCurrentCell();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRenewal::mousePressEvent(QMouseEvent* event)
{
    dtpRenewal->hide();
    QDialog::mousePressEvent(event);
}

QDate frmRenewal::nextDate(int row) const
{
    return mshfRenewal->item(row, NextColumn)->data(kNextDate).toDate();
}

void frmRenewal::cmdRenew_Click()
{
    dtpRenewal->hide();
    QVector<Renewal> renewals;
    // The id and the type say which date to write. The registration number would not do, as
    // ChkDuplication may have blanked it.
    for (int row = 0; row < mshfRenewal->rowCount(); ++row) {
        const QDate next = nextDate(row);
        if (next.isValid())
            renewals.append({mshfRenewal->item(row, IdColumn)->text().toInt(),
                             mshfRenewal->item(row, TypeColumn)->text(), next});
    }
    // A failure keeps every stored date and the dates typed, so Renew can be pressed again.
    if (!ui::runShowingFailure([&] { renewPapers(modMain::gcnMain(), renewals); }, windowTitle()))
        return;
    // Reading again drops the papers whose new date lies after today; one renewed to today still
    // counts as due and stays listed.
    Form_Activate();
}

} // namespace vehicles

#include "moc_renewal_window.cpp"
