/*
 * Keeps report cards, each one PrimaryRepHdr row with its subject rows in PrimaryRepDet tied by
 * MarkID, and the ExamMark rows that hold the maximum and minimum marks. A card is found through
 * cardKeyCondition and cardKeyValues, which must agree on their order. The full save takes its
 * locks, writes the header, then the subject rows, and removes lines last, all in one transaction;
 * narrower saves write only grades with teachers, or only comments. Loading uses outer joins, so a
 * stored line still appears when its subject, comment or teacher is gone. The remaining functions
 * answer small look-ups and build list queries.
 */
#include "report_cards/report_card.h"

#include "assessment/level_sections.h"
#include "report_cards/comment_card.h"
#include "report_cards/keyed_rows.h"
#include "report_cards/line_codes.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/stored_sheet_lists.h"
#include "report_cards/stored_text.h"
#include "report_cards/subject_teacher.h"
#include "staff/teachers.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <limits>

namespace report_cards {

namespace {

// Besides naming the table, this is joined with kMarkIdReportCard into the lock name
// "PrimaryRepHdr.MarkID", under which a save looks for its card and takes a new id.
const QString kCards = QStringLiteral("PrimaryRepHdr");
const QString kMarkIdReportCard = QStringLiteral("MarkID");
// Ids are read back with toInt, so none may exceed 2147483647.
constexpr qlonglong kLargestIdReportCard = std::numeric_limits<qint32>::max();
const QString kCardNotSaved = QStringLiteral("the report card is not saved.");

// A grade cell as stored: a single space stands for none.
QString storedGrade(const QString& grade)
{
    return grade.isEmpty() ? QStringLiteral(" ") : grade;
}

// A missing row and a null MarkID both count as no card. The save uses this to choose between
// updating and inserting.
std::optional<int> cardIdOf(db::Database& database, const ReportCardKey& key)
{
    const QVariant id = database.scalar(
        QStringLiteral("SELECT MarkID FROM PrimaryRepHdr WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

struct HeadsNames {
    QString sectionHead;
    QString headOfDepartment;
    QString principal;
};

// The heads in office as the school's record names them; a card is not saved
// without that record.
HeadsNames secondaryHeads(db::Database& database)
{
    // If several school records exist, the one with the lowest schoolid is used.
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT prnc_name, HOSName, HODName FROM SchoolInfo ORDER BY schoolid LIMIT 1"));
    if (!row.next())
        throw db::DbError::noCurrentRow();
    // The struct's order is section head, head of department, principal, while the query returns
    // the principal first; hence the indexes 1, 2, 0.
    return HeadsNames{trimmedText(row.value(1)), trimmedText(row.value(2)), trimmedText(row.value(0))};
}

} // namespace

// Finds the stored comment for each text, comparing trimmed forms through name_key; the lowest
// CommentID wins among duplicates. The result is keyed by the texts as given, so a caller can look
// up a row's text unchanged. For " Good", "Good" and an empty text, "Good" is asked once; if
// comments 7 and 12 both match, the first two texts map to 7 and the empty one is left out.
QHash<QString, int> storedCommentIds(db::Database& database, const QStringList& texts)
{
    QStringList asked;
    for (const QString& text : texts)
        if (const QString trimmed = trimBlanks(text); !trimmed.isEmpty() && !asked.contains(trimmed))
            asked << trimmed;
    QHash<QString, int> ids;
    // With nothing to ask, the VALUES list below would be empty, which is not valid SQL.
    if (asked.isEmpty())
        return ids;
    // One look-up for the whole card, however many subjects it has.
    const db::QueryRows found = database.readAll(
        QStringLiteral("SELECT t.column1, min(c.CommentID) FROM (VALUES %1) AS t JOIN Comments c "
                       "ON name_key(trim(c.vComments)) = name_key(t.column1) GROUP BY t.column1")
            .arg(QStringList(asked.size(), QStringLiteral("(CAST(? AS TEXT))")).join(QStringLiteral(", "))),
        QVariantList(asked.cbegin(), asked.cend()));
    // The query returns the asked text, not the stored comment's, so this look-up matches exactly
    // even where the stored spelling differs.
    QHash<QString, int> byTrimmed;
    for (const QVariantList& row : found.rows)
        byTrimmed.insert(row.at(0).toString(), row.at(1).toInt());
    // An unmatched text yields the default 0 and gets no entry, so an id in the result is never 0.
    for (const QString& text : texts)
        if (const int id = byTrimmed.value(trimBlanks(text)); id != 0)
            ids.insert(text, id);
    return ids;
}

std::optional<int> findCardId(db::Database& database, const ReportCardKey& key)
{
    return cardIdOf(database, key);
}

std::optional<StoredCard> findCard(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(
        QStringLiteral("SELECT MarkID, Remark, vNextTerm, vNextTermB, VDormsrept, VDirectorRpt, vHeadSchoolRpt "
                       "FROM PrimaryRepHdr WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    if (!head.next())
        return std::nullopt;
    StoredCard card;
    card.markId = head.value(0).toInt();
    card.texts.generalComments = trimmedText(head.value(1));
    card.texts.nextTerm = trimmedText(head.value(2));
    card.texts.nextTermBoarders = trimmedText(head.value(3));
    card.texts.dormitoryReport = trimmedText(head.value(4));
    card.texts.directorReport = trimmedText(head.value(5));
    card.texts.headOfSchoolReport = trimmedText(head.value(6));
    // Releases the header query before the subject query runs; everything needed from it has been
    // copied into the card.
    head.finish();

    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.CommentID, c.vComments, d.cGrade, d.cTargetGrade, "
                       "d.cEffort, d.nTeacherID, e.Emp_Code, e.Other_Names, e.SurName, s.nsubjectid "
                       "FROM PrimaryRepDet d "
                       "LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Comments c ON c.CommentID = d.CommentID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID "
                       "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
        {card.markId});
    while (rows.next()) {
        CardSubjectRow row;
        row.subjectId = rows.value(0).toInt();
        // Column 11 comes from Subjects and is null when the subject is gone, while column 0 is
        // the id stored on the card's line.
        row.subjectGone = setStoredLineSubject(row, rows.value(11), rows.value(1));
        const ShownComment comment = shownComment(rows.value(2), rows.value(3));
        row.commentId = comment.id;
        row.commentText = comment.text;
        row.grade = trimmedText(rows.value(4));
        row.targetGrade = trimmedText(rows.value(5));
        row.effort = trimmedText(rows.value(6));
        // Both teacher codes are passed: the one stored on the line and the one found in Employee,
        // which is null when no employee has that code.
        setStoredLineTeacher(row, rows.value(7), rows.value(8), cardTeacherName(rows.value(9), rows.value(10)));
        card.rows.append(row);
    }
    return card;
}

// Lists the subjects whose nMainId is one of the class's subjects, not the class's subjects
// themselves. If the class lists subject 4, then subjects 41 and 42 with nMainId 4 are returned.
// Each gets its target grade from SubGrade and, where one is found, a teacher; nothing is written.
QVector<CardSubjectRow> defaultCardSubjects(db::Database& database, const ReportCardKey& key)
{
    QVector<CardSubjectRow> subjects;
    {
        // The SubGrade conditions stand in the join and not in WHERE, so a subject without a
        // target grade is still listed. Class and year are bound twice, once for the grade and
        // once for the class's subjects. The enclosing block ends this query before the teacher
        // query starts.
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT s.nsubjectid, s.ssubjectname, g.sSubGrade FROM Subjects s "
                           "LEFT JOIN SubGrade g ON g.nSubjectId = s.nsubjectid AND g.nClassId = ? AND g.TermID = ? "
                           "AND g.nExamTypeID = ? AND g.nYearid = ? "
                           "WHERE s.nMainId IN (SELECT cs.nsubjectid FROM ClassSubjects cs "
                           "WHERE cs.nclassid = ? AND cs.nyearid = ?) "
                           "ORDER BY s.nsubjectid"),
            {key.classId, key.termId, key.examTypeId, key.yearId, key.classId, key.yearId});
        while (rows.next()) {
            CardSubjectRow row;
            row.subjectId = rows.value(0).toInt();
            row.subjectName = trimmedText(rows.value(1));
            row.targetGrade = trimmedText(rows.value(2));
            subjects.append(row);
        }
    }
    if (subjects.isEmpty())
        return subjects;

    // The teachers of the class division: the card's year first, then the
    // latest other year.
    QSqlQuery teachers = database.exec(
        QStringLiteral("SELECT t.nsubjectid, e.Emp_Code, e.Other_Names, e.SurName FROM TeacherSubjects t "
                       "JOIN Employee e ON %1 "
                       "WHERE t.nclassid = ? AND t.divisionid = ? "
                       "ORDER BY CASE WHEN t.nyearid = ? THEN 0 ELSE 1 END, t.nyearid DESC, e.Emp_Code")
            .arg(staff::namesEmployeeSql(database.dialect(), QStringLiteral("t.tempid"), QStringLiteral("e.Emp_Code"))),
        {key.classId, trimBlanks(key.division), key.yearId});
    // The row order decides who is assigned. For a card of 2020 the rows of 2020 come first, then
    // those of 2021, then 2018, and within a year the lowest Emp_Code leads.
    assignFirstListedTeachers(subjects, teachers, [](const QSqlQuery& teacher) {
        return cardTeacherName(teacher.value(2), teacher.value(3));
    });
    return subjects;
}

// Writes the whole card and returns its id. An existing card is updated under its old id,
// otherwise a new one is inserted. Lines in neither `rows` nor `takenOut` are not named in any
// write here.
int saveSecondaryCard(db::Database& database, const ReportCardKey& key, const CardTexts& texts,
                      const QVector<CardSubjectRow>& rows, const QList<int>& takenOut)
{
    QVector<int> shownTeachers;
    QVector<int> shownComments;
    QVector<int> shownSubjects;
    for (const CardSubjectRow& row : rows) {
        shownTeachers << row.teacherCode;
        shownComments << row.commentId;
        shownSubjects << row.subjectId;
    }
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, kCardNotSaved);
        // The codes are locked before refuseDeletedLineCodes checks them further down, so that the
        // outcome of the check still holds when the rows are written.
        lockLineCodes(database, shownTeachers, shownComments, shownSubjects);
        // The card is looked for under the lock its new id is taken under, so two
        // workstations saving one new card at once write it once.
        db::lockName(database, kCards + QLatin1Char('.') + kMarkIdReportCard);
        // Read anew on each save, so saving an old card again replaces the names on it with those
        // of the present heads.
        const HeadsNames heads = secondaryHeads(database);
        // These ten values follow the SET list of the update and also the end of the insert's
        // column list, from nGroupID on. The update adds MarkID for 11 values; the insert puts
        // seven key values in front for 17. A new column must go into the same place in all three.
        // The next-term texts are stored as given and trimmed only when findCard reads them.
        const QVariantList headValues{0,
                                      texts.nextTerm,
                                      texts.nextTermBoarders,
                                      trimBlanks(texts.generalComments),
                                      heads.sectionHead,
                                      heads.headOfDepartment,
                                      heads.principal,
                                      trimBlanks(texts.dormitoryReport),
                                      trimBlanks(texts.directorReport),
                                      trimBlanks(texts.headOfSchoolReport)};

        int markId = 0;
        if (const std::optional<int> stored = cardIdOf(database, key)) {
            markId = *stored;
            QVariantList values = headValues;
            values.append(markId);
            database.exec(QStringLiteral("UPDATE PrimaryRepHdr SET nGroupID = ?, vNextTerm = ?, vNextTermB = ?, "
                                         "Remark = ?, vSectionHeadName = ?, vHODName = ?, vPrincipalName = ?, "
                                         "VDormsrept = ?, VDirectorRpt = ?, vHeadSchoolRpt = ? WHERE MarkID = ?"),
                          values);
        } else {
            markId = db::nextId(database, kCards, kMarkIdReportCard, kLargestIdReportCard);
            // The admission number comes before the term here, the reverse of cardKeyValues, so
            // that list cannot be reused for the insert.
            QVariantList values{markId, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId};
            values.append(headValues);
            database.exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, "
                                         "nExamTypeID, nYearID, nGroupID, vNextTerm, vNextTermB, Remark, "
                                         "vSectionHeadName, vHODName, vPrincipalName, VDormsrept, VDirectorRpt, "
                                         "vHeadSchoolRpt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values);
        }

        if (!rows.isEmpty()) {
            QStringList comments;
            for (const CardSubjectRow& row : rows)
                comments << row.commentText;
            const QHash<QString, int> commentIds = storedCommentIds(database, comments);
            // Both lists get one entry per row, in row order; the write loop below relies on that
            // when it takes the comment id by index.
            QVector<int> teachers;
            QVector<int> writtenComments;
            for (const CardSubjectRow& row : rows) {
                teachers << row.teacherCode;
                writtenComments << writtenCommentId(database, commentIds, row.commentText, row.commentId, kCardNotSaved);
            }
            // Read before any line is written, so it describes the card as it stood before this
            // save.
            const StoredLineCodes stored =
                storedLineCodes(database, QStringLiteral("PrimaryRepDet"), markId, QStringLiteral("CommentID"));
            refuseDeletedLineCodes(database, teachers, writtenComments, kCardNotSaved, {}, stored);
            KeyedRowWriter writer(database, QStringLiteral("PrimaryRepDet"),
                                  {"CommentID", "cGrade", "cTargetGrade", "cEffort", "nTeacherID"}, {"MarkID", "nSubjectID"});
            writer.writeInPlace(QStringLiteral("nSubjectID"), stored.goneSubjects);
            for (qsizetype at = 0; at < rows.size(); ++at) {
                const CardSubjectRow& row = rows.at(at);
                const int commentId = writtenComments.at(at);
                // The values follow the writer's columns: five stored values, then the two keys.
                // The effort is an empty but non-null string, because Qt binds a null QString as
                // NULL.
                writer.write({commentId, storedGrade(row.grade), storedGrade(row.targetGrade), QString(QLatin1String("")),
                              row.teacherCode, markId, row.subjectId});
            }
            writer.finish();
        }
        // Stands outside the check for empty rows, so a save that gives no rows can still remove
        // lines.
        takeOutSheetLines(database, QStringLiteral("PrimaryRepDet"), markId, takenOut);
        database.announceChange(kCards);
        database.announceChange(QStringLiteral("PrimaryRepDet"));
        return markId;
    });
}

