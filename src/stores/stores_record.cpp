/*
 * Keeps a table's rows in memory beside the database, with one position among them and a pending
 * action that decides what a save does. OpenRecordset must run first, since it fills the column
 * names and rows that the other methods index into. Moving and finding set the position and have
 * the member load its properties; saving goes the other way, from rowValues through a transaction
 * to the held row. Held rows change only after the transaction has ended without throwing, so a
 * refused write leaves them as they were. Number and text keys share the same search and delete
 * code, and the type of the key passed decides how codes are compared.
 */
#include "stores/stores_record.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <stdexcept>
#include <utility>

namespace stores {

StoresRecord::StoresRecord(db::Database& database, StoresTable table)
    : m_database(database), m_table(std::move(table))
{
    // These names are put into SQL text, where a placeholder cannot stand for a name, so they are
    // checked once here before any statement is built.
    db::checkedIdentifier(m_table.table);
    db::checkedIdentifier(m_table.codeColumn);
    for (const QString& name : m_table.orderColumns + m_table.writtenColumns)
        db::checkedIdentifier(name);
    if (!m_table.nameKey.first.isEmpty()) {
        db::checkedIdentifier(m_table.nameKey.first);
        // withNameKey takes the key's value from among the written values. Were the name column
        // not one of them, the statement would have one placeholder more than values.
        if (!m_table.writtenColumns.contains(m_table.nameKey.second, Qt::CaseInsensitive))
            throw std::invalid_argument("A kept name key must be of a written column.");
    }
}

QString StoresRecord::insertSql() const
{
    QStringList columns = m_table.writtenColumns;
    QStringList values(columns.size(), QStringLiteral("?"));
    // With written columns A and B and key column K this gives (A,B,K) VALUES (?,?,name_key(?)),
    // so the name is bound a second time, last.
    if (!m_table.nameKey.first.isEmpty()) {
        columns << m_table.nameKey.first;
        values << QStringLiteral("name_key(?)");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(m_table.table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

QString StoresRecord::updateSql(const QStringList& columns) const
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = ?");
    if (!m_table.nameKey.first.isEmpty())
        assignments << m_table.nameKey.first + QStringLiteral(" = name_key(?)");
    // The placeholders run columns, then name for the key, then code; UpdateRow appends the code
    // after withNameKey to match.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(m_table.table, assignments.join(QLatin1Char(',')), m_table.codeColumn);
}

QVariantList StoresRecord::withNameKey(const QStringList& columns, QVariantList values) const
{
    if (!m_table.nameKey.first.isEmpty()) {
        // The loop is bounded by the columns, not the values, because the values grow inside it.
        // For columns A, B with B as the name, the values (1, x) become (1, x, x).
        for (qsizetype at = 0; at < columns.size(); ++at)
            if (columns.at(at).compare(m_table.nameKey.second, Qt::CaseInsensitive) == 0)
                values << values.at(at);
    }
    return values;
}

StoresRecord::~StoresRecord() = default;

void StoresRecord::OpenRecordset()
{
    try {
        // Browsed in name order, the same on both databases; rows of one name by code.
        QStringList order;
        for (const QString& column : m_table.orderColumns)
            order << m_database.dialect().nameOrder(column);
        // The code comes last as a tie-breaker, so rows with equal names keep a fixed order
        // between openings.
        order << m_table.codeColumn;
        QSqlQuery query = m_database.exec(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(m_table.table, order.join(QLatin1Char(','))));
        const QSqlRecord shape = query.record();
        m_columns.clear();
        // Names are held in lower case because columnIndex lowers the name it looks for; lookups
        // therefore ignore case.
        for (int i = 0; i < shape.count(); ++i)
            m_columns << shape.fieldName(i).toLower();
        m_rows.clear();
        while (query.next()) {
            QVariantList row;
            row.reserve(shape.count());
            for (int i = 0; i < shape.count(); ++i)
                row << query.value(i);
            m_rows << row;
        }
    } catch (const std::exception&) {
        // Any failure of the query or of reading its rows ends in this one error, which carries
        // the member's source name and a fixed text, not the database's own message.
        throw StoresOpenError(m_table.errorSource, QStringLiteral("Unable to access database!"));
    }
    m_position = m_rows.isEmpty() ? -1 : 0;
}

int StoresRecord::columnIndex(const QString& name) const
{
    return int(m_columns.indexOf(name.toLower()));
}

QVariant StoresRecord::column(const QString& name) const
{
    const int index = columnIndex(name);
    if (!hasCurrentRow() || index < 0)
        return QVariant();
    return m_rows.at(m_position).at(index);
}

void StoresRecord::setHeldColumn(const QString& name, const QVariant& value)
{
    const int index = columnIndex(name);
    if (hasCurrentRow() && index >= 0)
        m_rows[m_position][index] = value;
}

bool StoresRecord::flagSet(const QVariant& stored)
{
    // NULL, an empty text and a lower-case n all read as set; " N " reads as cleared.
    return stored.toString().trimmed() != QLatin1String("N");
}

int StoresRecord::curposition() const
{
    if (m_rows.isEmpty())
        return -1;
    // A failed find leaves the position one past the last row, which is the case told apart here.
    if (m_position >= m_rows.size())
        return -3;
    return m_position + 1;
}

int StoresRecord::findFrom(int from, qint64 code) const
{
    return findKeyFrom(from, code);
}

int StoresRecord::findKeyFrom(int from, const QVariant& key) const
{
    const int index = columnIndex(m_table.codeColumn);
    // A text key must match exactly, while a number matches by value: the text "7" does not find a
    // held "007", but the number 7 does.
    const bool byText = key.typeId() == QMetaType::QString;
    const QString text = key.toString();
    const qint64 number = key.toLongLong();
    // A position of -1 is raised to 0, so a search without a current row starts at the first one.
    for (int row = std::max(from, 0); row < m_rows.size(); ++row) {
        const QVariant& held = m_rows.at(row).at(index);
        if (byText ? held.toString() == text : held.toString().trimmed().toLongLong() == number)
            return row;
    }
    return -1;
}

QVariant StoresRecord::currentKey() const
{
    // The variant's type matters as well as its value: findKeyFrom compares a text key as text and
    // a number by value.
    return m_table.textKey ? QVariant(m_codeText) : QVariant(m_code);
}

void StoresRecord::SaveRecord()
{
    if (m_action == Adding) {
        InsertRow();
    } else if (m_action == Editing) {
        UpdateRow();
        // Reached only when UpdateRow did not throw, so a refused edit stays pending and can be
        // saved again.
        m_action = Browsing;
    }
}

void StoresRecord::refuseDeletedCodes(const QStringList& columns, const QVariantList& values, const QVariant& storedKey)
{
    QVector<db::NamedCodes> codes;
    QVector<db::ShownEntry> shown;
    QStringList keptIn;
    for (const auto& [column, codeTable] : m_table.namedCodes) {
        for (qsizetype at = 0; at < columns.size(); ++at) {
            if (columns.at(at).compare(column, Qt::CaseInsensitive) != 0)
                continue;
            const QVariant code = values.value(at);
            // Code 0 is passed as a null, as it names nothing. `codes` and `keptIn` grow together,
            // so the lists built from `keptIn` below stand in the same order as the codes.
            codes << db::NamedCodes{codeTable, {code.toInt() != 0 ? code : QVariant()}};
            keptIn << column;
            const auto chosen = m_shownChoices.constFind(column.toLower());
            // What the window showed counts only while the value being saved is still that choice,
            // with the same number from the same list. A code changed since then has no shown
            // words to be compared with.
            if (chosen != m_shownChoices.cend() && code.toInt() != 0 && chosen->key.toInt() == code.toInt()
                && chosen->codeTable.compare(codeTable, Qt::CaseInsensitive) == 0)
                shown << db::ShownEntry{codeTable, code, chosen->words};
        }
    }
    // The stored row is read under the codes' locks, as the list's mend of it
    // left it.
    db::refuseDeletedCodes(m_database, codes, QStringLiteral("the record is not saved."), [&] {
        QVector<QVariantList> kept;
        // For an insert there is no stored row, so each column gets an empty list and no code is
        // excused as already stored.
        for (const QString& column : std::as_const(keptIn))
            kept << (storedKey.isValid() ? db::storedCodes(m_database, m_table.table, column,
                                                           QStringLiteral("%1 = ?").arg(m_table.codeColumn), {storedKey})
                                         : QVariantList());
        return kept;
    });
    db::refuseReplacedEntries(m_database, shown, QStringLiteral("the record is not saved."));
}

void StoresRecord::InsertRow()
{
    QVariantList values = rowValues();
    {
        // The offer is used up before the transaction starts, so it covers this one insert even if
        // it fails. Text keys are never claimed, since their code is what the user typed.
        const bool claiming = !m_table.textKey && std::exchange(m_offeredCode, false);
        const QVariant offered = values.first();
        db::runInTransaction(m_database, [&] {
            if (claiming) {
                // The code offered, or the next free one when another
                // workstation has stored a row under it meanwhile.
                values[0] = db::claimShownId(m_database, m_table.table, m_table.codeColumn,
                                             std::numeric_limits<int>::max(), offered.toInt());
            }
            // The checks run before the row is written, so a throw from them stores nothing. If
            // another code was claimed, m_code still holds the offered one at this point; it
            // changes only after the transaction.
            checkWrite(true);
            refuseDeletedCodes(m_table.writtenColumns, values);
            m_database.exec(insertSql(), withNameKey(m_table.writtenColumns, values));
            m_database.announceChange(m_table.table);
        });
    }
    // The held row carries every column, those the database fills by default
    // read back, so a later edit or look-up sees what is stored.
    QSqlQuery query = m_database.exec(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.codeColumn), {values.first()});
    QVariantList row;
    if (query.next()) {
        // Read by name in the order of m_columns, because columnIndex gives positions in that
        // list.
        for (const QString& name : m_columns)
            row << query.value(name);
    } else {
        // The row may already be gone when it is read back. Nulls keep it as wide as the others,
        // so indexing by column stays valid.
        for (int i = 0; i < m_columns.size(); ++i)
            row << QVariant();
    }
    m_rows << row;
    m_position = int(m_rows.size()) - 1;
    // The claimed code may differ from the one offered, so the property takes the value that was
    // written.
    if (!m_table.textKey)
        m_code = values.first().toInt();
    m_offeredCode = false;
}

void StoresRecord::UpdateRow()
{
    if (!hasCurrentRow() && !m_table.updateSearchesFromFirst)
        return;
    const int row = findKeyFrom(m_table.updateSearchesFromFirst ? 0 : m_position, currentKey());
    if (row < 0) {
        // A row not found is an error for a text key only; with a number the edit ends quietly and
        // SaveRecord sets the action back to Browsing.
        if (m_table.textKey)
            throw db::DbError::other(QStringLiteral("The item %1 is no longer in the list.").arg(m_codeText));
        return;
    }
    const QVariantList values = rowValues();
    // The code is first in both lists and is dropped from both, so an edit never changes a row's
    // code; it serves only in the WHERE.
    const QStringList columns = m_table.writtenColumns.mid(1);
    QVariantList params = withNameKey(columns, values.mid(1));
    params << currentKey();
    {
        db::runInTransaction(m_database, [&] {
            checkWrite(false);
            // The entry updated is the one read, not another given its
            // number since.
            if (const std::optional<db::CodeTable> list = db::registeredCodeTable(m_table.table);
                list && columnIndex(list->nameColumn) >= 0)
                db::refuseReplacedEditedEntry(m_database, m_table.table, currentKey(),
                                              m_rows.at(row).value(columnIndex(list->nameColumn)).toString(),
                                              QStringLiteral("the record is not saved."));
            refuseDeletedCodes(columns, values.mid(1), currentKey());
            // No row affected means the code is no longer stored; throwing inside the transaction
            // ends the save before the held row is touched.
            if (m_database.execAffected(updateSql(columns), params) == 0)
                throw db::DbError::other(QStringLiteral("The record was deleted by another user."));
            m_database.announceChange(m_table.table);
        });
    }
    // `values` still begins with the code, hence the shift by one: the first of `columns` takes
    // values.at(1). The values are held as bound, not read back as after an insert.
    for (int i = 0; i < columns.size(); ++i)
        m_rows[row][columnIndex(columns.at(i))] = values.at(i + 1);
}

void StoresRecord::Delete(int code)
{
    // Passed as a number, so a member with a text key has its codes compared by value here;
    // DeleteText compares them as text.
    deleteKey(code);
}

void StoresRecord::DeleteText(const QString& code)
{
    deleteKey(code);
}

void StoresRecord::deleteKey(const QVariant& key)
{
    if (!hasCurrentRow())
        return;
    // The search does not wrap round: a row before the current one is not found, and nothing is
    // deleted.
    const int row = findKeyFrom(m_position, key);
    if (row < 0)
        return;
    {
        // The row's code as stored (a text key found by its number included).
        const QVariant stored = m_rows.at(row).at(columnIndex(m_table.codeColumn));
        db::runInTransaction(m_database, [&] {
            // A row that other tables name stays, whichever window deletes it.
            // Its own rows of other tables go first: they name it.
            db::holdCodeForDeletion(m_database, m_table.table, stored);
            // The hook takes a number, so it is not called for members with a text key.
            if (!m_table.textKey)
                deleteDependents(key.toInt());
            db::refuseCodeInUse(m_database, m_table.table, stored);
            m_database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.codeColumn), {stored});
            m_database.announceChange(m_table.table);
        });
    }
    m_rows.removeAt(row);
    if (m_rows.isEmpty()) {
        m_position = -1;
        Clear();
        return;
    }
    // Deleting the third row (index 2) makes index 1 current, the second row; deleting the first
    // keeps index 0, which is now the row that followed it.
    m_position = row > 0 ? row - 1 : 0;
    LoadFields();
}

