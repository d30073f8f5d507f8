#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVector>
#include <optional>

// The reception mark sheets (tables ReceptionMrkHD and ReceptionMarkDetl): one
// sheet per student, class, division, term, assessment type and year (the key
// of a report card), holding a comment per reception topic (RecpMstr) and four
// free texts. Every statement that loads, saves, deletes or prints one.
namespace report_cards {

// One topic row of a sheet: the topic's name as the grid shows it, the
// teacher's comment on it, and the topic's id (RecpMstr) the row was read or
// chosen with; 0 when the name alone says which topic.
struct ReceptionTopicComment {
    QString topic;
    QString comment;
    int topicId = 0;
};

// The four texts a sheet keeps beside its topics.
struct ReceptionSheetTexts {
    QString generalComments;  // Remark
    QString yearsReport;      // vYrsRep, "Early Years Report for"
    QString otherDetails;     // NextTerm
    QString classTeacher;     // vClassTeacher
};

struct ReceptionSheet {
    int markId = 0;
    ReceptionSheetTexts texts;  // trimmed; a null column reads empty
    QVector<ReceptionTopicComment> rows;
};

// The sheet stored under the key, with its rows in the order they were
// saved: each topic named as RecpMstr names it now, with its id (empty and 0
// for a topic not there), each comment as stored. Nothing when the key has no
// sheet.
std::optional<ReceptionSheet> findReceptionSheet(db::Database& database, const ReportCardKey& key);

// The same sheet with only the rows whose topic RecpMstr holds, by topic id,
// names and comments trimmed.
std::optional<ReceptionSheet> findReceptionSheetByTopic(db::Database& database, const ReportCardKey& key);

// Saves the sheet of the key and returns its id. The school's record (the
// head of secondary's and the principal's names, empty without a record) is
// read first; then, in one transaction, the new id is taken (the largest plus
// one, before the stored sheet goes, so a sheet re-saved under the largest id
// moves on to the next), the topics are found, the key's stored rows are
// deleted and its head takes the new id and texts in place (its keys, one
// gone under an earlier release among them, as they stand), or a new head is
// written; then the rows: texts trimmed, one row per given row in the given
// order, its topic the row's topic id, or without one the RecpMstr topic of
// that name (trimmed; case and trailing blanks ignored; 0 when none), and its
// comment trimmed. A topic deleted since the row named it refuses the save
// (db::CodeRefusal) unless the stored rows name it already, and so does a
// row's topic id given meanwhile to another topic than the one the row's
// name shows (db::refuseReplacedEntries). Throws
// db::DbError on any failure, keeping the stored sheet as it was.
int saveReceptionSheet(db::Database& database, const ReportCardKey& key, const ReceptionSheetTexts& texts,
                       const QVector<ReceptionTopicComment>& rows);

// Deletes the key's sheet, its rows with it, in one transaction; false when
// none is stored.
bool deleteReceptionSheet(db::Database& database, const ReportCardKey& key);

// The score sheet's work rows: this session's rows of tmpSecondaryRep are
// emptied and its card row is the stored sheet's (date of birth, days absent,
// term days, attendance; no class teacher: the sheet keeps its own). Returns
// the sheet's id, or 0 (no rows) when the key has none. On failure this
// session's rows are left empty and the failure is thrown.
int FillReceptionReportRow(db::Database& database, const ReportCardKey& key);

// The class teacher of a class division as the sheet names it, other names
// and surname (the year's class teacher first, then another year's); nothing
// when there is none or the code names no employee.
std::optional<QString> receptionClassTeacher(db::Database& database, int classId, const QString& division, int yearId);

// Columns sAdmnno, StudentName of every student, on the roll or not, of a
// class division in a year, by admission number; the name is the initials run
// into the first name, a space, the middle name, a space, the last name (a
// missing part empty). Placeholders, in order: year id, class id, division.
// The list reaches the stored sheets as sheetStudentsQuery does.
db::BoundQuery receptionSheetStudentsQuery();

} // namespace report_cards
