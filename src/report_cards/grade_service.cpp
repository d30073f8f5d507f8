/*
 * Turns a student's marks into whole percentages, averages them over a scope of sheets, looks up
 * the grade band and writes grades back to the stored rows. A scope's average joins the stored
 * sheets with the mark being edited, whose own stored copy is left out so that it does not count
 * twice. An empty string stands for no grade throughout. SQL placeholders are positional, so
 * scopeCondition and scopeValues must list the same keys in the same order. CalcSheetGrades reads
 * the year once for all the grades, while the single calculations each run their own queries.
 */
#include "report_cards/grade_service.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/money.h"
#include "platform/ui/typed_number.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

// numerator / denominator to the nearest whole number, a half going to the
// even neighbour, in integers so that no half is lost to binary fractions.
// The denominator is not 0.
qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    // The sign moves to the numerator, since the floor step and the comparison with twice the
    // remainder both need a positive denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // C++ division truncates towards zero, so a negative numerator needs this step. For -7 / 2 it
    // turns quotient -3, remainder -1 into -4 and 1; that is an exact half, -4 is even, and the
    // result stays -4.
    if (remainder < 0) { // floor division
        --quotient;
        remainder += denominator;
    }
    const qint64 twice = remainder * 2; // remainder < denominator, which is far from the 64-bit limit
    // A tie moves up only from an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

