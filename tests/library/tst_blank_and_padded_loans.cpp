// A school of the release before this one, upgraded as the program's start
// upgrades it, holding the loans of the releases before: IssueBook.naceno was
// NOT NULL then, so a loan naming no copy named '' or blanks, and some loans
// name their copy with trailing blanks ('RLN9 '). The upgrade, killed at any
// of its statements, leaves the old school or the new one; an open loan
// naming '' or blanks is given back the copy it kept in words (UNKNOWN where
// it kept none) and listed, a returned one kept as it is, and from then on the
// schema refuses an open loan naming '' or blanks on both databases. A loan
// naming its copy with trailing blanks is written as the copy spells it, and
// checked in and marked missing at the desks; a check-in finding no loan open
// says so in words.
#include "library/book_return_window.h"
#include "library/lending.h"
#include "library/older_desks.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "platform/money.h"
#include "support/earlier_release.h"
#include "support/killed_start.h"
#include "support/orphan_kinds.h"
#include "support/program_database.h"
#include "support/release_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_blank_and_padded_loans {

using library::BookReturn::ReturnRow;
using platform::Money;
using programdb::conn;
using programdb::exec;

namespace {

// The newest schema file of the release before this one.
constexpr int kPreviousRelease = 168;
const QString kSchema = QStringLiteral("t_blank_loans");

// RIVERS has copies RLN2, RLN7, RLN8 and RLN9 out and RLN1 on the shelf.
// JOE has a loan left open naming '' and returned one naming '' with its
// fine; KIM a missing loan naming blanks that kept its copy in words; AMY,
// KIM and JOE have RLN9, RLN8 and RLN7 out, each loan naming its copy with
// trailing blanks, and JOE has RLN2 out too.
void schoolOfThePreviousRelease()
{
    exec(QStringLiteral("UPDATE SysParams SET SysValue = '2' WHERE SysKey = 'libfineamt'"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'AMY'), ('1002', 'JOE'), "
                        "('1003', 'KIM')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'RIVERS', 5)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('RLN1', 1, 1, 'X'), "
                        "('RLN2', 1, 0, 'X'), ('RLN7', 1, 0, 'X'), ('RLN8', 1, 0, 'X'), ('RLN9', 1, 0, 'X')"));
    testsupport::writeAsEarlierRelease(
        QStringLiteral("IssueBook"),
        QStringLiteral("INSERT INTO IssueBook (sadmnno, dissuedate, dtoreturn, naceno, sGoneCopy, cstatus, dreturndate, "
                       "nfineamt) VALUES ('1002', ?, ?, '', NULL, 'R', ?, 8.00), ('1002', ?, ?, '', NULL, 'I', NULL, NULL), "
                       "('1003', ?, ?, '   ', 'LN5-4', 'M', NULL, NULL), ('1001', ?, ?, 'RLN9 ', NULL, 'I', NULL, NULL), "
                       "('1003', ?, ?, 'RLN8  ', NULL, 'I', NULL, NULL), ('1002', ?, ?, 'RLN7 ', NULL, 'I', NULL, NULL), "
                       "('1002', ?, ?, 'RLN2', NULL, 'I', NULL, NULL)"),
        {QDate(2025, 9, 1), QDate(2025, 9, 15), QDate(2025, 9, 23), QDate(2025, 10, 1), QDate(2025, 10, 15),
         QDate(2025, 10, 2), QDate(2025, 10, 16), QDate(2025, 10, 3), QDate(2025, 10, 17), QDate(2025, 10, 4),
         QDate(2025, 10, 18), QDate(2025, 10, 5), QDate(2025, 10, 19), QDate(2025, 10, 6), QDate(2025, 10, 20)});
}

