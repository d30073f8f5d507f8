#include "library/catalogue.h"

#include "library/copy_loans.h"
#include "library/lending.h"
#include "library/loan_titles.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/kept_rows.h"
#include "platform/db/row_chunks.h"
#include "platform/db/shown_entries.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "platform/db/id_limits.h"
#include "platform/db/stored_keys.h"
#include "students/code_references.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <optional>

namespace library {

namespace {

const QString kTitleClass = QStringLiteral("Title Class");

qint64 copyNumberValue(const QString& number)
{
    return copyNumberOf(number).value_or(0);
}

// A stored accession number split in two, as the indexes of copies and loans
// on their accession numbers hold it (schema/0176): the code before its
// trailing digits (codeBeforeNumberSql), and the number those digits spell
// (up to 18 of them, NULL for none), the largest of a code's numbers one end
// of the index range of that code.
QString trailingNumberSql(const QString& stored)
{
    const QString digits = QStringLiteral("substr(rtrim(%1), length(rtrim(rtrim(%1), '0123456789')) + 1)").arg(stored);
    return QStringLiteral("CASE WHEN length(%1) BETWEEN 1 AND 18 THEN CAST(%1 AS BIGINT) END").arg(digits);
}

// New copies of a title on the shelf, many to a statement.
void insertCopies(db::Database& database, int titleId, const QStringList& accessionNumbers)
{
    db::RowChunks copies(database, db::insertStatement(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)")),
                         QStringLiteral("(?, ?, 1, 'X')"));
    for (const QString& naceno : accessionNumbers)
        copies.add({naceno, titleId});
    copies.finish();
}

} // namespace

GridCodeRecord::GridCodeRecord(db::Database& database, Settings settings)
    : records::CodeTableRecord(database, settings.columns), m_settings(std::move(settings))
{
    for (const QString& column : m_settings.listColumns)
        db::checkedIdentifier(column);
}

db::BoundQuery GridCodeRecord::listQuery() const
{
    const QStringList shown = QStringList{columns().keyColumn} + m_settings.listColumns;
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(shown.join(QLatin1Char(',')), columns().table, columns().keyColumn),
            {}};
}

void GridCodeRecord::DeleteRecord(const QVariant& key)
{
    const QString description = QStringLiteral("Error while deleting record.");
    try {
        db::runInTransaction(database(), [&] {
            db::refuseCodeInUse(database(), columns().table, key);
            database().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(columns().table, columns().keyColumn), {key});
            database().announceChange(columns().table);
        });
    } catch (const db::CodeRefusal& refusal) {
        // The class's own description, then what keeps the row.
        throw CatalogueError(m_settings.source, description + QLatin1Char('\n') + refusal.description());
    } catch (const std::exception&) {
        throw CatalogueError(m_settings.source, description);
    }
}

GridCodeRecord::Settings authorSettings()
{
    return {{QStringLiteral("Authors"), QStringLiteral("nauthorid"), QStringLiteral("sfirstname"),
             {QStringLiteral("slastname"), QStringLiteral("saddress"), QStringLiteral("scity"),
              QStringLiteral("scountry"), QStringLiteral("semail")},
             false, db::kLargestSmallId,
             {QStringLiteral("sfirstname"), QStringLiteral("slastname")}},
            QStringLiteral("Author Class"),
            {QStringLiteral("sfirstname"), QStringLiteral("slastname")}};
}

GridCodeRecord::Settings publisherSettings()
{
    return {{QStringLiteral("Publishers"), QStringLiteral("npubid"), QStringLiteral("spubname"),
             {QStringLiteral("saddress"), QStringLiteral("scity"), QStringLiteral("scountry"),
              QStringLiteral("swebsite")},
             false, db::kLargestSmallId,
             {QStringLiteral("spubname")}},
            QStringLiteral("Publisher Class"),
            {QStringLiteral("spubname"), QStringLiteral("saddress")}};
}

