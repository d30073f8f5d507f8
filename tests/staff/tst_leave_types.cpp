#include "platform/db/database.h"
#include "platform/money.h"
#include "refused_inserts.h"
#include "shell/mod_main.h"
#include "staff/leave_types.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_leave_types {

using staff::LeaveTypes;

namespace {

void fill(LeaveTypes& leave, const QVariant& code, const QVariant& name, int maximum, const QVariant& nature,
          const QVariant& percent, const QVariant& amount)
{
    leave.LeaveCode = code;
    leave.LeaveName = name;
    leave.MaximumLeave = maximum;
    leave.NatureOfDeduct = nature;
    leave.PercentDed = percent;
    leave.AmountDed = amount;
}

// The stored row as "code|name|max|nature|percent|amount", nulls as "<null>",
// the amount with its two decimals whichever way the database hands it back.
QString storedRow(int id)
{
    QSqlQuery row = modMain::gcnMain().exec(
        QStringLiteral("SELECT leavecode, tleavename, nmaxleave, tnatureofdeduct, tpercent, tamount "
                       "FROM LeaveTypes WHERE tleaveid = ?"),
        {id});
    if (!row.next())
        return QStringLiteral("<no row>");
    QStringList cells;
    for (int column = 0; column < 6; ++column) {
        const QVariant value = row.value(column);
        if (value.isNull())
            cells << QStringLiteral("<null>");
        else if (column == 4)
            cells << QString::number(value.toDouble());
        else if (column == 5)
            cells << platform::Money::fromValue(value).toString();
        else
            cells << value.toString();
    }
    return cells.join(QLatin1Char('|'));
}

} // namespace

class LeaveTypesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void newIdsAreTheLargestPlusOne()
    {
        LeaveTypes leave(modMain::gcnMain());
        QCOMPARE(leave.NewLeaveId(), 1);
        fill(leave, "SL", "SICK", 10, 1, "50", "");
        QCOMPARE(leave.InsertLeaveType().value().toInt(), 1);
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO LeaveTypes (tleaveid, tleavename) VALUES (7, 'OLD')"));
        QCOMPARE(leave.NewLeaveId(), 8);
        const records::RecordResult second = leave.InsertLeaveType();
        QVERIFY(!second.isError());
        QCOMPARE(second.value().toInt(), 8);
        // The insert hands the id back without taking it as its own.
        QVERIFY(!leave.LeaveId.isValid());
    }

    // The name is trimmed by an insert only, the code by neither; an empty
    // deduction value is stored as null.
    void insertAndUpdateWriteTheProperties_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("nature");
        QTest::addColumn<QVariant>("percent");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("updated");
        QTest::newRow("all given")
            << QVariant(" CL ") << QVariant("  CASUAL ") << QVariant(" 2 ") << QVariant(" 12.5 ") << QVariant(" 1,250.5 ")
            << " CL |CASUAL|12|2|12.5|1250.50" << " CL |  CASUAL |12|2|12.5|1250.50";
        QTest::newRow("empty deductions")
            << QVariant("SL") << QVariant("SICK") << QVariant("") << QVariant("  ") << QVariant("")
            << "SL|SICK|12|<null>|<null>|<null>" << "SL|SICK|12|<null>|<null>|<null>";
        QTest::newRow("missing values")
            << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
            << "<null>|<null>|12|<null>|<null>|<null>" << "<null>|<null>|12|<null>|<null>|<null>";
        QTest::newRow("numbers given as numbers")
            << QVariant("ML") << QVariant("MATERNITY") << QVariant(3) << QVariant(0.25) << QVariant(99.9)
            << "ML|MATERNITY|12|3|0.25|99.90" << "ML|MATERNITY|12|3|0.25|99.90";
    }
    void insertAndUpdateWriteTheProperties()
    {
        QFETCH(QVariant, code);
        QFETCH(QVariant, name);
        QFETCH(QVariant, nature);
        QFETCH(QVariant, percent);
        QFETCH(QVariant, amount);
        QFETCH(QString, inserted);
        QFETCH(QString, updated);
        testsupport::MessageLog log;
        LeaveTypes leave(modMain::gcnMain());
        fill(leave, code, name, 12, nature, percent, amount);
        const records::RecordResult result = leave.InsertLeaveType();
        QVERIFY(!result.isError());
        const int id = result.value().toInt();
        QCOMPARE(storedRow(id), inserted);

        LeaveTypes other(modMain::gcnMain());
        fill(other, "X", "OTHER", 1, 9, 9, 9);
        QVERIFY(!other.UpdateLeaveType(id).isError());
        QCOMPARE(storedRow(id), QStringLiteral("X|OTHER|1|9|9|9.00"));
        QVERIFY(!leave.UpdateLeaveType(id).isError());
        QCOMPARE(storedRow(id), updated);
        QVERIFY(log.texts().isEmpty());
    }

    // The nature of deduction and the percentage are read whole: stored as
    // the number the text holds ("=nature|percent") or refused saying why,
    // nothing stored.
    void typedNumbersAreReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString notWhole = QStringLiteral("The nature of deduction must be a whole number.");
        const auto notNumber = [](const char* typed) { return QStringLiteral("The percentage deducted: ") + notANumber(typed); };
        addNumberBoxRows("nature", QStringLiteral(" 3 "),
                         {notWhole, notWhole, notWhole, QStringLiteral("=-5|7.5"),
                          QStringLiteral("The nature of deduction: ")
                              + outOfRange(QStringLiteral("-2147483648"), QStringLiteral("2147483647")),
                          QStringLiteral("=<null>|7.5"), QStringLiteral("=3|7.5")});
        addNumberBoxRows("percent", QStringLiteral("12.125"),
                         {QStringLiteral("The percentage deducted: ")
                              + outOfRange(QStringLiteral("-99999.9999"), QStringLiteral("99999.9999")),
                          notNumber("12.50.0"), notNumber("31/02/2025"), QStringLiteral("=1|-5"),
                          QStringLiteral("The percentage deducted: ")
                              + outOfRange(QStringLiteral("-99999.9999"), QStringLiteral("99999.9999")),
                          QStringLiteral("=1|<null>"), QStringLiteral("=1|12.125")});
        QTest::newRow("percent \"1,250.5\"") << "percent" << "1,250.5" << "=1|1250.5";
    }
    void typedNumbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        LeaveTypes leave(modMain::gcnMain());
        const bool nature = box == QLatin1String("nature");
        fill(leave, "SL", "SICK", 10, nature ? QVariant(typed) : QVariant(1), nature ? QVariant("7.5") : QVariant(typed), "");
        const records::RecordResult inserted = leave.InsertLeaveType();
        if (!outcome.startsWith(QLatin1Char('='))) {
            QVERIFY(inserted.isError());
            QCOMPARE(log.texts(), QStringList{outcome});
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LeaveTypes")), 0);
            return;
        }
        QVERIFY2(!inserted.isError(), qPrintable(log.texts().join('\n')));
        QCOMPARE(storedRow(inserted.value().toInt()), QStringLiteral("SL|SICK|10|") + outcome.mid(1) + QStringLiteral("|<null>"));
    }

    void findFillsTheProperties()
    {
        LeaveTypes writer(modMain::gcnMain());
        fill(writer, " AL", "ANNUAL", 21, 2, "7.5", "300");
        const int id = writer.InsertLeaveType().value().toInt();

        LeaveTypes leave(modMain::gcnMain());
        leave.FindLeaveType(id);
        QCOMPARE(leave.LeaveId.toInt(), id);
        QCOMPARE(leave.LeaveCode.toString(), QStringLiteral(" AL"));
        QCOMPARE(leave.LeaveName.toString(), QStringLiteral("ANNUAL"));
        QCOMPARE(leave.MaximumLeave, 21);
        QCOMPARE(leave.NatureOfDeduct.toInt(), 2);
        QCOMPARE(leave.PercentDed.toString(), QStringLiteral("7.5"));
        QCOMPARE(leave.AmountDed.toString(), QStringLiteral("300.00"));

        // An id nobody has leaves every property as it was.
        leave.FindLeaveType(id + 1);
        QCOMPARE(leave.LeaveId.toInt(), id);
        QCOMPARE(leave.LeaveName.toString(), QStringLiteral("ANNUAL"));
        QCOMPARE(leave.MaximumLeave, 21);

        fill(writer, "UL", "UNPAID", 0, "", "", "");
        leave.FindLeaveType(writer.InsertLeaveType().value());
        QVERIFY(leave.NatureOfDeduct.isNull());
        QVERIFY(leave.PercentDed.isNull());
        QVERIFY(leave.AmountDed.isNull());
    }

    // A real failure is shown once (OK, the program's title) and answered with
    // 200; nothing of the write remains.
    void failuresAnswer200_data()
    {
        QTest::addColumn<bool>("refuseInserts");
        QTest::addColumn<QVariant>("percent");
        QTest::newRow("database refuses") << true << QVariant("5");
        QTest::newRow("percentage not a number") << false << QVariant("five");
    }
    void failuresAnswer200()
    {
        QFETCH(bool, refuseInserts);
        QFETCH(QVariant, percent);
        LeaveTypes stored(modMain::gcnMain());
        fill(stored, "SL", "SICK", 10, 1, "50", "");
        const int id = stored.InsertLeaveType().value().toInt();
        if (refuseInserts)
            stafftest::refuseInserts(QStringLiteral("LeaveTypes"));

        testsupport::MessageLog log;
        LeaveTypes leave(modMain::gcnMain());
        fill(leave, "CL", "CASUAL", 5, 1, percent, "10");
        const records::RecordResult inserted = leave.InsertLeaveType();
        QVERIFY(inserted.isError());
        QCOMPARE(inserted.value().toInt(), 200);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LeaveTypes")), 1);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);

        if (!refuseInserts) {
            const records::RecordResult updated = leave.UpdateLeaveType(id);
            QCOMPARE(updated.value().toInt(), 200);
            QCOMPARE(log.messages().size(), 2);
            QCOMPARE(storedRow(id), QStringLiteral("SL|SICK|10|1|50|<null>"));
        }
    }
};

} // namespace tst_leave_types

SCHOOL_TEST_MAIN(tst_leave_types::LeaveTypesTest)
#include "tst_leave_types.moc"
