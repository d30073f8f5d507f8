/*
 * Reads and saves the report cards of the SecNewRptCrd tables, where a head row's MarkID ties
 * together the subject lines, work-habit grades and covered topics of a card. The lookups return
 * the class's subjects with their teachers, the lists to choose from, and a stored card, including
 * subjects whose own record is gone. Each of the two saves runs in one transaction and gets the
 * card's id from claimHead, which finds the head or creates it, so either save may be the first to
 * store a card. Changed tables are announced after their rows are written.
 */
#include "report_cards/sec_new_report_card.h"
#include "report_cards/keyed_rows.h"
#include "report_cards/line_codes.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/shown_card.h"
#include "report_cards/subject_teacher.h"
#include "staff/teachers.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/kept_rows.h"
#include "platform/db/row_chunks.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace report_cards {

namespace {

const QString kHeads = QStringLiteral("SecNewRptCrdHead");
const QString kMarkId = QStringLiteral("MarkID");
// The upper limit handed to db::nextId. Card ids are held as int and read back with toInt(), so a
// larger id would not fit.
constexpr qlonglong kLargestId = std::numeric_limits<qint32>::max();
const QString kCardNotSavedSecNew = QStringLiteral("the report card is not saved.");

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// A text as stored: an empty text, never null.
QString storedText(const QString& text)
{
    // Qt can bind a null QString as SQL NULL, while a non-null empty string is stored as an empty
    // text.
    return text.isNull() ? QStringLiteral("") : text;
}

// A stored name part without the blanks a fixed-width column pads it with.
QString namePart(const QVariant& value)
{
    return value.toString().trimmed();
}

// Shared by claimHead and findSecNewCardId, so both look for a card by the same key. The
// placeholders come from cardKeyCondition() and must be filled from cardKeyValues() in the same
// order.
const QString kFindHead = QStringLiteral("SELECT MarkID FROM SecNewRptCrdHead WHERE ") + cardKeyCondition();

// The card's id inside the caller's transaction: the stored head's, or a new
// head written under the largest id plus one. The id is taken first, under
// the lock of the table's key, and the head looked for after it, so a second
// workstation creating the same card waits and then finds this one's head.
// A new head takes the class teacher's comment when one is given.
int claimHead(db::Database& database, const ReportCardKey& key, const std::optional<QString>& comment)
{
    const int next = db::nextId(database, kHeads, kMarkId, kLargestId);
    const QVariant stored = database.scalar(kFindHead, cardKeyValues(key));
    // When the head exists, the id taken above is simply not used. Without a comment, as in the
    // work-habit save, the stored comment is left alone; a comment that is given but empty
    // overwrites it with an empty text.
    if (stored.isValid() && !stored.isNull()) {
        const int markId = stored.toInt();
        if (comment)
            database.exec(QStringLiteral("UPDATE SecNewRptCrdHead SET vClsTeachComent = ? WHERE MarkID = ?"),
                          {storedText(*comment), markId});
        return markId;
    }
    // Only a new head takes these two names from the school record; the branch above leaves those
    // of a stored head unchanged. Without a school row both stay null.
    QString headOfSecondary;
    QString principal;
    {
        QSqlQuery school =
            database.exec(QStringLiteral("SELECT HOSName, prnc_name FROM SchoolInfo ORDER BY schoolid LIMIT 1"));
        if (school.next()) {
            headOfSecondary = textOf(school.value(0));
            principal = textOf(school.value(1));
        }
    }
    // The values follow the column list of the INSERT below: nine here, and the comment as the
    // tenth. A missing comment is stored as NULL, which keeps it distinct from one that was saved
    // empty.
    QVariantList values{next, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId,
                        headOfSecondary, principal};
    values.append(comment ? QVariant(storedText(*comment)) : QVariant(QMetaType(QMetaType::QString)));
    database.exec(QStringLiteral("INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, "
                                 "nExamTypeID, nYearID, vDirectorstudies, vHeadSchool, vClsTeachComent) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    database.announceChange(kHeads);
    return next;
}

} // namespace

// Joins the parts that are not null, each with its own separator: "Mr", "Ann May" and "Lee" give
// "Mr. Ann May Lee", and with a null title "Ann May Lee".
QString secNewGridTeacherName(const QVariant& title, const QVariant& otherNames, const QVariant& surname)
{
    QString name;
    if (!title.isNull())
        name += namePart(title) + QStringLiteral(". ");
    if (!otherNames.isNull())
        name += namePart(otherNames) + QLatin1Char(' ');
    if (!surname.isNull())
        name += namePart(surname);
    return name;
}

// Lists the subjects whose nMainId is one of the class's subjects in the year, so the rows come
// from below the class subjects rather than being those subjects themselves. The teachers of the
// division are then matched to them from a second query.
QVector<SecNewSubject> secNewCardSubjects(db::Database& database, int yearId, int classId, const QString& division)
{
    QVector<SecNewSubject> subjects;
    {
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT s.nsubjectid, s.ssubjectname FROM Subjects s "
                           "WHERE s.nMainId IN (SELECT cs.nsubjectid FROM ClassSubjects cs "
                           "WHERE cs.nyearid = ? AND cs.nclassid = ?) ORDER BY s.nsubjectid"),
            {yearId, classId});
        while (rows.next()) {
            SecNewSubject subject;
            subject.subjectId = rows.value(0).toInt();
            subject.subjectName = textOf(rows.value(1));
            subjects.append(subject);
        }
    }
    // Without subjects there is nothing to give a teacher to, so the second query is not run.
    if (subjects.isEmpty())
        return subjects;
    QSqlQuery teachers = database.exec(
        QStringLiteral("SELECT t.nsubjectid, e.Emp_Code, e.Title, e.Other_Names, e.SurName FROM TeacherSubjects t "
                       "JOIN Employee e ON %1 "
                       "WHERE t.nyearid = ? AND t.nclassid = ? AND t.divisionid = ? "
                       "ORDER BY t.nsubjectid, e.Emp_Code")
            .arg(staff::namesEmployeeSql(database.dialect(), QStringLiteral("t.tempid"), QStringLiteral("e.Emp_Code"))),
        {yearId, classId, division});
    // The rows arrive by subject and then by Emp_Code, so where a subject has several teachers the
    // one with the lowest code is met first, whatever order the table is stored in. Columns 2 to 4
    // are Title, Other_Names and SurName.
    assignFirstListedTeachers(subjects, teachers, [](const QSqlQuery& teacher) {
        return secNewGridTeacherName(teacher.value(2), teacher.value(3), teacher.value(4));
    });
    return subjects;
}

