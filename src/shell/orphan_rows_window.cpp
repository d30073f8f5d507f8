#include "shell/orphan_rows_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_list.h"
#include "shell/report_launch.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kTitle = QStringLiteral("Rows Naming Deleted Entries");

} // namespace

frmOrphanRows::frmOrphanRows(QWidget* parent) : QWidget(parent), rptOrphanRows(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmOrphanRows"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);

    grdRows = new QTableWidget(0, 2, this);
    grdRows->setObjectName(QStringLiteral("grdRows"));
    grdRows->setHorizontalHeaderLabels({QStringLiteral("Rows"), QStringLiteral("How to mend them")});
    grdRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRows->setWordWrap(true);
    grdRows->verticalHeader()->setVisible(false);
    grdRows->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdRows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdRows->setMinimumSize(960, 320);

    cmdScan = new QPushButton(QStringLiteral("&Scan Again"), this);
    cmdScan->setObjectName(QStringLiteral("cmdScan"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdScan, &QPushButton::clicked, this, &frmOrphanRows::cmdScan_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmOrphanRows::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmOrphanRows::cmdClose_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdScan);
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(grdRows, 1);
    layout->addLayout(buttons);

    Refill();
}

void frmOrphanRows::Refill()
{
    grdRows->setRowCount(0);
    QVector<db::OrphanRowsInWords> groups;
    try {
        groups = orphan_rows::listed(modMain::gcnMain());
    } catch (const std::exception& error) {
        lblSummary->clear();
        ui::showFailure(error, kTitle);
        return;
    }
    int rows = 0;
    grdRows->setRowCount(int(groups.size()));
    for (int row = 0; row < groups.size(); ++row) {
        const db::OrphanRowsInWords& group = groups.at(row);
        grdRows->setItem(row, 0, new QTableWidgetItem(group.words));
        grdRows->setItem(row, 1, new QTableWidgetItem(group.mending));
        rows += group.listed.rows;
    }
    lblSummary->setText(rows == 0 ? QStringLiteral("No row names something that no longer exists.")
                                  : QStringLiteral("%1 They are kept as they stand: mend each kind as said "
                                                   "beside it, then press Scan Again.")
                                        .arg(orphan_rows::howMany(rows)));
}

void frmOrphanRows::cmdScan_Click()
{
    ui::LongWorkSettings settings;
    // The scan is one statement a reference, none of which stops part-way.
    settings.cancellable = false;
    const ui::LongWorkOutcome outcome = ui::runLongWork(
        this, modMain::gcnMain(), kTitle,
        [](ui::WorkProgress& progress) {
            progress.setStep(QStringLiteral("Looking for rows naming something that no longer exists"));
            orphan_rows::scanAgain(modMain::gcnMain());
        },
        settings);
    if (outcome == ui::LongWorkOutcome::Done)
        Refill();
}

void frmOrphanRows::cmdPrint_Click()
{
    ui::BusyPointer busy;
    rptOrphanRows.reset();
    rptOrphanRows.setReportFileName(reportFilePath(QStringLiteral("\\Reports\\rptOrphanRows.rpt")));
    launchReport(rptOrphanRows, kTitle);
}

void frmOrphanRows::cmdClose_Click()
{
    close();
}

void tellOfOrphanRowsOnce(const mdiORVIK& main)
{
    // Told to whoever may open the list, so that a user who cannot is not the
    // only one told.
    const QAction* item = main.menuControl(QString::fromLatin1(orphan_rows::kMenuItem));
    if (!item || !item->isVisible() || !item->isEnabled())
        return;
    int rows = 0;
    const bool read = ui::runShowingFailure([&] {
        if (orphan_rows::untold(modMain::gcnMain()) > 0)
            rows = orphan_rows::takeUntold(modMain::gcnMain());
    });
    if (read && rows > 0)
        ui::MsgBox(orphan_rows::notice(rows), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

} // namespace shell

#include "moc_orphan_rows_window.cpp"
