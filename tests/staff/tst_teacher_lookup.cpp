/*
 * Checks how staff codes and names typed by a user, or stored in other tables, are resolved to
 * employees in a real test database. Before each test run the database is reset and the same four
 * employees are inserted, so the expected codes, names and counts all rest on that small set. The
 * table-driven tests take their rows from the matching _data slot and pass them to the staff
 * lookup functions. The last test reads Emp_Master directly with SQL and joins it to
 * TeacherSubjects.
 */
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "staff/teachers.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_teacher_lookup {

namespace {

// An invalid QVariant is bound as SQL NULL, which is how a test gets an employee with no surname
// or short name.
void addEmployee(int code, const QVariant& otherNames, const QVariant& surname, const QVariant& shortName)
{
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', ?, ?, ?)"),
        {code, otherNames, surname, shortName});
}

// Keeps the order of the result, so comparing with an expected list checks the sorting as well as
// the matches.
QStringList codesOf(const std::vector<staff::Teacher>& teachers)
{
    QStringList codes;
    for (const staff::Teacher& teacher : teachers)
        codes << teacher.code;
    return codes;
}

} // namespace

class TeacherLookupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every data row too, so rows a test inserts never reach the next
    // one.
    void init()
    {
        testsupport::resetDatabase();
        addEmployee(207, QStringLiteral("SMITH JOHN"), QStringLiteral("ODHIAMBO"), QStringLiteral("SJO"));
        // Lower case and without surname or short name: this one row serves the case-ignoring
        // search and the NULL columns.
        addEmployee(12, QStringLiteral("smart"), QVariant(), QVariant());
        // The percent sign is part of the name, so a prefix of "S%" has a literal match to find.
        addEmployee(31, QStringLiteral("S%MART"), QStringLiteral("K"), QStringLiteral("SMK"));
        addEmployee(40, QStringLiteral("ANNE"), QStringLiteral("W"), QStringLiteral("ANW"));
    }

    void storedCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "207" << "207";
        QTest::newRow("blanks") << "  207 " << "207";
        QTest::newRow("leading zeros") << "0207" << "207";
        // Stripping leading zeros must leave one digit: "000" becomes "0", not an empty code.
        QTest::newRow("all zeros") << "000" << "0";
        // Only the blanks go; the zero in "T07" stays because the text is not a number.
        QTest::newRow("not a number") << " T07 " << "T07";
        QTest::newRow("empty") << "  " << "";
    }
    void storedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(staff::storedTeacherCode(typed), stored);
    }

    // The typed code is looked up by the number its whole text holds: a text
    // that is no code finds nobody, never the employee its digits begin with.
    void findsByTypedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("foundName"); // empty: not found
        QTest::newRow("code") << "207" << "SMITH JOHN  ODHIAMBO";
        QTest::newRow("zeros and blanks") << " 0207 " << "SMITH JOHN  ODHIAMBO";
        QTest::newRow("trailing letters") << "12X" << "";
        QTest::newRow("leading letter") << "X12" << "";
        QTest::newRow("quote") << "12'; DROP TABLE Employee;--" << "";
        QTest::newRow("unknown") << "99" << "";
        for (const QString& typed : testsupport::awkwardNumberTexts())
            QTest::addRow("\"%s\"", qPrintable(typed)) << typed << "";
        // The NULL surname reads as empty, but the two blanks that separate the name parts remain,
        // hence "smart" with two trailing blanks.
        QTest::newRow("12") << "12" << "smart  ";
    }
    void findsByTypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, foundName);
        const auto teacher = staff::findTeacher(modMain::gcnMain(), typed);
        QCOMPARE(teacher ? teacher->name : QString(), foundName);
        // The four employees from init must still be there, which shows that the quote row's text
        // was not run as SQL.
        QVERIFY(testsupport::count(QStringLiteral("SELECT count(*) FROM Employee")) == 4);
    }

    void findsByStoredCode()
    {
        auto& db = modMain::gcnMain();
        QCOMPARE(staff::teacherOfStoredCode(db, QStringLiteral("207"))->shortName, QStringLiteral("SJO"));
        QVERIFY(staff::teacherOfStoredCode(db, QStringLiteral("12"))->shortName.isEmpty());
        QVERIFY(!staff::teacherOfStoredCode(db, QStringLiteral("12X")));
        QVERIFY(!staff::teacherOfStoredCode(db, QStringLiteral("55")));
    }

    // Many stored codes named at once as each is named alone: padded codes, a code given
    // twice, unknown and non-numeric codes left out.
    void namesManyStoredCodesAsOne()
    {
        auto& db = modMain::gcnMain();
        const QStringList codes{QStringLiteral("207"), QStringLiteral(" 0207"), QStringLiteral("12"),
                                QStringLiteral("207"), QStringLiteral("55"), QStringLiteral("12X"), QString()};
        const QHash<QString, QString> names = staff::titledNamesOfStoredCodes(db, codes);
        // The single lookup is the yardstick: both must agree on which codes are found and on the
        // name given.
        for (const QString& code : codes) {
            const std::optional<QString> alone = staff::titledNameOfStoredCode(db, code);
            QCOMPARE(names.contains(code), alone.has_value());
            if (alone)
                QCOMPARE(names.value(code), *alone);
        }
        // Names are keyed by the text as passed in, so "207" and " 0207" are separate entries for
        // one employee; with "12" that makes three. The repeated "207" adds nothing, and "55",
        // "12X" and the empty code are left out.
        QCOMPARE(names.size(), 3);
        QVERIFY(staff::titledNamesOfStoredCodes(db, {}).isEmpty());
    }

    // Other names by their beginning, case ignored, % and _ taken literally.
    void searchesByNamePrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("codes");
        // Sorted by other names with case ignored: ANNE, S%MART, smart, SMITH JOHN. A
        // case-sensitive order would put 207 before 12.
        QTest::newRow("everybody") << "" << QStringList{"40", "31", "12", "207"};
        QTest::newRow("case ignored") << "SM" << QStringList{"12", "207"};
        // As a wildcard, "S%" would also bring 12 and 207.
        QTest::newRow("percent literal") << "S%" << QStringList{"31"};
        // As a wildcard, "_" would match all four employees.
        QTest::newRow("underscore literal") << "_" << QStringList{};
        QTest::newRow("nobody") << "Z" << QStringList{};
    }
    void searchesByNamePrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, codes);
        QCOMPARE(codesOf(staff::findTeachersByNamePrefix(modMain::gcnMain(), prefix)), codes);
    }

    // The staff master is the Employee copy under text codes, and joins the
    // teacher tables by those codes.
    void staffMasterJoinsTeacherTables()
    {
        auto& db = modMain::gcnMain();
        // Only Employee was filled, so finding the row here shows that Emp_Master follows it. The
        // code is bound as text to match tempid.
        QSqlQuery row = db.exec(QStringLiteral(
            "SELECT tempid, tTitle, tfirstname, tlastname, tshortname, tInitials, cTeachStatus FROM Emp_Master WHERE tempid = ?"),
                                {QStringLiteral("207")});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("207"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("SMITH JOHN"));
        QCOMPARE(row.value(4).toString(), QStringLiteral("SJO"));
        // addEmployee gives no initials, and they come through as NULL rather than empty text.
        QVERIFY(row.value(5).isNull());
        QCOMPARE(row.value(6).toString(), QStringLiteral("1"));
        // The 12 is a class id here, not employee 12; the join must go by tempid and so yield the
        // short name of 207.
        db.exec(QStringLiteral("INSERT INTO TeacherSubjects VALUES (4, '207', 12, 'A', 31, 5)"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT e.tshortname FROM TeacherSubjects t INNER JOIN Emp_Master e "
                                          "ON e.tempid = t.tempid WHERE t.nclassid = 12"))
                     .toString(),
                 QStringLiteral("SJO"));
    }
};

} // namespace tst_teacher_lookup

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
SCHOOL_TEST_MAIN(tst_teacher_lookup::TeacherLookupTest)
#include "tst_teacher_lookup.moc"
