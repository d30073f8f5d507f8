/*
 * Reads stored marks, works out score sheets for one student or a whole class, and launches the
 * mark list and score chart reports. Marks, maxima and totals are added up as whole hundredths, so
 * 45.5 counts as 4550, and are turned into text for the sheet. BuildClassScoreSheet needs its
 * order: subjects make the columns, students make the rows, marks fill the cells, then totals are
 * worked out and the rows ranked, each step using positions or sums left by earlier ones.
 * headConditions gives the student sheet, the class sheet and the score chart the same filter on
 * marks.
 */
#include "report_cards/score_sheet.h"

#include "platform/db/database.h"
#include "platform/money.h"
#include "platform/report/report_control.h"
#include "report_cards/grade_service.h"
#include "shell/shared_procedures.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace report_cards {

namespace {

const QString kMarkListFile = QStringLiteral("\\Reports\\rptMarkList.rpt");
const QString kScoreChartFile = QStringLiteral("\\Reports\\rptscoresheet.rpt");

// COALESCE keeps one null part from making the whole name null. The joining spaces stay in: a
// student with only the first name Ann comes out as Ann and four spaces. The query using this must
// call the Students table s.
const QString kStudentNameScoreSheet = QStringLiteral(
    "COALESCE(s.sfirstname, '') || ' ' || COALESCE(s.slastname, ' ') || ' ' || COALESCE(s.sinitials, ' ')");

// A student's name on the score chart.
const QString kChartName = QStringLiteral(
    "TRIM(COALESCE(Students.sfirstname, '') || ' ' || COALESCE(Students.slastname, '') || ' ' "
    "|| COALESCE(Students.sinitials, ''))");

// A mark, maximum or total in hundredths; none for a null or unreadable value.
std::optional<qint64> hundredthsOf(const QVariant& value)
{
    // A null is kept apart from a zero, which lets a sheet leave the cell blank instead of showing
    // 0.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const platform::Money amount = platform::Money::fromValue(value, &ok);
    return ok ? std::optional<qint64>(amount.cents()) : std::nullopt;
}

// For sums, where a missing or unreadable value adds nothing. Where a missing mark must not look
// like a zero, use hundredthsOf.
qint64 hundredthsOrZero(const QVariant& value)
{
    return hundredthsOf(value).value_or(0);
}

// numerator / denominator (denominator above 0), halves to the even neighbour.
qint64 quotientHalvesEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    // Comparing twice the remainder with the denominator finds halves without fractions. 5 / 2
    // leaves 1, twice that equals 2, and the quotient 2 is even, so it stays; 7 / 2 gives 3, which
    // is odd and goes up to 4. The numerator has to be zero or more, because a negative remainder
    // never passes the test.
    const qint64 twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// numerator / denominator (denominator above 0), halves away from zero.
qint64 quotientHalvesUp(qint64 numerator, qint64 denominator)
{
    // Adds half the denominator before a division that cuts off, with everything doubled to stay
    // whole: 5 / 2 is (10 + 2) / 4 = 3, and 7 / 3 is (14 + 3) / 6 = 2. This holds for numerators
    // of zero or more.
    return (2 * numerator + denominator) / (2 * denominator);
}

QString fixedTwo(qint64 hundredths)
{
    return platform::Money::fromCents(hundredths).toString(2);
}

} // namespace

QString ClassSheetGrade(qint64 total, qint64 maxTotal)
{
    // A zero total means no grade at all, not a D, and without a maximum there is nothing to
    // measure against.
    if (total == 0 || maxTotal <= 0)
        return {};
    // p = total / maxTotal * 100 compared unrounded: p >= bound exactly when
    // total * 100 >= bound * maxTotal.
    const auto atLeast = [&](qint64 bound) { return total * 100 >= bound * maxTotal; };
    // The bounds go from high to low, so the first one reached decides. 239.99 of 300 compares
    // 2399900 with 2400000 and stays a B, although scoreSheetTotals rounds its percent to 80.
    if (atLeast(80))
        return QStringLiteral("A");
    if (atLeast(60))
        return QStringLiteral("B");
    if (atLeast(50))
        return QStringLiteral("C");
    return QStringLiteral("D");
}

QString hundredthsText(qint64 hundredths)
{
    return platform::Money::fromCents(hundredths).toString(-1);
}

