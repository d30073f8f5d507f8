#pragma once

#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// What the report-card print tests read back: this connection's rows of the
// card work tables and the card file as it prints.
namespace cardprinttest {

// A day a student was away: the day, its attendance flag, the part of the
// day missed, the term and the year.
struct AbsentDay {
    QDate day;
    QString flag;
    double fraction = 0;
    int termId = 0;
    int yearId = 0;
};

inline void addAbsences(db::Database& database, const QString& admnNo, const QList<AbsentDay>& days)
{
    for (const AbsentDay& day : days)
        database.exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nTermID, fDay) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {admnNo, day.day, day.yearId, day.flag, day.termId, day.fraction});
}

// Rows of a query on this connection's session (its one placeholder), each
// cell as text: "<null>" for null, the cells of moneyColumns as money.
inline QList<QStringList> sessionCells(db::Database& database, const QString& sql, const QSet<int>& moneyColumns = {})
{
    QSqlQuery rows = database.exec(sql, {db::sessionId(database)});
    QList<QStringList> found;
    while (rows.next()) {
        QStringList cells;
        for (int column = 0; column < rows.record().count(); ++column) {
            const QVariant value = rows.value(column);
            if (value.isNull())
                cells << QStringLiteral("<null>");
            else if (moneyColumns.contains(column))
                cells << platform::Money::fromValue(value).toString();
            else
                cells << value.toString();
        }
        found << cells;
    }
    return found;
}

// The same rows, cells joined by "|".
inline QStringList sessionRows(db::Database& database, const QString& sql, const QSet<int>& moneyColumns = {})
{
    QStringList found;
    for (const QStringList& cells : sessionCells(database, sql, moneyColumns))
        found << cells.join(QLatin1Char('|'));
    return found;
}

// This session's card row: MarkID, DOB, DaysAbsent, TotDays, Attendance,
// ClassTeacher, each as text; empty when there is none.
inline QStringList cardRow(db::Database& database = modMain::gcnMain())
{
    const QList<QStringList> rows =
        sessionCells(database,
                     QStringLiteral("SELECT MarkID, DOB, DaysAbsent, TotDays, Attendance, ClassTeacher "
                                    "FROM tmpSecondaryRep1 WHERE nSessionId = ?"),
                     {2, 4});
    return rows.isEmpty() ? QStringList() : rows.first();
}

// A card file as this connection prints it, its body line by line.
inline QStringList renderedLines(db::Database& database, const QString& file)
{
    report::ReportControl control(database);
    control.setReportFileName(QStringLiteral(SCHOOL_SOURCE_DIR) + QStringLiteral("/Reports/") + file);
    control.setSelectionFormula(QStringLiteral("{tmpSecondaryRep1.nSessionId} = %1").arg(db::sessionId(database)));
    return testsupport::bodyLines(report::documentText(control.build()));
}

inline QString previewText(report::ReportPreview* preview)
{
    return preview ? report::documentText(preview->document()) : QString();
}

} // namespace cardprinttest
