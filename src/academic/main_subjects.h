#pragma once

#include "platform/db/orphan_mends.h"

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

// The main subjects (Subjects rows with nMainId 0) and the sub-subjects under
// them (nMainId the main subject's id), as the subject setup and the class
// subjects windows read and write them.
namespace academic {

struct MainSubject {
    int id = 0;
    QString name;
    QVariant roomId;
};

struct SubSubject {
    int id = 0; // 0 for one not stored yet
    QString name;
    QString shortName;
};

// Every main subject, by id.
QVector<MainSubject> mainSubjectsOf(db::Database& database);
// The sub-subjects of a main subject, by id.
QVector<SubSubject> subSubjectsOf(db::Database& database, int mainId);
// Id and name of the main subjects other than the listed ids, by name.
db::BoundQuery mainSubjectsExceptQuery(db::Database& database, const QVariantList& listedIds);

// The declared length of Subjects.ssubjectname.
int subjectNameLength(db::Database& database);
// True when a subject other than `subjectId` has the name (trimmed, whatever the case).
bool subjectNameTaken(db::Database& database, const QString& name, int subjectId);
// The lowest id of a main subject with the name (trimmed, whatever the case); 0 when none.
int mainSubjectNamed(db::Database& database, const QString& name);

// What a save of the subject setup writes, all in one transaction.
struct MainSubjectSave {
    enum class Kind {
        Insert, // a new main subject under `name`
        AddTo,  // only sub-subjects, under the stored main subject `mainId`
        Rename  // the main subject `mainId` takes `name`
    };
    Kind kind = Kind::Insert;
    int mainId = 0;
    QString name;
    // Written when set: stored ones (still under the main subject) change
    // their name only, the others are added with the two flags.
    bool writeSubSubjects = false;
    QVector<SubSubject> subSubjects;
    bool lastPeriod = false;
    bool activity = false;
};
// Returns the main subject's id. Refused (db::CodeRefusal), with nothing
// written, when the stored main subject it adds to or renames was deleted
// meanwhile.
int saveMainSubject(db::Database& database, const MainSubjectSave& save);

// Inside the list's change of sub-subjects naming a gone main subject, before
// it writes: a sub-subject is given a main subject only, as Setup, Subject
// builds sub-subjects under a main one (db::CodeRefusal otherwise).
void checkMainSubjectMend(db::Database& database, const db::OrphanChange& change);

// A stored sub-subject goes at once, unless other rows name it (refused:
// db::CodeRefusal, or the schema's refusal of a reference).
void deleteSubSubject(db::Database& database, int id, int mainId);
// The sub-subjects of `mainIds` and the subjects `subjectIds` go together or
// not at all: refused, with nothing deleted, while other rows name one of
// them (db::CodeRefusal, or the schema's refusal of a reference).
void deleteSubjects(db::Database& database, const QVector<int>& mainIds, const std::vector<int>& subjectIds);

} // namespace academic
