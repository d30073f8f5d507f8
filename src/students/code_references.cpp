#include "students/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/student_class.h"

#include <QString>

namespace students {

namespace {

// How messages name the students' rows: by the pupil.
void registerStudentRowWords()
{
    using db::RowWordsForm;
    shell::registerRowWords("Students", pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuActAdmn");
    shell::registerRowWords("StudentClass", pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuActPromotion");
    shell::registerRowWords("Parent", pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuActAdmn");
    shell::registerRowWords("ParentMaster",
                            shell::nameInWords("ParentMaster", "nparentcode", "vname", "parent account", "r.nparentcode"),
                            RowWordsForm::Colon, "mnuParent");
    shell::registerRowWords("TransferCertificateDetails", pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuTC");
    shell::registerRowWords("DropOut", pupilInWords("r.sadmnno"), RowWordsForm::Colon, "mnuDropOut");
}

} // namespace

QByteArray pupilInWords(const QByteArray& admissionColumn)
{
    // By the number's value, as the students' own look-ups find it ("42" and
    // "0042" alike), which the index of values serves and which names one
    // student at most.
    return QStringLiteral(
               "COALESCE((SELECT NULLIF(trim(COALESCE(trim(x_pupil.sfirstname), '') "
               "|| COALESCE(' ' || NULLIF(trim(x_pupil.smiddlename), ''), '') "
               "|| COALESCE(' ' || NULLIF(trim(x_pupil.slastname), ''), '')), '') || ' (' || trim(x_pupil.sadmnno) || ')' "
               "FROM Students x_pupil WHERE ltrim(x_pupil.sadmnno, '0') = ltrim(%1, '0') AND ltrim(%1, '0') <> ''), "
               "'(' || trim(%1) || ')')")
        .arg(QString::fromLatin1(admissionColumn))
        .toLatin1();
}

namespace {

// How the students' rows naming a gone entry are mended. Pupils placed in a
// gone class or division are moved by Promotion, which keeps their places
// and current class together; the list gives their other records another
// entry or none.
void registerStudentMends()
{
    db::registerOrphanMend("Students", "*", db::givenOrCleared());
    db::registerOrphanMend("Parent", "nprofession", db::givenOrCleared());
    db::registerOrphanMend("ParentMaster", "nProfessionId", db::givenOrCleared());
    // Promotion moves the pupils on the roll this year; the list gives any
    // placement (of an earlier year, of a pupil who left) another class or
    // division the class ran that year, as Promotion would.
    db::OrphanMend placement = db::givenOnly(db::kPlacementsRank);
    placement.check = checkPlacementMend;
    placement.window = QStringLiteral(
        "Student, Promotion: under From choose the class marked \"no longer exists\" and its division, tick the "
        "pupils, under To choose the class and division they go to, then Save (not Transfer)");
    db::registerOrphanMend("StudentClass", "nclassid", placement);
    db::OrphanMend currentClass = db::givenOnly(db::kPlacementsRank);
    currentClass.window = placement.window;
    db::registerOrphanMend("Students", "nCurrentClassId", currentClass);
    placement.window = QStringLiteral(
        "Student, Promotion: under From choose the class and the division marked \"no longer exists\", tick the "
        "pupils, under To choose the class and division they go to, then Save (not Transfer)");
    db::registerOrphanMend("StudentClass", "cdivisionid", placement);
    db::OrphanMend group = db::givenOrCleared(db::kPlacementsRank);
    group.check = checkPlacementMend;
    db::registerOrphanMend("StudentClass", "ngroupid", group);
    // A certificate and a drop-out keep the class and division the pupil left.
    db::registerOrphanMend("TransferCertificateDetails", "*", db::givenOnly());
    db::registerOrphanMend("DropOut", "*", db::givenOnly());
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeReference("Students", "scaste", "Caste", "students");
    db::registerCodeReference("Students", "ncategory", "StudCategory", "students");
    db::registerCodeReference("Students", "sreligion", "Religion", "students");
    db::registerCodeReference("Students", "nCounID", "Country", "students");
    db::registerCodeReference("Students", "nStateID", "State", "students");
    db::registerCodeReference("Parent", "nprofession", "Profession", "students' parents");
    db::registerCodeReference("ParentMaster", "nProfessionId", "Profession", "parent accounts");

    // Where pupils stand and stood: their class of each year (with the class
    // they joined in and the one they stand in now), the classes on their
    // record, the class and division they left from with a certificate.
    // Columns one save writes together are called alike, so that a deletion
    // names them the same whichever it meets first. A drop-out's class and
    // division are kept by the schema (its save needs the student in them).
    db::registerCodeReference("StudentClass", "nclassid", "Classes", "pupils' placements");
    db::registerCodeReference("StudentClass", "cdivisionid", "Division", "pupils' placements");
    db::registerCodeReference("StudentClass", "ngroupid", "Groups", "pupils' placements");
    db::registerCodeReference("Students", "nJoinedClassID", "Classes", "pupils' placements");
    db::registerCodeReference("Students", "nCurrentClassId", "Classes", "pupils' placements");
    db::registerCodeReference("Students", "nFClass", "Classes", "students");
    db::registerCodeReference("Students", "nTClass", "Classes", "students");
    db::registerCodeReference("Students", "nLeftClassID", "Classes", "transfer certificates");
    db::registerCodeReference("TransferCertificateDetails", "nClassID", "Classes", "transfer certificates");
    db::registerReferenceRole("Students", "nJoinedClassID", "class joined");
    db::registerReferenceRole("Students", "nCurrentClassId", "current class");
    db::registerReferenceRole("Students", "nFClass", "from class");
    db::registerReferenceRole("Students", "nTClass", "to class");
    db::registerReferenceRole("Students", "nLeftClassID", "class left");
    db::registerCodeReference("TransferCertificateDetails", "sDiv", "Division", "transfer certificates");
    db::registerSchemaReference("DropOut", "nClassID", "Classes", "drop-outs");
    db::registerSchemaReference("DropOut", "cDiv", "Division", "drop-outs");
    registerStudentRowWords();
    registerStudentMends();
}

} // namespace students
