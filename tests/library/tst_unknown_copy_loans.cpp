// Loans an upgrade gave the copy UNKNOWN, having kept none, are mended one by
// one from the list of rows naming deleted entries: Give Another gives one
// loan, chosen by the office, a copy of any title on the shelf; Take Out asks
// about the returned loans alone and says how many it changed; where it
// changes none it asks nothing and names what the office can do instead.
#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/money.h"
#include "platform/ui/modal.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_window.h"
#include "support/earlier_release.h"
#include "support/orphan_list_clicks.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QtTest>

namespace tst_unknown_copy_loans {

using platform::Money;
using programdb::exec;

namespace {

// KOJO BOATENG (1006) has four loans open naming UNKNOWN, issued a day
// apart; FABLES has TFA1 on the shelf and TFA2 out, OPTICKS has OPT1 on the
// shelf.
void upgradedSchoolWithUnknownLoans()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1006', 'KOJO', 'BOATENG', 'Y')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'FABLES', 2), (2, 'OPTICKS', 1)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('TFA1', 1, 1, 'X'), "
                        "('TFA2', 1, 0, 'X'), ('OPT1', 2, 1, 'X')"));
    for (int loan = 11; loan <= 14; ++loan)
        testsupport::writeAsEarlierRelease(
            QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                           "VALUES (?, '1006', ?, ?, 'UNKNOWN', 'I')"),
            {loan, QDate(2025, 1, loan), QDate(2025, 1, loan + 14)});
    db::scanOrphanRows(modMain::gcnMain());
}

// Every loan of KOJO: its number, the copy it names (- for none) and the one
// it kept in words, its state.
QStringList loans()
{
    return programdb::rowTexts(
        QStringLiteral("SELECT nloanid, naceno, sGoneCopy, cstatus FROM IssueBook ORDER BY nloanid"), {},
        [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(row.value(0).toString(), row.value(1).isNull() ? QStringLiteral("-") : row.value(1).toString(),
                     row.value(2).isNull() ? QStringLiteral("-") : row.value(2).toString(), row.value(3).toString());
        });
}

} // namespace

class UnknownCopyLoansTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        upgradedSchoolWithUnknownLoans();
    }
    void cleanup() { ui::setModalRunner(nullptr); }

    // Give Another offers every copy on the shelf, of any title, and asks
    // which loan is given it: that loan alone goes out on the copy, the
    // others stay listed.
    void oneLoanGivenACopyOfAnyTitle()
    {
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QVERIFY(testsupport::clickOrphanGroup(&list, QStringLiteral("loans")));
        QStringList offered;
        QStringList rows;
        const QString chosen = QStringLiteral("the loan 12 of KOJO BOATENG (1006), issued 12/01/2025");
        testsupport::chooseInGiveAnother(QStringLiteral("OPT1"), &offered, chosen, &rows);
        testsupport::MessageLog log;
        QTest::mouseClick(list.cmdGive, Qt::LeftButton);
        QCOMPARE(offered, (QStringList{"OPT1", "TFA1"}));
        QCOMPARE(rows, (QStringList{"the loan 11 of KOJO BOATENG (1006), issued 11/01/2025", chosen,
                                    "the loan 13 of KOJO BOATENG (1006), issued 13/01/2025",
                                    "the loan 14 of KOJO BOATENG (1006), issued 14/01/2025"}));
        QCOMPARE(log.texts(), (QStringList{"Give " + chosen + " the book copy OPT1 instead of the book copy UNKNOWN?",
                                           "1 row now names the book copy OPT1."}));
        QCOMPARE(loans(), (QStringList{"11 UNKNOWN - I", "12 OPT1 - I", "13 UNKNOWN - I", "14 UNKNOWN - I"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nstatus FROM BooksInfo WHERE naceno = 'OPT1'")),
                 library::kCopyIssued);
        QVERIFY2(list.grdRows->item(0, 0)->text().endsWith(QStringLiteral(": 3 rows")),
                 qPrintable(list.grdRows->item(0, 0)->text()));
    }

    // Take Out while every loan is open asks nothing and names the routes
    // that mend them; once one is checked in, it asks about that one alone,
    // keeps it naming no copy with its fine, and counts it.
    void takeOutAsksAboutWhatItChanges()
    {
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QVERIFY(testsupport::clickOrphanGroup(&list, QStringLiteral("loans")));
        testsupport::MessageLog log;
        QTest::mouseClick(list.cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"The loans of the book copy UNKNOWN are still open: check them in at Book "
                                          "Return, which charges their fines, or give each of them another copy on the "
                                          "shelf here: nothing is changed."});
        QCOMPARE(library::BookReturn::SaveCheckIn(modMain::gcnMain(),
                                                  {{13, QStringLiteral("UNKNOWN"), QStringLiteral("1006"),
                                                    Money::fromCents(500)}},
                                                  QDate(2025, 2, 1)),
                 1);
        QVERIFY(testsupport::clickOrphanGroup(&list, QStringLiteral("loans")));
        log.clear();
        QTest::mouseClick(list.cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.texts(), (QStringList{"Leave the returned loans (1 row) of the 4 rows of loans: KOJO BOATENG (1006) "
                                           "naming no book copy instead of the book copy UNKNOWN? They are kept "
                                           "otherwise as they stand.",
                                           "1 row now names no book copy."}));
        QCOMPARE(loans(), (QStringList{"11 UNKNOWN - I", "12 UNKNOWN - I", "13 - UNKNOWN R", "14 UNKNOWN - I"}));
        QCOMPARE(Money::fromValue(modMain::gcnMain().scalar(QStringLiteral("SELECT nfineamt FROM IssueBook WHERE nloanid = 13"))),
                 Money::fromCents(500));
    }
};

} // namespace tst_unknown_copy_loans

SCHOOL_TEST_MAIN(tst_unknown_copy_loans::UnknownCopyLoansTest)
#include "tst_unknown_copy_loans.moc"