std::optional<int> asPercent(qint64 value)
{
    // The range is checked before narrowing, so an oversized value becomes none and not a wrapped
    // number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// A mark or maximum in hundredths; none for an empty or unreadable value.
std::optional<qint64> hundredths(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A blank text is an absent mark here, where typedHundredths would take it as 0.
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const platform::Money amount = platform::Money::fromValue(value, &ok);
    if (!ok)
        return std::nullopt;
    return amount.cents();
}

// Only a missing or blank value is empty; a text that is no number is not, and is left for the
// percentage functions to turn down.
bool isEmptyMark(const QVariant& value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// A typed mark or maximum in hundredths, its whole text read (a blank text
// and nothing are 0); none for a text that is no number ("36 marks", "Nil"):
// the sheet refuses such a mark when saved.
std::optional<qint64> typedHundredths(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    // A value that is not text is read in the same way as a stored mark.
    if (value.typeId() != QMetaType::QString)
        return hundredths(value);
    return ui::decimalOf(value.toString(), 2);
}

// mark x 100 / maximum in whole percent; none for a maximum of 0 or a result
// beyond the 32-bit range.
std::optional<int> percentOf(qint64 scored, qint64 most)
{
    if (most == 0)
        return std::nullopt;
    // Marks beyond this bound would overflow the product; they are far beyond any sheet's.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 200;
    // The bound leaves the product with 100 at no more than about half the 64-bit range, on either
    // side of zero.
    if (scored > largest || scored < -largest)
        return std::nullopt;
    // Both values are in hundredths, so the scale cancels out. A mark of 17 out of 40 is 1700 *
    // 100 / 4000 = 42.5 and gives 42, the even neighbour; 17.4 out of 40 is 43.5 and gives 44.
    return asPercent(roundedQuotient(scored * 100, most));
}

// What picks a scope's sheets, beyond the student, class, division and year.
QString scopeCondition(GradeScope scope)
{
    // Each text starts with " AND" and uses the alias h, so it can only follow another condition
    // in a query that names ExamMarkHDR h. The year total is narrowed by nothing and yields an
    // empty text.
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

// Class, division and year come first for every scope, followed by the scope's own keys in the
// order of the question marks in scopeCondition. UpdateSheetGrades cuts off exactly these three
// leading values, so their number must not change without it.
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

} // namespace

// The name is put straight into the SQL text, because a column name cannot be a bound value; it is
// always one of these fixed literals.
QString StoredGradeColumn(GradeScope scope)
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

// The index is returned unchecked; cellOf tests it against the row before use.
int GradeColumns::of(GradeScope scope) const
{
    switch (scope) {
    case GradeScope::Term:
        return term;
    case GradeScope::Year:
        return year;
    case GradeScope::ExamTotal:
        return examTotal;
    case GradeScope::TermTotal:
        return termTotal;
    case GradeScope::YearTotal:
        break;
    }
    return yearTotal;
}

namespace {

bool sameId(const QVariant& stored, int id)
{
    // A null QVariant converts to 0, so without the null test a sheet lacking the key would match
    // an id of 0.
    return !stored.isNull() && stored.toInt() == id;
}

// One of the student's stored sheets of the year, with its percentage.
struct StoredSheet {
    // The three keys stay QVariant so that a null remains distinct from 0 in sameId and otherId.
    QVariant subjectId;
    QVariant termId;
    QVariant examTypeId;
    // None when the stored mark or maximum gives no percentage; scopeAverage then passes over the
    // sheet.
    std::optional<int> percent;
};

// A subquery whose first three placeholders are class, division and year, which is the order
// scopeValues delivers.
QString scopeSheets(GradeScope scope)
{
    return QStringLiteral("(SELECT h.MarkID FROM ExamMarkHDR h WHERE h.nClassID = ? AND h.nDivisionID = ? AND h.nYearID = ?")
        + scopeCondition(scope) + QStringLiteral(")");
}

// The student's stored sheets of the scope.
QList<StoredSheet> storedSheets(db::Database& database, GradeScope scope, const SheetScope& sheet)
{
    // The admission number leads the list because its placeholder comes first in the WHERE clause
    // below.
    QVariantList values{sheet.admnNo};
    values << scopeValues(scope, sheet);
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT h.nSubjectID, h.termID, h.nExamTypeID, d.nMark, h.nMaxMark "
                       "FROM ExamMarkHDR h JOIN ExamMarkDet d ON d.MarkID = h.MarkID "
                       "WHERE d.sAdmnNo = ? AND h.nClassID = ? AND h.nDivisionID = ? AND h.nYearID = ?")
            + scopeCondition(scope),
        values);
    QList<StoredSheet> sheets;
    while (rows.next())
        sheets.append({rows.value(0), rows.value(1), rows.value(2), SheetPercent(rows.value(3), rows.value(4))});
    return sheets;
}

bool otherId(const QVariant& stored, int id)
{
    // Not the opposite of sameId: for a null key both are false, so a sheet lacking a key is never
    // counted as one that differs in it.
    return !stored.isNull() && stored.toInt() != id;
}

// Repeats the scope's choice in memory, because CalcSheetGrades hands over all the year's sheets
// at once. Class, division and year are not tested here; the query has already fixed them.
bool inScope(GradeScope scope, const StoredSheet& stored, const SheetScope& sheet, const GradeRules& rules)
{
    const bool subject = sameId(stored.subjectId, sheet.subjectId);
    const bool term = sameId(stored.termId, sheet.termId);
    const bool type = sameId(stored.examTypeId, sheet.examTypeId);
    // The edited sheet's stored mark is the one being replaced: its percentage comes from the edited mark.
    if (subject && term && type)
        return false;
    // With this rule a total takes only sheets that differ from the edited one in the other keys
    // as well. If the edited sheet has subject 3, type 2 and term 1, a sheet of subject 3, type 5,
    // term 1 is left out of the term total, while one of subject 4, type 5, term 1 counts.
    const bool everyKey = rules.totals == TotalCounting::DifferInEveryKey;
    switch (scope) {
    case GradeScope::Term:
        return subject && term;
    case GradeScope::Year:
        return subject && type;
    case GradeScope::ExamTotal:
        return type && term;
    case GradeScope::TermTotal:
        return term
               && (!everyKey || (otherId(stored.subjectId, sheet.subjectId) && otherId(stored.examTypeId, sheet.examTypeId)));
    case GradeScope::YearTotal:
        break;
    }
    // Without the stricter rule every sheet that gets this far belongs to the year total; with it,
    // subject, type and term must all differ.
    return !everyKey
           || (otherId(stored.subjectId, sheet.subjectId) && otherId(stored.examTypeId, sheet.examTypeId)
               && otherId(stored.termId, sheet.termId));
}

// The scope's average over the stored sheets that belong to it and the edited sheet.
std::optional<int> scopeAverage(GradeScope scope, const QList<StoredSheet>& sheets, const SheetScope& sheet,
                                const EditedMark& edited, const GradeRules& rules)
{
    const std::optional<int> editedPercent = EditedPercent(edited, rules);
    // Under AlwaysCounts an unusable edited mark leaves the scope without an average. Under the
    // other rule the average is formed from the stored sheets alone.
    if (!editedPercent && rules.typedMark == TypedMark::AlwaysCounts)
        return std::nullopt;
    QList<int> percents;
    for (const StoredSheet& stored : sheets)
        if (stored.percent && inScope(scope, stored, sheet, rules))
            percents << *stored.percent;
    if (editedPercent)
        percents << *editedPercent;
    // Averages whole percentages, not summed marks, so each sheet weighs the same whatever its
    // maximum: 60, 71 and 80 give 211 / 3, rounded to 70.
    return AveragePercent(percents);
}

// A grade band, its bounds in hundredths of a percent.
struct Band {
    // The upper bound is filled from nFromPerc and the lower one from nToPerc, so a band runs
    // downwards from its "from" value.
    qint64 upper;
    qint64 lower;
    QString grade;
};

// The bands in the order they are tried: highest upper bound first, then highest lower bound.
QList<Band> readBands(QSqlQuery rows)
{
    QList<Band> bands;
    // A missing upper bound becomes -1, which keeps the band from matching any percentage of 0 or
    // more. A missing lower bound becomes 0, so the band reaches down to zero.
    while (rows.next())
        bands.append({hundredths(rows.value(0)).value_or(-1), hundredths(rows.value(1)).value_or(0), rows.value(2).toString()});
    return bands;
}

// bandGrade takes the first band that fits, so this order settles overlaps; the grade as last key
// keeps the choice the same from run to run when both bounds are equal. The leading blank
// separates it from the condition it is appended to.
const QString kBandOrder = QStringLiteral(" ORDER BY g.nFromPerc DESC, g.nToPerc DESC, g.cGrade");

QList<Band> bandsOfLevel(db::Database& database, int levelId)
{
    return readBands(database.exec(
        QStringLiteral("SELECT g.nFromPerc, g.nToPerc, g.cGrade FROM ExamGrade g WHERE g.nLevelID = ?") + kBandOrder, {levelId}));
}

// The bands of the class's level; none for a class without a level.
QList<Band> bandsOfClass(db::Database& database, int classId)
{
    // The inner join is what leaves a class without a level empty-handed, as a null level equals
    // no band's level.
    return readBands(database.exec(QStringLiteral("SELECT g.nFromPerc, g.nToPerc, g.cGrade FROM ExamGrade g "
                                                  "JOIN Classes c ON c.nLevelID = g.nLevelID WHERE c.nclassid = ?")
                                       + kBandOrder,
                                   {classId}));
}

QString bandGrade(const QList<Band>& bands, std::optional<int> percent)
{
    if (!percent)
        return QString();
    // Scaled to the bands' hundredths, with both bounds inclusive. For bands 80 to 70 and 70 to
    // 60, a percentage of 70 becomes 7000, fits both and gets the grade of the first. A value in a
    // gap between bands gets an empty grade.
    const qint64 value = qint64(*percent) * 100;
    for (const Band& band : bands)
        if (band.lower <= value && value <= band.upper)
            return band.grade;
    return QString();
}

} // namespace

