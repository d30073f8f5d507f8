#include "assessment/grade_bands.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <cmath>

namespace assessment {

QList<GradeBand> GradeBands::OfLevel(db::Database& database, int levelId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc FROM ExamGrade "
                                                  "WHERE nLevelID = ? ORDER BY cGrade"),
                                   {levelId});
    QList<GradeBand> bands;
    while (rows.next())
        bands.append({rows.value(0), rows.value(1), rows.value(2).toString(), rows.value(3).toString(),
                      rows.value(4).toString()});
    return bands;
}

void GradeBands::Replace(db::Database& database, int levelId, const QList<GradeBand>& bands)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM ExamGrade WHERE nLevelID = ?"), {levelId});
    if (!bands.isEmpty()) {
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const GradeBand& band : bands)
            insert.exec({levelId, band.fromPerc, band.toPerc, band.grade, band.shortText, band.fullText});
    }
    database.announceChange(QStringLiteral("ExamGrade"));
    transaction.commit();
}

double leadingValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool point = false;
    bool digits = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

double storedPercentage(const QString& text)
{
    return std::round(leadingValue(text) * 100.0) / 100.0;
}

} // namespace assessment
