/*
 * Reads and replaces a student's medical record: one StudMedical row, six link tables and the
 * medication pairs, all keyed by admission number. student() turns a typed number into the stored
 * one, and the other methods match on that form, so it comes first. The readers run their own
 * queries and keep nothing between calls; the object holds only a database reference, which must
 * outlive it. save() does not merge: within one transaction it takes its locks and makes its
 * checks, then deletes the student's rows and inserts those given.
 */
#include "medical/medical_record.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"

#include <QSqlQuery>

namespace medical {

// A new LinkTable value needs a case here, in linkIdColumn and in linkCodeTable; without one the
// empty result would leave a gap in the SQL. save() also names the link tables in two lists, one
// for deleting and one for inserting, and both need the new table.
QString linkTableName(LinkTable table)
{
    switch (table) {
    case LinkTable::Diseases: return QStringLiteral("StudDiseases");
    case LinkTable::Vaccination: return QStringLiteral("StudVaccination");
    case LinkTable::Allergy: return QStringLiteral("StudAllergy");
    case LinkTable::Deformity: return QStringLiteral("StudDeformity");
    case LinkTable::Insurance: return QStringLiteral("StudInsurance");
    case LinkTable::Hospital: return QStringLiteral("StudHospital");
    }
    return {};
}

QString linkIdColumn(LinkTable table)
{
    switch (table) {
    case LinkTable::Diseases: return QStringLiteral("ndiseaseid");
    case LinkTable::Vaccination: return QStringLiteral("nvaccid");
    case LinkTable::Allergy: return QStringLiteral("nreactionid");
    case LinkTable::Deformity: return QStringLiteral("PHId");
    case LinkTable::Insurance: return QStringLiteral("ncompanyid");
    case LinkTable::Hospital: return QStringLiteral("nhospitalid");
    }
    return {};
}

namespace {

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The null keeps the string type, so it is still bound as text. With surgery answered no, details
// typed earlier are dropped: nsurgery becomes 0 and tsurgerydetails null.
QVariant textOrNull(bool kept, const QString& value)
{
    return kept ? QVariant(value) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

// Gathers the summary from the Students row, then the parents, then the class. An early return
// leaves found false although admnNo may already be filled, so callers have to test found.
StudentSummary MedicalRecord::student(const QString& typedAdmnNo, int yearId) const
{
    StudentSummary summary;
    summary.admnNo = students::storedAdmissionNumber(m_database, typedAdmnNo);
    if (summary.admnNo.isEmpty())
        return summary;
    // Columns are read by position, and the address loop relies on 6 to 9 being address, post
    // office, district and state. With a null post office, "Hill Road", "North" and "East" give
    // the lines "Hill Road,", "North," and "East".
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT sfirstname, slastname, sinitials, nSex, dbirthdate, sBloodGroup, saddress, "
                       "sPostOffice, sDistrict, sState FROM Students WHERE sAdmnNo = ?"),
        {summary.admnNo});
    if (!row.next())
        return summary;
    summary.found = true;
    summary.name = text(row.value(0)) + QLatin1Char(' ') + text(row.value(1)) + QLatin1Char(' ') + text(row.value(2));
    summary.firstName = row.value(0).toString();
    // Null is caught before toInt(), which would turn it into 0, the code for female.
    summary.sex = row.value(3).isNull() ? -1 : row.value(3).toInt();
    summary.birthDate = db::toDate(row.value(4));
    summary.bloodGroup = text(row.value(5));
    // The address lines; every part but the state ends with a comma.
    for (int part = 6; part <= 9; ++part)
        if (!row.value(part).isNull())
            summary.address << text(row.value(part)) + (part < 9 ? QStringLiteral(",") : QString());

    // The order settles which parent is shown when a relation occurs twice: the row with the
    // higher nparentid overwrites the earlier one. Codes are trimmed and upper-cased, so "m "
    // counts as M, and codes other than M, F and G are ignored.
    QSqlQuery parents = m_database.exec(
        QStringLiteral("SELECT crelation, sparentname, sEmrContactNo FROM Parent WHERE sadmnno = ? ORDER BY nparentid"),
        {summary.admnNo});
    while (parents.next()) {
        const QString relation = parents.value(0).toString().trimmed().toUpper();
        const QString name = text(parents.value(1));
        const QString contact = text(parents.value(2));
        if (relation == QLatin1String("M")) {
            summary.mother = name;
            summary.motherContact = contact;
        } else if (relation == QLatin1String("F")) {
            summary.father = name;
            summary.fatherContact = contact;
        } else if (relation == QLatin1String("G")) {
            summary.guardian = name;
            summary.guardianContact = contact;
        }
    }

