#include "students/student_class.h"

#include "academic/class_year_tables.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"
#include "students/student_record.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <set>
#include <tuple>

namespace students {

namespace {

const QString kStudentClass = QStringLiteral("StudentClass");

// The rows that still hold a listed student as the promotion window's list
// found them (promotableStudentsQuery): the student's current row of the year,
// in the class and division listed, the student on the roll. Follows a
// condition on StudentClass; its values are stillListedValues.
const char* const kStillListed =
    " AND promoted = 'N' AND nYearID = ? AND nclassid = ? AND cdivisionid = ?"
    " AND EXISTS (SELECT 1 FROM Students WHERE Students.sadmnno = StudentClass.sadmnno AND Students.sactive = 'Y')";

QVariantList stillListedValues(int yearId, int classId, const QString& division)
{
    return {yearId, classId, division};
}

// The listed numbers a step did not change, each with what became of the
// student, read in the step's transaction after its write. No statement when
// every one was changed, one whatever the number of those passed over.
QVector<PassedOver> passedOverAmong(db::Database& database, const QStringList& listed, const QStringList& done,
                                    int yearId, int classId, const QString& division)
{
    const QSet<QString> changed(done.cbegin(), done.cend());
    QStringList passed;
    for (const QString& number : listed)
        if (!changed.contains(number) && !passed.contains(number))
            passed << number;
    if (passed.isEmpty())
        return {};
    // The reasons in the order a student meets them: a student off the roll is
    // that first, wherever his row stands.
    const db::QueryRows found = database.readAll(
        QStringLiteral("SELECT listed.t, CASE WHEN Students.sadmnno IS NULL THEN 0"
                       " WHEN COALESCE(Students.sactive, 'N') <> 'Y' AND EXISTS (SELECT 1 FROM DropOut"
                       " WHERE DropOut.sAdmnNo = listed.t AND DropOut.nClassID = ? AND DropOut.cDiv = ?) THEN 1"
                       " WHEN COALESCE(Students.sactive, 'N') <> 'Y' THEN 2"
                       " WHEN StudentClass.sadmnno IS NULL OR StudentClass.nclassid <> ? OR StudentClass.cdivisionid <> ?"
                       " THEN 3"
                       " WHEN StudentClass.promoted = 'Y' AND EXISTS (SELECT 1 FROM StudentClass later"
                       " WHERE later.sadmnno = listed.t AND later.nYearID = ?) THEN 4"
                       " WHEN StudentClass.promoted = 'Y' THEN 5 ELSE 6 END,"
                       " COALESCE(Classes.sClassName || ' ' || StudentClass.cdivisionid, '')"
                       " FROM %1 listed LEFT JOIN Students ON Students.sadmnno = listed.t"
                       " LEFT JOIN StudentClass ON StudentClass.sadmnno = listed.t AND StudentClass.nYearID = ?"
                       " LEFT JOIN Classes ON Classes.nclassid = StudentClass.nclassid")
            .arg(database.dialect().textList()),
        {classId, division, classId, division, yearId + 1, db::textListValue(passed), yearId});
    static const PassedOverReason reasons[] = {PassedOverReason::NotOnRecord, PassedOverReason::DroppedOut,
                                               PassedOverReason::Left,        PassedOverReason::Moved,
                                               PassedOverReason::Promoted,    PassedOverReason::Transferred,
                                               PassedOverReason::Changed};
    QVector<PassedOver> passedOver;
    for (const QString& number : passed)
        passedOver.append({number, PassedOverReason::Changed, QString()});
    for (const QVariantList& row : found.rows) {
        const qsizetype at = passed.indexOf(row.at(0).toString());
        const int reason = row.at(1).toInt();
        if (at < 0 || reason < 0 || reason > 6)
            continue;
        const PassedOverReason why = reasons[reason];
        passedOver[at].reason = why;
        if (why == PassedOverReason::Moved)
            passedOver[at].nowIn = row.at(2).toString().trimmed();
    }
    return passedOver;
}

// The class, division and group a placement names.
QVector<db::NamedCodes> placementCodes(const ClassPlacement& placement)
{
    return {{QStringLiteral("Classes"), {placement.classId}},
            {QStringLiteral("Division"), {placement.division.trimmed()}},
            {QStringLiteral("Groups"), {placement.groupId}}};
}

// The class, division and group a step writes stay while it is saved: their
// deletion, and the replacement of the class's divisions of the year, wait
// for it, and one deleted or removed meanwhile refuses the step.
// A placement written again over the student's stored one (`stored`) keeps
// as it stands a class, division or group that went under an earlier release.
void refuseDeletedPlacement(db::Database& database, int yearId, const ClassPlacement& placement,
                            const QString& notSaved, const std::optional<ClassPlacement>& stored = std::nullopt)
{
    QVector<db::NamedCodes> codes = placementCodes(placement);
    if (stored) {
        codes[0].kept = {stored->classId};
        codes[1].kept = {stored->division.trimmed()};
        codes[2].kept = {stored->groupId};
    }
    db::refuseDeletedCodes(database, codes, notSaved);
    academic::refuseRemovedClassDivision(
        database, yearId, placement.classId, placement.division, notSaved,
        stored && stored->classId == placement.classId && stored->division.trimmed() == placement.division.trimmed());
}

// The admission numbers in the first column of the rows, in the order of their characters.
QStringList sortedNumbers(const db::QueryRows& rows)
{
    QStringList numbers;
    for (const QVariantList& row : rows.rows)
        numbers << row.at(0).toString();
    numbers.sort();
    return numbers;
}

} // namespace

void lockPlacementsOfYear(db::Database& database, const QStringList& admnNos, int yearId)
{
    const QString lock = database.dialect().rowLock(
        QStringLiteral("SELECT sadmnno FROM StudentClass WHERE sadmnno IN %1 AND nYearID = ?")
            .arg(database.dialect().textList()));
    if (!lock.isEmpty() && !admnNos.isEmpty())
        database.readAll(lock, {db::textListValue(admnNos), yearId});
}

PassedOver whyNotListed(db::Database& database, const QString& admnNo, int yearId, int classId,
                        const QString& division)
{
    return passedOverAmong(database, {admnNo}, {}, yearId, classId, division).value(0);
}

std::optional<ClassPlacement> StudentClass::current(const QString& admnNo, int yearId)
{
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT nclassid, cdivisionid, ngroupid FROM StudentClass WHERE sadmnno = ? AND nyearid = ?"
                       " AND promoted = 'N' ORDER BY nclassid"),
        {admnNo, yearId});
    if (!row.next())
        return std::nullopt;
    return ClassPlacement{row.value(0).toInt(), row.value(1).toString().trimmed(), row.value(2).toInt()};
}