QString markText(const QVariant& mark)
{
    const std::optional<qint64> hundredths = hundredthsOf(mark);
    return hundredths ? hundredthsText(*hundredths) : QString();
}

db::BoundQuery scoreSheetSubjectsQuery()
{
    return {QStringLiteral("SELECT nsubjectid, ssubjectname FROM Subjects ORDER BY nsubjectid"), {}};
}

QList<ScoreSheetStudent> ScoreSheetStudents(db::Database& database, int yearId, int classId, const QString& division)
{
    // Takes each StudentClass row of the class and year whatever its promoted flag, unlike the
    // group lookup in PrintMarkList.
    QString sql = QStringLiteral("SELECT s.sAdmnNo, ") + kStudentNameScoreSheet
                  + QStringLiteral(" AS sname FROM Students s INNER JOIN StudentClass c ON c.sadmnno = s.sAdmnNo "
                                   "WHERE c.nYearID = ? AND c.nclassid = ?");
    QVariantList values{yearId, classId};
    // An empty division means the whole class. Condition and value are added together so that
    // placeholders and values stay in step.
    if (!division.isEmpty()) {
        sql += QStringLiteral(" AND c.cdivisionid = ?");
        values << division;
    }
    // The admission number settles the order of equal names. rankScoreSheet relies on this order
    // for students with equal totals.
    sql += QStringLiteral(" ORDER BY %1, s.sAdmnNo").arg(database.dialect().nameOrder(kStudentNameScoreSheet));
    QSqlQuery rows = database.exec(sql, values);
    QList<ScoreSheetStudent> students;
    // The number is trimmed because readSheetMarks looks students up by the trimmed number;
    // padding left on one side would lose the marks.
    while (rows.next())
        students.append({rows.value(0).toString().trimmed(), rows.value(1).toString()});
    return students;
}

namespace {

// The maximum and pass mark of each subject of the class's mark setup for the
// assessment type; where groups differ, the highest of each.
const QString kSubjectMaxima = QStringLiteral(
    "(SELECT nsubjectid, max(nmaxmark) AS nmaxmark, max(nminmark) AS nminmark FROM ExamMark "
    "WHERE nclassid = ? AND nexamtypeid = ? GROUP BY nsubjectid) em");

// The marks of the selection's heads: conditions on MarkSheetDet m and their values.
QString headConditions(const ScoreSheetSelection& selection, QVariantList& values)
{
    // Starts with a space and a bare condition, so the caller's text has to end in WHERE or AND.
    // The values go to the end of the list, so those for placeholders earlier in the caller's
    // query must already be there.
    QString sql = QStringLiteral(" m.nexamtypeid = ? AND m.nclassid = ? AND m.nyearid = ?");
    values << selection.examTypeId << selection.classId << selection.yearId;
    if (!selection.division.isEmpty()) {
        sql += QStringLiteral(" AND m.cdivisionid = ?");
        values << selection.division;
    }
    if (selection.subjectId) {
        sql += QStringLiteral(" AND m.nsubjectid = ?");
        values << *selection.subjectId;
    }
    return sql;
}

} // namespace

QList<SubjectMark> StudentScoreSheet(db::Database& database, const ScoreSheetSelection& selection, const QString& admnNo)
{
    // In the order of the placeholders: class and assessment type for the kSubjectMaxima subquery,
    // then the student. headConditions appends the rest while the text is put together.
    QVariantList values{selection.classId, selection.examTypeId, admnNo};
    // The subquery has one row per subject, so joining it cannot repeat a mark. As an inner join
    // it drops marks in subjects that have no setup for this class and assessment type.
    const QString sql = QStringLiteral("SELECT sj.ssubjectname, m.nmark, em.nmaxmark, em.nminmark FROM MarkSheetDet m "
                                       "INNER JOIN Subjects sj ON sj.nsubjectid = m.nsubjectid INNER JOIN ")
                        + kSubjectMaxima
                        + QStringLiteral(" ON em.nsubjectid = m.nsubjectid WHERE m.sadmnno = ? AND")
                        + headConditions(selection, values) + QStringLiteral(" ORDER BY %1, m.nsubjectid")
                              .arg(database.dialect().nameOrder(QStringLiteral("sj.ssubjectname")));
    QSqlQuery rows = database.exec(sql, values);
    QList<SubjectMark> marks;
    while (rows.next())
        marks.append({rows.value(0).toString(), rows.value(1), rows.value(2), rows.value(3)});
    return marks;
}