// Locks and checks the teachers and subjects, then calls writeSecondaryMarkGrades inside the same
// transaction. The transaction opened there is therefore nested in this one.
std::optional<int> saveSecondaryMarkGrades(db::Database& database, const ReportCardKey& key,
                                           const QVector<CardSubjectGrade>& subjects)
{
    return db::runInTransaction(database, [&]() -> std::optional<int> {
        QVector<int> teachers;
        QVector<int> subjectIds;
        for (const CardSubjectGrade& subject : subjects) {
            teachers << subject.teacherCode;
            subjectIds << subject.subjectId;
        }
        lockLineCodes(database, teachers, {}, subjectIds);
        refuseDeletedLineCodes(database, teachers, {}, kCardNotSaved, {},
                               storedLineCodes(database, QStringLiteral("PrimaryRepDet"), cardIdOf(database, key)));
        return writeSecondaryMarkGrades(database, key, subjects);
    });
}

// Writes grade and teacher on a card that already exists, and never creates one: without a card it
// returns nothing. It neither locks nor checks the codes itself, so a caller that needs this must
// do it first, as saveSecondaryMarkGrades does. Comment, target grade and effort are not among the
// columns written.
std::optional<int> writeSecondaryMarkGrades(db::Database& database, const ReportCardKey& key,
                                            const QVector<CardSubjectGrade>& subjects)
{
    return db::runInTransaction(database, [&]() -> std::optional<int> {
        const std::optional<int> card = cardIdOf(database, key);
        if (!card)
            return std::nullopt;
        if (!subjects.isEmpty()) {
            KeyedRowWriter writer(database, QStringLiteral("PrimaryRepDet"), {"cGrade", "nTeacherID"},
                                  {"MarkID", "nSubjectID"});
            for (const CardSubjectGrade& subject : subjects) {
                // A subject without a target grade stores an empty grade (not a blank, nor none).
                const QString grade = trimBlanks(subject.grade);
                // The literal matters: a null QString counts as empty too, but would be bound as
                // NULL. storedGrade differs by writing a single space; findCard trims what it
                // reads.
                writer.write({grade.isEmpty() ? QStringLiteral("") : grade, subject.teacherCode, *card, subject.subjectId});
            }
            writer.finish();
            database.announceChange(QStringLiteral("PrimaryRepDet"));
        }
        // The id comes back even when no subjects were given, so an empty result means only that
        // there is no card.
        return card;
    });
}

