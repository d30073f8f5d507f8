#include "support/query_plans.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace testsupport {

QStringList planLines(const db::BoundQuery& query, bool searchesOnly)
{
    db::Database& database = modMain::gcnMain();
    QStringList lines;
    if (!onPostgres()) {
        for (const QVariantList& row : database.readAll(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.params).rows)
            lines << row.value(3).toString();
        return lines;
    }
    QString sql;
    int number = 0;
    for (const QChar c : query.sql)
        sql += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++number) : QString(c);
    // EXECUTE takes no bound values: each is written as a literal, a text's
    // apostrophes doubled.
    QStringList values;
    for (const QVariant& value : query.params)
        values << (value.isNull() ? QStringLiteral("NULL")
                                  : QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                                        + QLatin1Char('\''));
    database.exec(QStringLiteral("PREPARE planned_statement AS ") + sql);
    // The connection's settings as they were for the tests after, whether or
    // not the plan is read; a failure here cannot leave a destructor.
    const auto restore = qScopeGuard([&database] {
        try {
            for (const char* way : {"enable_seqscan", "enable_hashjoin", "enable_mergejoin", "enable_material"})
                database.exec(QStringLiteral("RESET %1").arg(QLatin1String(way)));
            database.exec(QStringLiteral("RESET plan_cache_mode"));
            database.exec(QStringLiteral("DEALLOCATE planned_statement"));
        } catch (const std::exception& error) {
            qWarning("The planner's settings were not reset: %s", error.what());
        }
    });
    database.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    if (searchesOnly)
        for (const char* way : {"enable_seqscan", "enable_hashjoin", "enable_mergejoin", "enable_material"})
            database.exec(QStringLiteral("SET %1 = off").arg(QLatin1String(way)));
    for (const QVariantList& row :
         database.readAll(QStringLiteral("EXPLAIN EXECUTE planned_statement (%1)").arg(values.join(QLatin1Char(',')))).rows)
        lines << row.value(0).toString();
    return lines;
}

namespace {

// Where a line of PostgreSQL's plan begins: the lines of a step's own
// details and of the steps under it begin further in.
qsizetype indentOf(const QString& line)
{
    const qsizetype arrow = line.indexOf(QLatin1String("->"));
    if (arrow >= 0)
        return arrow;
    qsizetype spaces = 0;
    while (spaces < line.size() && line.at(spaces) == QLatin1Char(' '))
        ++spaces;
    return spaces;
}

} // namespace

QString lineWalking(const QStringList& plan, const QString& table, const QString& alias)
{
    const QRegularExpression node(QStringLiteral("scan( using \\S+)? on %1 %2(\\s|$)")
                                      .arg(QRegularExpression::escape(table.toLower()),
                                           QRegularExpression::escape(alias.toLower())));
    const QRegularExpression scan(QStringLiteral("^scan %1(\\s|$)").arg(QRegularExpression::escape(alias.toLower())));
    for (qsizetype at = 0; at < plan.size(); ++at) {
        const QString step = plan.at(at).trimmed().toLower();
        if (!onPostgres()) {
            if (scan.match(step).hasMatch())
                return plan.at(at);
            continue;
        }
        if (!node.match(step).hasMatch())
            continue;
        // An index read for a condition (by the step, or by the bitmap index
        // step under it) is a search; read whole, a walk.
        bool searched = false;
        for (qsizetype next = at + 1; next < plan.size() && indentOf(plan.at(next)) > indentOf(plan.at(at)); ++next)
            searched = searched || plan.at(next).contains(QLatin1String("Index Cond:"));
        if (!searched)
            return plan.at(at);
    }
    return QString();
}

} // namespace testsupport
