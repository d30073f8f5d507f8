#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>

// What the medical report windows read and fill before a report runs.
// Failures are thrown as db::DbError.
namespace medical::reports {

// The stored number of the active student matching a typed number by value;
// empty when there is none.
QString activeStudent(db::Database& database, const QString& typed);

// The report window's item list of a kind ("Vaccination", "Medication", ...):
// id and name in id order; an empty query for a kind without items.
db::BoundQuery itemsQuery(const QString& kind);
// The headings of that list.
QStringList itemHeadings(const QString& kind);
// Whether a kind is reported by item as well as by student.
bool hasItems(const QString& kind);

// Every class name in id order.
db::BoundQuery classesQuery();
// The divisions a class has in any academic year (placeholder: the class name).
// Every student, whatever the year or status: number and full name.
db::BoundQuery allStudentsQuery();
// The students of a class name and division in one year (placeholders: class
// name, division, year id): number and full name.
db::BoundQuery classStudentsQuery();

// The report file and the selection of a kind in one mode (by item or by
// student); an empty file for a kind and mode that has none.
struct KindReport {
    QString file;      // as the windows write it: "\Reports\....rpt"
    QString selection; // with the year's digits appended
};
KindReport kindReport(const QString& kind, bool byItem, int yearId);

// The first two columns of every row of a query, as texts.
QVector<QPair<QString, QString>> pairs(db::Database& database, const db::BoundQuery& query);

// This workstation's choice for the next report: the ticked entries or students.
void fillItems(db::Database& database, const QVector<int>& ids);
void fillStudents(db::Database& database, const QStringList& admnNos);

} // namespace medical::reports