void StudentClass::place(const QString& admnNo, int yearId, const ClassPlacement& placement, int age)
{
    db::runInTransaction(m_database, [&] {
        refuseDeletedPlacement(m_database, yearId, placement, QStringLiteral("nothing is saved."));
        m_database.exec(QStringLiteral("INSERT INTO StudentClass (sAdmnNo, nyearid, nClassid, nGroupID, cDivisionID,"
                                       " promoted, nAge) VALUES (?, ?, ?, ?, ?, 'N', ?)"),
                        {admnNo, yearId, placement.classId, placement.groupId, placement.division, age});
        Student::SetJoinedClass(m_database, admnNo, placement.classId);
        m_database.announceChange(kStudentClass);
    });
}

void StudentClass::allocate(const QString& admnNo, int yearId, const ClassPlacement& placement, int age)
{
    db::runInTransaction(m_database, [&] {
        // The class, division and group first: the list's mend of a placement
        // naming one gone takes its lock, and the stored row is read as it
        // left it.
        db::lockNamedCodes(m_database, placementCodes(placement));
        // The row is looked for and then made or changed: one workstation at a
        // time for the student's year, so that two saving the same student never
        // both find none; other students' saves go on meanwhile.
        db::lockName(m_database, QStringLiteral("StudentClass.sadmnno.%1.%2").arg(admnNo.trimmed()).arg(yearId));
        const std::optional<QVariantList> existing = m_database.firstRow(
            QStringLiteral("SELECT nclassid, cdivisionid, ngroupid FROM StudentClass WHERE sadmnno = ? AND nYearID = ?"),
            {admnNo, yearId});
        std::optional<ClassPlacement> stored;
        if (existing)
            stored = ClassPlacement{existing->value(0).toInt(), existing->value(1).toString(), existing->value(2).toInt()};
        refuseDeletedPlacement(m_database, yearId, placement, QStringLiteral("nothing is saved."), stored);
        if (!stored) {
            m_database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, ngroupid, cdivisionid,"
                                           " promoted, nAge, nClassNo) VALUES (?, ?, ?, ?, ?, 'N', ?, 0)"),
                            {admnNo, yearId, placement.classId, placement.groupId, placement.division, age});
        } else if (stored->classId != placement.classId || stored->division.trimmed() != placement.division.trimmed()) {
            // A new class or division starts without a roll number, as a current placement.
            m_database.exec(QStringLiteral("UPDATE StudentClass SET nclassid = ?, ngroupid = ?, cdivisionid = ?,"
                                           " promoted = 'N', nAge = ?, nClassNo = 0 WHERE sadmnno = ? AND nYearID = ?"),
                            {placement.classId, placement.groupId, placement.division, age, admnNo, yearId});
        } else {
            m_database.exec(QStringLiteral("UPDATE StudentClass SET ngroupid = ?, nAge = ? WHERE sadmnno = ? AND nYearID = ?"),
                            {placement.groupId, age, admnNo, yearId});
        }
        m_database.announceChange(kStudentClass);
    });
}

