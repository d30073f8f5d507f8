#include "report_cards/grade_service.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/money.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

// numerator / denominator to the nearest whole number, a half going to the
// even neighbour, in integers so that no half is lost to binary fractions.
// The denominator is not 0.
qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        --quotient;
        remainder += denominator;
    }
    const qint64 twice = remainder * 2; // remainder < denominator, which is far from the 64-bit limit
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

std::optional<int> asPercent(qint64 value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// A mark or maximum in hundredths; none for an empty or unreadable value.
std::optional<qint64> hundredths(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const platform::Money amount = platform::Money::fromValue(value, &ok);
    if (!ok)
        return std::nullopt;
    return amount.cents();
}

// What picks a scope's sheets, beyond the student, class, division and year.
QString scopeCondition(GradeScope scope)
{
    switch (scope) {
    case GradeScope::Term:
        return QStringLiteral(" AND h.nSubjectID = ? AND h.termID = ?");
    case GradeScope::Year:
        return QStringLiteral(" AND h.nSubjectID = ? AND h.nExamTypeID = ?");
    case GradeScope::ExamTotal:
        return QStringLiteral(" AND h.nExamTypeID = ? AND h.termID = ?");
    case GradeScope::TermTotal:
        return QStringLiteral(" AND h.termID = ?");
    case GradeScope::YearTotal:
        break;
    }
    return QString();
}

QVariantList scopeValues(GradeScope scope, const SheetScope& sheet)
{
    QVariantList values{sheet.classId, sheet.division, sheet.yearId};
    switch (scope) {
    case GradeScope::Term:
        values << sheet.subjectId << sheet.termId;
        break;
    case GradeScope::Year:
        values << sheet.subjectId << sheet.examTypeId;
        break;
    case GradeScope::ExamTotal:
        values << sheet.examTypeId << sheet.termId;
        break;
    case GradeScope::TermTotal:
        values << sheet.termId;
        break;
    case GradeScope::YearTotal:
        break;
    }
    return values;
}

QString gradeColumn(GradeScope scope)
{
    switch (scope) {
    case GradeScope::Term:
        return QStringLiteral("termGr");
    case GradeScope::Year:
        return QStringLiteral("YearGr");
    case GradeScope::ExamTotal:
        return QStringLiteral("AllExamGr");
    case GradeScope::TermTotal:
        return QStringLiteral("AllTermGr");
    case GradeScope::YearTotal:
        break;
    }
    return QStringLiteral("AllYearGr");
}

bool sameId(const QVariant& stored, int id)
{
    return !stored.isNull() && stored.toInt() == id;
}

// The grade of a percentage through the bands of the class's level, in one
// statement; empty for a class without a level.
QString gradeForClass(db::Database& database, int classId, std::optional<int> percent)
{
    if (!percent)
        return QString();
    const QVariant grade = database.scalar(
        QStringLiteral("SELECT g.cGrade FROM ExamGrade g JOIN Classes c ON c.nLevelID = g.nLevelID "
                       "WHERE c.nclassid = ? AND g.nFromPerc >= ? AND g.nToPerc <= ? "
                       "ORDER BY g.nFromPerc DESC, g.nToPerc DESC LIMIT 1"),
        {classId, *percent, *percent});
    return grade.toString();
}

} // namespace

std::optional<int> SheetPercent(const QVariant& mark, const QVariant& maximum)
{
    const std::optional<qint64> scored = hundredths(mark);
    const std::optional<qint64> most = hundredths(maximum);
    if (!scored || !most || *most == 0)
        return std::nullopt;
    // Marks beyond this bound would overflow the product; they are far beyond any sheet's.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 200;
    if (*scored > largest || *scored < -largest)
        return std::nullopt;
    return asPercent(roundedQuotient(*scored * 100, *most));
}

std::optional<int> AveragePercent(const QList<int>& percents)
{
    if (percents.isEmpty())
        return std::nullopt;
    qint64 sum = 0;
    for (const int percent : percents)
        sum += percent;
    return asPercent(roundedQuotient(sum, percents.size()));
}