GridCodeRecord::Settings bookCategorySettings()
{
    return {{QStringLiteral("BookCategory"), QStringLiteral("ncategoryid"), QStringLiteral("scategoryname"), {}, false,
             db::kLargestSmallId, {QStringLiteral("scategoryname")}},
            QStringLiteral("BookCategory Class"),
            {QStringLiteral("scategoryname")}};
}

db::BoundQuery GetBookCategory(db::Database& database)
{
    return {QStringLiteral("SELECT ncategoryid, scategoryname FROM BookCategory ORDER BY %1, ncategoryid").arg(database.dialect().nameOrder(QStringLiteral("scategoryname"))), {}};
}

db::BoundQuery GetPublishers(db::Database& database)
{
    return {QStringLiteral("SELECT npubid, spubname FROM Publishers ORDER BY %1, npubid").arg(database.dialect().nameOrder(QStringLiteral("spubname"))), {}};
}

db::BoundQuery AuthorNames(db::Database& database)
{
    return {QStringLiteral("SELECT nauthorid, sfirstname || COALESCE(' ' || slastname, '') FROM Authors "
                           "ORDER BY %1, nauthorid")
                .arg(database.dialect().nameOrder(QStringLiteral("sfirstname"))),
            {}};
}

QString AccessionNumber(const QString& code, const QString& copyNumber)
{
    QString prefix = code.trimmed();
    if (prefix.size() < 3)
        prefix = prefix.leftJustified(3, QLatin1Char(' '));
    return prefix + copyNumber;
}

QString CopyNumberOf(const QString& naceno, const QString& code)
{
    const QString prefix = AccessionNumber(code, QString());
    if (naceno.startsWith(prefix))
        return naceno.mid(prefix.size()).trimmed();
    return naceno.mid(3).trimmed();
}

QString CodeOf(const QString& naceno)
{
    static const QRegularExpression trailingDigits(QStringLiteral("\\d+\\s*$"));
    QString code = naceno;
    code.remove(trailingDigits);
    return code.trimmed();
}

db::BoundQuery largestCopyNumberQuery(const QString& code)
{
    // Each read through its alias; the words kept by loans naming no copy
    // through the index of those loans alone.
    struct Holder {
        const char* table;
        const char* alias;
        const char* column;
        const char* where;
    };
    static const Holder holders[] = {{"BooksInfo", "b", "naceno", ""},
                                     {"IssueBook", "i", "naceno", ""},
                                     {"IssueBook", "g", "sGoneCopy", "g.sGoneCopy IS NOT NULL AND "}};
    const QString trimmed = code.trimmed();
    // A code ending in digits runs on into the number after it (TFA1's fifth
    // copy is TFA15, a short code's is A1 5): its numbers are among those of
    // the code before its digits or of the code itself, read whole and
    // narrowed to those beginning with it.
    QString before = trimmed;
    while (!before.isEmpty() && before.back() >= QLatin1Char('0') && before.back() <= QLatin1Char('9'))
        before.chop(1);
    const bool endsInDigits = before.size() < trimmed.size();
    QStringList parts;
    QVariantList params;
    for (const Holder& holder : holders) {
        const QString stored = QStringLiteral("%1.%2").arg(QLatin1String(holder.alias), QLatin1String(holder.column));
        const QString codeBefore = codeBeforeNumberSql(stored);
        if (!endsInDigits) {
            parts << QStringLiteral("SELECT max(%1) AS n FROM %2 %3 WHERE %4%5 = upper(?)")
                         .arg(trailingNumberSql(stored), QLatin1String(holder.table), QLatin1String(holder.alias),
                              QLatin1String(holder.where), codeBefore);
            params << trimmed;
            continue;
        }
        const QString number =
            db::numberSpelledSql(QStringLiteral("substr(%1, %2)").arg(stored).arg(trimmed.toUcs4().size() + 1));
        parts << QStringLiteral("SELECT max(%1) AS n FROM %2 %3 WHERE %4%5 IN (upper(?), upper(?)) "
                                "AND upper(%6) LIKE upper(?) ESCAPE '\\'")
                     .arg(number, QLatin1String(holder.table), QLatin1String(holder.alias), QLatin1String(holder.where),
                          codeBefore, stored);
        params << before.trimmed() << trimmed << db::literalPrefixPattern(trimmed);
    }
    return {QStringLiteral("SELECT max(copies.n) FROM (%1) copies").arg(parts.join(QStringLiteral(" UNION ALL "))),
            params};
}