    // A student with no class in the year keeps found true and gets an empty class name and
    // division.
    QSqlQuery classRow = m_database.exec(
        QStringLiteral("SELECT Classes.sclassname, StudentClass.cdivisionid FROM StudentClass "
                       "INNER JOIN Classes ON StudentClass.nclassid = Classes.nclassid "
                       "WHERE StudentClass.sadmnno = ? AND StudentClass.nYearID = ?"),
        {summary.admnNo, yearId});
    if (classRow.next()) {
        summary.className = text(classRow.value(0));
        summary.division = text(classRow.value(1));
    }
    return summary;
}

QByteArray MedicalRecord::photograph(const QString& admnNo) const
{
    return m_database.scalar(QStringLiteral("SELECT sphoto FROM Students WHERE sAdmnNo = ?"), {admnNo}).toByteArray();
}

// An empty optional means that there is no StudMedical row, which is not the same as a row with
// every question answered no. The fields below follow the positions of the select list, so a
// column added in its middle shifts all later indexes.
std::optional<MedicalDetails> MedicalRecord::details(const QString& admnNo) const
{
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT tdocname, tdocaddr, tdocphone, nheight, nweight, nfamilyhistory, nhepatitis, "
                       "nseriousinjury, tinjurydetails, nmedication, tmedicationdetails, nsurgery, tsurgerydetails, "
                       "nmedicalexam, tmedicalexamdetails, tmedpsycomments, nmedicalinsurance "
                       "FROM StudMedical WHERE nadmnno = ?"),
        {admnNo});
    if (!row.next())
        return std::nullopt;
    MedicalDetails d;
    d.doctorName = text(row.value(0));
    d.doctorAddress = text(row.value(1));
    d.doctorPhone = text(row.value(2));
    // Shown as the number it is, whatever trailing zeros the database gives it.
    auto measure = [&row](int column) {
        // Going through double drops trailing zeros, so 172.50 becomes "172.5"; QString::number
        // gives up to six significant digits here. A null stays null instead of showing as 0.
        return row.value(column).isNull() ? QVariant() : QVariant(QString::number(row.value(column).toDouble()));
    };
    d.height = measure(3);
    d.weight = measure(4);
    // Null and any number but 1 count as no; save() writes these flags as 0 or 1.
    auto flag = [&row](int column) { return !row.value(column).isNull() && row.value(column).toInt() == 1; };
    d.familyHistory = flag(5);
    d.hepatitis = flag(6);
    d.seriousInjury = flag(7);
    d.injuryDetails = text(row.value(8));
    d.longTermMedication = flag(9);
    d.medicationDetails = text(row.value(10));
    d.surgery = flag(11);
    d.surgeryDetails = text(row.value(12));
    d.medicalExam = flag(13);
    d.medicalExamDetails = text(row.value(14));
    d.comments = text(row.value(15));
    d.insurance = flag(16);
    return d;
}

QSet<int> MedicalRecord::linkedIds(const QString& admnNo, LinkTable table) const
{
    // Table and column names cannot be bound as parameters, so they are inserted as text from the
    // fixed names above, while the admission number stays bound.
    QSqlQuery rows = m_database.exec(QStringLiteral("SELECT %1 FROM %2 WHERE nadmnno = ?")
                                         .arg(linkIdColumn(table), linkTableName(table)),
                                     {admnNo});
    QSet<int> ids;
    while (rows.next())
        ids.insert(rows.value(0).toInt());
    return ids;
}

// The inner join leaves out a stored reaction whose code row is gone, so this can return fewer
// entries than linkedIds() does for LinkTable::Allergy.
QVector<StudentAllergy> MedicalRecord::allergies(const QString& admnNo) const
{
    QSqlQuery rows = m_database.exec(
        QStringLiteral("SELECT AllergicReactions.nReactionId, AllergicReactions.tDescription, AllergicReactions.nFlag "
                       "FROM StudAllergy INNER JOIN AllergicReactions "
                       "ON StudAllergy.nreactionid = AllergicReactions.nReactionId "
                       "WHERE StudAllergy.nadmnno = ? ORDER BY AllergicReactions.nReactionId"),
        {admnNo});
    QVector<StudentAllergy> result;
    while (rows.next())
        result.push_back({rows.value(0).toInt(), text(rows.value(1)), rows.value(2).toInt()});
    return result;
}

