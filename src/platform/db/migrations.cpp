#include "platform/db/migrations.h"

#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/listed_keys_written.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "platform/db/upgrade_statistics.h"
#include "platform/db/write_access.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace db {

namespace {

QString checksumOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QStringList schemaFilesIn(const QString& directory)
{
    // The files compiled into the program are listed once, as they are hashed once.
    static QHash<QString, QStringList> compiledIn;
    const bool immutable = directory.startsWith(QLatin1Char(':'));
    if (immutable)
        if (const auto known = compiledIn.constFind(directory); known != compiledIn.cend())
            return known.value();
    QStringList files = QDir(directory).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    files.sort();
    if (immutable)
        compiledIn.insert(directory, files);
    return files;
}

QByteArray schemaFileContents(const QString& directory, const QString& file)
{
    QFile source(QDir(directory).filePath(file));
    if (!source.open(QIODevice::ReadOnly))
        throw DbError::other(QStringLiteral("The schema file %1 cannot be read.").arg(file));
    return source.readAll();
}

const char* const kVersionTable = "CREATE TABLE IF NOT EXISTS SchemaVersion ("
                                  "sversion VARCHAR(200) NOT NULL PRIMARY KEY, schecksum VARCHAR(64))";

// Columns that later releases added to the version table: the checksum of
// each file, and the mark of the file whose schema the kept column lengths
// follow.
const std::pair<const char*, const char*> kAddedVersionColumns[] = {{"schecksum", "VARCHAR(64)"},
                                                                    {"nlengthskept", "INTEGER"}};

QString addedVersionColumn(const char* column, const char* type)
{
    return QStringLiteral("ALTER TABLE SchemaVersion ADD COLUMN %1 %2").arg(QLatin1String(column), QLatin1String(type));
}

} // namespace

MigrationRunner::MigrationRunner(Database& database, QString directory)
    : m_database(database), m_directory(std::move(directory))
{
}

QStringList MigrationRunner::available() const
{
    return schemaFilesIn(m_directory);
}

void MigrationRunner::ensureVersionTable()
{
    m_database.exec(QLatin1String(kVersionTable));
    for (const auto& [column, type] : kAddedVersionColumns) {
        const auto present = [&] {
            try {
                m_database.exec(QStringLiteral("SELECT %1 FROM SchemaVersion WHERE 1 = 0").arg(QLatin1String(column)));
                return true;
            } catch (const DbError&) {
                return false;
            }
        };
        if (present())
            continue;
        try {
            m_database.exec(addedVersionColumn(column, type));
        } catch (const DbError&) {
            // Another workstation starting at the same moment may have added it.
            if (!present())
                throw;
        }
    }
}

QStringList MigrationRunner::shapingSql(Driver driver, const QString& directory)
{
    const SqlDialect dialect(driver);
    QStringList texts{QLatin1String(kVersionTable)};
    for (const auto& [column, type] : kAddedVersionColumns)
        texts << addedVersionColumn(column, type);
    texts << columnLengthsSql(driver) << dialect.dateFunctionStatements() << dialect.nameFunctionStatements();
    for (const QString& file : schemaFilesIn(directory))
        texts << file << splitStatements(dialect.translateDdl(QString::fromUtf8(schemaFileContents(directory, file))));
    return texts;
}

QString MigrationRunner::checksum(const QString& file) const
{
    // The files compiled into the program never change while it runs: each is
    // hashed once, not at every opening of the database.
    static QHash<QString, QString> compiledIn;
    const bool immutable = m_directory.startsWith(QLatin1Char(':'));
    const QString path = QDir(m_directory).filePath(file);
    if (immutable)
        if (const auto known = compiledIn.constFind(path); known != compiledIn.cend())
            return known.value();
    const QString sum = checksumOf(contents(file));
    if (immutable)
        compiledIn.insert(path, sum);
    return sum;
}

QByteArray MigrationRunner::contents(const QString& file) const
{
    return schemaFileContents(m_directory, file);
}

void MigrationRunner::recordMissingChecksums()
{
    const QStringList unrecorded =
        m_database.firstColumnTexts(QStringLiteral("SELECT sversion FROM SchemaVersion WHERE schecksum IS NULL"));
    if (unrecorded.isEmpty())
        return;
    const QStringList files = available();
    for (const QString& file : unrecorded)
        if (files.contains(file))
            m_database.exec(QStringLiteral("UPDATE SchemaVersion SET schecksum = ? WHERE sversion = ? AND schecksum IS NULL"),
                            {checksum(file), file});
}

