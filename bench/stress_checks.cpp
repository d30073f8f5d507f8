/*
 * Judges a school's database after several workers have saved into it. It counts rows that share a
 * key, rows that lack or contradict their partners, and saves the workers reported that the tables
 * no longer show. checkSchool() runs these checks in turn and gathers them in one Findings, where
 * figures hold the totals and notes say in words what was found. The first two kinds are plain
 * tables of SQL, so a new key or rule is a new entry; the third compares the workers' facts in the
 * Tally with the students as they stand.
 */
#include "stress_checks.h"

#include "stress_later_checks.h"
#include "stress_report.h"
#include "stress_school.h"

#include "platform/db/database.h"

#include <QHash>

namespace stress {

namespace {

// The keys no two rows may share; the admission number by its numeric value.
struct Key {
    const char* table;
    // Goes into GROUP BY as text, so it may be a list of columns or an expression: ltrim makes 007
    // and 7 the same key.
    const char* columns;
    const char* meaning;
};
// The last entry groups a worker's student by the token in the first name and any other student by
// admission number, so ordinary pupils who share a first name are not counted.
const Key kKeys[] = {
    {"Students", "ltrim(sAdmnNo, '0')", "admission numbers naming one student by value"},
    {"Parent", "nparentid", "parent ids"},
    {"Parent", "sadmnno, crelation", "father, mother or guardian rows of one student"},
    {"KinDetails", "sadmnno, kinstatus", "kin rows of one student"},
    {"StudentClass", "sadmnno, nYearID", "class rows of one student in one year"},
    {"TransferCertificateDetails", "nTCNo", "certificate numbers"},
    {"TransferCertificateDetails", "sAdmnNo", "certificates of one student"},
    {"ParentMaster", "nParentCode", "parent accounts"},
    {"EnquiryInfo", "nEnquiryId", "enquiry ids"},
    // Each token names one admission of one worker.
    {"Students", "CASE WHEN sfirstname LIKE 'W%N%' THEN sfirstname ELSE sAdmnNo END", "students admitted twice"},
};

// Counts of students (or rows) that lack what must go with them.
const FaultCount kRules[] = {
    {"SELECT count(*) FROM Students WHERE NOT EXISTS"
     " (SELECT 1 FROM StudentClass WHERE StudentClass.sadmnno = Students.sAdmnNo)",
     "students without a class row"},
    {"SELECT count(*) FROM Students WHERE NOT EXISTS"
     " (SELECT 1 FROM Parent WHERE Parent.sadmnno = Students.sAdmnNo AND Parent.crelation = 'F')",
     "students without a father row"},
    {"SELECT count(*) FROM Students WHERE NOT EXISTS"
     " (SELECT 1 FROM Parent WHERE Parent.sadmnno = Students.sAdmnNo AND Parent.crelation = 'M')",
     "students without a mother row"},
    {"SELECT count(*) FROM Students WHERE (SELECT count(*) FROM KinDetails"
     " WHERE KinDetails.sadmnno = Students.sAdmnNo AND KinDetails.kinstatus IN ('1', '2')) < 2",
     "students without both kin rows"},
    {"SELECT count(*) FROM Students WHERE sactive = 'Y' AND (SELECT count(*) FROM StudentClass"
     " WHERE StudentClass.sadmnno = Students.sAdmnNo AND StudentClass.promoted = 'N') > 1",
     "students on the roll of two classes at once"},
    {"SELECT count(*) FROM Students WHERE issueTcNo IS NOT NULL AND NOT EXISTS"
     " (SELECT 1 FROM TransferCertificateDetails t WHERE t.nTCNo = Students.issueTcNo AND t.sAdmnNo = Students.sAdmnNo)",
     "students whose certificate is not recorded"},
    {"SELECT abs((SELECT nTCNo FROM TCNoCount WHERE sTextID = 'TCNO')"
     " - (SELECT count(*) FROM TransferCertificateDetails))",
     "certificate counter unequal to the certificates issued"},
    {"SELECT abs((SELECT nTCNo FROM TCNoCount WHERE sTextID = 'TCNO')"
     " - (SELECT COALESCE(max(nTCNo), 0) FROM TransferCertificateDetails))",
     "certificate counter unequal to the last certificate number"},
};

// A worker's student as it stands now.
struct Standing {
    // Also holds what the facts say a student should have; there an empty field means that nothing
    // was told about it.
    QString number;
    QString phone;
};

// Compares each fact with the database. The workers' students are read once, at construction, so
// the object must be made after the last save; promotions and certificates are looked up one by
// one.
class LostSaves {
public:
    LostSaves(db::Database& database, const Tally& tally) : m_database(database), m_tally(tally)
    {
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT sfirstname, sAdmnNo, COALESCE(sphone, '') FROM Students WHERE sfirstname LIKE 'W%N%'"));
        // Keyed by token. Should two rows carry the same one, the later row replaces the earlier
        // here, and the duplicate check counts the pair.
        while (rows.next())
            m_standing.insert(rows.value(0).toString(), {rows.value(1).toString(), rows.value(2).toString()});
    }

