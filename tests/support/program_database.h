#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Statements on the program's own connection, for fixtures that seed and read
// the database the windows under test use.
namespace programdb {

inline db::Database& conn()
{
    return modMain::gcnMain();
}

inline void exec(const QString& sql, const QVariantList& params = {})
{
    conn().exec(sql, params);
}

// Stores one row of the table: each column with its value, then each of the
// extra columns with its value.
inline void insertRow(const QString& table, QStringList columns, QVariantList values, const QVariantMap& extras = {})
{
    for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
        columns << it.key();
        values << it.value();
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         values);
}

inline QVariant scalar(const QString& sql, const QVariantList& params = {})
{
    return conn().scalar(sql, params);
}

// Every row of the statement on that connection as text, written by rowText
// from the query standing on it.
template <typename RowText>
QStringList rowTexts(db::Database& database, const QString& sql, const QVariantList& params, RowText rowText)
{
    QStringList texts;
    QSqlQuery query = database.exec(sql, params);
    while (query.next())
        texts << rowText(query);
    return texts;
}

// The same on the program's connection.
template <typename RowText>
QStringList rowTexts(const QString& sql, const QVariantList& params, RowText rowText)
{
    return rowTexts(conn(), sql, params, rowText);
}

// The first value of every row, as text.
inline QStringList column(const QString& sql, const QVariantList& params = {})
{
    return rowTexts(sql, params, [](const QSqlQuery& row) { return row.value(0).toString(); });
}

// Makes the database refuse the statement of the kind ("INSERT" or "UPDATE")
// on the table for the rows that meet the condition on NEW, as a rule of its
// own would, so a save fails halfway.
inline void refuse(const QString& kind, const QString& table, const QString& condition)
{
    if (testsupport::onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'refused'; END $$")
                 .arg(table));
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION refuse_%1()")
                 .arg(table, kind, condition));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(table, kind, condition));
    }
}

} // namespace programdb