// Writes through the same routine as saveReceptionReport, with the card tables and the third
// setting false instead of true.
int saveCardComments(db::Database& database, const ReportCardKey& key, const QString& remark,
                     const QVector<CardSubjectComment>& subjects, const QList<int>& takenOut)
{
    return saveCommentCard(database, CommentCardTables{kCards, QStringLiteral("PrimaryRepDet"), false}, key, remark,
                           subjects, takenOut);
}

// The space belongs to the other names, so it appears only when they are not null: Ann and Smith
// give "Ann Smith", a null first part gives "Smith", and a null surname leaves "Ann " with its
// trailing space. Two nulls, as for an employee not found, give an empty name.
QString cardTeacherName(const QVariant& otherNames, const QVariant& surname)
{
    QString name;
    if (!otherNames.isNull())
        name = trimBlanks(otherNames.toString()) + QLatin1Char(' ');
    if (!surname.isNull())
        name += trimBlanks(surname.toString());
    return name;
}

// A single arg call replaces every %1, so the table "c" gives "c.nClassID = ? AND c.nDivisionID =
// ?" and so on, while an empty table leaves the bare column names.
QString cardKeyCondition(const QString& table)
{
    const QString of = table.isEmpty() ? QString() : table + QLatin1Char('.');
    return QStringLiteral("%1nClassID = ? AND %1nDivisionID = ? AND %1termID = ? AND %1sAdmnno = ? AND %1nExamTypeID = ? "
                          "AND %1nYearID = ?")
        .arg(of);
}

