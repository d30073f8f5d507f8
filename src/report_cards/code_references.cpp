#include "report_cards/code_references.h"

#include "platform/db/code_references.h"

namespace report_cards {

namespace {

// The columns of a sheet's or card's head that name its class, division,
// term and assessment type.
void registerHeadReferences(const char* table, const char* division, const char* term, const char* users)
{
    db::registerCodeReference(table, "nClassID", "Classes", users);
    db::registerCodeReference(table, division, "Division", users);
    db::registerCodeReference(table, term, "Terms", users);
    db::registerCodeReference(table, "nExamTypeID", "ExamTypes", users);
}

// What the lines of a sheet or card name besides their subject.
enum LineNames { SubjectOnly = 0, Comment = 1, Teacher = 2 };

// The columns of a sheet's or card's lines that name their subject and, as
// `names` says, their stored comment and teacher.
void registerLineReferences(const char* table, int names, const char* users)
{
    db::registerCodeReference(table, "nSubjectID", "Subjects", users);
    if (names & Comment)
        db::registerCodeReference(table, "CommentID", "Comments", users);
    if (names & Teacher)
        db::registerCodeReference(table, "nTeacherID", "Employee", users);
}

} // namespace

void registerCodeReferences()
{
    // A list has no name of its own: a message names it by its number.
    db::registerCodeTable("m_TopicDetailsHdr", "nTopicID", "nTopicID", "list of topics covered");

    registerHeadReferences("ExamMarkHDR", "nDivisionID", "termID", "mark sheets");
    db::registerCodeReference("ExamMarkHDR", "ngroupid", "Groups", "mark sheets");
    db::registerCodeReference("ExamMarkHDR", "nSubjectID", "Subjects", "mark sheets");

    registerHeadReferences("PrimaryMarkHead", "nDivisionid", "Termid", "primary mark sheets");
    registerLineReferences("PrimaryMarkDetail", Teacher, "primary mark sheets");

    registerHeadReferences("PrimaryRepHdr", "nDivisionID", "termID", "report cards");
    db::registerCodeReference("PrimaryRepHdr", "nGroupID", "Groups", "report cards");
    registerLineReferences("PrimaryRepDet", Comment | Teacher, "report cards");

    registerHeadReferences("ReceptionMrkHD", "nDivisionID", "termID", "reception mark sheets");
    db::registerCodeReference("ReceptionMarkDetl", "nSubjTopicID", "RecpMstr", "reception mark sheets");

    registerHeadReferences("ReceptionRepHdr", "nDivisionid", "Termid", "reception reports");
    db::registerCodeReference("ReceptionRepHdr", "nGroupID", "Groups", "reception reports");
    registerLineReferences("ReceptionRepDet", Comment, "reception reports");

    registerHeadReferences("SecondaryMarkHeader", "nDivisionid", "Termid", "secondary mark sheets");
    registerLineReferences("SecondaryMarkDetail", Teacher, "secondary mark sheets");

    registerHeadReferences("SecNewRptCrdHead", "nDivisionID", "termID", "secondary report cards");
    registerLineReferences("SecNewRptCrdDetMain", Comment | Teacher, "secondary report cards");
    db::registerCodeReference("SecNewRptCrdDetWrkHabit", "nfkSubjectID", "Subjects", "secondary report cards");
    db::registerCodeReference("SecNewRptCrdDetTopicCvd", "nfkTopicIDHdr", "m_TopicDetailsHdr", "secondary report cards");

    db::registerCodeReference("m_TopicDetailsHdr", "nClassID", "Classes", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nTermId", "Terms", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nExamTypeID", "ExamTypes", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nSubjectID", "Subjects", "topics covered");

    db::registerCodeReference("WorkRecord", "nClassID", "Classes", "records of work");
    db::registerCodeReference("WorkRecord", "cDivision", "Division", "records of work");
}

} // namespace report_cards