std::optional<int> SheetPercent(const QVariant& mark, const QVariant& maximum)
{
    // Each value is read strictly, so a blank mark gives no percentage and does not pass for 0.
    const std::optional<qint64> scored = hundredths(mark);
    const std::optional<qint64> most = hundredths(maximum);
    if (!scored || !most)
        return std::nullopt;
    return percentOf(*scored, *most);
}

std::optional<int> EditedPercent(const EditedMark& edited, const GradeRules& rules)
{
    // The two rules part on a blank mark. With a maximum of 40, PercentWhenGiven yields none,
    // while the reading below takes the mark as 0 and yields 0 percent. A blank maximum yields
    // none either way, since 0 cannot divide.
    if (rules.typedMark == TypedMark::PercentWhenGiven)
        return SheetPercent(edited.mark, edited.maximum);
    const std::optional<qint64> scored = typedHundredths(edited.mark);
    const std::optional<qint64> most = typedHundredths(edited.maximum);
    if (!scored || !most)
        return std::nullopt;
    return percentOf(*scored, *most);
}

std::optional<int> AveragePercent(const QList<int>& percents)
{
    // Also keeps the division below from having a zero denominator.
    if (percents.isEmpty())
        return std::nullopt;
    // Summed in 64 bits, so that adding up int values does not overflow on the way to the average.
    qint64 sum = 0;
    for (const int percent : percents)
        sum += percent;
    return asPercent(roundedQuotient(sum, percents.size()));
}

QString GradeForPercent(db::Database& database, int levelId, int percent)
{
    // Takes the level directly, for a caller that has no class to look it up from.
    return bandGrade(bandsOfLevel(database, levelId), percent);
}

std::optional<int> ScopePercent(db::Database& database, GradeScope scope, const SheetScope& sheet,
                                const EditedMark& edited, const GradeRules& rules)
{
    // The same test as in scopeAverage, made early to spare the query when its result could not be
    // used.
    if (rules.typedMark == TypedMark::AlwaysCounts && !EditedPercent(edited, rules))
        return std::nullopt;
    return scopeAverage(scope, storedSheets(database, scope, sheet), sheet, edited, rules);
}

