#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

namespace shell {

// Runs statements on the shared connection for the student record classes.
// It opens no transaction of its own: a caller that needs one holds it.
class dBase {
public:
    // Runs the statement; a failure is shown with its description and the
    // result is false. Rows a query returns are dropped.
    bool ExecQuery(const QString& sql, const QVariantList& params = {});
    // The rows of a query, or nothing on failure (no message).
    std::optional<QSqlQuery> SQLExecute(const QString& sql, const QVariantList& params = {});
    // Runs the statement; false on failure, with no message.
    bool SQLInsert(const QString& sql, const QVariantList& params = {});
};

} // namespace shell
