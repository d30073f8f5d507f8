#include "shell/orphan_rows_list.h"

#include "platform/db/orphan_keys.h"
#include "platform/db/orphan_rows.h"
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

int takeUntold(db::Database& database)
{
    return db::takeUntoldOrphanRows(database);
}

db::OrphanMend mendOf(const db::OrphanRows& group)
{
    return db::orphanMendOf(group.table, group.column).value_or(db::OrphanMend{});
}

namespace {

// Whether an entry's key is the group's gone key as the rows hold it: in a
// numbered list, the number a text spells ('007' is 7); in a list keyed by
// text, as the school's first server compared texts, trailing blanks and
// case not counting.
bool isGoneKey(const QVariant& entry, const db::OrphanRows& group)
{
    const QString gone = db::keyWithoutTrailingBlanks(group.missingKey);
    if (entry.typeId() != QMetaType::QString) {
        bool whole = false;
        const qlonglong number = gone.trimmed().toLongLong(&whole);
        return whole && number == entry.toLongLong();
    }
    return db::keyWithoutTrailingBlanks(entry.toString()).compare(gone, Qt::CaseInsensitive) == 0;
}

} // namespace

QVector<db::OrphanEntry> entries(db::Database& database, const db::OrphanRows& group)
{
    // Given its own key again, the group's rows would repeat themselves.
    QVector<db::OrphanEntry> offered = db::orphanEntries(database, group);
    offered.removeIf([&](const db::OrphanEntry& entry) { return isGoneKey(entry.key, group); });
    return offered;
}

int give(db::Database& database, const db::OrphanRows& group, const QVariant& entry)
{
    return db::giveOrphanRows(database, group, entry);
}

int takeOut(db::Database& database, const db::OrphanRows& group)
{
    return db::takeOutOrphanRows(database, group);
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
    report::registerProcedure(QStringLiteral("OrphanRowsInWords"), [](db::Database& database, const QStringList&) {
        report::ReportData data;
        data.columns = QStringList{QStringLiteral("sRows"), QStringLiteral("sMending")};
        for (const db::OrphanRowsInWords& group : listed(database))
            data.rows.push_back({group.words, group.mending});
        return data;
    });
}

} // namespace shell::orphan_rows
