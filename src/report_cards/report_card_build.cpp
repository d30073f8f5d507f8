#include "report_cards/report_card_build.h"

#include "assessment/level_sections.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/topics_covered.h"

#include "attendance/student_absent.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/stored_keys.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "school_year/terms.h"
#include "staff/teachers.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

namespace report_cards {

namespace {

const QString kCardTable = QStringLiteral("tmpSecondaryRep1");
const QString kSubjectTable = QStringLiteral("tmpSecondaryRep");
const QString kTopicTable = QStringLiteral("tmpTopicCovered");

// The stored sheet a card prints from: its head table and its subject table
// (MarkID, nSubjectID, nTeacherID).
struct SheetTables {
    QString head;
    QString detail;
};
const SheetTables kReportCardTables{QStringLiteral("PrimaryRepHdr"), QStringLiteral("PrimaryRepDet")};
const SheetTables kMarkSheetTables{QStringLiteral("SecondaryMarkHeader"), QStringLiteral("SecondaryMarkDetail")};
const SheetTables kNewCardTables{QStringLiteral("SecNewRptCrdHead"), QStringLiteral("SecNewRptCrdDetMain")};

std::optional<int> firstId(db::Database& database, const QString& sql, const QVariantList& values)
{
    const QVariant id = database.scalar(sql, values);
    return id.isValid() && !id.isNull() ? std::optional<int>(id.toInt()) : std::nullopt;
}

// The card to build and where its class teacher is looked for.
struct CardSearch {
    SheetTables tables = kReportCardTables;
    int classId = 0;
    std::optional<QString> division; // nothing: any division
    int termId = 0;
    int examTypeId = 0;
    int yearId = 0;
    QString admnNo;
    int teacherClassId = 0;
};

struct SubjectLine {
    int subjectId = 0;
    QString text;
};

// The date of birth as the card prints it; "-" for a student without one,
// nothing for a student who is not stored.
QVariant dateOfBirth(bool studentStored, const QVariant& birthDate)
{
    if (!studentStored)
        return QVariant(QMetaType(QMetaType::QString));
    const QDate born = birthDate.toDate();
    if (!born.isValid())
        return QStringLiteral("-");
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(born, QStringLiteral("dd MMMM yyyy"));
}

// ((days - absent) * 100) / days to the hundredth, halves away from zero;
// nothing for a term without days.
QVariant attendancePercent(int termDays, const platform::Money& daysAbsent)
{
    if (termDays <= 0)
        return QVariant(QMetaType(QMetaType::QString));
    const qint64 numerator = (qint64(termDays) * 100 - daysAbsent.cents()) * 100;
    qint64 cents = numerator / termDays;
    const qint64 rest = numerator % termDays;
    if (2 * (rest < 0 ? -rest : rest) >= termDays)
        cents += numerator < 0 ? -1 : 1;
    return platform::Money::fromCents(cents).toSqlValue();
}

// The stored code of the class teacher a card prints: the row of the card's
// year and division when it names a teacher; otherwise the class's teacher of
// the given division (of any division when none is given), the card's year
// first, then the latest other year. As a subquery giving one value (null
// when no row is found); `cardDivision` is the card's division as SQL, with
// its values.
db::BoundQuery classTeacherCodeQuery(int classId, const std::optional<QString>& division,
                                     const db::BoundQuery& cardDivision, int cardYear)
{
    QString rows = QStringLiteral("FROM ClassTeacher WHERE nClassId = ?");
    QVariantList rowValues{classId};
    if (division) {
        rows += QStringLiteral(" AND cdivisionId = ?");
        rowValues << *division;
    }
    const db::BoundQuery shown = division ? db::BoundQuery{QStringLiteral("?"), {*division}} : cardDivision;
    // The card's own row first, the others in order: two subqueries, as the
    // card's division may come from the statement around them, which no
    // ORDER BY may name on SQLite.
    const QString sql = QStringLiteral("COALESCE((SELECT tempID %1 AND nyearid = ? AND cdivisionId = %2 AND tempID <> '' "
                                       "LIMIT 1), (SELECT tempID %1 ORDER BY CASE WHEN nyearid = ? THEN 0 ELSE 1 END, "
                                       "nyearid DESC, cdivisionId LIMIT 1))")
                            .arg(rows, shown.sql);
    QVariantList values = rowValues;
    values << cardYear << shown.params << rowValues << cardYear;
    return {sql, values};
}

QString classTeacherStoredCode(db::Database& database, int classId, const std::optional<QString>& division,
                               const QString& cardDivision, int cardYear)
{
    const db::BoundQuery code =
        classTeacherCodeQuery(classId, division, {QStringLiteral("?"), {cardDivision}}, cardYear);
    const QVariant stored = database.scalar(QStringLiteral("SELECT ") + code.sql, code.params);
    return stored.isNull() ? QString() : stored.toString();
}

QVariant nameOrNull(const QHash<QString, QString>& names, const QString& code)
{
    const auto found = code.isEmpty() ? names.cend() : names.constFind(code);
    return found == names.cend() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*found);
}

// The class teacher of a mark sheet kept for a class division, as a card's.
QVariant sheetClassTeacherName(db::Database& database, int classId, const QString& division, int year)
{
    const QString code = classTeacherStoredCode(database, classId, division, division, year);
    return nameOrNull(staff::titledNamesOfStoredCodes(database, {code}), code);
}

// What a card row prints of its student and term.
struct CardRowFacts {
    bool studentStored = false;
    QVariant birthDate;
    double daysAbsent = 0;
    int termDays = 0;
};

// The values of a card row after its session: MarkID, DOB, DaysAbsent,
// TotDays, Attendance, ClassTeacher, sSheetTable.
QVariantList cardRowValues(const CardRowFacts& facts, int markId, const QVariant& classTeacher, const QString& sheetTable)
{
    const platform::Money absent = platform::Money::fromValue(facts.daysAbsent);
    return {markId,
            dateOfBirth(facts.studentStored, facts.birthDate),
            absent.toSqlValue(),
            facts.termDays,
            attendancePercent(facts.termDays, absent),
            classTeacher.isNull() ? QVariant(QMetaType(QMetaType::QString)) : classTeacher,
            sheetTable.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(sheetTable)};
}

// The card row of a sheet whose student and term are looked up on their own.
QVariantList cardRowValues(db::Database& database, const CardRow& row, const QString& sheetTable)
{
    CardRowFacts facts;
    const db::QueryRows born =
        database.readAll(QStringLiteral("SELECT dbirthdate FROM Students WHERE sAdmnNo = ?"), {row.admnNo});
    facts.studentStored = !born.rows.isEmpty();
    facts.birthDate = facts.studentStored ? born.rows.first().at(0) : QVariant();
    facts.daysAbsent = attendance::daysAbsentInTerm(database, row.admnNo, row.termId, row.yearId);
    const std::optional<school_year::TermEntry> term = school_year::Terms::Find(database, row.termId);
    facts.termDays = term ? term->days : 0;
    return cardRowValues(facts, row.markId, row.classTeacher, sheetTable);
}

const QString kInsertCardRow = QStringLiteral("INSERT INTO tmpSecondaryRep1 (nSessionId, MarkID, DOB, DaysAbsent, TotDays, "
                                              "Attendance, ClassTeacher, sSheetTable) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

void insertCardRow(db::Database& database, qint64 session, const QVariantList& values)
{
    database.exec(kInsertCardRow, QVariantList{session} + values);
}

// Replaces this session's rows of the card and subject tables: the card row
// (none when empty) and the subject rows of the card `markId`, the subjects in
// one statement.
void writeCardTables(db::Database& database, const QVariantList& cardRow, int markId,
                     const QVector<SubjectLine>& subjects)
{
    db::fillWorkTables(database, {kCardTable, kSubjectTable}, [&](qint64 session) {
        if (!cardRow.isEmpty())
            insertCardRow(database, session, cardRow);
        db::RowChunks rows(
            database,
            [](const QString& valueRows) {
                return QStringLiteral("INSERT INTO tmpSecondaryRep (nSessionId, MarkID, SubID, SubClsTeacher) VALUES ")
                       + valueRows;
            },
            QStringLiteral("(?, ?, ?, ?)"));
        for (const SubjectLine& subject : subjects)
            rows.add({session, markId, subject.subjectId, subject.text});
        rows.finish();
    });
}

int requiredTerm(const std::optional<int>& term, const QString& termName)
{
    if (term)
        return *term;
    throw BuildFailure(QStringLiteral("The term \"%1\" is not one of the academic year's terms.").arg(termName).toStdString());
}

int requiredTerm(db::Database& database, const QString& termName, int yearId)
{
    return requiredTerm(termIdByName(database, termName, yearId), termName);
}

int requiredExamType(const std::optional<int>& type, const QString& examTypeName)
{
    if (type)
        return *type;
    throw BuildFailure(QStringLiteral("The assessment type \"%1\" is not stored.").arg(examTypeName).toStdString());
}

int requiredExamType(db::Database& database, const QString& examTypeName)
{
    return requiredExamType(examTypeIdByName(database, examTypeName), examTypeName);
}

// A stored card as it prints: its id, its card row's facts and class
// teacher, and its subjects whose teacher is on the staff.
struct PrintedCard {
    int markId = 0;
    CardRowFacts facts;
    QVariant classTeacher;
    QVector<SubjectLine> subjects;
};

// The card the search names, read in one statement with all it prints
// besides its marks; nothing when there is no such card. A subject line is
// the subject's name, a line feed and a carriage return, then its teacher's
// printed name (the name alone for a subject that has no name); subjects
// whose teacher is not on the staff have none.
std::optional<PrintedCard> readPrintedCard(db::Database& database, const CardSearch& search)
{
    const db::BoundQuery absent = attendance::daysAbsentInTermQuery(search.admnNo, search.termId, search.yearId);
    const db::BoundQuery teacher =
        classTeacherCodeQuery(search.teacherClassId, search.division, {QStringLiteral("h.nDivisionID"), {}}, search.yearId);
    QString card = QStringLiteral("SELECT h.MarkID, (SELECT count(*) FROM Students WHERE sAdmnNo = ?) AS nStudent, "
                                  "(SELECT dbirthdate FROM Students WHERE sAdmnNo = ?) AS dBorn, %1 AS nAbsent, "
                                  "(SELECT TermDays FROM Terms WHERE Termid = ?) AS nTermDays, %2 AS sTeacher "
                                  "FROM %3 h WHERE h.nClassID = ? AND h.sAdmnno = ? AND h.termID = ? "
                                  "AND h.nExamTypeID = ? AND h.nYearID = ?")
                       .arg(absent.sql, teacher.sql, db::checkedIdentifier(search.tables.head));
    QVariantList values{search.admnNo, search.admnNo};
    values << absent.params << search.termId << teacher.params << search.classId << search.admnNo << search.termId
           << search.examTypeId << search.yearId;
    if (search.division) {
        card += QStringLiteral(" AND h.nDivisionID = ?");
        values << *search.division;
    }
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT c.MarkID, c.nStudent, c.dBorn, c.nAbsent, c.nTermDays, t.Emp_Code, t.Title, "
                       "t.Other_Names, t.SurName, d.nSubjectID, s.ssubjectname, e.Emp_Code, e.Title, e.Other_Names, "
                       "e.SurName FROM (%1 ORDER BY h.MarkID LIMIT 1) c "
                       "LEFT JOIN Employee t ON t.Emp_Code = %2 "
                       "LEFT JOIN %3 d ON d.MarkID = c.MarkID LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID AND d.nTeacherID >= 0 ORDER BY d.nSubjectID")
            .arg(card, db::storedNumberSql(QStringLiteral("c.sTeacher")),
                 db::checkedIdentifier(search.tables.detail)),
        values);
    if (rows.rows.isEmpty())
        return std::nullopt;
    const QVariantList& first = rows.rows.constFirst();
    PrintedCard reading;
    reading.markId = first.at(0).toInt();
    reading.facts = {first.at(1).toInt() > 0, first.at(2), first.at(3).toDouble(), first.at(4).toInt()};
    reading.classTeacher = first.at(5).isNull() ? QVariant(QMetaType(QMetaType::QString))
                                                : QVariant(staff::titledName(first.at(6), first.at(7), first.at(8)));
    for (const QVariantList& row : rows.rows) {
        if (row.at(9).isNull() || row.at(11).isNull())
            continue;
        const QString name = row.at(10).toString();
        const QString teacherName = staff::titledName(row.at(12), row.at(13), row.at(14));
        reading.subjects.append(
            {row.at(9).toInt(), name.isEmpty() ? teacherName : name + QStringLiteral("\n\r") + teacherName});
    }
    return reading;
}

