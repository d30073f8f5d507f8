#include "platform/db/db_error.h"

#include "platform/db/code_references.h"
#include "platform/db/sql_dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>
#include <limits>
#include <optional>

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

static bool isForeignKey(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    // PostgreSQL foreign_key_violation; SQLite SQLITE_CONSTRAINT_FOREIGNKEY.
    if (code == QLatin1String("23503") || code == QLatin1String("787"))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("FOREIGN KEY constraint failed"))
        || text.contains(QLatin1String("violates foreign key constraint"));
}

// A value the column cannot hold, by PostgreSQL's state code. SQLite refuses
// texts too long and numbers beyond NUMERIC columns through the triggers of
// column_lengths.h, in PostgreSQL's words; it stores large whole numbers and
// null characters as given.
static std::optional<DbError::Kind> valueRefusal(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("22001") || error.databaseText().startsWith(QLatin1String("value too long for type ")))
        return DbError::Kind::ValueTooLong;
    if (code == QLatin1String("22003") || error.databaseText().startsWith(QLatin1String("numeric field overflow")))
        return DbError::Kind::OutOfRange;
    if (code == QLatin1String("22021") || code == QLatin1String("22P05"))
        return DbError::Kind::BadCharacter;
    // The PostgreSQL driver writes bound values into the statement it sends, and
    // a null character ends that statement inside the quoted value.
    if (code == QLatin1String("42601") && error.databaseText().contains(QLatin1String("unterminated quoted string")))
        return DbError::Kind::BadCharacter;
    return std::nullopt;
}

// PostgreSQL: serialization_failure, deadlock_detected, lock_not_available.
// SQLite: SQLITE_BUSY and SQLITE_LOCKED with their extended forms (the busy
// timeout ran out, a snapshot went stale, a table lock of a shared cache).
static bool reportsPassingLock(const QSqlError& error)
{
    static const QStringList codes{QStringLiteral("40001"), QStringLiteral("40P01"), QStringLiteral("55P03"),
                                   QStringLiteral("5"),     QStringLiteral("261"),   QStringLiteral("517"),
                                   QStringLiteral("773"),   QStringLiteral("6"),     QStringLiteral("262")};
    if (codes.contains(error.nativeErrorCode()))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked"));
}

DbError DbError::fromSql(const QSqlError& error)
{
    QString description = error.databaseText().trimmed();
    if (description.isEmpty())
        description = error.text().trimmed();
    if (isDuplicateKey(error))
        return DbError(Kind::DuplicateKey, DuplicateKeyNumber, description);
    const std::optional<Kind> refusedValue = valueRefusal(error);
    if (!refusedValue && isOtherIntegrityRule(error)) {
        DbError refused(Kind::IntegrityRule, DuplicateKeyNumber, description);
        refused.m_relatedRows = isForeignKey(error);
        return refused;
    }
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok || number == 0)
        number = -1;
    DbError failure(refusedValue.value_or(Kind::Other), number, description);
    failure.m_passingLock = !refusedValue && reportsPassingLock(error);
    return failure;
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

DbError DbError::within(const QString& place) const
{
    DbError placed(m_kind, m_number, QStringLiteral("%1: %2").arg(place, m_description));
    placed.m_refusedText = m_refusedText;
    placed.m_namedCodes = m_namedCodes;
    placed.m_missingCodeWords = m_missingCodeWords;
    placed.m_relatedRows = m_relatedRows;
    placed.m_passingLock = m_passingLock;
    return placed;
}

namespace {

// The largest magnitude a NUMERIC column holds, from PostgreSQL's "must round
// to an absolute value less than 10^K" with the column's scale: 10^K less one
// unit of its last decimal.
QString largestNumeric(int integerDigits, int scale)
{
    QString largest = integerDigits > 0 ? QString(integerDigits, QLatin1Char('9')) : QStringLiteral("0");
    if (scale > 0)
        largest += QLatin1Char('.') + QString(scale, QLatin1Char('9'));
    return largest;
}

QString tooLong(int limit, const QString& refused)
{
    QString entry = QStringLiteral("The text entered");
    if (!refused.isEmpty()) {
        // Enough of the text for the user to know the entry again.
        const int shown = 20;
        entry = QStringLiteral("The text \"%1\"").arg(refused.size() > shown ? refused.left(shown) + QStringLiteral("…") : refused);
    }
    if (limit < 0)
        return entry + QStringLiteral(" is too long for its field.");
    return QStringLiteral("%1 is too long for its field: the field holds at most %2 %3.")
        .arg(entry)
        .arg(limit)
        .arg(limit == 1 ? QStringLiteral("character") : QStringLiteral("characters"));
}

QString outOfRange(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("\\b(smallint|integer|bigint) out of range"));
    static const QRegularExpression numeric(
        QStringLiteral("scale (\\d+) must round to an absolute value less than 10\\^(-?\\d+)"));
    const QString fieldHolds = QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.");
    if (const QRegularExpressionMatch found = integer.match(text); found.hasMatch()) {
        const QString type = found.captured(1);
        if (type == QLatin1String("smallint"))
            return fieldHolds.arg(std::numeric_limits<qint16>::min()).arg(std::numeric_limits<qint16>::max());
        if (type == QLatin1String("integer"))
            return fieldHolds.arg(std::numeric_limits<qint32>::min()).arg(std::numeric_limits<qint32>::max());
        return fieldHolds.arg(std::numeric_limits<qint64>::min()).arg(std::numeric_limits<qint64>::max());
    }
    if (const QRegularExpressionMatch found = numeric.match(text); found.hasMatch()) {
        const QString largest = largestNumeric(found.captured(2).toInt(), found.captured(1).toInt());
        return fieldHolds.arg(QLatin1Char('-') + largest, largest);
    }
    return QStringLiteral("The number entered is out of range for its field.");
}

