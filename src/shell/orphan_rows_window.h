#pragma once

#include "platform/report/report_control.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace shell {

class mdiORVIK;

// The rows an earlier release left naming something that no longer exists,
// in the school's words, each kind with how it is mended; looked for again on
// request, and printed.
class frmOrphanRows : public QWidget {
    Q_OBJECT
public:
    explicit frmOrphanRows(QWidget* parent = nullptr);

    QLabel* lblSummary = nullptr;
    QTableWidget* grdRows = nullptr;
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptOrphanRows;

    // Shows the list as the last scan made it.
    void Refill();
    void cmdScan_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
};

// After a sign-in: a user who may open the list is told once how many rows
// name something that no longer exists, and where the list is.
void tellOfOrphanRowsOnce(const mdiORVIK& main);

} // namespace shell
