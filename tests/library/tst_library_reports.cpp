/*
 * Drives the library's printed lists through their windows against a small fixed catalogue, and
 * checks what renumbering or deleting a student does to the loans. The database is reset and
 * filled anew before each test and each data row, so expected rows can be written out literally.
 * The report tests click the windows' own buttons, then read the last preview back as "id name"
 * strings and compare those. The loan tests call the student functions directly and judge them
 * mainly by row counts. One test moves to a shared database so that a second connection can take
 * part.
 */
#include "admission/student_removal.h"
#include "library/book_report_window.h"
#include "library/book_return_window.h"
#include "library/book_reports.h"
#include "library/student_loans.h"
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "students/admission_numbers.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace tst_library_reports {

using library::frmbookrpt;

namespace {

using programdb::exec;

// Two categories, three authors (one without a last name), two publishers,
// four titles (COSMOS with two authors), one copy on loan and one missing.
void addCatalogue()
{
    // JOE has no last name, so the status report must find a borrower to print although one part
    // of the name is NULL.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('1001', 'AMY', 'BABY'), ('1002', 'JOE', NULL)"));
    exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'SCIENCE'), (2, 'Fiction')"));
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES "
                        "(1, 'ISAAC', 'NEWTON'), (2, 'MARY', 'SHELLEY'), (3, 'CARL', NULL)"));
    // The doubled quote stores O'REILLY, which checks that a name with an apostrophe survives
    // listing and printing. No title refers to this publisher, yet it must still be listed.
    exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'PENGUIN'), (2, 'ORBIT'), (3, 'O''REILLY')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, npubid, ncopies) VALUES "
                        "(1, 'OPTICKS', 1, 1, 1), (2, 'FRANKENSTEIN', 2, 2, 1), (3, 'COSMOS', 1, 1, 1), (4, 'ZEBRA', 2, 2, 1)"));
    // COSMOS gets two rows here, so a report that joins titles to authors prints it twice, while
    // the check list must show it once.
    exec(QStringLiteral("INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (1, 1), (2, 2), (3, 3), (3, 1), (4, 2)"));
    // The copy status has to agree with the loan inserted next: OPT1 has 0 and an 'I' loan, FRA1
    // has 3 and an 'M' loan, COS1 has 1 and a closed 'R' loan. ZEB1 was never lent.
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES "
                        "('OPT1', 1, 0, 'X'), ('FRA1', 2, 3, 'X'), ('COS1', 3, 1, 'X'), ('ZEB1', 4, 1, 'X')"));
    // The six dates bind in pairs, issue date then due date, one pair for each loan. Student 1002
    // holds two of the three loans, one missing and one returned, which the renumbering and
    // deletion counts rely on.
    exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus) VALUES "
                        "(1, '1001', ?, ?, 'OPT1', 'I'), (2, '1002', ?, ?, 'FRA1', 'M'), (3, '1002', ?, ?, 'COS1', 'R')"),
         {QDate(2026, 3, 2), QDate(2026, 3, 16), QDate(2026, 2, 2), QDate(2026, 2, 16), QDate(2026, 1, 2),
          QDate(2026, 1, 16)});
}

// The table rows of a printed list: their first two cells, without the
// heading and the count.
QStringList printedRows(report::ReportControl& control)
{
    QStringList rows;
    report::ReportPreview* preview = control.lastPreview();
    // Without a preview the result is an empty list, the same as for a report without rows. A test
    // that expects no rows must therefore check for the preview separately.
    if (!preview)
        return rows;
    for (const QString& line : testsupport::bodyLines(report::documentText(preview->document()))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() < 2 || cells.at(1).startsWith(QLatin1String("Number of")))
            continue;
        // A row is recognised by its first cell: a whole number such as "3" for titles and
        // publishers, or exactly four characters such as "OPT1" for copies. New test copies need
        // four-character numbers, or their rows are dropped here as if they were headings.
        bool number = false;
        cells.first().trimmed().toInt(&number);
        if (number || cells.first().trimmed().size() == 4)
            rows << cells.at(0).trimmed() + QLatin1Char(' ') + cells.at(1).trimmed();
    }
    return rows;
}