ClassStepOutcome StudentClass::moveDivision(const QStringList& admnNos, int yearId, int fromClassId,
                                           const QString& fromDivision, int toClassId, const QString& toDivision,
                                           const QVector<db::ShownEntry>& shown)
{
    if (admnNos.isEmpty())
        return {};
    return db::runInTransaction(m_database, [&] {
        refuseDeletedPlacement(m_database, yearId, {toClassId, toDivision, 0}, QStringLiteral("no student is moved."));
        db::refuseReplacedEntries(m_database, shown, QStringLiteral("no student is moved."));
        lockPlacementsOfYear(m_database, admnNos, yearId);
        ClassStepOutcome outcome;
        outcome.done = sortedNumbers(m_database.readAll(
            QStringLiteral("UPDATE StudentClass SET nclassid = ?, cdivisionid = ? WHERE sadmnno IN %1%2 RETURNING sadmnno")
                .arg(m_database.dialect().textList(), QLatin1String(kStillListed)),
            QVariantList{toClassId, toDivision, db::textListValue(admnNos)}
                + stillListedValues(yearId, fromClassId, fromDivision)));
        outcome.passedOver = passedOverAmong(m_database, admnNos, outcome.done, yearId, fromClassId, fromDivision);
        if (toClassId != fromClassId)
            Student::SetCurrentClass(m_database, outcome.done, toClassId);
        m_database.announceChange(kStudentClass);
        return outcome;
    });
}

