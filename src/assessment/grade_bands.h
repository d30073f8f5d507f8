#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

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
    // The level's bands are replaced as a whole or not at all.
    static void Replace(db::Database& database, int levelId, const QList<GradeBand>& bands);
};

// Why a band's typed bound cannot be stored: no number, below 0, or beyond
// the 9999.99 the column holds; empty when it can be.
QString percentageRefusal(const QString& text);
// A percentage as stored: the whole text read to two decimals; 0 for a text
// that is no percentage, which the window refuses before it lists the band.
double storedPercentage(const QString& text);

} // namespace assessment
