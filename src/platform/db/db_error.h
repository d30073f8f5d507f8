#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace db {

// A failure of the database or of a recordset, carrying the number the
// shared error message understands.
class DbError : public std::runtime_error {
public:
    // DuplicateKey: a unique key refused the row; IntegrityRule: another rule of
    // the database did (not null, check, reference). Both carry DuplicateKeyNumber.
    enum class Kind { DuplicateKey, IntegrityRule, NoCurrentRow, RowChanged, Other };

    static constexpr int DuplicateKeyNumber = -2147217873;
    static constexpr int NoCurrentRowNumber = 3021;

    DbError(Kind kind, int number, const QString& description);

    static DbError fromSql(const QSqlError& error);
    static DbError noCurrentRow();
    static DbError other(const QString& description);

    Kind kind() const { return m_kind; }
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    Kind m_kind;
    int m_number;
    QString m_description;
};

// The text a failure is shown with: a database failure's own description,
// or what any other failure says.
QString describe(const std::exception& error);

} // namespace db
