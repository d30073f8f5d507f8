#pragma once

#include "platform/db/orphan_words.h"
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
    QPushButton* cmdGive = nullptr;
    QPushButton* cmdTakeOut = nullptr;
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptOrphanRows;

    // Shows the list as it stands: the groups the last scan found, each with
    // the rows that still name its gone entry.
    void Refill();
    // The group chosen in the list is given another entry of the list its
    // rows name, or taken out, as its kind allows, after the office agrees.
    void cmdGive_Click();
    void cmdTakeOut_Click();
    void cmdScan_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The group of the row chosen in the list, if any.
    const db::OrphanRowsInWords* chosenGroup() const;
    void grdRows_SelectionChanged();

    // A group's rows changed, in a window of this workstation: the list is
    // read again once the work at hand is done.
    void groupsTableChanged(const QString& table);

    QVector<db::OrphanRowsInWords> m_groups;
    bool m_refillPending = false;
};

// After a sign-in: a user who may open the list is told once how many rows
// name something that no longer exists, and where the list is.
void tellOfOrphanRowsOnce(const mdiORVIK& main);

} // namespace shell