    void check(Findings& findings)
    {
        // Only the last number and phone told for a student are expected, so the facts must come
        // in the order of the saves: admitted as 5001 and then renumbered 5002 leaves 5002 to be
        // found.
        QHash<QString, Standing> told;
        for (const Fact& fact : m_tally.facts) {
            if (fact.kind == QLatin1String("admitted") || fact.kind == QLatin1String("renumbered"))
                told[fact.token].number = fact.value;
            else if (fact.kind == QLatin1String("edited"))
                told[fact.token].phone = fact.value;
            else if (fact.kind == QLatin1String("promoted"))
                checkPromotion(fact);
            else if (fact.kind == QLatin1String("certified"))
                checkCertificate(fact);
        }
        // Waits until all the facts are read, since an earlier number or phone may have been
        // rightly replaced by a later one.
        for (auto entry = told.cbegin(); entry != told.cend(); ++entry)
            checkStudent(entry.key(), entry.value());
        findings.lostSaves += m_lost;
        for (const QString& example : std::as_const(m_examples))
            findings.notes << QStringLiteral("lost: ") + example;
    }

private:
    void lost(const QString& example)
    {
        // Every loss is counted, but just the first eight are kept as examples, so a bad run does
        // not flood the notes.
        if (++m_lost <= 8)
            m_examples << example;
    }

    void checkStudent(const QString& token, const Standing& told)
    {
        // A student who is missing counts as lost even when the token is uncertain. Uncertainty
        // excuses only a differing number or phone, so this test has to come before that one.
        const auto standing = m_standing.constFind(token);
        if (standing == m_standing.constEnd())
            return lost(QStringLiteral("student %1 (admitted as %2) is not there").arg(token, told.number));
        if (m_tally.uncertainTokens.contains(token))
            return;
        // With no number told, as when only an edit was reported, there is nothing to compare.
        if (!told.number.isEmpty() && standing->number != told.number)
            lost(QStringLiteral("student %1 is numbered %2, not %3").arg(token, standing->number, told.number));
        if (!told.phone.isEmpty() && standing->phone != told.phone)
            lost(QStringLiteral("student %1 has phone %2, not %3").arg(token, standing->phone, told.phone));
    }

    // A worker's student may have been renumbered since; the school's own keep their numbers.
    QString numberNow(const Fact& fact) const
    {
        // Class and certificate rows are looked up under the present number, so a promotion told
        // before a renumbering is still found. A token that is not among the workers' students
        // falls back to the number in the fact.
        const auto standing = m_standing.constFind(fact.token);
        return standing == m_standing.constEnd() ? fact.value : standing->number;
    }

    void checkPromotion(const Fact& fact)
    {
        const QString number = numberNow(fact);
        // The fact's extra is the class id, and the row is expected in the year after kYear.
        if (m_database
                .scalar(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = ? AND nYearID = ? AND nclassid = ?"),
                        {number, kYear + 1, fact.extra.toInt()})
                .toInt()
            == 0)
            lost(QStringLiteral("promotion of %1 into class %2 is not there").arg(number, fact.extra));
    }

    void checkCertificate(const Fact& fact)
    {
        const QString number = numberNow(fact);
        const QVariant holder = m_database.scalar(
            QStringLiteral("SELECT sAdmnNo FROM TransferCertificateDetails WHERE nTCNo = ?"), {fact.extra.toInt()});
        // An invalid value means that no row has this certificate number. A certificate held by
        // another student is as much a loss as a missing one.
        if (!holder.isValid() || holder.toString() != number)
            lost(QStringLiteral("certificate %1 of %2 is not there").arg(fact.extra, number));
    }

    db::Database& m_database;
    const Tally& m_tally;
    QHash<QString, Standing> m_standing;
    qint64 m_lost = 0;
    QStringList m_examples;
};

} // namespace

// The figure is the caller's choice of a counter, such as duplicates or brokenRows. A count of 0
// adds no note, so the notes list nothing but faults.
void addFaults(Findings& findings, qint64& figure, qint64 count, const QString& meaning)
{
    figure += count;
    if (count > 0)
        findings.notes << QStringLiteral("%1 %2").arg(count).arg(meaning);
}

void addFaultCounts(db::Database& database, Findings& findings, qint64& figure, std::span<const FaultCount> counts)
{
    // Each statement must give a single number, 0 when the rule is kept, because it is added to
    // the figure as it comes.
    for (const FaultCount& count : counts)
        addFaults(findings, figure, database.scalar(QLatin1String(count.sql)).toLongLong(), QLatin1String(count.meaning));
}

// Counts the surplus rows, not the groups: a key held by three rows and another held by two give 2
// + 1 = 3. With no duplicates the sum is null, which COALESCE turns into 0. Table and columns are
// put into the text, since SQL does not take names as bound values; they must come from the
// program itself.
qint64 rowsBeyondTheFirst(db::Database& database, const QString& table, const QString& columns)
{
    return database
        .scalar(QStringLiteral("SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM %1"
                               " GROUP BY %2 HAVING count(*) > 1) d")
                    .arg(table, columns))
        .toLongLong();
}

Findings checkSchool(db::Database& database, const Tally& tally)
{
    Findings findings;
    for (const Key& key : kKeys)
        addFaults(findings, findings.duplicates,
                  rowsBeyondTheFirst(database, QLatin1String(key.table), QLatin1String(key.columns)),
                  QStringLiteral("duplicate %1").arg(QLatin1String(key.meaning)));
    addFaultCounts(database, findings, findings.brokenRows, kRules);
    if (database.driver() == db::Driver::SQLite) {
        const QString integrity = database.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok")) {
            ++findings.brokenRows;
            findings.notes << QStringLiteral("integrity_check: ") + integrity;
        }
    }
    LostSaves(database, tally).check(findings);
    checkLaterSubsystems(database, findings);
    return findings;
}

} // namespace stress
