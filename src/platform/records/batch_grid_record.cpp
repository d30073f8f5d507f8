#include "platform/records/batch_grid_record.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace records {

void BatchGridRecord::save(const BatchGridChanges& changes)
{
    db::runInTransaction(m_database, [&] {
        for (const QVariant& key : changes.deletedKeys) {
            try {
                deleteRow(key);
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
