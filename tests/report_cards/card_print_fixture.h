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

// The school both card prints are tested on: years 1 (2024-2025) and 2
// (2025-2026); P7 (5, primary) below Form 1 (6) and Form 2 (7), secondary,
// with divisions A and B;
// the End of Term assessment (1) and one comment (1); teachers titled or not
// (1 Dr Ann Marie Lee, 2 John Okello, 4 Mr Peter Mugisha, 5 Ms Old Teacher),
// Form 2 A's of last year (5) stored before this year's (4); Mary Atim (1001,
// born 5 March 2010) and Tom Ouma (1002, no birth date), both active.
inline void seedCardSchool(db::Database& database)
{
    database.exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES "
                                 "(1, '2024-2025', ?, ?), (2, '2025-2026', ?, ?)"),
                  {QDate(2024, 9, 1), QDate(2025, 7, 31), QDate(2025, 9, 1), QDate(2026, 7, 31)});
    database.exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                                 "(5, 'P7', 2), (6, 'Form 1', 3), (7, 'Form 2', 3)"));
    database.exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'End of Term')"));
    database.exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (1, 'Works hard in class.')"));
    database.exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                                 "(1, 'Dr', 'Ann Marie', 'Lee'), (2, NULL, 'John', 'Okello'), "
                                 "(4, 'Mr', 'Peter', 'Mugisha'), (5, 'Ms', 'Old', 'Teacher')"));
    database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES "
                                 "(1, 7, 'A', '5'), (2, 7, 'A', '4')"));
    database.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, dbirthdate, sactive) VALUES "
                                 "('1001', 'Mary', 'Atim', ?, 'Y')"),
                  {QDate(2010, 3, 5)});
    database.exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                                 "('1002', 'Tom', 'Ouma', 'Y')"));
}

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

// This session's subject rows, in subject order: MarkID|SubID|SubClsTeacher.
inline QStringList subjectRows(db::Database& database = modMain::gcnMain())
{
    return sessionRows(database, QStringLiteral("SELECT MarkID, SubID, SubClsTeacher FROM tmpSecondaryRep "
                                                "WHERE nSessionId = ? ORDER BY SubID"));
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
