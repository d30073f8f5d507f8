/*
 * Hands a changed table's name to listeners through the signal of one shared object, made on first
 * use.
 */
#include "platform/db/table_changes.h"

namespace db {

TableChanges& TableChanges::instance()
{
    static TableChanges changes;
    return changes;
}

void TableChanges::announce(const QString& table)
{
    emit tableChanged(table);
}

bool TableChanges::names(const QString& announced, const QString& table)
{
    return announced.compare(table, Qt::CaseInsensitive) == 0;
}

} // namespace db

#include "moc_table_changes.cpp"
