#include "students/student_class.h"

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/student_record.h"
#include "students/student_window_parts.h"

#include <QHash>
#include <QSqlQuery>

namespace students {

namespace {

const QString kStudentClass = QStringLiteral("StudentClass");

// The admission numbers first, then the further values, for a statement with an IN list.
QVariantList withNumbers(const QStringList& numbers, const QVariantList& after)
{
    QVariantList values;
    for (const QString& number : numbers)
        values << number;
    values << after;
    return values;
}

} // namespace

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
        // The row is looked for and then made or changed: one workstation at a
        // time for the student's year, so that two saving the same student never
        // both find none; other students' saves go on meanwhile.
        db::lockName(m_database, QStringLiteral("StudentClass.sadmnno.%1.%2").arg(admnNo.trimmed()).arg(yearId));
        QSqlQuery existing = m_database.exec(
            QStringLiteral("SELECT nclassid, cdivisionid FROM StudentClass WHERE sadmnno = ? AND nYearID = ?"),
            {admnNo, yearId});
        if (!existing.next()) {
            m_database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, ngroupid, cdivisionid,"
                                           " promoted, nAge, nClassNo) VALUES (?, ?, ?, ?, ?, 'N', ?, 0)"),
                            {admnNo, yearId, placement.classId, placement.groupId, placement.division, age});
        } else if (existing.value(0).toInt() != placement.classId
                   || existing.value(1).toString().trimmed() != placement.division.trimmed()) {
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

void StudentClass::moveDivision(const QStringList& admnNos, int yearId, int classId, const QString& division)
{
    if (admnNos.isEmpty())
        return;
    db::runInTransaction(m_database, [&] {
        m_database.exec(QStringLiteral("UPDATE StudentClass SET nclassid = ?, cdivisionid = ?"
                                       " WHERE sadmnno IN (%1) AND promoted = 'N' AND nYearID = ?")
                            .arg(placeholders(admnNos.size())),
                        QVariantList{classId, division} + withNumbers(admnNos, {yearId}));
        m_database.announceChange(kStudentClass);
    });
}

QStringList StudentClass::promote(const QStringList& admnNos, int yearId, int fromClassId, const QString& fromDivision,
                                  int toClassId, const QString& toDivision)
{
    if (admnNos.isEmpty())
        return QStringList();
    const QString list = m_database.dialect().textList();
    return db::runInTransaction(m_database, [&] {
        // The students leave the class only while still in it: a workstation
        // promoting one of them a moment earlier has done it, and this one passes
        // that student over instead of writing a second next year. A number with
        // no student record behind it is not promoted. Whether a student has fee
        // receipts comes back with him, so that a class without any is spared
        // the receipts' deletes (nothing in the program writes receipts).
        const db::QueryRows left = m_database.readAll(
            QStringLiteral("UPDATE StudentClass SET promoted = 'Y' WHERE sadmnno IN %1 AND promoted = 'N'"
                           " AND nclassid = ? AND cdivisionid = ? AND nYearID = ?"
                           " AND EXISTS (SELECT 1 FROM Students WHERE Students.sadmnno = StudentClass.sadmnno)"
                           " RETURNING sadmnno, CASE WHEN EXISTS (SELECT 1 FROM FeeReceiptHdr"
                           " WHERE FeeReceiptHdr.sadmnno = StudentClass.sadmnno) THEN 1 ELSE 0 END")
                .arg(list),
            {db::textListValue(admnNos), fromClassId, fromDivision, yearId});
        QStringList promoted;
        QStringList withReceipts;
        for (const QVariantList& row : left.rows) {
            promoted << row.at(0).toString();
            if (row.at(1).toInt() != 0)
                withReceipts << row.at(0).toString();
        }
        if (promoted.isEmpty())
            return promoted;
        promoted.sort();
        m_database.exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nyearid, nclassid, ngroupid, cdivisionid, promoted)"
                                       " SELECT t, ?, ?, 0, ?, 'N' FROM %1 promoted_now")
                            .arg(list),
                        {yearId + 1, toClassId, toDivision, db::textListValue(promoted)});
        Student::SetCurrentClass(m_database, promoted, toClassId);
        // The receipts of the class left go with it, for the students promoted here only.
        deleteStudentRows(m_database, QStringLiteral("FeeReceiptHdr"), withReceipts);
        m_database.announceChange(kStudentClass);
        return promoted;
    });
}

void StudentClass::markLeft(const QStringList& admnNos, int yearId, int classId, const QString& division)
{
    if (admnNos.isEmpty())
        return;
    db::runInTransaction(m_database, [&] {
        m_database.exec(QStringLiteral("UPDATE StudentClass SET promoted = 'Y' WHERE sadmnno IN (%1)"
                                       " AND nclassid = ? AND cdivisionid = ? AND nYearID = ?")
                            .arg(placeholders(admnNos.size())),
                        withNumbers(admnNos, {classId, division, yearId}));
        m_database.announceChange(kStudentClass);
    });
}

void StudentClass::setClassNumbers(int yearId, const QVector<ClassNumber>& numbers)
{
    // Many students to a statement; one listed twice keeps the number listed last.
    QHash<QString, qsizetype> last;
    for (qsizetype at = 0; at < numbers.size(); ++at)
        last.insert(numbers.at(at).admnNo, at);
    db::runInTransaction(m_database, [&] {
        db::RowChunks rows(
            m_database,
            [](const QString& valueRows) {
                return QStringLiteral("UPDATE StudentClass SET nClassNo = v.column2 FROM (VALUES %1) AS v "
                                      "WHERE StudentClass.sadmnno = v.column1 AND StudentClass.nYearID = ?")
                    .arg(valueRows);
            },
            QStringLiteral("(CAST(? AS VARCHAR(20)), CAST(? AS INTEGER))"));
        rows.valuesAfterRows = {yearId};
        for (qsizetype at = 0; at < numbers.size(); ++at)
            if (last.value(numbers.at(at).admnNo) == at)
                rows.add({numbers.at(at).admnNo, numbers.at(at).classNo});
        rows.finish();
        m_database.announceChange(kStudentClass);
    });
}

} // namespace students
