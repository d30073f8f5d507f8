/*
 * Stores, finds, lists and deletes the rows of one configured table, building SQL from the names
 * in m_columns and binding the values. An insert or update locks the codes it names, checks unique
 * columns, refuses codes deleted or replaced meanwhile, then writes the row, its dependents and
 * the change announcement in one transaction. Early refusals travel out through locals captured by
 * the lambda and become a RecordResult. m_name and m_fields carry the values between a find and a
 * write, and m_nameFound remembers which entry was loaded. Deleting and listing throw instead of
 * showing a failure.
 */
#include "platform/records/code_table_record.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/rows_naming_key.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "platform/ui/failure.h"
#include "platform/records/master_record.h"

#include <QSqlRecord>
#include <utility>

namespace records {

CodeTableRecord::CodeTableRecord(db::Database& database, CodeTableColumns columns)
    : m_database(database), m_columns(std::move(columns))
{
    // Identifiers cannot be bound as SQL parameters and go into the statement text, so they are
    // checked here once. The uniqueColumns are not among them: valueInUse checks the column it is
    // given.
    db::checkedIdentifier(m_columns.table);
    db::checkedIdentifier(m_columns.keyColumn);
    db::checkedIdentifier(m_columns.nameColumn);
    for (const QString& column : m_columns.extraColumns)
        db::checkedIdentifier(column);
}

CodeTableRecord::~CodeTableRecord() = default;

bool CodeTableRecord::nameIsKey() const
{
    return m_columns.keyColumn.compare(m_columns.nameColumn, Qt::CaseInsensitive) == 0;
}

QVariant CodeTableRecord::field(const QString& column) const
{
    // Column names are lowercased here and in setField, so their spelling does not matter; a
    // column never set reads as an invalid QVariant.
    return m_fields.value(column.toLower());
}

void CodeTableRecord::setField(const QString& column, const QVariant& value)
{
    m_fields.insert(column.toLower(), value);
}

QString CodeTableRecord::selectColumns() const
{
    QStringList columns;
    if (!nameIsKey())
        columns << m_columns.keyColumn;
    columns << m_columns.nameColumn << m_columns.extraColumns;
    return columns.join(QLatin1Char(','));
}

int CodeTableRecord::NewNo()
{
    return db::nextId(m_database, m_columns.table, m_columns.keyColumn, m_columns.largestId);
}

void CodeTableRecord::beforeWrite(const QVariant&) {}

void CodeTableRecord::writeDependents(const QVariant& key, bool inserting)
{
    (void)key;
    (void)inserting;
}

void CodeTableRecord::readDependents(const QVariant& key)
{
    (void)key;
}

QVector<db::NamedCodes> CodeTableRecord::dependentCodes() const
{
    return {};
}

void CodeTableRecord::lockNamedCodes()
{
    // The two lists run in step, name first, as in the write itself, so the locks are worked out
    // from the values about to be stored.
    const QStringList columns = QStringList{m_columns.nameColumn} + m_columns.extraColumns;
    QVariantList values;
    for (const QString& column : columns)
        values << writtenValue(column);
    db::lockNamedCodes(m_database, db::codesOfRow(m_columns.table, columns, values) + dependentCodes());
}

// A failure is shown after the work's transaction has been rolled back (the
// exception leaves the work first): an open transaction would keep every other
// workstation from saving for as long as the box is on the screen.
namespace {

bool runShowingFailureAfterRollback(const std::function<void()>& work)
{
    return ui::runShowingFailure(work, QString(), ui::MsgIcon::None);
}

} // namespace

QVariant CodeTableRecord::writtenValue(const QString& column) const
{
    return column.compare(m_columns.nameColumn, Qt::CaseInsensitive) == 0 ? m_name : field(column);
}

QString CodeTableRecord::takenUniqueColumn(const QVariant& exceptKey)
{
    if (m_columns.uniqueColumns.isEmpty())
        return QString();
    // One lock serves all unique columns: for table "t" it is "t.names". It must be held before
    // the look, or two workstations could both find a name free and both store it.
    db::lockName(m_database, m_columns.table + QStringLiteral(".names"));
    for (const QString& column : m_columns.uniqueColumns) {
        const QString text = writtenValue(column).toString().trimmed();
        if (!text.isEmpty() && valueInUse(column, text, exceptKey))
            return column;
    }
    return QString();
}

QVector<db::RowsInForms> CodeTableRecord::rowsNamingKey(const QVariant& key)
{
    // Locked before reading, so that a writer locking the same code cannot add a row naming it
    // between this look and the insert.
    db::lockName(m_database, db::codeLockName(m_columns.table, key));
    return db::rowsNamingKeys(m_database, m_columns.table, {key}).value(key.toString());
}

QString CodeTableRecord::namingRowsQuestion(const QVariant& key, const QStringList& rows) const
{
    // An unregistered table goes by its own name. With the words "group", key 7 gives: group 7;
    // where the name is the key, "Abc" gives: group "Abc".
    const std::optional<db::CodeTable> list = db::registeredCodeTable(m_columns.table);
    return db::namingRowsQuestion(
        QStringLiteral("%1 %2").arg(list ? list->words : m_columns.table,
                                    nameIsKey() ? QStringLiteral("\"%1\"").arg(key.toString().trimmed())
                                                : key.toString().trimmed()),
        rows);
}

RecordResult CodeTableRecord::insertRecord()
{
    QVariant key;
    QString taken;
    QStringList naming;
    // Agreed for this insert alone.
    const QStringList agreed = std::exchange(m_agreedNamingRows, {});
    const bool done = runShowingFailureAfterRollback([this, &key, &taken, &naming, &agreed] {
        naming.clear();
        db::runInTransaction(m_database, [&] {
            lockNamedCodes();
            // No key is excluded, as the new row is not stored yet. The early return leaves with
            // nothing written.
            taken = takenUniqueColumn(QVariant());
            if (!taken.isEmpty())
                return;
            QStringList columns;
            QVariantList values;
            if (!nameIsKey()) {
                // Read inside the transaction, so the new id and the row go together.
                key = NewNo();
                columns << m_columns.keyColumn;
                values << key;
            }
            // A key rows still name, in whatever form they keep it, makes
            // the new entry theirs: only once the office agreed to those
            // very rows, which are then written in its spelling.
            const QVector<db::RowsInForms> namingForms = rowsNamingKey(nameIsKey() ? m_name : key);
            naming = db::rowsInFormsInWords(m_database, namingForms);
            // The lists must match exactly, order included. If [A] was agreed and [A, B] is found
            // now, nothing is stored and the question is put again; if no row names the key any
            // more, the insert goes on whatever was agreed.
            if (!naming.isEmpty() && naming != agreed)
                return;
            columns << m_columns.nameColumn;
            values << m_name;
            for (const QString& column : m_columns.extraColumns) {
                columns << column;
                values << field(column);
            }
            db::refuseDeletedCodesOfRow(m_database, m_columns.table, columns, values,
                                        QStringLiteral("the entry is not saved."));
            db::refuseReplacedEntries(m_database, db::shownEntriesOfRow(columns, values, m_shownChoices),
                                      QStringLiteral("the entry is not saved."));
            beforeWrite(QVariant());
            m_database.exec(rowInsertSql(m_columns.table, columns), values);
            // Follows the insert, so the entry exists by the time rows are respelled to name it
            // and dependents are written under its key.
            db::respellRowsInForms(m_database, namingForms);
            writeDependents(nameIsKey() ? m_name : key, true);
            m_database.announceChange(m_columns.table);
        });
    });
    // An early return inside the work is not a failure and shows nothing, so the refusals need
    // tests of their own beside done.
    if (!taken.isEmpty())
        return RecordResult::taken(taken);
    if (!done)
        return RecordResult::error();
    // An agreed insert also leaves naming filled, so the comparison is repeated to tell it from a
    // refusal.
    if (!naming.isEmpty() && naming != agreed)
        return RecordResult::namedByRows(naming, namingRowsQuestion(nameIsKey() ? m_name : key, naming));
    return nameIsKey() ? RecordResult::empty() : RecordResult::of(key);
}

RecordResult CodeTableRecord::updateRecord(const QVariant& key)
{
    QString taken;
    const bool done = runShowingFailureAfterRollback([this, &key, &taken] {
        db::runInTransaction(m_database, [&] {
            lockNamedCodes();
            // The row's own key is excluded, so saving an entry under its unchanged name is not
            // taken for a duplicate.
            taken = takenUniqueColumn(key);
            if (!taken.isEmpty())
                return;
            const QStringList columns = QStringList{m_columns.nameColumn} + m_columns.extraColumns;
            QVariantList values{m_name};
            for (const QString& column : m_columns.extraColumns)
                values << field(column);
            // A number can be given again after a deletion, so the name found is passed along to
            // recognise the entry. A name used as key needs no such check.
            if (!nameIsKey())
                db::refuseReplacedEditedEntry(m_database, m_columns.table, key, m_nameFound,
                                              QStringLiteral("the entry is not saved."));
            db::refuseDeletedCodesOfStoredRow(m_database, m_columns.table, columns, values,
                                              QStringLiteral("the entry is not saved."), m_columns.keyColumn, key);
            db::refuseReplacedEntries(m_database, db::shownEntriesOfRow(columns, values, m_shownChoices),
                                      QStringLiteral("the entry is not saved."));
            beforeWrite(key);
            // Appended only now: the checks above take values in step with columns, and the extra
            // one fills the placeholder of the key condition.
            values << key;
            m_database.exec(rowUpdateSql(m_columns.table, columns, m_columns.keyColumn), values);
            writeDependents(key, false);
            m_database.announceChange(m_columns.table);
        });
    });
    if (!taken.isEmpty())
        return RecordResult::taken(taken);
    // The next update through this object must compare with the name just stored, not the one
    // first read.
    if (done)
        m_nameFound = m_name.toString();
    return done ? RecordResult::empty() : RecordResult::error();
}

RecordResult CodeTableRecord::findRecord(const QVariant& key)
{
    const bool done = runShowingFailureAfterRollback([this, &key] {
        QSqlQuery query = m_database.exec(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(selectColumns(), m_columns.table, m_columns.keyColumn),
            {key});
        // With no row the work still ends normally, so the result is empty rather than an error
        // and does not tell the caller that nothing was found.
        if (query.next()) {
            const QSqlRecord row = query.record();
            m_name = row.value(m_columns.nameColumn);
            m_nameFound = m_name.toString();
            m_id = nameIsKey() ? m_name : row.value(m_columns.keyColumn);
            for (const QString& column : m_columns.extraColumns)
                setField(column, row.value(column));
            // The statement is released before readDependents runs its own on the same connection.
            query.finish();
            readDependents(m_id);
        }
    });
    return done ? RecordResult::empty() : RecordResult::error();
}

QVariantList CodeTableRecord::listedKeys() const
{
    QString where;
    if (!nameIsKey() && !m_columns.listsIdZero)
        where = QStringLiteral(" WHERE %1 <> 0").arg(m_columns.keyColumn);
    QSqlQuery query = m_database.exec(
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %1").arg(m_columns.keyColumn, m_columns.table, where));
    QVariantList keys;
    while (query.next())
        keys << query.value(0);
    return keys;
}

void CodeTableRecord::deleteRow(const QVariant& key)
{
    // Check and deletion share one transaction. Exceptions go to the caller unshown, unlike in
    // insertRecord and updateRecord.
    db::runInTransaction(m_database, [&] {
        // A row that other tables name stays, whichever window deletes it.
        db::refuseCodeInUse(m_database, m_columns.table, key);
        m_database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_columns.table, m_columns.keyColumn), {key});
        m_database.announceChange(m_columns.table);
    });
}

bool CodeTableRecord::valueInUse(const QString& column, const QString& text, const QVariant& exceptKey) const
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE name_key(rtrim(%2)) = name_key(rtrim(?))")
                      .arg(m_columns.table, db::checkedIdentifier(column));
    QVariantList values{text.trimmed()};
    // An invalid key, as insertRecord's check passes, leaves no row out; otherwise the placeholder
    // and its value are added together.
    if (exceptKey.isValid()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(m_columns.keyColumn);
        values << exceptKey;
    }
    // A matching row yields the constant 1, so a valid result means the text is held, and one row
    // is enough.
    return m_database.scalar(sql + QStringLiteral(" LIMIT 1"), values).isValid();
}

} // namespace records
