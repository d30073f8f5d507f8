/*
 * Builds class lists around one level, passed as a bound value. Both outer comparisons are strict:
 * for level 5, a class of level 5 comes only from classesAtLevelQuery.
 */
#include "report_cards/report_card_lists.h"

namespace report_cards {

db::BoundQuery classesAboveLevelQuery(int level)
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes WHERE nLevelID > ? ORDER BY nclassid"), {level}};
}

db::BoundQuery classesAtLevelQuery(int level)
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes WHERE nLevelID = ? ORDER BY nclassid"), {level}};
}

db::BoundQuery classesBelowLevelQuery(int level)
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes WHERE nLevelID < ? ORDER BY nclassid"), {level}};
}

} // namespace report_cards