QString GradeForPercent(db::Database& database, int levelId, int percent)
{
    return database
        .scalar(QStringLiteral("SELECT cGrade FROM ExamGrade WHERE nLevelID = ? AND nFromPerc >= ? AND nToPerc <= ? "
                               "ORDER BY nFromPerc DESC, nToPerc DESC LIMIT 1"),
                {levelId, percent, percent})
        .toString();
}

std::optional<int> ScopePercent(db::Database& database, GradeScope scope, const SheetScope& sheet,
                                const EditedMark& edited)
{
    QVariantList values{sheet.admnNo};
    values << scopeValues(scope, sheet);
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT h.nSubjectID, h.termID, h.nExamTypeID, d.nMark, h.nMaxMark "
                       "FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID "
                       "WHERE d.sAdmnNo = ? AND h.nClassID = ? AND h.nDivisionID = ? AND h.nYearID = ?")
            + scopeCondition(scope),
        values);
    QList<int> percents;
    while (rows.next()) {
        // The edited sheet's stored mark is the one being replaced: its percentage comes from `edited`.
        if (sameId(rows.value(0), sheet.subjectId) && sameId(rows.value(1), sheet.termId)
            && sameId(rows.value(2), sheet.examTypeId))
            continue;
        if (const std::optional<int> percent = SheetPercent(rows.value(3), rows.value(4)))
            percents << *percent;
    }
    if (const std::optional<int> percent = SheetPercent(edited.mark, edited.maximum))
        percents << *percent;
    return AveragePercent(percents);
}

QString ScopeGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const EditedMark& edited)
{
    return gradeForClass(database, sheet.classId, ScopePercent(database, scope, sheet, edited));
}

QString CalcExamGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return gradeForClass(database, sheet.classId, SheetPercent(edited.mark, edited.maximum));
}

QString CalcTermGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return ScopeGrade(database, GradeScope::Term, sheet, edited);
}

QString CalcYearGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return ScopeGrade(database, GradeScope::Year, sheet, edited);
}

QString CalcExamTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return ScopeGrade(database, GradeScope::ExamTotal, sheet, edited);
}

QString CalcTermTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return ScopeGrade(database, GradeScope::TermTotal, sheet, edited);
}

QString CalcYearTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited)
{
    return ScopeGrade(database, GradeScope::YearTotal, sheet, edited);
}

int UpdateGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const QString& grade)
{
    QVariantList values{grade.trimmed(), sheet.admnNo};
    values << scopeValues(scope, sheet);
    db::Transaction transaction(database);
    const int changed = database.execAffected(
        QStringLiteral("UPDATE ExamMarkDet SET %1 = ? WHERE sAdmnNo = ? AND MarkID IN "
                       "(SELECT h.MarkID FROM ExamMarkHDR h WHERE h.nClassID = ? AND h.nDivisionID = ? AND h.nYearID = ?")
                .arg(gradeColumn(scope))
            + scopeCondition(scope) + QStringLiteral(")"),
        values);
    if (changed > 0)
        database.announceChange(QStringLiteral("ExamMarkDet"));
    transaction.commit();
    return changed;
}

int UpdateTermGrade(db::Database& database, const SheetScope& sheet, const QString& grade)
{
    return UpdateGrade(database, GradeScope::Term, sheet, grade);
}

int UpdateYearGrade(db::Database& database, const SheetScope& sheet, const QString& grade)
{
    return UpdateGrade(database, GradeScope::Year, sheet, grade);
}

int UpdateExamTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade)
{
    return UpdateGrade(database, GradeScope::ExamTotal, sheet, grade);
}

int UpdateTermTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade)
{
    return UpdateGrade(database, GradeScope::TermTotal, sheet, grade);
}

int UpdateYearTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade)
{
    return UpdateGrade(database, GradeScope::YearTotal, sheet, grade);
}

} // namespace report_cards
