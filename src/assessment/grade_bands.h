#pragma once

#include "platform/db/database_fwd.h"
#include "platform/ui/typed_number.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace assessment {

// One grade band of a class level: the upper and lower percentage, the grade
// and its short and full wording.
struct GradeBand {
    QVariant fromPerc;
    QVariant toPerc;
    QString grade;
    QString shortText;
    QString fullText;
};

// The grade bands (ExamGrade) the report cards grade a percentage by.
struct GradeBands {
    // The level's bands in grade order, the percentages as stored.
    static QList<GradeBand> OfLevel(db::Database& database, int levelId);
    // The level's bands are replaced as a whole or not at all. Refused
    // (db::CodeRefusal), nothing written, when the level shown by
    // `shownLevelName` was deleted and its number given to another
    // (db::refuseReplacedEntries); empty: not compared.
    static void Replace(db::Database& database, int levelId, const QList<GradeBand>& bands,
                        const QString& shownLevelName = QString());
};

// A band's bounds: two decimals, 0 to the 9999.99 the column holds
// (NUMERIC(6,2)). The window refuses a bound that is no number before it
// lists the band, so a bound read is 0 only when typed so.
inline constexpr ui::DecimalColumn kGradePercentage{2, 0, 999999};

} // namespace assessment
