#include "assessment/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace assessment {

namespace {

// How messages name the assessment setup's rows: by their class, those naming
// a class by their subject.
void registerAssessmentRowWords()
{
    using db::RowWordsForm;
    // A new assessment type's mark setups are made by its window.
    shell::registerRowWords("ExamMark", academic::classInWords("r.nclassid"), RowWordsForm::Of, "mnuExamTypes");
    shell::registerRowWordsOf("ExamMark", "nclassid", academic::subjectInWords("r.nsubjectid"), RowWordsForm::Of);
    // No window of the menu reaches the target grades.
    shell::registerRowWords("SubGrade", academic::classInWords("r.nClassId"), RowWordsForm::Of, nullptr);
    shell::registerRowWordsOf("SubGrade", "nClassId", academic::subjectInWords("r.nSubjectId"), RowWordsForm::Of);
    shell::registerRowWords("ExamGrade", "trim(r.cGrade)", RowWordsForm::Colon, "mnuGrading");
}

// How the assessment setup's rows naming a gone entry are mended, from the
// list: no window of the program deletes a mark setup or a target grade, so
// the list gives them another entry; Set Grader deletes a level's grade bands.
void registerAssessmentMends()
{
    db::registerOrphanMend("ExamMark", "*", db::givenOnly());
    db::registerOrphanMend("ExamMark", "nclassid", db::givenOnly());
    db::registerOrphanMend("ExamMark", "ngroupid", db::givenOrCleared());
    db::registerOrphanMend("SubGrade", "*", db::givenOnly());
    db::registerOrphanMend("SubGrade", "nClassId", db::givenOnly());
    db::OrphanMend bands = db::givenOrDeleted();
    bands.deletedIn = QStringLiteral("Setup, Set Grader: choose the level, right-click a grade band to take it out, "
                                     "then Save");
    db::registerOrphanMend("ExamGrade", "nLevelID", bands);
}

} // namespace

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
    // A level's grade bands; the level's deletion refuses while they stand
    // (clsLevels::Delete).
    db::registerSchemaReference("ExamGrade", "nLevelID", "Levels", "grade bands");
    registerAssessmentRowWords();
    registerAssessmentMends();
}

} // namespace assessment
