#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/class_roll.h"
#include "students/drop_outs.h"
#include "students/enquiry_record.h"
#include "students/enquiry_status.h"
#include "students/student_class.h"
#include "students/student_record.h"
#include "students/transfer_certificates.h"
#include "support/concurrent_work.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "minimal_student.h"
#include "support/test_main.h"

#include <QtTest>

// Two or more workstations saving at the same moment, each on a connection of
// its own: every save they did not cause to fail succeeds, and nothing is
// stored twice.
namespace tst_concurrent_saves {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

using testsupport::count;
using testsupport::heldRounds;
using testsupport::Meeting;
using testsupport::raceRounds;

students::Student newStudent(const QString& name)
{
    students::Student student;
    testsupport::fillMinimalStudent(student, name);
    return student;
}

// The admission window's save of a new student: the number typed, or with
// automatic numbering (an empty `typed`) the next one, taken in the save.
QString admit(const QString& typed, const QString& name)
{
    db::Transaction transaction(database());
    const QString number = typed.isEmpty() ? students::nextAdmissionNumber(database()) : typed;
    newStudent(name).insertRow(modMain::gcnMain(), number);
    transaction.commit();
    return number;
}

// How long another workstation's save is held open while this one saves.
constexpr int kHeldSaveMs = 2000;

// A student as the admission window reads it before an edit.
students::Student found(const QString& number)
{
    students::Student student;
    if (student.FindStudent(modMain::gcnMain(), number).isError())
        throw db::DbError::other(QStringLiteral("Student %1 is not found.").arg(number));
    return student;
}

// The window's save of a student read earlier, given a phone and, when
// named, a new guardian.
void edit(students::Student student, const QString& number, const QString& phone, const QString& guardian = QString())
{
    student.Phone = phone;
    if (!guardian.isEmpty())
        student.Guardian().Pname = guardian;
    student.updateRow(modMain::gcnMain(), number);
}

// The rows of every table a student's admission writes that carry `number`.
int rowsUnder(const QString& number)
{
    int rows = 0;
    for (const char* table : {"Students", "Parent", "KinDetails"})
        rows += count(QStringLiteral("SELECT count(*) FROM %1 WHERE sadmnno = ?").arg(QLatin1String(table)), {number});
    return rows;
}

// Students 1001.. on the roll of class 1, division A, in year 1.
QVector<students::CertificateRow> classOnRoll(int size)
{
    QVector<students::CertificateRow> rows;
    for (int k = 0; k < size; ++k) {
        const QString number = QString::number(1001 + k);
        database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'PUPIL', 'Y')"),
                        {number});
        database().exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, ngroupid,"
                                       " nClassNo, promoted) VALUES (?, 1, 1, 'A', 0, ?, 'N')"),
                        {number, k + 1});
        rows.append({number, QString::number(k + 1), true});
    }
    return rows;
}

// Class 1 A of year 1 afresh, with `size` students on the roll: what the
// previous round left is gone.
QStringList freshClassOnRoll(int size)
{
    for (const char* table : {"DropOut", "TransferCertificateDetails", "StudentClass", "Students"})
        database().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    QStringList numbers;
    for (const students::CertificateRow& row : classOnRoll(size))
        numbers << row.admnNo;
    return numbers;
}

// The promotion window's list of class 1 A, read as it opens.
QStringList promotionList()
{
    const db::BoundQuery list = students::promotableStudentsQuery(database(), 1, QStringLiteral("A"), 1);
    QStringList numbers;
    for (const QVariantList& row : database().readAll(list.sql, list.params).rows)
        numbers << row.value(1).toString();
    return numbers;
}

// The groups of rows naming deleted entries as "table.column key: rows".
QStringList groupsInWords(const QVector<db::OrphanRows>& groups)
{
    QStringList words;
    for (const db::OrphanRows& group : groups)
        words << QStringLiteral("%1.%2 %3: %4")
                     .arg(group.table.toLower(), group.column.toLower(), group.missingKey.trimmed())
                     .arg(group.rows);
    words.sort();
    return words;
}

