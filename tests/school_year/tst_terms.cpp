/*
 * Tests the window frmTerms and, beneath it, the calls Terms::SaveTerm and Terms::Find, against
 * the Terms table. Most tests store a few terms, open a window, call its button handlers or send
 * it keys, and then compare the boxes, the status line, the logged messages and the stored rows.
 * Terms have to be stored before the window is opened, because it shows the first one as it opens.
 * The signed-in year is the global gnYearId, set to 1 before each test; terms of year 2 serve to
 * tell that year from a term's own.
 */
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "school_year/terms.h"
#include "school_year/terms_window.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_terms {

using school_year::frmTerms;

namespace {

// The id is also the day of both dates: term 2 runs from 2 January to 2 March 2024, which
// navigationWalksIdsInOrder() relies on. Above 31 there is no such day, so tests that read the
// dates keep their ids small.
void addTerm(int id, const QString& name, int year, int days = 60)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, name, QDate(2024, 1, id), QDate(2024, 3, id), year, days});
}

// Fills everything but the id, which the window proposes itself. A test that needs other dates
// sets them after this call, as it would otherwise lose them.
void enterTerm(frmTerms& window, const QString& name, const QString& days)
{
    window.txtFields[1]->setText(name);
    window.txtFields[2]->setText(days);
    window.dtpFrom->setDate(QDate(2024, 9, 2));
    window.dtpTo->setDate(QDate(2024, 12, 20));
}

// Empty when the window shows no term, so it also tells whether a record is loaded.
QString shownId(const frmTerms& window)
{
    return window.txtFields[0]->text();
}

// A second workstation saved a term with the same new id a moment before.
class RacingTermsWindow : public frmTerms {
public:
    // Proposes 1 although the test has already stored a term 1, so the id on show is taken by the
    // time Update runs.
    int NextId() override { return 1; }
};

} // namespace

class TermsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        // New terms are stored in this year. It is a global and outlives the database reset, so it
        // is set again for each test.
        modMain::gnYearId = 1;
    }

    // The cast fails for a null pointer as well as for another window, and the window is deleted
    // here by the test.
    void reachableByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTerms"));
        QVERIFY(qobject_cast<frmTerms*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Terms"));
        delete window;
    }

    // With no terms, First and Last report it in the status line, and their texts differ by a
    // leading blank, which is compared exactly. Next and Previous must stay silent. Add still
    // works and proposes 1 as the first id.
    void emptyTable()
    {
        testsupport::MessageLog log;
        frmTerms window;
        QVERIFY(shownId(window).isEmpty());
        QVERIFY(window.lblStatus->text().isEmpty());
        window.cmdFirst_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral("No Records"));
        window.cmdLast_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" No Records"));
        window.cmdNext_Click();
        window.cmdPrevious_Click();
        QVERIFY(log.messages().isEmpty());
        window.cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Add record"));
    }

    // Saving a new term in the signed-in year 1; the table holds "First Term"
    // (id 1, year 1) and "Second Term" (id 2, year 2).
    void saveNewTerm_data()
    {
        // In the refused rows storedDays is only a filler: the test returns before it compares the
        // days.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message"); // empty: the term is saved
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("storedDays");
        QTest::newRow("days empty") << "Third Term" << "" << "Enter Term Total Days" << "Halverin" << 0;
        QTest::newRow("name empty") << "" << "40" << "Enter Term Name" << "Halverin" << 0;
        // Equal to the stored "First Term" of year 1 once the blanks are cut off and case is
        // ignored.
        QTest::newRow("same name, other case and blanks") << "  first TERM " << "40" << "Term Description already exists"
                                                          << "TERM" << 0;
        // The name is taken in year 2 only, and names have to differ only within one year.
        QTest::newRow("another year's name") << "Second Term" << "40" << "" << "" << 40;
        // An apostrophe would end a text literal in SQL, so it shows that the name reaches the
        // table unharmed.
        QTest::newRow("apostrophe kept") << "Children's Term" << "55" << "" << "" << 55;
        // The days are read whole: a text that is no number of days is refused, saying why.
        const auto noNumber = [](const char* typed) {
            // The message quotes the text without its outer blanks: "  7 days" is reported as "7
            // days".
            return QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(QLatin1String(typed));
        };
        QTest::newRow("days begin with a number") << "Third Term" << "12abc" << noNumber("12abc") << "Halverin" << 0;
        QTest::newRow("days begin with letters") << "Third Term" << "abc" << noNumber("abc") << "Halverin" << 0;
        QTest::newRow("days after blanks") << "Third Term" << "  7 days" << noNumber("7 days") << "Halverin" << 0;
        QTest::newRow("days blanks around") << "Third Term" << " 7 " << "" << "" << 7;
        // Commas that group digits are accepted, so " 1,250 " is stored as 1250.
        QTest::newRow("days grouped") << "Third Term" << " 1,250 " << "" << "" << 1250;
        // This one is a number, commas and all, but not a whole one, so it gets a message of its
        // own. Two decimal points, as in the next row, make no number at all.
        QTest::newRow("days with a fraction") << "Third Term" << "1,250,000.50"
                                              << "\"1,250,000.50\" is not a whole number: type it without a fraction."
                                              << "Halverin" << 0;
        QTest::newRow("days second point") << "Third Term" << "12.50.0" << noNumber("12.50.0") << "Halverin" << 0;
        QTest::newRow("days a pasted date") << "Third Term" << "31/02/2025" << noNumber("31/02/2025") << "Halverin" << 0;
        QTest::newRow("days below 0") << "Third Term" << "-5" << "The number entered cannot be below 0." << "Halverin" << 0;
        // 2147483647 is the largest value of a signed 32-bit integer; the 17 digits must be
        // refused and not cut down to fit.
        QTest::newRow("days 17 digits") << "Third Term" << "12345678901234567"
                                        << "The number entered is out of range: the field holds numbers from 0 to 2147483647."
                                        << "Halverin" << 0;
    }
    // Terms 1 and 2 are stored first, so Add must propose 3, and a refused save must leave exactly
    // those two.
    void saveNewTerm()
    {
        QFETCH(QString, name);
        QFETCH(QString, days);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, storedDays);
        addTerm(1, QStringLiteral("First Term"), 1);
        addTerm(2, QStringLiteral("Second Term"), 2);
        frmTerms window;
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("3"));
        enterTerm(window, name, days);
        window.cmdUpdate_Click();
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(log.messages().first().title, title);
            // The duplicate name is reported under the title "TERM" with the critical icon, the
            // checks of single boxes under "Halverin" with none. The title therefore tells which
            // icon to expect.
            QCOMPARE(log.messages().first().icon, title == QLatin1String("TERM") ? ui::MsgIcon::Critical : ui::MsgIcon::None);
            QVERIFY(window.isAdding()); // the entry stays open
            QVERIFY(window.cmdUpdate->isEnabled());
            QVERIFY(!window.cmdAdd->isEnabled());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT Term, termStart, termEnd, nYearID, TermDays FROM Terms WHERE Termid = 3"));
        QVERIFY(row.next());
        // The names in the rows that are saved have no outer blanks, so the text as typed is also
        // the text as stored.
        QCOMPARE(row.value(0).toString(), name);
        QCOMPARE(db::toDate(row.value(1)), QDate(2024, 9, 2));
        QCOMPARE(db::toDate(row.value(2)), QDate(2024, 12, 20));
        QCOMPARE(row.value(3).toInt(), 1);
        QCOMPARE(row.value(4).toInt(), storedDays);
        // Back in browse mode on the first term, not the new one.
        QVERIFY(!window.isAdding());
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        QVERIFY(window.txtFields[1]->isReadOnly());
        QVERIFY(!window.cmdUpdate->isEnabled());
        QVERIFY(window.cmdAdd->isEnabled());
    }

    // The id box is read whole: Delete takes the term whose id the whole
    // text holds ("=" and the terms left), never the one the text begins with.
    void typedIdBoxIsReadWhole_data()
    {
        using namespace testsupport;
        // These calls set up the columns typed and outcome, which the test fetches, and fill them
        // with rows shared through testsupport.
        addNumberBoxColumns();
        addIdBoxRows("txtFields[0]");
    }
    // Delete works from the text in the id box and not from the term loaded last, so writing into
    // the box is enough to choose another one. The number of terms left is put into the form "=2"
    // to match the outcome column.
    void typedIdBoxIsReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        for (const int id : testsupport::awkwardTextIds())
            addTerm(id, QStringLiteral("Term %1").arg(id), 1);
        frmTerms window;
        testsupport::MessageLog log;
        window.txtFields[0]->setText(typed);
        log.answerNext(ui::MsgAnswer::Yes);
        window.cmdDelete_Click();
        // The question is the first message whatever was typed; any word about the text itself can
        // only come after it.
        QCOMPARE(log.messages().first().text, QStringLiteral("Do you Want to Delete(Y/N)"));
        QCOMPARE(QStringLiteral("=%1").arg(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms"))), outcome);
        // The count alone would not tell which term went, so the row with id 12 is looked for by
        // itself.
        if (outcome == QLatin1String("=2"))
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms WHERE Termid = 12")), 0);
    }

    // A term lies within its academic year (1 June 2024 to 31 March 2025) and
    // ends on or after its first day: another is refused, saying why, the
    // entry stays open and nothing is written, whether the term is new or edited.
    void termDaysLieWithinTheYear_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("message"); // empty: saved
        const QString outside =
            QStringLiteral("The term must lie within its academic year, from 01/06/2024 to 31/03/2025.");
        // Every case runs twice, once for a new term and once for an edited one, which makes 12
        // rows. Both ends of the year belong to it: 1 June to 31 March is saved, while one day
        // earlier or later is refused.
        for (const bool adding : {true, false}) {
            const char* how = adding ? "new" : "edited";
            QTest::addRow("%s, over a century", how) << adding << QDate(1920, 12, 13) << QDate(2026, 12, 18) << outside;
            QTest::addRow("%s, from the day before the year", how)
                << adding << QDate(2024, 5, 31) << QDate(2024, 9, 30) << outside;
            QTest::addRow("%s, to the day after the year", how)
                << adding << QDate(2024, 10, 1) << QDate(2025, 4, 1) << outside;
            // Both days lie within the year, so only their order can cause the refusal.
            QTest::addRow("%s, ending before it starts", how)
                << adding << QDate(2024, 9, 30) << QDate(2024, 6, 3)
                << QStringLiteral("The term cannot end on 03/06/2024, before its first day, 30/09/2024.");
            QTest::addRow("%s, the whole year", how) << adding << QDate(2024, 6, 1) << QDate(2025, 3, 31) << QString();
            QTest::addRow("%s, one day", how) << adding << QDate(2024, 7, 15) << QDate(2024, 7, 15) << QString();
        }
    }
    void termDaysLieWithinTheYear()
    {
        QFETCH(bool, adding);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, message);
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        addTerm(1, QStringLiteral("First Term"), 1);
        frmTerms window;
        testsupport::MessageLog log;
        adding ? window.cmdAdd_Click() : window.cmdEdit_Click();
        // Add proposes 2 after the stored term 1; Edit changes the term shown on opening, which is
        // 1.
        const int id = adding ? 2 : 1;
        // "Term 1" and "Term 2" both differ from the stored "First Term", so the name is no reason
        // to refuse, and a write that should not have happened would show in the stored name.
        enterTerm(window, QStringLiteral("Term %1").arg(id), QStringLiteral("40"));
        // These replace the dates that enterTerm() has just set, so they have to come after it.
        window.dtpFrom->setDate(start);
        window.dtpTo->setDate(end);
        window.cmdUpdate_Click();
        const auto stored = school_year::Terms::Find(modMain::gcnMain(), id);
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(log.messages().first().title, QStringLiteral("TERM"));
            QVERIFY(adding ? window.isAdding() : window.isEditing());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 1);
            // After a refusal a new term must not be found at all, and an edited one must still
            // have its old name.
            QCOMPARE(stored ? stored->name : QString(), adding ? QString() : QStringLiteral("First Term"));
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(stored);
        QCOMPARE(stored->start, start);
        QCOMPARE(stored->end, end);
    }

    // The first term of a year: each date typed whole into its box after a
    // click into the box, which had the focus already, is the date stored.
    void datesTypedAfterAClickAreStored()
    {
        testsupport::addYear(1, QStringLiteral("2026-2027"), QDate(2026, 6, 1), QDate(2027, 3, 31));
        frmTerms window;
        // The clicks and keys below need a window that is shown and active.
        QVERIFY(testsupport::showActive(&window));
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        window.txtFields[1]->setText(QStringLiteral("First Term"));
        window.txtFields[2]->setText(QStringLiteral("70"));
        const std::pair<QDateEdit*, QString> typed[] = {{window.dtpFrom, QStringLiteral("01/09/2026")},
                                                        {window.dtpTo, QStringLiteral("18/12/2026")}};
        for (const auto& [box, date] : typed) {
            // Day, month and year all differ from both typed dates: 13, 3 and 2019 against 1, 9,
            // 2026 and 18, 12, 2026. A part that the typing missed would therefore be noticed.
            box->setDate(QDate(2019, 3, 13));
            // The box gets the focus before the click, since a click that brings the focus along
            // is another case.
            box->setFocus(Qt::TabFocusReason);
            // The click has to land on the line edit inside the date box, as that is what places
            // the cursor.
            auto* field = box->findChild<QLineEdit*>();
            QVERIFY(field);
            // A click near the end of the year, in the box that has the focus.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));
            QVERIFY(box->hasFocus());
            QTest::keyClicks(box, date);
        }
        QCOMPARE(window.dtpFrom->date(), QDate(2026, 9, 1));
        QCOMPARE(window.dtpTo->date(), QDate(2026, 12, 18));
        window.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The table was empty, so the new term has the id 1.
        const auto stored = school_year::Terms::Find(modMain::gcnMain(), 1);
        QVERIFY(stored);
        QCOMPARE(stored->start, QDate(2026, 9, 1));
        QCOMPARE(stored->end, QDate(2026, 12, 18));
    }

    // The signed-in year is 1 but the edited term belongs to year 2. Its name must be checked
    // against year 2, and the save must not move it to year 1.
    void editKeepsItsOwnYear()
    {
        addTerm(1, QStringLiteral("Mid Term"), 1);
        addTerm(2, QStringLiteral("Second Term"), 2);
        addTerm(3, QStringLiteral("Third Term"), 2);
        frmTerms window;
        testsupport::MessageLog log;
        window.cmdNext_Click();
        QCOMPARE(shownId(window), QStringLiteral("2"));

        window.cmdEdit_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Edit record"));
        window.txtFields[1]->setText(QStringLiteral("third term "));
        window.cmdUpdate_Click(); // taken in the term's own year
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Term Description already exists")});
        QVERIFY(window.isEditing());

        // Cleared so that the next check for no messages covers the coming save alone.
        log.clear();
        // A term does not count as a duplicate of itself, so saving it under an unchanged name
        // goes through.
        window.txtFields[1]->setText(QStringLiteral("Second Term")); // its own name
        window.txtFields[2]->setText(QStringLiteral("45"));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());

        window.cmdEdit_Click();
        window.txtFields[1]->setText(QStringLiteral("Mid Term")); // a name of the signed-in year only
        window.dtpTo->setDate(QDate(2024, 4, 30));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!window.isEditing());
        QCOMPARE(shownId(window), QStringLiteral("2")); // the edited term stays shown

        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT Term, nYearID, TermDays, termEnd FROM Terms WHERE Termid = 2"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Mid Term"));
        QCOMPARE(row.value(1).toInt(), 2);
        // The 45 comes from the save before; the last one changed only the name and the end date
        // and must have kept it.
        QCOMPARE(row.value(2).toInt(), 45);
        QCOMPARE(db::toDate(row.value(3)), QDate(2024, 4, 30));
    }

    // The terms are stored in the order 9, 2, 5 and with gaps, so the walk 2, 5, 9 can only come
    // from sorting by id.
    void navigationWalksIdsInOrder()
    {
        addTerm(9, QStringLiteral("Nine"), 2, 0);
        addTerm(2, QStringLiteral("Two"), 1);
        addTerm(5, QStringLiteral("Five"), 1);
        // addTerm() can store only a number, so NULL is written afterwards. The box must show it
        // as 0.
        modMain::gcnMain().exec(QStringLiteral("UPDATE Terms SET TermDays = NULL WHERE Termid = 9"));
        testsupport::MessageLog log;
        frmTerms window;
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("Two"));
        QCOMPARE(window.dtpFrom->date(), QDate(2024, 1, 2));
        QCOMPARE(window.dtpTo->date(), QDate(2024, 3, 2));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));

        window.cmdNext_Click();
        QCOMPARE(shownId(window), QStringLiteral("5"));
        // The number is the id and not the position: term 5 is the second of three.
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 5 Record"));
        window.cmdNext_Click(); // every year's terms are walked
        QCOMPARE(shownId(window), QStringLiteral("9"));
        QCOMPARE(window.txtFields[2]->text(), QStringLiteral("0")); // no days stored
        window.cmdNext_Click(); // past the last: nothing changes
        QCOMPARE(shownId(window), QStringLiteral("9"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 9 Record"));

        window.cmdFirst_Click();
        // First writes another text than the one shown on opening, "First Record", so the status
        // line tells whether the button or the loading set it.
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Ist Record"));
        window.cmdPrevious_Click(); // before the first: nothing changes
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Ist Record"));
        window.cmdLast_Click();
        QCOMPARE(shownId(window), QStringLiteral("9"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Last Record"));
        window.cmdPrevious_Click();
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 5 Record"));
        QVERIFY(log.messages().isEmpty());
    }

    // The ids shown are 1 on opening, then 3, 2, 1, 2, 3 and 1 again. Keys that move while
    // browsing must do nothing during an entry, where they would throw the typed text away.
    void keysMoveOnlyWhileBrowsing()
    {
        addTerm(1, QStringLiteral("One"), 1);
        addTerm(2, QStringLiteral("Two"), 1);
        addTerm(3, QStringLiteral("Three"), 1);
        frmTerms window;
        window.show();
        QTest::keyClick(&window, Qt::Key_End);
        QCOMPARE(shownId(window), QStringLiteral("3"));
        QTest::keyClick(window.cmdAdd, Qt::Key_Up); // from a control too
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(&window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QTest::keyClick(&window, Qt::Key_Down);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(shownId(window), QStringLiteral("3"));
        QTest::keyClick(&window, Qt::Key_Home);
        QCOMPARE(shownId(window), QStringLiteral("1"));

        // The same keys are sent to the name box in Add and in Edit mode. The id must not change,
        // and Escape must not close the window, as it does at the end of this test once browsing
        // is back.
        for (bool adding : {true, false}) {
            adding ? window.cmdAdd_Click() : window.cmdEdit_Click();
            const QString id = shownId(window);
            for (Qt::Key key : {Qt::Key_End, Qt::Key_Down, Qt::Key_Home, Qt::Key_Escape})
                QTest::keyClick(window.txtFields[1], key);
            QCOMPARE(shownId(window), id);
            QVERIFY(window.isVisible());
            window.cmdCancel_Click(); // back to the first term, nothing written
            QCOMPARE(shownId(window), QStringLiteral("1"));
            QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
            QVERIFY(window.txtFields[1]->isReadOnly());
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 3);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // The first Delete is answered with No and changes nothing. The later ones have no prepared
    // answer and go through.
    void deleteShowsTheLastTerm()
    {
        addTerm(1, QStringLiteral("One"), 1);
        addTerm(2, QStringLiteral("Two"), 1, 33);
        frmTerms window;
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        QCOMPARE(log.messages().first().text, QStringLiteral("Do you Want to Delete(Y/N)"));
        QCOMPARE(log.messages().first().title, QStringLiteral("Delete?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 2);

        window.cmdDelete_Click(); // the first term goes; the last one is shown
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms WHERE Termid = 1")), 0);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record")); // not changed by Delete

        // No term is left to load, so the boxes keep the values of the deleted one.
        window.cmdDelete_Click(); // the last remaining term: its values stay shown
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 0);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("Two"));
        QCOMPARE(window.txtFields[2]->text(), QStringLiteral("33"));
    }

    void twoWorkstationsSavingTheSameNewId()
    {
        addTerm(1, QStringLiteral("First Term"), 1);
        RacingTermsWindow window;
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        enterTerm(window, QStringLiteral("Second Term"), QStringLiteral("40"));
        window.cmdUpdate_Click();
        // The id shown went to another workstation meanwhile: the term takes the next.
        QCOMPARE(log.messages().size(), 0);
        QVERIFY(!window.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms")), 2);
        // The query selects the id and not a count: count() returns its first value, so this
        // checks that the term was stored as 2.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT Termid FROM Terms WHERE Term = 'Second Term'")), 2);
    }

    // Two workstations add a term of one name to one year at the same moment:
    // it is stored once, the other save is refused as a duplicate name.
    void aTermNameStoredOnce()
    {
        // The savers work at the same time, so they need the shared database in place of the one
        // from init().
        testsupport::resetSharedDatabase();
        for (int round = 1; round <= 4; ++round) {
            // Each saver writes the element with its own number, so both results can be read after
            // the run.
            QVector<bool> saved(2);
            const QStringList failures = testsupport::runAtOnce(2, [&](int place) {
                // The ids differ, 10 and 11 in the first round, 20 and 21 in the second. The two
                // terms share only their name and year, so nothing else can be the reason for
                // refusing one.
                const school_year::TermEntry term{round * 10 + place, QStringLiteral("TERM %1").arg(round),
                                                  QDate(2026, 1, 5), QDate(2026, 4, 1), 50};
                saved[place] =
                    school_year::Terms::SaveTerm(modMain::gcnMain(), term, true, 7).outcome == school_year::TermSave::Saved;
            });
            // Two empty strings: neither saver failed with an error, so the loser was refused in
            // the regular way.
            QCOMPARE(failures, QStringList(2));
            QCOMPARE(saved.count(true), 1);
            // Each round adds one name and one row, so the count equals the number of the round,
            // up to 4.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Terms WHERE nYearID = 7")), round);
        }
    }
};

} // namespace tst_terms

SCHOOL_TEST_MAIN(tst_terms::TermsTest)
#include "tst_terms.moc"