std::optional<qint64> copyNumberOf(const QString& number)
{
    const QString digits = number.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QVector<CopyRow> CopyGrid(db::Database& database, const QString& code, const QVector<CopyRow>& stored, int count)
{
    QVector<CopyRow> rows = stored;
    if (rows.size() >= count)
        return rows;
    // Copy numbers are as long as the office types them: a copy numbered
    // past the range of 32 bits (a number of ten digits or more) is numbered
    // on from as any other.
    const db::BoundQuery largest = largestCopyNumberQuery(code);
    qint64 highest = database.scalar(largest.sql, largest.params).toLongLong();
    for (const CopyRow& row : stored)
        highest = std::max(highest, copyNumberValue(row.number));
    while (rows.size() < count && highest < std::numeric_limits<qint64>::max())
        rows.append({QString::number(++highest), 1});
    return rows;
}

Title::Title(db::Database& database) : m_database(database) {}

bool Title::FindTitle(int titleId)
{
    QSqlQuery query = m_database.exec(
        QStringLiteral("SELECT ntitleid, %1 FROM Titles WHERE ntitleid = ?").arg(columns().selected()), {titleId});
    if (!query.next())
        return false;
    TitleId = query.value(QStringLiteral("ntitleid")).toInt();
    columns().read(*this, query);
    query.finish();
    QSqlQuery authors = m_database.exec(
        QStringLiteral("SELECT nauthorid FROM TitleAuthor WHERE ntitleid = ? ORDER BY nauthorid"), {titleId});
    while (authors.next())
        Author << authors.value(0).toInt();
    return true;
}

QVector<CopyRow> Title::StoredCopies(int titleId, QString* code) const
{
    QSqlQuery query = m_database.exec(
        QStringLiteral("SELECT naceno, nstatus FROM BooksInfo WHERE ntitleid = ? ORDER BY length(naceno), naceno"),
        {titleId});
    QVector<CopyRow> rows;
    QString titleCode;
    bool first = true;
    while (query.next()) {
        const QString naceno = query.value(0).toString();
        if (first) {
            titleCode = CodeOf(naceno);
            first = false;
        }
        rows.append({CopyNumberOf(naceno, titleCode), query.value(1).toInt()});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CopyRow& a, const CopyRow& b) {
        return copyNumberValue(a.number) < copyNumberValue(b.number);
    });
    if (code)
        *code = titleCode;
    return rows;
}

