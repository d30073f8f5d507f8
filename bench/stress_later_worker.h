#pragma once

#include "stock/particular_notes.h"
#include "stock/stock_issue.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QRandomGenerator;

namespace stress {

struct Options;

// One kind of operation of the later subsystems, with its share of a
// workstation's operations.
struct LaterStep {
    int weight = 0;
    std::function<void()> run;
};

// A workstation's operations in the later subsystems, each through the record
// classes and save functions the windows call: issues to staff and kitchen
// consumption against small stocks, opening stock set anew, particulars moved
// between places, purchase invoices saved and posted and
// Create Voucher pressed twice, a term's invoices under the workstation's own
// date, timetables of the same and of other classes, names added to code
// tables, copies lent and returned while titles are deleted, several copies
// lent at once at issue desks to one student, attendance
// months and primary mark sheets saved, levels added and deleted while
// directors of studies and grade bands name them.
class LaterWork {
public:
    LaterWork(const Options& options, QRandomGenerator& random);
    QVector<LaterStep> steps();

private:
    // Whether the save went through.
    bool saveOrRefuse(const QString& operation, const std::function<void()>& save);
    void takeStockOut(const QString& operation, std::optional<stock::IssueData>& latest, stock::IssueData note,
                      const std::function<int(const stock::IssueData&)>& save);
    void issueToStaff();
    void consumeInKitchen();
    void setOpeningStock();
    void moveParticular();
    void levelOrItsUse();
    void savePurchaseInvoice();
    void pressCreateVoucher();
    void runTermInvoices();
    void saveTimetable();
    void addCodeName();
    void lendOrReturn();
    void lendAtIssueDesk();
    void lendToAnchor(const QString& operation, const QStringList& copies);
    void replaceTitle();
    void saveAttendanceMonth();
    void saveMarkSheet();

    const Options& m_options;
    QRandomGenerator& m_random;
    int m_titles = 0;
    int m_levels = 0;
    // The workstation's latest particular note, which it edits now and then.
    std::optional<stock::ParticularNoteData> m_lastMove;
    // Its latest issue to staff and kitchen consumption note, which it edits now and then.
    std::optional<stock::IssueData> m_lastIssue;
    std::optional<stock::IssueData> m_lastConsumption;
};

} // namespace stress