// The order must match the placeholders of cardKeyCondition: class, division, term, admission
// number, exam type, year.
QVariantList cardKeyValues(const ReportCardKey& key)
{
    return {key.classId, key.division, key.termId, key.admnNo, key.examTypeId, key.yearId};
}

// Gives a proposal only. A save takes its own id under the lock, so the number returned here may
// differ from the one the card receives.
int NextMarkId(db::Database& database)
{
    return db::proposedId(database, kCards, kMarkIdReportCard, kLargestIdReportCard);
}

// Creates the mark rows of an exam type for a class, with both marks at 0, and returns how many
// were added. It returns 0 when rows exist already or the class has no subjects that year.
int ChkExamType(db::Database& database, int examTypeId, int classId, int groupId, int yearId)
{
    return db::runInTransaction(database, [&] {
        // Looked for and written by one workstation at a time: a second one opening
        // the same class and exam type waits, then finds the rows written.
        db::lockName(database, QStringLiteral("ExamMark.%1-%2").arg(examTypeId).arg(classId));
        const QVariant existing = database.scalar(
            QStringLiteral("SELECT 1 FROM ExamMark WHERE nexamtypeid = ? AND nclassid = ? LIMIT 1"), {examTypeId, classId});
        if (existing.isValid())
            return 0;
        QVector<int> subjects;
        {
            // The class's subjects that exist: a class subject kept from an
            // earlier release naming a subject gone since gets no new row.
            QSqlQuery rows = database.exec(QStringLiteral("SELECT DISTINCT cs.nsubjectid FROM ClassSubjects cs "
                                                          "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                                                          "WHERE cs.nclassid = ? AND cs.nyearid = ? ORDER BY cs.nsubjectid"),
                                           {classId, yearId});
            while (rows.next())
                subjects.append(rows.value(0).toInt());
        }
        if (subjects.isEmpty())
            return 0;
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
                           "VALUES (?, ?, ?, ?, 0, 0)"));
        for (const int subjectId : subjects)
            insert.exec({examTypeId, classId, groupId, subjectId});
        database.announceChange(QStringLiteral("ExamMark"));
        return int(subjects.size());
    });
}

