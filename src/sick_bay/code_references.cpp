#include "sick_bay/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

#include <tuple>

namespace sick_bay {

namespace {

// A sick bay visit naming a gone consultation, doctor or hospital is given
// another: the Sick Report's save refuses a visit without its consultation
// type, and a hospital's or doctor's visit without its hospital or doctor.
// Its symptoms and escorts of a gone entry are given another or taken out,
// as the window un-ticks them; the symptoms, escorts and guardians of a gone
// visit go, as the visit's Delete takes them. A bill keeps its amount: it is
// only given another visit or bill type.
void registerSickBayMends()
{
    db::registerOrphanMend("StudSickReport", "*", db::givenOnly(db::kNeededRowsRank));
    db::registerKeptRows("StudSickReport", "sick bay visits and their charges");
    const QString visit = QStringLiteral("Student, Sick Report: type the visit's ID and press Enter, then ");
    for (const auto& [table, column, what] : {std::tuple{"studsymptoms", "symptomid", "symptom"},
                                              std::tuple{"studstaff", "tempid", "escorting staff member"}}) {
        db::OrphanMend entry = db::givenOrDeleted();
        entry.deletedIn = visit + QStringLiteral("Edit, un-tick the %1, then Save").arg(QLatin1String(what));
        db::registerOrphanMend(table, column, entry);
    }
    db::OrphanMend ofGoneVisit = db::deletedOnly();
    ofGoneVisit.deletedIn =
        visit + QStringLiteral("Delete and answer Yes: the visit goes with its symptoms, escorts and guardians");
    for (const char* table : {"studsymptoms", "studstaff", "studguardian"})
        db::registerOrphanMend(table, "id", ofGoneVisit);
    db::registerKeptRows("StudSickBill", "sick bay bills");
    db::registerOrphanMend("StudSickBill", "id", db::givenOnly());
    db::registerOrphanMend("StudSickBill", "BillID", db::givenOnly());
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("consultation", "nid", "tDescription", "consultation type");
    db::registerCodeTable("symptoms", "nsymid", "tDescription", "symptom");
    db::registerCodeTable("doctor", "ndoctorid", "tName", "doctor");
    db::registerCodeReference("StudSickReport", "ntypeid", "consultation", "sick bay visits");
    db::registerCodeReference("StudSickReport", "ndoctorid", "doctor", "sick bay visits");
    db::registerCodeReference("StudSickReport", "nhospitalid", "Hospital", "sick bay visits");
    db::registerCodeReference("studsymptoms", "symptomid", "symptoms", "sick bay visits");
    db::registerCodeReference("studstaff", "tempid", "Employee", "sick bay visits");
    // A visit's symptoms, escorts, guardians and bills go with it.
    db::registerCodeTable("StudSickReport", "id", "id", "sick bay visit");
    db::registerCodeTable("BillTypes", "nBillTypeId", "tDescription", "bill type");
    for (const char* table : {"studsymptoms", "studstaff", "studguardian", "StudSickBill"})
        db::registerSchemaReference(table, "id", "StudSickReport", "sick bay visits");
    db::registerReferenceRole("studsymptoms", "id", "symptoms");
    db::registerReferenceRole("studstaff", "id", "escorts");
    db::registerReferenceRole("studguardian", "id", "guardians");
    db::registerReferenceRole("StudSickBill", "id", "bills");
    db::registerSchemaReference("StudSickBill", "BillID", "BillTypes", "sick bay visits");

    // A visit by its pupil and day; its rows by the visit, and those of a
    // visit gone by what they hold.
    using db::RowWordsForm;
    const auto visit = [](const QByteArray& alias) {
        return students::pupilInWords(alias + ".admnno") + " || COALESCE(' on ' || " + shell::dateInWords(alias + ".ddate")
             + ", '')";
    };
    shell::registerRowWords("StudSickReport", visit("r"), RowWordsForm::Colon, "mnuSickRpt");
    const auto visitLines = [&](const char* table, const QByteArray& ownWords) {
        shell::registerLineWords(table, "id", "StudSickReport", "id", visit("h"), RowWordsForm::Colon, ownWords,
                                 "mnuSickRpt");
    };
    visitLines("studsymptoms", shell::nameInWords("symptoms", "nsymid", "tDescription", "symptom", "r.symptomid"));
    visitLines("studstaff", shell::staffInWords("r.tempid"));
    visitLines("StudSickBill", shell::nameInWords("BillTypes", "nBillTypeId", "tDescription", "bill type", "r.BillID"));
    shell::registerRowWords("studguardian", "trim(r.name)", RowWordsForm::Colon, "mnuSickRpt");
    registerSickBayMends();
}

} // namespace sick_bay
