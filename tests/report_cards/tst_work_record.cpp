/*
 * Tests the work record window by picking from its lists and clicking its buttons, and the save,
 * find and delete functions behind it by calling them directly. Before each test init() refills
 * the tables, and a test usually calls openWindow() and then choose(), which picks in the order
 * the lists depend on each other. Results are read in three places: storedRecords() for the table,
 * states() for what is enabled, and a MessageLog for what the user was told. Printing is judged by
 * the text of the last preview.
 */
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_render.h"
#include "platform/report/report_preview.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/work_record.h"
#include "report_cards/work_record_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "students/admission_numbers.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_work_record {

using report_cards::frmWorkRecord;
using report_cards::WorkRecordKey;

namespace {

using reportcardtest::entries;
using reportcardtest::exec;
using reportcardtest::pick;
using reportcardtest::pickAt;

// The rows inserted by init() and the expected texts ending in "|3" write this year as a plain 3,
// so a change here has to be made there too.
constexpr int kYear = 3;
// Appears as 2026-03-09 in the stored rows and as 09/03/2026 on the printed report;
// kDay.addDays(1) is the 2026-03-10 of the delete test.
const QDate kDay(2026, 3, 9);

// The caller owns the window. Tests declare their MessageLog before calling this, so messages
// shown while opening are caught and the log is destroyed after the window.
std::unique_ptr<frmWorkRecord> openWindow()
{
    return reportcardtest::openWindow<frmWorkRecord>(QStringLiteral("frmWorkRecord"));
}

// FORM 1, division A, the day and the student of that name, as a user picks them.
void choose(frmWorkRecord& window, const QString& student, const QDate& day = kDay)
{
    // The class comes first because picking it refills the divisions, and picking the division
    // fills the students; in another order the later pick would be made from the wrong list.
    pick(window.dbcClass, QStringLiteral("FORM 1"));
    pick(window.dbcDivision, QStringLiteral("A"));
    // Set before the student is picked, since it is that pick which loads the day's text. A date
    // changed afterwards would leave the text of the earlier day in the box.
    window.dtpDate->setDate(day);
    pick(window.dbcSubject, student);
}

// Rows of WorkRecord, "admission|class|division|date|work|year", null work as "~".
QStringList storedRecords()
{
    // Sorted by admission number, then date, then year, so expected lists follow that order and
    // not the order of saving: 1001 on 2026-03-08 comes before 1001 on 2026-03-09.
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral(
        "SELECT vAdmnno, nClassID, cDivision, dDate, vWork, nYearID FROM WorkRecord ORDER BY vAdmnno, dDate, nYearID"));
    QStringList found;
    // The division is trimmed so that padding in the column does not show in the comparison. All
    // six values go into one arg() call, which replaces the markers in a single pass, so a "%1"
    // inside a work text would stay as it is.
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString().trimmed(),
                          db::toDate(rows.value(3)).toString(Qt::ISODate),
                          rows.value(4).isNull() ? QStringLiteral("~") : rows.value(4).toString(),
                          rows.value(5).toString());
    return found;
}

// The window's states: the frames, the work box (enabled, writable) and which buttons are enabled.
QString states(const frmWorkRecord& window)
{
    // One digit per state, so a failed comparison shows at once which control differs.
    const auto on = [](bool value) { return value ? QLatin1Char('1') : QLatin1Char('0'); };
    // Frame2 is the first digit and Frame1 the second. The second work digit is 1 when the box can
    // be written in, the reverse of isReadOnly().
    QString text = QStringLiteral("frames %1%2 work %3%4 buttons ")
                       .arg(on(window.Frame2->isEnabled()))
                       .arg(on(window.Frame1->isEnabled()))
                       .arg(on(window.txtWork->isEnabled()))
                       .arg(on(!window.txtWork->isReadOnly()));
    // The digits follow this order: New, Edit, Delete, Save, Close, Print, Print All. So 0001100
    // means that only Save and Close can be clicked. The constants below depend on this order.
    for (const QPushButton* button : {window.cmdNew, window.cmdEdit, window.cmdDelete, window.cmdSave,
                                      window.cmdClose, window.cmdPrint, window.cmdPrintall})
        text += on(button->isEnabled());
    return text;
}

