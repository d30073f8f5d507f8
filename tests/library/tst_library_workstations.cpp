#include "library/catalogue.h"
#include "library/code_grid_form.h"
#include "library/lending.h"
#include "library/returns.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace tst_library_workstations {

using library::CodeGridForm;
using library::GridCodeRecord;

namespace {

constexpr int kRounds = 4;

using programdb::exec;

GridCodeRecord::Settings settingsOf(const QString& table)
{
    if (table == QLatin1String("Authors"))
        return library::authorSettings();
    if (table == QLatin1String("Publishers"))
        return library::publisherSettings();
    return library::bookCategorySettings();
}

// A name as two workstations type it: the same, in other case and blanks.
QString typed(int place, const QString& name)
{
    return place == 0 ? name : QStringLiteral("  ") + name.toLower() + QLatin1Char(' ');
}

int storedAlike(const QString& table, const QString& column, const QString& name)
{
    return testsupport::count(
        QStringLiteral("SELECT count(*) FROM %1 WHERE upper(trim(%2)) = upper(?)").arg(table, column), {name});
}

} // namespace

// Two workstations at once with the library's code tables and loans.
class LibraryWorkstationsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    void namesStoredOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("authors") << "Authors";
        QTest::newRow("publishers") << "Publishers";
        QTest::newRow("book categories") << "BookCategory";
    }
    // Both add the same name at the same moment: it is stored once, and the
    // second is told the name is taken (nothing else is shown).
    void namesStoredOnce()
    {
        QFETCH(QString, table);
        const GridCodeRecord::Settings settings = settingsOf(table);
        const QString nameColumn = settings.columns.nameColumn;
        testsupport::MessageLog log;
        for (int round = 0; round < kRounds; ++round) {
            const QString name = QStringLiteral("NAME %1").arg(round);
            QStringList taken(2);
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                GridCodeRecord record(modMain::gcnMain(), settings);
                record.setName(typed(place, name).trimmed());
                taken[place] = record.insertRecord().takenColumn();
            });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(storedAlike(table, nameColumn, name), 1);
            QCOMPARE(taken.count(nameColumn), 1);
        }
        QVERIFY(log.messages().isEmpty());
    }

    void windowSaysNameTakenMeanwhile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("authors") << "frmAuthor" << "Authors" << "Author already entered";
        QTest::newRow("publishers") << "frmPublisher" << "Publishers" << "Publisher already entered";
        QTest::newRow("book categories") << "frmBookCategory" << "BookCategory" << "Category already entered";
    }
    // The window's check passes while another workstation is storing the name;
    // the save, made after that one commits, keeps the entry open and says so
    // in the window's own words.
    void windowSaysNameTakenMeanwhile()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, message);
        const GridCodeRecord::Settings settings = settingsOf(table);
        testsupport::MessageLog log;
        QPointer<CodeGridForm> form =
            qobject_cast<CodeGridForm*>(ui::WindowRegistry::instance().instanceOf(window));
        QVERIFY(form);
        form->show();
        form->cmdOprn.newButton()->click();
        QTest::keyClicks(form->nameBox(), QStringLiteral("Oxford"));
        {
            testsupport::HeldTransaction other(
                [&] {
                    GridCodeRecord record(modMain::gcnMain(), settings);
                    record.setName(QStringLiteral("OXFORD "));
                    if (record.insertRecord().isError())
                        throw std::runtime_error("not stored");
                },
                300);
            form->cmdOprn.saveButton()->click();
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(storedAlike(table, settings.columns.nameColumn, QStringLiteral("Oxford")), 1);
        QCOMPARE(form->pendingOperation(), CodeGridForm::Adding);
        form->cmdOprn.cancelButton()->click();
        QVERIFY(form->close());
    }

    // One workstation lends the only copy of a title while another deletes
    // the title: either the loan stands with its copy and title, or the title
    // is gone and nothing was lent; never a loan of a copy that is gone.
    void noLoanOfACopyThatIsGone()
    {
        modMain::gnYearId = 3;
        int lent = 0;
        int deleted = 0;
        for (int round = 1; round <= 3 * kRounds; ++round) {
            // A borrower of his own each round, far from the book limit.
            const QString borrower = QString::number(1000 + round);
            exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, 'AMY', 'Y')"), {borrower});
            const QString copy = QStringLiteral("AB %1").arg(round);
            exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (?, ?, 1)"),
                 {round, QStringLiteral("T%1").arg(round)});
            exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES (?, ?, 1)"), {copy, round});
            const QStringList outcomes = testsupport::runAtOnce({
                [&] {
                    library::BookIssue::SaveRec(modMain::gcnMain(), borrower, QDate(2026, 3, 2),
                                                QDate(2026, 3, 16), {copy});
                },
                [&] {
                    library::Title title(modMain::gcnMain());
                    if (!title.FindTitle(round))
                        throw std::runtime_error("no title");
                    try {
                        title.DeleteRecord();
                    } catch (const library::CatalogueError&) {
                        // refused: the copy is out
                    }
                },
            });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook i WHERE NOT EXISTS "
                                                       "(SELECT 1 FROM BooksInfo b WHERE b.naceno = i.naceno)")),
                     0);
            const int loans = testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE naceno = ?"), {copy});
            const int titles = testsupport::count(QStringLiteral("SELECT count(*) FROM Titles WHERE ntitleid = ?"), {round});
            QCOMPARE(loans, titles);
            lent += loans;
            deleted += 1 - titles;
        }
        qInfo("lent first %d times, deleted first %d times", lent, deleted);
    }

    // Two desks lend at once, each two copies to a pupil of its own: every
    // loan is written, each with a number of its own, numbered on from the
    // largest.
    void loansLentAtOnceNumberedApart()
    {
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'AMY', 'Y'), "
                            "('1002', 'JOE', 'Y')"));
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'COSMOS', 4)"));
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('C1', 1, 1), ('C2', 1, 1), "
                            "('C3', 1, 1), ('C4', 1, 1)"));
        for (int round = 0; round < kRounds; ++round) {
            exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R'"));
            exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 1"));
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                library::BookIssue::SaveRec(modMain::gcnMain(), place == 0 ? QStringLiteral("1001") : QStringLiteral("1002"),
                                            QDate(2026, 3, 2), QDate(2026, 3, 16),
                                            place == 0 ? QStringList{"C1", "C2"} : QStringList{"C3", "C4"});
            });
            QCOMPARE(outcomes, QStringList(2));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(DISTINCT nloanid) FROM IssueBook WHERE cstatus = 'I' "
                                                       "AND nloanid > ?"),
                                        {4 * round}),
                     4);
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT max(nloanid) FROM IssueBook")), 4 * kRounds);
    }

    void bookMissedMeetsACheckIn_data() { testsupport::addMeetings("check-in", "book missed"); }
    // A loan of a copy deleted under an earlier release, marked missing at one
    // desk while another checks it in: the loan ends returned with its fine,
    // and "Book Missed" either refuses the gone copy in words or finds the
    // loan closed; never a loan left missing.
    void bookMissedMeetsACheckIn()
    {
        QFETCH(int, meeting);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'AMY', 'Y')"));
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'COSMOS', 1)"));
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('C1', 1, 0)"));
        exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                            "VALUES (1, '1001', ?, ?, 'C1', 'I')"),
             {QDate(2026, 3, 1), QDate(2026, 3, 15)});
        testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno = 'C1'"));
        // The school upgraded, its rows naming what went listed.
        db::scanOrphanRows(modMain::gcnMain());
        const QVector<library::BookReturn::ReturnRow> loan{{1, "C1", "1001", platform::Money::fromCents(300)}};
        const QStringList outcomes = testsupport::meet(
            testsupport::Meeting(meeting),
            [&] { library::BookReturn::SaveCheckIn(modMain::gcnMain(), loan, QDate(2026, 3, 18)); },
            [&] { library::BookReturn::SaveMissed(modMain::gcnMain(), loan); });
        QCOMPARE(outcomes.value(0), QString());
        const QString refused = QStringLiteral(
            "The book copy C1 no longer exists: it cannot be marked missing, only checked in. Nothing is saved.");
        QVERIFY2(outcomes.value(1).isEmpty() || outcomes.value(1) == refused, qPrintable(outcomes.value(1)));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE cstatus = 'R' "
                                                   "AND nfineamt = 3 AND dreturndate = ?"),
                                    {QDate(2026, 3, 18)}),
                 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook")), 1);
    }

    void twoDesksStayWithinTheBookLimit_data()
    {
        QTest::addColumn<int>("alreadyOut");
        QTest::addColumn<int>("firstDesk");  // copies lent by the first desk
        QTest::addColumn<int>("secondDesk"); // copies then lent by the second; 0: no second desk
        QTest::addColumn<QString>("refusal"); // what the last desk is told
        QTest::addColumn<int>("outAtTheEnd");
        QTest::newRow("three and three, none out") << 0 << 3 << 3 << "Cannot issue more than 5 Books" << 3;
        QTest::newRow("one and one, four out") << 4 << 1 << 1 << "Already Taken 5 Books" << 5;
        QTest::newRow("two and three, none out") << 0 << 2 << 3 << "" << 5;
        QTest::newRow("one desk, five more with four out") << 4 << 5 << 0 << "Cannot issue more than 5 Books" << 4;
        QTest::newRow("one desk, five with none out") << 0 << 5 << 0 << "" << 5;
    }
    // Two desks lend to one student at the same moment, the first still saving
    // when the second counts: the second counts the first's loans too, and a
    // save that would pass the limit lends nothing.
    void twoDesksStayWithinTheBookLimit()
    {
        QFETCH(int, alreadyOut);
        QFETCH(int, firstDesk);
        QFETCH(int, secondDesk);
        QFETCH(QString, refusal);
        QFETCH(int, outAtTheEnd);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'AMY', 'Y')"));
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'COSMOS', 20)"));
        for (int copy = 1; copy <= 20; ++copy)
            exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES (?, 1, ?)"),
                 {QStringLiteral("C%1").arg(copy), copy <= alreadyOut ? library::kCopyIssued : library::kCopyAvailable});
        for (int copy = 1; copy <= alreadyOut; ++copy)
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) "
                                "VALUES (?, '1001', ?, ?, ?, 'I')"),
                 {copy, QDate(2026, 3, 1), QDate(2026, 3, 15), QStringLiteral("C%1").arg(copy)});
        const auto lend = [](int from, int count) {
            QStringList copies;
            for (int copy = from; copy < from + count; ++copy)
                copies << QStringLiteral("C%1").arg(copy);
            library::BookIssue::SaveRec(modMain::gcnMain(), QStringLiteral("1001"), QDate(2026, 3, 2),
                                        QDate(2026, 3, 16), copies);
        };
        const auto firstLends = [&] { lend(alreadyOut + 1, firstDesk); };
        const QString told = secondDesk == 0
            ? testsupport::runAtOnce({firstLends}).first()
            : testsupport::saveWhileAnotherSaves(firstLends, [&] { lend(alreadyOut + firstDesk + 1, secondDesk); });
        QCOMPARE(told, secondDesk == 0 || refusal.isEmpty() ? refusal : QStringLiteral("second save refused: ") + refusal);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE sadmnno = '1001' AND cstatus = 'I'")),
                 outAtTheEnd);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM BooksInfo WHERE nstatus = ?"), {library::kCopyIssued}),
                 outAtTheEnd);
    }
};

} // namespace tst_library_workstations

SCHOOL_TEST_MAIN(tst_library_workstations::LibraryWorkstationsTest)
#include "tst_library_workstations.moc"
