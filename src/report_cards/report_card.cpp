#include "report_cards/report_card.h"

#include "platform/db/database.h"

#include <stdexcept>

namespace report_cards {

std::optional<int> findCardId(db::Database&, const ReportCardKey&) { return std::nullopt; }
std::optional<StoredCard> findCard(db::Database&, const ReportCardKey&) { return std::nullopt; }
QVector<CardSubjectRow> defaultCardSubjects(db::Database&, const ReportCardKey&) { return {}; }
int saveSecondaryCard(db::Database&, const ReportCardKey&, const CardTexts&, const QVector<CardSubjectRow>&)
{
    throw std::logic_error("not yet written");
}
int NextMarkId(db::Database&) { return 0; }
int ChkExamType(db::Database&, int, int, int, int) { return 0; }
QVector<MarkSetupRow> markSetup(db::Database&, int, int, int) { return {}; }
bool isSecondaryClass(db::Database&, int) { return false; }
std::optional<int> termIdInYear(db::Database&, const QString&, int) { return std::nullopt; }
db::BoundQuery commentListQuery() { return {}; }
db::BoundQuery cardStudentsQuery() { return {}; }
db::BoundQuery cardStudentsQuery(int, int, const QString&) { return {}; }

} // namespace report_cards