// Gives the grade letters of the class's level, from the highest percentage range down. The letter
// is selected twice, so a list that takes its key from one column and its text from the other gets
// the letter for both. The one bound value, 0 here, is the class id.
db::BoundQuery secNewGradeLettersQuery()
{
    return {QStringLiteral("SELECT g.cGrade, g.cGrade FROM Classes c JOIN ExamGrade g ON g.nLevelID = c.nLevelID "
                           "WHERE c.nclassid = ? ORDER BY g.nFromPerc DESC, g.nToPerc DESC, g.cGrade"),
            {0}};
}

QString secNewCardHeadTable()
{
    return kHeads;
}

// Looks the card up without creating it, unlike claimHead; no value means that no head is stored
// for the key.
std::optional<int> findSecNewCardId(db::Database& database, const ReportCardKey& key)
{
    const QVariant id = database.scalar(kFindHead, cardKeyValues(key));
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

// Reads a stored card in three steps: the head, then its lines together with the subjects that are
// gone, and last the names of the teachers those subjects refer to. Without a head there is no
// card and no value is returned.
std::optional<SecNewStoredCard> findSecNewCard(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(
        QStringLiteral("SELECT MarkID, vClsTeachComent FROM SecNewRptCrdHead WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    if (!head.next())
        return std::nullopt;
    SecNewStoredCard card;
    card.markId = head.value(0).toInt();
    card.classTeacherComment = textOf(head.value(1));
    head.finish();
    // The card's subject rows (last column 1), then the subjects gone under
    // an earlier release that only its work-habit grades name (0); column 5
    // says whether the subject is gone.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nSubjectID, d.cGrade, d.cTargetGrade, c.vComments, d.CommentID, "
                       "CASE WHEN %1 THEN 1 ELSE 0 END, d.nTeacherID, 1 FROM SecNewRptCrdDetMain d "
                       "LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Comments c ON c.CommentID = d.CommentID WHERE d.MarkID = ? "
                       "UNION ALL SELECT w.nfkSubjectID, NULL, NULL, NULL, NULL, 1, NULL, 0 "
                       "FROM SecNewRptCrdDetWrkHabit w WHERE w.MarkID = ? "
                       "AND NOT EXISTS (SELECT 1 FROM Subjects s WHERE s.nsubjectid = w.nfkSubjectID) "
                       "AND NOT EXISTS (SELECT 1 FROM SecNewRptCrdDetMain m WHERE m.MarkID = w.MarkID "
                       "AND m.nSubjectID = w.nfkSubjectID) GROUP BY w.nfkSubjectID")
            .arg(db::goneCodeSql(QStringLiteral("Subjects"), QStringLiteral("s.nsubjectid"), QStringLiteral("d.nSubjectID"))),
        {card.markId, card.markId});
    // The teachers the rows of gone subjects name, looked up once the rows are read.
    QHash<int, QVariant> goneSubjectTeachers;
    while (rows.next()) {
        const int subjectId = rows.value(0).toInt();
        // A subject gone under an earlier release has a row of its own in
        // the grid, named by its words.
        if (rows.value(5).toInt() == 1)
            goneSubjectTeachers.insert(subjectId, rows.value(6));
        // A subject known only from work-habit grades has been noted as gone just above, so it
        // still gets its row in the grid. It has no grades or comment of its own, so no line is
        // stored for it.
        if (rows.value(7).toInt() == 0)
            continue;
        // A comment gone under an earlier release is named by its key; the
        // save writes it again as it stands.
        const int goneComment = rows.value(3).isNull() ? rows.value(4).toInt() : 0;
        // The comment has three cases: a text that was found is used; a CommentID such as 12
        // without a text gives the name made from that key; and a null CommentID counts as 0 and
        // gives an empty text.
        card.lines.insert(subjectId,
                          SecNewStoredLine{textOf(rows.value(1)), textOf(rows.value(2)),
                                           goneComment > 0 ? db::goneCodeName(QStringLiteral("Comments"), goneComment)
                                                           : textOf(rows.value(3))});
    }
    rows.finish();
    if (goneSubjectTeachers.isEmpty())
        return card;
    // Collects each teacher once, since several gone subjects may name the same one. A null
    // teacher converts to 0 and is skipped, and if no code is left the employee query is not run.
    QList<int> codes;
    for (const QVariant& teacher : std::as_const(goneSubjectTeachers))
        if (teacher.toInt() > 0 && !codes.contains(teacher.toInt()))
            codes << teacher.toInt();
    QHash<int, QString> teacherNames;
    if (!codes.isEmpty())
        for (const QVariantList& teacher :
             database
                 .readAll(QStringLiteral("SELECT Emp_Code, Title, Other_Names, SurName FROM Employee WHERE Emp_Code IN %1")
                              .arg(database.dialect().numberList()),
                          {db::numberListValue(codes)})
                 .rows)
            teacherNames.insert(teacher.value(0).toInt(),
                                secNewGridTeacherName(teacher.value(1), teacher.value(2), teacher.value(3)));
    // QHash gives its keys in no particular order, so they are sorted to list the gone subjects by
    // id on each load.
    QList<int> subjects = goneSubjectTeachers.keys();
    std::sort(subjects.begin(), subjects.end());
    for (const int subjectId : subjects) {
        SecNewSubject subject;
        subject.subjectId = subjectId;
        setStoredLineSubject(subject, QVariant(), QVariant());
        const QVariant teacher = goneSubjectTeachers.value(subjectId);
        // When the employee is not found, the stored code is still passed on, but with a null in
        // place of the found code and an empty name.
        const auto named = teacherNames.constFind(teacher.toInt());
        setStoredLineTeacher(subject, teacher, named != teacherNames.cend() ? teacher : QVariant(),
                             named != teacherNames.cend() ? *named : QString());
        card.goneSubjects.append(subject);
    }
    return card;
}

// Returns an empty text when the entry may be saved, otherwise the message to show. Accepted are
// entries with both grade and target, and entries with neither and no comment. A grade "A" without
// a target is refused with "the Target is not given", and a comment on its own with both named as
// missing.
QString secNewEntryRefusal(const SecNewCardEntry& entry, const QString& subjectName)
{
    const bool graded = !entry.grade.isEmpty();
    const bool targeted = !entry.targetGrade.isEmpty();
    if (graded == targeted && (graded || entry.commentText.isEmpty()))
        return {};
    const QString missing = graded ? QStringLiteral("the Target is")
                            : targeted ? QStringLiteral("the Ach. Grade is")
                                       : QStringLiteral("the Ach. Grade and the Target are");
    // The two-argument arg() fills both places in one pass, so a subject name that happens to
    // contain "%2" is not replaced a second time.
    return QStringLiteral("%1: %2 not given. A subject is saved only with both its Ach. Grade and its Target.")
        .arg(subjectName.trimmed(), missing);
}

// Saves the head, subject lines, take-outs and covered topics of a card as one transaction and
// returns its id, which is new when the card had no head. The order matters: entries are checked
// first, codes are locked before the head is claimed, and lines are written only after the codes
// they name have been checked.
int saveSecNewCard(db::Database& database, const ReportCardKey& key, const QString& classTeacherComment,
                   const QVector<SecNewCardEntry>& entries, const QVector<SecNewCoveredTopic>& topics,
                   const QList<int>& takenOut)
{
    // Refused before the transaction begins, so an incomplete entry takes no locks and claims no
    // card id.
    for (const SecNewCardEntry& entry : entries)
        if (const QString refusal = secNewEntryRefusal(entry, entry.subjectName); !refusal.isEmpty())
            throw db::DbError::other(refusal);
    // The codes of every entry are gathered for locking, including those of empty rows; the later
    // check for deleted codes covers only the teachers of rows that are written.
    QVector<int> shownTeachers;
    QVector<int> shownSubjects;
    for (const SecNewCardEntry& entry : entries) {
        shownTeachers << entry.teacherCode;
        shownSubjects << entry.subjectId;
    }
    QVariantList shownTopicLists;
    for (const SecNewCoveredTopic& topic : topics)
        shownTopicLists << topic.topicListId;
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, kCardNotSavedSecNew);
        lockLineCodes(database, shownTeachers, {}, shownSubjects,
                      {{QStringLiteral("m_TopicDetailsHdr"), shownTopicLists}});
        // The comment is always passed here, even when empty, so clearing it on the sheet also
        // clears it in a stored head.
        const int markId = claimHead(database, key, classTeacherComment);

        bool linesWritten = false;
        {
            // After the check at the top, an entry without a grade has no target and no comment
            // either, so testing the grade is enough to tell an empty row.
            QStringList comments;
            QVector<int> teachers;
            for (const SecNewCardEntry& entry : entries)
                if (!entry.grade.isEmpty()) {
                    comments << entry.commentText;
                    teachers << entry.teacherCode;
                }
            const QHash<QString, int> commentIds = storedCommentIds(database, comments);
            // A line's comment shown as gone under an earlier release keeps its key.
            StoredLineCodes storedLines = storedLineCodes(database, QStringLiteral("SecNewRptCrdDetMain"), markId);
            // The comment id now stored for each subject. A subject without a stored line yields 0
            // when it is looked up below.
            QHash<int, int> storedComments;
            for (const QVariantList& row :
                 database
                     .readAll(QStringLiteral("SELECT nSubjectID, CommentID FROM SecNewRptCrdDetMain WHERE MarkID = ?"),
                              {markId})
                     .rows) {
                storedComments.insert(row.value(0).toInt(), row.value(1).toInt());
                if (!storedLines.comments.contains(row.value(1)))
                    storedLines.comments << row.value(1);
            }
            // Comment ids are settled for all graded entries before the first line is written,
            // because refuseDeletedLineCodes needs the full set and the writing loop then takes
            // them from here.
            QHash<int, int> commentOfSubject;
            for (const SecNewCardEntry& entry : entries)
                if (!entry.grade.isEmpty())
                    commentOfSubject.insert(entry.subjectId, writtenCommentId(database, commentIds, entry.commentText,
                                                                              storedComments.value(entry.subjectId),
                                                                              kCardNotSavedSecNew));
            // The card's stored lines keep what they name as it stands.
            db::NamedCodes topicLists{QStringLiteral("m_TopicDetailsHdr"), {},
                                      db::storedCodes(database, QStringLiteral("SecNewRptCrdDetTopicCvd"),
                                                      QStringLiteral("nfkTopicIDHdr"), QStringLiteral("MarkId = ?"),
                                                      {markId})};
            // Adds each list once, however many of its topics are recorded.
            for (const SecNewCoveredTopic& topic : topics)
                if (!topicLists.keys.contains(topic.topicListId))
                    topicLists.keys << topic.topicListId;
            refuseDeletedLineCodes(database, teachers, commentOfSubject.values(), kCardNotSavedSecNew, {topicLists},
                                   storedLines);
            KeyedRowWriter writer(database, QStringLiteral("SecNewRptCrdDetMain"),
                                  {"CommentID", "cTargetGrade", "cGrade", "nTeacherID"}, {"MarkID", "nSubjectID"});
            // A stored row of a subject gone under an earlier release is
            // written again in place.
            writer.writeInPlace(QStringLiteral("nSubjectID"), storedLines.goneSubjects);
            for (const SecNewCardEntry& entry : entries) {
                // An empty row leaves its stored row as it is.
                if (entry.grade.isEmpty())
                    continue;
                // The order is that of the writer's columns followed by its keys. The target comes
                // before the grade, and as both are texts, swapping them would raise no type
                // error.
                writer.write({commentOfSubject.value(entry.subjectId), storedText(entry.targetGrade),
                              storedText(entry.grade), entry.teacherCode, markId, entry.subjectId});
                linesWritten = true;
            }
            writer.finish();
        }
        // A subject taken out goes with its work-habit grades.
        takeOutSheetLines(database, QStringLiteral("SecNewRptCrdDetMain"), markId, takenOut);
        // The subject column has a different name in the work-habit table, so it is passed
        // explicitly.
        takeOutSheetLines(database, QStringLiteral("SecNewRptCrdDetWrkHabit"), markId, takenOut,
                          QStringLiteral("nfkSubjectID"));
        if (!topics.isEmpty()) {
            // Every topic recorded is still on its list, whose lock is held.
            QList<qint64> lists;
            for (const SecNewCoveredTopic& topic : topics)
                if (!lists.contains(topic.topicListId))
                    lists << topic.topicListId;
            // A topic is identified by its list and number together: topic 3 of list 5 is not
            // topic 3 of list 7. One query reads all the lists involved, and the pairs are then
            // checked in memory.
            QSet<std::pair<int, int>> listed;
            for (const QVariantList& row :
                 database
                     .readAll(QStringLiteral("SELECT nTopicIDHdr, nTopicDetID FROM m_TopicDetailsDet WHERE nTopicIDHdr IN %1")
                                  .arg(database.dialect().numberList()),
                              {db::numberListValue(lists)})
                     .rows)
                listed.insert({row.value(0).toInt(), row.value(1).toInt()});
            // All topics are checked before the first is inserted. A single missing one refuses
            // the save and names its number and list.
            for (const SecNewCoveredTopic& topic : topics)
                if (!listed.contains({topic.topicListId, topic.topicNumber}))
                    throw db::CodeRefusal(QStringLiteral("The topic %1 of the list of topics covered %2 was deleted: %3")
                                              .arg(topic.topicNumber)
                                              .arg(topic.topicListId)
                                              .arg(kCardNotSavedSecNew));
            // A topic recorded already keeps its row.
            db::RowChunks covered(database,
                                  [](const QString& valueRows) {
                                      return QStringLiteral("INSERT INTO SecNewRptCrdDetTopicCvd (MarkId, nfkTopicIDHdr, "
                                                            "nfkTopicDetID) VALUES %1 ON CONFLICT (MarkId, nfkTopicIDHdr, "
                                                            "nfkTopicDetID) DO NOTHING")
                                          .arg(valueRows);
                                  },
                                  QStringLiteral("(?, ?, ?)"));
            // Topics are only added here: one recorded earlier but absent from this call keeps its
            // row.
            for (const SecNewCoveredTopic& topic : topics)
                covered.add({markId, topic.topicListId, topic.topicNumber});
            covered.finish();
            database.announceChange(QStringLiteral("SecNewRptCrdDetTopicCvd"));
        }
        // Announced only when a line was written, so a save in which every row is empty does not
        // report a change here.
        if (linesWritten)
            database.announceChange(QStringLiteral("SecNewRptCrdDetMain"));
        return markId;
    });
}

