#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

// A student's medical record: the details of StudMedical, the ticked entries
// of the student's lists, the medication pairs, and the student summary the
// medical record window shows beside them. Failures are thrown as db::DbError.
namespace medical {

// What the medical record window shows of the student records.
struct StudentSummary {
    bool found = false;
    QString admnNo;        // as stored
    QString name;          // first, last and initials joined by blanks
    QString firstName;     // as stored, what a save compares (students::ShownStudent)
    int sex = -1;          // 1 male, 0 female
    QDate birthDate;
    QString bloodGroup;
    QStringList address;   // one line per part given
    QString mother, motherContact, father, fatherContact, guardian, guardianContact;
    QString className;     // of the current academic year
    QString division;
};

// The details of StudMedical. A question answered no keeps no details; the
// comments are kept only with a full medical examination.
struct MedicalDetails {
    QString doctorName, doctorAddress, doctorPhone;
    QVariant height;   // a number, or null when none was given
    QVariant weight;
    bool familyHistory = false;
    bool hepatitis = false;
    bool seriousInjury = false;
    QString injuryDetails;
    bool longTermMedication = false;
    QString medicationDetails;
    bool surgery = false;
    QString surgeryDetails;
    bool medicalExam = false;
    QString medicalExamDetails;
    QString comments;
    bool insurance = false;
};

// The link tables of a student's lists.
enum class LinkTable { Diseases, Vaccination, Allergy, Deformity, Insurance, Hospital };

// A reaction of the student with its kind (1 drug, 2 food, 3 both).
struct StudentAllergy {
    int id = 0;
    QString description;
    int kind = 0;
};

// One medication pair.
struct MedicationPair {
    int diseaseId = 0;
    int medicineId = 0;
    QString disease;
    QString medicine;
};

// Everything one save writes.
struct MedicalRecordData {
    // The student's first name as the window showed it: a save finding the
    // number given meanwhile to another student is refused. Empty: not compared.
    QString shownFirstName;
    MedicalDetails details;
    QHash<LinkTable, QVector<int>> links; // the ticked ids of each list
    QVector<MedicationPair> medication;
    // The ticked entries and the medication's diseases and medicines as the
    // window showed them: a save finding a number given meanwhile to another
    // entry is refused.
    QVector<db::ShownEntry> shown;
};

class MedicalRecord {
public:
    explicit MedicalRecord(db::Database& database) : m_database(database) {}

    // The student of a typed number, matched by numeric value, with parents and
    // the class of `yearId`; found is false when no student has the number.
    StudentSummary student(const QString& typedAdmnNo, int yearId) const;
    // The stored photograph, empty when there is none.
    QByteArray photograph(const QString& admnNo) const;

    std::optional<MedicalDetails> details(const QString& admnNo) const;
    // The ids the student has in a link table (rows of deleted entries included).
    QSet<int> linkedIds(const QString& admnNo, LinkTable table) const;
    // Those of them whose entries went under an earlier release (the lists,
    // read from the code tables, lack them), by id.
    QVariantList goneLinkedIds(const QString& admnNo, LinkTable table) const;
    // The student's reactions whose code-table rows exist, in reaction id order.
    QVector<StudentAllergy> allergies(const QString& admnNo) const;
    // The student's pairs, by disease and medicine id; a disease or medicine
    // gone under an earlier release is named by db::goneCodeName, and the
    // save keeps the pair as it stands.
    QVector<MedicationPair> medication(const QString& admnNo) const;

    // Replaces the student's whole medical record in one transaction: on any
    // failure nothing of it is written and the stored record stays as it was.
    void save(const QString& admnNo, const MedicalRecordData& data);

private:
    db::Database& m_database;
};

// The table and id column of a link table, and the list of codes it names.
QString linkTableName(LinkTable table);
QString linkIdColumn(LinkTable table);
QString linkCodeTable(LinkTable table);

} // namespace medical