// Joins id and name with one blank, the same form printedRows gives, so both can be compared with
// the same kind of literals.
QStringList items(const QTreeWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(0) + QLatin1Char(' ') + list->topLevelItem(row)->text(1);
    return texts;
}

using testsupport::comboTexts;

void choose(QComboBox* combo, const QString& text)
{
    // findText gives -1 for an unknown text, which clears the selection and fails the check below.
    // That failure leaves this helper but not the calling test, which runs on.
    combo->setCurrentIndex(combo->findText(text));
    QVERIFY(combo->currentIndex() >= 0);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to make the window react.
    emit combo->activated(combo->currentIndex());
}

// Sets ticks but never removes any, and an id that is not in the list is passed over silently.
void tick(QTreeWidget* list, const QStringList& ids)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (ids.contains(list->topLevelItem(row)->text(0)))
            list->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

} // namespace

class LibraryReportsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and again for every data row. The catalogue
    // needs the freshly reset tables, since its fixed ids would otherwise be inserted a second
    // time.
    void init()
    {
        testsupport::resetDatabase();
        addCatalogue();
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup()
    {
        if (QWidget* window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmbookrpt")))
            window->close();
        // Deletions requested with deleteLater normally wait for the event loop. Delivering them
        // here destroys such windows before the main window goes and before the next test asks the
        // registry for an instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_log.reset();
        m_main.reset();
    }

    // Each kind lists its rows, the ticked ones go into the work table and the
    // matching report prints them; the category selection with its trailing
    // blank and the field-to-field join select the ticked titles only.
    void printsTheTickedRows_data()
    {
        // The values of each row below are streamed in the order of these columns. Kind 1 clicks
        // Option1 for titles, 2 Option2 for a category, 3 Option3 for publishers.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("printed");

        const QStringList allTitles{"1 OPTICKS", "2 FRANKENSTEIN", "3 COSMOS", "4 ZEBRA"};
        QTest::newRow("all titles, two ticked")
            << 1 << "" << "" << allTitles << QStringList{"1", "3"} << QStringList{"1 OPTICKS", "3 COSMOS", "3 COSMOS"};
        // With nothing ticked the report is still expected to open a preview, just without rows.
        QTest::newRow("all titles, none ticked") << 1 << "" << "" << allTitles << QStringList{} << QStringList{};
        QTest::newRow("a category, every author, titles once")
            << 2 << "SCIENCE" << "<All>" << QStringList{"1 OPTICKS", "3 COSMOS"} << QStringList{"1", "3"}
            << QStringList{"1 OPTICKS", "3 COSMOS", "3 COSMOS"};
        QTest::newRow("a category of mixed case, one title ticked")
            << 2 << "Fiction" << "<All>" << QStringList{"2 FRANKENSTEIN", "4 ZEBRA"} << QStringList{"4"}
            << QStringList{"4 ZEBRA"};
        // Choosing one author also narrows the print: COSMOS appears once here, for author 1, but
        // twice under "<All>". The entry text is the id, a dash and both names without a blank
        // between them.
        QTest::newRow("one author of the category")
            << 2 << "SCIENCE" << "1-ISAACNEWTON" << QStringList{"1 OPTICKS", "3 COSMOS"} << QStringList{"1", "3"}
            << QStringList{"1 OPTICKS", "3 COSMOS"};
        QTest::newRow("an author without a last name")
            << 2 << "SCIENCE" << "3-CARL" << QStringList{"3 COSMOS"} << QStringList{"3"} << QStringList{"3 COSMOS"};
        QTest::newRow("publishers") << 3 << "" << ""
                                    << QStringList{"1 PENGUIN", "2 ORBIT", "3 O'REILLY"} << QStringList{"2", "3"}
                                    << QStringList{"2 ORBIT", "3 O'REILLY"};
    }
    void printsTheTickedRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, category);
        QFETCH(QString, author);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, printed);
        auto* window = qobject_cast<frmbookrpt*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmbookrpt")));
        QVERIFY(window);
        window->show();
        (kind == 1 ? window->Option1 : kind == 2 ? window->Option2 : window->Option3)->click();
        if (kind == 2) {
            QVERIFY(window->cmbCategory->isEnabled());
            // The category has to be chosen first, because choosing it fills the author box.
            choose(window->cmbCategory, category);
            choose(window->cmbauthor, author);
        } else {
            QVERIFY(!window->cmbCategory->isEnabled());
        }
        // Compared before ticking, so a wrong list is reported as such and not as a wrong print.
        QCOMPARE(items(window->lvwItems), listed);
        tick(window->lvwItems, ticked);
        window->cmdprint->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->texts().join(QLatin1Char('\n'))));
        QVERIFY(window->rptbooks.lastPreview());
        QCOMPARE(printedRows(window->rptbooks), printed);
        QVERIFY(!window->isVisible());
    }

    // The author list of a category, "Select All" and "Deselect All", the two
    // refusals that keep the window open, and a kind change clearing the lists.
    void choosesAndRefuses()
    {
        auto* window = qobject_cast<frmbookrpt*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmbookrpt")));
        QVERIFY(window);
        window->show();
        window->Option2->click();
        QCOMPARE(comboTexts(window->cmbCategory), (QStringList{"SCIENCE", "Fiction"}));
        // Printing is tried with nothing chosen, then below with a category but no author, so each
        // refusal is met on its own.
        window->cmdprint->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select category"));
        QVERIFY(window->isVisible());
        choose(window->cmbCategory, QStringLiteral("SCIENCE"));
        QCOMPARE(comboTexts(window->cmbauthor), (QStringList{"<All>", "1-ISAACNEWTON", "3-CARL"}));
        // No author is chosen yet: the box is empty and the check list unchanged.
        QCOMPARE(window->cmbauthor->currentText(), QString());
        QCOMPARE(window->lvwItems->topLevelItemCount(), 0);
        window->cmdprint->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select Author"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->rptbooks.lastPreview());

        // Leaving the category kind must list all four titles and empty both boxes, so no old
        // choice can linger.
        window->Option1->click();
        QCOMPARE(window->lvwItems->topLevelItemCount(), 4);
        QVERIFY(window->cmbCategory->count() == 0 && window->cmbauthor->count() == 0);
        window->optSelect[0]->click();
        for (int row = 0; row < 4; ++row)
            QCOMPARE(window->lvwItems->topLevelItem(row)->checkState(0), Qt::Checked);
        window->optSelect[1]->click();
        for (int row = 0; row < 4; ++row)
            QCOMPARE(window->lvwItems->topLevelItem(row)->checkState(0), Qt::Unchecked);
        window->Option3->click();
        // The two select buttons must lose their mark as well, since the new list starts without
        // either having been applied.
        QVERIFY(!window->Option1->isChecked() && !window->optSelect[0]->isChecked() && !window->optSelect[1]->isChecked());
        QCOMPARE(window->lvwItems->headerItem()->text(1), QStringLiteral("Publisher Name"));
    }

    // Another workstation's ticks in the same work table never reach this
    // workstation's list, and its rows stay when this one prints.
    void twoWorkstationsKeepTheirOwnRows()
    {
        // This replaces the database that init prepared with one a second connection can open too,
        // so the catalogue has to be added again.
        testsupport::resetSharedDatabase();
        addCatalogue();
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        library::fillTempBooks(*other, {2, 4});
        auto* window = qobject_cast<frmbookrpt*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmbookrpt")));
        QVERIFY(window);
        window->show();
        window->Option1->click();
        tick(window->lvwItems, {QStringLiteral("1")});
        window->cmdprint->click();
        QCOMPARE(printedRows(window->rptbooks), QStringList{"1 OPTICKS"});
        // Two rows from the other connection plus the one ticked here make 3. A print that emptied
        // the whole table first would leave 1.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tempbooks")), 3);
    }

    // The return desk's two status buttons print the copies on loan or
    // missing with their borrower; a loan of a copy an earlier release
    // deleted, by the copy's words, whole.
    void printsBookStatus_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("copyGone");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("borrower");
        QTest::newRow("issued") << false << false << "{vw_BookStatus.nstatus}=0" << QStringList{"OPT1 OPTICKS"}
                                << "AMY BABY";
        QTest::newRow("missing") << true << false << "{vw_BookStatus.nstatus}=3" << QStringList{"FRA1 FRANKENSTEIN"}
                                 << "JOE";
        // With the copy's row deleted the title can no longer be reached through it, so the title
        // column must carry the words for the gone copy instead.
        QTest::newRow("issued, copy gone") << false << true << "{vw_BookStatus.nstatus}=0"
                                           << QStringList{"OPT1 book copy OPT1 - no longer exists"} << "AMY BABY";
        QTest::newRow("missing, copy gone") << true << true << "{vw_BookStatus.nstatus}=3"
                                            << QStringList{"FRA1 book copy FRA1 - no longer exists"} << "JOE";
    }
    void printsBookStatus()
    {
        QFETCH(bool, missing);
        QFETCH(bool, copyGone);
        QFETCH(QString, selection);
        QFETCH(QStringList, printed);
        QFETCH(QString, borrower);
        // The copies must go before the report button is clicked, as the report reads the tables
        // at that point.
        if (copyGone)
            testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno IN ('OPT1', 'FRA1')"));
        auto* desk = qobject_cast<library::frmReturnBook*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmReturnBook")));
        QVERIFY(desk);
        desk->show();
        (missing ? desk->cmdrptMissingbooks : desk->cmdrptIssuedbooks)->click();
        QCOMPARE(desk->rptBooks.selectionFormula(), selection);
        QCOMPARE(printedRows(desk->rptBooks), printed);
        // Searched in the whole text because printedRows keeps just the first two cells, and the
        // borrower is not among them.
        QVERIFY(report::documentText(desk->rptBooks.lastPreview()->document()).contains(borrower));
        // cleanup closes the book report window but not this one, so the test closes it itself.
        desk->close();
    }

    // A new admission number takes the student's loans, open and closed, along.
    void renumberingCarriesTheLoans()
    {
        students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1002"), QStringLiteral("2002"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = '2002'")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = '1002'")), 0);
        // Of the two loans moved, FRA1 is missing and COS1 returned. Only FRA1 is listed, so a
        // missing copy counts as an open loan.
        QCOMPARE(library::openLoansOf(modMain::gcnMain(), QStringLiteral("2002")), QStringList{"FRA1 FRANKENSTEIN"});
    }

    // Deleting a student with a copy on loan or missing is refused, naming the
    // copies and removing nothing; once every loan is closed, the student goes
    // with the closed loans and other students' loans stay.
    void deletingWaitsForOpenLoans_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("books");
        QTest::newRow("on loan") << "1001" << "1001" << QStringList{"OPT1 OPTICKS"};
        // The number is typed as 0001002 but stored as 1002, so removal must match it despite the
        // leading zeros, while the counts below use the stored form.
        QTest::newRow("missing, typed with zeros") << "0001002" << "1002" << QStringList{"FRA1 FRANKENSTEIN"};
    }
    void deletingWaitsForOpenLoans()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, books);
        db::Database& database = modMain::gcnMain();
        const QString loans = QStringLiteral("SELECT COUNT(*) FROM IssueBook WHERE sadmnno = ?");
        // Counts closed loans too: 1 for student 1001, 2 for student 1002.
        const int before = testsupport::count(loans, {stored});
        try {
            admission::removeStudent(database, typed);
            // Reached only if no exception was thrown. An exception of another type is not caught
            // below and fails the test as well.
            QFAIL("the student with an open loan was deleted");
        } catch (const library::OpenLoans& refusal) {
            QCOMPARE(refusal.books(), books);
            QVERIFY(refusal.text().contains(books.first()));
        }
        // The student and the full number of loans must still be there, so a refusal may not leave
        // a half-done deletion.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE sAdmnNo = ?"), {stored}), 1);
        QCOMPARE(testsupport::count(loans, {stored}), before);

        // Closing the loans by their status alone is enough to let the deletion through; the
        // copies' own status is left as it was.
        exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R' WHERE sadmnno = ?"), {stored});
        admission::removeStudent(database, typed);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE sAdmnNo = ?"), {stored}), 0);
        QCOMPARE(testsupport::count(loans, {stored}), 0);
        // The loans of others must remain: 3 - 1 = 2 after deleting 1001, and 3 - 2 = 1 after
        // deleting 1002.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM IssueBook")), 3 - before);
    }

private:
    // Both objects live for one test or data row: init creates them, and cleanup releases the log
    // before the main window.
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_library_reports

SCHOOL_TEST_MAIN(tst_library_reports::LibraryReportsTest)
#include "tst_library_reports.moc"
