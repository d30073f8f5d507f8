#include "timetable/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace timetable {

namespace {

// How messages name the timetable's rows: a teacher's groups by the teacher,
// a stored timetable by its class and division.
void registerTimetableRowWords()
{
    using db::RowWordsForm;
    shell::registerRowWords("TeacherGroup", shell::staffInWordsOfText("r.tEmpID"), RowWordsForm::Of, "mnuSubjGroup");
    shell::registerRowWordsOf("TeacherGroup", "tEmpID",
                              academic::subjectInWords("r.nSubjectID") + " || ' in ' || "
                                  + academic::classInWords("r.nClassID"),
                              RowWordsForm::Colon);
    shell::registerRowWords("TimeTableHdr", academic::classDivisionInWords("r.nclassid", "r.cdivisionid"),
                            RowWordsForm::Of, "mnuTimeTable");
    // The lines of a timetable gone: by their day and period.
    shell::registerLineWords("TimeTableDet", "nfkTTHDR", "TimeTableHdr", "nTTHDR",
                             academic::classDivisionInWords("h.nclassid", "h.cdivisionid"), RowWordsForm::Of,
                             "trim(r.sDay) || ' period ' || CAST(r.sPeriod AS VARCHAR(10))", "mnuTimeTable");
}

// How the timetable's rows naming a gone entry are mended, from the list: a
// stored week of a gone class or division goes with its lessons; a lesson of
// a gone subject goes, leaving the period free; a lesson's gone teacher is
// taken off it, with the names the lesson kept of him, and the week shows the
// lesson with no teacher until one is set and saved.
void registerTimetableMends()
{
    db::OrphanMend week = db::deletedOnly();
    week.linesGoWith = QStringList{QStringLiteral("TimeTableDet")};
    week.deletedIn = QStringLiteral("Student, TimeTable Setter: Save, which replaces the stored weeks of the classes "
                                    "laid out");
    db::registerOrphanMend("TimeTableHdr", "*", week);
    db::OrphanMend lesson = db::deletedOnly();
    lesson.deletedIn = QStringLiteral("Student, TimeTable Setter: Clear on the lesson's cell, then Save");
    db::registerOrphanMend("TimeTableDet", "nSubjectID", lesson);
    db::registerOrphanMend("TimeTableDet", "nfkTTHDR", lesson);
    db::OrphanMend teacher;
    teacher.takeOut = db::OrphanTakeOut::ClearKey;
    teacher.clearedWith = QStringList{QStringLiteral("tShortName"), QStringLiteral("vName")};
    db::registerOrphanMend("TimeTableDet", "tempid", teacher);
    db::OrphanMend group = db::givenOrDeleted();
    group.deletedIn = QStringLiteral("Setup, Subject Groups: a double-click on the row, then Save");
    db::registerOrphanMend("TeacherGroup", "tEmpID", group);
    group.give = false;
    db::registerOrphanMend("TeacherGroup", "*", group);
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeReference("TeacherGroup", "nClassID", "Classes", "teacher groups");
    db::registerCodeReference("TeacherGroup", "nSubjectID", "Subjects", "teacher groups");
    db::registerCodeReference("TeacherGroup", "tEmpID", "Employee", "teacher groups");
    db::registerCodeReference("TimeTableHdr", "nclassid", "Classes", "stored timetables");
    db::registerCodeReference("TimeTableHdr", "cdivisionid", "Division", "stored timetables");
    db::registerCodeReference("TimeTableDet", "tempid", "Employee", "stored timetables");
    db::registerCodeReference("TimeTableDet", "nSubjectID", "Subjects", "stored timetables");
    // A stored timetable's lines go with it.
    db::registerCodeTable("TimeTableHdr", "nTTHDR", "nTTHDR", "stored timetable");
    db::registerSchemaReference("TimeTableDet", "nfkTTHDR", "TimeTableHdr", "stored timetables");
    registerTimetableRowWords();
    registerTimetableMends();
}

} // namespace timetable
