#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

// The medical code tables as the medical record and report windows list them.
// Failures are thrown as db::DbError.
namespace medical::codes {

// One entry of a list: the code-table row's id and its description or name.
struct CodeItem {
    int id = 0;
    QString text;
};

// The lists filled from the code tables, in id order.
enum class CodeList {
    Diseases,     // Diseases of kind 0 (uncommon)
    Illness,      // Diseases of kind 1 (common or frequent)
    Vaccination,
    Deformity,
    Insurance,
    Hospital,
    DrugReactions, // AllergicReactions of kind 1
    FoodReactions, // of kind 2
    BothReactions, // of kind 3
    Medicines,
    Allergy,       // every reaction, whatever its kind
};

// The query of a list: the id first, the text second, in id order.
db::BoundQuery listQuery(CodeList list);
QVector<CodeItem> items(db::Database& database, CodeList list);

// The medicines given for one disease, in id order.
QVector<CodeItem> medicinesOf(db::Database& database, int diseaseId);

// Every disease of either kind, as the medicines window offers them.
db::BoundQuery allDiseasesQuery();

} // namespace medical::codes
