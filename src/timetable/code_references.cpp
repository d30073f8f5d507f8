#include "timetable/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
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
}

} // namespace timetable