// The card's rows of the card and subject tables, written in one transaction
// of their own after the card is read; no card empties them. Returns the
// card's id, 0 for none.
int fillCardTables(db::Database& database, const CardSearch& search)
{
    const std::optional<PrintedCard> card = readPrintedCard(database, search);
    if (!card) {
        clearReportTables(database);
        return 0;
    }
    writeCardTables(database, cardRowValues(card->facts, card->markId, card->classTeacher, search.tables.head),
                    card->markId, card->subjects);
    return card->markId;
}

// The card of the chosen class, division, student, term and assessment type in
// the signed-in year, from the given sheet tables; the names' ids found already.
int buildByDivision(db::Database& database, const CardSelection& selection, const SheetTables& tables,
                    const CardNameIds& ids)
{
    try {
        CardSearch search;
        search.tables = tables;
        search.termId = requiredTerm(ids.termId, selection.termName);
        search.examTypeId = requiredExamType(ids.examTypeId, selection.examTypeName);
        search.classId = ids.classId.value_or(0);
        search.division = selection.division;
        search.yearId = selection.yearId;
        search.admnNo = selection.admnNo;
        search.teacherClassId = selection.classId;
        return fillCardTables(database, search);
    } catch (...) {
        clearReportTables(database);
        throw;
    }
}

