/*
 * Supplies the data behind the medical report windows: the lists a user ticks from, and the report
 * file and selection for one kind of report. A static table keyed by kind holds the item query,
 * headings, report files and views, and the per-kind functions look their answer up there. A
 * window reads its lists through pairs, stores the ticked choice with fillItems or fillStudents,
 * and takes the file and selection from kindReport. The choice has to be in the work table before
 * the report runs.
 */
#include "medical/medical_reports.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/work_tables.h"
#include "students/admission_numbers.h"

#include <QHash>
#include <QSqlQuery>

namespace medical::reports {

namespace {

// What differs from one kind of report to the next. An empty text means the kind has no such list
// or report, and hasItems and kindReport test for exactly that.
struct KindSpec {
    // The first column must be the id and the second the name, as pairs reads the columns by
    // position.
    QString itemsSql;
    // In the column order of itemsSql.
    QStringList headings;
    // Report files are named here without folder or extension; kindReport adds both.
    QString itemFile;
    // The view whose nyearid field the selection of the report compares, so it has to be the view
    // the report file reads.
    QString itemView;
    QString studentFile;
    QString studentView;
};

// Built once, at the first call. Keys are case-sensitive, and the callers look them up with
// value(), so an unknown kind yields a KindSpec of empty texts and behaves like a kind without
// items or reports.
const QHash<QString, KindSpec>& kinds()
{
    // Diseases and Illness share one code table and the same views. In the item lists nFlag tells
    // them apart: 0 for Diseases, 1 for Illness.
    static const QHash<QString, KindSpec> specs{
        {QStringLiteral("Vaccination"),
         {QStringLiteral("SELECT nVaccId, tDescription FROM Vaccination ORDER BY nVaccId"),
          {QStringLiteral("Vaccin Id"), QStringLiteral("Vaccin Name")}, QStringLiteral("rptvaccwise"),
          QStringLiteral("vw_rptVaccWise"), QStringLiteral("rptstudwisevacc"), QStringLiteral("vw_rptstudWiseVacc")}},
        {QStringLiteral("Medication"),
         {QStringLiteral("SELECT nMedId, tDescription FROM Medicines ORDER BY nMedId"),
          {QStringLiteral("Id"), QStringLiteral("Medicine Name")}, QStringLiteral("rptMedicationwise"),
          QStringLiteral("vw_rptMedicationWise"), QStringLiteral("rptstudwisemed"), QStringLiteral("vw_rptStudWisemedi")}},
        {QStringLiteral("Insurance"),
         {QStringLiteral("SELECT nCompanyId, tName FROM InsuranceCompany ORDER BY nCompanyId"),
          {QStringLiteral("Id"), QStringLiteral("Insurance Name")}, QStringLiteral("rptInsurancewise"),
          QStringLiteral("vw_rptInsuranceWise"), QStringLiteral("rptstudwiseInsur"), QStringLiteral("vw_rptStudWiseInsur")}},
        {QStringLiteral("Diseases"),
         {QStringLiteral("SELECT nDiseaseId, tDescription FROM Diseases WHERE nFlag = 0 ORDER BY nDiseaseId"),
          {QStringLiteral("Id"), QStringLiteral("Disease Name")}, QStringLiteral("rptDiseasewise"),
          QStringLiteral("vw_rptDiseaseWise"), QStringLiteral("rptstudwiseDis"), QStringLiteral("vw_rptStudWiseDis")}},
        {QStringLiteral("Illness"),
         {QStringLiteral("SELECT nDiseaseId, tDescription FROM Diseases WHERE nFlag = 1 ORDER BY nDiseaseId"),
          {QStringLiteral("Id"), QStringLiteral("Illeness Name")}, QStringLiteral("rptIllnesswise"),
          QStringLiteral("vw_rptDiseaseWise"), QStringLiteral("rptstudwiseIll"), QStringLiteral("vw_rptStudWiseDis")}},
        {QStringLiteral("Allergy"),
         {QStringLiteral("SELECT nReactionId, tDescription FROM AllergicReactions ORDER BY nReactionId"),
          {QStringLiteral("Id"), QStringLiteral("Allergy Name")}, QStringLiteral("rptAllergywise"),
          QStringLiteral("vw_rptAllergyWise"), QStringLiteral("rptstudwiseAllergy"), QStringLiteral("vw_rptStudWiseAllergy")}},
        {QStringLiteral("Deformity"),
         {QStringLiteral("SELECT PHId, tDescription FROM Deformity ORDER BY PHId"),
          {QStringLiteral("Id"), QStringLiteral("Deformity Name")}, QStringLiteral("rptDeformitywise"),
          QStringLiteral("vw_rptDeformityWise"), QStringLiteral("rptstudwiseDeformity"),
          QStringLiteral("vw_rptStudWiseDeformity")}},
        {QStringLiteral("MedExam"),
         {QString(), {}, QString(), QString(), QStringLiteral("rptstudwisemedExam"), QStringLiteral("vw_rptStudWisemedExam")}},
        {QStringLiteral("Comments"),
         {QString(), {}, QString(), QString(), QStringLiteral("rptstudwiseComment"), QStringLiteral("vw_rptStudWisecomment")}},
    };
    return specs;
}

// Full name of a student, for queries that alias Students as s. Missing parts leave extra blanks,
// which the two REPLACE passes shrink: with neither middle nor last name, three blanks become two
// and then one. TRIM drops those left at the ends.
const QString kName = QStringLiteral(
    "TRIM(REPLACE(REPLACE(COALESCE(s.sfirstname, '') || ' ' || COALESCE(s.smiddlename, '') || ' ' "
    "|| COALESCE(s.slastname, '') || ' ' || COALESCE(s.sinitials, ''), '  ', ' '), '  ', ' '))");

} // namespace

// The typed text is bound as a value, while the comparison itself comes from
// students::sameAdmissionNumber. The result is the number as stored, which may be written
// differently from what was typed.
QString activeStudent(db::Database& database, const QString& typed)
{
    // A blank entry is answered without asking the database.
    if (typed.trimmed().isEmpty())
        return {};
    // The order makes the result repeatable when several stored numbers match: the lowest in text
    // or column order comes first.
    return database
        .scalar(QStringLiteral("SELECT sAdmnNo FROM Students WHERE %1 AND sactive = 'Y' ORDER BY sAdmnNo")
                    .arg(students::sameAdmissionNumber(QStringLiteral("sAdmnNo"))),
                {typed.trimmed()})
        .toString();
}

db::BoundQuery itemsQuery(const QString& kind)
{
    return {kinds().value(kind).itemsSql, {}};
}

QStringList itemHeadings(const QString& kind)
{
    return kinds().value(kind).headings;
}

// False for MedExam and Comments, which are reported by student alone, and for an unknown kind.
bool hasItems(const QString& kind)
{
    return !kinds().value(kind).itemsSql.isEmpty();
}

db::BoundQuery classesQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery allStudentsQuery()
{
    return {QStringLiteral("SELECT s.sAdmnNo, %1 AS studname FROM Students s ORDER BY s.sAdmnNo").arg(kName), {}};
}

db::BoundQuery classStudentsQuery()
{
    return {QStringLiteral("SELECT s.sAdmnNo, %1 AS studname FROM Students s "
                           "INNER JOIN StudentClass t ON s.sAdmnNo = t.sadmnno "
                           "INNER JOIN Classes c ON c.nclassid = t.nclassid "
                           "WHERE c.sclassname = ? AND t.cdivisionid = ? AND t.nYearID = ? ORDER BY t.nClassNo, s.sAdmnNo")
                .arg(kName),
            {QString(), QString(), 0}};
}

// For example, Vaccination by item in year 7 gives the file "\Reports\rptvaccwise.rpt" and the
// selection "{vw_rptVaccWise.nyearid}=7".
KindReport kindReport(const QString& kind, bool byItem, int yearId)
{
    const KindSpec spec = kinds().value(kind);
    const QString file = byItem ? spec.itemFile : spec.studentFile;
    // Reached by item for MedExam and Comments, and in both modes for an unknown kind. The caller
    // must check for an empty file before printing.
    if (file.isEmpty())
        return {};
    KindReport report;
    report.file = QStringLiteral("\\Reports\\%1.rpt").arg(file);
    report.selection = QStringLiteral("{%1.nyearid}=%2").arg(byItem ? spec.itemView : spec.studentView).arg(yearId);
    // By student, Illness reads the view that Diseases also uses, so the flag has to be part of
    // the selection. By item, the list offered was already limited to nFlag = 1.
    if (!byItem && kind == QLatin1String("Illness"))
        report.selection += QStringLiteral(" and {vw_rptStudwiseDis.nFlag}=1");
    return report;
}

// The query needs at least two columns. A null becomes an empty text, and the row order of the
// query is kept.
QVector<QPair<QString, QString>> pairs(db::Database& database, const db::BoundQuery& query)
{
    QSqlQuery rows = database.exec(query.sql, query.params);
    QVector<QPair<QString, QString>> result;
    while (rows.next())
        result.push_back({rows.value(0).toString(), rows.value(1).toString()});
    return result;
}

// Each list goes in as one bound value: one statement a report, prepared
// once whatever the number of entries or students ticked.
void fillItems(db::Database& database, const QVector<int>& ids)
{
    // The session number handed to the callback goes into every row, which keeps the choices of
    // different workstations apart in the shared table. The cast gives the placeholder a type,
    // since a bare one in a select list has none of its own.
    db::fillWorkTable(database, QStringLiteral("tempMedIds"), [&](qint64 session) {
        database.exec(QStringLiteral("INSERT INTO tempMedIds (nSessionId, nid) SELECT CAST(? AS BIGINT), ids.n FROM %1 ids")
                          .arg(database.dialect().numberList()),
                      {session, db::numberListValue(ids)});
    });
}

// Works like fillItems, but the numbers travel as text, so an admission number such as 0012 keeps
// its leading zeros on the way.
void fillStudents(db::Database& database, const QStringList& admnNos)
{
    db::fillWorkTable(database, QStringLiteral("tempMedAdmnNo"), [&](qint64 session) {
        database.exec(
            QStringLiteral("INSERT INTO tempMedAdmnNo (nSessionId, nadmnno) SELECT CAST(? AS BIGINT), numbers.t FROM %1 numbers")
                .arg(database.dialect().textList()),
            {session, db::textListValue(admnNos)});
    });
}

} // namespace medical::reports
