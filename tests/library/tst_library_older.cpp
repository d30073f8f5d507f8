/*
 * Drives the older book issue and return windows as a desk clerk would, by typing into their boxes
 * and clicking their buttons, then compares the grids, the logged messages and the database rows
 * with fixed results. Every test starts from the same small library, rebuilt beforehand, and a
 * fixed working date, so due dates and fines can be worked out by hand. Two data-driven tests call
 * the number matching and the fine calculation directly, without a window. The expected values
 * depend closely on the seeded copies, loans and settings.
 */
#include "library/admission_return_window.h"
#include "library/lending.h"
#include "library/older_desks.h"
#include "library/older_issue_window.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/program_database.h"
#include "support/table_widget_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_library_older {

using library::frmBookIssue;
using library::frmBookReturn;
using platform::Money;

namespace {

// The seeded due dates lie around this day: B1 is five days late, B2 three, B4 two, and B3 is due
// today.
const QDate kToday(2026, 3, 20);

using programdb::exec;

// Joins the status of the copy's unreturned loan, or '-' when there is none, to its shelf status.
// A lent copy gives "I0", one back on the shelf "-1". An unknown copy gives an empty string. The
// number is bound twice and compared exactly, so pass it as stored.
QString state(const QString& naceno)
{
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT COALESCE((SELECT MAX(cstatus) FROM IssueBook WHERE naceno = ? AND cstatus <> 'R'), '-')"
                       " || CAST(b.nstatus AS VARCHAR(5)) FROM BooksInfo b WHERE b.naceno = ?"),
        {naceno, naceno});
    return query.next() ? query.value(0).toString() : QString();
}

// Copies numbered with digits only (one stored padded) and with a title code;
// two students, one stored padded, the second with four loans out.
void addLibrary()
{
    // Set before a test opens a window, because the windows' date boxes are expected to start from
    // it.
    modMain::gdWorkingDate = kToday;
    exec(QStringLiteral("UPDATE SysParams SET SysValue = '7' WHERE SysKey = 'libholddays'"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('00001001', 'AMY', 'BABY'), ('1002', 'JOE', NULL)"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'OPTICKS', 3), (2, 'COSMOS', 9)"));
    // The shelf status must agree with the loans inserted below: B1 to B4 are 0 because they are
    // out, the others 1.
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('12', 1, 1), ('00013', 1, 1), "
                        "('SCI 14', 1, 1), ('B1', 2, 0), ('B2', 2, 0), ('B3', 2, 0), ('B4', 2, 0), ('B5', 2, 1), ('B6', 2, 1)"));
    // Each pair of placeholders is an issue date and a due date, bound in the order B1, B2, B3,
    // B4.
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                        "(1, '1002', ?, ?, 'B1', 'I'), (2, '1002', ?, ?, 'B2', 'I'), (3, '1002', ?, ?, 'B3', 'I'), "
                        "(4, '1002', ?, ?, 'B4', 'I')"),
         {QDate(2026, 3, 1), QDate(2026, 3, 15), QDate(2026, 3, 1), QDate(2026, 3, 17), QDate(2026, 3, 1),
          QDate(2026, 3, 20), QDate(2026, 3, 1), QDate(2026, 3, 18)});
}

// Setting the text alone does not emit returnPressed; the Return key submits the entry as a user
// would.
void enter(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList rows(const QTableWidget* grid, int columns)
{
    return testsupport::leadingCellRows(grid, columns);
}

} // namespace

class LibraryOlderTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes first, since the seed inserts fixed keys that would collide with rows
        // left by the previous test.
        testsupport::resetDatabase();
        addLibrary();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup()
    {
        // Windows are found by name in a shared registry, so one left open could carry its entries
        // into the next test.
        for (const char* name : {"frmBookIssue", "frmBookReturn"})
            if (QWidget* window = ui::WindowRegistry::instance().openInstance(QString::fromLatin1(name)))
                window->close();
        // Objects released with deleteLater live until this event is delivered; sending it here
        // ends them before the next reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_log.reset();
    }

    // Accession numbers match as trimmed text, digits only also by value.
    void matchesAccessionNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("same");
        QTest::newRow("value") << "00012" << "12" << true;
        QTest::newRow("value, stored padded") << "13" << "00013" << true;
        QTest::newRow("code trimmed") << " SCI 14 " << "SCI 14" << true;
        QTest::newRow("code is no number") << "14" << "SCI 14" << false;
        QTest::newRow("other value") << "120" << "12" << false;
        QTest::newRow("letters keep their zeros") << "0A1" << "A1" << false;
    }
    void matchesAccessionNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, same);
        QCOMPARE(library::OlderDesks::SameAccessionNumber(typed, stored), same);
        // A matching row also looks the copy up by the typed text and expects the stored spelling
        // back, so a new row marked true needs a seeded copy that is on the shelf.
        if (same)
            QCOMPARE(library::OlderDesks::FindAvailableCopy(modMain::gcnMain(), typed).naceno, stored);
    }

    // The older issue window lists copies by number or code, refuses a copy
    // listed twice or not on the shelf, stops at five loans out and saves the
    // loans under the stored admission number.
    void issuesBooks()
    {
        // The cast gives null for a window of another class, and the check below then ends the
        // test before the pointer is used.
        auto* window = qobject_cast<frmBookIssue*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmBookIssue")));
        QVERIFY(window);
        window->show();
        QCOMPARE(window->dtpToReturn->date(), kToday.addDays(7));
        enter(window->txtAdmnNo, QStringLiteral("1001"));
        QCOMPARE(window->lblName->text(), QStringLiteral("AMY BABY"));
        enter(window->txtAceNo, QStringLiteral("12"));
        enter(window->txtAceNo, QStringLiteral("13"));
        enter(window->txtAceNo, QStringLiteral("SCI 14"));
        // This is copy 12 again, spelled with zeros, so the duplicate check has to compare by
        // value and not by text.
        enter(window->txtAceNo, QStringLiteral("00012"));
        QCOMPARE(m_log->last(), QStringLiteral("Book already selected. Try another accession no:!!"));
        enter(window->txtAceNo, QStringLiteral("B1"));
        QCOMPARE(m_log->last(), QStringLiteral("Book with given accession no: not currently available."));
        // Copy 12 is listed as 00012 while the code SCI 14 keeps its form. The two refused entries
        // added no row.
        QCOMPARE(rows(window->flxBooks, 3), (QStringList{"1|00012|OPTICKS", "2|00013|OPTICKS", "3|SCI 14|OPTICKS"}));
        window->cmdOprn.saveButton()->click();
        QVERIFY(!window->cmdOprn.saveButton()->isEnabled());
        QVERIFY(window->txtAceNo->isReadOnly());
        // Counting under 00001001 shows that the loans carry the stored number, not the typed
        // 1001. They fall due on 27 March, seven days after the working date.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = '00001001' AND cstatus = 'I'"
                                                   " AND dtoreturn = ?"),
                                    {kToday.addDays(7)}),
                 3);
        QCOMPARE(state(QStringLiteral("SCI 14")), QStringLiteral("I0"));
        QCOMPARE(state(QStringLiteral("00013")), QStringLiteral("I0"));

        // A successful save locks the entry, so it is cleared before the next student is typed.
        window->cmdOprn[window->ClearButton]->click();
        enter(window->txtAdmnNo, QStringLiteral("1002"));
        enter(window->txtAceNo, QStringLiteral("B5"));
        QCOMPARE(window->flxBooks->rowCount(), 1);
        // Four out and one listed: a sixth is not listed.
        enter(window->txtAceNo, QStringLiteral("B6"));
        QCOMPARE(m_log->last(), QStringLiteral("Cannot issue more than 5 Books"));
        QCOMPARE(window->flxBooks->rowCount(), 1);
        // Saving B5 brings the student from four loans to five, so the next copy is refused by the
        // loans alone, with a different message and an empty grid.
        window->cmdOprn.saveButton()->click();
        window->cmdOprn[window->ClearButton]->click();
        enter(window->txtAdmnNo, QStringLiteral("1002"));
        m_log->clear();
        enter(window->txtAceNo, QStringLiteral("B6"));
        QCOMPARE(m_log->last(), QStringLiteral("Already Taken 5 Books"));
        QCOMPARE(window->flxBooks->rowCount(), 0);
    }

    // Another desk lends the student's fifth book while this one lists a
    // copy: the save counts that loan and lends nothing, in the window's words,
    // and the entry stays open to take the copy off.
    void saveCountsTheLoansOfAnotherDesk()
    {
        auto* window = qobject_cast<frmBookIssue*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmBookIssue")));
        QVERIFY(window);
        window->show();
        enter(window->txtAdmnNo, QStringLiteral("1002"));
        enter(window->txtAceNo, QStringLiteral("B5"));
        QCOMPARE(window->flxBooks->rowCount(), 1);
        // Saves B6 directly, past the open window, whose list was built when only four loans were
        // out.
        library::BookIssue::SaveRec(modMain::gcnMain(), QStringLiteral("1002"), kToday, kToday.addDays(7),
                                    {QStringLiteral("B6")});
        m_log->clear();
        window->cmdOprn.saveButton()->click();
        // Comparing the whole log proves that the save gave this one message and nothing else.
        QCOMPARE(m_log->texts(), QStringList{"Already Taken 5 Books"});
        QCOMPARE(state(QStringLiteral("B5")), QStringLiteral("-1"));
        // Five is the four seeded loans plus B6; B5 would have made six.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = '1002' AND cstatus = 'I'")), 5);
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
        QVERIFY(!window->txtAceNo->isReadOnly());
    }

    // Fines over days late and rates with fractions, kept to the cent.
    void finesKeepTwoDecimals_data()
    {
        QTest::addColumn<QDate>("returned");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fine");
        QTest::newRow("on the due date") << QDate(2026, 3, 15) << "2" << "0.00";
        QTest::newRow("three days") << QDate(2026, 3, 18) << "2" << "6.00";
        QTest::newRow("three days at 2.5") << QDate(2026, 3, 18) << "2.5" << "7.50";
        QTest::newRow("five days at 0.5") << QDate(2026, 3, 20) << "0.5" << "2.50";
        // One day at 0.125 is 0.125, which must come out as 0.13: the half cent goes up.
        QTest::newRow("one day at 0.125") << QDate(2026, 3, 16) << "0.125" << "0.13";
    }
    void finesKeepTwoDecimals()
    {
        QFETCH(QDate, returned);
        QFETCH(QString, rate);
        QFETCH(QString, fine);
        bool ok = false;
        const Money perDay = Money::fromTextRounded(rate, &ok);
        QVERIFY(ok);
        // The due date is fixed at 15 March, so a return on 18 March is three days late and costs
        // 3 x 2.5 = 7.50.
        QCOMPARE(library::OlderDesks::Fine(QDate(2026, 3, 15), returned, perDay).toString(2), fine);
    }

    // The return by admission number lists the student's loans, moves typed
    // copies with their fines into the return list, checks them in, and
    // empties the list when another student is looked up.
    void returnsByAdmissionNumber()
    {
        exec(QStringLiteral("UPDATE SysParams SET SysValue = '2.5' WHERE SysKey = 'libfineamt'"));
        auto* window = qobject_cast<frmBookReturn*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmBookReturn")));
        QVERIFY(window);
        window->show();
        QCOMPARE(window->dtpReturn->date(), kToday);
        enter(window->txtAdmnNo, QStringLiteral("0001002"));
        QCOMPARE(window->lblName->text(), QStringLiteral("JOE"));
        QCOMPARE(window->flxBooks->rowCount(), 4);
        enter(window->txtAceNo, QStringLiteral("B1"));
        enter(window->txtAceNo, QStringLiteral("B3"));
        // Letters are matched with their case, so b1 does not find B1.
        enter(window->txtAceNo, QStringLiteral("b1"));
        QCOMPARE(m_log->last(), QStringLiteral("Accession no: not found in list."));
        enter(window->txtAceNo, QStringLiteral("B1"));
        QCOMPARE(m_log->last(), QStringLiteral("Book already selected. Try another accession no:!!"));
        // B1 was due on 15 March: five days at 2.5 make 12.50. B3 is due today and costs nothing.
        QCOMPARE(rows(window->flxReturn, 4), (QStringList{"1|B1|COSMOS|12.50", "2|B3|COSMOS|0.00"}));

        // Looking up 1001 drops the pending returns without saving them, so B1 is still on loan
        // and can be typed again below.
        enter(window->txtAdmnNo, QStringLiteral("1001"));
        QCOMPARE(window->flxReturn->rowCount(), 0);
        enter(window->txtAdmnNo, QStringLiteral("1002"));
        enter(window->txtAceNo, QStringLiteral("B1"));
        // Marked missing meanwhile at the return desk: not returned here.
        enter(window->txtAceNo, QStringLiteral("B2"));
        // Both tables change behind the window's back while B2 already stands in its return list,
        // so the save has to go by the loan's present status.
        exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'M' WHERE naceno = 'B2'"));
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 3 WHERE naceno = 'B2'"));
        window->cmdOprn.saveButton()->click();
        QVERIFY(!window->cmdOprn.saveButton()->isEnabled());
        QCOMPARE(state(QStringLiteral("B1")), QStringLiteral("-1"));
        QCOMPARE(state(QStringLiteral("B2")), QStringLiteral("M3"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE naceno = 'B1' AND cstatus = 'R'"
                                                   " AND nfineamt = 12.5 AND dreturndate = ?"),
                                    {kToday}),
                 1);
        // The loan list is fresh after the save: B1 is returned and B2 missing, which leaves B3
        // and B4. The return list still shows both typed rows.
        QCOMPARE(rows(window->flxBooks, 2), (QStringList{"1|B3", "2|B4"}));
        QCOMPARE(window->flxReturn->rowCount(), 2);
    }

private:
    // Made anew in init and released in cleanup after the windows have closed, so no message
    // carries over between tests.
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_library_older

// The test class is declared in this source file, so its moc output is included below, after the
// full class definition.
SCHOOL_TEST_MAIN(tst_library_older::LibraryOlderTest)
#include "tst_library_older.moc"
