#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The newer secondary report card (tables SecNewRptCrdHead, SecNewRptCrdDetMain,
// SecNewRptCrdDetTopicCvd and SecNewRptCrdDetWrkHabit): one card per class,
// division, term, assessment type, year and student (the six values of a
// ReportCardKey), numbered by MarkID. Every statement on the four tables, and
// what the card's two windows read of the work habits and their targets.
namespace report_cards {

// One subject row of the card's grid, as a new card lists it, with the
// subject's teacher in the class division of the year, named as the grid
// shows it (secNewGridTeacherName). No teacher: code 0, an empty name.
using SecNewSubject = SubjectTeacher;

// The stored values of one subject of a card.
struct SecNewStoredLine {
    QString grade;        // cGrade; empty when null
    QString targetGrade;  // cTargetGrade; empty when null
    // The stored comment's text; empty when the row has none; for a comment
    // gone under an earlier release, its key in words (db::goneCodeName).
    QString commentText;
};

// A stored card: its id, the class teacher's comment and its subject rows.
struct SecNewStoredCard {
    int markId = 0;
    QString classTeacherComment;  // empty when null
    QHash<int, SecNewStoredLine> lines;  // by subject id
    // The subjects gone under an earlier release that the card's rows (its
    // subject rows or its work-habit grades) name, by id: no class lists
    // them, so the grid adds a row of each, named by the subject's words
    // (setStoredLineSubject), with the teacher its subject row names.
    QVector<SecNewSubject> goneSubjects;
};

// One grid row as the card saves it.
struct SecNewCardEntry {
    int subjectId = 0;
    int teacherCode = 0;  // 0: no teacher
    QString grade;
    QString targetGrade;
    QString commentText;  // the comment as shown; stored by the id of the comment of that text
    QString subjectName;  // as shown, for a refusal
};

// Why an entry cannot be saved as the grid shows it, naming the subject and
// what it lacks: a subject is stored only with both its achievement and its
// target grade, so one grade without the other, or a comment without the
// grades, is refused. Empty when the entry is whole or holds nothing.
QString secNewEntryRefusal(const SecNewCardEntry& entry, const QString& subjectName);

// A topic line recorded as covered: the list and the topic's number in it.
struct SecNewCoveredTopic {
    int topicListId = 0;
    int topicNumber = 0;
};

// The grid's teacher name: the title followed by a full stop and one blank,
// the other names followed by one blank, then the surname; a null part is
// left out with what follows it ("Mr. John Okello", "John Okello").
QString secNewGridTeacherName(const QVariant& title, const QVariant& otherNames, const QVariant& surname);

// The subjects of a new card: every subject whose main subject the class
// takes in the year, once, by subject id, each with its teacher of the class
// and division in that year (the lowest employee code when several teach it).
QVector<SecNewSubject> secNewCardSubjects(db::Database& database, int yearId, int classId, const QString& division);

// The grade letters of the class's level (ExamGrade), best band first, as id
// and name columns. Placeholder: the class id.
db::BoundQuery secNewGradeLettersQuery();

// The table of the cards' heads, whose stored cards of a gone division or
// assessment type the windows' lists reach (stored_sheet_lists.h).
QString secNewCardHeadTable();

// The id of the card stored under the key; nothing when there is none.
std::optional<int> findSecNewCardId(db::Database& database, const ReportCardKey& key);

// The card stored under the key; nothing when the student has none.
std::optional<SecNewStoredCard> findSecNewCard(db::Database& database, const ReportCardKey& key);

// Saves the card under the key in one transaction and returns its id. A new
// card takes the largest MarkID plus one, with the school record's head of
// secondary and principal (empty without a record); a stored card keeps its
// id and the class teacher's comment is rewritten. Each entry with both an
// achievement and a target grade is written (added when missing, updated
// otherwise; the comment 0 when its text names no stored comment); an empty
// entry leaves its stored row as it is. An entry secNewEntryRefusal refuses
// throws db::DbError with that refusal, nothing written. The key's class,
// term, assessment type and pupil shown (key.shown) are compared first with
// those their numbers name now (refuseReplacedCardEntries). Each topic not
// yet recorded on the card is recorded. Throws db::DbError, leaving nothing of
// the save, on any failure. A stored row of a subject gone under an earlier
// release is written again in place; the rows and work-habit grades of the
// subjects `takenOut` go.
int saveSecNewCard(db::Database& database, const ReportCardKey& key, const QString& classTeacherComment,
                   const QVector<SecNewCardEntry>& entries, const QVector<SecNewCoveredTopic>& topics,
                   const QList<int>& takenOut = {});

// One work habit of a year (m_WrkHabits).
struct SecNewWorkHabit {
    int habitId = 0;
    QString description;  // empty when null
};

// The work habits of the year, by id.
QVector<SecNewWorkHabit> yearWorkHabits(db::Database& database, int yearId);

// Every work-habit target as id and code columns (nWrkID, vWrkIDDesc), by id.
db::BoundQuery workHabitTargetsQuery();

// The work-habit grades of a subject on the card under the key, by habit id;
// empty when the student has no card.
QHash<int, QString> workHabitGrades(db::Database& database, const ReportCardKey& key, int subjectId);

// One work habit's grade as saved.
struct SecNewHabitGrade {
    int habitId = 0;
    QString description;  // the habit's description as shown
    QString grade;        // empty: no grade picked
};

// Saves the work-habit grades of a subject in one transaction and returns the
// card's id: the card's head is created when missing (as saveSecNewCard does,
// without the class teacher's comment); each habit's row is added, or its
// description and grade updated. The key's class, term, assessment type,
// pupil and subject shown (key.shown) are compared first with those their
// numbers name now (refuseReplacedCardEntries). Throws db::DbError, leaving
// nothing of the save, on any failure.
int saveWorkHabitGrades(db::Database& database, const ReportCardKey& key, int subjectId,
                        const QVector<SecNewHabitGrade>& grades);

} // namespace report_cards
