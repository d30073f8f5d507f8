#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// How evenly a week spreads each division's lessons and subjects over its
// days, as a timetabler reads the week he signs: days that differ by more
// than one lesson (two when the week does not divide evenly by its days), a
// subject with more lessons on a day than its weekly periods divided by the
// days (rounded up; a double counts once), a subject's doubles sharing a day,
// and more than two periods of a subject one after another (a break between
// them does not part them).
namespace timetable {

// A subject's weekly periods and doubles in a division.
struct BalanceSubject {
    int periods = 0;
    int doubles = 0;
};

// A taught period: the day (0 = Monday), the grid column and the subject.
struct BalancePeriod {
    int day = 0;
    int column = 0;
    QString subject;
};

// One division's week: its name as the timetabler reads it ("ONE A"), its
// days, the grid columns of its teaching periods in day order, its taught
// periods and its subjects (by the key its periods give).
struct DivisionWeek {
    QString name;
    int days = 0;
    QVector<int> columns;
    QVector<BalancePeriod> periods;
    QHash<QString, BalanceSubject> subjects;
};

// What is uneven, each fault once, as the summary names it: "ONE A: 7-4-4-6-7",
// "ONE A, MAT on MON: 3 lessons, at most 2", "ONE A, MAT on WED: 4 periods in a row",
// "ONE A, MAT on WED: 2 doubles".
struct WeekBalance {
    QStringList unevenDivisions;
    QStringList overLimit;
    QStringList longRuns;
    QStringList doublesSharingDay;
};

WeekBalance weekBalance(const QVector<DivisionWeek>& weeks);

// Whether lessons per day differ by more than the week allows: by more than
// one, or two when the lessons do not divide evenly by the days.
bool unevenDays(const QVector<int>& lessonsPerDay);

// The subject's most lessons on a day: its weekly periods divided by the
// days, rounded up, and at least one.
int lessonsADay(int periods, int days);

} // namespace timetable
