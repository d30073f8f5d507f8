#include "platform/db/migrations.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace db {

MigrationRunner::MigrationRunner(Database& database, QString directory)
    : m_database(database), m_directory(std::move(directory))
{
}

QStringList MigrationRunner::available() const
{
    QStringList files = QDir(m_directory).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    files.sort();
    return files;
}

void MigrationRunner::ensureVersionTable()
{
    m_database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion ("
                                   "sversion VARCHAR(200) NOT NULL PRIMARY KEY)"));
}

QStringList MigrationRunner::applied()
{
    ensureVersionTable();
    QStringList names;
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT sversion FROM SchemaVersion ORDER BY sversion"));
    while (query.next())
        names << query.value(0).toString();
    return names;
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

int MigrationRunner::applyAll()
{
    m_database.dialect().ensureDateFunctions(m_database);
    const QStringList files = pending();
    int appliedCount = 0;
    for (const QString& file : files) {
        QFile source(QDir(m_directory).filePath(file));
        if (!source.open(QIODevice::ReadOnly))
            throw DbError::other(QStringLiteral("The schema file %1 cannot be read.").arg(file));
        const QString text = m_database.dialect().translateDdl(QString::fromUtf8(source.readAll()));
        Transaction transaction(m_database);
        // Another workstation starting at the same moment may have applied it meanwhile.
        if (const QString lock = m_database.dialect().exclusiveTableLock(QStringLiteral("SchemaVersion"));
            !lock.isEmpty())
            m_database.exec(lock);
        if (m_database.scalar(QStringLiteral("SELECT 1 FROM SchemaVersion WHERE sversion = ?"), {file}).isValid()) {
            transaction.commit();
            continue;
        }
        for (const QString& statement : splitStatements(text)) {
            try {
                m_database.exec(statement);
            } catch (const DbError& error) {
                throw DbError(error.kind(), error.number(),
                              QStringLiteral("%1: %2").arg(file, error.description()));
            }
        }
        m_database.exec(QStringLiteral("INSERT INTO SchemaVersion (sversion) VALUES (?)"), {file});
        transaction.commit();
        ++appliedCount;
    }
    return appliedCount;
}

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
        if (!inQuote && c == QLatin1Char(';')) {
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
