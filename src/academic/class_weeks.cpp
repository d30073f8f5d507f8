#include "academic/class_weeks.h"

#include "academic/class_year_tables.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/typed_number.h"
#include "shell/menu_tree.h"

#include <algorithm>
#include <map>
#include <set>

namespace academic {

namespace {

// The subjects of one class and group in a year, which the window saves as one list.
struct SubjectList {
    int yearId = 0;
    int classId = 0;
    int groupId = 0;
    auto operator<=>(const SubjectList&) const = default;
};

// A class subject of a class the change touches; `changed` when the change takes it.
struct ListedSubject {
    SubjectList list;
    int subjectId = 0;
    double hours = 0;
    bool changed = false;
};

bool changesColumn(const db::OrphanChange& change, const char* column)
{
    return change.group.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
}

// Where a row stands after the change, with its subject: nothing once taken out.
std::optional<std::pair<SubjectList, int>> afterChange(const ListedSubject& row, const db::OrphanChange& change)
{
    if (!row.changed)
        return std::pair{row.list, row.subjectId};
    if (change.gives("nsubjectid"))
        return std::pair{row.list, change.entry.toInt()};
    if (changesColumn(change, "ngroupid")) {
        // Take Out leaves them naming no group (0), the class's list when it is taught in none.
        SubjectList list = row.list;
        list.groupId = change.entry.isValid() ? change.entry.toInt() : 0;
        return std::pair{list, row.subjectId};
    }
    return std::nullopt;
}

// The lists of a gone class or group are no class's week any more.
bool ofTheGoneEntry(const SubjectList& list, const db::OrphanChange& change)
{
    const int gone = change.group.missingKey.trimmed().toInt();
    return (changesColumn(change, "ngroupid") && list.groupId == gone)
           || (changesColumn(change, "nclassid") && list.classId == gone);
}

// Every subject of the classes and years the change's rows stand in, by list and subject.
QVector<ListedSubject> subjectsOfTheClasses(db::Database& database, const db::OrphanChange& change)
{
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT s.nyearid, s.nclassid, s.ngroupid, s.nsubjectid, s.hoursperweek, "
                       "CASE WHEN (%1) THEN 1 ELSE 0 END "
                       "FROM (SELECT DISTINCT nyearid AS yearChanged, nclassid AS classChanged FROM ClassSubjects "
                       "WHERE (%1)) k "
                       "INNER JOIN ClassSubjects s ON s.nclassid = k.classChanged AND s.nyearid = k.yearChanged "
                       "ORDER BY s.nyearid, s.nclassid, s.ngroupid, s.nsubjectid")
            .arg(change.rows.sql),
        change.rows.params + change.rows.params);
    QVector<ListedSubject> subjects;
    subjects.reserve(rows.rows.size());
    for (const QVariantList& row : rows.rows)
        subjects.push_back({{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt()}, row.value(3).toInt(),
                            row.value(4).toDouble(), row.value(5).toInt() != 0});
    return subjects;
}

// The weeks of the classes the change's rows stand in, by class.
std::map<int, ClassWeek> weeksOfTheClasses(db::Database& database, const db::OrphanChange& change)
{
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT nclassid, nperiods, weekdays FROM Classes "
                       "WHERE nclassid IN (SELECT nclassid FROM ClassSubjects WHERE (%1))")
            .arg(change.rows.sql),
        change.rows.params);
    std::map<int, ClassWeek> weeks;
    for (const QVariantList& row : rows.rows)
        weeks.emplace(row.value(0).toInt(), ClassWeek{row.value(1), row.value(2)});
    return weeks;
}

// "JHS 1", or "the group "SCIENCE" of FORM 5".
QString listInWords(db::Database& database, const SubjectList& list)
{
    const QVariant name = className(database, list.classId);
    const QString ofClass =
        name.isValid() ? name.toString().trimmed() : db::goneCodeName(QStringLiteral("Classes"), list.classId);
    if (list.groupId == 0)
        return ofClass;
    const QVariant group =
        database.scalar(QStringLiteral("SELECT sgroupname FROM Groups WHERE ngroupid = ?"), {list.groupId});
    const QString ofGroup = group.isValid() ? QStringLiteral("the group \"%1\"").arg(group.toString().trimmed())
                                            : db::goneCodeName(QStringLiteral("Groups"), list.groupId);
    return QStringLiteral("%1 of %2").arg(ofGroup, ofClass);
}

QVector<double> hoursOf(std::vector<std::pair<int, double>> subjects)
{
    // Listed by subject, as the window lists them.
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const auto& one, const auto& other) { return one.first < other.first; });
    QVector<double> hours;
    for (const auto& subject : subjects)
        hours << subject.second;
    return hours;
}