MigrationRunner::AppliedFiles MigrationRunner::refuseDisagreements()
{
    QHash<QString, QString> recorded;
    QString newest;
    bool newestMarked = false;
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT sversion, schecksum, nlengthskept FROM SchemaVersion"));
    while (query.next()) {
        const QString name = query.value(0).toString();
        recorded.insert(name, query.value(1).toString());
        if (name > newest) {
            newest = name;
            newestMarked = query.value(2).toInt() == 1;
        }
    }
    for (const QString& file : available()) {
        const auto found = recorded.constFind(file);
        if (found == recorded.cend()) {
            if (file < newest)
                throw SchemaRefused(QStringLiteral("The schema file %1 has not been applied to this database, but %2, "
                                                   "which sorts after it, has. A new schema file takes a number above "
                                                   "the highest one.")
                                        .arg(file, newest));
            continue;
        }
        if (!found.value().isEmpty() && found.value() != checksum(file))
            throw SchemaRefused(QStringLiteral("The schema file %1 differs from the one applied to this database. "
                                               "An applied schema file is never edited; a change to the schema "
                                               "goes into a new file.")
                                    .arg(file));
    }
    return {recorded.keys(), newest, newestMarked};
}

QStringList MigrationRunner::applied()
{
    ensureVersionTable();
    return m_database.firstColumnTexts(QStringLiteral("SELECT sversion FROM SchemaVersion ORDER BY sversion"));
}

QStringList MigrationRunner::pending()
{
    const QStringList done = applied();
    const QSet<QString> doneSet(done.begin(), done.end());
    QStringList result;
    for (const QString& file : available())
        if (!doneSet.contains(file))
            result << file;
    return result;
}

namespace {

MigrationRunner::UpgradeStep& programUpgradeStep()
{
    static MigrationRunner::UpgradeStep step;
    return step;
}

} // namespace

void MigrationRunner::setUpgradeStep(UpgradeStep step)
{
    programUpgradeStep() = std::move(step);
}

int MigrationRunner::applyAll()
{
    // An empty table to lock on a new database; columns of later releases
    // added to an older one. Neither changes what any release reads.
    ensureVersionTable();
    return runInTransaction(m_database, [this] { return upgrade(); });
}

int MigrationRunner::upgrade()
{
    // Another workstation starting at the same moment waits here until this
    // one's upgrade has committed, and then finds nothing to do.
    if (const QString lock = m_database.dialect().exclusiveTableLock(QStringLiteral("SchemaVersion")); !lock.isEmpty())
        m_database.exec(lock);
    m_database.dialect().ensureDateFunctions(m_database);
    m_database.dialect().ensureNameFunctions(m_database);
    ensureListedKeyNoteFunction(m_database);
    recordMissingChecksums();
    const AppliedFiles applied = refuseDisagreements();
    const QSet<QString> appliedSet(applied.files.cbegin(), applied.files.cend());
    QStringList files;
    for (const QString& file : available())
        if (!appliedSet.contains(file))
            files << file;
    // A school an earlier release left is planned on statistics of what the
    // upgrade changed; a new database is left for its rows to come first.
    std::optional<UpgradeStatistics> statistics;
    if (!files.isEmpty() && !applied.files.isEmpty())
        statistics.emplace(m_database);
    if (!files.isEmpty())
        setAsideColumnLengths(m_database);
    for (const QString& file : files) {
        const QByteArray bytes = contents(file);
        const QString text = m_database.dialect().translateDdl(QString::fromUtf8(bytes));
        for (const QString& statement : splitStatements(text)) {
            try {
                if (!m_database.dialect().carryOut(m_database, statement))
                    m_database.exec(statement);
            } catch (const DbError& error) {
                throw error.within(file);
            }
        }
        m_database.exec(QStringLiteral("INSERT INTO SchemaVersion (sversion, schecksum) VALUES (?, ?)"),
                        {file, checksumOf(bytes)});
    }
    const QString newest = files.isEmpty() ? applied.newest : qMax(applied.newest, files.last());
    // The triggers and the registry of column lengths follow from the schema:
    // worked out when it changes (or when an earlier release's upgrade stopped
    // before keeping them) and read back at the other openings.
    if (!files.isEmpty() || !applied.lengthsKept || !loadRecordedColumnLengths(m_database, newest)) {
        enforceColumnLengths(m_database);
        recordColumnLengths(m_database, newest);
        markColumnLengthsKept(newest);
    }
    if (!files.isEmpty() && programUpgradeStep())
        programUpgradeStep()(m_database);
    if (statistics)
        statistics->gather();
    return int(files.size());
}

