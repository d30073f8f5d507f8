#pragma once

#include "platform/db/orphan_words.h"
#include "platform/report/report_control.h"

#include <QSet>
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
    // the rows that still name its gone entry; the group chosen stays chosen,
    // and the rows in view in view, while they are listed.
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
    // The row chosen in the list (-1 for none), and its group told in words.
    int chosenRow() const;
    const db::OrphanRowsInWords* chosenGroup();
    // Whether the group is listed still, counted afresh; one mended meanwhile
    // at another workstation, or whose entry was made again, is taken off the
    // list, and the office told, instead of being mended.
    bool stillListed(const db::OrphanRowsInWords& group);
    // The groups of the rows in view (and a page beyond) told in words, and
    // those of the rows first to last, each row as tall as its words.
    void tellRowsInView();
    void tellRows(int first, int last);
    void fitRows(int first, int last);
    void grdRows_SelectionChanged();
    // Whether Take Out of the group would be refused now: tried and undone,
    // the refusal shown.
    bool takeOutRefused(const db::OrphanRowsInWords& group);
    // Take Out of rows kept in another form of a standing entry's key: the
    // repeats deleted or joined to the rows stored once, as the list says.
    void takeOutRepeats(const db::OrphanRowsInWords& group);

    // A table changed in a window of this workstation: where it holds rows
    // the list shows (a group's rows, its list, what their words read), the
    // list is read again once the work at hand is done, once for all the
    // tables that work changed.
    void tableChanged(const QString& table);

    QVector<db::OrphanRowsInWords> m_groups;
    QSet<QString> m_tablesShown;
    bool m_refillPending = false;
    // The columns' widths a row's height was last fitted to (one number for
    // each set of widths), by row; -1 until it is told.
    QVector<int> m_fittedTo;
    int m_widths = 0;
};

// After a sign-in: a user who may open the list is told once how many rows
// name something that no longer exists, and where the list is.
void tellOfOrphanRowsOnce(const mdiORVIK& main);

} // namespace shell
