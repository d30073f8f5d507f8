/*
 * Carries out one Save of a batch-edited grid. The whole save runs in a single transaction: names
 * bound for unique columns are checked first, then deletions, changes and insertions go through
 * the subclass's virtual methods, and the tables are announced. The rules registered through
 * requireUniqueNames drive the check; without them it is skipped. A refusal leaves as NameTaken or
 * RelatedRowsRefusal, which ends the work before the remaining steps.
 */
#include "platform/records/batch_grid_record.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/name_key.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace records {

NameTaken::NameTaken(int column, const QString& message, const QString& name)
    : std::runtime_error(message.toStdString()), m_column(column), m_message(message), m_name(name)
{
}

QString NameTaken::text() const
{
    // Both arguments are substituted in one pass, so a "%1" inside the name stays as typed.
    return QStringLiteral("%1: \"%2\"").arg(m_message, m_name);
}

void BatchGridRecord::requireUniqueNames(int column, const QString& scope, const QString& message)
{
    m_uniqueNames << UniqueNames{column, scope, message};
}

void BatchGridRecord::refuseTakenNames(const BatchGridChanges& changes)
{
    if (m_uniqueNames.isEmpty())
        return;
    // The rows the batch rewrites hold their new names, looked at here; their stored ones go.
    QVariantList rewritten = changes.deletedKeys;
    QVector<QVariantList> written = changes.newRows;
    for (const BatchGridRow& row : changes.changedRows) {
        rewritten << row.key;
        written << row.values;
    }
    for (const UniqueNames& rule : m_uniqueNames) {
        QHash<QString, QString> names; // folded name -> the text written
        for (const QVariantList& values : written) {
            // A missing value reads as empty text, and empty texts are skipped, so several rows
            // may leave the column blank.
            const QString text = values.value(rule.column).toString().trimmed();
            if (text.isEmpty())
                continue;
            const QString key = db::nameKey(text);
            // With "Anna" and " anna " in one batch, both fold to one key and the second throws
            // before this rule's locks are taken.
            if (names.contains(key))
                throw NameTaken(rule.column, rule.message, text);
            names.insert(key, text);
        }
        QStringList locks;
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            locks << rule.scope + QLatin1Char('.') + it.key();
        // One order for every workstation: two batches never wait on each other crosswise.
        locks.sort();
        db::lockNames(m_database, locks);
        // Looked up only once the locks are held; an earlier look could miss a name another
        // workstation stores in between.
        for (const QString& text : names)
            if (valueStored(rule.column, text, rewritten))
                throw NameTaken(rule.column, rule.message, text);
    }
}

void BatchGridRecord::save(const BatchGridChanges& changes)
{
    db::runInTransaction(m_database, [&] {
        refuseTakenNames(changes);
        // Deletions go first, so values the deleted rows held are free when later rows are
        // written.
        for (const QVariant& key : changes.deletedKeys) {
            try {
                deleteRow(key);
            } catch (const db::CodeRefusal& refusal) {
                throw RelatedRowsRefusal(refusal.description(), refusal.description());
            } catch (const db::DbError& error) {
                // The only rule a deletion can break is a reference to the row.
                if (error.kind() == db::DbError::Kind::IntegrityRule)
                    throw RelatedRowsRefusal(error.description());
                throw;
            }
        }
        for (const BatchGridRow& row : changes.changedRows)
            updateRow(row.key, row.values);
        for (const QVariantList& values : changes.newRows)
            insertRow(values);
        for (const QString& table : tables())
            m_database.announceChange(table);
    });
}

} // namespace records
