#include "platform/db/orphan_words.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace db {

namespace {

QString orphanColumnKey(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// "a subject", "an exam type".
QString withArticle(const QString& words)
{
    const QChar first = words.isEmpty() ? QChar() : words.front().toLower();
    const bool vowel = first == QLatin1Char('a') || first == QLatin1Char('e') || first == QLatin1Char('i')
                    || first == QLatin1Char('o');
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + words;
}

// The list a group's rows name: the one its scan noted, else the one its
// reference registers, else the one the schema declares on its column (a
// group listed without its list), the schema's references read once, when
// first needed.
class GroupLists {
public:
    explicit GroupLists(Database& database) : m_database(database) {}

    QString of(const OrphanRows& group)
    {
        if (!group.parentTable.isEmpty())
            return group.parentTable;
        if (const std::optional<CodeReference> reference = orphanReferenceOf(group))
            return reference->codeTable;
        if (!m_declared)
            m_declared = declaredReferences(m_database);
        for (const DeclaredReference& reference : *m_declared)
            if (orphanColumnKey(reference.table, reference.column) == orphanColumnKey(group.table, group.column))
                return reference.parentTable;
        return QString();
    }

private:
    Database& m_database;
    std::optional<QVector<DeclaredReference>> m_declared;
};

// The tables an SQL expression of the registered words reads, in lower case.
void addTablesRead(QSet<QString>& tables, const QString& expression)
{
    static const QRegularExpression read(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator found = read.globalMatch(expression); found.hasNext();)
        tables.insert(found.next().captured(1).toLower());
}

// Reads what the words of the groups need once for all of them: the rows'
// words, a statement for the groups of each reference; the names the
// deletions of the gone keys noted; the references the schema declares (for
// groups listed without their list).
class GroupWords {
public:
    GroupWords(Database& database, const QVector<OrphanRows>& groups)
        : m_database(database), m_lists(database), m_rows(orphanGroupsInWords(database, groups)),
          m_noted(keysOnceEntries(groups)), m_repeats(keptRepeatsOf(database, groups))
    {
    }

    OrphanRowsInWords of(qsizetype at, const OrphanRows& group)
    {
        if (const auto repeat = m_repeats.constFind(at); repeat != m_repeats.cend())
            return repeatOf(at, group, repeat.value());
        const QString parent = m_lists.of(group);
        const std::optional<CodeTable> list = parent.isEmpty() ? std::nullopt : registeredCodeTable(parent);
        // What one row of the list is called: "subject", or the table's name.
        const QString listWords = list              ? list->words
                                : !parent.isEmpty() ? QStringLiteral("%1 row").arg(parent)
                                                    : QStringLiteral("row");
        const QString& rows = m_rows.at(at);
        const QString gone = goneEntryOf(group, parent);
        return {group,
                // As the windows and reports showing the rows tell the entry
                // they name: rows named it, so it stood when they were written.
                QStringLiteral("%1 name the %2 %3, which no longer exists: %4")
                    .arg(rows, listWords, gone, rowCountInWords(group.rows)),
                mendingInWords(group, listWords), rows, listWords, gone};
    }

private:
    // Rows kept in another form of a standing entry's key: told as naming it,
    // and as repeating the rows stored once where they do, never as naming an
    // entry gone; mended by Take Out alone.
    OrphanRowsInWords repeatOf(qsizetype at, const OrphanRows& group, const KeptRepeat& repeat)
    {
        const QString parent = m_lists.of(group);
        const std::optional<CodeTable> list = parent.isEmpty() ? std::nullopt : registeredCodeTable(parent);
        const QString listWords = list ? list->words : QStringLiteral("%1 row").arg(parent);
        const QString& rows = m_rows.at(at);
        const std::optional<CodeReference> reference = orphanReferenceOf(group);
        const QString twins = twinsInWords(m_database, group, repeat, reference ? reference->users : group.table);
        const QString named = QStringLiteral("%1 name the %2 %3 in another form (\"%4\")")
                                  .arg(rows, listWords, repeat.spelling, group.missingKey);
        const std::optional<OrphanMend> mend = orphanMendOf(group.table, group.column);
        const bool withLines = mend && !mend->linesGoWith.isEmpty();
        QString mending;
        if (twins.isEmpty())
            mending = QStringLiteral("Select them here, then Take Out to write them naming the %1 %2 as it is spelled.")
                          .arg(listWords, repeat.spelling);
        else if (repeat.deleted)
            mending = QStringLiteral("Select them here, then Take Out to delete these repeats%1: the rows stored once "
                                     "stay as they are.")
                          .arg(withLines ? QStringLiteral(" with their lines") : QString());
        else
            mending = QStringLiteral("Select them here, then Take Out to join each to the row it repeats: %1 to "
                                     "that row, and the repeat goes.")
                          .arg(repeatsHaveLines(group) ? QStringLiteral("its lines and all it holds go")
                                                       : QStringLiteral("all it holds goes"));
        OrphanRowsInWords told{group,
                               twins.isEmpty() ? QStringLiteral("%1: %2").arg(named, rowCountInWords(group.rows))
                                               : QStringLiteral("%1, and so repeat the %2, stored once: %3")
                                                     .arg(named, twins, rowCountInWords(group.rows)),
                               mending,
                               rows,
                               listWords,
                               repeat.spelling};
        told.repeat = repeat;
        told.repeat->twinned = !twins.isEmpty();
        return told;
    }

    // How the group is mended: in the window that shows and changes such
    // rows, from this list, or both.
    static QString mendingInWords(const OrphanRows& group, const QString& listWords)
    {
        const std::optional<OrphanMend> mend = orphanMendOf(group.table, group.column);
        if (!mend) {
            const std::optional<RowWords> rowWords = rowWordsOf(group.table, group.column);
            const QString place = rowWords && !rowWords->window.isEmpty()
                                       ? rowWords->window
                                       : QStringLiteral("the window where they are entered");
            return QStringLiteral("Mend them in %1: give them %2 that exists, or take them out.")
                .arg(place, withArticle(listWords));
        }
        QStringList here;
        // Whom each mend changes, where it changes only some of them.
        const QString given = mend->givesWhich.isEmpty() ? QStringLiteral("them") : mend->givesWhich;
        const QString takenOut = mend->takesOutWhich.isEmpty() ? QStringLiteral("them") : mend->takesOutWhich;
        if (mend->give)
            here << QStringLiteral("Give Another to give %1 %2 that exists").arg(given, withArticle(listWords));
        switch (mend->takeOut) {
        case OrphanTakeOut::DeleteRows:
            here << (mend->linesGoWith.isEmpty() ? QStringLiteral("Take Out to delete %1").arg(takenOut)
                                                 : QStringLiteral("Take Out to delete %1 with their lines").arg(takenOut));
            break;
        case OrphanTakeOut::ClearKey:
            here << QStringLiteral("Take Out to leave %1 naming no %2").arg(takenOut, listWords);
            break;
        case OrphanTakeOut::Never:
            break;
        }
        const QString list = here.isEmpty() ? QString()
                                            : QStringLiteral("select them here, then %1.")
                                                  .arg(here.join(QStringLiteral(", or ")));
        if (mend->window.isEmpty())
            return list.isEmpty() ? QString() : list.front().toUpper() + list.mid(1);
        if (mend->windowDeletes && !list.isEmpty()) {
            const QString holding = keptRowsOf(group.table).value_or(QStringLiteral("rows"));
            return QStringLiteral("%1%2: the %3 are kept. Or mend them in %4, which deletes those %3.")
                .arg(QString(list.front().toUpper()), list.mid(1).chopped(1), holding, mend->window);
        }
        return list.isEmpty() ? QStringLiteral("Mend them in %1.").arg(mend->window)
                              : QStringLiteral("Mend them in %1; or %2").arg(mend->window, list);
    }

    // The gone key as told: an entry whose deletion noted its name is told
    // by it ("the subject \"FRENCH\""), as the refusals tell it: the subject
    // group and its sub-subject the program deleted together then read as
    // the one subject the office knows. An earlier release noted no names.
    QString goneEntryOf(const OrphanRows& group, const QString& parent) const
    {
        if (group.earlier)
            return group.missingKey;
        const auto found = m_noted.constFind(noteOf(parent, group.missingKey));
        if (found == m_noted.cend())
            return group.missingKey;
        const QString name = found.value().trimmed();
        return name.isEmpty() || name == group.missingKey.trimmed() ? group.missingKey : QStringLiteral("\"%1\"").arg(name);
    }

    // How a deletion is noted: the list's table in lower case, and the key.
    static QString noteTableOf(const QString& parent)
    {
        const std::optional<CodeTable> list = parent.isEmpty() ? std::nullopt : registeredCodeTable(parent);
        return (list ? list->table : parent).toLower();
    }
    static QString noteOf(const QString& parent, const QString& key)
    {
        return noteTableOf(parent) + QLatin1Char('=') + textKeyOf(key);
    }

    // Whether the group's rows name a list keyed by texts of numbers by the
    // number alone (a kitchen item's line names '0012' as 12): a deletion of
    // the list notes the key as the list spelled it, found by that number.
    bool namesTextKeysByNumber(const OrphanRows& group)
    {
        const QString reference = orphanColumnKey(group.table, group.column);
        if (const auto known = m_byNumber.constFind(reference); known != m_byNumber.cend())
            return known.value();
        const KeyReading reading = referenceKeysOfGroup(m_database, group).reading;
        const bool byNumber = reading.listText && !reading.namingText;
        m_byNumber.insert(reference, byNumber);
        return byNumber;
    }

    // The gone keys of the groups not left by an earlier release that were
    // entries once, as noteOf gives them, with the name a deletion noted:
    // one statement for them all, and one for each list whose texts of
    // numbers its rows name by the number (its notes are few: the list's
    // range of the notes' key).
    QHash<QString, QString> keysOnceEntries(const QVector<OrphanRows>& groups)
    {
        QStringList keys;
        QHash<QString, QList<qint64>> numbers;
        for (const OrphanRows& group : groups) {
            if (group.earlier)
                continue;
            keys << textKeyOf(group.missingKey);
            bool whole = false;
            const qint64 number = group.missingKey.trimmed().toLongLong(&whole);
            if (whole && namesTextKeysByNumber(group))
                numbers[noteTableOf(m_lists.of(group))] << number;
        }
        QHash<QString, QString> noted;
        if (keys.isEmpty())
            return noted;
        const BoundQuery notes = deletionNotesStatementOf(m_database, keys);
        const QueryRows rows = m_database.readAll(notes.sql, notes.params);
        for (const QVariantList& row : rows.rows) {
            const QString note = row.value(0).toString().toLower() + QLatin1Char('=') + textKeyOf(row.value(1).toString());
            // A deletion's name before an upgrade's note, which has none.
            if (row.value(3).toInt() == 0)
                noted.insert(note, row.value(2).toString());
            else if (!noted.contains(note))
                noted.insert(note, QString());
        }
        for (auto list = numbers.cbegin(); list != numbers.cend(); ++list)
            for (const QVariantList& row :
                 m_database
                     .readAll(QStringLiteral("SELECT %1, d.sCodeName FROM DeletedCodes d WHERE d.sCodeTable = ? "
                                             "AND %1 IN (SELECT k.n FROM %2 k)")
                                  .arg(numberSpelledSql(QStringLiteral("d.sCodeKey")), m_database.dialect().numberList()),
                              {list.key(), numberListValue(list.value())})
                     .rows)
                noted.insert(list.key() + QLatin1Char('=') + row.value(0).toString(), row.value(1).toString());
        return noted;
    }

    Database& m_database;
    GroupLists m_lists;
    QVector<QString> m_rows;
    QHash<QString, bool> m_byNumber;
    QHash<QString, QString> m_noted;
    QHash<qsizetype, KeptRepeat> m_repeats;
};

} // namespace

BoundQuery deletionNotesStatementOf(Database& database, const QStringList& keys)
{
    const QString list = database.dialect().textList();
    const QString noted = textKeySql(database.dialect(), QStringLiteral("d.sCodeKey"));
    const QString earlier = textKeySql(database.dialect(), QStringLiteral("e.sCodeKey"));
    return {QStringLiteral("SELECT d.sCodeTable, d.sCodeKey, d.sCodeName, 0 FROM DeletedCodes d WHERE %2 IN "
                           "(SELECT k.t FROM %1 k) UNION ALL SELECT e.sCodeTable, e.sCodeKey, NULL, 1 FROM "
                           "EarlierGoneCodes e WHERE %3 IN (SELECT k.t FROM %1 k)")
                .arg(list, noted, earlier),
            {textListValue(keys), textListValue(keys)}};
}

QString rowCountInWords(int rows)
{
    return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
}

QVector<OrphanRowsInWords> orphanRowsInWords(Database& database, const QVector<OrphanRows>& groups)
{
    GroupWords words(database, groups);
    QVector<OrphanRowsInWords> told;
    told.reserve(groups.size());
    for (qsizetype at = 0; at < groups.size(); ++at)
        told.push_back(words.of(at, groups.at(at)));
    return told;
}

QVector<OrphanRowsInWords> listedOrphanRowsInWords(Database& database)
{
    return orphanRowsInWords(database, listedOrphanRows(database));
}

QSet<QString> tablesOrphanGroupsShow(Database& database, const QVector<OrphanRows>& groups)
{
    QSet<QString> tables;
    QSet<QString> kinds;
    GroupLists lists(database);
    for (const OrphanRows& group : groups) {
        // The groups of one reference read the same tables.
        const QString kind = orphanColumnKey(group.table, group.column) + QLatin1Char('>') + group.parentTable;
        if (kinds.contains(kind))
            continue;
        kinds.insert(kind);
        tables.insert(group.table.toLower());
        if (const QString parent = lists.of(group); !parent.isEmpty()) {
            tables.insert(parent.toLower());
            if (const std::optional<QString> entryWords = entryWordsOf(parent))
                addTablesRead(tables, *entryWords);
        }
        if (const std::optional<RowWords> rowWords = rowWordsOf(group.table, group.column))
            addTablesRead(tables, rowWords->expression);
    }
    return tables;
}

} // namespace db
