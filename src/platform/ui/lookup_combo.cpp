#include "platform/ui/lookup_combo.h"

#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"

#include <QSignalBlocker>

namespace ui {

bool sameId(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aNumber = a.typeId() != QMetaType::QString;
    const bool bNumber = b.typeId() != QMetaType::QString;
    if (aNumber && bNumber)
        return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
}

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {}

void LookupCombo::setSource(db::Database& database, db::BoundQuery query, int idColumn, int nameColumn)
{
    m_database = &database;
    m_query = std::move(query);
    m_idColumn = idColumn;
    m_nameColumn = nameColumn;
}

void LookupCombo::setFilterValues(const QVariantList& values)
{
    m_query.params = values;
}

void LookupCombo::addLeadingEntry(const QString& text, const QVariant& id)
{
    m_leading.append({text, id});
}

void LookupCombo::clearLeadingEntries()
{
    m_leading.clear();
}

void LookupCombo::refillOn(const QStringList& tables)
{
    if (m_watchedTables.isEmpty() && !tables.isEmpty())
        connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this,
                &LookupCombo::tableChanged);
    m_watchedTables += tables;
}

void LookupCombo::tableChanged(const QString& table)
{
    for (const QString& watched : std::as_const(m_watchedTables)) {
        if (db::TableChanges::names(table, watched)) {
            runShowingFailure([this] { refill(); });
            return;
        }
    }
}

void LookupCombo::refill()
{
    const QVariant chosen = currentIndex() >= 0 ? currentId() : QVariant();
    const bool hadChoice = currentIndex() >= 0;
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const auto& [text, id] : std::as_const(m_leading))
            addItem(text, id);
        if (m_database) {
            QSqlQuery rows = m_database->exec(m_query.sql, m_query.params);
            while (rows.next()) {
                const QString name = rows.value(m_nameColumn).toString();
                addItem(m_idWithName ? nameWithId(name, rows.value(m_idColumn)) : name, rows.value(m_idColumn));
            }
        }
        setCurrentIndex(hadChoice ? indexOfId(chosen) : -1);
    }
    emit refilled();
}

void LookupCombo::clearEntries()
{
    clear();
}

QVariant LookupCombo::currentId() const
{
    return currentData();
}

int LookupCombo::indexOfId(const QVariant& id) const
{
    for (int i = 0; i < count(); ++i)
        if (sameId(itemData(i), id))
            return i;
    return -1;
}

bool LookupCombo::selectId(const QVariant& id)
{
    const int index = indexOfId(id);
    setCurrentIndex(index);
    return index >= 0;
}

QString nameWithId(const QString& name, const QVariant& id)
{
    return QStringLiteral("%1 (%2)").arg(name.trimmed(), id.toString().trimmed());
}

} // namespace ui

#include "moc_lookup_combo.cpp"
