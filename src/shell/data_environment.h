#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Named queries that serve as the row sources of lists and grids in many
// windows. They run on the shared connection.
namespace DatEnv {

QStringList commandNames();
// The SQL of a named command; empty for an unknown name.
QString commandText(const QString& name);
// Runs a named command; throws db::DbError on failure or for an unknown name.
QSqlQuery run(const QString& name);

} // namespace DatEnv
