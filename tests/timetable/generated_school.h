#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "timetable/timetable_store.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>

// Schools made for the generator: classes of two or three divisions whose
// divisions take the same subjects from the same teachers; two neighbouring
// classes share a subject's teacher where the teacher's week holds both;
// a games teacher takes every division of four to six classes for 80-90 %
// of the week; a science lesson is physics and chemistry at once, each with
// its own teacher; the subjects of four periods or more begin with doubles;
// in every other class a class teacher takes the first period.
namespace generatedschool {

constexpr int kYear = 4;

struct Shape {
    int classes = 4;
    int divisions = 2;
    int days = 5;
    int periods = 8;     // teaching periods a day
    int breakAfter = 0;  // a break after this period of the day; 0 none
    int sharedClasses = 4;
    int slack = 0;       // periods a week a division has free
};

struct ClassSubject {
    int subjectId = 0;
    QString shortName;
    int periods = 0;
    int doubles = 0;
};

// What the school holds, for the checks.
struct School {
    Shape shape;
    int week = 0;                              // teaching periods a week
    QVector<int> classIds;
    QStringList divisions;
    QVector<ClassSubject> subjects;            // of every class (the games periods set per school)
    QHash<QString, int> mainOf;                // short name of a subject or sub-subject -> main subject id
    QHash<QString, int> teacherLoad;           // teacher code -> periods a week
    QSet<int> teachingColumns;                 // grid columns of the teaching periods
    int gamesLoad = 0;                         // periods a week of the games teacher of the first classes
    int lessons() const
    {
        int periods = 0;
        for (const ClassSubject& subject : subjects)
            periods += subject.periods;
        return periods * int(classIds.size()) * int(divisions.size());
    }
};

inline void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

inline School writeSchool(const Shape& shape)
{
    School school;
    school.shape = shape;
    school.week = shape.days * shape.periods;
    modMain::gnYearId = kYear;
    db::Database& database = modMain::gcnMain();

    // Periods: 1..P, with a break after period `breakAfter`.
    int number = 0;
    for (int period = 1; period <= shape.periods; ++period) {
        exec(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, ?)"),
             {++number, QStringLiteral("P%1").arg(number), QString::number(period)});
        school.teachingColumns.insert(number + 3);
        if (period == shape.breakAfter)
            exec(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, 'BREAK')"),
                 {++number, QStringLiteral("P%1").arg(number)});
    }

    // The subjects: games, then the others from a school's usual weights.
    const int games = std::max(1, int(std::lround(0.85 * school.week / double(shape.sharedClasses * shape.divisions))));
    school.gamesLoad = games * shape.sharedClasses * shape.divisions;
    int rest = school.week - shape.slack - games;
    const QVector<int> weights{6, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    school.subjects << ClassSubject{1, QStringLiteral("GAM"), games, 0};
    for (int i = 0; i < weights.size() && rest > 0; ++i) {
        const int periods = std::min(weights[i], rest);
        rest -= periods;
        const int doubles = (i == 0 || i == 1 || i == 3) && periods >= 4 ? 1 : 0;
        school.subjects << ClassSubject{i + 2, i == 2 ? QStringLiteral("SCI") : QStringLiteral("S%1").arg(i + 2, 2, 10, QLatin1Char('0')),
                                        periods, doubles};
    }
    for (const ClassSubject& subject : school.subjects) {
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
             {subject.subjectId, subject.shortName + QStringLiteral(" SUBJECT"), subject.shortName});
        school.mainOf.insert(subject.shortName, subject.subjectId);
    }
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(901, 'PHYSICS', 'PHY', 4), (902, 'CHEMISTRY', 'CHE', 4)"));
    school.mainOf.insert(QStringLiteral("PHY"), 4);
    school.mainOf.insert(QStringLiteral("CHE"), 4);

    for (int d = 0; d < shape.divisions; ++d)
        school.divisions << QString(QChar('A' + d));
    int teacher = 100;
    const auto newTeacher = [&] {
        ++teacher;
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', ?, ?, ?)"),
             {teacher, QStringLiteral("TEACHER"), QStringLiteral("NO %1").arg(teacher), QStringLiteral("T%1").arg(teacher - 100, 2, 10, QLatin1Char('0'))});
        return QString::number(teacher);
    };
    const int most = int(0.9 * school.week);
    QHash<int, QStringList> teachersOfPair; // subject -> teachers of the present pair of classes
    QString gamesTeacher;
    for (int c = 0; c < shape.classes; ++c) {
        const int classId = c + 1;
        school.classIds << classId;
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES (?, ?, 1, ?, ?)"),
             {classId, QStringLiteral("C%1").arg(classId), number, shape.days});
        for (const QString& division : school.divisions) {
            if (c == 0)
                exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {division});
            exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, 0)"),
                 {kYear, classId, division});
        }
        if (c % 2 == 0)
            teachersOfPair.clear();
        if (c % shape.sharedClasses == 0)
            gamesTeacher = newTeacher();
        for (const ClassSubject& subject : school.subjects) {
            exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek, doubleperiods, "
                                "doublenos) VALUES (?, ?, 0, ?, ?, ?, ?)"),
                 {kYear, classId, subject.subjectId, subject.periods, subject.doubles > 0 ? 1 : 0, subject.doubles});
            const int load = subject.periods * shape.divisions;
            QStringList teachers;
            if (subject.subjectId == 1) {
                teachers << gamesTeacher;
            } else {
                teachers = teachersOfPair.value(subject.subjectId);
                if (teachers.isEmpty() || school.teacherLoad.value(teachers.first()) + load > most) {
                    teachers = QStringList{newTeacher()};
                    if (subject.subjectId == 4)
                        teachers << newTeacher();
                    teachersOfPair.insert(subject.subjectId, teachers);
                }
            }
            const QVector<int> taught = subject.subjectId == 4 ? QVector<int>{901, 902} : QVector<int>{subject.subjectId};
            for (const QString& division : school.divisions)
                for (int k = 0; k < taught.size(); ++k)
                    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                                        "VALUES (?, ?, ?, ?, ?, 9)"),
                         {kYear, teachers[k], classId, division, taught[k]});
            for (const QString& code : teachers)
                school.teacherLoad[code] += load;
            // Every other class: the teacher of its fifth subject is the class
            // teacher of each division and takes the first period.
            if (c % 2 == 1 && subject.subjectId == 5)
                for (const QString& division : school.divisions)
                    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, ?, ?, ?, 'Y')"),
                         {kYear, classId, division, teachers.first()});
        }
    }
    Q_UNUSED(database);
    return school;
}