int buildByDivision(db::Database& database, const CardSelection& selection, const SheetTables& tables)
{
    CardNameIds ids;
    try {
        ids = cardNameIds(database, selection);
    } catch (...) {
        clearReportTables(database);
        throw;
    }
    return buildByDivision(database, selection, tables, ids);
}

// Each grid subject's topics covered, one text: every description followed by
// a line feed and a carriage return, in that order.
void fillTopicRows(db::Database& database, const SecNewCardChoice& choice, int markId)
{
    QVector<std::pair<int, QString>> topics;
    for (const int subjectId : choice.subjectIds) {
        QString text;
        for (const TopicLine& line :
             topicLines(database, {choice.yearId, choice.classId, choice.termId, choice.examTypeId, subjectId}))
            text += line.description + QStringLiteral("\n\r");
        if (!text.isEmpty())
            topics.append({subjectId, text});
    }
    db::fillWorkTable(database, kTopicTable, [&](qint64 session) {
        db::RowChunks rows(
            database,
            [](const QString& valueRows) {
                return QStringLiteral("INSERT INTO tmpTopicCovered (nSessionId, MarkID, sAdmnNo, nSubjectId, vTopicCovered) "
                                      "VALUES ")
                       + valueRows;
            },
            QStringLiteral("(?, ?, ?, ?, ?)"));
        for (const auto& [subjectId, text] : topics)
            rows.add({session, markId, choice.admnNo, subjectId, text});
        rows.finish();
    });
}

} // namespace