void Title::writeAuthors(int titleId)
{
    QVariantList authors;
    for (int author : Author)
        authors << author;
    // An author gone under an earlier release keeps the title's row naming him.
    const QSet<QString> kept =
        db::deleteReplacedRowsButGone(m_database, QStringLiteral("TitleAuthor"), QStringLiteral("nauthorid"),
                                      QStringLiteral("Authors"), QStringLiteral("ntitleid = ?"), {titleId}, authors);
    db::PreparedStatement link =
        m_database.prepare(QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (?, ?)"));
    QSet<int> written;
    for (int author : Author) {
        if (!written.contains(author) && !kept.contains(QString::number(author)))
            link.exec({titleId, author});
        written.insert(author);
    }
    m_database.announceChange(QStringLiteral("TitleAuthor"));
}

namespace {

QString copiesInWords(const QStringList& numbers, const QString& code)
{
    QStringList copies;
    for (const QString& number : numbers)
        copies << AccessionNumber(code, number).trimmed();
    return copies.join(QStringLiteral(", "));
}

// "Copy AB 4 was stored at another workstation meanwhile: the copies window
// lists it now. The copy added here as AB 4 is offered the number 5 instead.
// Press Save again to save the title; nothing is saved yet."
QString copiesChangedWords(const QVector<CopyRow>& stored, const QVector<std::pair<QString, QString>>& offered,
                           const QString& code)
{
    QStringList said;
    if (!stored.isEmpty()) {
        QStringList numbers;
        for (const CopyRow& copy : stored)
            numbers << copy.number;
        const bool one = stored.size() == 1;
        said << QStringLiteral("%1 %2 %3 stored at another workstation meanwhile: the copies window lists %4 now.")
                    .arg(one ? QStringLiteral("Copy") : QStringLiteral("Copies"), copiesInWords(numbers, code),
                         one ? QStringLiteral("was") : QStringLiteral("were"),
                         one ? QStringLiteral("it") : QStringLiteral("them"));
    }
    if (!offered.isEmpty()) {
        QStringList taken;
        QStringList next;
        for (const auto& [number, free] : offered) {
            taken << number;
            next << free;
        }
        const bool one = offered.size() == 1;
        said << QStringLiteral("The %1 added here as %2 %3 offered the %4 %5 instead.")
                    .arg(one ? QStringLiteral("copy") : QStringLiteral("copies"), copiesInWords(taken, code),
                         one ? QStringLiteral("is") : QStringLiteral("are"),
                         one ? QStringLiteral("number") : QStringLiteral("numbers"), next.join(QStringLiteral(", ")));
    }
    said << QStringLiteral("Press Save again to save the title; nothing is saved yet.");
    return said.join(QLatin1Char(' '));
}

} // namespace

CopiesChangedMeanwhile::CopiesChangedMeanwhile(const QVector<CopyRow>& stored,
                                               const QVector<std::pair<QString, QString>>& offered, const QString& code)
    : CatalogueError(kTitleClass, copiesChangedWords(stored, offered, code)), m_stored(stored), m_offered(offered)
{
}

TitleTaken::TitleTaken(Field field)
    : CatalogueError(kTitleClass, field == Name ? QStringLiteral("Book with this TitleName already entered")
                                                : QStringLiteral("Accession Code already entered")),
      m_field(field)
{
}

namespace {

// Two workstations never store one title name or accession code twice.
void refuseTakenNames(db::Database& database, const QString& name, const QString& code, int exceptTitleId)
{
    db::lockName(database, QStringLiteral("Titles.names"));
    if (TitleNameInUse(database, name, exceptTitleId))
        throw TitleTaken(TitleTaken::Name);
    if (!code.trimmed().isEmpty() && AccessionCodeInUse(database, code, exceptTitleId))
        throw TitleTaken(TitleTaken::AccessionCode);
}

// The category, the publisher and the authors a title names.
QVector<db::NamedCodes> codesOf(const Title& title)
{
    const auto chosen = [](int id) { return id != 0 ? QVariant(id) : QVariant(); };
    QVariantList authors;
    for (int author : title.Author)
        authors << author;
    return {{QStringLiteral("BookCategory"), {chosen(title.Category)}},
            {QStringLiteral("Publishers"), {chosen(title.Publisher)}},
            {QStringLiteral("Authors"), authors}};
}

// The category, the publisher and the authors a title names, as its window
// showed them. An author is shown by both his names.
QVector<db::ShownEntry> shownEntriesOf(const Title& title)
{
    QVector<db::ShownEntry> shown{{QStringLiteral("BookCategory"), title.Category, title.Shown.category},
                                  {QStringLiteral("Publishers"), title.Publisher, title.Shown.publisher}};
    for (int author : title.Author)
        shown << db::ShownEntry{QStringLiteral("Authors"), author, title.Shown.authors.value(author),
                                QStringLiteral("COALESCE(e.sfirstname, '') || ' ' || COALESCE(e.slastname, '')")};
    return shown;
}

// The category, the publisher and the authors a title names stay in the
// catalogue while the title is saved: their deletion takes the same locks,
// which the save takes first (codesOf). A title saved again (`storedId`)
// keeps those it names already as they stand, gone under an earlier release
// or not, read under those locks; and each it names is the one its window
// showed.
void refuseDeletedCodes(db::Database& database, const Title& title, int storedId = 0)
{
    const auto stored = [&](const QString& table, const QString& column) {
        return storedId == 0 ? QVariantList()
                             : db::storedCodes(database, table, column, QStringLiteral("ntitleid = ?"), {storedId});
    };
    try {
        db::refuseDeletedCodes(database, codesOf(title), QStringLiteral("the title is not saved."), [&] {
            return QVector<QVariantList>{stored(QStringLiteral("Titles"), QStringLiteral("ncategoryid")),
                                         stored(QStringLiteral("Titles"), QStringLiteral("npubid")),
                                         stored(QStringLiteral("TitleAuthor"), QStringLiteral("nauthorid"))};
        });
        db::refuseReplacedEntries(database, shownEntriesOf(title), QStringLiteral("the title is not saved."));
    } catch (const db::CodeRefusal& refusal) {
        throw CatalogueError(kTitleClass, refusal.description());
    }
}

// A save from a copies window that read the title's copies before another
// workstation changed them: the copies stored since, which this save would
// remove unseen, and the copies added here under a number stored since (for
// this title or another), which it would take as its own. Refused, each of
// those offered the next free number, after every copy stored now and listed.
void refuseCopiesChangedMeanwhile(db::Database& database, const QString& code, const QVector<CopyRow>& copies,
                                  const QHash<QString, int>& storedNow, const QStringList& read)
{
    QSet<QString> readKeys;
    for (const QString& number : read)
        readKeys.insert(copyKey(AccessionNumber(code, number)));
    QVector<CopyRow> gained;
    for (auto copy = storedNow.cbegin(); copy != storedNow.cend(); ++copy)
        if (!readKeys.contains(copyKey(copy.key())))
            gained.append({CopyNumberOf(copy.key(), code), copy.value()});
    QStringList addedKeys;
    for (const CopyRow& row : copies)
        if (const QString key = copyKey(AccessionNumber(code, row.number)); !readKeys.contains(key))
            addedKeys << key;
    QSet<QString> taken;
    if (!addedKeys.isEmpty())
        for (const QVariantList& copy :
             database
                 .readAll(QStringLiteral("SELECT %1 FROM BooksInfo WHERE %1 IN (SELECT t FROM %2 k)")
                              .arg(copyKeySql(database.dialect(), QStringLiteral("naceno")),
                                   database.dialect().textList()),
                          {db::textListValue(addedKeys)})
                 .rows)
            taken.insert(copy.value(0).toString());
    if (gained.isEmpty() && taken.isEmpty())
        return;
    std::sort(gained.begin(), gained.end(), [](const CopyRow& a, const CopyRow& b) {
        return copyNumberValue(a.number) < copyNumberValue(b.number);
    });
    QVector<CopyRow> kept = gained;
    QStringList refused;
    for (const CopyRow& row : copies) {
        const QString key = copyKey(AccessionNumber(code, row.number));
        if (!readKeys.contains(key) && taken.contains(key))
            refused << row.number;
        else
            kept.append(row);
    }
    const QVector<CopyRow> numbered = CopyGrid(database, code, kept, int(kept.size() + refused.size()));
    QVector<std::pair<QString, QString>> offered;
    for (qsizetype at = 0; at < refused.size(); ++at)
        offered.push_back({refused.at(at), numbered.value(kept.size() + at).number});
    throw CopiesChangedMeanwhile(gained, offered, code);
}

// A copy number is typed, or pasted, into the copies window: a control
// character in it (a null character, a tab) belongs to no accession number,
// and the two databases would not keep it alike. Refused before anything is
// written, naming the copy by its row of the window; `stored` are the
// accession numbers stored already, saved again as they stand.
void refuseControlCharacters(const QString& code, const QVector<CopyRow>& copies, const QSet<QString>& stored = {})
{
    for (qsizetype row = 0; row < copies.size(); ++row) {
        const QString& number = copies.at(row).number;
        const bool control = std::any_of(number.cbegin(), number.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        });
        if (control && !stored.contains(AccessionNumber(code, number)))
            throw CatalogueError(kTitleClass,
                                 QStringLiteral("The number of Copy %1 holds a control character (such as the null "
                                                "character a paste can bring), which no accession number holds: type "
                                                "its number again: the title is not saved.")
                                     .arg(row + 1));
    }
}

void checkCopies(const QVector<CopyRow>& copies, int count)
{
    if (copies.size() != count)
        throw CatalogueError(kTitleClass, QStringLiteral("The copies listed (%1) must equal the number of copies (%2).")
                                              .arg(copies.size())
                                              .arg(count));
}

} // namespace

