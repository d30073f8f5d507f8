#pragma once

#include "platform/db/bound_query.h"

#include <QString>

// The lists a mark sheet or report card is chosen by, reaching the stored
// sheets whose head names a division or an assessment type gone under an
// earlier release: such a sheet is chosen by the gone code's words ("division
// C - no longer exists") and opened with the pupils it holds, even after they
// moved to another class or division. A gone code is listed only where a
// stored sheet names it, never for a new sheet. `heads` is the table of the
// sheets' heads (its columns nClassID, nDivisionID, sAdmnno, nExamTypeID,
// nYearID), a fixed name of the record classes; empty for a window that keeps
// no sheets, whose lists offer what exists only.
namespace report_cards {

// Columns: the division as stored, the division as shown. The divisions of the
// class in the year that exist, then those gone that a stored sheet of the
// class and year names, by their words; by division. Placeholders: year id,
// class id.
db::BoundQuery sheetDivisionsQuery(const QString& heads);

// Columns: the assessment type's id and name. Every assessment type, then
// those gone that a stored sheet of the class and year names, by their words;
// by id within each. Placeholders: year id, class id.
db::BoundQuery sheetExamTypesQuery(const QString& heads);

// A table (columns sadmnno, nYearID, nclassid, cdivisionid) standing in for
// StudentClass in a list of a class division's pupils: the placements in
// divisions that exist, and the pupils of the stored sheets of a gone division
// or assessment type, where they stood when the sheet was written.
QString sheetPupilPlacementsSql(const QString& heads);

// A table (columns nyearid, classid, divisionid) standing in for
// ClassDivision in a list of what a class division's sheets are of: the class
// divisions that exist, and the class and division of each stored sheet of a
// gone division or assessment type.
QString sheetClassDivisionsSql(const QString& heads);

// An SQL condition over a head's row (alias `alias`): its division or its
// assessment type is gone.
QString headNamesGoneCodeSql(const QString& alias);

} // namespace report_cards
