/*
 * Stores, reads and removes the issues of items to staff, and guards changes to their lines. A
 * save locks the codes it names, then the stock of its items, checks that staff and items are
 * still the ones shown, writes header and lines, and only then tests the stock. All of this is one
 * transaction, so an exception at any step leaves the stored issue as it was. The line mend at the
 * end applies the same StockQuantities::lowestFrom rule as the save.
 */
#include "stock/stock_issue.h"

#include "stores/mend_checks.h"
#include "stores/stock_floor.h"
#include "purchasing/note_reading.h"
#include "purchasing/shown_lines.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/menu_tree.h"
#include "staff/teachers.h"

#include <QSqlQuery>
#include <limits>

namespace stock {

namespace {

// Lines are only added here, so a caller rewriting an issue has to delete the old ones first or
// they would count twice.
void insertLines(db::Database& database, int number, const QVector<IssueLine>& lines)
{
    for (const IssueLine& line : lines)
        database.exec(QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (?, ?, ?)"),
                      {number, line.itemCode, quantityValue(line.qty)});
}

} // namespace

int StockIssue::save(db::Database& database, const IssueData& issue)
{
    // This stored form of the code is used for the locks, the checks and the header alike, so they
    // all speak of the same member of staff.
    const QString staffId = staff::storedTeacherCode(issue.staffId);
    // The same codes are kept twice: as integers for the stock locks and the stock test, and as
    // variants for the checks on deleted codes.
    QVector<int> items;
    QVariantList named;
    for (const IssueLine& line : issue.lines) {
        items << line.itemCode;
        named << line.itemCode;
    }
    return db::runInTransaction(database, [&] {
        // The member of staff and the items stay until the issue is stored:
        // their deletion takes the same locks, first, as the list's mend of a
        // line naming one gone takes its lock before the stock's. An issue
        // saved again keeps those it names already as they stand, gone under
        // an earlier release or not.
        const QVector<db::NamedCodes> codes{staff::namedStaff({staffId}), {QStringLiteral("Items"), named}};
        // These locks come before the stock locks. Swapping the two calls would let a save and a
        // mend each hold a lock that the other is waiting for.
        db::lockNamedCodes(database, codes);
        lockItems(database, QStringLiteral("Items"), items);
        db::refuseDeletedCodes(database, codes, QStringLiteral("the issue is not saved."), [&] {
            // A new issue has no stored codes, so a deleted member of staff or item is refused
            // without exception.
            if (issue.number == 0)
                return QVector<QVariantList>();
            const QString ofTheIssue = QStringLiteral("STIid = ?");
            // The lists follow the order of codes above, staff before items.
            return QVector<QVariantList>{staff::storedStaff(database, QStringLiteral("StockIssueHDR"),
                                                            QStringLiteral("tEmpID"), ofTheIssue, {issue.number}),
                                         db::storedCodes(database, QStringLiteral("StockIssueDet"),
                                                         QStringLiteral("ItemCode"), ofTheIssue, {issue.number})};
        });
        // The member of staff and the items are still those the window
        // showed: a number deleted meanwhile may have been given again.
        db::refuseReplacedEntries(database,
                                  QVector<db::ShownEntry>{staff::shownTeacher(staffId, issue.staffName)}
                                      + purchasing::shownItems(issue.lines),
                                  QStringLiteral("the issue is not saved."));
        int number = issue.number;
        if (number == 0) {
            // The new number is bounded by the largest 32-bit signed integer, as numbers are
            // handled as int throughout.
            number = db::nextId(database, QStringLiteral("StockIssueHDR"), QStringLiteral("STIid"),
                                std::numeric_limits<qint32>::max());
            database.exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (?, ?, ?)"),
                          {number, issue.date, staffId});
        } else {
            // An edited issue keeps the number it was handed out under.
            if (database.execAffected(QStringLiteral("UPDATE StockIssueHDR SET STDate = ?, tEmpID = ? WHERE STIid = ?"),
                                      {issue.date, staffId, number}) != 1)
                throw db::DbError::other(QStringLiteral("Issue %1 no longer exists.").arg(number));
            // The lines are replaced as a whole: an issue that held items 3 and 5 and is saved
            // with 5 and 8 loses all its old rows before the new ones go in.
            database.exec(QStringLiteral("DELETE FROM StockIssueDet WHERE STIid = ?"), {number});
        }
        // The lines have to stand before the stock test, which counts what is stored. With 10 in
        // stock and an old line of 4 replaced by one of 12, the test sees 14 less 12 and passes; a
        // line of 15 would give -1, and the exception undoes the whole save.
        insertLines(database, number, issue.lines);
        // The stock never falls below zero, on the issue's date or after it.
        requireStock(database, issue.date, items, &StockQuantities::lowestFrom);
        // The change is announced under the header table's name, even when only lines differ.
        database.announceChange(QStringLiteral("StockIssueHDR"));
        return number;
    });
}