int Title::InsertRecord(const QString& code, const QVector<CopyRow>& copies, int count)
{
    // The loans agreed to, for this save alone.
    const QStringList agreed = m_agreedNamingLoans;
    m_agreedNamingLoans.clear();
    checkCopies(copies, std::max(count, 0));
    refuseControlCharacters(code, copies);
    return db::runInTransaction(m_database, [&] {
        refuseTakenNames(m_database, TitleText, code, 0);
        refuseDeletedCodes(m_database, *this);
        const int id = db::nextId(m_database, QStringLiteral("Titles"), QStringLiteral("ntitleid"), db::kLargestSmallId);
        Copies = std::max(count, 0);
        m_database.exec(QStringLiteral("INSERT INTO Titles (ntitleid, %1) VALUES (?, %2)")
                            .arg(columns().names(), columns().placeholders()),
                        QVariantList{id} + columns().values(*this));
        writeAuthors(id);
        QStringList accessionNumbers;
        for (const CopyRow& row : copies)
            accessionNumbers << AccessionNumber(code, row.number);
        const QVector<db::RowsInForms> loans = loansOfAddedCopies(m_database, accessionNumbers, agreed);
        insertCopies(m_database, id, accessionNumbers);
        db::respellRowsInForms(m_database, loans);
        m_database.announceChange(QStringLiteral("Titles"));
        m_database.announceChange(QStringLiteral("BooksInfo"));
        return id;
    });
}

