#pragma once

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVector>

namespace report_cards {

// A subject of a card or sheet with the teacher who takes it in the class.
struct SubjectTeacher {
    int subjectId = 0;
    QString subjectName;  // not stored
    int teacherCode = 0;  // Employee.Emp_Code; 0 when none
    QString teacherName;  // as the card or sheet shows it; not stored
};

// Gives each subject the first teacher `teachers` lists for it. Each row of
// `teachers` holds the subject id and the employee code, then the columns
// `nameOf` reads the teacher's name from. Subjects the rows do not name keep
// no teacher.
template <class Row, class NameOf>
void assignFirstListedTeachers(QVector<Row>& subjects, QSqlQuery& teachers, NameOf nameOf)
{
    QHash<int, qsizetype> position;
    for (qsizetype index = 0; index < subjects.size(); ++index)
        position.insert(subjects.at(index).subjectId, index);
    QSet<qsizetype> taught;
    while (teachers.next()) {
        const auto found = position.constFind(teachers.value(0).toInt());
        if (found == position.cend() || taught.contains(*found))
            continue;
        taught.insert(*found);
        Row& row = subjects[*found];
        row.teacherCode = teachers.value(1).toInt();
        row.teacherName = nameOf(teachers);
    }
}

} // namespace report_cards