// A window just opened has the same buttons as when browsing, but its work box can already be
// typed in. That lets a test put text there before clicking Edit.
const QString kOpened = QStringLiteral("frames 11 work 11 buttons 1110011");
// The state after a save, a cancel or a delete: the box is locked, and Save and Close are off
// until New or Edit is clicked.
const QString kBrowsing = QStringLiteral("frames 11 work 00 buttons 1110011");
// After New the frames stay enabled, because the user still has to choose whose record it is.
const QString kEditingAll = QStringLiteral("frames 11 work 11 buttons 0001100");
// After Edit both frames are disabled and only the text can change; the buttons are the same as
// after New.
const QString kEditingText = QStringLiteral("frames 00 work 11 buttons 0001100");

// The text lines of the last preview's body. No preview gives an empty list, the same as an empty
// body, so tests that need to tell them apart look at lastPreview() itself.
QStringList printedLines(const report::ReportControl& control)
{
    if (!control.lastPreview())
        return {};
    return testsupport::bodyLines(report::documentText(control.lastPreview()->document()));
}

} // namespace

// QtTest runs init() before and cleanup() after every test, and again for each data row, so no row
// sees records left by another.
class WorkRecordTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Has to come first: the rows below refer to classes 1 and 2, FORM 1 and FORM 2, which are
        // not inserted here.
        reportcardtest::startWithClassesOfEveryLevel();
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
        // The values are year, class, division. Division C belongs to FORM 1 only in year 2, so it
        // must vanish from the list once FORM 1 is picked in year 3. FORM 2 shares division A with
        // FORM 1, which the test of changing the class relies on.
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (2, 1, 'C', 0), (3, 2, 'A', 0)"));
        // Listed by admission number; 1003 has left, 1004 is in division B.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sinitials, smiddlename, slastname, sactive) VALUES "
                            "('1002', 'MARY', NULL, 'W', 'O''BRIEN', 'Y'), ('1001', 'JOHN', 'J', NULL, 'DOE', 'Y'), "
                            "('1003', 'LEFT', 'L', NULL, 'EARLY', 'N'), ('1004', 'BEN', 'B', NULL, 'OKAFOR', 'Y')"));
        // All four students are in FORM 1 in year 3, so only the active flag keeps 1003 out of
        // division A and only the division keeps 1004 out. 1002 was inserted ahead of 1001, so a
        // list starting with 1001 shows that it is sorted.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                            "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A'), ('1003', 3, 1, 'A'), ('1004', 3, 1, 'B')"));
    }

    // Undoes the folder change of aFailedPrintSaysWhy(). It is done here and not in that test
    // because a failed check returns from the test at once, and later tests would then look for
    // the report in the temporary folder.
    void cleanup() { modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR)); }

    // The menu item opens the window; its lists: secondary classes only,
    // every division name until a class is chosen, then the class's
    // divisions of the year, then the division's active students in order.
    void opensWithItsLists()
    {
        const auto& tree = shell::menuTree();
        const auto item = std::find_if(tree.begin(), tree.end(), [](const shell::MenuItemDef& def) {
            return QLatin1String(def.name) == QLatin1String("mnuRf");
        });
        // Returns from the test when the item is missing, so the iterator is not dereferenced at
        // the end of the tree below.
        QVERIFY(item != tree.end());
        QCOMPARE(QString::fromLatin1(item->target), QStringLiteral("frmWorkRecord"));
        QCOMPARE(item->mode, shell::ShowMode::Modeless);

        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Work Record "));
        QCOMPARE(states(*window), kOpened);
        QCOMPARE(entries(window->dbcClass), (QStringList{"FORM 1", "FORM 2"}));
        QCOMPARE(window->dbcClass->currentIndex(), -1);
        // C is listed although no class has it in year 3: before a class is chosen the names come
        // without regard to class or year.
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", "B", "C"}));
        QCOMPARE(window->dbcSubject->count(), 0);
        QVERIFY(window->dtpDate->calendarPopup());

        pick(window->dbcClass, QStringLiteral("FORM 1"));
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", "B"}));
        pick(window->dbcDivision, QStringLiteral("A"));
        // The label is initials, a dot, first, middle and last name, with missing parts left
        // empty. JOHN without a middle name gets two spaces, and MARY without initials starts with
        // the dot. Other tests pick by these exact texts.
        QCOMPARE(entries(window->dbcSubject), (QStringList{"J.JOHN  DOE", ".MARY W O'BRIEN"}));
        // The entry carries the admission number as its data, the value records are stored under;
        // the label is only for display.
        QCOMPARE(window->dbcSubject->itemData(1).toString(), QStringLiteral("1002"));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));

        // A division picked while no class is chosen names the missing class.
        window->cmdNew->click();
        // New has just cleared the class, which is how a division can be picked without one after
        // FORM 1 had been chosen.
        pick(window->dbcDivision, QStringLiteral("A"));
        QCOMPARE(log.texts(), QStringList{"Please select the Class before proceeding"});
    }

    // A student's record of the day: saved, loaded back when the student is
    // picked again, replaced by a second save, and empty for another day.
    void savesAndLoadsTheDaysRecord()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), QString());
        // The line break and the apostrophe are there to show that both survive the way into the
        // database and back. The text is set before Edit, which must not clear it.
        window->txtWork->setPlainText(QStringLiteral("Fractions, page 12\nIt's done"));
        window->cmdEdit->click();
        window->cmdSave->click();
        QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().last().title, QStringLiteral("RECORD OF WORK"));
        QCOMPARE(states(*window), kBrowsing);
        QCOMPARE(storedRecords(), QStringList{"1001|1|A|2026-03-09|Fractions, page 12\nIt's done|3"});
        // storedRecords() converts the date before comparing. This query compares the column
        // itself with a bound date, so it also shows that the stored form matches a date
        // parameter.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM WorkRecord WHERE dDate = ?"), {kDay}), 1);

        // Another student, then back: the stored text comes back.
        pick(window->dbcSubject, QStringLiteral(".MARY W O'BRIEN"));
        QCOMPARE(window->txtWork->toPlainText(), QString());
        pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), QStringLiteral("Fractions, page 12\nIt's done"));

        // Changing the date loads nothing until the student is picked again.
        window->dtpDate->setDate(kDay.addDays(1));
        QCOMPARE(window->txtWork->toPlainText(), QStringLiteral("Fractions, page 12\nIt's done"));
        // The same student is picked again, and that alone reloads the box: loading follows the
        // pick, not a change of the chosen entry.
        pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), QString());

        // Saving the day again replaces its record.
        window->dtpDate->setDate(kDay);
        // The date went back to kDay without a new pick, so the box is still empty here. Save
        // takes the date shown at that moment, and the new text therefore lands on kDay's record.
        window->cmdEdit->click();
        window->txtWork->setPlainText(QStringLiteral("Decimals"));
        window->cmdSave->click();
        QCOMPARE(storedRecords(), QStringList{"1001|1|A|2026-03-09|Decimals|3"});

        // A stored null reads as an empty box.
        exec(QStringLiteral("UPDATE WorkRecord SET vWork = NULL"));
        pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), QString());
    }

    // One row per class, student, day and year: the same key again replaces
    // the row (whatever its division); a key differing in any part adds one.
    void keepsOneRecordPerKey_data()
    {
        // The first four columns are the key of the second save; the first save is always class 1,
        // student 1001, kDay, year 3. "stored" lists what must be in the table after both.
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("yearId");
        QTest::addColumn<QStringList>("stored");
        // The second save uses division B, and the one remaining row shows B: the division is
        // stored with the record but is not part of the key.
        QTest::newRow("same key, other division") << 1 << "1001" << kDay << 3
                                                  << QStringList{"1001|1|B|2026-03-09|second|3"};
        QTest::newRow("other class") << 2 << "1001" << kDay << 3
                                     << QStringList{"1001|1|A|2026-03-09|first|3", "1001|2|B|2026-03-09|second|3"};
        QTest::newRow("other student") << 1 << "1002" << kDay << 3
                                       << QStringList{"1001|1|A|2026-03-09|first|3", "1002|1|B|2026-03-09|second|3"};
        // The day before sorts first, so the second save is the first row expected here. In the
        // next case year 2 comes ahead of year 3 in the same way.
        QTest::newRow("other day") << 1 << "1001" << kDay.addDays(-1) << 3
                                   << QStringList{"1001|1|B|2026-03-08|second|3", "1001|1|A|2026-03-09|first|3"};
        QTest::newRow("other year") << 1 << "1001" << kDay << 2
                                    << QStringList{"1001|1|B|2026-03-09|second|2", "1001|1|A|2026-03-09|first|3"};
    }
    void keepsOneRecordPerKey()
    {
        QFETCH(int, classId);
        QFETCH(QString, admnNo);
        QFETCH(QDate, date);
        QFETCH(int, yearId);
        QFETCH(QStringList, stored);
        db::Database& database = modMain::gcnMain();
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1001"), kDay, 3}, QStringLiteral("A"),
                                     QStringLiteral("first"));
        const WorkRecordKey key{classId, admnNo, date, yearId};
        report_cards::saveWorkRecord(database, key, QStringLiteral("B"), QStringLiteral("second"));
        QCOMPARE(storedRecords(), stored);
        // The lookup has to return the second text even where the first record is still stored
        // beside it.
        QCOMPARE(report_cards::findWorkRecord(database, key), std::optional<QString>(QStringLiteral("second")));

        report_cards::deleteWorkRecord(database, key);
        // A missing record is nullopt, which differs from a record whose text is empty.
        QCOMPARE(report_cards::findWorkRecord(database, key), std::nullopt);
        // Exactly one row goes: from two to one where the keys differed, from one to none where
        // the second save had replaced the first.
        QCOMPARE(storedRecords().size(), stored.size() - 1);
    }

    // Two workstations save one student's day, the first one's save still
    // open: both go through and the day holds the last one's record.
    void savedAtOnce()
    {
        // This test moves to the shared database, so the rows set up by init() are not relied on,
        // and the class and the division are inserted again.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'FORM 1')"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        const WorkRecordKey key{1, QStringLiteral("1001"), kDay, 3};
        // gcnMain() is called inside the lambda, at the time of each save. A reference taken once
        // outside would tie both saves to the same database object.
        const auto save = [&](const QString& work) {
            report_cards::saveWorkRecord(modMain::gcnMain(), key, QStringLiteral("A"), work);
        };
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(QStringLiteral("first")); },
                                                    [&] { save(QStringLiteral("last")); }),
                 QString());
        QCOMPARE(storedRecords(), QStringList{"1001|1|A|2026-03-09|last|3"});
    }

    // New, Edit, Cancel and a done Delete set the frames, the work box and the buttons.
    void buttonStates_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("expected");
        // Whether class and division are still chosen after the clicks. In these cases only New
        // clears them, and a cancel afterwards does not bring them back.
        QTest::addColumn<bool>("selectionKept");
        QTest::newRow("New") << QStringList{"cmdNew"} << kEditingAll << false;
        QTest::newRow("Edit") << QStringList{"cmdEdit"} << kEditingText << true;
        QTest::newRow("Edit, Cancel") << QStringList{"cmdEdit", "cmdClose"} << kBrowsing << true;
        QTest::newRow("New, Cancel") << QStringList{"cmdNew", "cmdClose"} << kBrowsing << false;
        // No record is stored for this student, and the window still goes to the browsing state,
        // just as after a real delete.
        QTest::newRow("Delete") << QStringList{"cmdDelete"} << kBrowsing << true;
    }
    void buttonStates()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, expected);
        QFETCH(bool, selectionKept);
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        window->txtWork->setPlainText(QStringLiteral("typed"));
        // The buttons are found by object name, so the names in the data must match exactly;
        // findChild() returns null for an unknown one.
        for (const QString& name : clicks)
            window->findChild<QPushButton*>(name)->click();
        QCOMPARE(states(*window), expected);
        QCOMPARE(window->dbcClass->currentText(), selectionKept ? QStringLiteral("FORM 1") : QString());
        QCOMPARE(window->dbcDivision->currentText(), selectionKept ? QStringLiteral("A") : QString());
        // Neither the student nor the typed text is cleared, except by a delete.
        QCOMPARE(window->dbcSubject->currentText(), QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), clicks.contains("cmdDelete") ? QString() : QStringLiteral("typed"));
    }

    // Save names the first list not chosen and puts the focus on it; Delete
    // refuses; Print does nothing. Nothing is written.
    void incompleteSelection_data()
    {
        // With 0 all three lists are unchosen and only the class may be named; with 2 only the
        // student is missing.
        QTest::addColumn<int>("picked"); // lists picked after New: class, division, student
        QTest::addColumn<QString>("unchosen");
        QTest::addColumn<QString>("saveMessage");
        QTest::newRow("class") << 0 << "dbcClass" << "Please select the Class before proceeding";
        QTest::newRow("division") << 1 << "dbcDivision" << "Please select the Division before proceeding";
        QTest::newRow("student") << 2 << "dbcSubject" << "Please select the Student before proceeding";
    }
    void incompleteSelection()
    {
        QFETCH(int, picked);
        QFETCH(QString, unchosen);
        QFETCH(QString, saveMessage);
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        window->show();
        // The application has no focus widget until one of its windows is active, so the focus
        // check further down needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        // New clears the class and the division picked by choose(); the ones this case wants are
        // then picked again.
        window->cmdNew->click();
        if (picked > 0)
            pick(window->dbcClass, QStringLiteral("FORM 1"));
        if (picked > 1)
            pick(window->dbcDivision, QStringLiteral("A"));
        // New leaves the student chosen, so that list has to be cleared by hand.
        window->dbcSubject->setCurrentIndex(-1);
        window->txtWork->setPlainText(QStringLiteral("typed"));
        window->cmdSave->click();
        QCOMPARE(log.texts(), QStringList{saveMessage});
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().last().title, QStringLiteral("RECORD OF WORK"));
        QCOMPARE(QApplication::focusWidget(), window->findChild<QComboBox*>(unchosen));
        // A refused save does not end the entry: the frames stay enabled so that the missing list
        // can be chosen.
        QCOMPARE(states(*window), kEditingAll);

        // Delete and Print are disabled while editing, and click() on a disabled button does
        // nothing. Without this cancel the checks below would not reach their handlers.
        window->cmdClose->click();
        log.clear();
        window->cmdDelete->click();
        QCOMPARE(log.texts(), QStringList{"No Record to Delete or Data is not sufficient to delete"});
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);

        log.clear();
        // Unlike Delete, Print says nothing when the selection is incomplete; the only sign is
        // that there is no preview.
        window->cmdPrint->click();
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!window->rptCollation.lastPreview());
        QVERIFY(storedRecords().isEmpty());
    }

    // A student listed for one class is not saved under the next class chosen.
    void anotherClassDropsTheListedStudents()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        window->cmdNew->click();
        pick(window->dbcClass, QStringLiteral("FORM 1"));
        pick(window->dbcDivision, QStringLiteral("A"));
        pick(window->dbcSubject, QStringLiteral("J.JOHN  DOE"));
        // Only the class changes here, and that must empty the student list. Otherwise 1001 could
        // be saved under FORM 2.
        pick(window->dbcClass, QStringLiteral("FORM 2"));
        QCOMPARE(window->dbcSubject->count(), 0);
        window->txtWork->setPlainText(QStringLiteral("typed"));
        window->cmdSave->click();
        // Save names the first list not chosen, so naming the student means that division A, which
        // FORM 2 has as well, still counts as chosen.
        QCOMPARE(log.texts(), QStringList{"Please select the Student before proceeding"});
        QVERIFY(storedRecords().isEmpty());
    }

    // Delete removes the day's record and empties the box; with no record it
    // says the same.
    void deletesTheDaysRecord()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1001"), kDay, kYear}, QStringLiteral("A"),
                                     QStringLiteral("kept? no"));
        // A record of the same student one day later, to show that the delete takes the date into
        // account.
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1001"), kDay.addDays(1), kYear},
                                     QStringLiteral("A"), QStringLiteral("next day"));
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        QCOMPARE(window->txtWork->toPlainText(), QStringLiteral("kept? no"));
        // The first round removes the record, the second finds none, and both must end with the
        // same message, box and table.
        for (int round = 0; round < 2; ++round) {
            window->cmdDelete->click();
            QCOMPARE(log.last(), QStringLiteral("Record Delete Successfully"));
            QCOMPARE(log.messages().last().icon, ui::MsgIcon::Information);
            QCOMPARE(window->txtWork->toPlainText(), QString());
            QCOMPARE(storedRecords(), QStringList{"1001|1|A|2026-03-10|next day|3"});
        }
        // One message per click, so Delete does not ask for confirmation.
        QCOMPARE(log.messages().size(), 2);
    }

    // A save refused at its insert leaves the record stored before, says why
    // under the window's title, and keeps the text for another try.
    void aFailedSaveKeepsTheOldRecord()
    {
        report_cards::saveWorkRecord(modMain::gcnMain(), {1, QStringLiteral("1001"), kDay, kYear},
                                     QStringLiteral("A"), QStringLiteral("old"));
        // Comes after the first save, which would otherwise be refused too.
        stafftest::refuseInserts(QStringLiteral("WorkRecord"));
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        window->cmdEdit->click();
        window->txtWork->setPlainText(QStringLiteral("new"));
        window->cmdSave->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("RECORD OF WORK"));
        QVERIFY(log.last() != QStringLiteral("Record Saved Successfully"));
        // The save would have replaced this row, so finding "old" unchanged shows that nothing of
        // the failed replacement remains.
        QCOMPARE(storedRecords(), QStringList{"1001|1|A|2026-03-09|old|3"});
        // Still editing, with Save enabled, so the user can try again without typing the text
        // anew.
        QCOMPARE(states(*window), kEditingText);
        QCOMPARE(window->txtWork->toPlainText(), QStringLiteral("new"));
    }

    // Print: the chosen student's record of the day only; Print All: every
    // record of every class, student, day and year, whatever is chosen.
    void printsOneRecordOrAll()
    {
        db::Database& database = modMain::gcnMain();
        const auto save = [&database](int classId, const char* admnNo, const QDate& date, int yearId,
                                      const char* division, const char* work) {
            report_cards::saveWorkRecord(database, {classId, QString::fromLatin1(admnNo), date, yearId},
                                         QString::fromLatin1(division), QString::fromLatin1(work));
        };
        // The record Print must show. The four below differ from it in day, student, class or
        // year, so a filter that ignores one of these lets a wrong text through.
        save(1, "1001", kDay, kYear, "A", "Fractions\nand decimals");
        save(1, "1001", kDay.addDays(1), kYear, "A", "Next day's work");
        save(1, "1002", kDay, kYear, "A", "Mary's work");
        save(2, "1004", kDay, kYear, "A", "Another class");
        save(1, "1001", QDate(2025, 3, 9), 2, "C", "Last year");

        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        choose(*window, QStringLiteral("J.JOHN  DOE"));
        window->cmdPrint->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(window->rptCollation.reportFileName().endsWith(QStringLiteral("Reports/rptWorkrecord.rpt")));
        const QString one = printedLines(window->rptCollation).join(QLatin1Char('\n'));
        QVERIFY2(one.contains(QStringLiteral("Academic Year : 2026-2027")), qPrintable(one));
        QVERIFY2(one.contains(QStringLiteral("Class : FORM 1     Division : A")), qPrintable(one));
        // The line break in the work text also breaks the printed line, so the row ends after
        // "Fractions" and the rest is looked for separately.
        QVERIFY2(one.contains(QStringLiteral("09/03/2026 | 1001 | J.JOHN  DOE | Fractions\n")), qPrintable(one));
        QVERIFY2(one.contains(QStringLiteral("and decimals")), qPrintable(one));
        // One piece of text from each of the other four records.
        for (const char* other : {"Next day", "Mary", "Another class", "Last year"})
            QVERIFY2(!one.contains(QLatin1String(other)), qPrintable(one));

        window->cmdPrintall->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The same report control has just printed one record. Its selection formula must be
        // emptied, or Print All would show that record alone.
        QVERIFY(window->rptCollation.selectionFormula().isEmpty());
        const QString all = printedLines(window->rptCollation).join(QLatin1Char('\n'));
        for (const char* work : {"Fractions", "Next day's work", "Mary's work", "Another class", "Last year"})
            QVERIFY2(all.contains(QLatin1String(work)), qPrintable(all));
        // Checks the order of the years: the record saved last belongs to the earlier year and is
        // still printed first.
        QVERIFY2(all.indexOf(QLatin1String("Academic Year : 2025-2026")) < all.indexOf(QLatin1String("2026-2027")),
                 qPrintable(all));
    }

    // A missing report file is shown under the window's title; no preview opens.
    void aFailedPrintSaysWhy()
    {
        // Declared before the window, so the folder exists for as long as the window does and is
        // removed at the end of the test.
        QTemporaryDir empty;
        modMain::setProgramFolder(empty.path());
        testsupport::MessageLog log;
        std::unique_ptr<frmWorkRecord> window = openWindow();
        // Nothing has been picked: Print All needs no selection, so the missing file is the only
        // thing that can be reported.
        window->cmdPrintall->click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(QStringLiteral("rptWorkrecord.rpt")), qPrintable(log.last()));
        QCOMPARE(log.messages().first().title, QStringLiteral("RECORD OF WORK"));
        QVERIFY(!window->rptCollation.lastPreview());
    }

    // A deleted student's records go with the student; others' stay.
    void deletingAStudentRemovesItsRecords()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1001"), kDay, kYear}, QStringLiteral("A"),
                                     QStringLiteral("his"));
        // A record of another year and division, to show that the removal is not limited to the
        // current year.
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1001"), kDay, 2}, QStringLiteral("C"),
                                     QStringLiteral("his, last year"));
        report_cards::saveWorkRecord(database, {1, QStringLiteral("1002"), kDay, kYear}, QStringLiteral("A"),
                                     QStringLiteral("hers"));
        students::deleteAdmissionNumber(database, QStringLiteral("1001"));
        QCOMPARE(storedRecords(), QStringList{"1002|1|A|2026-03-09|hers|3"});
    }
};

} // namespace tst_work_record

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp,
// and it has to stay below the class.
SCHOOL_TEST_MAIN(tst_work_record::WorkRecordTest)
#include "tst_work_record.moc"
