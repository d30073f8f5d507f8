#include "stock/issue_window.h"

#include "stock/stock_issue.h"
#include "stock/stock_lookups.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace stock {

namespace {

IssueForm::Records issueRecords()
{
    return {&StockIssue::save,    &StockIssue::remove, &StockIssue::find,
            &StockIssue::numbersOn, &StockIssue::heldBy, &StockLookups::itemsFromCode,
            QStringLiteral("spc_availqty")};
}

} // namespace

frmStockTransfer::frmStockTransfer(QWidget* parent)
    : IssueForm(issueRecords(),
                {QStringLiteral("The issue was not deleted."), QStringLiteral("STI No:"), QStringLiteral("STI Date:"), 4},
                parent)
{
    setObjectName(QStringLiteral("frmStockTransfer"));
    fmeDetail->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    cmbStaff = new QComboBox(fmeHeader);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setMinimumWidth(280);
    cmbStaff->installEventFilter(this);
    // Tab goes from the date to the staff member, as the header reads.
    setTabOrder(dtpStIssue, cmbStaff);
    headerRow()->addSpacing(16);
    headerRow()->addWidget(new QLabel(QStringLiteral("Issued To :"), fmeHeader));
    headerRow()->addWidget(cmbStaff, 1);

    LoadStaffList();
    start();
}

void frmStockTransfer::LoadStaffList()
{
    ui::runShowingFailure(
        [this] {
            for (const StaffEntry& entry : StockIssue::staffList(modMain::gcnMain()))
                cmbStaff->addItem(entry.text, entry.id);
        },
        QStringLiteral("Stock Issue"));
}

void frmStockTransfer::LockEntry(bool locked)
{
    IssueForm::LockEntry(locked);
    cmbStaff->setEnabled(!locked);
}

void frmStockTransfer::ClearHeader()
{
    IssueForm::ClearHeader();
    cmbStaff->setCurrentIndex(-1);
}

bool frmStockTransfer::ValidateNote()
{
    if (!IssueForm::ValidateNote())
        return false;
    if (cmbStaff->currentIndex() < 0) {
        message(QStringLiteral("Staff field can't be left blank!"));
        cmbStaff->setFocus();
        return false;
    }
    return true;
}

void frmStockTransfer::AfterNew()
{
    IssueForm::AfterNew();
    cmbStaff->setFocus();
}

void frmStockTransfer::headerInto(IssueData& issue) const
{
    issue.staffId = cmbStaff->currentData().toString();
}

void frmStockTransfer::showHeader(const IssueData& issue)
{
    const int staff = cmbStaff->findData(issue.staffId);
    if (staff < 0 && !issue.staffId.isEmpty()) {
        // A staff member no longer on the staff list keeps the issue's id.
        cmbStaff->addItem(issue.staffId + QStringLiteral("  "), issue.staffId);
        cmbStaff->setCurrentIndex(cmbStaff->count() - 1);
    } else {
        cmbStaff->setCurrentIndex(staff);
    }
}

bool frmStockTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // A staff member is only chosen from the list: typed characters are dropped.
    if (watched == cmbStaff && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
        static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
        return true;
    return IssueForm::eventFilter(watched, event);
}

} // namespace stock

#include "moc_issue_window.cpp"