// The stored lessons of the school's classes, read back from its stored weeks.
using StoredLesson = timetable::LoadedEntry;
inline QVector<StoredLesson> storedLessons(const School& school)
{
    return timetable::storedEntries(modMain::gcnMain(), school.classIds);
}

// The faults of the stored weeks: a teacher twice in one period, a division
// with two subjects in one period, a lesson outside the teaching periods.
inline QStringList clashes(const School& school, const QVector<StoredLesson>& lessons)
{
    QStringList faults;
    QHash<QString, QString> teacherAt;
    QHash<QString, int> subjectAt;
    for (const StoredLesson& lesson : lessons) {
        const QString when = QStringLiteral("%1 %2").arg(lesson.day).arg(lesson.column);
        const QString where = QStringLiteral("C%1 %2").arg(lesson.classId).arg(lesson.division);
        if (!school.teachingColumns.contains(lesson.column))
            faults << QStringLiteral("%1 %2: not a teaching period").arg(where, when);
        if (!lesson.teacherCode.isEmpty()) {
            const QString key = lesson.teacherCode + QLatin1Char('|') + when;
            if (teacherAt.contains(key))
                faults << QStringLiteral("teacher %1 at %2 in %3 and %4").arg(lesson.teacherCode, when, teacherAt.value(key), where);
            teacherAt.insert(key, where);
        }
        const QString cell = where + QLatin1Char('|') + when;
        const int main = school.mainOf.value(lesson.subject, -1);
        if (subjectAt.contains(cell) && subjectAt.value(cell) != main)
            faults << QStringLiteral("%1 %2: two subjects").arg(where, when);
        subjectAt.insert(cell, main);
    }
    return faults;
}

