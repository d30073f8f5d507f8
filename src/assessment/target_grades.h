#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace assessment {

// The class, term and assessment type of one academic year that a set of
// target grades belongs to.
struct TargetGradeSelection {
    int classId = 0;
    int termId = 0;
    int examTypeId = 0;
    int yearId = 0;
    // The class, term and assessment type as the window showed them, which
    // a save compares with those their numbers name then.
    QVector<db::ShownEntry> shown = {};
};

// One subject's target grade; `sno` is the stored row's number, null for a
// subject whose grades were never stored for the selection.
struct TargetGrade {
    QString subject;
    QString grade;
    QVariant sno;
    int subjectId = 0;
};

// The target grade of each subject of a class (SubGrade).
struct TargetGrades {
    // nclassid, sclassname of every class in class order.
    static db::BoundQuery ClassChoices();
    // Termid, Term of the year's terms in term order.
    static db::BoundQuery TermChoices(int yearId);

    // The stored grades of the selection, or, before any are stored, the
    // class's subjects (the sub-subjects of its subjects) without grades; in
    // subject name order.
    static QList<TargetGrade> Of(db::Database& database, const TargetGradeSelection& selection);
    // Writes every grade of the selection, or none: a subject never stored
    // gets a new row (an empty grade kept as "-"), a stored one its new grade.
    static void Save(db::Database& database, const TargetGradeSelection& selection, const QList<TargetGrade>& grades);
    // The number of rows deleted.
    static int Delete(db::Database& database, const TargetGradeSelection& selection);
};

} // namespace assessment
