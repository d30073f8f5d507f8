#include "platform/db/db_error.h"

#include <QSqlError>

namespace db {

DbError::DbError(Kind kind, int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_kind(kind), m_number(number), m_description(description)
{
}

static bool isDuplicateKey(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("23505")) // PostgreSQL unique_violation
        return true;
    // SQLite: SQLITE_CONSTRAINT_UNIQUE, SQLITE_CONSTRAINT_PRIMARYKEY, or the plain constraint code.
    if (code == QLatin1String("2067") || code == QLatin1String("1555"))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("UNIQUE constraint failed"))
        || text.contains(QLatin1String("PRIMARY KEY constraint failed"))
        || text.contains(QLatin1String("duplicate key value"));
}

static bool isOtherIntegrityRule(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (code.size() == 5 && code.startsWith(QLatin1String("23"))) // PostgreSQL integrity_constraint_violation class
        return true;
    // SQLite: the plain constraint code and its CHECK, NOT NULL and FOREIGN KEY forms.
    if (code == QLatin1String("19") || code == QLatin1String("275") || code == QLatin1String("1299")
        || code == QLatin1String("787"))
        return true;
    return error.databaseText().contains(QLatin1String("constraint failed"));
}

DbError DbError::fromSql(const QSqlError& error)
{
    QString description = error.databaseText().trimmed();
    if (description.isEmpty())
        description = error.text().trimmed();
    if (isDuplicateKey(error))
        return DbError(Kind::DuplicateKey, DuplicateKeyNumber, description);
    if (isOtherIntegrityRule(error))
        return DbError(Kind::IntegrityRule, DuplicateKeyNumber, description);
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok || number == 0)
        number = -1;
    return DbError(Kind::Other, number, description);
}

DbError DbError::noCurrentRow()
{
    return DbError(Kind::NoCurrentRow, NoCurrentRowNumber,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                  "Requested operation requires a current record."));
}

DbError DbError::other(const QString& description)
{
    return DbError(Kind::Other, -1, description);
}

QString describe(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const DbError*>(&error))
        return dbError->description();
    return QString::fromUtf8(error.what());
}

} // namespace db