void StockIssue::remove(db::Database& database, int number)
{
    // Lines and header go together or not at all. No stock test is needed, as removing an issue
    // can only raise the stock, and a number that does not exist simply deletes nothing.
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("DELETE FROM StockIssueDet WHERE STIid = ?"), {number});
        database.exec(QStringLiteral("DELETE FROM StockIssueHDR WHERE STIid = ?"), {number});
        database.announceChange(QStringLiteral("StockIssueHDR"));
    });
}

std::optional<IssueData> StockIssue::find(db::Database& database, int number)
{
    QSqlQuery header = database.exec(
        QStringLiteral("SELECT STDate, tEmpID FROM StockIssueHDR WHERE STIid = ?"), {number});
    if (!header.next())
        return std::nullopt;
    IssueData issue;
    issue.number = number;
    issue.date = db::toDate(header.value(0));
    issue.staffId = header.value(1).toString().trimmed();
    // When no teacher is found for the stored code, the name stays empty and the code is still
    // returned.
    if (const auto teacher = staff::teacherOfStoredCode(database, issue.staffId))
        issue.staffName = teacher->name;
    // The left joins keep a line whose item or unit row is gone, so the issue is shown with all
    // its stored lines.
    issue.lines = purchasing::quantityLinesOf(
        database,
        QStringLiteral("SELECT d.ItemCode, %1, u.Unit, d.Qty FROM StockIssueDet d "
                       "LEFT JOIN Items i ON i.Itemcode = d.ItemCode LEFT JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE d.STIid = ? ORDER BY d.ItemCode")
            .arg(purchasing::itemNameSql(QStringLiteral("d.ItemCode"))),
        number);
    return issue;
}

QVector<int> StockIssue::numbersOn(db::Database& database, const QDate& day)
{
    return purchasing::noteNumbersOn(
        database, QStringLiteral("SELECT STIid FROM StockIssueHDR WHERE STDate = ? ORDER BY STIid"), day);
}

Decimal StockIssue::heldBy(db::Database& database, int number, int itemCode, const QDate& day)
{
    // SUM gathers an item that stands on several lines. The date test makes an issue count only
    // from its own day on: one dated the 10th holds nothing when asked about the 9th.
    return quantityOf(database.scalar(
        QStringLiteral("SELECT SUM(d.Qty) FROM StockIssueDet d INNER JOIN StockIssueHDR h ON h.STIid = d.STIid "
                       "WHERE d.STIid = ? AND d.ItemCode = ? AND h.STDate <= ?"),
        {number, itemCode, day}));
}

QVector<StaffEntry> StockIssue::staffList(db::Database& database)
{
    QVector<StaffEntry> entries;
    // The empty prefix matches every name, so no one is filtered out here. Each entry carries the
    // code, a text of code and name for display, and the bare name.
    for (const staff::Teacher& teacher : staff::findTeachersByNamePrefix(database, QString()))
        entries.append({teacher.code, teacher.code + QStringLiteral("  ") + teacher.name, teacher.name});
    return entries;
}

namespace {

// An item of the stores as a refusal names it.
QString storesItemOfNumber(db::Database& database, int number)
{
    // An item without a row and one with a blank name both end as empty text here, and are then
    // named by number, as in: item 12.
    const QString name =
        database.scalar(QStringLiteral("SELECT ITEMNAME FROM Items WHERE Itemcode = ?"), {number}).toString().trimmed();
    return name.isEmpty() ? QStringLiteral("item %1").arg(number) : QStringLiteral("item \"%1\"").arg(name);
}

} // namespace

void checkIssueLineMend(db::Database& database, const db::OrphanChange& change)
{
    // The tables and columns tell the shared check where a line, its issue and the issue's date
    // are stored. The last text names the two menu places where missing stock can be entered, so
    // that a refusal tells the user what to do.
    requireStockAsGiven(database, change,
                        {QStringLiteral("StockIssueDet"), QStringLiteral("STIid"), QStringLiteral("ItemCode"),
                         QStringLiteral("StockIssueHDR"), QStringLiteral("STDate"), QStringLiteral("Items"),
                         &StockQuantities::lowestFrom, QStringLiteral("stock"), &storesItemOfNumber,
                         QStringLiteral("its stock in %1, or a purchase in %2")
                             .arg(shell::menuPath("mnuOpnStk"), shell::menuPath("mnuPurchase"))});
}

} // namespace stock