StudentSheetTotals StudentSheetTotal(const QList<SubjectMark>& rows)
{
    qint64 mark = 0;
    qint64 maximum = 0;
    qint64 minimum = 0;
    // A null mark adds 0, while the maximum and pass mark of its row still count in full.
    for (const SubjectMark& row : rows) {
        mark += hundredthsOrZero(row.mark);
        maximum += hundredthsOrZero(row.maxMark);
        minimum += hundredthsOrZero(row.minMark);
    }
    StudentSheetTotals totals{hundredthsText(mark), hundredthsText(maximum), hundredthsText(minimum), {}, {}};
    // With no rows the sums are zero but the averages stay blank, which also avoids a division by
    // zero. A row whose maximum is null still counts in the divisor.
    if (!rows.isEmpty()) {
        // The averages in shortest form, up to 15 significant digits (100 over three rows is 33.3333333333333).
        const auto average = [&](qint64 hundredths) {
            return QString::number(double(hundredths) / 100.0 / double(rows.size()), 'g', 15);
        };
        totals.averageMax = average(maximum);
        totals.averageMin = average(minimum);
    }
    return totals;
}

namespace {

// The subject columns: the class's subjects of the year that have a mark
// setup; their maximum marks added up (in hundredths), each column by subject.
qint64 readSheetSubjects(db::Database& database, const ScoreSheetSelection& selection, ClassScoreSheet& sheet,
                         QHash<int, int>& columnOf)
{
    // GROUP BY folds several ExamMark rows of a subject into one column with the highest values,
    // so maxima of 50 and 100 give 100. A subject without a setup for this assessment type gets no
    // column, and readSheetMarks then skips its marks.
    QString subjectSql = QStringLiteral(
        "SELECT cs.nsubjectid, max(em.nmaxmark), max(em.nminmark), sj.sshortname FROM ClassSubjects cs "
        "INNER JOIN Subjects sj ON sj.nsubjectid = cs.nsubjectid "
        "INNER JOIN ExamMark em ON em.nsubjectid = cs.nsubjectid AND em.nclassid = cs.nclassid "
        "WHERE cs.nclassid = ? AND cs.nyearid = ? AND em.nexamtypeid = ?");
    QVariantList subjectValues{selection.classId, selection.yearId, selection.examTypeId};
    if (selection.subjectId) {
        subjectSql += QStringLiteral(" AND cs.nsubjectid = ?");
        subjectValues << *selection.subjectId;
    }
    subjectSql += QStringLiteral(" GROUP BY cs.nsubjectid, sj.sshortname ORDER BY cs.nsubjectid");
    QSqlQuery subjects = database.exec(subjectSql, subjectValues);
    qint64 maxTotal = 0;
    while (subjects.next()) {
        ScoreSheetSubject subject{subjects.value(0).toInt(), subjects.value(3).toString(), subjects.value(1),
                                  subjects.value(2)};
        // Must come before the append: the size is then the index this subject is about to get.
        columnOf.insert(subject.subjectId, int(sheet.subjects.size()));
        maxTotal += hundredthsOrZero(subject.maxMark);
        // Overwritten on each pass, so after the loop these belong to the subject with the highest
        // id, or to the one chosen subject when selection.subjectId is set.
        sheet.lastMaxMark = hundredthsText(hundredthsOrZero(subject.maxMark));
        sheet.lastMinMark = hundredthsText(hundredthsOrZero(subject.minMark));
        sheet.subjects.append(subject);
    }
    sheet.maxTotal = hundredthsText(maxTotal);
    return maxTotal;
}

// Every mark of the selection at once; a student's first head found counts.
void readSheetMarks(db::Database& database, const ScoreSheetSelection& selection, const QHash<QString, int>& rowOf,
                    const QHash<int, int>& columnOf, ClassScoreSheet& sheet)
{
    QVariantList values;
    // The division comes last in the order and decides which head is first when a student has
    // marks in a subject under more than one division.
    const QString markSql = QStringLiteral("SELECT m.sadmnno, m.nsubjectid, m.nmark FROM MarkSheetDet m WHERE")
                            + headConditions(selection, values)
                            + QStringLiteral(" ORDER BY m.sadmnno, m.nsubjectid, m.cdivisionid");
    QSqlQuery marks = database.exec(markSql, values);
    QSet<QPair<int, int>> filled;
    while (marks.next()) {
        const auto row = rowOf.constFind(marks.value(0).toString().trimmed());
        const auto column = columnOf.constFind(marks.value(1).toInt());
        if (row == rowOf.cend() || column == columnOf.cend() || filled.contains({*row, *column}))
            continue;
        // Noted before the mark is read, so a null in the first head keeps the cell blank and a
        // later head does not replace it.
        filled.insert({*row, *column});
        ClassScoreRow& student = sheet.rows[*row];
        // A mark of 0 puts text in the cell but leaves the total alone, so a student with nothing
        // but zeros is totalled and ranked like one without marks.
        if (const std::optional<qint64> mark = hundredthsOf(marks.value(2))) {
            student.marks[*column] = hundredthsText(*mark);
            student.totalHundredths += *mark;
        }
    }
}

// Each row's total, percent, grade and the class average of its total.
void scoreSheetTotals(ClassScoreSheet& sheet, qint64 maxTotal)
{
    // Counts everyone listed, including students without marks.
    const qint64 classSize = sheet.rows.size();
    for (ClassScoreRow& row : sheet.rows) {
        // The student's own total divided by the class size, set even when the total is zero: 250
        // among 30 students is 25000 / 30, rounded to 833, which is 8.33.
        row.classAverage = fixedTwo(classSize > 0 ? quotientHalvesUp(row.totalHundredths, classSize) : 0);
        if (row.totalHundredths == 0)
            continue;
        row.total = hundredthsText(row.totalHundredths);
        // Without maxima the total still shows, but percent and grade stay blank; the division
        // below needs a maximum above 0.
        if (maxTotal <= 0)
            continue;
        // The factor is 100 for the percent times 100 for its two decimals: 237.50 of 300 is 23750
        // * 10000 / 30000, rounded to 7917, which is 79.17.
        row.percent = hundredthsText(quotientHalvesEven(row.totalHundredths * 10000, maxTotal));
        row.grade = ClassSheetGrade(row.totalHundredths, maxTotal);
    }
}

// Rows by total, highest first; equal totals share a rank, no total ranks 0.
void rankScoreSheet(ClassScoreSheet& sheet)
{
    // The stable sort leaves equal totals in the name order of ScoreSheetStudents. It moves rows,
    // so the positions in rowOf no longer hold afterwards and marks have to be read in before
    // this.
    std::stable_sort(sheet.rows.begin(), sheet.rows.end(), [](const ClassScoreRow& a, const ClassScoreRow& b) {
        return a.totalHundredths > b.totalHundredths;
    });
    int rank = 0;
    for (qsizetype index = 0; index < sheet.rows.size(); ++index) {
        ClassScoreRow& row = sheet.rows[index];
        if (row.totalHundredths == 0) {
            row.rank = QStringLiteral("0");
            continue;
        }
        // The rank rises by one for each new total and leaves no gap after a tie: totals 90, 90
        // and 80 rank 1, 1 and 2. Testing for index 0 first keeps the look at the previous row
        // inside the list.
        if (index == 0 || row.totalHundredths != sheet.rows[index - 1].totalHundredths)
            ++rank;
        row.rank = QString::number(rank);
    }
}

} // namespace