void MigrationRunner::markColumnLengthsKept(const QString& newest)
{
    m_database.exec(QStringLiteral("UPDATE SchemaVersion SET nlengthskept = CASE WHEN sversion = ? THEN 1 END "
                                   "WHERE sversion = ? OR nlengthskept IS NOT NULL"),
                    {newest, newest});
}

bool MigrationRunner::isCurrent(QString* newest, WriteRights* rights, QVariantList* keptLengths)
{
    // The applied files with the right to write, and the kept column lengths
    // (when asked for) as a last row marked apart, in one round trip.
    const QString versions =
        QStringLiteral("SELECT 0, sversion, schecksum, nlengthskept, %1, NULL, NULL, NULL, NULL, NULL, NULL FROM SchemaVersion")
            .arg(m_database.dialect().writeRightsColumns());
    const QString sql = keptLengths
                            ? versions + QStringLiteral(" UNION ALL SELECT 1, NULL, NULL, NULL, NULL, NULL, kept.* FROM (%1) kept")
                                             .arg(recordedColumnLengthsQuery(m_database))
                            : versions;
    QHash<QString, QString> recorded;
    bool newestMarked = false;
    try {
        QSqlQuery query = m_database.exec(sql);
        while (query.next()) {
            if (query.value(0).toInt() == 1) {
                for (int column = 6; column <= 11; ++column)
                    keptLengths->append(query.value(column));
                continue;
            }
            const QString name = query.value(1).toString();
            recorded.insert(name, query.value(2).toString());
            if (name > *newest) {
                *newest = name;
                newestMarked = query.value(3).toInt() == 1;
            }
            rights->mayUpdate = query.value(4).toBool();
            rights->readOnlyTransactions = query.value(5).toString() == QLatin1String("on");
        }
    } catch (const DbError&) {
        // A new database, or one whose version table has no checksums or
        // marks yet, or one migrated before the column lengths were kept.
        return false;
    }
    // Lengths kept for an older schema than the newest file's: the upgrade
    // that applied it stopped before keeping them.
    if (!newestMarked)
        return false;
    const QStringList files = available();
    return !recorded.isEmpty() && std::all_of(files.cbegin(), files.cend(), [&](const QString& file) {
        const auto found = recorded.constFind(file);
        return found != recorded.cend() && found.value() == checksum(file);
    });
}

int MigrationRunner::startUp()
{
    QString newest;
    WriteRights rights;
    QVariantList keptLengths;
    // SQLite reads the kept lengths in the same statement for next to nothing.
    // PostgreSQL enforces the lengths itself and would pay for reading a
    // second table on a new backend, so there they wait for the first window;
    // the version table's mark tells, on both, whether they were kept for the
    // newest file, and an upgrade of an earlier release stopped before keeping
    // them is finished here (SQLite's triggers too).
    const bool lengthsNow = m_database.driver() == Driver::SQLite;
    if (isCurrent(&newest, &rights, lengthsNow ? &keptLengths : nullptr)) {
        refuseUnwritable(m_database, rights);
        if (!lengthsNow) {
            readRecordedColumnLengthsWhenAsked(m_database, newest);
            return 0;
        }
        if (useRecordedColumnLengths(keptLengths, newest))
            return 0;
    }
    // Before the schema is brought up to date, which writes.
    requireWritable(m_database);
    return applyAll();
}

namespace {

// A trigger's body holds statements of its own, each ended by a semicolon;
// the trigger ends at the END after them.
bool insideTriggerBody(const QString& statement)
{
    static const QRegularExpression trigger(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\b.*\\bBEGIN\\b"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ended(QStringLiteral("\\bEND\\s*$"), QRegularExpression::CaseInsensitiveOption);
    return trigger.match(statement).hasMatch() && !ended.match(statement).hasMatch();
}

} // namespace

QStringList MigrationRunner::splitStatements(const QString& sql)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!inQuote && c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (!inQuote && c == QLatin1Char(';') && !insideTriggerBody(current)) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

} // namespace db
