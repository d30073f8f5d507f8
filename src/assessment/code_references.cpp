#include "assessment/code_references.h"

#include "platform/db/code_references.h"

namespace assessment {

void registerCodeReferences()
{
    db::registerCodeTable("ExamTypes", "nExamTypeid", "sExamTypeName", "assessment type");
    // A report card's comment of 0 is one typed, not one of the stored comments.
    db::registerCodeTable("Comments", "CommentID", "vComments", "comment", 0);
    db::registerCodeTable("Discipline", "DisciplineID", "Discipline", "discipline code");
    db::registerCodeTable("DisciplineLevel", "nLevelID", "vLevel", "discipline level");
    // A reception comment under topic 0 names a topic not on the list.
    db::registerCodeTable("RecpMstr", "SubTopicID", "SubTopicName", "reception topic", 0);

    db::registerCodeReference("ExamMark", "nexamtypeid", "ExamTypes", "mark setups");
    db::registerCodeReference("ExamMark", "nclassid", "Classes", "mark setups");
    db::registerCodeReference("ExamMark", "ngroupid", "Groups", "mark setups");
    db::registerCodeReference("ExamMark", "nsubjectid", "Subjects", "mark setups");
    db::registerCodeReference("SubGrade", "nClassId", "Classes", "target grades");
    db::registerCodeReference("SubGrade", "TermID", "Terms", "target grades");
    db::registerCodeReference("SubGrade", "nExamTypeID", "ExamTypes", "target grades");
    db::registerCodeReference("SubGrade", "nSubjectId", "Subjects", "target grades");
}

} // namespace assessment
