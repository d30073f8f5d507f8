/*
 * Describes the medical tables to the database layer and the shell. registerCodeReferences names
 * the lists, then the columns that hold their ids, then the words by which a referring row is
 * shown to the user, and last calls registerMedicalMends for what may be done with rows whose
 * entry is gone. Tables and columns are passed as plain text, so a misspelt name is not caught by
 * the compiler.
 */
#include "medical/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace medical {

namespace {

// A medicine of a gone disease is given another or none; a pupil's medical
// record naming a gone entry is given another or taken out, from the list,
// as the Medical Record takes it out. A pupil's older medicines, which no
// window writes or deletes, are only given another.
void registerMedicalMends()
{
    db::registerOrphanMend("Medicines", "nDiseaseId", db::givenOrCleared(db::kNeededRowsRank));
    db::OrphanMend entry = db::givenOrDeleted();
    // Directions shown in words for taking the entry out by hand. The one text serves all seven
    // tables below, which is why it covers both un-ticking and the medication rows, and it has to
    // follow the Medical Record window if that changes.
    entry.deletedIn = QStringLiteral(
        "Student, Medical Record: type the admission number and press Enter, then Edit, un-tick the entry (a "
        "medication: select its row and press Delete), then Save");
    // The "*" stands where a column name would, so StudMedication, which names both a disease and
    // a medicine, needs one call and not two.
    for (const char* table : {"StudInsurance", "StudDiseases", "StudMedication", "StudAllergy", "StudDeformity",
                              "StudVaccination", "StudHospital"})
        db::registerOrphanMend(table, "*", entry);
    db::registerOrphanMend("StudMedicines", "*", db::givenOnly());
}

} // namespace

void registerCodeReferences()
{
    // Each call gives the table, its id column, the column with its words, and the noun for one
    // entry.
    db::registerCodeTable("InsuranceCompany", "nCompanyId", "tName", "insurance company");
    db::registerCodeTable("Diseases", "nDiseaseId", "tDescription", "disease");
    db::registerCodeTable("Medicines", "nMedId", "tDescription", "medicine");
    db::registerCodeTable("AllergicReactions", "nReactionId", "tDescription", "allergic reaction");
    db::registerCodeTable("Deformity", "PHId", "tDescription", "physical challenge");
    db::registerCodeTable("Vaccination", "nVaccId", "tDescription", "vaccination");
    db::registerCodeTable("Hospital", "nHospitalId", "tName", "hospital");
    // Medicines is a list and also refers to one: a disease can be named by a medicine, by
    // StudDiseases and by StudMedication, so all three need a reference here.
    db::registerCodeReference("Medicines", "nDiseaseId", "Diseases", "medicines");
    db::registerCodeReference("StudInsurance", "ncompanyid", "InsuranceCompany", "students' medical records");
    db::registerCodeReference("StudDiseases", "ndiseaseid", "Diseases", "students' medical records");
    db::registerCodeReference("StudMedication", "nDiseaseId", "Diseases", "students' medical records");
    db::registerCodeReference("StudMedication", "nMedId", "Medicines", "students' medical records");
    // Older records only, which no window writes: the medical record's save leaves them.
    db::registerCodeReference("StudMedicines", "nmedid", "Medicines", "students' medical records");
    // Diseases and Medicines are each named by two student tables whose rows are all called
    // "students' medical records"; the role word tells these apart. The lists named by a single
    // student table have none.
    db::registerReferenceRole("StudDiseases", "ndiseaseid", "diseases");
    db::registerReferenceRole("StudMedication", "nDiseaseId", "medication");
    db::registerReferenceRole("StudMedication", "nMedId", "medication");
    db::registerReferenceRole("StudMedicines", "nmedid", "medicines");
    db::registerCodeReference("StudAllergy", "nreactionid", "AllergicReactions", "students' medical records");
    db::registerCodeReference("StudDeformity", "PHId", "Deformity", "students' medical records");
    db::registerCodeReference("StudVaccination", "nvaccid", "Vaccination", "students' medical records");
    db::registerCodeReference("StudHospital", "nhospitalid", "Hospital", "students' medical records");

    using db::RowWordsForm;
    shell::registerRowWords("Medicines", shell::nameInWords("Medicines", "nMedId", "tDescription", "medicine", "r.nMedId"),
                            RowWordsForm::Colon, "mnuMedicalRecord");
    // These rows are worded by their pupil, found through nadmnno, so a table added here must have
    // that column. StudMedicines is included, though it is left out of the similar loop for the
    // mends.
    for (const char* table : {"StudInsurance", "StudDiseases", "StudMedication", "StudMedicines", "StudAllergy",
                              "StudDeformity", "StudVaccination", "StudHospital"})
        shell::registerRowWords(table, students::pupilInWords("r.nadmnno"), RowWordsForm::Colon, "mnuMedicalRecord");
    registerMedicalMends();
}

} // namespace medical