ClassScoreSheet BuildClassScoreSheet(db::Database& database, const ScoreSheetSelection& selection)
{
    ClassScoreSheet sheet;
    QHash<int, int> columnOf;
    const qint64 maxTotal = readSheetSubjects(database, selection, sheet, columnOf);

    const QList<ScoreSheetStudent> students =
        ScoreSheetStudents(database, selection.yearId, selection.classId, selection.division);
    QHash<QString, int> rowOf;
    for (const ScoreSheetStudent& student : students) {
        rowOf.insert(student.admnNo, int(sheet.rows.size()));
        ClassScoreRow row;
        row.admnNo = student.admnNo;
        row.name = student.name;
        // One blank cell per subject, so that readSheetMarks can write by column index. This is
        // why the subjects have to be read before the rows are made.
        row.marks = QStringList(sheet.subjects.size(), QString());
        sheet.rows.append(row);
    }
    readSheetMarks(database, selection, rowOf, columnOf, sheet);
    scoreSheetTotals(sheet, maxTotal);
    rankScoreSheet(sheet);
    return sheet;
}

report::ReportPreview* PrintMarkList(db::Database& database, report::ReportControl& control,
                                     const ScoreSheetSelection& selection, const QString& admnNo)
{
    // Looks for the student's row of the year with promoted = 'N'; the class is not part of the
    // lookup.
    const QVariant group =
        database.scalar(QStringLiteral("SELECT ngroupid FROM StudentClass WHERE sadmnno = ? AND nYearID = ? "
                                                 "AND promoted = 'N'"),
                                  {admnNo, selection.yearId});
    const int groupId = group.isValid() && !group.isNull() ? group.toInt() : 0;
    control.reset();
    control.setReportFileName(shell::reportFilePath(kMarkListFile));
    // The engine binds every value of the selection.
    QString formula = QStringLiteral("{vw_MarkSheet.sadmnno}='") + modMain::SqlQuote(admnNo)
                      + QStringLiteral("' and {vw_MarkSheet.nclassid}=%1 and {vw_MarkSheet.nyearid}=%2")
                            .arg(selection.classId)
                            .arg(selection.yearId);
    // With a division chosen, the group narrows the list only if one was found. Without a division
    // the group condition is always there, so a student with no group is matched against ngroupid
    // = 0.
    if (!selection.division.isEmpty()) {
        formula += QStringLiteral(" and {vw_MarkSheet.cdivisionid}='") + modMain::SqlQuote(selection.division)
                   + QStringLiteral("' and {vw_MarkSheet.nexamtypeid}=%1").arg(selection.examTypeId);
        if (groupId != 0)
            formula += QStringLiteral(" and {vw_MarkSheet.ngroupid}=%1").arg(groupId);
    } else {
        formula += QStringLiteral(" and {vw_MarkSheet.nexamtypeid}=%1 and {vw_MarkSheet.ngroupid}=%2")
                       .arg(selection.examTypeId)
                       .arg(groupId);
    }
    control.setSelectionFormula(formula);
    return shell::launchReport(control, QString());
}

