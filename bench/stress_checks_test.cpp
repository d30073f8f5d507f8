// The stress run's checks find each kind of fault planted in a small school,
// and nothing in a school left as the workers' saves wrote it.
#include "stress_checks.h"
#include "stress_options.h"
#include "stress_report.h"
#include "stress_school.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "students/student_record.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    database().exec(sql, params);
}

// A student a worker admitted and told about.
const QString kToken = QStringLiteral("W0N1");
const QString kNumber = QStringLiteral("70001");

using Plant = std::function<void(stress::Tally&)>;

// A certificate recorded for the student, with the counter raised as an issue raises it.
void certify(const QString& number, int certificate)
{
    exec(QStringLiteral("INSERT INTO TransferCertificateDetails (sAdmnNo, nRollNo, dDateOfIssue, nClassID, sDiv,"
                        " nYearID, nTCNo) VALUES (?, 0, ?, 1, 'A', 1, ?)"),
         {number, QDate(2021, 3, 1), certificate});
    exec(QStringLiteral("UPDATE Students SET issueTcNo = ?, sactive = 'N' WHERE sAdmnNo = ?"), {certificate, number});
    exec(QStringLiteral("UPDATE TCNoCount SET nTCNo = nTCNo + 1 WHERE sTextID = 'TCNO'"));
}

} // namespace

Q_DECLARE_METATYPE(Plant)

class StressChecksTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        stress::Options options;
        options.connection = qEnvironmentVariable("SCHOOL_TEST_DB", QStringLiteral("Driver=SQLite;Database=:memory:"));
        options.schema = QStringLiteral("t_tst_stress_checks");
        stress::prepareSchool(options, *m_folder);
        students::Student student;
        stress::fillNewStudent(student, kToken);
        stress::admit(student, kNumber, {1, QStringLiteral("A"), 0});
        m_tally = stress::Tally();
        m_tally.facts << stress::Fact{QStringLiteral("admitted"), kToken, kNumber, QString()};
    }

    void findsPlantedFaults_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("broken");

        QTest::newRow("as saved") << Plant([](stress::Tally&) {}) << 0 << 0 << 0;
        QTest::newRow("a number held twice by value") << Plant([](stress::Tally&) {
            students::Student twin;
            stress::fillNewStudent(twin, QStringLiteral("W1N1"));
            // Past the record class's own check, as a race between two saves gets past it.
            twin.insertRow(QStringLiteral("~1"));
            exec(QStringLiteral("UPDATE Students SET sAdmnNo = '0070001' WHERE sAdmnNo = '~1'"));
            exec(QStringLiteral("UPDATE Parent SET sadmnno = '0070001' WHERE sadmnno = '~1'"));
            exec(QStringLiteral("UPDATE KinDetails SET sadmnno = '0070001' WHERE sadmnno = '~1'"));
            exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted)"
                                " VALUES ('0070001', 1, 1, 'A', 'N')"));
        }) << 1 << 0 << 0;
        QTest::newRow("two certificates for one student") << Plant([](stress::Tally&) {
            certify(kNumber, 1);
            certify(kNumber, 2);
        }) << 1 << 0 << 0;
        QTest::newRow("a certificate counter ahead of the certificates") << Plant([](stress::Tally&) {
            exec(QStringLiteral("UPDATE TCNoCount SET nTCNo = 3 WHERE sTextID = 'TCNO'"));
        }) << 0 << 0 << 6;
        QTest::newRow("a student without a class row") << Plant([](stress::Tally&) {
            exec(QStringLiteral("DELETE FROM StudentClass WHERE sadmnno = ?"), {kNumber});
        }) << 0 << 0 << 1;
        QTest::newRow("a student without a mother or kin") << Plant([](stress::Tally&) {
            exec(QStringLiteral("DELETE FROM Parent WHERE sadmnno = ? AND crelation = 'M'"), {kNumber});
            exec(QStringLiteral("DELETE FROM KinDetails WHERE sadmnno = ? AND kinstatus = '2'"), {kNumber});
        }) << 0 << 0 << 2;
        QTest::newRow("an admission told but not stored") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("admitted"), QStringLiteral("W0N2"), QStringLiteral("100001"), {}};
        }) << 0 << 1 << 0;
        QTest::newRow("a change of number lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("080001"), {}};
        }) << 0 << 1 << 0;
        QTest::newRow("a change of number cut short by a kill") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("080001"), {}};
            tally.uncertainTokens.insert(kToken);
        }) << 0 << 0 << 0;
        QTest::newRow("an edit lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("edited"), kToken, QStringLiteral("P0-1"), {}};
        }) << 0 << 1 << 0;
        QTest::newRow("an edit as saved") << Plant([](stress::Tally& tally) {
            exec(QStringLiteral("UPDATE Students SET sphone = 'P0-1' WHERE sAdmnNo = ?"), {kNumber});
            tally.facts << stress::Fact{QStringLiteral("edited"), kToken, QStringLiteral("P0-1"), {}};
        }) << 0 << 0 << 0;
        QTest::newRow("a promotion lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("promoted"), kToken, kNumber, QStringLiteral("2")};
        }) << 0 << 1 << 0;
        QTest::newRow("a certificate lost") << Plant([](stress::Tally& tally) {
            tally.facts << stress::Fact{QStringLiteral("certified"), kToken, kNumber, QStringLiteral("1")};
        }) << 0 << 1 << 0;
        QTest::newRow("a certificate kept after a change of number") << Plant([](stress::Tally& tally) {
            certify(kNumber, 1);
            tally.facts << stress::Fact{QStringLiteral("certified"), kToken, kNumber, QStringLiteral("1")};
            for (const char* table : {"Students", "StudentClass", "Parent", "KinDetails", "TransferCertificateDetails"})
                exec(QStringLiteral("UPDATE %1 SET sAdmnNo = '80001' WHERE sAdmnNo = ?").arg(QLatin1String(table)),
                     {kNumber});
            tally.facts << stress::Fact{QStringLiteral("renumbered"), kToken, QStringLiteral("80001"), {}};
        }) << 0 << 0 << 0;
    }

    void findsPlantedFaults()
    {
        QFETCH(Plant, plant);
        try {
            plant(m_tally);
        } catch (const db::DbError& error) {
            QSKIP(qPrintable(QStringLiteral("The database itself refuses this fault: ") + error.description()));
        }
        const stress::Findings findings = stress::checkSchool(database(), m_tally);
        QFETCH(int, duplicates);
        QFETCH(int, lost);
        QFETCH(int, broken);
        QCOMPARE(findings.duplicates, qint64(duplicates));
        QCOMPARE(findings.lostSaves, qint64(lost));
        QCOMPARE(findings.brokenRows, qint64(broken));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    stress::Tally m_tally;
};

QTEST_GUILESS_MAIN(StressChecksTest)
#include "stress_checks_test.moc"
