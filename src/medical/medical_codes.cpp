/*
 * Turns the medical code tables into lists of id and text. listQuery holds the SQL for each
 * CodeList value, items runs it, and readItems turns the rows into CodeItem values by column
 * position, so a query passed to it must select the id first and the text second. medicinesOf adds
 * a lookup by disease on the same path, while allDiseasesQuery hands out its query without running
 * it.
 */
#include "medical/medical_codes.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace medical::codes {

namespace {

QVector<CodeItem> readItems(db::Database& database, const db::BoundQuery& query)
{
    // Rows keep the order of the query; no rows give an empty vector, and a null id would read as
    // 0.
    QSqlQuery rows = database.exec(query.sql, query.params);
    QVector<CodeItem> result;
    while (rows.next())
        result.push_back({rows.value(0).toInt(), rows.value(1).toString()});
    return result;
}

} // namespace

// Diseases and Illness split one table by nFlag, so a row whose flag is null or another number is
// in neither list, though allDiseasesQuery still returns it.
db::BoundQuery listQuery(CodeList list)
{
    switch (list) {
    case CodeList::Diseases:
        return {QStringLiteral("SELECT nDiseaseId, tDescription FROM Diseases WHERE nFlag = 0 ORDER BY nDiseaseId"), {}};
    case CodeList::Illness:
        return {QStringLiteral("SELECT nDiseaseId, tDescription FROM Diseases WHERE nFlag = 1 ORDER BY nDiseaseId"), {}};
    case CodeList::Vaccination:
        return {QStringLiteral("SELECT nVaccId, tDescription FROM Vaccination ORDER BY nVaccId"), {}};
    case CodeList::Deformity:
        return {QStringLiteral("SELECT PHId, tDescription FROM Deformity ORDER BY PHId"), {}};
    case CodeList::Insurance:
        return {QStringLiteral("SELECT nCompanyId, tName FROM InsuranceCompany ORDER BY nCompanyId"), {}};
    case CodeList::Hospital:
        return {QStringLiteral("SELECT nHospitalId, tName FROM Hospital ORDER BY nHospitalId"), {}};
    case CodeList::DrugReactions:
    case CodeList::FoodReactions:
    case CodeList::BothReactions: {
        // DrugReactions binds 1, FoodReactions 2, and BothReactions falls through to 3.
        const int kind = list == CodeList::DrugReactions ? 1 : list == CodeList::FoodReactions ? 2 : 3;
        return {QStringLiteral("SELECT nReactionId, tDescription FROM AllergicReactions WHERE nFlag = ? "
                               "ORDER BY nReactionId"),
                {kind}};
    }
    case CodeList::Medicines:
        return {QStringLiteral("SELECT nMedId, tDescription FROM Medicines ORDER BY nMedId"), {}};
    case CodeList::Allergy:
        return {QStringLiteral("SELECT nReactionId, tDescription FROM AllergicReactions ORDER BY nReactionId"), {}};
    }
    return {};
}

QVector<CodeItem> items(db::Database& database, CodeList list)
{
    return readItems(database, listQuery(list));
}

QVector<CodeItem> medicinesOf(db::Database& database, int diseaseId)
{
    return readItems(database, {QStringLiteral("SELECT nMedId, tDescription FROM Medicines WHERE nDiseaseId = ? "
                                               "ORDER BY nMedId"),
                                {diseaseId}});
}

db::BoundQuery allDiseasesQuery()
{
    return {QStringLiteral("SELECT nDiseaseId, tDescription FROM Diseases ORDER BY nDiseaseId"), {}};
}

} // namespace medical::codes