// Filters by group as well, unlike the look-up in ChkExamType, and leaves out rows whose subject
// no longer exists.
QVector<MarkSetupRow> markSetup(db::Database& database, int examTypeId, int classId, int groupId)
{
    QVector<MarkSetupRow> setup;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT m.nsubjectid, s.ssubjectname, m.nmaxmark, m.nminmark FROM ExamMark m "
                       "JOIN Subjects s ON s.nsubjectid = m.nsubjectid "
                       "WHERE m.nexamtypeid = ? AND m.nclassid = ? AND m.ngroupid = ? ORDER BY m.nsubjectid"),
        {examTypeId, classId, groupId});
    while (rows.next())
        setup.append(MarkSetupRow{rows.value(0).toInt(), trimmedText(rows.value(1)), rows.value(2).toDouble(),
                                  rows.value(3).toDouble()});
    return setup;
}

// An unknown class and a class without a level both count as not secondary.
bool isSecondaryClass(db::Database& database, int classId)
{
    const QVariant level = database.scalar(QStringLiteral("SELECT nLevelID FROM Classes WHERE nclassid = ?"), {classId});
    return level.isValid() && !level.isNull()
        && assessment::sectionOfLevel(level.toInt()) == assessment::LevelSection::Secondary;
}

std::optional<int> termIdInYear(db::Database& database, const QString& termName, int yearId)
{
    const QVariant id = database.scalar(QStringLiteral("SELECT min(Termid) FROM Terms "
                                                       "WHERE nYearID = ? AND name_key(trim(Term)) = name_key(trim(?))"),
                                        {yearId, termName});
    // An aggregate without GROUP BY returns a row even when nothing matches, so an unknown term
    // shows up as a null value and not as a missing row. Of several matching terms the lowest id
    // is taken.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

db::BoundQuery commentListQuery()
{
    return {QStringLiteral("SELECT CommentID, vComments FROM Comments ORDER BY CommentID"), {}};
}

namespace {

// The card's pupil list over `placements` (StudentClass or a table standing in for it).
QString cardStudentsSql(const QString& placements)
{
    // DISTINCT keeps a pupil with several matching placements to one row. Only active pupils are
    // listed, whereas receptionStudentsQuery has no such condition. The table goes into the text
    // through %1 because SQL placeholders can stand for values only.
    return QStringLiteral("SELECT DISTINCT s.sAdmnno, COALESCE(s.sinitials, '') || COALESCE(s.sfirstname, '') || ' ' "
                          "|| COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS Name, s.sfirstname "
                          "FROM %1 c JOIN Students s ON s.sAdmnno = c.sadmnno "
                          "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? AND s.sactive = 'Y' "
                          "ORDER BY s.sAdmnno")
        .arg(placements);
}

} // namespace

// The parameters stay empty; the caller must supply year, class and division, in that order, as
// the overload below does.
db::BoundQuery cardStudentsQuery()
{
    return {cardStudentsSql(QStringLiteral("StudentClass")), {}};
}

db::BoundQuery sheetStudentsQuery(const QString& heads)
{
    return {cardStudentsSql(sheetPupilPlacementsSql(heads)), {}};
}

db::BoundQuery cardStudentsQuery(int yearId, int classId, const QString& division)
{
    db::BoundQuery query = cardStudentsQuery();
    query.params = {yearId, classId, division};
    return query;
}

} // namespace report_cards
