/*
 * Reads the choices offered for a printed timetable and turns stored lessons into rows of
 * tmpTimeTableRpt. Both fill functions take the same path: addLesson merges rows read in day and
 * period order into cells, emptyPeriods supplies the teaching periods left over, sortWeek orders
 * the two sets together and writeWeek inserts them along with the breaks. Each row carries the
 * session number handed in by fillWorkTable, and the report selects by session, so a fill has to
 * run before the report that reads it.
 */
#include "timetable/timetable_reports.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "staff/teachers.h"
#include "timetable/cell_text.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace timetable {

QVector<QPair<int, QString>> classesById(db::Database& database)
{
    QVector<QPair<int, QString>> classes;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"));
    while (rows.next())
        classes << qMakePair(rows.value(0).toInt(), rows.value(1).toString().trimmed());
    return classes;
}

QStringList reportDivisions(db::Database& database, int yearId, int classId)
{
    QStringList divisions;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT DISTINCT divisionid FROM ClassDivision WHERE classid = ? AND nyearid = ? ORDER BY divisionid"),
        {classId, yearId});
    while (rows.next())
        divisions << rows.value(0).toString().trimmed();
    return divisions;
}

QVector<QPair<QString, QString>> reportTeachers(db::Database& database)
{
    QVector<QPair<QString, QString>> teachers;
    // Emp_Code is cast to text because tempid is compared as text. A missing name part is left
    // out: with no other names the item reads " 101-Smith".
    QSqlQuery rows = database.exec(QStringLiteral(
        "SELECT e.Emp_Code, e.Other_Names, e.SurName FROM Employee e "
        "WHERE CAST(e.Emp_Code AS VARCHAR(20)) IN (SELECT DISTINCT tempid FROM TeacherSubjects) ORDER BY e.Emp_Code"));
    while (rows.next()) {
        QString item = QLatin1Char(' ') + rows.value(0).toString() + QLatin1Char('-');
        if (!rows.value(1).isNull())
            item += rows.value(1).toString().trimmed() + QLatin1Char(' ');
        if (!rows.value(2).isNull())
            item += rows.value(2).toString().trimmed();
        teachers << qMakePair(rows.value(0).toString(), item);
    }
    return teachers;
}

std::optional<QString> classTeacherName(db::Database& database, int yearId, int classId, const QString& division)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT tempID FROM ClassTeacher WHERE nClassId = ? AND cdivisionId = ? AND nyearid = ?"),
        {classId, division, yearId});
    // Only the first matching row counts; no row gives nullopt, and the caller then leaves the
    // teacher formula unset.
    if (!row.next())
        return std::nullopt;
    return staff::plainNameOfStoredCode(database, row.value(0).toString());
}

namespace {

// A line break inside a printed cell.
const QString kReportLineBreak = QStringLiteral("\n");

struct Period {
    int number = 0;
    QString time;
    QString description;
    // Set from the description by periods(). Breaks are kept out of the empty periods and get
    // their own row in writeWeek.
    bool isBreak = false;
};

QVector<Period> periods(db::Database& database)
{
    QVector<Period> list;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nPeriod, Fromto, vPrdDesc FROM ClassPeriod ORDER BY nPeriod"));
    while (rows.next()) {
        // The description is trimmed here, so a blank one counts as empty in emptyPeriods and
        // yields no cell there.
        Period period{rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString().trimmed(), false};
        period.isBreak = isBreakDescription(period.description);
        list << period;
    }
    return list;
}

// Only the test trims; text that is not blank comes back unchanged, with its spaces.
QString orDash(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

struct Cell {
    int day = 0;
    QString dayName;
    int period = 0;
    // One entry per lesson held at this day and period. An empty list is valid and prints as "-".
    QStringList lessons;
};

// Writes the cells, each with its period's time, and each break that has no
// row yet once, on Wednesday.
void writeWeek(db::Database& database, qint64 session, const QVector<Cell>& cells)
{
    const QVector<Period> list = periods(database);
    QMap<int, Period> byNumber;
    for (const Period& period : list)
        byNumber.insert(period.number, period);
    db::PreparedStatement insert = database.prepare(
        QStringLiteral("INSERT INTO tmpTimeTableRpt (nSessionId, sPeriod, sTime, sSub, sDay, ID) VALUES (?, ?, ?, ?, ?, ?)"));
    // Period numbers that already have a row on some day. A break among them gets no row of its
    // own below.
    QSet<int> used;
    for (const Cell& cell : cells) {
        const auto period = byNumber.constFind(cell.period);
        // A cell in a break, or in a period number that ClassPeriod lacks, is written without a
        // time.
        const QString time = period == byNumber.constEnd() || period->isBreak ? QString() : period->time;
        insert.exec({session, cell.period, time, orDash(cell.lessons.join(kReportLineBreak)), cell.dayName, cell.day});
        used.insert(cell.period);
    }
    for (const Period& period : list)
        if (period.isBreak && !used.contains(period.number))
            insert.exec({session, period.number, orDash(period.time), orDash(period.description), QStringLiteral("WEDNESDAY"), 3});
}

// Consecutive rows of one day and period make one cell.
void addLesson(QVector<Cell>& cells, int day, const QString& dayName, int period, const QString& lesson)
{
    // Only the last cell is compared, so rows must arrive sorted by day and period. Two rows for
    // day 1, period 2 in a row share one cell; with another period between them they would make
    // two.
    if (cells.isEmpty() || cells.last().day != day || cells.last().period != period)
        cells << Cell{day, dayName, period, {}};
    cells.last().lessons << lesson;
}

// A cell for every described teaching period of the first `days` days that
// the cells do not fill, holding the text given.
QVector<Cell> emptyPeriods(db::Database& database, int days, const QVector<Cell>& cells, const QString& text)
{
    // Keyed by day and period together, since a period taken on one day may be free on the next.
    QSet<QPair<int, int>> busy;
    for (const Cell& cell : cells)
        busy.insert(qMakePair(cell.day, cell.period));
    const QVector<Period> list = periods(database);
    QVector<Cell> empty;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT ID, sLongDay FROM DaysMstr WHERE ID <= ? ORDER BY ID"), {days});
    while (rows.next()) {
        const int day = rows.value(0).toInt();
        for (const Period& period : list)
            if (!period.isBreak && !period.description.isEmpty() && !busy.contains(qMakePair(day, period.number)))
                empty << Cell{day, rows.value(1).toString(), period.number, text.isEmpty() ? QStringList() : QStringList{text}};
    }
    return empty;
}

// The empty periods are appended after the lessons, so they have to be sorted into their places by
// day, then period.
void sortWeek(QVector<Cell>& cells)
{
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.day != b.day ? a.day < b.day : a.period < b.period; });
}

} // namespace

