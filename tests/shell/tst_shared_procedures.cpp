/*
 * Pins down the procedures that the windows share: key filters, focus moves, number formatting,
 * quoting, lookups, deletion, error texts, grid highlighting and the named commands. The tests
 * call them directly, and each starts from a database that has just been reset. Several of these
 * procedures report trouble in a message box and not through their result, so the tests put a
 * testsupport::MessageLog in place first and then check both the value returned and what was, or
 * was not, said.
 */
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/key_filter.h"
#include "shell/data_environment.h"
#include "shell/dbase.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QTableWidget>
#include <QtTest>

namespace tst_shared_procedures {

using namespace modMain;

class SharedProceduresTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and also before each data row, so tests can use
    // the same ids, such as 5 and 7 in UserTypes, without clashing.
    void init() { testsupport::resetDatabase(); }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("key");
        // What the box holds before the key is pressed. Only the signed filter is given it.
        QTest::addColumn<QString>("text");
        // The key code that is passed on; 0 means the key is swallowed.
        QTest::addColumn<int>("result");
        QTest::newRow("numeric digit") << "numeric" << int('7') << "" << int('7');
        // NumericKeyFilter sees the key alone and cannot know that a point is already there, so it
        // lets the second one through. The signed filter gets the text and refuses it.
        QTest::newRow("numeric second point") << "numeric" << int('.') << "1.5" << int('.');
        QTest::newRow("numeric blank") << "numeric" << int(' ') << "" << int(' ');
        QTest::newRow("numeric minus refused") << "numeric" << int('-') << "" << 0;
        QTest::newRow("numeric letter refused") << "numeric" << int('a') << "" << 0;
        QTest::newRow("numeric enter") << "numeric" << 13 << "" << 13;
        QTest::newRow("signed backspace") << "signed" << 8 << "-1.5" << 8;
        // The filter looks for a sign in the text and knows nothing of the cursor: a minus passes
        // while the box holds "12" and is refused once it holds "-12".
        QTest::newRow("signed first minus") << "signed" << int('-') << "12" << int('-');
        QTest::newRow("signed second minus") << "signed" << int('-') << "-12" << 0;
        // Either sign blocks the other, so a plus is refused after a minus too.
        QTest::newRow("signed plus after a sign") << "signed" << int('+') << "-1" << 0;
        QTest::newRow("signed second point") << "signed" << int('.') << "1.2" << 0;
        // The result is 1 and not 0: the key is not swallowed, but code 1 is a control character
        // that puts nothing into the box.
        QTest::newRow("signed letter inserts nothing") << "signed" << int('x') << "" << 1;
        QTest::newRow("signed comma") << "signed" << int(',') << "" << 0;
        QTest::newRow("upper small a") << "upper" << int('a') << "" << int('A');
        // 0xe9 is a small e with an acute accent in Latin-1 and 0xc9 its capital, so raising to
        // upper case is not limited to ASCII.
        QTest::newRow("upper accented") << "upper" << 0xe9 << "" << 0xc9;
        QTest::newRow("upper digit") << "upper" << int('5') << "" << int('5');
    }
    void keyFilters()
    {
        QFETCH(QString, filter);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, result);
        int got = -1;
        if (filter == QLatin1String("numeric"))
            got = NumericKeyFilter(key);
        else if (filter == QLatin1String("signed"))
            got = SignedNumberKeyFilter(key, text);
        else
            got = UpperKey(key);
        QCOMPARE(got, result);
    }

    void keyFilterAttachedToABox()
    {
        QLineEdit box;
        ui::attachKeyFilter(&box, [](int key) { return UpperKey(key); });
        // The box is captured by reference so that its text is read at each key press. A copy of
        // the text taken here would stay empty, and a second sign would pass.
        ui::attachKeyFilter(&box, [&box](int key) { return SignedNumberKeyFilter(key, box.text()); });
        // The 1 goes in. The small a becomes A in the first filter and is turned away by the
        // second. The first minus finds no sign in "1" and goes in, as does the 2. The last minus
        // meets "1-2" and is refused.
        for (int key : {int('1'), int('a'), int('-'), int('2'), int('-')})
            ui::typeKey(&box, key);
        QCOMPARE(box.text(), QStringLiteral("1-2"));

        // Each filter works on what the one before it returned.
        QLineEdit chained;
        // The a becomes b here, and the next filter turns b into 0, so nothing is typed. With the
        // two filters in reverse order a b would appear. The c passes both unchanged.
        ui::attachKeyFilter(&chained, [](int key) { return key == 'a' ? int('b') : key; });
        ui::attachKeyFilter(&chained, [](int key) { return key == 'b' ? 0 : key; });
        ui::typeKey(&chained, 'a');
        ui::typeKey(&chained, 'c');
        QCOMPARE(chained.text(), QStringLiteral("c"));
    }

    void enterProcedures()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        // A widget has the application's focus only while its window is active, so the comparisons
        // below have to wait for that.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        int key = 13;
        // Takes the key by reference and changes it: 13 comes back as 1, the same code the signed
        // filter returns for a letter that inserts nothing.
        EnterToFocus(key, second);
        QCOMPARE(key, 1);
        QCOMPARE(QApplication::focusWidget(), second);
        first->setFocus();
        // Unlike EnterToFocus it is told no target and follows the tab order, which here is the
        // order in which the two boxes were created.
        EnterToTab(13);
        QCOMPARE(QApplication::focusWidget(), second);
        second->setText(QStringLiteral("12.345"));
        // The third decimal is rounded and not cut off: 12.345 becomes 12.35. Text that is no
        // number is left as typed, as the "abc" below shows, and does not turn into a zero.
        FormatTwoDecimals(second);
        QCOMPARE(second->text(), QStringLiteral("12.35"));
        second->setText(QStringLiteral("abc"));
        FormatTwoDecimals(second);
        QCOMPARE(second->text(), QStringLiteral("abc"));
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("quotedTrimmed");
        QTest::newRow("apostrophe") << "O'Neil" << "O''Neil" << "O''Neil";
        // Only the trimming version drops the blanks at both ends. Neither one puts quotes around
        // the text, so that is left to whoever builds the statement.
        QTest::newRow("blanks around") << "  O'Neil " << "  O''Neil " << "O''Neil";
        // Each apostrophe is doubled on its own, so two become four. Text that is already quoted
        // would be doubled again, which is why it must pass through here just once.
        QTest::newRow("two apostrophes") << "''" << "''''" << "''''";
        QTest::newRow("none") << "plain" << "plain" << "plain";
    }
    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QFETCH(QString, quotedTrimmed);
        QCOMPARE(SqlQuote(text), quoted);
        QCOMPARE(SqlQuoteTrim(text), quotedTrimmed);
    }

    void dateKey()
    {
        // Month and day are padded to two digits, so 9 January 1999 gives 19990109, and keys
        // compared as text fall in the order of their dates.
        QCOMPARE(DateKey(QDate(2006, 12, 4)), QStringLiteral("20061204"));
        QCOMPARE(DateKey(QDate(1999, 1, 9)), QStringLiteral("19990109"));
        testsupport::MessageLog log;
        // A null date gives an empty key and one message, so a caller has to be ready for the
        // empty string.
        QCOMPARE(DateKey(QDate()), QString());
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("HALVERIN"));
    }

    void lookups()
    {
        db::Database& database = gcnMain();
        // The id is chosen to be too large for a signed 16-bit number, in which 40000 would turn
        // into -25536.
        testsupport::addYear(40000, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        database.exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {7, QStringLiteral("O'HARA")});
        testsupport::MessageLog log;
        // Ids above 32767 come back whole; blanks and letter case of the key do not matter.
        QCOMPARE(LookupInt(gcnMain(), QStringLiteral("AcademicYear"), QStringLiteral("nYearID"), QStringLiteral("speriod"),
                           QStringLiteral(" 2006-2007 ")),
                 40000);
        QCOMPARE(LookupInt(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"), QStringLiteral("Type"),
                           QStringLiteral("o'hara")),
                 7);
        // A key that is not found gives 0, and LookupString gives an empty string; neither is
        // reported. A caller therefore cannot tell a missing row from a stored 0.
        QCOMPARE(LookupInt(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"), QStringLiteral("Type"),
                           QStringLiteral("nobody")),
                 0);
        QCOMPARE(LookupString(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Type"), QStringLiteral("Typeid"), 7),
                 QStringLiteral("O'HARA"));
        QCOMPARE(LookupString(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Type"), QStringLiteral("Typeid"), 99),
                 QString());
        QVERIFY(log.messages().isEmpty());
        // The Type column is left out, so it is null for user 3. A row that is found with a null
        // in it gives the same empty string as a missing row, but with a message.
        gcnMain().exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd) VALUES (3, 'x', 'y')"));
        QCOMPARE(LookupString(gcnMain(), QStringLiteral("Users"), QStringLiteral("Type"), QStringLiteral("uid"), 3), QString());
        QCOMPARE(log.messages().size(), 1); // a null found is reported
        log.clear();
        QVERIFY(RecordExists(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Type"), QStringLiteral("O'Hara ")));
        // Letter case and outer blanks are overlooked, but not the apostrophe: OHARA is another
        // entry than O'HARA.
        QVERIFY(!RecordExists(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Type"), QStringLiteral("OHARA")));
        QCOMPARE(MaxValue(gcnMain(), QStringLiteral("Terms"), QStringLiteral("Termid")), 0); // an empty table
        QCOMPARE(MaxValue(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid")), 7);
        QVERIFY(log.messages().isEmpty());

        // A name that is not a name is refused before it reaches the database.
        QCOMPARE(LookupInt(gcnMain(), QStringLiteral("Users; DROP TABLE menu"), QStringLiteral("uid"), QStringLiteral("uName"),
                           QStringLiteral("x")),
                 0);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        // The table still has its rows, so the DROP after the semicolon was not carried out.
        QVERIFY(testsupport::count(QStringLiteral("SELECT count(*) FROM menu")) > 0);
    }

    void deleteRecord()
    {
        gcnMain().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (5, 'CLERK')"));
        testsupport::MessageLog log;
        // No row has this id. Deleting nothing is not an error, so nothing is said.
        DeleteRecord(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"), 99);
        QVERIFY(log.messages().isEmpty());
        DeleteRecord(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"), 5);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes WHERE Typeid = 5")), 0);
        // A statement that fails ends in a message and not in an exception, so the caller learns
        // nothing from the call itself.
        DeleteRecord(gcnMain(), QStringLiteral("NoSuchTable"), QStringLiteral("id"), 1);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Unable to Delete Record")});
    }

    // The windows deleting through it (Subjects, Rooms) are heard by the
    // lists of their table elsewhere once the deletion is committed; a
    // deletion that failed is not heard of.
    void deleteRecordIsAnnounced()
    {
        gcnMain().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (5, 'CLERK')"));
        testsupport::MessageLog log;
        // Made before the deletion, as a spy records only what is emitted after it was connected.
        QSignalSpy announced(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        DeleteRecord(gcnMain(), QStringLiteral("UserTypes"), QStringLiteral("Typeid"), 5);
        QCOMPARE(announced.size(), 1);
        // The first argument of the first signal: listeners are told the name of the table, by
        // which they can decide whether it concerns them.
        QCOMPARE(announced.first().first().toString(), QStringLiteral("UserTypes"));
        announced.clear();
        DeleteRecord(gcnMain(), QStringLiteral("NoSuchTable"), QStringLiteral("id"), 1);
        QVERIFY(announced.isEmpty());
    }

    void showDbErrorTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("no current row") << int(db::DbError::Kind::NoCurrentRow) << 3021
                                        << "Some Data is Not Present,Try After Inserting all Data"
                                        << int(ui::MsgIcon::Critical);
        QTest::newRow("duplicate") << int(db::DbError::Kind::DuplicateKey) << db::DbError::DuplicateKeyNumber
                                   << "You are trying to Save Duplicate  Data,Verify Data !" << int(ui::MsgIcon::Critical);
        // The number and the text are those of the duplicate above; only the kind differs, and the
        // user is told the same.
        QTest::newRow("another integrity rule") << int(db::DbError::Kind::IntegrityRule) << db::DbError::DuplicateKeyNumber
                                                << "You are trying to Save Duplicate  Data,Verify Data !"
                                                << int(ui::MsgIcon::Critical);
        QTest::newRow("value too long") << int(db::DbError::Kind::ValueTooLong) << 22001
                                        << "The text entered is too long for its field." << int(ui::MsgIcon::Critical);
        // An error of no special kind is shown as its number and its own text, 42 and "something
        // failed", and as information, not as critical.
        QTest::newRow("other") << int(db::DbError::Kind::Other) << 42 << "42 something failed"
                               << int(ui::MsgIcon::Information);
        // Number 0 means that nothing went wrong. The error built in the test carries a text all
        // the same, and still no box may appear.
        QTest::newRow("no error") << int(db::DbError::Kind::Other) << 0 << "" << 0;
    }
    void showDbErrorTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(int, icon);
        testsupport::MessageLog log;
        ShowDbError(db::DbError(db::DbError::Kind(kind), number, QStringLiteral("something failed")));
        if (text.isEmpty()) {
            QVERIFY(log.messages().isEmpty());
            return;
        }
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.last(), text);
        QCOMPARE(int(log.messages().first().icon), icon);
        // The comparison is exact, and the title here is in mixed case, whereas DateKey uses
        // HALVERIN.
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
    }

    // Another workstation's lock that outlasted every retry is told in words,
    // the driver's own kept for the details.
    void showDbErrorOfALastingLock()
    {
        testsupport::MessageLog log;
        // The driver's error is built by hand, so no second connection has to hold a real lock
        // until the retries run out.
        ShowDbError(db::DbError::fromSql(
            QSqlError(QString(), QStringLiteral("database is locked"), QSqlError::StatementError, QStringLiteral("5"))));
        QCOMPARE(log.texts(), QStringList{QString::fromLatin1(db::kLastingLockMessage)});
        QCOMPARE(log.messages().first().details, QStringLiteral("database is locked"));
    }

    void gridHighlightKeepsOneRow()
    {
        QTableWidget grid(4, 3);
        GridClearHighlight(&grid); // nothing highlighted yet: nothing happens
        grid.setCurrentCell(1, 2);
        // Starting from cell (1, 2), the row's text turns white and the current cell moves to
        // column 0. The grid was made without items, so the highlighting has to create them before
        // item(1, 1) can be asked for its colour.
        GridHighlightRow(&grid);
        QCOMPARE(grid.item(1, 1)->foreground().color(), QColor(Qt::white));
        QCOMPARE(grid.currentColumn(), 0);
        // Works on the row remembered from the last highlighting and not on the current one, so it
        // is called before the next row is highlighted; row 1 goes back to black and only row 2
        // ends up white.
        GridClearHighlight(&grid);
        grid.setCurrentCell(2, 0);
        GridHighlightRow(&grid);
        QCOMPARE(grid.item(1, 1)->foreground().color(), QColor(Qt::black));
        QCOMPARE(grid.item(2, 1)->foreground().color(), QColor(Qt::white));
        grid.setRowCount(2); // the remembered row is gone
        // Row 2 was highlighted last, but only rows 0 and 1 are left. The call has to get by
        // without the items that went with the row.
        GridClearHighlight(&grid);
    }

    void workingDateInStatusBar()
    {
        // ShowCurrentDate takes no argument and reaches the main window by itself, so one has to
        // exist before the call.
        shell::mdiORVIK main;
        // With 5 March the order of day and month shows: a panel with the month first would read
        // 03/05/2007.
        gdWorkingDate = QDate(2007, 3, 5);
        ShowCurrentDate();
        QCOMPARE(main.statusPanelText(5), QStringLiteral("05/03/2007"));
    }

    void dBaseExecQuery()
    {
        shell::dBase dbase;
        testsupport::MessageLog log;
        // Id 1 is taken after a reset, so the insert fails. ExecQuery then returns false and also
        // shows a message.
        QVERIFY(dbase.ExecQuery(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {1, "X"}) == false);
        QCOMPARE(log.messages().size(), 1); // the duplicate of the seeded administrators' type
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::None);
        log.clear();
        QVERIFY(dbase.ExecQuery(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {2, "Y"}));
        QVERIFY(dbase.ExecQuery(QStringLiteral("SELECT * FROM UserTypes")));
        QVERIFY(log.messages().isEmpty());
        // Id 2 was used just above. SQLInsert returns false as ExecQuery does, but says nothing,
        // so telling the user is left to its caller.
        QVERIFY(!dbase.SQLInsert(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {2, "Z"}));
        QVERIFY(log.messages().isEmpty());
    }

    void dataEnvironmentCommands()
    {
        // Fixes the number of named commands; adding or removing one has to change this line too.
        QCOMPARE(DatEnv::commandNames().size(), 21);
        // The query comes back already executed, so next() can be called at once. It finds nothing
        // because a reset database has no academic years.
        QSqlQuery years = DatEnv::run(QStringLiteral("cmdAcadYr"));
        QVERIFY(!years.next());
        // An unknown name throws and shows no message of its own accord here, unlike the lookups
        // above, which answer a bad name with a box and an empty result.
        QVERIFY_THROWS_EXCEPTION(db::DbError, DatEnv::run(QStringLiteral("NoSuchCommand")));
    }
};

} // namespace tst_shared_procedures

SCHOOL_TEST_MAIN(tst_shared_procedures::SharedProceduresTest)
#include "tst_shared_procedures.moc"
