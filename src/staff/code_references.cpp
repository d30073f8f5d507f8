#include "staff/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "staff/class_teachers.h"
#include "staff/teacher_subjects.h"

namespace staff {

namespace {

// How messages name the staff tables' rows: by the teacher, and those naming
// a teacher by what the teacher is given.
void registerStaffRowWords()
{
    using db::RowWordsForm;
    shell::registerRowWords("ClassTeacher", shell::staffInWordsOfText("r.tempID"), RowWordsForm::Colon,
                            "mnuClassTeacher");
    shell::registerRowWordsOf("ClassTeacher", "tempID", academic::classDivisionInWords("r.nClassId", "r.cdivisionId"),
                              RowWordsForm::Of);
    shell::registerRowWords("TeacherSubjects", shell::staffInWordsOfText("r.tempid"), RowWordsForm::Of,
                            "mnuSubjectTeachers");
    shell::registerRowWordsOf("TeacherSubjects", "tempid",
                              academic::subjectInWords("r.nsubjectid") + " || ' in ' || "
                                  + academic::classDivisionInWords("r.nclassid", "r.divisionid"),
                              RowWordsForm::Colon);
    shell::registerRowWords("DirectorOfStudies", shell::staffInWordsOfText("r.tEmpID"), RowWordsForm::Colon, "mnuDS");
    shell::registerRowWordsOf("DirectorOfStudies", "tEmpID",
                              shell::nameInWords("Levels", "nLevelID", "vLevelName", "level", "r.nLevelID"),
                              RowWordsForm::Of);
    shell::registerRowWords("SelectAll",
                            shell::nameInWords("contribution", "ctbrnid", "ctbrnname", "contribution", "r.ctbrnID"),
                            RowWordsForm::Of, "mnuAllowContribution");
    shell::registerRowWordsOf("SelectAll", "ctbrnID",
                              shell::nameInWords("Allowances", "nallowanceid", "nallowance", "allowance", "r.nallowanceid"),
                              RowWordsForm::Colon);
}

// How the staff rows naming a gone entry are mended: from the list, a
// teacher's assignment given another teacher, class or division that exists,
// or taken out; a class teacher before the division's place in its class. No
// window deletes a class teacher or a director of studies: they are only
// given another.
void registerStaffMends()
{
    db::OrphanMend allowance = db::givenOrDeleted();
    allowance.deletedIn = QStringLiteral(
        "Employee PayRoll, Set Allowance For Contribution: choose the contribution, un-tick the allowance, then SAVE");
    db::registerOrphanMend("SelectAll", "*", allowance);
    db::OrphanMend classTeacher = db::givenOnly();
    classTeacher.check = checkClassTeacherMend;
    db::registerOrphanMend("ClassTeacher", "*", classTeacher);
    // A teacher's subjects of a gone class, division or subject go; Subject -
    // Teachers shows those of a gone subject or division and takes them out.
    // A teacher teaches a class division's subject once: the table keeps no
    // key of its own.
    const QStringList oneTeacherSubject{QStringLiteral("nyearid"), QStringLiteral("tempid"), QStringLiteral("nclassid"),
                                        QStringLiteral("divisionid"), QStringLiteral("nsubjectid")};
    const QString takenOut = QStringLiteral("Setup, Subject - Teachers: the Delete key on a row, then Save");
    db::OrphanMend ofGoneTeacher = db::givenOrDeleted();
    ofGoneTeacher.identity = oneTeacherSubject;
    ofGoneTeacher.check = lockGivenTeacherSubjects;
    ofGoneTeacher.deletedIn = takenOut;
    db::registerOrphanMend("TeacherSubjects", "tempid", ofGoneTeacher);
    db::OrphanMend ofGoneClass = db::deletedOnly();
    ofGoneClass.deletedIn = takenOut;
    db::registerOrphanMend("TeacherSubjects", "nclassid", ofGoneClass);
    db::OrphanMend teacherSubject = db::deletedOnly();
    teacherSubject.deletedIn = takenOut;
    teacherSubject.window = QStringLiteral(
        "Setup, Subject - Teachers, signed in to the rows' year: type the Teacher ID and press Enter; select the row "
        "that shows what no longer exists and press Delete to take it out, then Save");
    db::registerOrphanMend("TeacherSubjects", "divisionid", teacherSubject);
    db::registerOrphanMend("TeacherSubjects", "nsubjectid", teacherSubject);
    db::registerOrphanMend("DirectorOfStudies", "*", db::givenOnly());
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("contribution", "ctbrnid", "ctbrnname", "contribution");
    db::registerCodeTable("Allowances", "nallowanceid", "nallowance", "allowance");
    // A contribution's own allowances go with it (deleteContribution), so
    // the rows naming a contribution never keep it; the schema keeps them
    // from outliving it.
    db::registerCodeReference("SelectAll", "nallowanceid", "Allowances", "contribution allowances");
    db::registerSchemaReference("SelectAll", "ctbrnID", "contribution", "contribution allowances");
    db::registerCodeReference("ClassTeacher", "nClassId", "Classes", "class teachers");
    db::registerCodeReference("ClassTeacher", "cdivisionId", "Division", "class teachers");
    db::registerCodeReference("ClassTeacher", "tempID", "Employee", "class teachers");
    db::registerCodeReference("TeacherSubjects", "tempid", "Employee", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "nclassid", "Classes", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "divisionid", "Division", "teacher subjects");
    db::registerCodeReference("TeacherSubjects", "nsubjectid", "Subjects", "teacher subjects");
    // The level of a director of studies is kept by the schema and the
    // level's own lock (academic::lockStoredLevel).
    db::registerCodeReference("DirectorOfStudies", "tEmpID", "Employee", "directors of studies");
    db::registerSchemaReference("DirectorOfStudies", "nLevelID", "Levels", "directors of studies");
    registerStaffRowWords();
    registerStaffMends();
}

} // namespace staff
