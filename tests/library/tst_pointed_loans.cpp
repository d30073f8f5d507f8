// Book Return acts on the loan the office points at: typed into a search box,
// then double-clicked with the mouse, the loan under the pointer is the one
// moved to the return list, whatever leaving the box does to the list; a
// check-in closes each loan of the return list alone, with its own fine, the
// four loans of copy UNKNOWN of one pupil among them.
#include "library/book_return_window.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/money.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/table_widget_rows.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_pointed_loans {

using platform::Money;
using programdb::exec;

namespace {

const QDate kIssued(2026, 3, 2);
const QDate kDue(2026, 3, 16);

// FABLES has TFA1 out to AMA MENSAH (1005), TFA2 to YAW DARKO (1004) and TFA3
// to KOJO BOATENG (1006).
void lendFables()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1004', 'YAW', 'DARKO', 'Y'), ('1005', 'AMA', 'MENSAH', 'Y'), ('1006', 'KOJO', 'BOATENG', 'Y')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'FABLES', 3)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('TFA1', 1, 0, 'X'), "
                        "('TFA2', 1, 0, 'X'), ('TFA3', 1, 0, 'X')"));
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                        "(1, '1005', ?, ?, 'TFA1', 'I'), (2, '1004', ?, ?, 'TFA2', 'I'), (3, '1006', ?, ?, 'TFA3', 'I')"),
         {kIssued, kDue, kIssued, kDue, kIssued, kDue});
}

// A double-click of the mouse on the row, as the window system delivers one:
// a press, a release, and a second press taken as the double-click.
void doubleClickRow(QTableWidget* grid, int row)
{
    QWidget* window = grid->window();
    const QPoint centre = grid->visualItemRect(grid->item(row, 1)).center();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(window, centre));
}

// Every loan: its number, state and fine.
QStringList loans()
{
    return programdb::rowTexts(QStringLiteral("SELECT nloanid, cstatus, nfineamt FROM IssueBook ORDER BY nloanid"), {},
                               [](const QSqlQuery& row) {
                                   return QStringLiteral("%1 %2 %3")
                                       .arg(row.value(0).toString(), row.value(1).toString(),
                                            row.value(2).isNull() ? QStringLiteral("-")
                                                                  : Money::fromValue(row.value(2)).toString());
                               });
}

} // namespace

class PointedLoansTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        lendFables();
    }

    void pointedLoanIsMoved_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listedAfter");
        // Listed anew by the box's column as it is left.
        QTest::newRow("Admn No.") << "txtAdmnNo" << "1006" << QStringList{"TFA2|1004", "TFA1|1005"};
        QTest::newRow("Ace No.") << "txtAceNo" << "TFA3" << QStringList{"TFA1|1005", "TFA2|1004"};
    }
    // Typed into a search box, the loan found is listed first; the
    // double-click on it takes the focus from the box, which lists the loans
    // again in another order, and still moves the loan pointed at; Check In
    // closes that loan alone.
    void pointedLoanIsMoved()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, listedAfter);
        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.dtpCheckinDate->setDate(kDue);
        QVERIFY(testsupport::showActive(&window));
        QLineEdit* search = box == QLatin1String("txtAdmnNo") ? window.txtAdmnNo : window.txtAceNo;
        QTest::mouseClick(search, Qt::LeftButton);
        QTest::keyClicks(search, typed);
        QCOMPARE(testsupport::leadingCellRows(window.flxDisplay, 1).first(), QStringLiteral("TFA3"));

        doubleClickRow(window.flxDisplay, 0);
        QCOMPARE(testsupport::leadingCellRows(window.flxReturn, 3), QStringList{"TFA3|FABLES|1006"});
        QVERIFY(search->text().isEmpty());
        QStringList listed;
        for (const QString& row : testsupport::leadingCellRows(window.flxDisplay, 3))
            listed << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + row.section(QLatin1Char('|'), 2, 2);
        QCOMPARE(listed, listedAfter);

        QTest::mouseClick(window.cmdOprn.at(library::frmReturnBook::CheckInButton), Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"1 book(s) checked in. No fine charged."});
        QCOMPARE(loans(), (QStringList{"1 I -", "2 I -", "3 R 0.00"}));
    }

    // A loan moved to the return list is listed there alone: a search lists
    // the other loans, never it again, so it cannot be moved twice; Check In
    // closes each loan of the list once and counts them as the list holds them.
    void aLoanToReturnIsListedOnce()
    {
        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.dtpCheckinDate->setDate(kDue);
        QVERIFY(testsupport::showActive(&window));
        const auto listed = [&window](QTableWidget* grid) {
            QStringList copies;
            for (const QString& row : testsupport::leadingCellRows(grid, 1))
                copies << row;
            copies.sort();
            return copies;
        };
        int row = -1;
        for (int at = 0; at < window.flxDisplay->rowCount(); ++at)
            if (window.flxDisplay->item(at, 0)->text() == QLatin1String("TFA1"))
                row = at;
        QVERIFY(row >= 0);
        doubleClickRow(window.flxDisplay, row);
        QCOMPARE(listed(window.flxReturn), QStringList{"TFA1"});
        for (const char* typed : {"1005", "1"}) {
            window.txtAdmnNo->clear();
            QTest::mouseClick(window.txtAdmnNo, Qt::LeftButton);
            QTest::keyClicks(window.txtAdmnNo, QLatin1String(typed));
            QCOMPARE(listed(window.flxDisplay), (QStringList{"TFA2", "TFA3"}));
        }
        doubleClickRow(window.flxDisplay, 0);
        QCOMPARE(window.flxReturn->rowCount(), 2);
        QTest::mouseClick(window.cmdOprn.at(library::frmReturnBook::CheckInButton), Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"2 book(s) checked in. No fine charged."});
        QCOMPARE(loans().filter(QStringLiteral(" R ")).size(), 2);
        QCOMPARE(loans().filter(QStringLiteral("1 R 0.00")).size(), 1);
    }

    // Four open loans of KOJO name copy UNKNOWN, the copy an upgrade gave
    // loans that kept none: each is found by his number, double-clicked and
    // checked in alone, charged its own fine, and the message counts one.
    void unknownLoansCheckedInOneByOne()
    {
        const QDate checkIn(2026, 6, 1);
        const QList<int> late{423, 422, 420, 419};
        for (int at = 0; at < late.size(); ++at)
            testsupport::writeAsEarlierRelease(
                QStringLiteral("IssueBook"),
                QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                               "VALUES (?, '1006', ?, ?, 'UNKNOWN', 'I')"),
                {11 + at, checkIn.addDays(-late.at(at) - 14), checkIn.addDays(-late.at(at))});
        db::scanOrphanRows(modMain::gcnMain());
        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.dtpCheckinDate->setDate(checkIn);
        QVERIFY(testsupport::showActive(&window));
        QTest::mouseClick(window.txtAdmnNo, Qt::LeftButton);
        QTest::keyClicks(window.txtAdmnNo, QStringLiteral("1006"));
        QStringList expected{"1 I -", "2 I -", "3 I -", "11 I -", "12 I -", "13 I -", "14 I -"};
        for (int at = 0; at < late.size(); ++at) {
            const QString due = QLocale::c().toString(checkIn.addDays(-late.at(at)), QStringLiteral("dd/MMM/yyyy"));
            int row = -1;
            for (int listed = 0; listed < window.flxDisplay->rowCount(); ++listed)
                if (window.flxDisplay->item(listed, 5)->text() == due)
                    row = listed;
            QVERIFY(row >= 0);
            doubleClickRow(window.flxDisplay, row);
            log.clear();
            QTest::mouseClick(window.cmdOprn.at(library::frmReturnBook::CheckInButton), Qt::LeftButton);
            const QString fine = Money::fromCents(100 * late.at(at)).toString();
            QCOMPARE(log.texts(), QStringList{QStringLiteral("1 book(s) checked in.\nFine charged: %1\nUNKNOWN the loan "
                                                             "names no book copy: %1")
                                                  .arg(fine)});
            expected[3 + at] = QStringLiteral("%1 R %2").arg(11 + at).arg(fine);
            QCOMPARE(loans(), expected);
        }
    }
};

} // namespace tst_pointed_loans

SCHOOL_TEST_MAIN(tst_pointed_loans::PointedLoansTest)
#include "tst_pointed_loans.moc"