// A reference between tables refused the work, in the user's terms and alike
// on both databases (SQLite does not say which side failed); the database's
// own text is kept for the details.
QString relatedRows()
{
    return QStringLiteral("Related records exist: the entry is used by other records, or refers to a record that no "
                          "longer exists.");
}

// The name of the reference a refusal names (PostgreSQL names it in its
// text, SQLite's triggers likewise); empty when it names none.
QString constraintNamed(const QString& text)
{
    static const QRegularExpression constraint(QStringLiteral("\\b(fk_\\w+)"));
    const QRegularExpressionMatch found = constraint.match(text);
    return found.hasMatch() ? found.captured(1) : QString();
}

bool refusesDeletion(const QString& text)
{
    return text.contains(QLatin1String("update or delete on table")) || text.contains(QLatin1String(kStillNamesRow));
}

// A reference the schema declares on a column registered as naming a list's
// codes, told in the list's words: either the rows still name the code being
// deleted, or a row being written names one that is gone.
QString declaredReferenceRefusal(const QString& text, const QVariantList& namedCodes)
{
    const QString name = constraintNamed(text);
    if (name.isEmpty())
        return QString();
    const std::optional<CodeReference> reference = referenceOfForeignKey(name);
    if (!reference)
        return QString();
    const std::optional<CodeTable> codes = registeredCodeTable(reference->codeTable);
    if (!codes)
        return QString();
    if (refusesDeletion(text))
        return QStringLiteral("The %1 is used by %2: it cannot be deleted.").arg(codes->words, reference->users);
    // The code went either meanwhile or under an earlier release: which, the
    // refusal alone cannot tell.
    if (namedCodes.size() == 1)
        return QStringLiteral("The %1 %2 no longer exists: nothing is saved.")
            .arg(codes->words, namedCodes.first().toString().trimmed());
    return QStringLiteral("The %1 named no longer exists: nothing is saved.").arg(codes->words);
}

} // namespace

QString DbError::missingCodeReference() const
{
    if (m_kind != Kind::IntegrityRule || !m_relatedRows || refusesDeletion(m_description))
        return QString();
    return constraintNamed(m_description);
}

int DbError::lengthLimit() const
{
    if (m_kind != Kind::ValueTooLong)
        return -1;
    static const QRegularExpression limit(QStringLiteral("character(?: varying)?\\((\\d+)\\)"));
    const QRegularExpressionMatch found = limit.match(m_description);
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

QString DbError::refusal() const
{
    // Only a lock that outlasted every round of runInTransaction gets this far.
    if (m_passingLock)
        return QString::fromLatin1(kLastingLockMessage);
    switch (m_kind) {
    case Kind::DuplicateKey:
        return QString::fromLatin1(kDuplicateDataMessage);
    case Kind::IntegrityRule: {
        if (!m_relatedRows)
            return QString();
        if (!m_missingCodeWords.isEmpty())
            return m_missingCodeWords;
        const QString declared = declaredReferenceRefusal(m_description, m_namedCodes);
        return declared.isEmpty() ? relatedRows() : declared;
    }
    case Kind::ValueTooLong:
        return tooLong(lengthLimit(), m_refusedText);
    case Kind::OutOfRange:
        return outOfRange(m_description);
    case Kind::BadCharacter:
        return QStringLiteral("The text entered holds a character that cannot be stored (such as a null character).");
    default:
        return QString();
    }
}

QString describe(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const DbError*>(&error)) {
        const QString refusal = dbError->refusal();
        return refusal.isEmpty() ? dbError->description() : refusal;
    }
    return QString::fromUtf8(error.what());
}

QString details(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const DbError*>(&error);
    return dbError && !dbError->refusal().isEmpty() ? dbError->description() : QString();
}

} // namespace db