QVector<SecNewWorkHabit> yearWorkHabits(db::Database& database, int yearId)
{
    QVector<SecNewWorkHabit> habits;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT nWrkID, vWrkDesc FROM m_WrkHabits WHERE nYearID = ? ORDER BY nWrkID"), {yearId});
    while (rows.next())
        habits.append(SecNewWorkHabit{rows.value(0).toInt(), textOf(rows.value(1))});
    return habits;
}

// Unlike yearWorkHabits, this list is not limited to a year.
db::BoundQuery workHabitTargetsQuery()
{
    return {QStringLiteral("SELECT nWrkID, vWrkIDDesc FROM m_WrkHabits_Target ORDER BY nWrkID"), {}};
}

// Finds the grades through the head by the card's key, so the caller needs no card id. For a card
// not yet saved the join yields no rows and the result is empty. The map goes from habit id to
// grade.
QHash<int, QString> workHabitGrades(db::Database& database, const ReportCardKey& key, int subjectId)
{
    QHash<int, QString> grades;
    // The subject id goes first because its placeholder stands before those of the key condition.
    QVariantList values{subjectId};
    values.append(cardKeyValues(key));
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT w.nfkWrkID, w.cGrade FROM SecNewRptCrdDetWrkHabit w "
                       "JOIN SecNewRptCrdHead h ON h.MarkID = w.MarkID WHERE w.nfkSubjectID = ? AND ")
            + cardKeyCondition(QStringLiteral("h")),
        values);
    while (rows.next())
        grades.insert(rows.value(0).toInt(), textOf(rows.value(1)));
    return grades;
}

// Saves the habit grades of one subject and returns the card's id. The head is claimed even when
// no grades are given, so the call can create a card that has no subject lines yet.
int saveWorkHabitGrades(db::Database& database, const ReportCardKey& key, int subjectId,
                        const QVector<SecNewHabitGrade>& grades)
{
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, QStringLiteral("the work habits are not saved."));
        // Passing no comment leaves the class teacher's comment of a stored card untouched and
        // gives a new head a NULL one.
        const int markId = claimHead(database, key, std::nullopt);
        if (!grades.isEmpty()) {
            // One row per card, subject and habit: a habit whose description
            // changed since its grade was written keeps its one row.
            KeyedRowWriter writer(database, QStringLiteral("SecNewRptCrdDetWrkHabit"), {"vWrkIDDesc", "cGrade"},
                                  {"MarkID", "nfkSubjectID", "nfkWrkID"});
            for (const SecNewHabitGrade& grade : grades)
                writer.write({storedText(grade.description), storedText(grade.grade), markId, subjectId, grade.habitId});
            writer.finish();
            database.announceChange(QStringLiteral("SecNewRptCrdDetWrkHabit"));
        }
        return markId;
    });
}

} // namespace report_cards
