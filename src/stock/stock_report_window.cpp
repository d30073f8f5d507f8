/*
 * Lets the user pick a period, one of three reports and the rows to print, then fills a work table
 * and launches the report. Choosing a report loads lvwItems with items or staff, and the ticks in
 * that list are the only record of what was picked. Changing either date empties the list and
 * unchecks the report, because the rows may depend on the period. Printing turns the ticked codes
 * into work table rows, passes the period and session number to the report, and then returns the
 * window to the state with no report chosen.
 */
#include "stock/stock_report_window.h"

#include "stock/stock_report.h"
#include "platform/db/work_tables.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

namespace {

const QString kStockReportWindowTitle = QStringLiteral("Message");

// fillList takes plain string pairs, which lets the window's header do without the StockReport
// type.
QVector<QPair<QString, QString>> pairs(const QVector<StockReport::Entry>& entries)
{
    QVector<QPair<QString, QString>> rows;
    rows.reserve(entries.size());
    for (const StockReport::Entry& entry : entries)
        rows.append({entry.code, entry.name});
    return rows;
}

} // namespace

// The selection frame starts disabled and is enabled by the first choice of a report; until then
// the list is empty and Print does nothing.
frmStockReport::frmStockReport(QWidget* parent) : QWidget(parent), rptStock(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmStockReport"));
    setWindowTitle(QStringLiteral("Stock Reports"));
    // The window deletes itself when closed, so it must be created with new, and pointers to it
    // must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    Frame4 = new QGroupBox(QStringLiteral("Stock report for the period:"), this);
    auto* period = new QHBoxLayout(Frame4);
    DTPicker1 = shell::proposedDatePicker(Frame4);
    DTPicker2 = shell::proposedDatePicker(Frame4);
    period->addWidget(new QLabel(QStringLiteral("From:"), Frame4));
    period->addWidget(DTPicker1);
    period->addWidget(new QLabel(QStringLiteral("To:"), Frame4));
    period->addWidget(DTPicker2);
    top->addWidget(Frame4, 1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setToolTip(QStringLiteral("Print the selected report"));
    CancelButton = new QPushButton(QStringLiteral("&Close"), this);
    CancelButton->setToolTip(QStringLiteral("Close this screen"));
    top->addWidget(cmdPrint);
    top->addWidget(CancelButton);

    Frame1 = new QGroupBox(QStringLiteral(" Reports :"), this);
    auto* reports = new QVBoxLayout(Frame1);
    optStockItem = new QRadioButton(QStringLiteral("Stock Report"), Frame1);
    optItemIssue = new QRadioButton(QStringLiteral("Itemwise Issue Report  (Select Item From list)"), Frame1);
    optIssueWise = new QRadioButton(QStringLiteral("Issuewise  Report (Select Employ From list)"), Frame1);
    // An explicit group is needed because clearChoice switches its exclusiveness off and on to
    // leave all three options unchecked.
    m_reports = new QButtonGroup(this);
    for (QRadioButton* option : {optStockItem, optItemIssue, optIssueWise}) {
        reports->addWidget(option);
        m_reports->addButton(option);
        // The clicked signal comes from the user and not from setChecked, so clearChoice can
        // uncheck the options without loading a list. Clicking the option that is already checked
        // loads its list afresh.
        connect(option, &QRadioButton::clicked, this, &frmStockReport::chooseReport);
    }
    outer->addWidget(Frame1);

    Frame3 = new QGroupBox(QStringLiteral("Select Items:"), this);
    auto* select = new QGridLayout(Frame3);
    optSelectAll = new QRadioButton(QStringLiteral("Select &All"), Frame3);
    optDeselectAll = new QRadioButton(QStringLiteral("&Deselect All"), Frame3);
    lvwItems = new QTreeWidget(Frame3);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setRootIsDecorated(false);
    lvwItems->setColumnCount(2);
    lvwItems->setHeaderLabels({QStringLiteral("Item Code"), QStringLiteral("Item Name")});
    lvwItems->header()->resizeSection(0, 110);
    txtItemCode = new QLineEdit(Frame3);
    txtItemCode->setFixedWidth(110);
    lblItemName = new QLabel(Frame3);
    select->addWidget(optSelectAll, 0, 0);
    select->addWidget(optDeselectAll, 0, 1);
    select->addWidget(lvwItems, 1, 0, 1, 3);
    select->addWidget(txtItemCode, 2, 0);
    select->addWidget(lblItemName, 2, 1, 1, 2);
    outer->addWidget(Frame3, 1);
    Frame3->setEnabled(false);

    // Here too clicked is used, so chooseReport can check optDeselectAll without running through
    // the rows.
    connect(optSelectAll, &QRadioButton::clicked, this, [this] {
        txtItemCode->clear();
        lblItemName->clear();
        setAllTicked(true);
    });
    connect(optDeselectAll, &QRadioButton::clicked, this, [this] { setAllTicked(false); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, &frmStockReport::clearChoice);
    connect(DTPicker2, &QDateEdit::dateChanged, this, &frmStockReport::clearChoice);
    connect(cmdPrint, &QPushButton::clicked, this, &frmStockReport::cmdPrint_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    // Follows the typing by whole codes, not by beginnings: with items 1 and 12 listed, typing 12
    // selects row 1 after the first digit and row 12 after the second. Without a match the name is
    // cleared but the current row stays. Clearing the box from code also comes through here.
    connect(txtItemCode, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int row = rowOfCode(text);
        if (row >= 0) {
            lvwItems->setCurrentItem(lvwItems->topLevelItem(row));
            lblItemName->setText(lvwItems->topLevelItem(row)->text(1));
        } else {
            lblItemName->clear();
        }
    });
    // 13 is Enter, which ticks the row and is not passed on; 8 is Backspace. Apart from these only
    // digits are accepted, and other keys beep.
    ui::attachKeyFilter(txtItemCode, [this](int key) {
        if (key == 13) {
            findAndTick();
            return 0;
        }
        if (key == 8 || (key >= '0' && key <= '9'))
            return key;
        QApplication::beep();
        return 0;
    });
    resize(560, 520);
}

// An exclusive group refuses to uncheck its checked button, so the group is made non-exclusive for
// the loop and exclusive again afterwards. Without the last step the user could check two reports
// at once.
void frmStockReport::clearChoice()
{
    lvwItems->clear();
    // No report is chosen until the user chooses one again.
    m_reports->setExclusive(false);
    for (QRadioButton* option : {optStockItem, optItemIssue, optIssueWise})
        option->setChecked(false);
    m_reports->setExclusive(true);
}

// Column 0 must hold the code, since rowOfCode and tickedCodes read it back from there. Setting a
// check state on each item is what gives its row a tick box. The tree takes ownership of the items
// when they are added.
void frmStockReport::fillList(const QString& codeHeading, const QString& nameHeading,
                              const QVector<QPair<QString, QString>>& rows)
{
    lvwItems->clear();
    lvwItems->setHeaderLabels({codeHeading, nameHeading});
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const auto& [code, name] : rows) {
        auto* item = new QTreeWidgetItem({code, name});
        item->setCheckState(0, Qt::Unchecked);
        items.append(item);
    }
    lvwItems->addTopLevelItems(items);
}

// The list is emptied before the query runs, so a failed query leaves no rows of the previous
// report under the new choice, and Print then returns at once. Deselect All is checked to match
// the rows, which arrive unticked. Only the two issue lists depend on the dates; the stock report
// offers all items.
void frmStockReport::chooseReport()
{
    ui::BusyPointer busy;
    lvwItems->clear();
    optDeselectAll->setChecked(true);
    Frame3->setEnabled(true);
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    db::Database& database = modMain::gcnMain();
    ui::runShowingFailure(
        [&] {
            if (optStockItem->isChecked())
                fillList(QStringLiteral("Item Code"), QStringLiteral("Item Name"), pairs(StockReport::allItems(database)));
            else if (optItemIssue->isChecked())
                fillList(QStringLiteral("Item Code"), QStringLiteral("Item Name"),
                         pairs(StockReport::itemsIssued(database, from, to)));
            else if (optIssueWise->isChecked())
                fillList(QStringLiteral("Emp Code"), QStringLiteral("Emp Name"),
                         pairs(StockReport::staffIssued(database, from, to)));
        },
        kStockReportWindowTitle);
}

void frmStockReport::setAllTicked(bool ticked)
{
    ui::BusyPointer busy;
    for (int row = 0; row < lvwItems->topLevelItemCount(); ++row)
        lvwItems->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// Returns the first row whose code equals the whole text, ignoring case, or -1 for an empty text
// or no match. Leading zeros count: 007 does not find 7.
int frmStockReport::rowOfCode(const QString& code) const
{
    if (code.isEmpty())
        return -1;
    for (int row = 0; row < lvwItems->topLevelItemCount(); ++row)
        if (lvwItems->topLevelItem(row)->text(0).compare(code, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// Only ever adds a tick, so entering the same code twice leaves the row ticked. An unknown code
// stays in the box, selected, so that the next typing replaces it.
void frmStockReport::findAndTick()
{
    const int row = rowOfCode(txtItemCode->text());
    if (row < 0) {
        ui::MsgBox(QStringLiteral("Item not found"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kStockReportWindowTitle);
        txtItemCode->selectAll();
        txtItemCode->setFocus();
        return;
    }
    QTreeWidgetItem* item = lvwItems->topLevelItem(row);
    lvwItems->scrollToItem(item);
    item->setCheckState(0, Qt::Checked);
    lvwItems->setCurrentItem(item);
    lblItemName->setText(item->text(1));
    txtItemCode->clear();
    txtItemCode->setFocus();
}

// Gives the codes in the order of the list, as the text shown in column 0.
QStringList frmStockReport::tickedCodes() const
{
    QStringList codes;
    for (int row = 0; row < lvwItems->topLevelItemCount(); ++row)
        if (lvwItems->topLevelItem(row)->checkState(0) == Qt::Checked)
            codes << lvwItems->topLevelItem(row)->text(0);
    return codes;
}

// An empty list means no report is chosen or nothing was found for it, so there is nothing to
// print. The codes are copied before the list is cleared, and the report options must stay checked
// until the final clearChoice, since they decide both the work table and the report file.
void frmStockReport::cmdPrint_Click()
{
    if (lvwItems->topLevelItemCount() == 0)
        return;
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    db::Database& database = modMain::gcnMain();
    // Parameters are passed as name, value and true, joined by semicolons: session 42 gives
    // "@SessionId;42;true".
    const QString session = QStringLiteral("@SessionId;%1;true").arg(db::sessionId(database));
    const QStringList codes = tickedCodes();
    if (optStockItem->isChecked() || optItemIssue->isChecked() || optIssueWise->isChecked()) {
        ui::BusyPointer busy;
        txtItemCode->clear();
        const bool filled = ui::runShowingFailure(
            [&] {
                // Staff codes stay text, as they need not be numbers. The other two reports both
                // print items and share fillItems, which takes the codes as integers.
                if (optIssueWise->isChecked()) {
                    StockReport::fillStaff(database, codes);
                } else {
                    QVector<int> items;
                    for (const QString& code : codes)
                        items << code.toInt();
                    StockReport::fillItems(database, from, to, items);
                }
            },
            kStockReportWindowTitle);
        lvwItems->clear();
        // When filling failed, no report is launched, but the window is still cleared below.
        if (filled) {
            // One report control serves all three reports, which take three parameters in one case
            // and seven in the others, so it is reset before the new file and parameters are set.
            rptStock.reset();
            if (optStockItem->isChecked()) {
                rptStock.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStock.rpt")));
                // Days and months are padded: 5 March 2024 is passed as "@dtfrom;05/03/2024;true".
                rptStock.setParameterField(0, QStringLiteral("@dtfrom;%1;true").arg(from.toString(QStringLiteral("dd/MM/yyyy"))));
                rptStock.setParameterField(1, QStringLiteral("@dtTo;%1;true").arg(to.toString(QStringLiteral("dd/MM/yyyy"))));
                rptStock.setParameterField(2, session);
            } else {
                rptStock.setReportFileName(shell::reportFilePath(
                    optItemIssue->isChecked() ? QStringLiteral("\\Reports\\rptitemwiseIssue.rpt")
                                              : QStringLiteral("\\Reports\\rptitemIssueEmploy.rpt")));
                // The names and the values below are matched by position and must keep the same
                // order. Positions 2 and 5 are the years, which is what i % 3 == 2 picks out; for
                // 5 March 2024 the first three parameters carry 05, 03 and 2024.
                const QStringList names{QStringLiteral("dd1"), QStringLiteral("mm1"), QStringLiteral("yy1"),
                                        QStringLiteral("dd2"), QStringLiteral("mm2"), QStringLiteral("yy2")};
                const int values[] = {from.day(), from.month(), from.year(), to.day(), to.month(), to.year()};
                // Printed as dd/mm/yyyy: days and months of two digits, years of four.
                for (int i = 0; i < 6; ++i)
                    rptStock.setParameterField(
                        i, QStringLiteral("@%1;%2;true").arg(names.at(i)).arg(values[i], i % 3 == 2 ? 4 : 2, 10, QLatin1Char('0')));
                // The session follows the six date parts, at index 6.
                rptStock.setParameterField(6, session);
            }
            rptStock.setWindowState(report::ReportControl::WindowState::Maximised);
            shell::launchReport(rptStock, kStockReportWindowTitle);
        }
    }
    txtItemCode->clear();
    lblItemName->clear();
    // Runs after a failure as well, so the user has to choose a report again before the next
    // print.
    clearChoice();
}

} // namespace stock

#include "moc_stock_report_window.cpp"