// The faults against the school's rules: a lesson missing, a double not on
// two neighbouring periods, more of a subject on a day than its periods
// divided by the days (rounded up, a double counted once), a day with
// fewer lessons than its share of the week less one, a division's days
// further apart than one lesson (two when its week does not divide evenly
// by its days), more than two periods of a subject one after another.
inline QStringList broken(const School& school, const QVector<StoredLesson>& lessons)
{
    QStringList faults;
    // (class, division, subject) -> day -> sorted columns of its periods
    QMap<QString, QMap<QString, QSet<int>>> cells;
    for (const StoredLesson& lesson : lessons)
        cells[QStringLiteral("%1|%2|%3").arg(lesson.classId).arg(lesson.division).arg(school.mainOf.value(lesson.subject))][lesson.day]
            .insert(lesson.column);
    for (const int classId : school.classIds)
        for (const QString& division : school.divisions)
            for (const ClassSubject& subject : school.subjects) {
                const QString key = QStringLiteral("%1|%2|%3").arg(classId).arg(division).arg(subject.subjectId);
                const QString name = QStringLiteral("C%1 %2 %3").arg(classId).arg(division, subject.shortName);
                int total = 0;
                int pairs = 0;
                const int most = (subject.periods + school.shape.days - 1) / school.shape.days;
                const auto& days = cells.value(key);
                for (auto day = days.cbegin(); day != days.cend(); ++day) {
                    QList<int> columns(day.value().begin(), day.value().end());
                    std::sort(columns.begin(), columns.end());
                    total += int(columns.size());
                    int placements = 0;
                    for (int i = 0; i < columns.size();) {
                        int run = 1;
                        while (i + run < columns.size() && columns[i + run] == columns[i + run - 1] + 1)
                            ++run;
                        pairs += run / 2;
                        placements += subject.doubles > 0 ? (run + 1) / 2 : run;
                        i += run;
                    }
                    if (placements > most)
                        faults << QStringLiteral("%1: %2 on %3").arg(name).arg(placements).arg(day.key());
                }
                if (total != subject.periods)
                    faults << QStringLiteral("%1: %2 of %3 periods").arg(name).arg(total).arg(subject.periods);
                if (pairs < subject.doubles)
                    faults << QStringLiteral("%1: %2 of %3 doubles").arg(name).arg(pairs).arg(subject.doubles);
            }
    // Every day of a division's week has its share of the lessons.
    QMap<QString, QMap<QString, QSet<int>>> byDay;
    for (const StoredLesson& lesson : lessons)
        byDay[QStringLiteral("C%1 %2").arg(lesson.classId).arg(lesson.division)][lesson.day].insert(lesson.column);
    for (auto division = byDay.cbegin(); division != byDay.cend(); ++division) {
        int total = 0;
        for (const QSet<int>& day : division.value())
            total += int(day.size());
        const int share = total / school.shape.days;
        int least = total;
        int most = 0;
        for (int d = 0; d < school.shape.days; ++d) {
            const QString day = QStringList{"MON", "TUE", "WED", "THU", "FRI", "SAT"}.at(d);
            if (int(division.value().value(day).size()) < share - 1)
                faults << QStringLiteral("%1: %2 lessons on %3, %4 in the week").arg(division.key()).arg(division.value().value(day).size()).arg(day).arg(total);
            least = std::min(least, int(division.value().value(day).size()));
            most = std::max(most, int(division.value().value(day).size()));
        }
        if (most - least > (total % school.shape.days == 0 ? 1 : 2))
            faults << QStringLiteral("%1: days of %2 to %3 lessons").arg(division.key()).arg(least).arg(most);
    }
    // No subject more than two periods one after another, a break between or not.
    QList<int> teaching(school.teachingColumns.begin(), school.teachingColumns.end());
    std::sort(teaching.begin(), teaching.end());
    QHash<QString, int> subjectAt; // class|division|day|position -> main subject
    for (const StoredLesson& lesson : lessons)
        subjectAt.insert(QStringLiteral("C%1 %2|%3|%4").arg(lesson.classId).arg(lesson.division, lesson.day).arg(teaching.indexOf(lesson.column)),
                         school.mainOf.value(lesson.subject));
    for (auto at = subjectAt.cbegin(); at != subjectAt.cend(); ++at) {
        const QString place = at.key().section(QLatin1Char('|'), 0, 1);
        const int position = at.key().section(QLatin1Char('|'), 2).toInt();
        const auto subjectOf = [&](int p) { return subjectAt.value(QStringLiteral("%1|%2").arg(place).arg(p), -1); };
        if (subjectOf(position + 1) == at.value() && subjectOf(position + 2) == at.value())
            faults << QStringLiteral("%1: subject %2 three periods in a row from period %3").arg(place).arg(at.value()).arg(position + 1);
    }
    return faults;
}

} // namespace generatedschool

Q_DECLARE_METATYPE(generatedschool::Shape)
