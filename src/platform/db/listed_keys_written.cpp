#include "platform/db/listed_keys_written.h"

#include "platform/db/database.h"
#include "platform/db/listed_key_notices.h"
#include "platform/db/orphan_keys.h"
#include "platform/db/sql_dialect.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

namespace db {

namespace {

// The triggers' name for one reference, within the 61 characters
// PostgreSQL keeps of a name with its event's suffix.
QString triggerNameOf(const ScannedReference& reference)
{
    const QString name = QStringLiteral("lkw_%1_%2").arg(reference.table.toLower(), reference.column.toLower());
    if (name.size() <= 61)
        return name;
    const QByteArray digest =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex().left(8);
    return name.left(52) + QLatin1Char('_') + QString::fromLatin1(digest);
}

// The triggers standing: by name, their table and what makes them.
struct StandingTrigger {
    QString table;
    QStringList definitions;
};

QHash<QString, StandingTrigger> standingTriggers(Database& database)
{
    QHash<QString, StandingTrigger> standing;
    for (const QVariantList& row : database.readAll(database.dialect().listedKeyTriggersQuery()).rows) {
        StandingTrigger& trigger = standing[row.value(0).toString().toLower()];
        trigger.table = row.value(1).toString();
        trigger.definitions << row.value(2).toString();
    }
    return standing;
}

// Empties the record. On PostgreSQL the transaction's mark that the
// connection was told is cleared with the rows it told of (a row noted in
// the transaction stands there until taken, and the mark comes and goes with
// it), so a listed key written later in the same transaction is told again.
QString emptyingStatement(Database& database, const QString& returning)
{
    if (database.driver() != Driver::PostgreSQL)
        return QStringLiteral("DELETE FROM ListedKeysWritten") + returning;
    return QStringLiteral("DELETE FROM ListedKeysWritten WHERE set_config('%1', '', true) = ''%2")
        .arg(QLatin1String(kListedKeyNotedSetting), returning);
}

} // namespace

QVector<ListedKeyWritten> takeListedKeysWritten(Database& database)
{
    database.noteListedKeysTaken();
    QVector<ListedKeyWritten> keys;
    const QString take = emptyingStatement(database, QStringLiteral(" RETURNING sTable, sColumn, sKey"));
    for (const QVariantList& row : database.readAll(take).rows)
        keys.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
    return keys;
}

void forgetListedKeysWritten(Database& database)
{
    database.noteListedKeysTaken();
    database.exec(emptyingStatement(database, QString()));
}

void holdTablesNotingListedKeys(Database& database)
{
    if (database.driver() != Driver::PostgreSQL)
        return;
    QStringList tables;
    for (const StandingTrigger& trigger : standingTriggers(database))
        if (!tables.contains(trigger.table, Qt::CaseInsensitive))
            tables << checkedIdentifier(trigger.table);
    // Writers wait; readers do not.
    if (!tables.isEmpty())
        database.exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))));
}

QStringList keepListedKeyTriggers(Database& database, const QVector<ScannedReference>& references)
{
    QSet<QString> listed;
    for (const QVariantList& row : database.readAll(QStringLiteral("SELECT DISTINCT sTable, sColumn FROM SchemaOrphans")).rows)
        listed.insert(referenceKeyOf(row.value(0).toString(), row.value(1).toString()));
    QHash<QString, StandingTrigger> standing = standingTriggers(database);
    const SqlDialect& dialect = database.dialect();
    QStringList madeAnew;
    bool functionMade = false;
    for (const ScannedReference& reference : references) {
        if (!listed.contains(referenceKeyOf(reference.table, reference.column)))
            continue;
        const QString name = triggerNameOf(reference);
        const QStringList statements =
            dialect.listedKeyTriggers(name, checkedIdentifier(reference.table), checkedIdentifier(reference.column),
                                      reference.kindColumn.isEmpty() ? QString() : checkedIdentifier(reference.kindColumn),
                                      reference.table, reference.column);
        const auto found = standing.constFind(name);
        // Triggers standing stay: SQLite's where each was made alike (it keeps
        // the statement that made it), PostgreSQL's where all stand (their
        // tables were held before the scan counted).
        bool same = found != standing.cend();
        if (same && database.driver() == Driver::SQLite) {
            for (const QString& statement : statements)
                if (statement.startsWith(QLatin1String("CREATE")) && !found->definitions.contains(statement))
                    same = false;
        } else if (same)
            same = found->definitions.size() == statements.size();
        if (found == standing.cend() && !madeAnew.contains(reference.table, Qt::CaseInsensitive))
            madeAnew << reference.table;
        standing.remove(name);
        if (same)
            continue;
        if (const QString function = dialect.listedKeyTriggerFunction(); !function.isEmpty() && !functionMade) {
            database.execTriggerDefinition(function);
            functionMade = true;
        }
        for (const QString& statement : statements)
            database.execTriggerDefinition(statement);
    }
    // What is left names references the list holds no group of.
    for (auto it = standing.cbegin(); it != standing.cend(); ++it)
        for (const QString& statement : dialect.droppedListedKeyTriggers(it.key(), checkedIdentifier(it.value().table)))
            database.execTriggerDefinition(statement);
    return madeAnew;
}

void ensureListedKeyNoteFunction(Database& database)
{
    const QString body = database.dialect().listedKeyNoteBody();
    if (body.isEmpty())
        return;
    const QVariant present = database.scalar(
        QStringLiteral("SELECT p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = current_schema() AND p.proname = 'lkw_note'"));
    if (present.isValid() && present.toString() != body)
        database.execTriggerDefinition(database.dialect().listedKeyTriggerFunction());
}

} // namespace db
