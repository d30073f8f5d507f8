#include "platform/db/orphan_words.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"

#include <QHash>
#include <optional>

namespace db {

namespace {

QString orphanColumnKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// The reference registered on the column, those the program checks first.
std::optional<CodeReference> registeredReference(const QString& table, const QString& column)
{
    for (const QVector<CodeReference>& list : {codeReferences(), schemaReferences()})
        for (const CodeReference& reference : list)
            if (orphanColumnKey(reference.table, reference.column) == orphanColumnKey(table, column))
                return reference;
    return std::nullopt;
}

// "a subject", "an exam type".
QString withArticle(const QString& words)
{
    const QChar first = words.isEmpty() ? QChar() : words.front().toLower();
    const bool vowel = first == QLatin1Char('a') || first == QLatin1Char('e') || first == QLatin1Char('i')
                    || first == QLatin1Char('o');
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + words;
}

// Reads what the words of the groups need once for all of them: the
// references the schema declares (for groups listed without their list) and
// whether each column holds text.
class GroupWords {
public:
    explicit GroupWords(Database& database) : m_database(database) {}

    OrphanRowsInWords of(const OrphanRows& group)
    {
        const std::optional<CodeReference> reference = registeredReference(group.table, group.column);
        const QString parent = !group.parentTable.isEmpty() ? group.parentTable
                             : reference                    ? reference->codeTable
                                                            : declaredParent(group.table, group.column);
        const std::optional<CodeTable> list = parent.isEmpty() ? std::nullopt : registeredCodeTable(parent);
        // What one row of the list is called: "subject", or the table's name.
        const QString listWords = list              ? list->words
                                : !parent.isEmpty() ? QStringLiteral("%1 row").arg(parent)
                                                    : QStringLiteral("row");
        const QString users =
            reference ? reference->users : QStringLiteral("%1 rows (%2)").arg(group.table, group.column);

        QString where;
        QVariantList params;
        bool whole = false;
        const qlonglong number = group.missingKey.trimmed().toLongLong(&whole);
        if (whole && !textColumn(group.table, group.column)) {
            where = QStringLiteral("r.%1 = ?").arg(checkedIdentifier(group.column));
            params << number;
        } else {
            // As the list was made: the key as text, without trailing blanks.
            where = QStringLiteral("rtrim(CAST(r.%1 AS VARCHAR(100))) = ?").arg(checkedIdentifier(group.column));
            params << group.missingKey;
        }
        if (reference && !reference->kindColumn.isEmpty()) {
            where += QStringLiteral(" AND r.%1 = ?").arg(checkedIdentifier(reference->kindColumn));
            params << reference->kind;
        }
        const QString rows = rowsInWords(m_database, group.table, group.column, users, where, params);

        const std::optional<RowWords> rowWords = rowWordsOf(group.table, group.column);
        const QString place = rowWords && !rowWords->window.isEmpty()
                                   ? rowWords->window
                                   : QStringLiteral("the window where they are entered");
        return {group,
                QStringLiteral("%1 name the %2 %3, which no longer exists: %4")
                    .arg(rows, listWords, group.missingKey, rowCountInWords(group.rows)),
                QStringLiteral("Mend them in %1: give them %2 that exists, or take them out.")
                    .arg(place, withArticle(listWords))};
    }

private:
    bool textColumn(const QString& table, const QString& column)
    {
        const QString key = orphanColumnKey(table, column);
        if (const auto known = m_textColumns.constFind(key); known != m_textColumns.cend())
            return known.value();
        const bool text = isTextColumn(m_database, table, column);
        m_textColumns.insert(key, text);
        return text;
    }

    QString declaredParent(const QString& table, const QString& column)
    {
        if (!m_declared)
            m_declared = declaredReferences(m_database);
        for (const DeclaredReference& reference : *m_declared)
            if (orphanColumnKey(reference.table, reference.column) == orphanColumnKey(table, column))
                return reference.parentTable;
        return QString();
    }

    Database& m_database;
    QHash<QString, bool> m_textColumns;
    std::optional<QVector<DeclaredReference>> m_declared;
};

} // namespace

QString rowCountInWords(int rows)
{
    return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
}

QVector<OrphanRowsInWords> orphanRowsInWords(Database& database, const QVector<OrphanRows>& groups)
{
    GroupWords words(database);
    QVector<OrphanRowsInWords> told;
    told.reserve(groups.size());
    for (const OrphanRows& group : groups)
        told.push_back(words.of(group));
    return told;
}

QVector<OrphanRowsInWords> listedOrphanRowsInWords(Database& database)
{
    return orphanRowsInWords(database, listedOrphanRows(database));
}

} // namespace db
