/*
 * Holds one table with the captions, list headings and report files of the three kinds of
 * interest, and finds a row either by its caption or by its enum value.
 */
#include "student_reports/interest_kinds.h"

#include "admission/interest_report_entry.h"

namespace student_reports {

namespace {

// The rows must stand in the order of the Interest enum, because interestKind uses the enum value
// as the index: Language is 1 and takes the second row.
const InterestKindSpec (&kinds())[3]
{
    static const InterestKindSpec table[3] = {
        {Interest::Hobbies, admission::InterestKind::Hobbies, QStringLiteral("Hobby Id"), QStringLiteral("Hobby Name"),
         QStringLiteral("\\Reports\\rptStudentHobbywise.rpt"), QStringLiteral("\\Reports\\rptHobbiesStudentwise.rpt")},
        {Interest::Language, admission::InterestKind::Language, QStringLiteral("Language Id"),
         QStringLiteral("Language Name"), QStringLiteral("\\Reports\\rptStudentLanguagewise.rpt"),
         QStringLiteral("\\Reports\\rptLanguageStudentwise.rpt")},
        {Interest::SpecialAttention, admission::InterestKind::SpecialAttention, QStringLiteral("SplAttention Id"),
         QStringLiteral(" Name"), QStringLiteral("\\Reports\\rptStudentAttnwise.rpt"),
         QStringLiteral("\\Reports\\rptAttnStudentwise.rpt")},
    };
    return table;
}

} // namespace

// The match is exact, including case. The pointer refers to the static table, so callers may keep
// it and must not delete it.
const InterestKindSpec* interestKindOf(const QString& caption)
{
    for (const InterestKindSpec& kind : kinds())
        if (kind.caption == caption)
            return &kind;
    return nullptr;
}

const InterestKindSpec& interestKind(Interest interest)
{
    return kinds()[int(interest)];
}

} // namespace student_reports
