/*
 * Checks against a real database how student records are saved, found, updated, renumbered and
 * deleted. Tests write through students::Student, Parent and KinDet or with plain SQL through
 * exec(), then read the tables back with rows() and value(), or compare complete allRows()
 * snapshots. The first group covers the record classes, the second the admission number functions,
 * where numbers that differ in leading zeros count as the same. refuseOn() installs a trigger that
 * makes a chosen statement fail, which is how rollback is tested part-way through a save.
 */
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/student_record.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "minimal_student.h"
#include "transaction_watch.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_student_records {

namespace {

using students::Parent;

// The same connection that the tests hand to InsertStudent and UpdateStudent, so the checks read
// what the code under test wrote, also while a transaction is still open.
db::Database& database()
{
    return modMain::gcnMain();
}

using programdb::exec;

// Goes past InsertStudent, so the number is stored exactly as given, leading zeros included, and
// no Parent or KinDetails rows are made. Tests rely on both: for padded forms such as 00001001 and
// for students who have no parents yet.
void addStudentRow(const QString& number, const QString& name = QStringLiteral("PUPIL"))
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive, cEnquiry) VALUES (?, ?, 'Y', 'N')"),
         {number, name});
}

int rows(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

QVariant value(const QString& sql, const QVariantList& params = {})
{
    return database().scalar(sql, params);
}

// Makes the database refuse the statements that match the condition.
void refuseOn(const QString& table, const QString& event, const QString& condition)
{
    // The name comes from the table alone, for example refuse_kindetails, so a test can set one
    // refusal for each table; a second one on the same table would clash with the first.
    const QString name = QStringLiteral("refuse_%1").arg(table.toLower());
    if (testsupport::onPostgres()) {
        // PostgreSQL takes a trigger's body from a function, so one is created first and the
        // trigger below calls it by the same name. The condition goes into the trigger's WHEN, so
        // statements on other rows pass.
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by test'; "
                            "END $$ LANGUAGE plpgsql")
                 .arg(name));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1()")
                 .arg(name, event, table, condition));
    } else {
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open
        // with its earlier changes. Rows written before the refusal therefore vanish only if the
        // code under test rolls back.
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                 .arg(name, event, table, condition));
    }
}

// Every student, parent and kin row, as "table: key|name" texts in key order.
QStringList allRows()
{
    QStringList list;
    // Joining NULL to a text gives NULL in SQL, so COALESCE keeps such a row readable. In
    // KinDetails a NULL shows as "-" and an empty text as nothing, which keeps the two apart: a
    // row ending in "|-" has no kin number, one ending in "|" has an empty one. In Parent a NULL
    // name and an empty one look alike.
    const char* const queries[] = {
        "SELECT 'Students: ' || sAdmnNo || '|' || sfirstname FROM Students ORDER BY sAdmnNo",
        "SELECT 'Parent: ' || sadmnno || '|' || crelation || '|' || COALESCE(sparentname, '') FROM Parent"
        " ORDER BY sadmnno, crelation",
        "SELECT 'KinDetails: ' || sadmnno || '|' || kinstatus || '|' || COALESCE(kname, '-') || '|'"
        " || COALESCE(kinsadmnno, '-') FROM KinDetails ORDER BY sadmnno, kinstatus"};
    for (const char* sql : queries) {
        QSqlQuery query = database().exec(QString::fromLatin1(sql));
        while (query.next())
            list << query.value(0).toString();
    }
    return list;
}

// Adds up the student's rows in the three tables, so 0 means that nothing at all is left. The
// number is compared as text: rows under another form, such as 01001 for 1001, are not counted. It
// is passed three times because each placeholder takes its own value.
int studentRows(const QString& number)
{
    return rows(QStringLiteral("SELECT (SELECT count(*) FROM Students WHERE sAdmnNo = ?) + "
                               "(SELECT count(*) FROM Parent WHERE sadmnno = ?) + "
                               "(SELECT count(*) FROM KinDetails WHERE sadmnno = ?)"),
                {number, number, number});
}

} // namespace

class StudentRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. More than one test creates
    // the LibraryLoan table, and others add triggers or drop an index, so the reset has to restore
    // the schema and not merely empty the tables.
    void init() { testsupport::resetDatabase(); }

    // ---- Student, parent and kin records ----

    // Every optional value null: NULL in the student's nullable columns, an F
    // and an M row with consecutive ids, both kin rows, no guardian row.
    void insertWithEveryOptionalValueNull()
    {
        // Another student's parent with id 7 shows that ids go on from the largest in the whole
        // table and not from 1 for each student: the father must get 8 and the mother 9.
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('999', 7, 'F')"));
        students::Student student;
        // The apostrophe would end the text early in a statement put together from pasted values,
        // so the name shows that values reach the database intact. It returns in the father's
        // name, checked below.
        testsupport::fillMinimalStudent(student, QStringLiteral("O'BRIEN"));
        testsupport::MessageLog log;
        QVERIFY(!student.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        QVERIFY(log.messages().isEmpty());

        QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = '1001'")).toString(),
                 QStringLiteral("O'BRIEN"));
        // Columns that must hold NULL and not '' or 0. The table has a single student, so a count
        // of 1 for "column IS NULL" speaks for that row, and the failure text names the column.
        const QStringList nullable{"sinitials", "smiddlename", "slastname", "saddress", "spostoffice", "sdistrict",
                                   "sstate", "spin", "sphone", "AddrFlag", "sIAddress", "sIPostoffice", "sIDistrict",
                                   "sIState", "sIPin", "sIPhone", "tEmrName", "tEmrPhone", "tEmrMobile", "tEmrEmail",
                                   "djoindate", "sidmark", "tPrinci", "tPrinciEMail", "tPrinciPhone", "stcno",
                                   "stcfrom", "sSchoolMail", "nScholastic", "nInterestSG", "nFClass", "nTClass",
                                   "nStateID", "nCounID", "nParentCode"};
        for (const QString& column : nullable)
            QVERIFY2(rows(QStringLiteral("SELECT count(*) FROM Students WHERE %1 IS NULL").arg(column)) == 1,
                     qPrintable(column));
        // These columns get a definite value even from a minimal student: the flags are written as
        // 0, not NULL, and a student saved directly is active and not an enquiry.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sactive = 'Y' AND schoolid = 1 AND "
                                     "cEnquiry = 'N' AND nsex = 0 AND feeInstl = 0 AND npexservice = 0")),
                 1);
        QCOMPARE(db::toDate(value(QStringLiteral("SELECT dbirthdate FROM Students"))), QDate(2015, 3, 4));

        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '1001' AND crelation = 'F' "
                                     "AND nparentid = 8 AND sparentname = 'FATHER OF O''BRIEN' AND semail IS NULL")),
                 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '1001' AND crelation = 'M' "
                                     "AND nparentid = 9 AND nprofession IS NULL AND nincome IS NULL")),
                 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE crelation = 'G'")), 0);
        // Both kin rows are written even when there is no kin to record, unlike the guardian,
        // whose row is left out when no guardian is named.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = '1001' AND kname IS NULL "
                                     "AND sclassname IS NULL AND divname IS NULL AND kinsadmnno IS NULL "
                                     "AND srelation IS NULL")),
                 2);
    }

    // A value never assigned is written as '', a null one as NULL; a named
    // guardian gets the next id after the mother.
    void emptyAndNullDiffer()
    {
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        // QVariant() is an invalid variant, the state of a field nobody assigned, and must be
        // stored as ''. MName is left as fillMinimalStudent set it and must end up NULL, so one
        // row shows both outcomes.
        student.LName = QVariant();
        student.kin().KName = QVariant();
        student.Guardian().Pname = QStringLiteral("AUNT MAY");
        student.Guardian().RelWithStud = QStringLiteral("Aunt");
        // Income is typed text with a space between the thousands; it has to arrive in the numeric
        // column as 12500.5.
        student.mother().Income = QStringLiteral("12 500.50");
        QVERIFY(!student.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE slastname = '' AND smiddlename IS NULL")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE kinstatus = '1' AND kname = ''")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE kinstatus = '2' AND kname IS NULL")), 1);
        // The Parent table starts empty here, so the father takes 1, the mother 2 and the guardian
        // 3.
        QCOMPARE(value(QStringLiteral("SELECT nparentid FROM Parent WHERE crelation = 'G'")).toInt(), 3);
        QCOMPARE(value(QStringLiteral("SELECT sRelWithStud FROM Parent WHERE crelation = 'G'")).toString(),
                 QStringLiteral("Aunt"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE crelation = 'M' AND nincome = 12500.5")), 1);
    }

    // Each parent and kin field comes back from the column it was written to,
    // after the insert and after the update.
    void everyParentAndKinFieldComesBack()
    {
        // FindStudent below needs a student row to succeed. The parent and kin rows are left to
        // insertRow, which this test calls directly and not through a student's save.
        addStudentRow(QStringLiteral("1001"));
        // The professions written are in their list.
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (4, 'FARMER'), (5, 'NURSE')"));
        // Each text carries its round and its place in this list: in round 1 Phone is "P1-4" and
        // Mobile "P1-5". Two columns mixed up in the writing or the reading would thus show as a
        // wrong index.
        const QList<QVariant Parent::*> texts{&Parent::Pname,  &Parent::ResAddress, &Parent::Designation,
                                              &Parent::OffAddress, &Parent::Phone, &Parent::Mobile,
                                              &Parent::PhoneOff, &Parent::EmrContact, &Parent::Email,
                                              &Parent::RelWithStud};
        const QList<QVariant students::KinDet::*> kinTexts{&students::KinDet::KName, &students::KinDet::KClass,
                                                           &students::KinDet::KDiv, &students::KinDet::KAdmnno,
                                                           &students::KinDet::KRelation};
        // Round 1 inserts and round 2 updates the same rows with other values. A column missing
        // from the update would still hold its round 1 text, for example "P1-3" where "P2-3" is
        // expected.
        for (const int round : {1, 2}) {
            Parent written;
            for (int i = 0; i < texts.size(); ++i)
                written.*texts.at(i) = QStringLiteral("P%1-%2").arg(round).arg(i);
            // Gives 4 and then 5, the two codes put into Profession above.
            written.Profession = 3 + round;
            written.Income = QString::number(round * 1000) + QStringLiteral(".50");
            written.Relation = QStringLiteral("F");
            students::KinDet kin;
            for (int i = 0; i < kinTexts.size(); ++i)
                kin.*kinTexts.at(i) = QStringLiteral("K%1-%2").arg(round).arg(i);
            if (round == 1) {
                written.insertRow(database(), QStringLiteral("1001"));
                kin.insertRow(database(), QStringLiteral("1001"), QStringLiteral("1"));
            } else {
                written.updateRow(database(), QStringLiteral("1001"), QStringLiteral("F"));
                kin.updateRow(database(), QStringLiteral("1001"), QStringLiteral("1"));
            }

            // The kin is read back through FindStudent, whose kin() is the row with status '1',
            // and the father through FindParent, which gives the profession as its code.
            students::Student student;
            QVERIFY(!student.FindStudent(database(), QStringLiteral("1001")).isError());
            Parent read;
            QVERIFY(!read.FindParent(database(), QStringLiteral("1001"), QStringLiteral("F")).isError());
            // Only the value read is trimmed, so blanks that pad a column do not count as a
            // difference. The values written have no blanks at their ends.
            for (int i = 0; i < texts.size(); ++i)
                QCOMPARE((read.*texts.at(i)).toString().trimmed(), (written.*texts.at(i)).toString());
            QCOMPARE(read.Profession.toInt(), 3 + round);
            QCOMPARE(read.Income.toDouble(), round * 1000 + 0.5);
            for (int i = 0; i < kinTexts.size(); ++i)
                QCOMPARE((student.kin().*kinTexts.at(i)).toString().trimmed(), (kin.*kinTexts.at(i)).toString());
        }
    }

    // Each field of the student comes back from the column it was written to,
    // after the insert and after the update.
    void everyStudentFieldComesBack()
    {
        using students::Student;
        // Texts numbered by round and place as in the parent test, such as "S2-3" for the last
        // name in round 2, so that a swapped or forgotten column is noticed.
        const QList<QVariant Student::*> texts{
            &Student::Fname,       &Student::Initials,    &Student::MName,     &Student::LName,
            &Student::Address,     &Student::PostOffice,  &Student::District,  &Student::State,
            &Student::Pin,         &Student::Phone,       &Student::IAddress,  &Student::IPostOffice,
            &Student::IDistrict,   &Student::IState,      &Student::IPin,      &Student::IPhone,
            &Student::EmrName,     &Student::EmrPhone,    &Student::EmrMobile, &Student::EmrEmail,
            &Student::Nationality, &Student::BGroup,      &Student::IDMark,    &Student::PrinciName,
            &Student::PrinciEmail, &Student::PrinciPhone, &Student::TcNo,      &Student::TCFrom,
            &Student::SchoolMail};
        // Filled with round * 10 + i, so OState is 10 and OCountry 11 in round 1, then 20 and 21.
        // These are the codes of the State and Country rows inserted below, where state 10 also
        // belongs to country 11.
        const QList<QVariant Student::*> wholes{&Student::OState, &Student::OCountry, &Student::Scholastic,
                                                &Student::InterestSG};
        // Filled with round * 20 + i: religion 20, caste 21 and category 22 in round 1, then 40,
        // 41 and 42. A field added here or to the list above needs its codes added to the inserts
        // below.
        const QList<int Student::*> ints{&Student::Religion, &Student::Caste, &Student::Category};
        // Round 1 sets Instl alone; round 2 clears it and sets PExservice and Disc. Each flag so
        // changes between the insert and the update, and one that is not rewritten is found out.
        const QList<bool Student::*> flags{&Student::PExservice, &Student::Instl, &Student::Disc};
        // The codes written are in their lists.
        exec(QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (10, 'S10', 11), (20, 'S20', 21)"));
        exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (11, 'C11'), (21, 'C21')"));
        exec(QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (20, 'R20'), (40, 'R40')"));
        exec(QStringLiteral("INSERT INTO Caste (Casteid, Castename) VALUES (21, 'C21'), (41, 'C41')"));
        exec(QStringLiteral("INSERT INTO StudCategory (Categoryid, categoryname) VALUES (22, 'G22'), (42, 'G42')"));
        for (const int round : {1, 2}) {
            Student written;
            testsupport::fillMinimalStudent(written, QStringLiteral("ANN"));
            for (int i = 0; i < texts.size(); ++i)
                written.*texts.at(i) = QStringLiteral("S%1-%2").arg(round).arg(i);
            for (int i = 0; i < wholes.size(); ++i)
                written.*wholes.at(i) = round * 10 + i;
            for (int i = 0; i < ints.size(); ++i)
                written.*ints.at(i) = round * 20 + i;
            // The first round sets one flag at a time in turn, the second all but that one.
            for (int i = 0; i < flags.size(); ++i)
                written.*flags.at(i) = (i == 1) == (round == 1);
            written.Sex = round == 1 ? 1 : 0;
            written.AddrFlag = round == 1 ? 1 : 0;
            written.DOB = QDate(2014 + round, 3, 4);
            // A joining date is accepted as text with the day first: "01/06/2020" is 1 June. It
            // has to come back as the same text, while DOB comes back as a QDate.
            written.Joindate = QStringLiteral("0%1/06/2020").arg(round);
            // The update in round 2 works on the row that round 1 inserted, so the order of the
            // rounds matters.
            QVERIFY(!(round == 1 ? written.InsertStudent(database(), QStringLiteral("1001"))
                                 : written.UpdateStudent(database(), QStringLiteral("1001")))
                         .isError());

            Student read;
            QVERIFY(!read.FindStudent(database(), QStringLiteral("1001")).isError());
            for (int i = 0; i < texts.size(); ++i)
                QCOMPARE((read.*texts.at(i)).toString().trimmed(), (written.*texts.at(i)).toString());
            for (int i = 0; i < wholes.size(); ++i)
                QCOMPARE((read.*wholes.at(i)).toInt(), round * 10 + i);
            for (int i = 0; i < ints.size(); ++i)
                QCOMPARE(read.*ints.at(i), round * 20 + i);
            for (int i = 0; i < flags.size(); ++i)
                QCOMPARE(read.*flags.at(i), (i == 1) == (round == 1));
            QCOMPARE(read.Sex, written.Sex);
            QCOMPARE(read.AddrFlag.toInt(), written.AddrFlag.toInt());
            QCOMPARE(read.DOB, written.DOB);
            QCOMPARE(read.Joindate.toString(), written.Joindate.toString());
        }
    }

    // The last statement of the save failing leaves nothing of the student,
    // also inside a caller's transaction, whose own work stays.
    void failedSaveStoresNothing_data()
    {
        QTest::addColumn<bool>("callerTransaction");
        QTest::newRow("own transaction") << false;
        QTest::newRow("caller's transaction") << true;
    }
    void failedSaveStoresNothing()
    {
        QFETCH(bool, callerTransaction);
        // Refusing the second kin row lets the save get past the student, the parents and the
        // first kin. The guardian named below adds one more row that has to disappear again.
        refuseOn(QStringLiteral("KinDetails"), QStringLiteral("INSERT"), QStringLiteral("NEW.kinstatus = '2'"));
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        student.Guardian().Pname = QStringLiteral("GUARDIAN");
        testsupport::MessageLog log;
        // Optional, because just one data row has a caller's transaction, and it must stay open
        // from before the save until the commit further down.
        std::optional<db::Transaction> outer;
        if (callerTransaction) {
            outer.emplace(database());
            // Stands for the caller's own work. It must survive the failed save, so the save may
            // undo no more than its own part and not the whole transaction.
            exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress) VALUES (5, 'KEPT', 'X')"));
        }
        const students::RecordResult result = student.InsertStudent(modMain::gcnMain(), QStringLiteral("1001"));
        QVERIFY(result.isError());
        QCOMPARE(result.number(), int(students::RecordResult::UpdateFailed));
        // The commit comes before the counts on purpose: rows that the failed save left in the
        // caller's transaction would now become permanent and be counted. It also shows that the
        // caller can still commit after the failure.
        if (outer)
            outer->commit();
        // One failure gives one message, in either kind of transaction, and it carries the
        // database's own text.
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().contains(QStringLiteral("refused by test")));
        QCOMPARE(studentRows(QStringLiteral("1001")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster")), callerTransaction ? 1 : 0);
    }

    // A failing save is shown only once its transaction has rolled back (a box
    // waiting for the user must not keep the database locked), with the text
    // it always had, and nothing of the save remains.
    void failureShownAfterRollback_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refused"); // "table;event;condition" the database refuses, if any
        QTest::addColumn<QString>("message");
        // The typed 01001 has the same value as the stored 1001, and the message names the number
        // as 1001, not as typed.
        QTest::newRow("insert, number taken by value") << false << "01001" << "" << "Admission number 1001 already exists.";
        QTest::newRow("insert, student row refused")
            << false << "2002" << "Students;INSERT;NEW.sfirstname = 'ANN'" << "refused by test";
        QTest::newRow("insert, second kin refused")
            << false << "2002" << "KinDetails;INSERT;NEW.kinstatus = '2'" << "refused by test";
        QTest::newRow("update, unknown number") << true << "4242" << "" << "Admission number 4242 does not exist.";
        QTest::newRow("update, student row refused")
            << true << "1001" << "Students;UPDATE;NEW.sfirstname = 'ANN'" << "refused by test";
        QTest::newRow("update, father refused") << true << "1001" << "Parent;UPDATE;NEW.crelation = 'F'"
                                                << "refused by test";
        // The refusal is on DELETE, so this row fails as expected only because the update removes
        // the stored guardian's row when it saves the new guardian. The old guardian must still be
        // there afterwards.
        QTest::newRow("update, old guardian cannot go")
            << true << "1001" << "Parent;DELETE;OLD.crelation = 'G'" << "refused by test";
        QTest::newRow("update, first kin refused") << true << "1001" << "KinDetails;UPDATE;NEW.kinstatus = '1'"
                                                   << "refused by test";
    }
    void failureShownAfterRollback()
    {
        QFETCH(bool, updating);
        QFETCH(QString, number);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        {
            // Stored before the refusal is installed, or the trigger on the second kin's INSERT
            // would already stop this student. It gives the updates a row to work on and the taken
            // number something to collide with.
            students::Student stored;
            testsupport::fillMinimalStudent(stored, QStringLiteral("OLD"));
            stored.Guardian().Pname = QStringLiteral("OLD GUARDIAN");
            QVERIFY(!stored.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        }
        // Taken after the student is stored and before the failing save, so the comparison at the
        // end covers names, relations and kin numbers and not just row counts.
        const QStringList before = allRows();
        if (!refused.isEmpty()) {
            // Splits into table, event and condition: "Parent;DELETE;OLD.crelation = 'G'" refuses
            // to delete a guardian. A condition must not hold a semicolon itself, as the rest
            // would be cut off.
            const QStringList rule = refused.split(QLatin1Char(';'));
            refuseOn(rule[0], rule[1], rule[2]);
        }
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        student.Guardian().Pname = QStringLiteral("NEW GUARDIAN");
        student.kin().KName = QStringLiteral("BROTHER");
        // Created after the setup, so it records just the messages of the save under test,
        // together with whether a transaction was still open when each was shown.
        roll::TransactionWatch watch;
        const students::RecordResult result =
            updating ? student.UpdateStudent(modMain::gcnMain(), number) : student.InsertStudent(modMain::gcnMain(), number);
        QVERIFY(result.isError());
        QCOMPARE(result.number(), int(students::RecordResult::UpdateFailed));
        QCOMPARE(watch.shown().size(), 1);
        QVERIFY2(watch.shown().first().contains(message), qPrintable(watch.shown().first()));
        // closed() gives a message the form it has when shown with no transaction open. Applied to
        // an empty text it leaves the ending alone, which can be checked whatever the database's
        // wording was.
        QVERIFY2(watch.shown().first().endsWith(roll::TransactionWatch::closed(QString())), qPrintable(watch.shown().first()));
        // Refusals carry error text from the database, which differs between PostgreSQL and
        // SQLite, so for them it is enough that the expected words occur. The program's own
        // messages are compared in full.
        if (!message.contains(QLatin1String("refused")))
            QCOMPARE(watch.shown(), QStringList{roll::TransactionWatch::closed(message)});
        QCOMPARE(allRows(), before);
    }

    // The counterpart of the failed insert: the refusal strikes at the second kin row, and changes
    // already made to the student, the father and the guardian have to be undone. The names must
    // be the stored ones again, and the guardian who was new in this update must have no row.
    void failedUpdateKeepsStoredRows()
    {
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        QVERIFY(!student.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        refuseOn(QStringLiteral("KinDetails"), QStringLiteral("UPDATE"), QStringLiteral("NEW.kinstatus = '2'"));
        student.Fname = QStringLiteral("CHANGED");
        student.Father().Pname = QStringLiteral("CHANGED");
        student.Guardian().Pname = QStringLiteral("NEW GUARDIAN");
        testsupport::MessageLog log;
        QVERIFY(student.UpdateStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students")).toString(), QStringLiteral("ANN"));
        QCOMPARE(value(QStringLiteral("SELECT sparentname FROM Parent WHERE crelation = 'F'")).toString(),
                 QStringLiteral("FATHER OF ANN"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE crelation = 'G'")), 0);
    }

    // A student made from an enquiry has no parents or kin yet: the update adds
    // them; a second update rewrites them in place.
    void updateInsertsMissingParentsAndKin()
    {
        // The padded number is stored and the plain 1001 is typed in the first update. New parent
        // and kin rows must take the stored form, or later lookups by text would find a student
        // without parents.
        addStudentRow(QStringLiteral("00001001"), QStringLiteral("FROM ENQUIRY"));
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ZED"));
        student.kin().KName = QStringLiteral("BROTHER");
        student.Father().Email = QStringLiteral("dad@example.org");
        QVERIFY(!student.UpdateStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        // Found by value, written under the number as stored.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = '00001001' AND sfirstname = 'ZED' "
                                     "AND cEnquiry = 'N'")),
                 1);
        // Father and mother; no guardian was named, so no third row is added.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '00001001'")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = '00001001'")), 2);

        student.kin().KName = QStringLiteral("SISTER");
        student.Father().Email = QStringLiteral("father@example.org");
        QVERIFY(!student.UpdateStudent(modMain::gcnMain(), QStringLiteral("00001001")).isError());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent")), 2);
        // The id shows that the father's row was rewritten in place. Had it been deleted and added
        // again beside the mother's row with id 2, it would have come back with id 3.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE crelation = 'F' AND nparentid = 1 "
                                     "AND semail = 'father@example.org'")),
                 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails")), 2);
        QCOMPARE(value(QStringLiteral("SELECT kname FROM KinDetails WHERE kinstatus = '1'")).toString(),
                 QStringLiteral("SISTER"));
    }

    // An update of a number no student has writes nothing at all.
    void updateOfUnknownNumberWritesNothing()
    {
        // An SQL UPDATE that matches no row is not an error, so the save has to notice the unknown
        // number itself. Otherwise the step that adds missing parents and kin would store rows for
        // a student who does not exist.
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        testsupport::MessageLog log;
        QVERIFY(student.UpdateStudent(modMain::gcnMain(), QStringLiteral("4242")).isError());
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent")) + rows(QStringLiteral("SELECT count(*) FROM KinDetails")),
                 0);
    }

    // As texts 0001001 and 1001 differ, so a plain comparison would let the second student in. The
    // save must compare by value, report it once, and add neither a student nor a parent.
    void insertRefusesNumberTakenByValue()
    {
        addStudentRow(QStringLiteral("1001"));
        students::Student student;
        testsupport::fillMinimalStudent(student, QStringLiteral("ANN"));
        testsupport::MessageLog log;
        QVERIFY(student.InsertStudent(modMain::gcnMain(), QStringLiteral("0001001")).isError());
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent")), 0);
    }

    // A failed find must leave the object as it was, so its fields may be emptied only once the
    // student is known to exist. The result is NotFound here, where a failed save gives
    // UpdateFailed.
    void findOfUnknownNumberChangesNothing()
    {
        students::Student student;
        student.Fname = QStringLiteral("KEPT");
        student.Father().Pname = QStringLiteral("KEPT FATHER");
        const students::RecordResult result = student.FindStudent(modMain::gcnMain(), QStringLiteral("1001"));
        QVERIFY(result.isError());
        QCOMPARE(result.number(), int(students::RecordResult::NotFound));
        QCOMPARE(student.Fname.toString(), QStringLiteral("KEPT"));
        QCOMPARE(student.Father().Pname.toString(), QStringLiteral("KEPT FATHER"));
    }

    // A full student, then one made from an enquiry: the second find leaves
    // nothing of the first behind.
    void findEmptiesWhatTheStudentLacks()
    {
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'GRADE 3'), (4, 'GRADE 4')"));
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (2, 'ENGINEER'), (5, 'NURSE')"));
        exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, vAnnualIncome, nProfessionId) "
                            "VALUES (77, 'ACCOUNT NAME', 'ACCOUNT ADDRESS', '50000', 2)"));
        {
            // Kept in a block of its own, so that what is checked below can come only from the
            // database and not from this object.
            students::Student full;
            testsupport::fillMinimalStudent(full, QStringLiteral("FULL"));
            full.FromClass = 3;
            full.ToClass = 4;
            // Ties the student to the ParentMaster row with code 77, whose name, address, income
            // and profession differ from those in the father's own row.
            full.Parentcode = 77;
            full.Joindate = QDate(2020, 9, 1);
            full.Instl = true;
            full.Father().Email = QStringLiteral("own@example.org");
            full.Father().EmrContact = QStringLiteral("0700");
            full.mother().Profession = 5;
            full.Guardian().Pname = QStringLiteral("GUARDIAN");
            full.Guardian().RelWithStud = QStringLiteral("Uncle");
            full.kin().KName = QStringLiteral("KIN ONE");
            full.Kin2().KName = QStringLiteral("KIN TWO");
            QVERIFY(!full.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        }
        // Has nothing but a number, a name and two status letters, so anything else found in this
        // student later is either a default or left over from the first.
        addStudentRow(QStringLiteral("00001002"), QStringLiteral("FROM ENQUIRY"));

        students::Student student;
        QVERIFY(!student.FindStudent(modMain::gcnMain(), QStringLiteral("01001")).isError());
        QCOMPARE(student.Admnno.toString(), QStringLiteral("1001"));
        // Saved as class id 3 and read back as the name from Classes. FromClass thus holds an id
        // before a save and a name after a find.
        QCOMPARE(student.FromClass.toString(), QStringLiteral("GRADE 3"));
        // Saved from a QDate, but read back as text with the day first.
        QCOMPARE(student.Joindate.toString(), QStringLiteral("01/09/2020"));
        QVERIFY(student.Instl);
        QVERIFY(!student.Disc);
        // With a parent account the father is put together from two places. The account gives the
        // code 77 as his id, the name and the profession; his own Parent row gives the email and
        // the emergency contact, which the account inserted here does not have.
        QCOMPARE(student.Father().ParentId, 77);
        QCOMPARE(student.Father().Pname.toString(), QStringLiteral("ACCOUNT NAME"));
        QCOMPARE(student.Father().Profession.toString(), QStringLiteral("ENGINEER"));
        QCOMPARE(student.Father().Email.toString(), QStringLiteral("own@example.org"));
        QCOMPARE(student.Father().EmrContact.toString(), QStringLiteral("0700"));
        // The mother's profession is read as its code, while the father's comes as the name
        // "ENGINEER".
        QCOMPARE(student.mother().Profession.toInt(), 5);
        QCOMPARE(student.Guardian().RelWithStud.toString(), QStringLiteral("Uncle"));
        QCOMPARE(student.Kin2().KName.toString(), QStringLiteral("KIN TWO"));

        // The same object is used again on purpose: values from the first student would show here
        // if the find did not empty them.
        QVERIFY(!student.FindStudent(modMain::gcnMain(), QStringLiteral("1002")).isError());
        QCOMPARE(student.Admnno.toString(), QStringLiteral("00001002"));
        // A student without a birth date reads as 1 January 1800, not as an invalid QDate, so code
        // that uses DOB has to know this value.
        QCOMPARE(student.DOB, QDate(1800, 1, 1));
        QCOMPARE(student.Joindate.toString(), QString());
        QVERIFY(!student.Instl);
        QVERIFY(student.FromClass.isNull());
        QVERIFY(student.ToClass.isNull());
        QCOMPARE(student.Route.toInt(), 0);
        // The accessors return references into the student, so these pointers reach the student's
        // own parents and not copies. Each field must be null and not an empty text, and the id 0,
        // since this student has no parent rows.
        for (students::Parent* parent : {&student.Father(), &student.mother(), &student.Guardian()}) {
            QCOMPARE(parent->ParentId, 0);
            for (const QVariant* field : {&parent->Pname, &parent->ResAddress, &parent->Email, &parent->EmrContact,
                                          &parent->Profession, &parent->Income, &parent->RelWithStud})
                QVERIFY(field->isNull());
        }
        for (students::KinDet* kin : {&student.kin(), &student.Kin2()})
            QVERIFY(kin->KName.isNull() && kin->KRelation.isNull());
    }

    // Without a parent account the father is the student's own father row, so
    // saving after a find keeps it.
    void findWithoutAccountKeepsFatherRow()
    {
        // The profession is saved as code 2 and found as its name, just as with an account, so
        // both kinds of father have the same form after a find.
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (2, 'ENGINEER')"));
        students::Student first;
        testsupport::fillMinimalStudent(first, QStringLiteral("ANN"));
        first.Father().ResAddress = QStringLiteral("HILL ROAD");
        first.Father().Profession = 2;
        QVERIFY(!first.InsertStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());

        students::Student student;
        QVERIFY(!student.FindStudent(modMain::gcnMain(), QStringLiteral("1001")).isError());
        QCOMPARE(student.Father().Pname.toString(), QStringLiteral("FATHER OF ANN"));
        QCOMPARE(student.Father().ResAddress.toString(), QStringLiteral("HILL ROAD"));
        QCOMPARE(student.Father().Profession.toString(), QStringLiteral("ENGINEER"));
    }

    // ---- Admission numbers ----

    void nextNumberIsLargestNumericPlusOne_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("next");
        // With nothing stored the numbering starts at 1001. A width of 0 means no padding; a width
        // of 8 gives 00001001.
        QTest::newRow("empty school") << QStringList{} << 0 << "1001";
        QTest::newRow("empty school, eight digits") << QStringList{} << 8 << "00001001";
        // Text order would take 999 as the largest.
        QTest::newRow("numeric, not text order") << QStringList{"999", "1000"} << 0 << "1001";
        // By value 41 is larger than 7, though as texts "7" sorts after "00000041". The next
        // number is 42, padded to eight digits.
        QTest::newRow("zero-padded numbers count by value")
            << QStringList{"00000041", "7"} << 8 << "00000042";
        // A2000 would lead to 2001 if its digits counted. Numbers with letters or blanks in them
        // are skipped, which leaves 1005 as the largest.
        QTest::newRow("numbers that are not digits are passed over")
            << QStringList{"1005", "A2000", "12 B"} << 0 << "1006";
    }
    void nextNumberIsLargestNumericPlusOne()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, width);
        QFETCH(QString, next);
        for (const QString& number : stored)
            addStudentRow(number);
        QCOMPARE(students::nextAdmissionNumber(database(), width), next);
    }

    void typedNumberFindsStoredForm()
    {
        addStudentRow(QStringLiteral("00000042"));
        addStudentRow(QStringLiteral("1001"));
        QCOMPARE(students::storedAdmissionNumber(database(), QStringLiteral("42")), QStringLiteral("00000042"));
        // Blanks around the typed number and zeros in front are ignored, and the answer is the
        // number as the table holds it, not as typed.
        QCOMPARE(students::storedAdmissionNumber(database(), QStringLiteral(" 0001001 ")), QStringLiteral("1001"));
        // The complete value is compared, so 4 does not find 42. Unknown and blank input both give
        // an empty text, not an error.
        QCOMPARE(students::storedAdmissionNumber(database(), QStringLiteral("4")), QString());
        QCOMPARE(students::storedAdmissionNumber(database(), QStringLiteral("  ")), QString());
        // Old data holding both forms (stored before the database kept
        // numbers unique by value): the exact one wins.
        exec(QStringLiteral("DROP INDEX ux_students_admnno_value"));
        addStudentRow(QStringLiteral("42"));
        // Both rows have the value 42. The exact match comes first in the list, and callers that
        // want a single number depend on that order.
        QCOMPARE(students::matchingAdmissionNumbers(database(), QStringLiteral("42")),
                 (QStringList{QStringLiteral("42"), QStringLiteral("00000042")}));
    }

    // The walk reaches every registered column, including one a later
    // subsystem registers, and the forms other tables hold.
    void renameReachesEveryRegisteredTable()
    {
        // A table the program does not know by itself. It is reached solely through its entry in
        // AdmnNoColumns, which is how a new table with admission numbers takes part in a
        // renumbering.
        exec(QStringLiteral("CREATE TABLE LibraryLoan (sadmnno VARCHAR(20), naceno INTEGER)"));
        exec(QStringLiteral("INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('LibraryLoan', 'sadmnno', 1)"));
        addStudentRow(QStringLiteral("1001"));
        addStudentRow(QStringLiteral("1002"));
        // Holds the number in a padded form. The rename must find it by value and write the new
        // number in its place, without the old padding.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('00001001', 1, 1, 'A')"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('1001', 1, 'F')"));
        // This row belongs to student 1002 and merely names 1001 as the kin. The rename must
        // change kinsadmnno and leave sadmnno alone.
        exec(QStringLiteral("INSERT INTO KinDetails (sadmnno, kinsadmnno, kinstatus) VALUES ('1002', '1001', '1')"));
        exec(QStringLiteral("INSERT INTO LibraryLoan (sadmnno, naceno) VALUES ('1001', 7)"));

        // The old number is typed with a zero in front and the new one with blanks around it: 1001
        // must be found, and 2001 stored without the blanks.
        students::renameAdmissionNumber(database(), QStringLiteral("01001"), QStringLiteral(" 2001 "));

        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = '2001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '2001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '2001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = '1002' AND kinsadmnno = '2001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM LibraryLoan WHERE sadmnno = '2001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = '1002'")), 1);
    }

    // A renumbering or a deletion finds a student's rows of every registered
    // column through the column's index of values, instead of reading the
    // whole table.
    void everyRegisteredColumnIsIndexedByValue()
    {
        const bool server = testsupport::onPostgres();
        // PostgreSQL prefers to read small tables from end to end even when an index fits.
        // Switching this off makes the planner take an index if there is one; a sequential scan
        // then still appears where no index can be used.
        if (server)
            exec(QStringLiteral("SET enable_seqscan = off"));
        for (const students::AdmnNoColumn& entry : students::admissionNumberColumns(database())) {
            // An index on an expression is used only when the query has the same expression, so
            // this must match the form in which the indexes are declared, ltrim(column, '0').
            const QString probe =
                QStringLiteral("SELECT 1 FROM %1 WHERE ltrim(%2, '0') = '42'").arg(entry.table, entry.column);
            // Inside this loop the name hides the rows() helper. SQLite needs EXPLAIN QUERY PLAN,
            // as its plain EXPLAIN lists the program's instructions and not the plan.
            const db::QueryRows rows =
                database().readAll((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + probe);
            QStringList plan;
            // The readable step is the last column in both databases: SQLite puts ids before it,
            // while PostgreSQL returns a single column.
            for (const QVariantList& row : rows.rows)
                plan << row.constLast().toString();
            const QString text = plan.join(QLatin1Char(' '));
            // SQLite writes SEARCH for a lookup through an index and SCAN for reading a table
            // through, so its plan must begin with SEARCH. PostgreSQL names the scan itself.
            QVERIFY2(server ? !text.contains(QLatin1String("Seq Scan")) : text.startsWith(QLatin1String("SEARCH")),
                     qPrintable(entry.table + QStringLiteral(": ") + text));
        }
        // The setting lasts for the session, so it is put back for the tests that use the same
        // connection afterwards.
        if (server)
            exec(QStringLiteral("RESET enable_seqscan"));
    }

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("unknown student") << "3000" << "4000";
        // 0001002 is the value of student 1002 in another form. Allowing it would give two
        // students one number.
        QTest::newRow("number of another student, other form") << "1001" << "0001002";
        QTest::newRow("blank new number") << "1001" << "  ";
        // Zeros alone have no numeric value once the leading zeros are gone, so such a number is
        // refused just like a blank one.
        QTest::newRow("new number only zeros") << "1001" << " 000 ";
    }
    void renameRefusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        addStudentRow(QStringLiteral("1001"));
        addStudentRow(QStringLiteral("1002"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('1001', 1, 'F')"));
        // The admission number functions report failure by throwing DbError, unlike the methods of
        // Student, which return a RecordResult. Both students and the parent row must be unchanged
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(db::DbError, students::renameAdmissionNumber(database(), from, to));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo IN ('1001', '1002')")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '1001'")), 1);
    }

    // A failure half-way leaves every table as it was, also inside a caller's transaction.
    void renameFailureWritesNothing()
    {
        // A registered table that does not exist makes the walk over the columns fail in a way no
        // check of the numbers can foresee.
        exec(QStringLiteral("INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('NoSuchTable', 'sadmnno', 1)"));
        addStudentRow(QStringLiteral("1001"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('1001', 1, 'F')"));
        {
            db::Transaction outer(database());
            QVERIFY_THROWS_EXCEPTION(db::DbError,
                                     students::renameAdmissionNumber(database(), QStringLiteral("1001"),
                                                                     QStringLiteral("2001")));
            // Committing after the caught failure would make a half-done renumbering permanent, so
            // the rename has to undo its own steps before it throws, and the caller's transaction
            // must remain usable.
            outer.commit();
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = '1001'")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '1001'")), 1);
    }

    // Rows that belong to the student are deleted, whatever form of the number they hold, such as
    // 00001001 in StudentClass. Where another student's row merely refers to the number, that
    // column is set to NULL and the row stays.
    void deleteRemovesOwnRowsAndEmptiesReferences()
    {
        addStudentRow(QStringLiteral("1001"));
        addStudentRow(QStringLiteral("1002"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('00001001', 1, 1, 'A')"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('1001', 1, 'F')"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, crelation) VALUES ('1002', 2, 'F')"));
        exec(QStringLiteral("INSERT INTO KinDetails (sadmnno, kinstatus) VALUES ('1001', '1')"));
        // The sibling's row names the deleted student as kin. KinDetails therefore has to be
        // handled in both ways: by sadmnno its rows go, by kinsadmnno they stay.
        exec(QStringLiteral("INSERT INTO KinDetails (sadmnno, kname, kinsadmnno, kinstatus) VALUES ('1002', 'SIB', '1001', '1')"));

        students::deleteAdmissionNumber(database(), QStringLiteral("1001"));

        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM StudentClass")), 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Parent")), 1);
        // The other student's kin row stays, no longer pointing at the deleted student.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = '1002' AND kname = 'SIB' "
                                     "AND kinsadmnno IS NULL")),
                 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM KinDetails")), 1);
    }

    // Blank and all-zero numbers have no numeric value, so they never match
    // one another: a student stored as "0" is reached by that form alone, and
    // other rows holding '' or '000' are left as they are.
    void zeroAndBlankNumbersAreNotOneNumber_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("students");
        // Student rows expected afterwards, in the order of allRows(): once renamed to 2001, the
        // student sorts after 1002.
        QTest::newRow("renaming the student numbered 0") << false << QStringList{"Students: 1002|SIB", "Students: 2001|ZERO"};
        QTest::newRow("deleting the student numbered 0") << true << QStringList{"Students: 1002|SIB"};
    }
    void zeroAndBlankNumbersAreNotOneNumber()
    {
        QFETCH(bool, deleting);
        QFETCH(QStringList, students);
        addStudentRow(QStringLiteral("0"), QStringLiteral("ZERO"));
        addStudentRow(QStringLiteral("1002"), QStringLiteral("SIB"));
        exec(QStringLiteral("INSERT INTO Parent (sadmnno, nparentid, sparentname, crelation) VALUES ('0', 1, 'DAD', 'F')"));
        // One kin number is empty and one is all zeros. Without their leading zeros both would
        // equal "0" stripped in the same way, so a comparison of the stripped texts alone would
        // change these rows too.
        exec(QStringLiteral("INSERT INTO KinDetails (sadmnno, kname, kinsadmnno, kinstatus) VALUES"
                            " ('1002', 'UNNUMBERED', '', '1'), ('1002', 'ZEROES', '000', '2')"));
        // The exact text "0" finds its student, but "000" does not, although for other numbers the
        // leading zeros make no difference.
        QCOMPARE(students::matchingAdmissionNumbers(database(), QStringLiteral("0")), QStringList{QStringLiteral("0")});
        QCOMPARE(students::matchingAdmissionNumbers(database(), QStringLiteral("000")), QStringList{});

        if (deleting)
            students::deleteAdmissionNumber(database(), QStringLiteral("0"));
        else
            students::renameAdmissionNumber(database(), QStringLiteral("0"), QStringLiteral("2001"));

        // Built in the order of the queries in allRows(): students, parents, kin. The father's row
        // is expected under 2001 after the rename and not at all after the deletion, while the two
        // kin rows are the same either way.
        QStringList expected = students;
        if (!deleting)
            expected << QStringLiteral("Parent: 2001|F|DAD");
        expected << QStringLiteral("KinDetails: 1002|1|UNNUMBERED|") << QStringLiteral("KinDetails: 1002|2|ZEROES|000");
        QCOMPARE(allRows(), expected);
    }

    // Rows that hang on a student's rows through a key of their own (a
    // receipt's lines) go with them, also for a table a later subsystem lists;
    // another student's stay.
    void deleteTakesTheRowsHangingOnTheStudent()
    {
        exec(QStringLiteral("CREATE TABLE LibraryLoan (nloanid INTEGER, sadmnno VARCHAR(20))"));
        exec(QStringLiteral("CREATE TABLE LibraryLoanBook (nloanid INTEGER, sbook VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('LibraryLoan', 'sadmnno', 1)"));
        // Says that the rows of LibraryLoanBook hang on LibraryLoan through nloanid. The books
        // hold no admission number, so this entry is their sole link to the student.
        exec(QStringLiteral("INSERT INTO AdmnNoDependents (sParentTable, sParentColumn, sChildTable, sChildColumn)"
                            " VALUES ('LibraryLoan', 'nloanid', 'LibraryLoanBook', 'nloanid')"));
        addStudentRow(QStringLiteral("1001"));
        addStudentRow(QStringLiteral("1002"));
        // Receipts 1 and 2 belong to student 1001, the first under the padded form, and receipt 3
        // to student 1002.
        exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (1, '00001001'), (2, '1001'), (3, '1002')"));
        // The lines know just their receipt number. They have to be picked through the receipt's
        // header while it still exists, for once the header is gone nothing connects them to the
        // student.
        exec(QStringLiteral("INSERT INTO FeeReceiptDet (nreceiptno, nSNo) VALUES (1, 1), (1, 2), (2, 1), (3, 1), (3, 2)"));
        exec(QStringLiteral("INSERT INTO LibraryLoan (nloanid, sadmnno) VALUES (7, '1001'), (8, '1002')"));
        exec(QStringLiteral("INSERT INTO LibraryLoanBook (nloanid, sbook) VALUES (7, 'ATLAS'), (8, 'POEMS')"));

        students::deleteAdmissionNumber(database(), QStringLiteral("1001"));

        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno IN (1, 2)")), 0);
        // Both lines of receipt 3 stay, as does its header, so the deletion follows the student's
        // own receipts and does not empty the table.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno = 3")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")), 1);
        QCOMPARE(value(QStringLiteral("SELECT sbook FROM LibraryLoanBook")).toString(), QStringLiteral("POEMS"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM LibraryLoanBook")), 1);
    }
};

} // namespace tst_student_records

SCHOOL_TEST_MAIN(tst_student_records::StudentRecordsTest)
#include "tst_student_records.moc"