QString ScopeGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const EditedMark& edited,
                   const GradeRules& rules)
{
    const std::optional<int> percent = ScopePercent(database, scope, sheet, edited, rules);
    // The bands are read only once there is a percentage to look up.
    return percent ? bandGrade(bandsOfClass(database, sheet.classId), percent) : QString();
}

namespace {

// The edited sheet's own percentage: none while no mark is entered.
std::optional<int> examPercent(const EditedMark& edited, const GradeRules& rules)
{
    // Under AlwaysCounts a blank mark would come out as 0 percent. For the sheet's own grade it is
    // none instead, so that grade stays empty while the scope averages still count the 0.
    return isEmptyMark(edited.mark) ? std::nullopt : EditedPercent(edited, rules);
}

} // namespace

QString CalcExamGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    const std::optional<int> percent = examPercent(edited, rules);
    return percent ? bandGrade(bandsOfClass(database, sheet.classId), percent) : QString();
}

// Gives the sheet's own grade and the five scope grades from two reads, one of the sheets and one
// of the bands.
SheetGrades CalcSheetGrades(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                            const GradeRules& rules)
{
    if (rules.typedMark == TypedMark::AlwaysCounts && !EditedPercent(edited, rules))
        return {};
    // The widest scope is read, as it contains the sheets of all the others; inScope then picks
    // out each scope's share.
    const QList<StoredSheet> sheets = storedSheets(database, GradeScope::YearTotal, sheet);
    const QList<Band> bands = bandsOfClass(database, sheet.classId);
    auto grade = [&](GradeScope scope) { return bandGrade(bands, scopeAverage(scope, sheets, sheet, edited, rules)); };
    // Filled by position, so the order must follow the field order of SheetGrades.
    return {bandGrade(bands, examPercent(edited, rules)),
            grade(GradeScope::Term),
            grade(GradeScope::Year),
            grade(GradeScope::ExamTotal),
            grade(GradeScope::TermTotal),
            grade(GradeScope::YearTotal)};
}

// Like the four functions after it, fixes the scope and runs its own queries; for several grades
// of one sheet CalcSheetGrades reads less.
QString CalcTermGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    return ScopeGrade(database, GradeScope::Term, sheet, edited, rules);
}

QString CalcYearGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    return ScopeGrade(database, GradeScope::Year, sheet, edited, rules);
}

QString CalcExamTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    return ScopeGrade(database, GradeScope::ExamTotal, sheet, edited, rules);
}

QString CalcTermTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    return ScopeGrade(database, GradeScope::TermTotal, sheet, edited, rules);
}

QString CalcYearTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited, const GradeRules& rules)
{
    return ScopeGrade(database, GradeScope::YearTotal, sheet, edited, rules);
}

// Writes the grade to all the student's rows in the scope, including those that already hold it,
// unlike UpdateSheetGrades.
int UpdateGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const QString& grade)
{
    // The order follows the statement: the new grade in SET, then the admission number, then the
    // values of the subquery.
    QVariantList values{grade.trimmed(), sheet.admnNo};
    values << scopeValues(scope, sheet);
    return db::runInTransaction(database, [&] {
        const int changed = database.execAffected(
            QStringLiteral("UPDATE ExamMarkDet SET %1 = ? WHERE sAdmnNo = ? AND MarkID IN %2").arg(StoredGradeColumn(scope), scopeSheets(scope)),
            values);
        // No announcement when no row matched, so nothing is told of a change that did not happen.
        if (changed > 0)
            database.announceChange(QStringLiteral("ExamMarkDet"));
        return changed;
    });
}

int UpdateSheetGrades(db::Database& database, const SheetScope& sheet, const SheetGrades& grades)
{
    // Names the five scopes; the grade of the single sheet is not among the columns written here.
    return UpdateSheetGrades(database, sheet, grades,
                             {GradeScope::Term, GradeScope::Year, GradeScope::ExamTotal, GradeScope::TermTotal,
                              GradeScope::YearTotal});
}

