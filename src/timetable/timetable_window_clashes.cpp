// Teachers in two places at once after a hand change, and before a save:
// the lessons of the grid and the stored weeks of the classes not in it.
#include "timetable/timetable_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "timetable/timetable_store.h"

#include <QMap>
#include <QTableWidget>

namespace timetable {

namespace {

// Finds teachers who would stand in two places in the same period. teacherPlaces reads the lessons
// shown in the grid and storedPlaces those of classes outside it, both as TeacherPlace records
// that can be compared. clashesOf checks one cell and keepDespiteClash puts its findings to the
// user, while gridClashes goes through the whole grid. Classes in the grid are left out of the
// stored weeks, so their lessons are judged as they now stand on screen.
const QString kTimetableWindowClashesTitle = QStringLiteral("TIMETABLE");

QString dayName(const QString& dayCode)
{
    static const QStringList names{QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                   QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday")};
    // Codes and names are paired by position, so both lists must keep the same order. A code that
    // is not found, or lies past the last name, is returned unchanged.
    const int day = dayCodes().indexOf(dayCode);
    return day >= 0 && day < names.size() ? names[day] : dayCode;
}

// One lesson of a teacher: who, when and where.
struct Taught {
    QString teacher;
    QString shortName;
    QString day;
    int column = 0;
    QString place;
};

} // namespace

QString frmTimeTableold::periodName(int column) const
{
    for (const PeriodColumn& period : m_columns)
        if (period.column == column && !period.description.isEmpty())
            return period.description;
    // Without a description the number is counted from the column: column 4 becomes "1".
    return QString::number(column - 3);
}

// Gives each class once, however many rows it has, and passes over rows without a positive class
// id. storedPlaces uses the result as the classes to leave out.
QVector<int> frmTimeTableold::gridClassIds() const
{
    QVector<int> classIds;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId > 0 && !classIds.contains(laid.classId))
            classIds << laid.classId;
    return classIds;
}

// Every lesson of a teacher in the grid (row given: that cell only) and in
// the stored weeks of the classes not in the grid.
QVector<frmTimeTableold::TeacherPlace> frmTimeTableold::teacherPlaces(int onlyRow, int onlyColumn) const
{
    // The name is collected beforehand from the rows that carry one, so a lesson on a row without
    // it can still name its class.
    QHash<int, QString> classNames;
    for (const LayoutRow& laid : m_layout)
        if (!laid.className.isEmpty())
            classNames.insert(laid.classId, laid.className);
    QVector<TeacherPlace> places;
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        const int row = i + kFirstClassRow;
        // Rows without a day hold no lessons. A negative onlyRow or onlyColumn means no
        // restriction.
        if (laid.dayIndex < 0 || (onlyRow >= 0 && row != onlyRow))
            continue;
        for (int column = kFirstPeriodColumn; column < flxTimeTable->columnCount(); ++column) {
            if (onlyColumn >= 0 && column != onlyColumn)
                continue;
            for (const TeacherEntry& entry : entriesAt(row, column)) {
                // The code identifies a teacher; failing that, the short name in capitals behind a
                // "#", so "ab" and "AB" both become "#AB" and are not taken for a code. An entry
                // with neither is skipped.
                const QString who = entry.teacherCode.isEmpty() ? (entry.entry.teacher.isEmpty() ? QString() : QLatin1Char('#') + entry.entry.teacher.toUpper())
                                                                : entry.teacherCode;
                if (!who.isEmpty())
                    places << TeacherPlace{who, entry.entry.teacher, laid.day, column, row,
                                           QStringLiteral("%1 %2").arg(classNames.value(laid.classId), laid.blockDivision)};
            }
        }
    }
    return places;
}

QVector<frmTimeTableold::TeacherPlace> frmTimeTableold::storedPlaces() const
{
    QVector<TeacherPlace> places;
    ui::runShowingFailure(
        [&] {
            for (const TeacherLesson& lesson : storedTeacherLessons(modMain::gcnMain(), gridClassIds()))
                places << TeacherPlace{lesson.teacherCode, QString(), lesson.day, lesson.column, -1,
                                       QStringLiteral("%1 %2").arg(lesson.className, lesson.division)};
        },
        kTimetableWindowClashesTitle, ui::MsgIcon::Critical);
    return places;
}

// Compares the teachers of one cell with the lessons of the same column, in the grid and in the
// stored weeks. A cell without teachers returns early and spares the read of the stored weeks.
QStringList frmTimeTableold::clashesOf(int row, int column) const
{
    QStringList lines;
    const QVector<TeacherPlace> here = teacherPlaces(row, column);
    if (here.isEmpty())
        return lines;
    const QVector<TeacherPlace> others = teacherPlaces(-1, column) + storedPlaces();
    for (const TeacherPlace& mine : here)
        for (const TeacherPlace& other : others)
            if (other.row != row && other.teacher == mine.teacher && other.day == mine.day && other.column == column)
                lines << QStringLiteral("Teacher %1 already teaches %2 on %3 period %4.")
                             .arg(mine.shortName, other.place, dayName(mine.day), periodName(column));
    // A teacher named twice in one cell would otherwise give the same line twice.
    lines.removeDuplicates();
    return lines;
}

// Returns true at once when there is no clash. The lesson is already in the cell when the question
// is asked, so after false the caller has to undo it.
bool frmTimeTableold::keepDespiteClash(int row, int column)
{
    const QStringList lines = clashesOf(row, column);
    if (lines.isEmpty())
        return true;
    return ui::MsgBox(lines.join(QLatin1Char('\n')) + QStringLiteral("\nKeep this lesson here?"), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Question, kTimetableWindowClashesTitle)
           == ui::MsgAnswer::Yes;
}

QStringList frmTimeTableold::gridClashes() const
{
    // (teacher, day, column) -> the places, in grid order, then the stored weeks.
    QMap<std::tuple<int, int, QString>, QStringList> placesAt;
    QHash<QString, QString> shortNames;
    const QVector<TeacherPlace> grid = teacherPlaces(-1, -1);
    QSet<QString> gridTeachers;
    for (const TeacherPlace& place : grid) {
        gridTeachers.insert(place.teacher);
        shortNames.insert(place.teacher, place.shortName);
    }
    for (const TeacherPlace& place : grid + storedPlaces()) {
        // Teachers found only in the stored weeks are passed over, as nothing in this grid
        // concerns them.
        if (!gridTeachers.contains(place.teacher))
            continue;
        // The map sorts by this key, so the lines come out by day, then column, then teacher.
        QStringList& places = placesAt[std::make_tuple(int(dayCodes().indexOf(place.day)), place.column, place.teacher)];
        // The same class and division counts once, so two entries in one cell make no clash; it
        // takes two different places.
        if (!places.contains(place.place))
            places << place.place;
    }
    QStringList lines;
    for (auto it = placesAt.cbegin(); it != placesAt.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        const auto& [day, column, teacher] = it.key();
        lines << QStringLiteral("Teacher %1: %2, %3 period %4")
                     .arg(shortNames.value(teacher), it.value().join(QStringLiteral(" and ")),
                          dayName(dayCodes().value(day)), periodName(column));
    }
    return lines;
}

} // namespace timetable