// Each passed-over student as "number: why".
QStringList told(const students::ClassStepOutcome& outcome)
{
    QStringList lines;
    for (const students::PassedOver& student : outcome.passedOver)
        lines << QStringLiteral("%1: %2").arg(student.admnNo, students::passedOverWords(student));
    return lines;
}

// The two orders of a race: the other workstation's step first, then this
// one's on a list read before it; or both at once.
void addRaceOrders(const char* otherFirst)
{
    QTest::addColumn<bool>("atOnce");
    QTest::newRow(otherFirst) << false;
    QTest::newRow("both at once") << true;
}

// One round of a race: the other workstation's step on `other` and then this
// one's, or (no `other`) both at once, each on a connection of its own. Gives
// what each threw, empty texts when neither did.
QStringList otherThenMine(db::Database* other, const std::function<void(db::Database&)>& theirs,
                          const std::function<void()>& mine)
{
    if (!other)
        return testsupport::runAtOnce({[&] { theirs(database()); }, mine});
    theirs(*other);
    mine();
    return QStringList(2);
}

QString studentActive(const QString& number)
{
    return database().scalar(QStringLiteral("SELECT sactive FROM Students WHERE sAdmnNo = ?"), {number}).toString();
}

// Where a student stands after a drop-out met a class step: "dropped out of
// 1 A" (the record, off the roll, his row of the year left there) or where
// his rows put him on the roll; anything else as found.
QString standing(const QString& number)
{
    const int dropOuts = count(QStringLiteral("SELECT count(*) FROM DropOut WHERE sAdmnNo = ?"), {number});
    const int nextYear = count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = ? AND nYearID = 2"), {number});
    const QVariantList row =
        database()
            .firstRow(QStringLiteral("SELECT nclassid, cdivisionid, promoted FROM StudentClass WHERE sadmnno = ? AND nYearID = 1"),
                      {number})
            .value_or(QVariantList{});
    const QString place = QStringLiteral("%1 %2").arg(row.value(0).toString(), row.value(1).toString().trimmed());
    const QString active = studentActive(number);
    if (dropOuts == 1 && nextYear == 0 && active == QLatin1String("N") && row.value(2).toString() == QLatin1String("N")
        && place == QLatin1String("1 A"))
        return QStringLiteral("dropped out of 1 A");
    if (dropOuts == 0 && active == QLatin1String("Y") && nextYear == 1 && row.value(2).toString() == QLatin1String("Y"))
        return QStringLiteral("promoted");
    if (dropOuts == 0 && active == QLatin1String("Y") && nextYear == 0 && row.value(2).toString() == QLatin1String("N"))
        return QStringLiteral("in ") + place;
    return QStringLiteral("%1 drop-outs, active %2, year 1 in %3 promoted %4, %5 rows next year")
        .arg(dropOuts)
        .arg(active, place, row.value(2).toString())
        .arg(nextYear);
}

QStringList inNextYear()
{
    QStringList numbers;
    QSqlQuery rows = database().exec(QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nYearID = 2 ORDER BY sadmnno"));
    while (rows.next())
        numbers << rows.value(0).toString();
    return numbers;
}

// One round of a drop-out of student 1002 meeting a step over class 1 A
// (its list read before either): whether the student ends in one place,
// dropped out of 1 A or where the step puts him (`stepped`), and each says
// what it did: the step names him passed over as dropped out, the drop-out
// refused tells why (`refusedWords`).
bool dropOutMetAStep(Meeting meeting, int round,
                     const std::function<students::ClassStepOutcome(const QStringList&)>& step, const QString& stepped,
                     const QString& refusedWords)
{
    const QStringList listed = freshClassOnRoll(3);
    students::ClassStepOutcome outcome;
    students::DropOutSave dropOut;
    const QStringList outcomes = testsupport::meet(
        meeting, [&] { outcome = step(listed); },
        [&] {
            dropOut = students::SaveDropOut(database(), 1, 1, QStringLiteral("A"), QStringLiteral("1002"),
                                            {QDate(2026, 1, 10), QStringLiteral("MOVED")});
        });
    const QString stands = standing(QStringLiteral("1002"));
    const bool droppedOut = bool(dropOut);
    const QString refused = droppedOut ? QString() : students::passedOverWords(*dropOut.refused);
    const bool truthful = outcomes == QStringList(2)
        && stands == (droppedOut ? QStringLiteral("dropped out of 1 A") : stepped)
        && outcome.done.contains(QStringLiteral("1002")) == !droppedOut
        && told(outcome) == (droppedOut ? QStringList{QStringLiteral("1002: dropped out")} : QStringList())
        && (droppedOut || refused == refusedWords);
    if (!truthful)
        qWarning() << "round" << round << outcomes << stands << outcome.done << told(outcome) << refused;
    return truthful;
}

} // namespace

class ConcurrentSavesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetSharedDatabase();
        testsupport::addTwoYearsSignedInToTheFirst();
        database().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'I'), (2, 'II')"));
        database().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    }

    // ---- Admissions ----

    // Different typed numbers at once: every save succeeds, and each parent
    // gets an id of its own.
    void typedNumbersAtOnceAllSave()
    {
        constexpr int workstations = 4;
        constexpr int rounds = 5;
        for (int round = 0; round < rounds; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(workstations, [round](int place) {
                admit(QString::number(2000 + round * workstations + place), QStringLiteral("CHILD %1").arg(place));
            });
            QCOMPARE(outcomes, QStringList(workstations));
        }
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), workstations * rounds);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent")), 2 * workstations * rounds);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nparentid) FROM Parent")), 2 * workstations * rounds);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM KinDetails")), 2 * workstations * rounds);
    }

    // Two forms of one number at once: one student is stored, the other save
    // is told the number exists.
    void oneNumberByValueIsStoredOnce_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("plain and zero-padded") << QStringLiteral("70001") << QStringLiteral("0070001");
        QTest::newRow("the same text") << QStringLiteral("70001") << QStringLiteral("70001");
    }
    void oneNumberByValueIsStoredOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        for (int round = 0; round < 5; ++round) {
            const QString suffix = QString::number(round);
            const QStringList outcomes = testsupport::runAtOnce(
                {[&] { admit(first + suffix, QStringLiteral("FIRST")); },
                 [&] { admit(second + suffix, QStringLiteral("SECOND")); }});
            QCOMPARE(outcomes.count(QString()), 1);
            const QString refusal = outcomes.value(outcomes.indexOf(QString()) == 0 ? 1 : 0);
            QVERIFY2(refusal.startsWith(QStringLiteral("Admission number ")) && refusal.endsWith(QStringLiteral(" already exists.")),
                     qPrintable(refusal));
            QCOMPARE(students::matchingAdmissionNumbers(database(), first + suffix).size(), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent WHERE ltrim(sadmnno, '0') = ltrim(?, '0')"),
                           {first + suffix}),
                     2);
        }
    }

    // The database itself refuses a second number of the same value, whoever
    // writes it; numbers made only of zeros have no value and stay apart.
    void theDatabaseKeepsNumbersUniqueByValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("refused");
        QTest::newRow("zero-padded") << QStringLiteral("70001") << QStringLiteral("0070001") << true;
        QTest::newRow("padding removed") << QStringLiteral("000042") << QStringLiteral("42") << true;
        QTest::newRow("another value") << QStringLiteral("70001") << QStringLiteral("700010") << false;
        QTest::newRow("zeros only") << QStringLiteral("0") << QStringLiteral("00") << false;
        QTest::newRow("letters") << QStringLiteral("0A7") << QStringLiteral("A7") << true;
    }
    void theDatabaseKeepsNumbersUniqueByValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, added);
        QFETCH(bool, refused);
        const QString insert = QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES (?, 'X')");
        database().exec(insert, {stored});
        bool wasRefused = false;
        try {
            database().exec(insert, {added});
        } catch (const db::DbError& error) {
            wasRefused = true;
            QCOMPARE(error.kind(), db::DbError::Kind::DuplicateKey);
        }
        QCOMPARE(wasRefused, refused);
    }

    // An admission goes through while another workstation's admission of
    // another number is still open: on PostgreSQL it never waits for the
    // other's commit (SQLite lets one writer at a time). Both are stored, with
    // parents of their own.
    void admissionsOfOtherNumbersDoNotWait_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed numbers") << QStringLiteral("7001") << QStringLiteral("7002");
        QTest::newRow("automatic numbers") << QString() << QString();
        QTest::newRow("the next number typed there, automatic here") << QStringLiteral("1001") << QString();
    }
    void admissionsOfOtherNumbersDoNotWait()
    {
        QFETCH(QString, held);
        QFETCH(QString, typed);
        QString mine;
        {
            testsupport::HeldTransaction other([&] { admit(held, QStringLiteral("HELD")); }, kHeldSaveMs);
            mine = admit(typed, QStringLiteral("MINE"));
            if (testsupport::onPostgres())
                QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE sfirstname = 'HELD'")), 0);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), 2);
        QCOMPARE(students::matchingAdmissionNumbers(database(), mine).size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT ltrim(sadmnno, '0')) FROM Students")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nparentid) FROM Parent")), 4);
        if (held.isEmpty() || typed.isEmpty())
            QCOMPARE(count(QStringLiteral("SELECT max(CAST(sAdmnNo AS INTEGER)) FROM Students")), 1002);
    }

    // A student renumbered at one workstation while another edits: the edit of
    // another student goes through meanwhile (on PostgreSQL without waiting);
    // an edit of the same student under its old number is refused once the
    // new number stands, and writes nothing under the old one.
    void plainEditsDuringARenumbering()
    {
        admit(QStringLiteral("501"), QStringLiteral("RENUMBERED"));
        admit(QStringLiteral("502"), QStringLiteral("OTHER"));
        const students::Student renumbered = found(QStringLiteral("501"));
        const students::Student other = found(QStringLiteral("502"));
        QString refusal;
        {
            testsupport::HeldTransaction renumbering(
                [] { students::renameAdmissionNumber(database(), QStringLiteral("501"), QStringLiteral("601")); },
                kHeldSaveMs);
            edit(other, QStringLiteral("502"), QStringLiteral("P-OTHER"));
            if (testsupport::onPostgres())
                QCOMPARE(rowsUnder(QStringLiteral("601")), 0);
            try {
                edit(renumbered, QStringLiteral("501"), QStringLiteral("P-OLD"));
            } catch (const std::exception& error) {
                refusal = db::describe(error);
            }
            QCOMPARE(renumbering.finish(), QString());
        }
        QCOMPARE(refusal, QStringLiteral("Admission number 501 does not exist."));
        QCOMPARE(rowsUnder(QStringLiteral("501")), 0);
        QCOMPARE(rowsUnder(QStringLiteral("601")), 5);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE sphone = 'P-OTHER'")), 1);
    }

    // A student deleted while another workstation's edit of the student is
    // under way: the deletion waits for the edit and removes what it wrote,
    // the guardian it named included.
    void deletionWaitsForAnEditUnderWay()
    {
        admit(QStringLiteral("501"), QStringLiteral("LEAVING"));
        {
            testsupport::HeldTransaction editing(
                [] { edit(found(QStringLiteral("501")), QStringLiteral("501"), QStringLiteral("P-LAST"), QStringLiteral("GUARDIAN")); },
                kHeldSaveMs);
            students::deleteAdmissionNumber(database(), QStringLiteral("501"));
            QCOMPARE(editing.finish(), QString());
        }
        QCOMPARE(rowsUnder(QStringLiteral("501")), 0);
    }

    // Automatic numbers taken at once are consecutive, and no save is refused.
    void automaticNumbersAtOnceAreConsecutive()
    {
        database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1000', 'EARLIER')"));
        constexpr int workstations = 4;
        constexpr int eachSaves = 3;
        const QStringList outcomes = testsupport::runAtOnce(workstations, [](int place) {
            for (int k = 0; k < eachSaves; ++k)
                admit(QString(), QStringLiteral("CHILD %1.%2").arg(place).arg(k));
        });
        QCOMPARE(outcomes, QStringList(workstations));
        QStringList numbers;
        QSqlQuery stored = database().exec(
            QStringLiteral("SELECT sAdmnNo FROM Students ORDER BY CAST(sAdmnNo AS INTEGER)"));
        while (stored.next())
            numbers << stored.value(0).toString();
        QStringList expected;
        for (int number = 1000; number <= 1000 + workstations * eachSaves; ++number)
            expected << QString::number(number);
        QCOMPARE(numbers, expected);
    }

    // Enquiries converted at once: distinct enquiries, consecutive students.
    void enquiriesConvertedAtOnce()
    {
        constexpr int workstations = 3;
        const QStringList outcomes = testsupport::runAtOnce(workstations, [](int place) {
            QVariantList details;
            for (int k = 0; k < students::kEnquiryDetailCount; ++k)
                details << QVariant();
            details[0] = QDate(2025, 7, 1);
            details[1] = QStringLiteral("CALLER %1").arg(place);
            students::SaveEnquiry(database(), true, 0, details, students::kStatusConvert, QDate(2025, 7, 1),
                                  QStringLiteral("CHILD %1").arg(place));
        });
        QCOMPARE(outcomes, QStringList(workstations));
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nEnquiryId) FROM EnquiryInfo")), workstations);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nEnquiryId) FROM EnquiryAdmStatus")), workstations);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE CAST(sAdmnNo AS INTEGER) BETWEEN 1001 AND ?"),
                       {1000 + workstations}),
                 workstations);
    }

    // Two workstations giving one student two new numbers at once: one
    // change is made, the other refused; the numbers never name one student twice.
    void renumberingAtOnceKeepsNumbersApart()
    {
        for (const char* number : {"501", "502"})
            database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES (?, 'X')"),
                            {QString::fromLatin1(number)});
        const QStringList outcomes = testsupport::runAtOnce(
            {[] { students::renameAdmissionNumber(database(), QStringLiteral("501"), QStringLiteral("900")); },
             [] { students::renameAdmissionNumber(database(), QStringLiteral("502"), QStringLiteral("0900")); }});
        QCOMPARE(outcomes.count(QString()), 1);
        QCOMPARE(students::matchingAdmissionNumbers(database(), QStringLiteral("900")).size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), 2);
    }

    // ---- Leaving and moving up ----

    // Two certificate runs over one class at once: one certificate per
    // student, numbered without a gap, and neither run fails.
    void certificateRunsAtOnceGiveOneEach()
    {
        const QVector<students::CertificateRow> rows = classOnRoll(20);
        QVector<int> given[2];
        const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
            given[place] = students::IssueTransferCertificates(database(), rows, 1, QStringLiteral("A"),
                                                               QDate(2026, 2, 14), 1);
        });
        QCOMPARE(outcomes, QStringList(2));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM TransferCertificateDetails")), 20);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT sAdmnNo) FROM TransferCertificateDetails")), 20);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT nTCNo) FROM TransferCertificateDetails")), 20);
        QCOMPARE(count(QStringLiteral("SELECT nTCNo FROM TCNoCount WHERE sTextID = 'TCNO'")), 20);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'Y'")), 0);
        int numbered = 0;
        for (const QVector<int>& run : given)
            numbered += int(std::count_if(run.begin(), run.end(), [](int number) { return number > 0; }));
        QCOMPARE(numbered, 20);
    }

    // Two promotions of one class at once: each student moves up once.
    void promotionsAtOnceMoveEachStudentOnce()
    {
        const QVector<students::CertificateRow> rows = classOnRoll(10);
        QStringList numbers;
        for (const auto& row : rows)
            numbers << row.admnNo;
        QStringList promoted[2];
        const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
            promoted[place] =
                students::StudentClass(database()).promote(numbers, 1, 1, QStringLiteral("A"), 2, QStringLiteral("A")).done;
        });
        QCOMPARE(outcomes, QStringList(2));
        QCOMPARE(promoted[0].size() + promoted[1].size(), 10);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 2 AND nclassid = 2")), 10);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 1 AND promoted = 'Y'")), 10);
    }

    // A promotion whose list was read before another workstation recorded a
    // drop-out (after it, or while it runs): the student is in next year's
    // class only when the promotion came first, and then not dropped out; the
    // promotion says so whichever way it went.
    void promotionPassesOverADropOutMadeMeanwhile_data() { addRaceOrders("drop-out saved first"); }
    void promotionPassesOverADropOutMadeMeanwhile()
    {
        QFETCH(bool, atOnce);
        const std::unique_ptr<db::Database> other = atOnce ? nullptr : testsupport::openSecondConnection();
        const int held = heldRounds([&](int round) {
            freshClassOnRoll(3);
            const QStringList listed = promotionList();
            students::ClassStepOutcome outcome;
            const QStringList outcomes = otherThenMine(
                other.get(),
                [](db::Database& at) {
                    students::SaveDropOut(at, 1, 1, QStringLiteral("A"), QStringLiteral("1002"),
                                          {QDate(2026, 1, 10), QStringLiteral("MOVED")});
                },
                [&] {
                    outcome = students::StudentClass(database()).promote(listed, 1, 1, QStringLiteral("A"), 2,
                                                                         QStringLiteral("A"));
                });
            const bool promotedFirst = outcome.done.contains(QStringLiteral("1002"));
            const bool truthful = outcomes == QStringList(2) && inNextYear() == outcome.done
                && told(outcome) == (promotedFirst ? QStringList() : QStringList{QStringLiteral("1002: dropped out")})
                && (atOnce || !promotedFirst)
                && count(QStringLiteral("SELECT count(*) FROM DropOut WHERE sAdmnNo = '1002'")) == (promotedFirst ? 0 : 1);
            if (!truthful)
                qWarning() << "round" << round << outcomes << outcome.done << told(outcome) << inNextYear();
            return truthful;
        });
        QCOMPARE(held, raceRounds());
    }

    // A drop-out of a student whom a promotion of his class (listed before
    // either) meets, whichever comes first, one held open while the other
    // runs, or both at once: the student ends in one place, promoted or
    // dropped out of this year's class, and each says what it did: the
    // promotion names the student it passed over as dropped out, the drop-out
    // refused says he was promoted.
    void dropOutAndPromotionLeaveTheStudentInOnePlace_data() { testsupport::addMeetings("promotion", "drop-out"); }
    void dropOutAndPromotionLeaveTheStudentInOnePlace()
    {
        QFETCH(int, meeting);
        const auto promotion = [](const QStringList& listed) {
            return students::StudentClass(database()).promote(listed, 1, 1, QStringLiteral("A"), 2, QStringLiteral("A"));
        };
        QCOMPARE(heldRounds([&](int round) {
                     return dropOutMetAStep(Meeting(meeting), round, promotion, QStringLiteral("promoted"),
                                            QStringLiteral("promoted already"));
                 }),
                 raceRounds());
    }

    // The same with a move of the class to another division: the student
    // ends dropped out of division A or on the roll in division B, never
    // both, and each says what it did.
    void dropOutAndDivisionMoveLeaveTheStudentInOnePlace_data() { testsupport::addMeetings("move", "drop-out"); }
    void dropOutAndDivisionMoveLeaveTheStudentInOnePlace()
    {
        QFETCH(int, meeting);
        const auto move = [](const QStringList& listed) {
            return students::StudentClass(database()).moveDivision(listed, 1, 1, QStringLiteral("A"), 1, QStringLiteral("B"));
        };
        QCOMPARE(heldRounds([&](int round) {
                     return dropOutMetAStep(Meeting(meeting), round, move, QStringLiteral("in 1 B"),
                                            QStringLiteral("moved to I B"));
                 }),
                 raceRounds());
    }

    // Transfer of a list read before another workstation promoted the class
    // (after it, or while it runs): each student is either promoted or
    // transferred, never both, and each step names those it could not move
    // with why, instead of saying it moved them.
    void transferAndPromotionTellWhoTheyMoved_data() { addRaceOrders("promotion saved first"); }
    void transferAndPromotionTellWhoTheyMoved()
    {
        QFETCH(bool, atOnce);
        const std::unique_ptr<db::Database> other = atOnce ? nullptr : testsupport::openSecondConnection();
        const int held = heldRounds([&](int round) {
            const QStringList listed = freshClassOnRoll(6);
            students::ClassStepOutcome promotion;
            students::ClassStepOutcome transfer;
            const QStringList outcomes = otherThenMine(
                other.get(),
                [&](db::Database& at) {
                    promotion = students::StudentClass(at).promote(listed, 1, 1, QStringLiteral("A"), 2, QStringLiteral("A"));
                },
                [&] { transfer = students::StudentClass(database()).markLeft(listed, 1, 1, QStringLiteral("A")); });
            QStringList expectedTransfer;
            QStringList expectedPromotion;
            for (const QString& number : listed) {
                if (promotion.done.contains(number))
                    expectedTransfer << number + QStringLiteral(": promoted already");
                else
                    expectedPromotion << number + QStringLiteral(": transferred already");
            }
            QStringList both = promotion.done + transfer.done;
            both.sort();
            const bool truthful = outcomes == QStringList(2) && both == listed && inNextYear() == promotion.done
                && told(transfer) == expectedTransfer && told(promotion) == expectedPromotion
                && (atOnce || transfer.done.isEmpty())
                && count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 1 AND promoted = 'Y'")) == 6;
            if (!truthful)
                qWarning() << "round" << round << outcomes << promotion.done << transfer.done << told(promotion)
                           << told(transfer) << inNextYear();
            return truthful;
        });
        QCOMPARE(held, raceRounds());
    }

    // Promotion's Save moving pupils out of a division gone under an earlier
    // release while the list of rows naming deleted entries gives the same
    // placements another division: each pupil ends in one division, and the
    // list as it stands then is what a scan finds.
    void promotionMeetsTheListsMend()
    {
        for (const char* division : {"A", "B"})
            database().exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid)"
                                           " VALUES (1, 1, ?, 0)"),
                            {QString::fromLatin1(division)});
        const QStringList pupils{QStringLiteral("1001"), QStringLiteral("1002")};
        const int held = heldRounds([&](int round) {
            freshClassOnRoll(2);
            database().exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'Q'"));
            db::scanOrphanRows(database());
            const QVector<db::OrphanRows> listed = db::listedOrphanRows(database());
            if (listed.size() != 1)
                return false;
            const QStringList outcomes = testsupport::runAtOnce(
                {[&] {
                     students::StudentClass(database()).moveDivision(pupils, 1, 1, QStringLiteral("Q"), 1,
                                                                     QStringLiteral("B"));
                 },
                 [&] { db::giveOrphanRows(database(), listed.constFirst(), QStringLiteral("A")); }});
            const QStringList asItStands = groupsInWords(db::listedOrphanRows(database()));
            db::scanOrphanRows(database(), db::OrphanScan::Again);
            const bool truthful =
                asItStands == groupsInWords(db::listedOrphanRows(database())) && asItStands.isEmpty()
                && count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE promoted = 'N' "
                                        "AND cdivisionid IN ('A', 'B')"))
                       == 2
                && (outcomes.value(1).isEmpty()
                    || outcomes.value(1)
                           == QStringLiteral("These rows were mended at another workstation meanwhile: nothing is "
                                             "changed."));
            if (!truthful)
                qWarning() << "round" << round << outcomes << asItStands;
            return truthful;
        });
        QCOMPARE(held, raceRounds());
    }

    // Two workstations placing one student for the year at once: one row,
    // the later placement's, and no refusal.
    void placementsAtOnceKeepOneRow()
    {
        database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'PUPIL')"));
        for (const char* division : {"A", "B"})
            database().exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid)"
                                           " VALUES (1, 1, ?, 0)"),
                            {QString::fromLatin1(division)});
        const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
            students::StudentClass(database()).allocate(QStringLiteral("1001"), 1,
                                                        {1, place == 0 ? QStringLiteral("A") : QStringLiteral("B"), 0}, 10);
        });
        QCOMPARE(outcomes, QStringList(2));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '1001' AND nYearID = 1")), 1);
    }

    // Two workstations recording one drop-out at once: one record, no refusal.
    void dropOutsAtOnceRecordOne()
    {
        classOnRoll(1);
        const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
            students::SaveDropOut(database(), 1, 1, QStringLiteral("A"), QStringLiteral("1001"),
                                  {QDate(2026, 1, 10 + place), QStringLiteral("MOVED")});
        });
        QCOMPARE(outcomes, QStringList(2));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM DropOut")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'N'")), 1);
    }
};

} // namespace tst_concurrent_saves

SCHOOL_TEST_MAIN(tst_concurrent_saves::ConcurrentSavesTest)
#include "tst_concurrent_saves.moc"