void fillDivisionWeek(db::Database& database, int classId, const QString& division)
{
    db::fillWorkTable(database, QStringLiteral("tmpTimeTableRpt"), [&](qint64 session) {
        QVector<Cell> cells;
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT ID, sLongDay, sPeriod, Sub FROM vTimeTable WHERE nClassId = ? AND cDivisionID = ? "
                           "ORDER BY ID, sPeriod, nEntry"),
            {classId, division});
        // The view's sPeriod runs 3 above the numbers of ClassPeriod, so 4 becomes period 1.
        // Without the shift, times, breaks and empty periods would be matched to the wrong period.
        while (rows.next())
            addLesson(cells, rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt() - 3,
                      rows.value(3).toString());
        // The class's other described teaching periods stand empty, so the week shows whole.
        const int weekDays = database.scalar(QStringLiteral("SELECT COALESCE(weekdays, 0) FROM Classes WHERE nclassid = ?"), {classId}).toInt();
        // With weekdays null or the class not found the count is 0. Lessons stored on days beyond
        // the count are still printed, as the limit applies to the empty periods only.
        cells += emptyPeriods(database, weekDays, cells, {});
        sortWeek(cells);
        writeWeek(database, session, cells);
    });
}

void fillTeacherWeek(db::Database& database, const QString& teacherCode)
{
    db::fillWorkTable(database, QStringLiteral("tmpTimeTableRpt"), [&](qint64 session) {
        QVector<Cell> cells;
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT v.ID, v.sLongDay, v.sPeriod, v.sShortName, "
                           "COALESCE(NULLIF(TRIM(c.sclassname), ''), CAST(v.nClassID AS VARCHAR(10))), v.cDivisionID "
                           "FROM vTeacherTimeTable v LEFT JOIN Classes c ON c.nclassid = v.nClassID "
                           "WHERE v.tEmpID = ? ORDER BY v.ID, v.sPeriod, v.nClassID, v.cDivisionID, v.nEntry"),
            {teacherCode});
        while (rows.next()) {
            const QString subject = rows.value(3).toString().trimmed();
            // Subject MAT for class 5, division A gives "MAT", a line break and " 5  -  A".
            // Without a subject it stays on one line as "- 5  -  A".
            const QString lesson = (subject.isEmpty() ? QStringLiteral("-") : subject + kReportLineBreak) + QLatin1Char(' ')
                                   + rows.value(4).toString() + QStringLiteral("  -  ") + rows.value(5).toString().trimmed();
            // Lessons the teacher holds in several classes at the same time land in one cell, in
            // class and division order from the query.
            addLesson(cells, rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt() - 3, lesson);
        }
        // Free periods on the school's days: Monday to the longest week of any class.
        const int schoolDays = std::max(5, database.scalar(QStringLiteral("SELECT max(weekdays) FROM Classes")).toInt());
        // The day count is at least 5, even when no class has weekdays set; a class with 6 raises
        // it to 6 for every teacher.
        QVector<Cell> withFree = cells + emptyPeriods(database, schoolDays, cells, QStringLiteral("FREE"));
        sortWeek(withFree);
        writeWeek(database, session, withFree);
    });
}

QString sessionParameter(db::Database& database)
{
    // For session 42 this gives "@SessionId;42;TRUE".
    return QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(database));
}

QString divisionWeekQuery()
{
    // The work table holds no division, so the first placeholder returns it as a column. The left
    // join keeps rows whose period is not in ClassPeriod, and their heading falls back to the
    // number, as it does for a blank description: period 7 is then headed "7".
    return QStringLiteral("SELECT t.sPeriod, t.sTime, t.sSub, t.sDay, t.ID, CAST(? AS VARCHAR(4)) AS cdivisionid, "
                          "COALESCE(NULLIF(TRIM(p.vPrdDesc), ''), CAST(t.sPeriod AS VARCHAR(10))) AS sHead "
                          "FROM tmpTimeTableRpt t LEFT JOIN ClassPeriod p ON p.nPeriod = t.sPeriod "
                          "WHERE t.nSessionId = ? ORDER BY t.ID, t.sPeriod");
}

} // namespace timetable
