#pragma once

#include <QString>
#include <QVector>

// The timetable generator: plain code over the data of one class, so that the
// same data always gives the same week. Doubles are dealt out in turn, then
// singles one per subject per pass (never right after the same subject), then
// further passes for what is left over; a phase ends after a scan of the week
// that places nothing. The first division of each group is placed; every
// other division of the group takes the same cells, each period moved to the
// cell of the period placed two after it.
namespace timetable {

// A subject of a division's week: its weekly periods and double periods.
struct SubjectLoad {
    int subjectId = 0;
    QString shortName;
    int periods = 0;
    int doubles = 0;
};

// One division of the class and the subjects its group takes, in the order
// they are dealt out (subject id).
struct DivisionLoad {
    QString division;
    int group = 0;
    QVector<SubjectLoad> subjects;
};

// What the generator needs of one class: its week days, the grid columns of
// its teaching periods in day order (breaks left out), and its divisions.
struct ClassLoad {
    int classId = 0;
    QString className;
    int weekDays = 0;
    QVector<int> columns;
    QVector<DivisionLoad> divisions;
};

// One placed lesson: the division, the day (0 = Monday) and the grid column.
struct PlacedLesson {
    QString division;
    int day = 0;
    int column = 0;
    int subjectId = 0;
};

// A lesson that did not fit, with the reason in plain words.
struct LeftOutLesson {
    int classId = 0;
    QString className;
    QString division;
    int subjectId = 0;
    QString subject;
    int missing = 0;
    QString reason;
};

// The doubles of a subject of a placed division: wanted and placed.
struct DoublesPlaced {
    QString division;
    int subjectId = 0;
    int wanted = 0;
    int periods = 0;
    int placed = 0;
};

struct ClassTimetable {
    QVector<PlacedLesson> lessons;
    QVector<LeftOutLesson> leftOut;
    QVector<DoublesPlaced> doubles;
};

namespace reasons {
inline const QString kNoDoublePair = QStringLiteral("no free pair of neighbouring periods for a double");
inline const QString kNoSingle = QStringLiteral("no free period not right after the same subject");
inline const QString kWeekFull = QStringLiteral("more periods than the week holds");
inline const QString kNoTeacher = QStringLiteral("no teacher for a sub-subject this year");
inline const QString kNoDivisions = QStringLiteral("no divisions this year");
inline const QString kNoWeekDays = QStringLiteral("no week days set");
} // namespace reasons

ClassTimetable generateClass(const ClassLoad& load);

} // namespace timetable
