// A school upgraded from an earlier release, which deleted book copies that
// loans still named: the loans, open or returned, keep their fines and dates
// whatever the list of rows naming deleted entries does to them; an open one
// is checked in at Book Return or given another copy of its title, one
// returned is kept naming no copy; and every reader of the loans shows them
// by the copy's words.
#include "library/book_return_window.h"
#include "library/lending.h"
#include "library/older_desks.h"
#include "library/returns.h"
#include "library/student_loans.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_placement.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/planted_rows.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QScreen>
#include <QTableWidget>
#include <QtTest>
#include <stdexcept>

namespace tst_kept_loans {

using library::BookReturn::ReturnRow;
using platform::Money;
using programdb::conn;
using programdb::exec;
using testsupport::count;
using testsupport::refusalOf;

namespace {

const QDate kIssued(2025, 10, 1);
const QDate kDue(2025, 10, 15);
const QDate kReturned(2025, 10, 20);

// Two titles, OPTICKS (copies LN5-1 on the shelf, LN5-2, LN5-3 lent to JOE)
// and COSMOS (COS1 on the shelf, OLD-7 missing). AMY has LN5-2 out; JOE
// returned it late with a fine of 8.00 and has OLD-7 marked missing. The
// earlier release then deleted LN5-2 and OLD-7, and the upgrade listed the
// loans naming them.
void upgradedSchoolWithGoneCopies()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('1001', 'AMY', 'BABY'), "
                        "('1002', 'JOE', NULL)"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 3), (2, 'COSMOS', 2)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN5-1', 1, 1, 'X'), "
                        "('LN5-2', 1, 0, 'X'), ('LN5-3', 1, 0, 'X'), ('COS1', 2, 1, 'X'), ('OLD-7', 2, 3, 'X')"));
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                        "(1, '1001', ?, ?, 'LN5-2', 'I'), (2, '1002', ?, ?, 'LN5-3', 'I'), (3, '1002', ?, ?, 'OLD-7', 'M')"),
         {kIssued, kDue, kIssued, kDue, kIssued, kDue});
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, nfineamt) "
                        "VALUES (4, '1002', ?, ?, 'LN5-2', 'R', ?, 8.00)"),
         {kIssued.addDays(-30), kDue.addDays(-30), kReturned.addDays(-30)});
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno IN ('LN5-2', 'OLD-7')"));
    db::scanOrphanRows(conn());
}

db::OrphanRows loansOf(const QString& copy)
{
    for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
        if (group.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0
            && group.missingKey.trimmed() == copy)
            return group;
    throw std::runtime_error("The copy's loans are not listed.");
}

// Every loan as it stands: the copy it names (or, naming none, the copy
// kept in words), the pupil, state, dates and fine.
QStringList loans()
{
    return programdb::rowTexts(
        conn(),
        QStringLiteral("SELECT COALESCE(naceno, '-'), COALESCE(sGoneCopy, '-'), sadmnno, cstatus, dissuedate, "
                       "dreturndate, nfineamt FROM IssueBook "
                       "ORDER BY dissuedate, sadmnno, COALESCE(naceno, sGoneCopy)"),
        {}, [](const QSqlQuery& row) {
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(row.value(0).toString().trimmed(), row.value(1).toString().trimmed(), row.value(2).toString(),
                     row.value(3).toString(), db::toDate(row.value(4)).toString(Qt::ISODate),
                     db::toDate(row.value(5)).toString(Qt::ISODate),
                     row.value(6).isNull() ? QStringLiteral("-") : Money::fromValue(row.value(6)).toString());
        });
}

Money fines()
{
    return Money::fromValue(conn().scalar(QStringLiteral("SELECT sum(nfineamt) FROM IssueBook")));
}

// The lines of the Fines report, printed from Book Return's button beside Fines.
QStringList printedFines()
{
    library::frmReturnBook window;
    window.show();
    window.cmdrptFines->click();
    if (!window.rptBooks.lastPreview())
        return {};
    return testsupport::bodyLines(report::documentText(window.rptBooks.lastPreview()->document()));
}

int copyStatus(const QString& naceno)
{
    return conn().scalar(QStringLiteral("SELECT nstatus FROM BooksInfo WHERE naceno = ?"), {naceno}).toInt();
}

} // namespace

class KeptLoansTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        upgradedSchoolWithGoneCopies();
    }

    // Through the list and Book Return the listed loans are mended to an
    // empty list: no loan is deleted, each keeps its dates and fine, and the
    // fines are what they were and what the check-in charged.
    void everyLoanIsKeptWithItsFine()
    {
        const Money finesBefore = fines();
        QCOMPARE(db::takeOutOrphanRows(conn(), loansOf(QStringLiteral("LN5-2"))), 1);
        QCOMPARE(refusalOf([] { db::takeOutOrphanRows(conn(), loansOf(QStringLiteral("OLD-7"))); }),
                 QStringLiteral("The loans of the book copy OLD-7 are still open: check them in at Book Return, "
                                "which charges their fines, or give them another copy of the same title here: "
                                "nothing is changed."));
        QCOMPARE(db::giveOrphanRows(conn(), loansOf(QStringLiteral("LN5-2")), QStringLiteral("LN5-1")), 1);
        QCOMPARE(library::BookReturn::SaveCheckIn(conn(), {ReturnRow{3, QStringLiteral("OLD-7"), QStringLiteral("1002"),
                                                                     Money::fromCents(500)}},
                                                  kReturned),
                 1);
        QCOMPARE(db::takeOutOrphanRows(conn(), loansOf(QStringLiteral("OLD-7"))), 1);

        QCOMPARE(loans(), (QStringList{"- LN5-2 1002 R 2025-09-01 2025-09-20 8.00",
                                       "LN5-1 - 1001 I 2025-10-01  -", "LN5-3 - 1002 I 2025-10-01  -",
                                       "- OLD-7 1002 R 2025-10-01 2025-10-20 5.00"}));
        QCOMPARE(fines(), finesBefore + Money::fromCents(500));
        QCOMPARE(copyStatus(QStringLiteral("LN5-1")), library::kCopyIssued);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(db::listedOrphanRows(conn()).size(), 0);
    }

    // An open loan of a gone copy is given another copy of the same title,
    // on the shelf, which then goes out as the loan is; any other is
    // refused in words and nothing changes.
    void openLoanGivenACopyOfItsTitle_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("twoOpen");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("copyState");
        QTest::newRow("issued") << "I" << "LN5-1" << false << QString() << library::kCopyIssued;
        QTest::newRow("missing") << "M" << "LN5-1" << false << QString() << library::kCopyMissing;
        QTest::newRow("another title's copy")
            << "I" << "COS1" << false
            << "The book copy COS1 is not a copy of the title of the book copy LN5-2: give the loan a copy of that "
               "title (its accession number begins LN5-), or check it in at Book Return: nothing is changed."
            << library::kCopyAvailable;
        QTest::newRow("a copy out")
            << "I" << "LN5-3" << false
            << "The book copy LN5-3 is not on the shelf (it is on loan or missing): give the loan a copy on the shelf, "
               "or check it in at Book Return: nothing is changed."
            << library::kCopyIssued;
        QTest::newRow("two open loans")
            << "I" << "LN5-1" << true
            << "The book copy LN5-2 is named by 2 open loans, and one copy goes out on one loan: choose the loan Give "
               "Another gives it to, or check them in at Book Return: nothing is changed."
            << library::kCopyAvailable;
    }
    void openLoanGivenACopyOfItsTitle()
    {
        QFETCH(QString, state);
        QFETCH(QString, copy);
        QFETCH(bool, twoOpen);
        QFETCH(QString, refusal);
        QFETCH(int, copyState);
        exec(QStringLiteral("UPDATE IssueBook SET cstatus = ? WHERE cstatus = 'I' AND naceno = 'LN5-2'"), {state});
        if (twoOpen)
            testsupport::plantRow(QStringLiteral("IssueBook"), {{QStringLiteral("sadmnno"), QStringLiteral("1002")},
                                                                 {QStringLiteral("naceno"), QStringLiteral("LN5-2")},
                                                                 {QStringLiteral("cstatus"), QStringLiteral("I")}});
        const QStringList before = loans();
        QCOMPARE(refusalOf([&] { db::giveOrphanRows(conn(), loansOf(QStringLiteral("LN5-2")), copy); }), refusal);
        QCOMPARE(copyStatus(copy), copyState);
        QStringList after = before;
        if (refusal.isEmpty())
            after.replace(1, QStringLiteral("LN5-1 - 1001 %1 2025-10-01  -").arg(state));
        QCOMPARE(loans(), after);
    }

    // Give Another offers the loans of a gone copy only the copies it gives
    // them: its title's on the shelf (by the code its title's first copy
    // gives), not one out, nor one of another title, even one whose number
    // begins alike.
    void givingOffersOnlyTheTitlesCopiesOnTheShelf()
    {
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (3, 'LENSES', 1)"));
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('LN5-X1', 3, 1, 'X'), "
                            "('LN5-4', 1, 1, 'X')"));
        QStringList offered;
        for (const db::OrphanEntry& entry : db::orphanEntries(conn(), loansOf(QStringLiteral("LN5-2"))))
            offered << entry.words;
        QCOMPARE(offered, (QStringList{"LN5-1", "LN5-4"}));
    }

    // A returned loan of a gone copy, kept naming no copy by Take Out, is
    // seen with its fine where the list's advice says: the Fines report of
    // Book Return, by the copy's words, beside the fines of copies that stand.
    void keptFinesAreSeenInTheFinesReport()
    {
        QString advice;
        for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(conn()))
            if (group.listed.missingKey.trimmed() == QLatin1String("LN5-2"))
                advice = group.mending;
        QVERIFY2(advice.contains(QStringLiteral("their fines are listed, with the copy's number, by the Fines report of "
                                                "Book Return")),
                 qPrintable(advice));
        QCOMPARE(db::takeOutOrphanRows(conn(), loansOf(QStringLiteral("LN5-2"))), 1);
        exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R', dreturndate = ?, nfineamt = 3.00 WHERE naceno = 'LN5-3'"),
             {kReturned});
        const QStringList printed = printedFines();
        for (const QString& line :
             {QStringLiteral("LN5-2 | book copy LN5-2 - no longer exists | 1002 | JOE | 01/09/2025 | 15/09/2025 | "
                             "20/09/2025 | 8.00"),
              QStringLiteral("LN5-3 | OPTICKS | 1002 | JOE | 01/10/2025 | 15/10/2025 | 20/10/2025 | 3.00"),
              QStringLiteral("2 | Fines | 11.00")})
            QVERIFY2(printed.contains(line), qPrintable(printed.join(QLatin1Char('\n'))));
    }

    // A returned loan an earlier release left naming no copy and keeping
    // none in words is listed by the Fines report with its fine as the
    // upgrade shows such a loan open, copy UNKNOWN, and the words that the
    // loan names no copy: never as a copy that no longer exists.
    void finesOfLoansThatKeptNoCopyShowUnknown()
    {
        for (const char* named : {"NULL", "''"})
            testsupport::writeAsEarlierRelease(
                QStringLiteral("IssueBook"),
                QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, "
                               "dreturndate, nfineamt) VALUES (?, '1001', ?, ?, %1, 'R', ?, 6.00)")
                    .arg(QLatin1String(named)),
                {QLatin1String(named) == QLatin1String("NULL") ? 21 : 22, kIssued, kDue, kReturned});
        const QStringList printed = printedFines();
        QCOMPARE(printed.count(QStringLiteral("UNKNOWN | the loan names no book copy | 1001 | AMY BABY | 01/10/2025 | "
                                              "15/10/2025 | 20/10/2025 | 6.00")),
                 2);
        QVERIFY2(printed.filter(QStringLiteral("UNKNOWN - no longer exists")).isEmpty(),
                 qPrintable(printed.join(QLatin1Char('\n'))));
    }

    // The list gives the open loan a copy while the lending desk lends that
    // very copy: it goes out once, on one loan; the desk leaves it out, or the
    // list is told it is no longer on the shelf.
    void givingMeetsALoanOfTheCopy_data() { testsupport::addMeetings("the lending desk", "Give Another"); }
    void givingMeetsALoanOfTheCopy()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        upgradedSchoolWithGoneCopies();
        const db::OrphanRows group = loansOf(QStringLiteral("LN5-2"));
        library::BookIssue::LendResult lent;
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting),
            [&] {
                lent = library::BookIssue::SaveRec(conn(), QStringLiteral("1002"), kIssued, kDue, {QStringLiteral("LN5-1")});
            },
            [&] { db::giveOrphanRows(conn(), group, QStringLiteral("LN5-1")); });
        QCOMPARE(failures.value(0), QString());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = 'LN5-1'")), 1);
        QCOMPARE(copyStatus(QStringLiteral("LN5-1")), library::kCopyIssued);
        const bool given = failures.value(1).isEmpty();
        QCOMPARE(lent.lent.isEmpty(), given);
        if (!given)
            QCOMPARE(failures.value(1),
                     QStringLiteral("The book copy LN5-1 is not on the shelf (it is on loan or missing): give the loan a "
                                    "copy on the shelf, or check it in at Book Return: nothing is changed."));
    }

    // The list gives the open loan of a gone copy another copy while Book
    // Return checks that loan in: the loan goes out on the copy given, or is
    // checked in; Give Another refused says what happened in the office's
    // words, whichever came first.
    void givingMeetsTheCheckIn_data() { testsupport::addMeetings("the check-in", "Give Another"); }
    void givingMeetsTheCheckIn()
    {
        QFETCH(int, meeting);
        const QStringList told{
            QString(),
            QStringLiteral("The loans of the book copy LN5-2 are returned: they are not given another copy, but kept "
                           "with their fines by Take Out here, naming no copy: nothing is changed."),
            QStringLiteral("The loans of the book copy LN5-2 were checked in meanwhile: none is left open to give "
                           "another copy; Take Out keeps returned loans with their fines, naming no copy: nothing is "
                           "changed.")};
        const int held = testsupport::heldRounds([&](int round) {
            testsupport::resetSharedDatabase();
            upgradedSchoolWithGoneCopies();
            const db::OrphanRows group = loansOf(QStringLiteral("LN5-2"));
            const QStringList failures = testsupport::meet(
                testsupport::Meeting(meeting),
                [] {
                    library::BookReturn::SaveCheckIn(conn(), {ReturnRow{1, QStringLiteral("LN5-2"), QStringLiteral("1001"),
                                                                        Money::fromCents(500)}},
                                                     kReturned);
                },
                [&] { db::giveOrphanRows(conn(), group, QStringLiteral("LN5-1")); });
            // AMY's loan is checked in, or out on the copy given; never both.
            const bool given = failures.value(1).isEmpty();
            const bool held = told.contains(failures.value(1))
                           && count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE sadmnno = '1001'")) == 1
                           && count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = 'LN5-1' AND "
                                                   "cstatus = 'I'"))
                                  == (given ? 1 : 0);
            if (!held)
                qWarning() << "round" << round << failures;
            return held;
        });
        QCOMPARE(held, testsupport::raceRounds());
    }

    // The advice beside the loans says once what each mend of the list does,
    // and to which of them: Give Another to the open loans, Take Out to the
    // returned ones.
    void loansAdviceSaysEachMendOnce()
    {
        QString mending;
        for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(conn()))
            if (group.listed.table.compare(QLatin1String("IssueBook"), Qt::CaseInsensitive) == 0)
                mending = group.mending;
        QCOMPARE(mending.count(QStringLiteral("Take Out")), 1);
        QCOMPARE(mending.count(QStringLiteral("Give Another")), 1);
        QVERIFY2(mending.contains(QStringLiteral("Give Another to give the open loans a book copy that exists")),
                 qPrintable(mending));
        QVERIFY2(mending.contains(QStringLiteral("Take Out to leave the returned loans naming no book copy")),
                 qPrintable(mending));
    }

    // Book Missed refuses an open loan of a gone copy, saying whether the
    // copy was stored once (an earlier release deleted it) or never was (a
    // loan written since, found by a later scan).
    void bookMissedSaysWhetherTheCopyWasStored_data()
    {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("deleted") << QStringList{"LN5-2"}
                                 << "The book copy LN5-2 no longer exists: it cannot be marked missing, only checked "
                                    "in. Nothing is saved.";
        QTest::newRow("never stored") << QStringList{"OLD-77"}
                                      << "The book copy OLD-77 does not exist: it cannot be marked missing, only "
                                         "checked in. Nothing is saved.";
        QTest::newRow("both") << QStringList{"OLD-77", "LN5-2"}
                              << "The book copy LN5-2 no longer exists and the book copy OLD-77 does not exist: they "
                                 "cannot be marked missing, only checked in. Nothing is saved.";
        QTest::newRow("kept none") << QStringList{"UNKNOWN"}
                                   << "The book copy of a loan that kept no copy's number is not known (UNKNOWN): it "
                                      "cannot be marked missing, only checked in. Nothing is saved.";
    }
    void bookMissedSaysWhetherTheCopyWasStored()
    {
        QFETCH(QStringList, copies);
        QFETCH(QString, refusal);
        for (const char* copy : {"OLD-77", "UNKNOWN"})
            testsupport::plantRow(QStringLiteral("IssueBook"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                                 {QStringLiteral("naceno"), QLatin1String(copy)},
                                                                 {QStringLiteral("cstatus"), QStringLiteral("I")}});
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QVector<ReturnRow> rows;
        for (const QString& copy : copies)
            rows << ReturnRow{conn().scalar(QStringLiteral("SELECT nloanid FROM IssueBook WHERE naceno = ? AND "
                                                           "sadmnno = '1001' AND cstatus = 'I'"),
                                            {copy})
                                  .toInt(),
                              copy, QStringLiteral("1001"), Money()};
        const QStringList before = loans();
        QCOMPARE(refusalOf([&] { library::BookReturn::SaveMissed(conn(), rows); }), refusal);
        QCOMPARE(loans(), before);
    }

    // The pupil's open loans, the return by admission number and the issued
    // books' report read a loan of a gone copy with the copy's words.
    void readersShowTheCopysWords()
    {
        const QString words = QStringLiteral("book copy LN5-2 - no longer exists");
        QCOMPARE(library::openLoansOf(conn(), QStringLiteral("1001")), QStringList{"LN5-2 " + words});
        const QVector<library::OlderDesks::IssuedLoan> issued =
            library::OlderDesks::IssuedLoans(conn(), QStringLiteral("1001"));
        QCOMPARE(issued.size(), 1);
        QCOMPARE(issued.first().title, words);
        QCOMPARE(programdb::rowTexts(conn(),
                                     QStringLiteral("SELECT naceno, stitle, nstatus, sstatus, sadmnno FROM vw_BookStatus "
                                                    "WHERE naceno IN ('LN5-2', 'OLD-7') ORDER BY naceno"),
                                     {},
                                     [](const QSqlQuery& row) {
                                         QStringList cells;
                                         for (int column = 0; column < 5; ++column)
                                             cells << row.value(column).toString().trimmed();
                                         return cells.join(QLatin1Char('|'));
                                     }),
                 (QStringList{"LN5-2|" + words + "|0|Issued|1001",
                              "OLD-7|book copy OLD-7 - no longer exists|3|Missing|1002"}));
    }

    // Book Return lists a loan of a gone copy with the copy's words whole in
    // the title's place, in the loans and in the list to return, on the
    // office's screen, beside a pupil of a long name.
    void bookReturnShowsTheCopysWordsWhole()
    {
        exec(QStringLiteral("UPDATE Students SET sfirstname = 'Alexandrina Bartholomew-Fitzgerald Montgomery' "
                            "WHERE sAdmnNo = '1001'"));
        testsupport::MessageLog log;
        library::frmReturnBook window;
        ui::fitToWorkArea(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString words = QStringLiteral("book copy LN5-2 - no longer exists");
        const auto shownWhole = [&](const QTableWidget* grid) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->item(row, 1)->text() == words) {
                    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
                    const int needs = grid->fontMetrics().horizontalAdvance(words) + padding;
                    return grid->columnWidth(1) >= needs
                               ? QString()
                               : QStringLiteral("%1 wide for %2").arg(grid->columnWidth(1)).arg(needs);
                }
            return QStringLiteral("not listed");
        };
        QCOMPARE(shownWhole(window.flxDisplay), QString());
        window.flxDisplay_DblClick(0);
        QCOMPARE(window.flxReturn->item(0, 1)->text(), words);
        QCOMPARE(shownWhole(window.flxReturn), QString());
        QVERIFY(window.frameGeometry().width() <= window.screen()->availableGeometry().width());
    }
};

} // namespace tst_kept_loans

SCHOOL_TEST_OFFICE_SCREEN_MAIN(tst_kept_loans::KeptLoansTest)
#include "tst_kept_loans.moc"
