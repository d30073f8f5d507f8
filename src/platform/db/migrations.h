#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

// Applies the numbered schema files (NNNN_<owner>_<what>.sql) that the
// database has not seen yet, each in one transaction, recording each in
// SchemaVersion. Running it again applies nothing.
class MigrationRunner {
public:
    explicit MigrationRunner(Database& database, QString directory = QStringLiteral(":/schema"));

    QStringList available() const;
    QStringList applied();
    QStringList pending();
    // Returns the number of files applied.
    int applyAll();

    // Splits a file into statements at semicolons outside quotes and comments.
    static QStringList splitStatements(const QString& sql);

private:
    void ensureVersionTable();

    Database& m_database;
    QString m_directory;
};

} // namespace db