void StoresRecord::RecMove(int n)
{
    if (n >= 1 && n <= m_rows.size())
        m_position = n - 1;
    // The reload happens for a number out of range too, so property changes not yet saved are
    // replaced by the held values. After a failed find no row is current, and such a call loads
    // nothing.
    if (hasCurrentRow())
        LoadFields();
}

bool StoresRecord::Find(qint64 code)
{
    return findKey(code);
}

bool StoresRecord::FindText(const QString& code)
{
    return findKey(code.trimmed());
}

bool StoresRecord::findKey(const QVariant& key)
{
    // An empty table keeps position -1, so curposition gives -1 and not the -3 of a failed search.
    if (m_rows.isEmpty())
        return false;
    const int row = findKeyFrom(0, key);
    if (row < 0) {
        // One past the end means no current row: column() then gives null and deleting does
        // nothing. The properties keep their earlier values, as LoadFields is not called.
        m_position = int(m_rows.size());
        return false;
    }
    m_position = row;
    LoadFields();
    return true;
}

// The number is a proposal. InsertRow settles it through claimShownId when setOfferedCode(true)
// was called before the save; otherwise the code is inserted as it stands.
int StoresRecord::NewCode()
{
    // The code a save claims, past every code rows still name or an entry
    // held, whether the member keeps its codes as numbers or as texts.
    return db::proposedId(m_database, m_table.table, m_table.codeColumn, std::numeric_limits<int>::max());
}

} // namespace stores