// A list the change would leave off its week: the periods it would take, and those its week holds.
struct ShortWeek {
    SubjectList list;
    double periods = 0;
    int toFill = 0;
};

// What the office may do instead with class subjects of a gone group: a group
// with periods to spare, or, given one, Take Out, which leaves them naming no
// group.
QString groupWeekRoutes(const db::OrphanChange& change)
{
    return change.entry.isValid()
               ? QStringLiteral("give them a group whose subjects do not fill the week yet, or Take Out to leave them "
                                "naming no group")
               : QStringLiteral("give them a group whose subjects do not fill the week yet");
}

// Names every list left off its week, so that the office mends them all at once.
db::CodeRefusal weekRefusal(db::Database& database, const db::OrphanChange& change, const QVector<ShortWeek>& weeks)
{
    const QString rows = db::orphanGroupInWords(database, change.group);
    const QString doing =
        change.entry.isValid()
            ? QStringLiteral("Giving the %1 the %2").arg(rows, db::orphanEntryInWords(database, change.group, change.entry))
            : QStringLiteral("Taking out the %1").arg(rows);
    const QString mend =
        changesColumn(change, "ngroupid")
            ? groupWeekRoutes(change)
            : QStringLiteral("give them another subject here, or in %1 take the row out and enter subjects for its "
                             "periods, then Save")
                  .arg(shell::menuPath("mnuSetupClassSub"));
    QStringList left;
    for (const ShortWeek& week : weeks)
        left << QStringLiteral("%1 with %2 periods a week of its %3")
                    .arg(listInWords(database, week.list), QString::number(week.periods), QString::number(week.toFill));
    const QString lists = left.size() == 1 ? left.constFirst()
                                           : left.mid(0, left.size() - 1).join(QStringLiteral(", "))
                                                 + QStringLiteral(" and ") + left.constLast();
    return db::CodeRefusal(QStringLiteral("%1 would leave %2: %3: nothing is changed.").arg(doing, lists, mend));
}

} // namespace

std::optional<int> periodsToFill(const ClassWeek& week)
{
    if (week.periods.isNull() || week.days.isNull())
        return std::nullopt;
    return (week.periods.toInt() - 4) * week.days.toInt();
}

double periodsTaken(const QVector<double>& hours)
{
    double total = 0;
    for (const double subject : hours)
        total = ui::roundHalfEven(total + subject);
    return total;
}

void refuseUnfilledClassWeeks(db::Database& database, const db::OrphanChange& change)
{
    // The lists the rows stand in and move to, each locked as the window's
    // Save locks it, read again once locked until no other list is touched.
    QVector<ListedSubject> subjects;
    std::set<SubjectList> locked;
    for (;;) {
        subjects = subjectsOfTheClasses(database, change);
        QStringList more;
        for (const ListedSubject& row : subjects) {
            if (!row.changed)
                continue;
            std::set<SubjectList> touched{row.list};
            if (const auto after = afterChange(row, change))
                touched.insert(after->first);
            for (const SubjectList& list : touched)
                if (locked.insert(list).second)
                    more << classSubjectsLock(list.yearId, list.classId, list.groupId);
        }
        if (more.isEmpty())
            break;
        more.sort();
        db::lockNames(database, more);
    }
    std::map<SubjectList, std::vector<std::pair<int, double>>> before;
    std::map<SubjectList, std::vector<std::pair<int, double>>> after;
    for (const ListedSubject& row : subjects) {
        before[row.list].emplace_back(row.subjectId, row.hours);
        if (const auto moved = afterChange(row, change))
            after[moved->first].emplace_back(moved->second, row.hours);
    }
    const std::map<int, ClassWeek> weeks = weeksOfTheClasses(database, change);
    QVector<ShortWeek> offTheirWeek;
    for (const SubjectList& list : locked) {
        const auto week = weeks.find(list.classId);
        if (ofTheGoneEntry(list, change) || week == weeks.end())
            continue;
        const std::optional<int> toFill = periodsToFill(week->second);
        if (!toFill)
            continue;
        const double was = periodsTaken(hoursOf(before[list]));
        const double will = periodsTaken(hoursOf(after[list]));
        if (std::min<double>(was, *toFill) <= will && will <= std::max<double>(was, *toFill))
            continue;
        offTheirWeek.push_back({list, will, *toFill});
    }
    if (!offTheirWeek.isEmpty())
        throw weekRefusal(database, change, offTheirWeek);
}

} // namespace academic