namespace {

// The id of each name a card is chosen by, as the school's database compared
// text (case and trailing blanks ignored): the first column of the first row.
const QString kClassByName = QStringLiteral(
    "SELECT nclassid FROM Classes WHERE name_key(rtrim(sclassname)) = name_key(rtrim(?)) ORDER BY nclassid LIMIT 1");
const QString kTermOfYearByName = QStringLiteral("SELECT Termid FROM Terms WHERE nYearID = ? AND "
                                                 "name_key(rtrim(Term)) = name_key(rtrim(?)) ORDER BY Termid LIMIT 1");
const QString kExamTypeByName =
    QStringLiteral("SELECT nExamTypeid FROM ExamTypes WHERE name_key(rtrim(sExamTypeName)) = name_key(rtrim(?)) "
                   "ORDER BY nExamTypeid LIMIT 1");

std::optional<int> idOrNothing(const QVariant& id)
{
    return id.isValid() && !id.isNull() ? std::optional<int>(id.toInt()) : std::nullopt;
}

} // namespace

std::optional<int> classIdByName(db::Database& database, const QString& className)
{
    return firstId(database, kClassByName, {className});
}

std::optional<int> termIdByName(db::Database& database, const QString& termName, int yearId)
{
    return firstId(database, kTermOfYearByName, {yearId, termName});
}

std::optional<int> termIdByNameInAnyYear(db::Database& database, const QString& termName)
{
    return firstId(database,
                   QStringLiteral("SELECT Termid FROM Terms WHERE name_key(rtrim(Term)) = name_key(rtrim(?)) ORDER BY Termid LIMIT 1"),
                   {termName});
}

std::optional<int> examTypeIdByName(db::Database& database, const QString& examTypeName)
{
    return firstId(database, kExamTypeByName, {examTypeName});
}

CardNameIds cardNameIds(db::Database& database, const CardSelection& selection)
{
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT (%1), (%2), (%3)").arg(kClassByName, kTermOfYearByName, kExamTypeByName),
        {selection.className, selection.yearId, selection.termName, selection.examTypeName});
    const QVariantList& ids = rows.rows.constFirst();
    return {idOrNothing(ids.at(0)), idOrNothing(ids.at(1)), idOrNothing(ids.at(2))};
}

void fillCardRow(db::Database& database, const CardRow& row, const QString& sheetTable)
{
    const QVariantList values = cardRowValues(database, row, sheetTable);
    db::fillWorkTable(database, kCardTable, [&](qint64 session) { insertCardRow(database, session, values); });
}

