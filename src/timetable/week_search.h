#pragma once

#include <vector>

// The search that lays the lessons of many divisions into their weeks so that
// no division holds two lessons in one period and no teacher teaches two
// lessons at once; while the week allows, a subject is never taught more than
// two periods one after another, its doubles fall on different days and each
// division's days hold its even share of its week. Lessons are taken most constrained first; a lesson that
// finds no free period takes the period whose present lessons are fewest and
// least often moved, and those lessons go back to be placed again. The
// search is counted in steps, not in time, and draws its choices from a
// fixed seed: the same problem always gives the same weeks.
namespace timetable::search {

// A division's week: its days and the grid columns of its teaching periods
// in day order (two columns are neighbours when they follow each other).
struct Division {
    int days = 0;
    std::vector<int> columns;
};

// A subject of a division: no more than `perDay` lessons of it on one day
// and no more than `doublesPerDay` of its doubles while the week allows, the
// first period on `firstDays` days wished for, and its single lessons kept
// out of the day's last period when it also has doubles.
struct Course {
    int division = 0;
    int perDay = 1;
    int doublesPerDay = 0;
    int firstDays = 0;
    bool hasDoubles = false;
};

// One lesson: one period, or two neighbouring periods for a double; every
// teacher of it is busy while it is taught.
struct Lesson {
    int course = 0;
    int length = 1;
    std::vector<int> teachers;
};

// A period a teacher already teaches elsewhere (a stored week).
struct Busy {
    int teacher = 0;
    int day = 0;
    int column = 0;
};

struct Problem {
    std::vector<Division> divisions;
    std::vector<Course> courses;
    std::vector<Lesson> lessons;
    int teachers = 0;
    std::vector<Busy> busy;
};

// Why a lesson stayed out.
enum class Cause {
    Placed,
    WeekFull,          // the division has more periods to teach than its week holds
    TeacherOverFull,   // `teacher` has more lessons than the periods of his week
    NoPair,            // no two neighbouring free periods for a double
    TeacherBusy,       // `teacher` is busy in every period the division has free
    TeacherDoublesOverFull, // `teacher` has more doubles than his week has pairs of neighbouring periods
    NoPeriod,          // no clash-free period was found
};

struct Outcome {
    // Per lesson: the day and the slot (index into the division's columns)
    // of its first period; -1 when it stayed out.
    std::vector<int> day;
    std::vector<int> slot;
    std::vector<Cause> cause;
    std::vector<int> causeTeacher; // -1 when the cause names none
};

Outcome solve(const Problem& problem);

} // namespace timetable::search
