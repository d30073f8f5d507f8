#include "platform/db/rows_naming_key.h"

#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/spelled_keys.h"
#include "platform/db/sql_dialect.h"

#include <QSet>

namespace db {

namespace {

// More forms of one key than this, or of every key looked for at once (a
// payroll's staff), are not searched for one by one: the column's distinct
// keys are read whole instead.
constexpr qsizetype kMostFormsOfAKey = 4096;
constexpr qsizetype kMostFormsSearched = 32768;

// Blanks and noughts to make up `count` characters in all.
QString repeated(QChar c, int count)
{
    return QString(count, c);
}

// The forms of a number spelled by `digits`: blanks before, noughts before,
// blanks after, in a column of `length` characters.
std::optional<QStringList> numberForms(const QString& digits, int length)
{
    const int room = length - int(digits.size());
    if (room < 0)
        return QStringList{};
    // Three runs sharing `room` characters or fewer.
    const qsizetype count = qsizetype(room + 1) * (room + 2) * (room + 3) / 6;
    if (count > kMostFormsOfAKey)
        return std::nullopt;
    QStringList forms;
    forms.reserve(count);
    for (int before = 0; before <= room; ++before)
        for (int noughts = 0; before + noughts <= room; ++noughts)
            for (int after = 0; before + noughts + after <= room; ++after)
                forms << repeated(QLatin1Char(' '), before) + repeated(QLatin1Char('0'), noughts) + digits
                             + repeated(QLatin1Char(' '), after);
    return forms;
}

// The forms of a text key: a to z in either case, trailing blanks.
std::optional<QStringList> textForms(const QString& key, int length)
{
    const QString base = keyWithoutTrailingBlanks(key);
    if (base.isEmpty())
        return QStringList{};
    if (base.size() > length)
        return QStringList{key};
    QVector<qsizetype> letters;
    for (qsizetype at = 0; at < base.size(); ++at)
        if (const QChar c = base.at(at).toLower(); c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            letters << at;
    if (letters.size() > 20)
        return std::nullopt;
    const qsizetype cases = qsizetype(1) << letters.size();
    const int blanks = length - int(base.size());
    if (cases * (blanks + 1) > kMostFormsOfAKey)
        return std::nullopt;
    QStringList forms;
    forms.reserve(cases * (blanks + 1));
    for (qsizetype mask = 0; mask < cases; ++mask) {
        QString form = base;
        for (qsizetype bit = 0; bit < letters.size(); ++bit) {
            const QChar c = form.at(letters.at(bit));
            form[letters.at(bit)] = (mask >> bit) & 1 ? c.toLower() : c.toUpper();
        }
        for (int after = 0; after <= blanks; ++after)
            forms << form + repeated(QLatin1Char(' '), after);
    }
    return forms;
}

// Each reference to the list once, those the program registers first.
QVector<CodeReference> referencesToList(const QString& codeTable)
{
    QVector<CodeReference> found;
    QSet<QString> seen;
    for (const QVector<CodeReference>& list : {codeReferences(), schemaReferences()})
        for (const CodeReference& reference : list) {
            const QString column = reference.table.toLower() + QLatin1Char('.') + reference.column.toLower();
            if (reference.codeTable.compare(codeTable, Qt::CaseInsensitive) != 0 || seen.contains(column))
                continue;
            seen.insert(column);
            found << reference;
        }
    return found;
}

QString ofKind(const CodeReference& reference, QVariantList& params)
{
    if (reference.kindColumn.isEmpty())
        return QString();
    params << reference.kind;
    return QStringLiteral(" AND r.%1 = ?").arg(checkedIdentifier(reference.kindColumn));
}

// A key as the rule reads it, for rows of the reference.
QString keyAsRead(const KeyReading& reading, const QVariant& stored)
{
    return reading.namingText ? namedKeyText(reading, stored) : QString::number(stored.toLongLong());
}

// How one reference is searched for the keys.
struct ReferenceSearch {
    CodeReference reference;
    KeyReading reading;
    // Each key's spelling for the rows, by the key as given.
    QHash<QString, QVariant> spellings;
};

// Which of the forms (of a list keyed by texts) are entries of the list,
// spelled so exactly: searched through the list's key index.
QSet<QString> entriesSpelled(Database& database, const CodeTable& list, const QStringList& forms)
{
    QSet<QString> entries;
    if (forms.isEmpty())
        return entries;
    const QString key = checkedIdentifier(list.keyColumn);
    for (const QString& entry : database.firstColumnTexts(QStringLiteral("SELECT p.%1 FROM %2 p WHERE p.%1 IN (SELECT k.t FROM %3 k)")
                                                              .arg(key, checkedIdentifier(list.table),
                                                                   database.dialect().textList()),
                                                          {textListValue(forms)}))
        entries.insert(entry);
    return entries;
}

} // namespace

std::optional<QStringList> formsOfKey(const KeyReading& reading, const QString& key, int length)
{
    if (length <= 0)
        return std::nullopt;
    if (reading.byNumber())
        if (const std::optional<qlonglong> number = numberSpelledBy(key))
            return numberForms(QString::number(*number), length);
    return textForms(key, length);
}

namespace {

// The statement reading the forms each reference keeps the keys in, with
// how each reference was searched, in the order of its parts.
struct FormsStatement {
    BoundQuery query;
    QVector<ReferenceSearch> searches;
};

FormsStatement formsStatementOf(Database& database, const CodeTable& list, const QVariantList& keys)
{
    FormsStatement statement;
    QStringList parts;
    for (const CodeReference& reference : referencesToList(list.table)) {
        ReferenceSearch search{reference,
                               keyReadingOf(database, reference.table, reference.column, list.table, list.keyColumn),
                               {}};
        QStringList texts;
        QList<qint64> numbers;
        bool whole = false;
        for (qsizetype at = 0; at < keys.size(); ++at) {
            const QVariant spelling = storedKeyOfEntry(search.reading, keys.at(at));
            if (spelling.isNull() || keyAsRead(search.reading, spelling).isEmpty())
                continue;
            search.spellings.insert(keys.at(at).toString(), spelling);
            if (!search.reading.namingText) {
                numbers << spelling.toLongLong();
                continue;
            }
            // Once the forms are too many, the column is read whole. A key
            // has about as many forms as the next: where those of the keys
            // left would pass the bound, they are not made (thousands of
            // staff copied in at once would make tens of thousands a column).
            if (whole)
                continue;
            const std::optional<QStringList> forms =
                formsOfKey(search.reading, spelling.toString(), columnLength(reference.table, reference.column));
            if (forms)
                texts += *forms;
            whole = !forms || texts.size() + forms->size() * (keys.size() - at - 1) > kMostFormsSearched;
        }
        if (search.spellings.isEmpty())
            continue;
        const QString column = QStringLiteral("r.") + checkedIdentifier(reference.column);
        const QString table = checkedIdentifier(reference.table);
        const QString at = QString::number(statement.searches.size());
        QVariantList& params = statement.query.params;
        if (whole && search.reading.namingText) {
            // Read whole: the column's distinct keys, through its index.
            parts << QStringLiteral("SELECT DISTINCT %1 AS nReference, CAST(%2 AS TEXT) AS sForm FROM %3 r "
                                    "WHERE %2 IS NOT NULL%4")
                         .arg(at, column, table, ofKind(reference, params));
        } else {
            // Each form looked for by itself, as a search of the column's
            // index, whatever the size of the table and the number of forms.
            const bool text = search.reading.namingText;
            params << (text ? textListValue(texts) : numberListValue(numbers));
            const QString form = text ? QStringLiteral("k.t") : QStringLiteral("k.n");
            parts << QStringLiteral("SELECT %1 AS nReference, CAST(%2 AS TEXT) AS sForm FROM %3 k WHERE "
                                    "(SELECT 1 FROM %4 r WHERE %5 = %2%6 LIMIT 1) IS NOT NULL")
                         .arg(at, form, text ? database.dialect().textList() : database.dialect().numberList(), table,
                              column, ofKind(reference, params));
        }
        statement.searches << search;
    }
    statement.query.sql = parts.join(QStringLiteral(" UNION ALL "));
    return statement;
}

} // namespace

BoundQuery rowsNamingKeysQuery(Database& database, const QString& codeTable, const QVariantList& keys)
{
    const std::optional<CodeTable> list = registeredCodeTable(codeTable);
    return list ? formsStatementOf(database, *list, keys).query : BoundQuery{};
}

QHash<QString, QVector<RowsInForms>> rowsNamingKeys(Database& database, const QString& codeTable,
                                                     const QVariantList& keys)
{
    QHash<QString, QVector<RowsInForms>> found;
    const std::optional<CodeTable> list = registeredCodeTable(codeTable);
    if (!list || keys.isEmpty())
        return found;
    const FormsStatement statement = formsStatementOf(database, *list, keys);
    const QVector<ReferenceSearch>& searches = statement.searches;
    if (searches.isEmpty())
        return found;
    // The forms of each reference by the key they name, in the order read.
    QVector<QHash<QString, QStringList>> forms(searches.size());
    for (const QVariantList& row : database.readAll(statement.query.sql, statement.query.params).rows) {
        const qsizetype at = row.value(0).toInt();
        const ReferenceSearch& search = searches.at(at);
        forms[at][keyAsRead(search.reading, row.value(1))] << row.value(1).toString();
    }
    QStringList textForms;
    for (qsizetype at = 0; at < searches.size(); ++at)
        if (const ReferenceSearch& search = searches.at(at); search.reading.namingText && !search.reading.byNumber())
            for (const QVariant& spelling : search.spellings)
                textForms += forms.at(at).value(keyAsRead(search.reading, spelling));
    // A form that is another entry's own spelling exactly names that entry
    // ('B ' beside 'b', as an earlier release let a list hold them), as the
    // upgrade leaves it.
    const QSet<QString> entries = entriesSpelled(database, *list, textForms);
    for (qsizetype at = 0; at < searches.size(); ++at) {
        const ReferenceSearch& search = searches.at(at);
        for (auto spelling = search.spellings.cbegin(); spelling != search.spellings.cend(); ++spelling) {
            const QStringList named = forms.at(at).value(keyAsRead(search.reading, spelling.value()));
            if (named.isEmpty())
                continue;
            RowsInForms rows{search.reference, search.reading, spelling.value(), {}};
            for (const QString& form : named)
                if (form == spelling.value().toString() || !entries.contains(form))
                    rows.forms << (search.reading.namingText ? QVariant(form) : QVariant(form.toLongLong()));
            if (!rows.forms.isEmpty())
                found[spelling.key()] << rows;
        }
    }
    return found;
}

BoundQuery rowsInFormsCondition(const RowsInForms& rows)
{
    // The forms rows keep a key in are few: each a value of its own, which
    // the column's index is searched for.
    BoundQuery condition{QStringLiteral("r.%1 IN (%2)")
                             .arg(checkedIdentifier(rows.reference.column), placeholders(rows.forms.size())),
                         rows.forms};
    condition.sql += ofKind(rows.reference, condition.params);
    return condition;
}

QStringList rowsInFormsInWords(Database& database, const QVector<RowsInForms>& rows)
{
    // References whose rows are called alike are one kind, with their rows
    // together, as a deletion's refusal tells them.
    QStringList kinds;
    QHash<QString, QVector<NamedRows>> rowsOfKind;
    for (const RowsInForms& named : rows) {
        const QString& users = named.reference.users;
        if (!rowsOfKind.contains(users))
            kinds << users;
        const BoundQuery condition = rowsInFormsCondition(named);
        rowsOfKind[users] << NamedRows{named.reference.table, named.reference.column, condition.sql, condition.params};
    }
    QStringList words;
    for (const QString& kind : kinds)
        words << rowsInWords(database, kind, rowsOfKind.value(kind));
    return words;
}

int respellRowsInForms(Database& database, const QVector<RowsInForms>& rows)
{
    int written = 0;
    for (const RowsInForms& named : rows) {
        // A column of numbers holds the number alone.
        if (!named.reading.namingText)
            continue;
        const ScannedReference reference{named.reference.table, named.reference.column, QString(), QString(),
                                         named.reference.kindColumn, named.reference.kind, QVariant()};
        int rewritten = 0;
        for (const QVariant& form : named.forms)
            if (form.toString() != named.spelling.toString())
                rewritten += rewriteStoredKey(database, reference, form.toString(), named.spelling.toString());
        if (rewritten > 0)
            database.announceChange(named.reference.table);
        written += rewritten;
    }
    return written;
}

QString namingRowsQuestion(const QString& entry, const QStringList& rows)
{
    return QStringLiteral("Rows still name the %1, which was deleted: %2. Saved, the new %1 is the one they name. "
                          "Save it?")
        .arg(entry, rows.join(QStringLiteral("; ")));
}

NamingRowsQuestion namingRowsQuestion(const QVector<std::pair<QString, QStringList>>& named, const QString& entries)
{
    if (named.isEmpty())
        return {};
    if (named.size() == 1)
        return {named.constFirst().second, namingRowsQuestion(named.constFirst().first, named.constFirst().second)};
    NamingRowsQuestion asked;
    for (const auto& [entry, rows] : named)
        asked.rows << QStringLiteral("%1: %2").arg(entry, rows.join(QStringLiteral("; ")));
    asked.question = QStringLiteral("Rows still name %1 that were deleted: %2. Saved, the new %1 are the ones they "
                                    "name. Save them?")
                         .arg(entries, asked.rows.join(QStringLiteral("; ")));
    return asked;
}

} // namespace db
