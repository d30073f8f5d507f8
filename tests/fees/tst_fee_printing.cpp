#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    database().exec(sql, params);
}

// Every fee row that carries or hangs on an admission number, one text a
// row: "table:key=number".
QStringList feeRows()
{
    const char* queries[] = {
        "SELECT 'TokenHdr:' || nreceiptno || '=' || sadmnno FROM TokenHdr",
        "SELECT 'TokenDet:' || nreceiptno FROM TokenDet",
        "SELECT 'BilledReceipts:' || nreceiptno FROM BilledReceipts",
        "SELECT 'FeeDisc:' || nfeeid || '=' || sadmnno FROM FeeDisc",
        "SELECT 'FeeReceiptHdr:' || nreceiptno || '=' || sadmnno FROM FeeReceiptHdr",
        "SELECT 'TranHdr:' || nTranno FROM TranHdr",
        "SELECT 'TranDet:' || nTranno FROM TranDet",
        "SELECT 'ACCMAST:' || naccno || '=' || sAccsearch FROM ACCMAST",
        "SELECT 'facStudentFeeBreakup:' || nLineNo || '=' || COALESCE(sAdmnNo, '-') FROM facStudentFeeBreakup",
    };
    QStringList rows;
    for (const char* sql : queries) {
        QSqlQuery query = database().exec(QString::fromLatin1(sql));
        while (query.next())
            rows << query.value(0).toString();
    }
    rows.sort();
    return rows;
}

} // namespace

class FeePrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }

    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'ASHA'), ('1002', 'BEN')"));
    }

    // Asha (1001) has a token with its lines and billing, a standing
    // discount, a receipt with its ledger transaction, her own account and a
    // posted fee line; a sundry account shares her number as its search
    // code, and Ben (1002) has rows of his own.
    void addStudentFeeRows()
    {
        exec(QStringLiteral("INSERT INTO TokenHdr (nreceiptno, dreceiptdate, sadmnno, namount) VALUES"
                            " (1, ?, '1001', 100), (2, ?, '1002', 50)"),
             {QDate(2026, 3, 2), QDate(2026, 3, 2)});
        exec(QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, 1, 100), (2, 1, 1, 50)"));
        exec(QStringLiteral("INSERT INTO BilledReceipts (nreceiptno) VALUES (1), (2)"));
        exec(QStringLiteral("INSERT INTO FeeDisc (sadmnno, nfeeid, nYearID, ndiscount) VALUES ('1001', 1, 1, 10), ('1002', 2, 1, 5)"));
        exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno, nTranno) VALUES (11, '1001', 71), (12, '1002', 72)"));
        exec(QStringLiteral("INSERT INTO TranHdr (nTranno) VALUES (71), (72)"));
        exec(QStringLiteral("INSERT INTO TranDet (nTranno, nSNo) VALUES (71, 1), (72, 1)"));
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, sAccsearch, cgroupflag, cacctype) VALUES"
                            " (1, 'ASHA', '1001', 'A', 'S'), (2, 'SUNDRY', '1001', 'A', 'G'),"
                            " (3, 'OTHER', '1001', 'A', NULL), (4, 'BEN', '1002', 'A', 'S')"));
        exec(QStringLiteral("INSERT INTO facStudentFeeBreakup (nYearID, nClassID, sAdmnNo, nfkAccCode, nFeeID, nAmount,"
                            " nDiscount, nTotalAmount, nStudFeeAcount, vInvoiceNumber, nLineNo)"
                            " VALUES (1, 1, '1001', 501, 1, 100, 0, 100, 900, 'INV1', 1)"));
    }

    // Deleting a student takes the student's fee rows with the rows that hang
    // on them and the student's own account; a posted fee line keeps its place
    // without the number; an account of another kind with the same search
    // code stays, and so does everything of the other student.
    void deletingAStudentReachesTheFeeTables()
    {
        addStudentFeeRows();
        students::deleteAdmissionNumber(database(), QStringLiteral("1001"));
        QCOMPARE(feeRows(), (QStringList{"ACCMAST:2=1001", "ACCMAST:3=1001", "ACCMAST:4=1002", "BilledReceipts:2",
                                         "FeeDisc:2=1002", "FeeReceiptHdr:12=1002", "TokenDet:2", "TokenHdr:2=1002",
                                         "TranDet:72", "TranHdr:72", "facStudentFeeBreakup:1=-"}));
    }

    // A new number reaches the student's fee rows and own account, not an
    // account of another kind that shares the old number as its search code.
    void renumberingAStudentReachesTheFeeTables()
    {
        addStudentFeeRows();
        students::renameAdmissionNumber(database(), QStringLiteral("1001"), QStringLiteral("2001"));
        QCOMPARE(feeRows(), (QStringList{"ACCMAST:1=2001", "ACCMAST:2=1001", "ACCMAST:3=1001", "ACCMAST:4=1002",
                                         "BilledReceipts:1", "BilledReceipts:2", "FeeDisc:1=2001", "FeeDisc:2=1002",
                                         "FeeReceiptHdr:11=2001", "FeeReceiptHdr:12=1002", "TokenDet:1", "TokenDet:2",
                                         "TokenHdr:1=2001", "TokenHdr:2=1002", "TranDet:71", "TranDet:72",
                                         "TranHdr:71", "TranHdr:72", "facStudentFeeBreakup:1=2001"}));
    }

    // The registry's row condition is read as column = 'text' comparisons
    // joined by AND; anything else is refused before a row changes.
    void rowConditionsOfTheRegistry_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("accountsLeft");
        QTest::newRow("two comparisons") << "cacctype = 'S' and cgroupflag='A'" << true
                                         << QStringList{"2=1001", "3=1001", "4=1002"};
        QTest::newRow("a comparison that no row meets") << "cacctype = 'X'" << true
                                                        << QStringList{"1=1001", "2=1001", "3=1001", "4=1002"};
        QTest::newRow("an apostrophe in the text") << "saccname = 'O''BRIEN'" << true
                                                   << QStringList{"1=1001", "2=1001", "3=1001", "4=1002"};
        QTest::newRow("an OR of its own") << "cacctype = 'S' OR 1 = 1" << false << QStringList{};
        QTest::newRow("a trailing AND") << "cacctype = 'S' AND" << false << QStringList{};
        QTest::newRow("a text cut short") << "cacctype = 'S" << false << QStringList{};
    }
    void rowConditionsOfTheRegistry()
    {
        QFETCH(QString, condition);
        QFETCH(bool, accepted);
        QFETCH(QStringList, accountsLeft);
        addStudentFeeRows();
        exec(QStringLiteral("UPDATE AdmnNoColumns SET sRowCondition = ? WHERE sTableName = 'ACCMAST'"), {condition});
        const QStringList before = feeRows();
        try {
            students::deleteAdmissionNumber(database(), QStringLiteral("1001"));
            QVERIFY(accepted);
        } catch (const db::DbError& error) {
            QVERIFY2(!accepted, qPrintable(error.description()));
            QCOMPARE(feeRows(), before);
            return;
        }
        QStringList accounts;
        for (const QString& row : feeRows())
            if (row.startsWith(QLatin1String("ACCMAST:")))
                accounts << row.mid(8);
        QCOMPARE(accounts, accountsLeft);
    }
};

QTEST_MAIN(FeePrintingTest)
#include "tst_fee_printing.moc"