QVector<MedicationPair> MedicalRecord::medication(const QString& admnNo) const
{
    // Left joins keep a pair even when its disease or medicine row is gone. Columns 4 and 5 repeat
    // the ids from the code tables to reveal this: they are null when no row matched, whereas a
    // null description alone does not prove that.
    QSqlQuery rows = m_database.exec(
        QStringLiteral("SELECT StudMedication.nDiseaseId, StudMedication.nMedId, Diseases.tDescription, "
                       "Medicines.tDescription, Diseases.nDiseaseId, Medicines.nMedId "
                       "FROM StudMedication LEFT JOIN Diseases ON StudMedication.nDiseaseId = Diseases.nDiseaseId "
                       "LEFT JOIN Medicines ON StudMedication.nMedId = Medicines.nMedId "
                       "WHERE StudMedication.nAdmnno = ? ORDER BY StudMedication.nDiseaseId, StudMedication.nMedId"),
        {admnNo});
    QVector<MedicationPair> result;
    // A disease or medicine gone under an earlier release is named by its words.
    const auto named = [&rows](int stored, int name, int found, const QString& codeTable) {
        return rows.value(found).isNull() ? db::goneCodeName(codeTable, rows.value(stored)) : text(rows.value(name));
    };
    while (rows.next())
        result.push_back({rows.value(0).toInt(), rows.value(1).toInt(), named(0, 2, 4, QStringLiteral("Diseases")),
                          named(1, 3, 5, QStringLiteral("Medicines"))});
    return result;
}

// The code table's name does not always follow from the link's: Allergy refers to
// AllergicReactions and Insurance to InsuranceCompany.
QString linkCodeTable(LinkTable table)
{
    switch (table) {
    case LinkTable::Diseases: return QStringLiteral("Diseases");
    case LinkTable::Vaccination: return QStringLiteral("Vaccination");
    case LinkTable::Allergy: return QStringLiteral("AllergicReactions");
    case LinkTable::Deformity: return QStringLiteral("Deformity");
    case LinkTable::Insurance: return QStringLiteral("InsuranceCompany");
    case LinkTable::Hospital: return QStringLiteral("Hospital");
    }
    return {};
}

QVariantList MedicalRecord::goneLinkedIds(const QString& admnNo, LinkTable table) const
{
    return db::goneStoredCodes(m_database, linkTableName(table), linkIdColumn(table), linkCodeTable(table),
                               QStringLiteral("r.nadmnno = ?"), {admnNo});
}

namespace {

// Every code the record names, by its list.
QVector<db::NamedCodes> namedCodes(const MedicalRecordData& data)
{
    // Holds one entry for each list in data.links, then one for the medication's diseases and one
    // for its medicines, even when those are empty. Links with Diseases 3 and 5 plus the pair (3,
    // 8) give Diseases [3, 5], Diseases [3], Medicines [8].
    QVector<db::NamedCodes> codes;
    for (auto it = data.links.cbegin(); it != data.links.cend(); ++it) {
        db::NamedCodes list{linkCodeTable(it.key()), {}};
        for (int id : it.value())
            list.keys << id;
        codes << list;
    }
    db::NamedCodes diseases{QStringLiteral("Diseases"), {}};
    db::NamedCodes medicines{QStringLiteral("Medicines"), {}};
    for (const MedicationPair& pair : data.medication) {
        diseases.keys << pair.diseaseId;
        medicines.keys << pair.medicineId;
    }
    return codes << diseases << medicines;
}

// Those of the codes (namedCodes) the student's stored rows name already,
// kept as they stand, gone under an earlier release or not.
QVector<QVariantList> storedCodesOf(db::Database& database, const QString& admnNo, const MedicalRecordData& data)
{
    const auto stored = [&](const QString& table, const QString& column) {
        return db::storedCodes(database, table, column, QStringLiteral("nadmnno = ?"), {admnNo});
    };
    // Built in the same order as namedCodes, so the two match by position: walking the same
    // unchanged hash twice gives the same sequence. A list that names nothing gets an empty
    // placeholder instead of being skipped, as a missing entry would shift those after it. An
    // empty medication likewise adds two placeholders.
    QVector<QVariantList> kept;
    for (auto it = data.links.cbegin(); it != data.links.cend(); ++it)
        kept << (it.value().isEmpty() ? QVariantList() : stored(linkTableName(it.key()), linkIdColumn(it.key())));
    if (data.medication.isEmpty())
        return kept << QVariantList() << QVariantList();
    return kept << stored(QStringLiteral("StudMedication"), QStringLiteral("nDiseaseId"))
                << stored(QStringLiteral("StudMedication"), QStringLiteral("nMedId"));
}

} // namespace