ClassStepOutcome StudentClass::promote(const QStringList& admnNos, int yearId, int fromClassId,
                                      const QString& fromDivision, int toClassId, const QString& toDivision,
                                      const QVector<db::ShownEntry>& shown)
{
    if (admnNos.isEmpty())
        return {};
    const QString list = m_database.dialect().textList();
    return db::runInTransaction(m_database, [&] {
        refuseDeletedPlacement(m_database, yearId + 1, {toClassId, toDivision, 0},
                               QStringLiteral("no student is promoted."));
        db::refuseReplacedEntries(m_database, shown, QStringLiteral("no student is promoted."));
        lockPlacementsOfYear(m_database, admnNos, yearId);
        // The students leave the class only while still listed there: a
        // workstation promoting one of them a moment earlier has done it, and
        // this one passes that student over instead of writing a second next
        // year; one who dropped out or left meanwhile is not promoted. Whether a
        // student has fee receipts comes back with him, so that a class without
        // any is spared the receipts' deletes (nothing in the program writes
        // receipts).
        const db::QueryRows left = m_database.readAll(
            QStringLiteral("UPDATE StudentClass SET promoted = 'Y' WHERE sadmnno IN %1%2"
                           " RETURNING sadmnno, CASE WHEN EXISTS (SELECT 1 FROM FeeReceiptHdr"
                           " WHERE FeeReceiptHdr.sadmnno = StudentClass.sadmnno) THEN 1 ELSE 0 END")
                .arg(list, QLatin1String(kStillListed)),
            QVariantList{db::textListValue(admnNos)} + stillListedValues(yearId, fromClassId, fromDivision));
        ClassStepOutcome outcome;
        outcome.done = sortedNumbers(left);
        QStringList withReceipts;
        for (const QVariantList& row : left.rows)
            if (row.at(1).toInt() != 0)
                withReceipts << row.at(0).toString();
        outcome.passedOver = passedOverAmong(m_database, admnNos, outcome.done, yearId, fromClassId, fromDivision);
        if (outcome.done.isEmpty())
            return outcome;
        m_database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nyearid, nclassid, ngroupid, cdivisionid, promoted)"
                                       " SELECT t, ?, ?, 0, ?, 'N' FROM %1 promoted_now")
                            .arg(list),
                        {yearId + 1, toClassId, toDivision, db::textListValue(outcome.done)});
        Student::SetCurrentClass(m_database, outcome.done, toClassId);
        // The receipts of the class left go with it, for the students promoted here only.
        deleteStudentRows(m_database, QStringLiteral("FeeReceiptHdr"), withReceipts);
        m_database.announceChange(kStudentClass);
        return outcome;
    });
}

ClassStepOutcome StudentClass::markLeft(const QStringList& admnNos, int yearId, int classId, const QString& division)
{
    if (admnNos.isEmpty())
        return {};
    return db::runInTransaction(m_database, [&] {
        // A student promoted meanwhile at another workstation keeps his new class.
        lockPlacementsOfYear(m_database, admnNos, yearId);
        ClassStepOutcome outcome;
        outcome.done = sortedNumbers(m_database.readAll(
            QStringLiteral("UPDATE StudentClass SET promoted = 'Y' WHERE sadmnno IN %1%2 RETURNING sadmnno")
                .arg(m_database.dialect().textList(), QLatin1String(kStillListed)),
            QVariantList{db::textListValue(admnNos)} + stillListedValues(yearId, classId, division)));
        outcome.passedOver = passedOverAmong(m_database, admnNos, outcome.done, yearId, classId, division);
        m_database.announceChange(kStudentClass);
        return outcome;
    });
}