void Title::writeUpdate(const QString& code, const QVector<CopyRow>& copies, int count,
                        const std::optional<QStringList>& read)
{
    const QStringList agreed = m_agreedNamingLoans;
    m_agreedNamingLoans.clear();
    checkCopies(copies, std::max(count, 0));
    db::runInTransaction(m_database, [&] {
        db::lockNamedCodes(m_database, codesOf(*this));
        refuseTakenNames(m_database, TitleText, code, TitleId);
        refuseDeletedCodes(m_database, *this, TitleId);
        Copies = count;
        m_database.exec(QStringLiteral("UPDATE Titles SET %1 WHERE ntitleid = ?").arg(columns().assignments()),
                        columns().updatedValues(*this) + QVariantList{TitleId});
        writeAuthors(TitleId);

        QHash<QString, int> stored;
        QSqlQuery query =
            m_database.exec(QStringLiteral("SELECT naceno, nstatus FROM BooksInfo WHERE ntitleid = ?"), {TitleId});
        while (query.next())
            stored.insert(query.value(0).toString(), query.value(1).toInt());
        query.finish();
        refuseControlCharacters(code, copies, QSet<QString>(stored.keyBegin(), stored.keyEnd()));
        QSet<QString> listed;
        for (const CopyRow& row : copies)
            listed.insert(AccessionNumber(code, row.number));
        if (read)
            refuseCopiesChangedMeanwhile(m_database, code, copies, stored, *read);
        // A copy goes only from the shelf, and only while no loan names it.
        db::PreparedStatement drop = m_database.prepare(
            QStringLiteral("DELETE FROM BooksInfo WHERE naceno = ? AND ntitleid = ? AND nstatus = 1 "
                           "AND NOT EXISTS (SELECT 1 FROM IssueBook i WHERE %1)")
                .arg(loanNamesCopySql(m_database.dialect(), QStringLiteral("i"), QStringLiteral("BooksInfo"))));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (listed.contains(it.key()))
                continue;
            if (drop.exec({it.key(), TitleId}) != 1)
                throw CatalogueError(kTitleClass, it.value() == kCopyAvailable
                                                      ? QStringLiteral("Copy %1 has loans on record and cannot be removed.")
                                                            .arg(it.key().trimmed())
                                                      : QStringLiteral("Copy %1 is on loan or missing and cannot be removed.")
                                                            .arg(it.key().trimmed()));
        }
        QStringList added;
        for (const QString& naceno : listed) {
            if (!stored.contains(naceno))
                added << naceno;
        }
        const QVector<db::RowsInForms> loans = loansOfAddedCopies(m_database, added, agreed);
        insertCopies(m_database, TitleId, added);
        db::respellRowsInForms(m_database, loans);
        m_database.announceChange(QStringLiteral("Titles"));
        m_database.announceChange(QStringLiteral("BooksInfo"));
    });
}