// A list missing from data.links, or an empty medication, ends up with no rows, because the old
// ones are deleted regardless. Callers therefore pass every list, changed or not. The number must
// be in the stored form that student() returns, since the deletes match on it and the lock name is
// built from it.
void MedicalRecord::save(const QString& admnNo, const MedicalRecordData& data)
{
    db::runInTransaction(m_database, [&] {
        // The codes named stay in their lists until the record is stored;
        // taken first, as the list's mend of rows naming one gone takes it.
        const QVector<db::NamedCodes> named = namedCodes(data);
        db::lockNamedCodes(m_database, named);
        // The student shown, whose number may have been given to another since.
        students::refuseReplacedStudents(m_database, {{admnNo, data.shownFirstName}},
                                         QStringLiteral("the medical record is not saved."));
        // One save of a student's record at a time: a second workstation waits,
        // then deletes what the first wrote before writing its own.
        db::lockName(m_database, QStringLiteral("StudMedical.%1").arg(admnNo));
        // Has to come before the deletes: the callback reads the codes that the student's stored
        // rows already name, and afterwards it would find none, so an old entry whose code is gone
        // could no longer be recognised as kept. Coming after the student's lock, it also reads
        // rows that no other save holding that lock can be changing.
        db::refuseDeletedCodes(m_database, named, QStringLiteral("the medical record is not saved."),
                               [&] { return storedCodesOf(m_database, admnNo, data); });
        // Complements the check for deleted codes: an id can still exist and yet stand for a
        // different entry than the one the user ticked.
        db::refuseReplacedEntries(m_database, data.shown, QStringLiteral("the medical record is not saved."));
        // A student's older medicines (StudMedicines) are neither shown nor
        // written by this window: they stay as they stand.
        for (const char* table : {"StudMedical", "StudInsurance", "StudHospital", "StudAllergy", "StudDiseases",
                                  "StudDeformity", "StudVaccination", "StudMedication"})
            m_database.exec(QStringLiteral("DELETE FROM %1 WHERE nadmnno = ?").arg(QLatin1String(table)), {admnNo});

        const MedicalDetails& d = data.details;
        // The row is inserted even when every detail is blank, so details() finds a record after
        // any save. Columns, placeholders and values are eighteen each and must stay in step. The
        // comments have no question of their own and depend on medicalExam.
        m_database.exec(
            QStringLiteral("INSERT INTO StudMedical (nadmnno, tdocname, tdocaddr, tdocphone, nheight, nweight, "
                           "nfamilyhistory, nhepatitis, nseriousinjury, tinjurydetails, nmedication, tmedicationdetails, "
                           "nsurgery, tsurgerydetails, nmedicalexam, tmedicalexamdetails, tmedpsycomments, "
                           "nmedicalinsurance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {admnNo, d.doctorName, d.doctorAddress, d.doctorPhone, d.height, d.weight, int(d.familyHistory),
             int(d.hepatitis), int(d.seriousInjury), textOrNull(d.seriousInjury, d.injuryDetails),
             int(d.longTermMedication), textOrNull(d.longTermMedication, d.medicationDetails), int(d.surgery),
             textOrNull(d.surgery, d.surgeryDetails), int(d.medicalExam), textOrNull(d.medicalExam, d.medicalExamDetails),
             textOrNull(d.medicalExam, d.comments), int(d.insurance)});

        // The lists in the order the window saves them; an id ticked twice is stored once.
        for (LinkTable table : {LinkTable::Diseases, LinkTable::Vaccination, LinkTable::Hospital, LinkTable::Insurance,
                                LinkTable::Allergy, LinkTable::Deformity}) {
            // value() returns an empty vector for a list that is not in the hash, so an absent
            // list and an empty one are treated alike.
            const QVector<int> ids = data.links.value(table);
            if (ids.isEmpty())
                continue;
            // Prepared once for each list and run for each new id: with 4, 7, 4 the set lets 4 and
            // 7 through and skips the second 4.
            db::PreparedStatement insert = m_database.prepare(
                QStringLiteral("INSERT INTO %1 (nadmnno, %2) VALUES (?, ?)").arg(linkTableName(table), linkIdColumn(table)));
            QSet<int> written;
            for (int id : ids)
                if (!written.contains(id)) {
                    written.insert(id);
                    insert.exec({admnNo, id});
                }
        }
        // Only the two ids of a pair are stored; medication() fetches the names again through its
        // joins.
        if (!data.medication.isEmpty()) {
            db::PreparedStatement insert =
                m_database.prepare(QStringLiteral("INSERT INTO StudMedication (nAdmnno, nDiseaseId, nMedId) VALUES (?, ?, ?)"));
            for (const MedicationPair& pair : data.medication)
                insert.exec({admnNo, pair.diseaseId, pair.medicineId});
        }
        // Announced under StudMedical whichever of the tables changed, and still inside the
        // transaction's function, so a save that throws earlier never reaches it.
        m_database.announceChange(QStringLiteral("StudMedical"));
    });
}

} // namespace medical
