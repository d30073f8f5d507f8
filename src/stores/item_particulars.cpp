#include "stores/item_particulars.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "stores/particular_moves.h"
#include "stores/save_refused.h"

namespace stores {

bool ItemParticulars::identificationInUse(db::Database& database, const QString& identification, int exceptId)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM ItemDesc WHERE name_key(rtrim(identifyname)) = name_key(rtrim(?)) "
                               "AND particularid <> ? LIMIT 1"),
                {identification, exceptId})
        .isValid();
}

void ItemParticulars::update(records::MasterRecord& record, const QStringList& columns, const QVariantList& values)
{
    const int id = values.value(0).toInt();
    db::runInTransaction(record.database(), [&] {
        const stock::ParticularMovesChange change(record.database(), {id});
        record.updateRow(columns, values);
        if (const std::optional<stock::StrayMove> stray = change.strayMade())
            throw SaveRefused(QStringLiteral("The original location of particular %1 cannot be changed: %2.")
                                  .arg(id)
                                  .arg(stock::strayMoveText(record.database(), *stray)));
    });
}

} // namespace stores