ClassStepOutcome StudentClass::setClassNumbers(int yearId, int classId, const QString& division,
                                               const QVector<ClassNumber>& numbers)
{
    // Many students to a statement; one listed twice keeps the number listed last.
    QHash<QString, qsizetype> last;
    QStringList listed;
    for (qsizetype at = 0; at < numbers.size(); ++at) {
        if (!last.contains(numbers.at(at).admnNo))
            listed << numbers.at(at).admnNo;
        last.insert(numbers.at(at).admnNo, at);
    }
    return db::runInTransaction(m_database, [&] {
        QVector<ShownStudent> shown;
        for (const ClassNumber& number : numbers)
            shown.push_back({number.admnNo, number.shownFirstName});
        refuseReplacedHeldStudents(m_database, shown, QStringLiteral("no roll number is saved."));
        ClassStepOutcome outcome;
        // A student moved out of the class or division meanwhile keeps the
        // roll number he has where he is now.
        db::RowChunks rows(
            m_database,
            [](const QString& valueRows) {
                return QStringLiteral("UPDATE StudentClass SET nClassNo = v.column2 FROM (VALUES %1) AS v "
                                      "WHERE StudentClass.sadmnno = v.column1 AND StudentClass.nYearID = ?"
                                      " AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?")
                    .arg(valueRows);
            },
            QStringLiteral("(CAST(? AS VARCHAR(20)), CAST(? AS INTEGER))"));
        rows.valuesAfterRows = {yearId, classId, division};
        for (qsizetype at = 0; at < numbers.size(); ++at)
            if (last.value(numbers.at(at).admnNo) == at)
                rows.add({numbers.at(at).admnNo, numbers.at(at).classNo});
        QSet<QString> moved;
        // Only when some row was not found is it asked which.
        if (rows.finish() < listed.size())
            for (const QString& number : m_database.firstColumnTexts(
                     QStringLiteral("SELECT t FROM %1 listed WHERE NOT EXISTS (SELECT 1 FROM StudentClass"
                                    " WHERE StudentClass.sadmnno = listed.t AND StudentClass.nYearID = ?"
                                    " AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?)")
                         .arg(m_database.dialect().textList()),
                     {db::textListValue(listed), yearId, classId, division}))
                moved.insert(number);
        for (const QString& number : listed)
            if (moved.contains(number))
                outcome.passedOver.append({number, PassedOverReason::Moved, QString()});
            else
                outcome.done << number;
        outcome.done.sort();
        m_database.announceChange(kStudentClass);
        return outcome;
    });
}

void checkPlacementMend(db::Database& database, const db::OrphanChange& change)
{
    const QVector<academic::ClassDivisionMended> rows =
        academic::classDivisionsMended(database, change, QStringLiteral("StudentClass"), QStringLiteral("nYearID"),
                                       QStringLiteral("nclassid"), QStringLiteral("cdivisionid"),
                                       {QStringLiteral("sadmnno"), QStringLiteral("promoted")});
    QMap<int, QStringList> pupilsOfYear;
    for (const academic::ClassDivisionMended& row : rows)
        pupilsOfYear[row.yearId] << row.others.value(0).toString();
    for (auto year = pupilsOfYear.cbegin(); year != pupilsOfYear.cend(); ++year)
        lockPlacementsOfYear(database, year.value(), year.key());
    QStringList nowThere;
    std::set<std::tuple<int, int, QString>> checked;
    for (const academic::ClassDivisionMended& row : rows) {
        if (row.classAfter == row.classId && row.divisionAfter == row.division)
            continue;
        // A class moved together is checked once.
        if (const auto place = std::tuple{row.yearId, row.classAfter, row.divisionAfter}; checked.count(place) == 0) {
            academic::refuseRemovedClassDivision(database, row.yearId, row.classAfter, row.divisionAfter,
                                                 QStringLiteral("nothing is changed."), false, false);
            checked.insert(place);
        }
        if (row.classAfter != row.classId && row.others.value(1).toString().trimmed() == QLatin1String("N"))
            nowThere << row.others.value(0).toString();
    }
    // Only a pupil still standing in the gone class moves with the placement.
    if (!nowThere.isEmpty()) {
        database.exec(QStringLiteral("UPDATE Students SET nCurrentClassId = ? WHERE sadmnno IN %1 AND nCurrentClassId = ?")
                          .arg(database.dialect().textList()),
                      {change.entry, db::textListValue(nowThere), change.group.missingKey.toInt()});
        database.announceChange(QStringLiteral("Students"));
    }
}

} // namespace students