report::ReportPreview* PrintScoreChart(report::ReportControl& control, const ScoreSheetSelection& selection,
                                       const std::optional<QString>& admnNo)
{
    QVariantList values;
    // The left joins keep a mark whose year or student row is missing; one without its subject,
    // class or assessment type row drops out. The text ends in WHERE for headConditions to carry
    // on.
    QString sql = QStringLiteral(
        "SELECT Subjects.ssubjectname, m.nmark, m.sadmnno, m.cdivisionid, ExamTypes.sexamtypename, "
        "Classes.sClassName, AcademicYear.speriod, "
        "%1 AS sname "
        "FROM MarkSheetDet m INNER JOIN Subjects Subjects ON Subjects.nsubjectid = m.nsubjectid "
        "INNER JOIN Classes Classes ON Classes.nclassid = m.nclassid "
        "INNER JOIN ExamTypes ExamTypes ON ExamTypes.nexamtypeid = m.nexamtypeid "
        "LEFT JOIN AcademicYear AcademicYear ON AcademicYear.nYearID = m.nyearid "
        "LEFT JOIN Students Students ON Students.sAdmnNo = m.sadmnno WHERE").arg(kChartName);
    sql += headConditions(selection, values);
    // No value means every student of the selection. An empty admission number is still a value
    // and would be used as a condition.
    if (admnNo) {
        sql += QStringLiteral(" AND m.sadmnno = ?");
        values << *admnNo;
    }
    // The admission number after the name keeps the marks of two students with the same name from
    // mixing within a division.
    sql += QStringLiteral(" ORDER BY m.cdivisionid, %1, m.sadmnno, Subjects.ssubjectname")
               .arg(modMain::gcnMain().dialect().nameOrder(kChartName));
    // A selection left from the last mark list would not go with a query of its own.
    control.reset();
    control.setReportFileName(shell::reportFilePath(kScoreChartFile));
    // The values travel beside the query and are not written into its text, so nothing needs
    // SqlQuote as it does in PrintMarkList.
    control.setSqlQuery(sql, values);
    return shell::launchReport(control, QString());
}

} // namespace report_cards