std::optional<QString> classTeacherCode(db::Database& database, int classId, const std::optional<QString>& division,
                                        int yearId)
{
    QString sql = QStringLiteral("SELECT tempID FROM ClassTeacher WHERE nClassId = ?");
    QVariantList values{classId};
    if (division) {
        sql += QStringLiteral(" AND cdivisionId = ?");
        values << *division;
    }
    sql += QStringLiteral(" ORDER BY CASE WHEN nyearid = ? THEN 0 ELSE 1 END, nyearid DESC, cdivisionId LIMIT 1");
    values << yearId;
    QSqlQuery row = database.exec(sql, values);
    if (!row.next() || row.value(0).isNull() || row.value(0).toString().isEmpty())
        return std::nullopt;
    return row.value(0).toString();
}

void clearReportTables(db::Database& database)
{
    db::fillWorkTables(database, {kCardTable, kSubjectTable}, [](qint64) {});
}

int FillReportTablesByDivision(db::Database& database, const CardSelection& selection)
{
    return buildByDivision(database, selection, kReportCardTables);
}

int FillReportTablesByDivision(db::Database& database, const CardSelection& selection, const CardNameIds& ids)
{
    return buildByDivision(database, selection, kReportCardTables, ids);
}

int FillSecondaryMarkSheetTables(db::Database& database, const CardSelection& selection)
{
    return buildByDivision(database, selection, kMarkSheetTables);
}

int FillReportTablesByStudent(db::Database& database, const SecNewCardChoice& choice)
{
    try {
        CardSearch search;
        search.tables = kNewCardTables;
        search.classId = choice.classId;
        search.division = choice.division;
        search.termId = choice.termId;
        search.examTypeId = choice.examTypeId;
        search.yearId = choice.yearId;
        search.admnNo = choice.admnNo;
        search.teacherClassId = choice.classId;
        return db::runInTransaction(
            database,
            [&] {
                const int markId = fillCardTables(database, search);
                fillTopicRows(database, choice, markId);
                return markId;
            },
            db::Transaction::Access::WorkRows);
    } catch (...) {
        db::runInTransaction(
            database,
            [&] {
                clearReportTables(database);
                db::fillWorkTable(database, kTopicTable, [](qint64) {});
            },
            db::Transaction::Access::WorkRows);
        throw;
    }
}

int FillReportTablesByClass(db::Database& database, const CardSelection& selection)
{
    try {
        const int yearBefore = selection.yearId - 1;
        const int classId = classIdByName(database, selection.className).value_or(0);
        if (classId <= 0)
            throw BuildFailure(kErrorGeneratingReport);
        QSqlQuery below = database.exec(QStringLiteral("SELECT nLevelID FROM Classes WHERE nclassid = ?"), {classId - 1});
        if (!below.next())
            throw BuildFailure(kErrorGeneratingReport);
        const QVariant level = below.value(0);
        below.finish();
        if (level.isNull() || level.toInt() <= assessment::kPrimaryLevelNumber)
            throw BuildFailure(kPrimaryLastYear);

        CardSearch search;
        search.classId = classId - 1;
        search.teacherClassId = classId - 1;
        search.termId = requiredTerm(database, selection.termName, yearBefore);
        search.examTypeId = requiredExamType(database, selection.examTypeName);
        search.yearId = yearBefore;
        search.admnNo = selection.admnNo;
        return fillCardTables(database, search);
    } catch (...) {
        clearReportTables(database);
        throw;
    }
}

int FillPrimaryReportTables(db::Database& database, const CardSelection& selection)
{
    try {
        ReportCardKey key;
        key.termId = requiredTerm(database, selection.termName, selection.yearId);
        key.examTypeId = requiredExamType(database, selection.examTypeName);
        key.classId = classIdByName(database, selection.className).value_or(0);
        key.division = selection.division;
        key.admnNo = selection.admnNo;
        key.yearId = selection.yearId;
        return db::runInTransaction(
            database,
            [&] {
                const std::optional<int> markId = findPrimarySheetId(database, key);
                if (!markId) {
                    clearReportTables(database);
                    return 0;
                }
                const QVariant classTeacher =
                    sheetClassTeacherName(database, selection.classId, selection.division, selection.yearId);
                writeCardTables(database,
                                cardRowValues(database, {*markId, selection.admnNo, key.termId, selection.yearId, classTeacher},
                                              QStringLiteral("PrimaryMarkHead")),
                                *markId, {});
                return *markId;
            },
            db::Transaction::Access::WorkRows);
    } catch (...) {
        clearReportTables(database);
        throw;
    }
}

} // namespace report_cards