void Title::deleteStored()
{
    db::runInTransaction(m_database, [&] {
        // The copies on the shelf that no loan names go first, each as its row
        // is reached: a copy that another workstation is lending at this moment
        // is waited for and, lent, stays; so does any copy out or named by a
        // loan, and then the title is refused and the rollback brings every
        // copy back. A loan begun after this delete finds no copy.
        m_database.exec(QStringLiteral("DELETE FROM BooksInfo WHERE ntitleid = ? AND nstatus = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM IssueBook i WHERE %1)")
                            .arg(loanNamesCopySql(m_database.dialect(), QStringLiteral("i"), QStringLiteral("BooksInfo"))),
                        {TitleId, kCopyAvailable});
        const QVariant left = m_database.scalar(
            QStringLiteral("SELECT MIN(CASE WHEN nstatus = ? THEN 1 ELSE 0 END) FROM BooksInfo WHERE ntitleid = ?"),
            {kCopyAvailable, TitleId});
        if (!left.isNull() && left.isValid())
            throw CatalogueError(kTitleClass,
                                 left.toInt() == 0
                                     ? QStringLiteral("A copy of this title is on loan or missing: the title cannot be deleted.")
                                     : QStringLiteral("A copy of this title has loans on record: the title cannot be deleted."));
        m_database.exec(QStringLiteral("DELETE FROM TitleAuthor WHERE ntitleid = ?"), {TitleId});
        m_database.exec(QStringLiteral("DELETE FROM Titles WHERE ntitleid = ?"), {TitleId});
        m_database.announceChange(QStringLiteral("TitleAuthor"));
        m_database.announceChange(QStringLiteral("Titles"));
        m_database.announceChange(QStringLiteral("BooksInfo"));
    });
}

void Title::UpdateRecord(const QString& code, const QVector<CopyRow>& copies, int count,
                         const std::optional<QStringList>& read)
{
    // The class's own words, then why the database refused.
    try {
        writeUpdate(code, copies, count, read);
    } catch (const db::DbError& error) {
        throw CatalogueError(kTitleClass, QStringLiteral("Unable to update record.\n") + db::describe(error));
    }
}

void Title::DeleteRecord()
{
    try {
        deleteStored();
    } catch (const db::DbError& error) {
        throw CatalogueError(kTitleClass, QStringLiteral("Error while deleting record.\n") + db::describe(error));
    }
}

} // namespace library

#include "library/lending.h"

