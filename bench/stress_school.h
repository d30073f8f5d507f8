#pragma once

#include "students/student_class.h"

#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace students {
class Student;
}

namespace stress {

struct Options;

// The school a stress run works on: students are admitted to the classes of
// the first year and promoted into the second.
inline constexpr int kYear = 1;
inline constexpr int kClasses = 6;
inline const QStringList kDivisions{QStringLiteral("A"), QStringLiteral("B")};

// Typed admission numbers are drawn from 70001 on and changed numbers from
// 80001 on; an anchor student numbered 100000 keeps automatic numbers above
// both, so that only typed and changed numbers collide with one another.
inline constexpr int kTypedBase = 70000;
inline constexpr int kRenumberBase = 80000;
inline const QString kAnchorNumber = QStringLiteral("100000");

// Makes the run's database: a new SQLite file in `folder` when the options
// name none (or ":memory:"), else the named file, which must hold no school
// yet; on PostgreSQL the run's own schema, made afresh. Migrates it and fills
// a small school. Gives the connection string the workers open. Throws
// std::runtime_error (a db::DbError included) with the reason.
QString prepareSchool(const Options& options, const QTemporaryDir& folder);

// Opens the program's shared connection on the run's database.
void openSchool(const QString& connection, const QString& schema);

// A new student as the admission window fills one, named by `token`, which
// stays with the student whatever number it is given later.
void fillNewStudent(students::Student& student, const QString& token);

// Admits the filled student, placed in the class, as the admission window
// saves: the student's rows and the class row in one transaction. An empty
// `typed` takes the next automatic number inside that transaction. Gives the
// number as stored. Throws on failure, having written nothing.
QString admit(students::Student& student, const QString& typed, const students::ClassPlacement& placement);

} // namespace stress
