#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "report_cards/shown_card.h"
#include "report_cards/subject_teacher.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

// The report cards of the secondary classes (tables PrimaryRepHdr and
// PrimaryRepDet): every statement that loads or saves a card, and the lists
// and mark set-up the report-card windows read. Every window that writes a
// card writes it through these functions.
namespace report_cards {

// The natural key of a card: one card per class, division, term, student,
// assessment type and academic year.
struct ReportCardKey {
    int classId = 0;
    QString division;  // the division letter
    int termId = 0;
    QString admnNo;    // the admission number in its stored form
    int examTypeId = 0;
    int yearId = 0;
    // The class, term, assessment type and pupil as the window showed them,
    // which the save compares with those their numbers name then.
    ShownCard shown = {};
};

// The condition that finds a card's head row by its key, in any of the
// card tables (its columns named under `table` when given), and the key's
// values in the condition's order.
QString cardKeyCondition(const QString& table = QString());
QVariantList cardKeyValues(const ReportCardKey& key);

// One subject of a card, as loaded and as saved; the teacher named by other
// names, one space, surname.
struct CardSubjectRow : SubjectTeacher {
    // Loaded: the stored comment's id (0 when none) and its text (empty when the
    // id names no stored comment). Saved: the comment is the stored comment whose
    // text equals commentText (trimmed, case ignored), 0 when none or empty;
    // commentId is not read on saving.
    int commentId = 0;
    QString commentText;
    QString grade;        // empty when none
    QString targetGrade;  // empty when none
    QString effort;       // loaded only; the secondary card stores an empty effort
    bool subjectGone = false;  // setStoredLineSubject
};

// The six free texts of a card.
struct CardTexts {
    QString generalComments;     // Remark (saved trimmed)
    QString nextTerm;            // vNextTerm (saved as typed)
    QString nextTermBoarders;    // vNextTermB (saved as typed)
    QString dormitoryReport;     // VDormsrept (saved trimmed)
    QString directorReport;      // VDirectorRpt, the head of secondary studies' comment (saved trimmed)
    QString headOfSchoolReport;  // vHeadSchoolRpt (saved trimmed)
};

// A stored card: its id, its texts (from the head row, so a card without
// subject rows still shows them) and its subject rows by subject id.
struct StoredCard {
    int markId = 0;
    CardTexts texts;
    QVector<CardSubjectRow> rows;
};

// One row of a class's mark set-up (table ExamMark).
struct MarkSetupRow {
    int subjectId = 0;
    QString subjectName;  // trimmed
    double maxMark = 0;
    double minMark = 0;
};

// The id of the card stored under the key; nothing when there is none.
std::optional<int> findCardId(db::Database& database, const ReportCardKey& key);

// The card stored under the key, with every subject row (a row of a subject
// gone under an earlier release named by its words, setStoredLineSubject): a row whose comment
// is 0 or no longer stored shows an empty comment, a row without a teacher an
// empty teacher and code 0; empty stored texts read as empty. Nothing when the
// student has no card under the key.
std::optional<StoredCard> findCard(db::Database& database, const ReportCardKey& key);

// The subjects a new card lists: each sub-subject whose main subject the class
// takes in the key's year, once, by subject id; the target grade of the class,
// term, assessment type and year (empty when none); the teacher of the
// subject in the class and division, one of the key's year before any other
// year (empty and code 0 when none). Comments and grades are empty.
QVector<CardSubjectRow> defaultCardSubjects(db::Database& database, const ReportCardKey& key);

// Saves a secondary card in one transaction and returns its id. The card
// stored under the key keeps its id; a new card takes the largest id plus one.
// Every head column is written (group 0; the heads' names from the school's
// record, the head of secondary as section head); each given subject's
// comment, grade and target grade (a single space when empty), empty effort
// and teacher are written, the subject row added when missing (a stored row
// of a subject gone under an earlier release written again in place). Subject
// rows not given, and columns this card does not write, are left as they are;
// the rows of the subjects `takenOut` go.
// Throws db::DbError (and keeps the stored card as it was) on any failure,
// including a school without its record.
int saveSecondaryCard(db::Database& database, const ReportCardKey& key, const CardTexts& texts,
                      const QVector<CardSubjectRow>& rows, const QList<int>& takenOut = {});

// One subject of a secondary mark sheet as the student's card takes it.
struct CardSubjectGrade {
    int subjectId = 0;
    QString grade;        // the subject's target grade; empty when none
    int teacherCode = 0;  // 0 when none
};

// The secondary mark sheet's part of the student's card under the same key:
// on each given subject only the grade column (the target grade; a single
// space when empty) and the teacher are written, the subject row added when
// missing. The card's head, its other subjects and the other columns are left
// as they are. Returns the card's id; nothing, and nothing written, when the
// student has no card under the key. Runs inside the caller's transaction
// when one is open; throws db::DbError on any failure.
std::optional<int> saveSecondaryMarkGrades(db::Database& database, const ReportCardKey& key,
                                           const QVector<CardSubjectGrade>& subjects);
// The same, inside a save that has kept the teachers named already
// (refuseDeletedLineCodes).
std::optional<int> writeSecondaryMarkGrades(db::Database& database, const ReportCardKey& key,
                                            const QVector<CardSubjectGrade>& subjects);

// One subject's comment as the mark sheet with comments saves it.
struct CardSubjectComment {
    int subjectId = 0;
    int commentId = 0;  // 0: no comment chosen
};

// The mark sheet with comments' part of the student's card under the key, in
// one transaction: the general comment (Remark, trimmed) on the stored head,
// or a new head (the largest id plus one, group 0) holding the key and the
// comment only; each given subject's CommentID written, the subject row added
// when missing. The card keeps its id; its other head columns, its other
// subjects and the subject rows' other columns (grades, effort, teacher) are
// left as they are, but the rows of the subjects `takenOut`, which go.
// Returns the card's id; throws db::DbError, keeping the stored card as it
// was, on any failure.
int saveCardComments(db::Database& database, const ReportCardKey& key, const QString& remark,
                     const QVector<CardSubjectComment>& subjects, const QList<int>& takenOut = {});

// A teacher's name as the cards show it: the trimmed other names and one
// space, then the trimmed surname; a null part gives nothing.
QString cardTeacherName(const QVariant& otherNames, const QVariant& surname);

// The id the next new card would take now: the largest plus one, 1 for none.
int NextMarkId(db::Database& database);

// Mark set-up: when the assessment type and class have no ExamMark row at
// all, adds maximum 0 and minimum 0 for the group (0 for a class without
// groups) for each distinct subject the class takes in the year (a subject
// gone under an earlier release that its rows still name has none), in one
// transaction; returns the number of rows added (0 when the set-up existed
// or the class has no subjects).
int ChkExamType(db::Database& database, int examTypeId, int classId, int groupId, int yearId);

// The mark set-up of an assessment type, class and group, by subject id.
QVector<MarkSetupRow> markSetup(db::Database& database, int examTypeId, int classId, int groupId);

// Whether the class is a secondary class (its level above 2); false for a
// class without level or not stored.
bool isSecondaryClass(db::Database& database, int classId);

// The term of that name (trimmed, case ignored) in the year; nothing when the
// year has none.
std::optional<int> termIdInYear(db::Database& database, const QString& termName, int yearId);

// The first stored comment of each text as the database compares texts
// (trimmed, case ignored), by the text as given; an empty text or one that is
// not stored is left out (its id is 0).
QHash<QString, int> storedCommentIds(db::Database& database, const QStringList& texts);

// Columns CommentID, vComments of every stored comment, by id.
db::BoundQuery commentListQuery();

// Columns sAdmnno, Name of the students on the roll in a class division of a
// year, by admission number; the name is the initials run into the first
// name, a space, the middle name, a space, the last name (a missing part
// empty). Placeholders, in order: year id, class id, division letter; the
// values given fill them (a list filled later sets them as filter values).
db::BoundQuery cardStudentsQuery();
// The same list reaching the stored sheets of `heads` (stored_sheet_lists.h):
// the pupils of a sheet of a gone division or assessment type are listed
// where they stood when it was written, and none placed in a gone division.
db::BoundQuery sheetStudentsQuery(const QString& heads);
db::BoundQuery cardStudentsQuery(int yearId, int classId, const QString& division);

} // namespace report_cards
