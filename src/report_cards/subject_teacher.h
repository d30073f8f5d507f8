#pragma once

#include "platform/db/kept_rows.h"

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

// The subject a stored line names (its id set already): its name as found
// (`foundName`, trimmed), or, when the line names one gone under an earlier
// release (`foundKey` null: no subject of its id), the subject's words. True
// for a gone one: the line may be saved again as it stands or taken out.
template <class Row>
bool setStoredLineSubject(Row& row, const QVariant& foundKey, const QVariant& foundName)
{
    const bool gone = foundKey.isNull();
    row.subjectName = gone ? db::goneCodeName(QStringLiteral("Subjects"), row.subjectId) : foundName.toString().trimmed();
    return gone;
}

// The teacher a stored line names: the member of staff found (his code and
// name), or, when the line names one gone under an earlier release, that code
// by its words, so that the line is saved again as it stands; none for 0.
template <class Row>
void setStoredLineTeacher(Row& row, const QVariant& storedCode, const QVariant& foundCode, const QString& foundName)
{
    if (!foundCode.isNull()) {
        row.teacherCode = foundCode.toInt();
        row.teacherName = foundName;
    } else if (const int gone = storedCode.toInt(); gone > 0) {
        row.teacherCode = gone;
        row.teacherName = db::goneCodeName(QStringLiteral("Employee"), gone);
    }
}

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