int UpdateSheetGrades(db::Database& database, const SheetScope& sheet, const SheetGrades& grades,
                      const QList<GradeScope>& scopes)
{
    // Without a scope the SET list and the last condition would be empty and the statement could
    // not be parsed.
    if (scopes.isEmpty())
        return 0;
    auto gradeOf = [&](GradeScope scope) {
        switch (scope) {
        case GradeScope::Term:
            return grades.term;
        case GradeScope::Year:
            return grades.year;
        case GradeScope::ExamTotal:
            return grades.examTotal;
        case GradeScope::TermTotal:
            return grades.termTotal;
        case GradeScope::YearTotal:
            break;
        }
        return grades.yearTotal;
    };
    // The student's rows of the class and division's sheets of the year, each
    // read with its sheet's header, which says the scopes the sheet is in:
    // every sheet is in the year-wide one, the narrower scopes pick their own.
    // A scope's grade goes to its sheets' rows, and only rows where the grade
    // of at least one of their scopes differs from the stored one are written:
    // a sheet saved again leaves the student's other rows of the year as they
    // are (on the server, no new row versions for rows that stay the same).
    QStringList assignments;
    // Two value lists are kept because the SET placeholders all come before those of the WHERE
    // clause, while the loop builds both parts together.
    QVariantList values;
    QStringList differing;
    QVariantList differingValues;
    for (const GradeScope scope : scopes) {
        const QString column = StoredGradeColumn(scope);
        // The "1 = 1" gives the leading " AND" something to follow and leaves a valid condition
        // for the year total, which adds none.
        const QString inScope = QStringLiteral("(1 = 1") + scopeCondition(scope) + QStringLiteral(")");
        // The values of the scope's condition, after those of the class, division and year.
        const QVariantList keys = scopeValues(scope, sheet).mid(3);
        const QString grade = gradeOf(scope).trimmed();
        // One statement covers all the year's rows, so a row outside the scope must be given its
        // own value back. With the term and year total scopes, a row of another term keeps its
        // termGr and takes only the new AllYearGr.
        assignments << QStringLiteral("%1 = CASE WHEN %2 THEN ? ELSE %1 END").arg(column, inScope);
        values << keys << grade;
        // IS DISTINCT FROM also holds when the stored grade is NULL; with a plain inequality, rows
        // never graded before would be skipped.
        differing << QStringLiteral("(%1 AND %2 IS DISTINCT FROM ?)").arg(inScope, column);
        differingValues << keys << grade;
    }
    // Joined in statement order: the SET values are already there, then come student, class,
    // division and year, and last the values of the comparisons.
    values << sheet.admnNo << sheet.classId << sheet.division << sheet.yearId << differingValues;
    return db::runInTransaction(database, [&] {
        const int changed = database.execAffected(
            QStringLiteral("UPDATE ExamMarkDet SET %1 FROM ExamMarkHDR h WHERE h.MarkID = ExamMarkDet.MarkID "
                           "AND ExamMarkDet.sAdmnNo = ? AND h.nClassID = ? AND h.nDivisionID = ? AND h.nYearID = ? AND (%2)")
                .arg(assignments.join(QStringLiteral(", ")), differing.join(QStringLiteral(" OR "))),
            values);
        // Saving unchanged grades touches no row, so it returns 0 and announces nothing.
        if (changed > 0)
            database.announceChange(QStringLiteral("ExamMarkDet"));
        return changed;
    });
}

// Each of these five functions only fixes the scope; the student is the one named in the sheet.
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

namespace {

QString cellOf(const QStringList& row, int column)
{
    // A bad index, negative ones included, becomes a database error with the column number, since
    // QStringList::at requires a valid index.
    if (column < 0 || column >= row.size())
        throw db::DbError::other(QStringLiteral("The grid row has no column %1.").arg(column));
    return row.at(column);
}

} // namespace

int UpdateGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const QStringList& row,
                const GradeColumns& columns)
{
    // Works on a copy, so the caller's sheet keeps its own admission number while the row's one
    // decides whose grades are written.
    SheetScope student = sheet;
    student.admnNo = cellOf(row, columns.admnNo).trimmed();
    // Both cells are read before the other overload opens its transaction, so a missing column
    // throws before anything is written.
    return UpdateGrade(database, scope, student, cellOf(row, columns.of(scope)));
}

// In this and the four functions below the row supplies both student and grade, so one sheet scope
// can serve for row after row of a grid.
int UpdateTermGrade(db::Database& database, const SheetScope& sheet, const QStringList& row, const GradeColumns& columns)
{
    return UpdateGrade(database, GradeScope::Term, sheet, row, columns);
}

int UpdateYearGrade(db::Database& database, const SheetScope& sheet, const QStringList& row, const GradeColumns& columns)
{
    return UpdateGrade(database, GradeScope::Year, sheet, row, columns);
}

int UpdateExamTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns)
{
    return UpdateGrade(database, GradeScope::ExamTotal, sheet, row, columns);
}

int UpdateTermTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns)
{
    return UpdateGrade(database, GradeScope::TermTotal, sheet, row, columns);
}

// The widest of the writes: the grade goes to all the student's rows in the class, division and
// year, whatever their subject, term or type.
int UpdateYearTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns)
{
    return UpdateGrade(database, GradeScope::YearTotal, sheet, row, columns);
}

} // namespace report_cards
