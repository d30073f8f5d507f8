#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace report {

// The rows a report prints. Dates arrive as QDate from either database.
struct ReportData {
    QStringList columns;
    QVector<QVector<QVariant>> rows;

    // Column position by name without regard to case; "Table.column" finds
    // "column". -1 when there is no such column.
    int column(const QString& name) const;
    QVariant value(int row, const QString& name) const;
};

// Runs a SELECT with bound values; failures come back as ReportError.
ReportData runQuery(db::Database& database, const QString& sql, const QVariantList& values);

// Sorts the rows by the given fields, keeping the query's order among equals.
void sortRows(ReportData& data, const QStringList& fields);

// Compares two report values: numbers as numbers, dates as dates, texts
// without regard to case.
int compareValues(const QVariant& left, const QVariant& right);

// Reports built on a procedure of the program rather than on a query get
// their rows from the program's procedure registry (platform/db/procedures.h).
// runProcedure reads the stored-procedure parameters, which the window sets as
// texts, as the types the procedure declares, and runs it in one transaction.
// registerProcedure registers a procedure that takes the texts as they are.
using ReportProcedure = std::function<ReportData(db::Database&, const QStringList& parameters)>;
void registerProcedure(const QString& name, ReportProcedure procedure);
ReportData runProcedure(db::Database& database, const QString& name, const QStringList& parameters);

// Sums of money and counts are kept exact in the program's money type.
using Decimal = platform::Money;

} // namespace report