namespace library {

db::BoundQuery TitleList(db::Database& database)
{
    // The kept key orders the titles without working name_key out for each one.
    return {QStringLiteral("SELECT ntitleid, stitle, nprice, ncopies FROM Titles ORDER BY %1, ntitleid")
                .arg(database.dialect().nameOrder(QStringLiteral("stitle"), Qt::AscendingOrder,
                                                  QStringLiteral("stitlekey"))),
            {}};
}

bool TitleNameInUse(db::Database& database, const QString& name, int exceptTitleId)
{
    // The save keeps stitlekey; a title written by other means has none and is
    // compared by its name, so the refusal does not depend on who wrote it.
    const QString trimmed = name.trimmed();
    return database
        .scalar(QStringLiteral("SELECT 1 FROM Titles WHERE stitlekey = name_key(?) AND ntitleid <> ? UNION ALL "
                               "SELECT 1 FROM Titles WHERE stitlekey IS NULL AND name_key(rtrim(ltrim(stitle))) = name_key(?) "
                               "AND ntitleid <> ? LIMIT 1"),
                {trimmed, exceptTitleId, trimmed, exceptTitleId})
        .isValid();
}

bool AccessionCodeInUse(db::Database& database, const QString& code, int exceptTitleId)
{
    const db::BoundQuery copies = copiesNumberedFrom(database, code, QStringLiteral("b"));
    return database
        .scalar(QStringLiteral("SELECT 1 FROM BooksInfo b WHERE %1 AND b.ntitleid <> ? LIMIT 1").arg(copies.sql),
                copies.params + QVariantList{exceptTitleId})
        .isValid();
}

db::BoundQuery copiesNumberedFrom(db::Database& database, const QString& code, const QString& alias)
{
    // The numbers beginning with the code lie between the code and the code followed by
    // the last character there is: one range of ix_booksinfo_upper_aceno, which LIKE
    // then narrows to the exact ones.
    const QString trimmed = code.trimmed();
    const QString number = QStringLiteral("upper(%1.naceno)").arg(db::checkedIdentifier(alias));
    const QString upper = database.dialect().byCode(number);
    return {QStringLiteral("%1 >= upper(?) AND %1 <= upper(?) AND %2 LIKE upper(?) ESCAPE '\\'").arg(upper, number),
            {trimmed, trimmed + QChar(0xDBFF) + QChar(0xDFFF), db::literalPrefixPattern(trimmed)}};
}

namespace {

QString fullName(const QVariant& first, const QVariant& last)
{
    return first.toString().trimmed() + QLatin1Char(' ') + last.toString().trimmed();
}

} // namespace

QVector<IdName> TitleAuthors(db::Database& database, int titleId)
{
    QVector<IdName> rows;
    // An author gone under an earlier release stays on the title, after the
    // others, named by his key: the title's save writes him again as he stands.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT TitleAuthor.nauthorid, Authors.sfirstname, Authors.slastname, Authors.nauthorid "
                       "FROM TitleAuthor LEFT JOIN Authors ON Authors.nauthorid = TitleAuthor.nauthorid "
                       "WHERE TitleAuthor.ntitleid = ? "
                       "ORDER BY CASE WHEN Authors.nauthorid IS NULL THEN 1 ELSE 0 END, %1, TitleAuthor.nauthorid")
            .arg(database.dialect().nameOrder(QStringLiteral("Authors.sfirstname"))),
        {titleId});
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(3).isNull()
                                                 ? db::goneCodeName(QStringLiteral("Authors"), query.value(0))
                                                 : fullName(query.value(1), query.value(2))});
    return rows;
}

QVector<IdName> AuthorsNotIn(db::Database& database, const QList<int>& shown)
{
    const QSet<int> excluded(shown.begin(), shown.end());
    QVector<IdName> rows;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nauthorid, sfirstname, slastname FROM Authors ORDER BY %1, nauthorid")
            .arg(database.dialect().nameOrder(QStringLiteral("sfirstname"))));
    while (query.next()) {
        const int id = query.value(0).toInt();
        if (!excluded.contains(id))
            rows.append({id, fullName(query.value(1), query.value(2))});
    }
    return rows;
}

} // namespace library
