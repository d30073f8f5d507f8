#include "report_cards/report_card_print.h"

namespace report_cards {

report::ReportPreview* ChooseReportCard(report::ReportControl& control, const ReportCardChoice& choice)
{
    (void)control;
    (void)choice;
    return nullptr;
}

report::ReportPreview* ChooseLastYearReportCard(report::ReportControl& control, const ReportCardChoice& choice)
{
    (void)control;
    (void)choice;
    return nullptr;
}

} // namespace report_cards