// Every loan: the copy it names between brackets, blanks and all (none: -),
// the one it keeps in words, the pupil, its state, issue and return dates
// and fine.
QStringList loans()
{
    return programdb::rowTexts(
        QStringLiteral("SELECT naceno, sGoneCopy, sadmnno, cstatus, dissuedate, dreturndate, nfineamt FROM IssueBook "
                       "ORDER BY dissuedate"),
        {}, [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(row.value(0).isNull() ? QStringLiteral("-") : QLatin1Char('[') + row.value(0).toString() + QLatin1Char(']'),
                     row.value(1).isNull() ? QStringLiteral("-") : row.value(1).toString(), row.value(2).toString(),
                     row.value(3).toString(), db::toDate(row.value(4)).toString(Qt::ISODate),
                     row.value(5).isNull() ? QStringLiteral("-") : db::toDate(row.value(5)).toString(Qt::ISODate),
                     row.value(6).isNull() ? QStringLiteral("-") : Money::fromValue(row.value(6)).toString());
        });
}

// What a stopped upgrade must leave as it found it.
QStringList schoolState()
{
    return loans() + programdb::column(QStringLiteral("SELECT sversion FROM SchemaVersion ORDER BY sversion"))
           + programdb::column(QStringLiteral("SELECT sMissingKey FROM SchemaOrphans ORDER BY sMissingKey"));
}

QString copyState(const QString& naceno)
{
    return programdb::scalar(QStringLiteral("SELECT nstatus FROM BooksInfo WHERE naceno = ?"), {naceno}).toString();
}

// The loan of the pupil and copy: its state, return date and fine.
QString loanState(const QString& sadmnno, const QString& naceno)
{
    return programdb::rowTexts(QStringLiteral("SELECT cstatus, dreturndate, nfineamt FROM IssueBook "
                                              "WHERE sadmnno = ? AND naceno = ?"),
                               {sadmnno, naceno},
                               [](const QSqlQuery& row) {
                                   return QStringLiteral("%1 %2 %3")
                                       .arg(row.value(0).toString(),
                                            db::toDate(row.value(1)).toString(Qt::ISODate),
                                            row.value(2).isNull() ? QStringLiteral("-")
                                                                  : Money::fromValue(row.value(2)).toString());
                               })
        .join(QLatin1Char('|'));
}

// The number of the loan of the pupil and copy (as the loan stores it).
int loanNumber(const QString& sadmnno, const QString& naceno)
{
    return programdb::scalar(QStringLiteral("SELECT nloanid FROM IssueBook WHERE sadmnno = ? AND naceno = ?"),
                             {sadmnno, naceno})
        .toInt();
}

// Moves the loan of the copy, as the list shows it, into the return list.
bool moveToReturnList(library::frmReturnBook& window, const QString& naceno)
{
    for (int row = 0; row < window.flxDisplay->rowCount(); ++row)
        if (window.flxDisplay->item(row, 0)->text() == naceno) {
            window.flxDisplay_DblClick(row);
            return true;
        }
    return false;
}

} // namespace

class BlankAndPaddedLoansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        testsupport::openReleaseDatabase(m_folder.path(), kSchema, kPreviousRelease);
        schoolOfThePreviousRelease();
    }

    void cleanupTestCase() { conn().close(); }

    // The program's start, killed (as kill -9 would) just before each
    // statement from the one setting the loans' blank copies aside to the
    // record of that schema file, then before later ones ever further apart:
    // each time the school is the previous release's as it was, until a
    // start goes through.
    void upgradeKilledLeavesTheOldSchoolOrTheNew()
    {
        const QStringList old = schoolState();
        const testsupport::KilledStart start{QDir(m_folder.path()).filePath(QStringLiteral("school.db")), kSchema,
                                             QString(), true};
        const auto [blanks, recorded] = testsupport::statementsOfStart(
            start, QStringLiteral("WHERE rtrim(naceno) = ''"), QStringLiteral("INSERT INTO SchemaVersion"));
        QCOMPARE(schoolState(), old);
        int killAt = blanks - 2;
        int killed = 0;
        for (; !testsupport::killedStartEnded(start, killAt); killAt += killAt <= recorded ? 1 : killAt - recorded) {
            QVERIFY2(killAt < 1000000, "the upgrade never ended");
            ++killed;
            QVERIFY2(schoolState() == old, qPrintable(QStringLiteral("Killed before statement %1").arg(killAt)));
        }
        qInfo("The upgrade was killed before %d of its statements, from statement %d, before one went through.",
              killed, blanks - 2);
        QVERIFY(killed > recorded - blanks);
        QVERIFY(schoolState() != old);
        // The next start finds the school upgraded.
        QCOMPARE(db::MigrationRunner(conn()).startUp(), 0);
    }

    // No loan is lost or loses its dates or fine; an open loan naming '' or
    // blanks names the copy it kept in words again, or UNKNOWN, and is listed
    // to be checked in or given another copy; the returned one stays naming
    // ''; the loans naming their copies with trailing blanks are written as
    // the copies spell them, naming copies that stand, and unlisted.
    void blankOpenLoansGivenTheirWordsAndListed()
    {
        QCOMPARE(loans(), (QStringList{"[] - 1002 R 2025-09-01 2025-09-23 8.00", "[UNKNOWN] - 1002 I 2025-10-01 - -",
                                       "[LN5-4] - 1003 M 2025-10-02 - -", "[RLN9] - 1001 I 2025-10-03 - -",
                                       "[RLN8] - 1003 I 2025-10-04 - -", "[RLN7] - 1002 I 2025-10-05 - -",
                                       "[RLN2] - 1002 I 2025-10-06 - -"}));
        QCOMPARE(testsupport::orphankinds::listedGroups(), (QStringList{"issuebook.naceno LN5-4: 1", "issuebook.naceno UNKNOWN: 1"}));
    }

    // Book Return lists the loan an earlier release stored as 'RLN9 ' and
    // checks it in with the fine of its days late; its copy RLN9 is on the
    // shelf again.
    void paddedLoanCheckedInAtBookReturn()
    {
        testsupport::MessageLog log;
        library::frmReturnBook window;
        window.dtpCheckinDate->setDate(QDate(2025, 10, 20));
        QVERIFY(moveToReturnList(window, QStringLiteral("RLN9")));
        QCOMPARE(window.flxReturn->item(0, 6)->text(), QStringLiteral("6.00"));
        window.cmdOprn.at(library::frmReturnBook::CheckInButton)->click();
        QVERIFY2(log.last().startsWith(QStringLiteral("1 book(s) checked in.\nFine charged: 6.00\nRLN9 ")),
                 qPrintable(log.last()));
        QCOMPARE(loanState(QStringLiteral("1001"), QStringLiteral("RLN9")), QStringLiteral("R 2025-10-20 6.00"));
        QCOMPARE(copyState(QStringLiteral("RLN9")), QString::number(library::kCopyAvailable));
    }

    void paddedLoansAtTheOtherDesks_data()
    {
        QTest::addColumn<bool>("markMissing");
        QTest::addColumn<QString>("sadmnno");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loan");
        QTest::addColumn<int>("copy");
        // The loans stored 'RLN8  ' and 'RLN7 ' by an earlier release.
        QTest::newRow("Book Missed") << true << "1003" << "RLN8" << "M  -" << library::kCopyMissing;
        QTest::newRow("return by admission number") << false << "1002" << "RLN7" << "R 2025-10-20 2.00"
                                                    << library::kCopyAvailable;
    }
    // Marked missing at Book Return, or checked in at the return by
    // admission number: the loan changes, and so does the copy it names.
    void paddedLoansAtTheOtherDesks()
    {
        QFETCH(bool, markMissing);
        QFETCH(QString, sadmnno);
        QFETCH(QString, stored);
        QFETCH(QString, loan);
        QFETCH(int, copy);
        const QString naceno = stored.trimmed();
        const int changed =
            markMissing
                ? library::BookReturn::SaveMissed(conn(), {ReturnRow{loanNumber(sadmnno, stored), naceno, sadmnno, Money()}})
                : library::OlderDesks::CheckIn(
                      conn(), {ReturnRow{loanNumber(sadmnno, stored), stored, sadmnno, Money::fromCents(200)}},
                                                       QDate(2025, 10, 20));
        QCOMPARE(changed, 1);
        QCOMPARE(loanState(sadmnno, stored), loan);
        QCOMPARE(copyState(naceno), QString::number(copy));
    }

    // A check-in that finds none of its loans still out, another workstation
    // having checked them in meanwhile, says so instead of counting none
    // checked in.
    void checkInFindingNoLoanOutSaysSo()
    {
        testsupport::MessageLog log;
        library::frmReturnBook window;
        QVERIFY(moveToReturnList(window, QStringLiteral("RLN2")));
        QCOMPARE(library::BookReturn::SaveCheckIn(conn(), {ReturnRow{loanNumber(QStringLiteral("1002"), QStringLiteral("RLN2")),
                                                                     QStringLiteral("RLN2"), QStringLiteral("1002"),
                                                                     Money()}},
                                                  QDate(2025, 10, 20)),
                 1);
        window.cmdOprn.at(library::frmReturnBook::CheckInButton)->click();
        QCOMPARE(log.last(), QStringLiteral("No book was checked in: the loan of RLN2 to 1002 is no longer out or "
                                            "missing (checked in, or given another copy, at another workstation)."));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Exclamation);
    }

    void blankCopyRefusedForOpenLoans_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("resting");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a returned loan naming '' issued again")
            << "UPDATE IssueBook SET cstatus = 'I', dreturndate = NULL WHERE naceno = '' AND cstatus = 'R'" << false
            << true;
        QTest::newRow("a returned loan naming '' marked missing")
            << "UPDATE IssueBook SET cstatus = 'M' WHERE naceno = '' AND cstatus = 'R'" << false << true;
        QTest::newRow("an issued loan naming blanks, the references resting")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1001', '  ', 'I')" << true << true;
        QTest::newRow("an open loan left naming '', the references resting")
            << "UPDATE IssueBook SET naceno = '' WHERE naceno = 'RLN1'" << true << true;
        QTest::newRow("a returned loan naming '' written again")
            << "UPDATE IssueBook SET nfineamt = 9 WHERE naceno = '' AND cstatus = 'R'" << false << false;
        QTest::newRow("an open loan naming its copy with a trailing blank")
            << "INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (91, '1001', 'RLN1 ', 'I')" << true << false;
    }
    // The schema itself refuses an open or missing loan naming '' or blanks,
    // on either database, the references to the copies resting or not; a
    // loan no longer open may name ''. What it takes is undone.
    void blankCopyRefusedForOpenLoans()
    {
        QFETCH(QString, statement);
        QFETCH(bool, resting);
        QFETCH(bool, refused);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 0 WHERE naceno = 'RLN1'"));
        exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (90, '1001', 'RLN1', 'I')"));
        const QStringList before = loans();
        bool wasRefused = false;
        try {
            if (resting)
                testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"), statement);
            else
                db::runInTransaction(conn(), [&] { conn().exec(statement); });
        } catch (const db::DbError& error) {
            QCOMPARE(error.kind(), db::DbError::Kind::IntegrityRule);
            wasRefused = true;
        }
        QCOMPARE(wasRefused, refused);
        QCOMPARE(loans() == before, refused);
        exec(QStringLiteral("DELETE FROM IssueBook WHERE sadmnno = '1001' AND rtrim(naceno) IN ('', 'RLN1') "
                            "AND dissuedate IS NULL"));
        exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R', dreturndate = ?, nfineamt = 8 WHERE naceno = ''"),
             {QDate(2025, 9, 23)});
    }

private:
    QTemporaryDir m_folder;
};

} // namespace tst_blank_and_padded_loans

SCHOOL_TEST_MAIN(tst_blank_and_padded_loans::BlankAndPaddedLoansTest)
#include "tst_blank_and_padded_loans.moc"
