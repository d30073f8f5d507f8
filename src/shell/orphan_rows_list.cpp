/*
 * Passes requests about the listed groups on to the db functions and words the notices built on
 * their counts. It keeps no state: a group read earlier can be out of date, so the window calls
 * stillListed before it offers a mend. A refusal of Take Out is found by running the real one in a
 * transaction that is rolled back.
 */
#include "shell/orphan_rows_list.h"

#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "platform/report/report_data.h"
#include "shell/menu_tree.h"

namespace shell::orphan_rows {

QVector<db::OrphanRowsInWords> listed(db::Database& database)
{
    return db::listedOrphanRowsInWords(database);
}

QVector<db::OrphanRows> listedGroups(db::Database& database)
{
    return db::listedOrphanRows(database);
}

int rowCount(db::Database& database, const QVector<db::OrphanRows>& groups)
{
    return db::orphanRowCount(database, groups);
}

QVector<db::OrphanRowsInWords> inWords(db::Database& database, const QVector<db::OrphanRows>& groups)
{
    return db::orphanRowsInWords(database, groups);
}

QSet<QString> tablesShown(db::Database& database, const QVector<db::OrphanRows>& groups)
{
    return db::tablesOrphanGroupsShow(database, groups);
}

bool stillListed(db::Database& database, const db::OrphanRows& group)
{
    // One group goes in, so its count comes first; value(0) gives 0 for an empty result, which
    // reads as no longer listed.
    return db::rowsNamingNow(database, {group}).value(0) > 0;
}

int scanAgain(db::Database& database)
{
    return db::scanOrphanRows(database, db::OrphanScan::Again);
}

int untold(db::Database& database)
{
    return db::untoldOrphanRows(database);
}

// Can return 0 just after untold counted some, when another workstation takes them between the two
// calls, so the caller checks this number too.
int takeUntold(db::Database& database)
{
    return db::takeUntoldOrphanRows(database);
}

db::OrphanMend mendOf(const db::OrphanRows& group)
{
    return db::orphanMendOf(group.table, group.column).value_or(db::OrphanMend{});
}

QVector<db::OrphanEntry> entries(db::Database& database, const db::OrphanRows& group)
{
    return db::orphanEntries(database, group);
}

int give(db::Database& database, const db::OrphanRows& group, const QVariant& entry, const QVariant& row,
         const QString& entryShownAs)
{
    return db::giveOrphanRows(database, group, entry, row, entryShownAs);
}

QVector<db::OrphanEntry> rowsToChoose(db::Database& database, const db::OrphanRows& group)
{
    return db::orphanRowsToChoose(database, group);
}

int rowsChangedBy(db::Database& database, const db::OrphanRows& group, bool giving)
{
    return db::orphanRowsChangedBy(database, group, giving);
}

// The window asks for this only after rowsChangedBy has returned 0 for giving.
QString noneLeftToGive(db::Database& database, const db::OrphanRows& group)
{
    return db::noneLeftToGive(database, group);
}

int takeOut(db::Database& database, const db::OrphanRows& group)
{
    return db::takeOutOrphanRows(database, group);
}

QString takeOutRefusal(db::Database& database, const db::OrphanRows& group)
{
    // Tried whole, under its locks and checks, and undone whatever it finds.
    return db::runInTransaction(database, [&]() -> QString {
        // Only a refusal becomes text; another exception leaves the lambda and reaches the caller
        // as a failure.
        try {
            db::takeOutOrphanRows(database, group);
        } catch (const db::CodeRefusal& refusal) {
            db::rollBackWith(refusal.description());
        }
        // Reached when nothing was refused: the rows are changed inside the transaction by now, so
        // this path must roll back too.
        db::rollBackWith(QString());
    });
}

QString howMany(int rows)
{
    return QStringLiteral("%1 %2 something that no longer exists.")
        .arg(db::rowCountInWords(rows), rows == 1 ? QStringLiteral("names") : QStringLiteral("name"));
}

QString notice(int rows)
{
    return QStringLiteral("%1 They are kept as they stand; %2 lists them and how to mend each kind.")
        .arg(howMany(rows), menuPath(kMenuItem));
}

QString setupNotice(int rows)
{
    return QStringLiteral("%1 They are kept as they stand; the program lists them in %2, with how to mend each kind.")
        .arg(howMany(rows), menuPath(kMenuItem));
}

void registerReportProcedure()
{
    // The list is read each time the procedure runs, not when it is registered.
    report::registerProcedure(QStringLiteral("OrphanRowsInWords"), [](db::Database& database, const QStringList&) {
        report::ReportData data;
        // The order must match the values pushed for each row: words under sRows, mending under
        // sMending.
        data.columns = QStringList{QStringLiteral("sRows"), QStringLiteral("sMending")};
        for (const db::OrphanRowsInWords& group : listed(database))
            data.rows.push_back({group.words, group.mending});
        return data;
    });
}

} // namespace shell::orphan_rows
