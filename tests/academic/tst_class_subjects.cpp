/*
 * Drives the class subjects window against a freshly reset database and checks what its grid
 * shows, what it reports and what ends up in ClassSubjects. The usual path is to choose a class,
 * fill the editor line, press Enter in the hours box so the line becomes a grid row, then call
 * cmdOprn_Click(0) to save, and afterwards read the table back by SQL. The helpers at the top
 * write fixture rows and work the window's boxes, while a MessageLog collects the messages shown.
 * The class must be chosen before subjects are entered, and a save for a class with a defined week
 * succeeds only if the hours fill that week exactly.
 */
#include "academic/class_subjects_window.h"
#include "platform/db/database.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_class_subjects {

using academic::frmClassSubject;

namespace {

// Fixtures are written through modMain::gcnMain(), the same connection the tests use when they
// read stored rows back.
void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Periods and days are QVariants so that a test class can hold a database null there, as NURSERY
// does for its periods. The level is the same for all the classes, since no test here varies it.
void addClass(int id, const QString& name, const QVariant& periods, const QVariant& days, bool hasGroups = false)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays, nHasGroup) "
                        "VALUES (?, ?, 1, ?, ?, ?)"),
         {id, name, periods, days, hasGroups ? 1 : 0});
}

// A mainId of 0 makes a subject of its own; another value makes it a sub-subject of the subject
// with that id. The short name is the first three characters, so MATHS gets MAT.
void addSubject(int id, const QString& name, int mainId = 0)
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"),
         {id, name, name.left(3), mainId});
}

// Writes a row straight to the table, past the window and its weekly check, so a test can start
// from a list the window itself would refuse, such as one subject with a single hour. The
// double-period, break and daily-must columns are not named and take whatever the table gives
// them.
void addStored(int year, int classId, int group, int subject, double hours)
{
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {year, classId, group, subject, hours});
}

// Setting the index alone is enough to make the window load the class, as the tests read the grid
// right afterwards. A name that is not in the list gives index -1, which leaves no class chosen
// instead of failing here.
void chooseClass(frmClassSubject& window, const QString& name)
{
    window.dbcClass->setCurrentIndex(window.dbcClass->findText(name));
}

// Returns the names in list order, so a comparison checks the sorting as well as the contents.
QStringList offered(const frmClassSubject& window)
{
    QStringList names;
    for (int i = 0; i < window.dbcSubject->count(); ++i)
        names << window.dbcSubject->itemText(i);
    return names;
}

// Chooses the subject in the editor line with its double-period flag and count.
void chooseSubject(frmClassSubject& window, const QString& subject, bool doubles, const QString& pairs)
{
    // The subject must still be on offer: one already in the grid has left the list, findText then
    // gives -1 and nothing is chosen.
    window.dbcSubject->setCurrentIndex(window.dbcSubject->findText(subject));
    window.chkYesNo->setChecked(doubles);
    window.txtNos->setText(pairs);
}

// Fills the editor line and presses Enter in the hours box. An empty count
// means no double periods, an empty break number not after a break.
void enter(frmClassSubject& window, const QString& subject, const QString& hours, const QString& pairs = QString(),
           const QString& breakNo = QString(), bool daily = false)
{
    // The double-period flag is derived from the count, so this helper cannot produce a ticked
    // flag without a count. Tests that need that combination call chooseSubject themselves.
    chooseSubject(window, subject, !pairs.isEmpty(), pairs);
    window.chkBreak->setChecked(!breakNo.isEmpty());
    // With no break number given, the box keeps what it held before. storedRowValues relies on
    // this to leave a 3 in the box while the flag is cleared.
    if (!breakNo.isEmpty())
        window.txtAfterBreakNo->setText(breakNo);
    window.chkDailyMust->setChecked(daily);
    window.txtHour->setText(hours);
    ui::typeKey(window.txtHour, 13);
}

// A missing item reads as an empty string, just like an empty cell, so a test that must tell an
// absent row from an emptied one has to check rowCount too.
QString cell(const frmClassSubject& window, int row, int column)
{
    const QTableWidgetItem* item = window.flxSubject->item(row, column);
    return item ? item->text() : QString();
}

// The condition is pasted into the statement and its values are bound through params. Without a
// condition it counts the whole table, across years, classes and groups, which lets a test prove
// that nothing extra was written.
int storedCount(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {})
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE %1").arg(where), params);
}

} // namespace

// Qt Test calls the private slots by itself: init runs before each test function and again before
// each data row, and a slot ending in _data supplies the rows for the test of the same name. No
// test can therefore rely on rows or windows left by another.
class ClassSubjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        // Rows meant for the window have to be stored under year 3; groupsAndYearsKeepTheirRows
        // adds one under year 2 to show that it is left alone.
        modMain::gnYearId = 3;
        addClass(1, QStringLiteral("V"), 8, 5);            // 20 periods a week
        addClass(2, QStringLiteral("XI"), 8, 5, true);
        addClass(3, QStringLiteral("Children's Class"), 6, 3); // 6 periods a week
        // A typed null, not 0: this class has no number of periods, so there is no week to compare
        // a total with.
        addClass(4, QStringLiteral("NURSERY"), QVariant(QMetaType(QMetaType::Int)), 5);
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')"));
        // The links go in with the higher group id first, so a list that merely followed insertion
        // order would start with ARTS and fail the group test.
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 2), (2, 1)"));
        const char* names[] = {"ENGLISH", "MATHS", "SCIENCE", "HISTORY", "ART", "MUSIC"};
        // Ids follow the order of the array, from 1 for ENGLISH to 6 for MUSIC. The tests use
        // these numbers directly in their SQL, so reordering the names breaks them.
        for (int i = 0; i < 6; ++i)
            addSubject(i + 1, QString::fromLatin1(names[i]));
        addSubject(20, QStringLiteral("ALGEBRA"), 2); // a sub-subject is never offered
    }

    void reachableByName()
    {
        // The window is asked for by the text of its class name, and the cast proves that the
        // registry returned that very type. The test deletes the window itself.
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmClassSubject"));
        QVERIFY(qobject_cast<frmClassSubject*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Class Subjects"));
        delete window;
    }

    // Class V has 8 periods a day on 5 days: (8 - 4) x 5 = 20 periods a week to fill.
    void weeklyCapacity_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("storedTotal"); // the hours as the check read them
        // The spelling is part of the expected text, since messages are compared character for
        // character.
        const QString saved = QStringLiteral("Record updated succeesfully.");
        const QString less = QStringLiteral("Total periods/week is less than pre-defined periods!!!");
        // The refusals say how big the week is and where it is set.
        const QString weekOfV = QStringLiteral("\nThese subjects take %1 periods a week, and the week of V holds exactly 20: "
                                               "its 8 periods a day less 4, times its 5 days, as set under Setup, Class.");
        // 5 + 5 + 4 + 3 + 3 = 20 fills the week of V. The next two rows change one subject by one
        // hour, to 19 and 21, to show that both sides of the limit are refused and with different
        // messages.
        QTest::newRow("exactly full") << "V" << QStringList{"5", "5", "4", "3", "3"} << saved << 20.0;
        QTest::newRow("one short") << "V" << QStringList{"5", "5", "4", "3", "2"} << less + weekOfV.arg(19) << 0.0;
        QTest::newRow("one over") << "V" << QStringList{"5", "5", "5", "3", "3"}
                                  << "Check total periods/week !" + weekOfV.arg(21) << 0.0;
        QTest::newRow("one subject fills it") << "V" << QStringList{"20"} << saved << 20.0;
        // 3 + 3 + .5 = 6.5, which rounds to the even 6; the half is stored as typed.
        QTest::newRow("half rounds down to even") << "Children's Class" << QStringList{"3", "3", ".5"} << saved << 6.5;
        // 5.5 rounds up to 6, then 6.5 down to 6.
        QTest::newRow("each sum rounds to even") << "Children's Class" << QStringList{"5", ".5", ".5"} << saved << 6.0;
        // With the number of periods null, a total of 2 is saved although it would fill no week of
        // the other classes.
        QTest::newRow("class without periods") << "NURSERY" << QStringList{"2"} << saved << 2.0;
    }
    void weeklyCapacity()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, hours);
        QFETCH(QString, message);
        QFETCH(double, storedTotal);
        // Each class starts with MUSIC at 1 hour under group 0. After a refused save this row must
        // still be there, and after a good one it must be gone.
        for (int classId = 1; classId <= 4; ++classId)
            addStored(3, classId, 0, 6, 1); // the list a refused save leaves in place
        frmClassSubject window;
        chooseClass(window, className);
        // RemoveSubjectRow works on the current row, so the cell has to be set first. Left in the
        // grid, MUSIC would add its hour to the total, and the exactly full case would come to 21.
        window.flxSubject->setCurrentCell(0, 0);
        window.RemoveSubjectRow();
        const QStringList names{"ENGLISH", "MATHS", "SCIENCE", "HISTORY", "ART"};
        for (int i = 0; i < hours.size(); ++i)
            enter(window, names.at(i), hours.at(i));
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{message});
        const QVariantList classId{window.dbcClass->currentData()};
        // A storedTotal of 0 marks a case that must be refused. In the accepted cases the row
        // count shows that the old list was replaced, not added to, and the sum shows that the
        // hours were stored unrounded: 3 + 3 + .5 stays 6.5 although the check counted it as 6.
        if (storedTotal > 0) {
            QCOMPARE(log.messages().first().title, QStringLiteral("CLASS SUBJECT"));
            QCOMPARE(storedCount(QStringLiteral("nclassid = ?"), classId), int(hours.size()));
            QCOMPARE(modMain::gcnMain()
                         .scalar(QStringLiteral("SELECT sum(hoursperweek) FROM ClassSubjects WHERE nclassid = ?"), classId)
                         .toDouble(),
                     storedTotal);
        } else {
            QCOMPARE(storedCount(QStringLiteral("nclassid = ?"), classId), 1);
            QCOMPARE(storedCount(QStringLiteral("nclassid = ? AND nsubjectid = 6"), classId), 1);
        }
    }

    void editorChecks_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<bool>("doubles");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("message"); // empty: the row is added
        // A pair takes two periods, so the pairs need twice their number in hours: 2 pairs take 4
        // of 5 and fit, 3 pairs would take 6 and do not. With 7 hours the same 3 pairs fit, and 17
        // pairs take 34 of the 35 hours allowed.
        QTest::newRow("5 hours, 2 pairs") << "5" << true << "2" << "";
        QTest::newRow("5 hours, 3 pairs") << "5" << true << "3" << "Enter No:of pairs";
        QTest::newRow("7 hours, 3 pairs") << "7" << true << "3" << "";
        QTest::newRow("no count") << "5" << true << "" << "Enter No:of Double Periods";
        QTest::newRow("count 0") << "5" << true << "0" << "Enter No:of Double Periods";
        QTest::newRow("36 hours") << "36" << false << "" << "Max 35 Hrs.";
        QTest::newRow("35 hours") << "35" << true << "17" << "";
        QTest::newRow("no hours") << "" << false << "" << "Invalid input for hours/week.";
        QTest::newRow("hours 0") << "0" << false << "" << "Invalid input for hours/week.";
    }
    void editorChecks()
    {
        QFETCH(QString, hours);
        QFETCH(bool, doubles);
        QFETCH(QString, pairs);
        QFETCH(QString, message);
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        testsupport::MessageLog log;
        // The boxes are filled without the enter helper because the "no count" case needs the flag
        // ticked while the count is empty.
        chooseSubject(window, QStringLiteral("MATHS"), doubles, pairs);
        window.txtHour->setText(hours);
        ui::typeKey(window.txtHour, 13);
        if (message.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            QCOMPARE(window.flxSubject->rowCount(), 1);
            QCOMPARE(cell(window, 0, frmClassSubject::HoursColumn), hours);
            // A subject that has become a row is no longer offered, which keeps it from being
            // entered twice, and the hours box is emptied for the next subject.
            QVERIFY(!offered(window).contains(QStringLiteral("MATHS")));
            QVERIFY(window.txtHour->text().isEmpty());
        } else {
            // Comparing the whole list of texts also proves that one message was shown and that
            // checking stopped at the first fault.
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(window.flxSubject->rowCount(), 0);
        }
    }

    void subjectMustBeChosen()
    {
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        testsupport::MessageLog log;
        // Only the hours are filled in, so the missing subject is what the window has to report.
        window.txtHour->setText(QStringLiteral("5"));
        ui::typeKey(window.txtHour, 13);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Select subject from list")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Class-Subjects"));
    }

    // What a row holds in the table: the numbers only where their flag is "Yes".
    void storedRowValues()
    {
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        // The order is by name, not by id, and ALGEBRA would come second if sub-subjects were
        // listed.
        QCOMPARE(offered(window), (QStringList{"ART", "ENGLISH", "HISTORY", "MATHS", "MUSIC", "SCIENCE"}));
        // MATHS with 6 hours and ENGLISH with 14 make the 20 periods that V needs; with any other
        // total the save below would be refused and there would be no rows to read.
        enter(window, QStringLiteral("MATHS"), QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("2"), true);
        QCOMPARE(cell(window, 0, frmClassSubject::DoubleColumn), QStringLiteral("Yes         2"));
        QCOMPARE(cell(window, 0, frmClassSubject::BreakColumn), QStringLiteral("Yes     2"));
        // The break number and daily-must stay for the next row; here the flag is cleared.
        window.txtAfterBreakNo->setText(QStringLiteral("3"));
        enter(window, QStringLiteral("ENGLISH"), QStringLiteral("14"), QString(), QString(), false);
        QCOMPARE(cell(window, 1, frmClassSubject::DoubleColumn), QStringLiteral("No            "));
        QCOMPARE(cell(window, 1, frmClassSubject::BreakColumn), QStringLiteral("No    3"));
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});

        QSqlQuery rows = modMain::gcnMain().exec(
            QStringLiteral("SELECT nsubjectid, hoursperweek, doubleperiods, doublenos, afterbreak, nWhichBreak, IsMust, "
                           "nyearid, ngroupid FROM ClassSubjects WHERE nclassid = 1 ORDER BY nsubjectid"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 1); // ENGLISH
        QCOMPARE(rows.value(1).toDouble(), 14.0);
        // These columns are the double-period flag and count, the break flag and number, and
        // daily-must. The grid shows "No    3" for ENGLISH, yet the break number is stored as 0
        // because its flag is off.
        for (int column = 2; column <= 6; ++column)
            QCOMPARE(rows.value(column).toInt(), 0);
        QCOMPARE(rows.value(7).toInt(), 3);
        QCOMPARE(rows.value(8).toInt(), 0);
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), 2); // MATHS
        QCOMPARE(rows.value(1).toDouble(), 6.0);
        QCOMPARE(rows.value(2).toInt(), 1);
        QCOMPARE(rows.value(3).toInt(), 2);
        QCOMPARE(rows.value(4).toInt(), 1);
        QCOMPARE(rows.value(5).toInt(), 2);
        QCOMPARE(rows.value(6).toInt(), 1);
        QVERIFY(!rows.next());

        // Loaded again, edited by a double-click and added back unchanged.
        frmClassSubject again;
        chooseClass(again, QStringLiteral("V"));
        // A loaded row pads the break number with more blanks than an entered one, nine against
        // five, so the two texts are not interchangeable in comparisons.
        QCOMPARE(cell(again, 1, frmClassSubject::BreakColumn), QStringLiteral("Yes         2"));
        QCOMPARE(cell(again, 1, frmClassSubject::MustColumn), QStringLiteral("Yes"));
        again.flxSubject->setCurrentCell(1, 1);
        // The double-click carries the row back into the editor line. Pressing Enter afterwards
        // must bring the grid back to two rows, not three, so the edited row may not stay behind
        // as a duplicate.
        again.flxSubject_DblClick();
        QCOMPARE(again.dbcSubject->currentText(), QStringLiteral("MATHS"));
        QVERIFY(again.chkYesNo->isChecked());
        QCOMPARE(again.txtNos->text(), QStringLiteral("2"));
        QCOMPARE(again.txtAfterBreakNo->text(), QStringLiteral("2"));
        QCOMPARE(again.txtHour->text(), QStringLiteral("6"));
        ui::typeKey(again.txtHour, 13);
        QCOMPARE(again.flxSubject->rowCount(), 2);
        // The log keeps adding up, so it is emptied before the second save; otherwise the
        // comparison would also see the first message.
        log.clear();
        again.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});
        QCOMPARE(storedCount(QStringLiteral("nsubjectid = 2 AND afterbreak = 1 AND nWhichBreak = 2 AND doublenos = 2")), 1);
    }

    // The grid heads its columns itself, each heading whole over the values it
    // names, for a row entered and for the row loaded after its save.
    void gridHeadsItsColumns()
    {
        // Returns one "heading: value" text per column, or an empty list if the header is hidden.
        // A column narrower than its heading needs adds a "cut" entry, which makes the comparison
        // fail and names the column. The blanks in the cells are collapsed because entered and
        // loaded rows are padded differently.
        auto headedCells = [](const frmClassSubject& window, int row) {
            const QHeaderView* header = window.flxSubject->horizontalHeader();
            QStringList named;
            if (!header->isVisibleTo(&window))
                return named;
            for (int column = frmClassSubject::NameColumn; column < frmClassSubject::SpareColumn; ++column) {
                const QString heading = window.flxSubject->horizontalHeaderItem(column)->text();
                if (header->sectionSize(column) < header->sectionSizeHint(column))
                    named << heading + QStringLiteral(" cut");
                named << heading + QStringLiteral(": ") + cell(window, row, column).simplified();
            }
            return named;
        };
        const QStringList maths{"Subjects / Activities: MATHS", "Double Periods: Yes 2", "After Break ?: Yes 3",
                                "Periods/Week: 6", "Daily Must?: Yes"};
        frmClassSubject window;
        // The window is shown before the measuring so that the header is laid out and its section
        // sizes mean something.
        window.show();
        chooseClass(window, QStringLiteral("V"));
        enter(window, QStringLiteral("MATHS"), QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("3"), true);
        QCOMPARE(headedCells(window, 0), maths);
        enter(window, QStringLiteral("ENGLISH"), QStringLiteral("14"));
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});

        frmClassSubject again;
        again.show();
        chooseClass(again, QStringLiteral("V"));
        // ENGLISH comes first after loading, so MATHS, entered as row 0, is now row 1.
        QCOMPARE(cell(again, 1, frmClassSubject::NameColumn), QStringLiteral("MATHS"));
        QCOMPARE(headedCells(again, 1), maths);
    }

    void removeAndSave()
    {
        addStored(3, 1, 0, 1, 20);
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        QCOMPARE(cell(window, 0, frmClassSubject::NameColumn), QStringLiteral("ENGLISH"));
        window.flxSubject->setCurrentCell(0, 0);
        window.RemoveSubjectRow(); // the only row: emptied, still numbered 1
        QCOMPARE(window.flxSubject->rowCount(), 1);
        QCOMPARE(cell(window, 0, 0), QStringLiteral("1"));
        QVERIFY(cell(window, 0, frmClassSubject::NameColumn).isEmpty());
        testsupport::MessageLog log;
        // The grid still has one row, but it names no subject, so there is nothing to save and the
        // stored ENGLISH row must survive.
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Sorry No Transaction to Save")});
        QCOMPARE(storedCount(), 1);

        // The list of subjects is refilled when it drops down; the test calls that handler itself
        // because it never opens the list.
        window.dbcSubject_DropDown(); // the removed subject is offered again
        QVERIFY(offered(window).contains(QStringLiteral("ENGLISH")));
        // The emptied row stays at index 0, so HISTORY becomes row 1 and ART row 2. Removing row 1
        // moves ART up, and its number has to change from 3 to 2. ART with 12 and MUSIC with 8
        // then fill the 20 periods, and the empty row is skipped by the save.
        enter(window, QStringLiteral("HISTORY"), QStringLiteral("8"));
        enter(window, QStringLiteral("ART"), QStringLiteral("12"));
        QCOMPARE(cell(window, 1, 0), QStringLiteral("2"));
        window.flxSubject->setCurrentCell(1, 0);
        window.RemoveSubjectRow();
        QCOMPARE(cell(window, 1, frmClassSubject::NameColumn), QStringLiteral("ART"));
        QCOMPARE(cell(window, 1, 0), QStringLiteral("2")); // renumbered
        enter(window, QStringLiteral("MUSIC"), QStringLiteral("8"));
        log.clear();
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});
        QCOMPARE(storedCount(), 2);
        QCOMPARE(storedCount(QStringLiteral("nsubjectid IN (5, 6)")), 2);
    }

    // A row naming a subject the release before deleted is shown by the
    // subject's key, and Save keeps it as it stands; taken out of the grid, it
    // goes with the next Save.
    void subjectGoneUnderAnEarlierRelease()
    {
        addSubject(9001, QStringLiteral("LATIN"));
        // The 20 hours fill the week of V by themselves, so the first save passes the weekly check
        // with the deleted subject as the only row.
        addStored(3, 1, 0, 9001, 20);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 9001"));
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        QCOMPARE(window.flxSubject->rowCount(), 1);
        QCOMPARE(cell(window, 0, frmClassSubject::NameColumn), QStringLiteral("subject 9001 - no longer exists"));
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});
        // The save has to carry over the key 9001 and its hours even though no subject has that id
        // any more.
        QCOMPARE(storedCount(QStringLiteral("nsubjectid = 9001 AND hoursperweek = 20")), 1);
        QCOMPARE(storedCount(), 1);

        window.flxSubject->setCurrentCell(0, 0);
        window.RemoveSubjectRow();
        enter(window, QStringLiteral("ENGLISH"), QStringLiteral("20"));
        log.clear();
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});
        QCOMPARE(storedCount(QStringLiteral("nsubjectid = 9001")), 0);
        QCOMPARE(storedCount(QStringLiteral("nsubjectid = 1")), 1);
    }

    void groupsAndYearsKeepTheirRows()
    {
        addStored(3, 2, 1, 1, 20); // group SCIENCE
        addStored(3, 2, 2, 2, 20); // group ARTS
        addStored(2, 2, 2, 3, 20); // another year
        frmClassSubject window;
        chooseClass(window, QStringLiteral("XI"));
        QVERIFY(window.dbcGroup->isEnabled());
        // Sorting by name would put ARTS first, so this distinguishes order by id from order by
        // name.
        QCOMPARE(window.dbcGroup->currentText(), QStringLiteral("SCIENCE")); // lowest id first
        QCOMPARE(cell(window, 0, frmClassSubject::NameColumn), QStringLiteral("ENGLISH"));
        window.dbcGroup->setCurrentIndex(1);
        // setCurrentIndex does not emit the signal Qt sends for a user's choice, so the test calls
        // the handler itself to load the rows of ARTS.
        window.dbcGroup_Click();
        QCOMPARE(cell(window, 0, frmClassSubject::NameColumn), QStringLiteral("MATHS"));
        window.flxSubject->setCurrentCell(0, 0);
        window.RemoveSubjectRow();
        enter(window, QStringLiteral("HISTORY"), QStringLiteral("20"));
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Record updated succeesfully.")});
        // Saving replaces the rows of one year, class and group only. ARTS now holds HISTORY
        // alone, while the SCIENCE row of the same year and the ARTS row of year 2 are untouched.
        QCOMPARE(storedCount(QStringLiteral("nyearid = 3 AND ngroupid = 2")), 1);
        QCOMPARE(storedCount(QStringLiteral("nyearid = 3 AND ngroupid = 2 AND nsubjectid = 4")), 1);
        QCOMPARE(storedCount(QStringLiteral("nyearid = 3 AND ngroupid = 1 AND nsubjectid = 1")), 1);
        QCOMPARE(storedCount(QStringLiteral("nyearid = 2 AND nsubjectid = 3")), 1);

        // A class without groups: the group list is empty and disabled, rows go under group 0.
        chooseClass(window, QStringLiteral("V"));
        QVERIFY(!window.dbcGroup->isEnabled());
        QCOMPARE(window.dbcGroup->count(), 0);
        enter(window, QStringLiteral("ART"), QStringLiteral("20"));
        window.cmdOprn_Click(0);
        QCOMPARE(storedCount(QStringLiteral("nclassid = 1 AND ngroupid = 0 AND nyearid = 3")), 1);
    }

    // A save the database refuses part-way leaves the stored list as it was.
    void failedSaveChangesNothing()
    {
        addStored(3, 1, 0, 1, 20);
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        window.flxSubject->setCurrentCell(0, 0);
        window.RemoveSubjectRow();
        // Two rows of 10 hours pass the weekly check, so the save gets as far as the database. The
        // emptied ENGLISH row is still at index 0, which makes MATHS row 1 and ART row 2; giving
        // ART the id 2 repeats MATHS.
        enter(window, QStringLiteral("MATHS"), QStringLiteral("10"));
        enter(window, QStringLiteral("ART"), QStringLiteral("10"));
        // The second row names the first row's subject again.
        window.flxSubject->item(2, frmClassSubject::NameColumn)->setData(frmClassSubject::SubjectIdRole, 2);
        testsupport::MessageLog log;
        window.cmdOprn_Click(0);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("CLASS SUBJECT"));
        // The old ENGLISH row is back in force and neither new row remains, so removing the old
        // list and writing the new one must succeed or fail together.
        QCOMPARE(storedCount(), 1);
        QCOMPARE(storedCount(QStringLiteral("nsubjectid = 1 AND hoursperweek = 20")), 1);
    }

    void cancelReloadsTheStoredList()
    {
        addStored(3, 1, 0, 1, 20);
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        enter(window, QStringLiteral("ART"), QStringLiteral("2"));
        window.chkDailyMust->setChecked(true);
        // Argument 1 cancels where 0 saves. The unsaved ART row disappears, leaving the one stored
        // row, and the editor line is cleared as well.
        window.cmdOprn_Click(1);
        QCOMPARE(window.flxSubject->rowCount(), 1);
        QVERIFY(!window.chkDailyMust->isChecked());
        QVERIFY(window.txtHour->text().isEmpty());
    }

    // The hours, double-period count and break number are read whole: the
    // row is listed ("=hours|doubles|break") or refused saying why and nothing
    // listed. Each box keeps 2 characters: what it keeps is what is read.
    void typedBoxesAreReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString pairs = QStringLiteral("Enter No:of pairs");
        const QString listed = QStringLiteral("=6|Yes         2|Yes     ");
        // The other boxes hold valid values, 6 hours, 2 pairs and break 3, so the outcome depends
        // on the box under test alone. Hours too few for 2 pairs bring the pairs message, and with
        // 6 hours the count may not go above 3.
        addNumberBoxRows("txtHour", QStringLiteral("6"),
                         {notANumber("1,"), QStringLiteral("=12|Yes         2|Yes     3"),
                          QStringLiteral("=31|Yes         2|Yes     3"), pairs, QStringLiteral("=12|Yes         2|Yes     3"),
                          pairs, listed + QStringLiteral("3")});
        addNumberBoxRows("txtNos", QStringLiteral("2"),
                         {notANumber("1,"), pairs, pairs, belowZero(), pairs,
                          QStringLiteral("Enter No:of Double Periods"), listed + QStringLiteral("3")});
        addNumberBoxRows("txtAfterBreakNo", QStringLiteral("3"),
                         {notANumber("1,"), listed + QStringLiteral("12"), listed + QStringLiteral("31"),
                          belowZero(), listed + QStringLiteral("12"), listed, listed + QStringLiteral("3")});
    }
    void typedBoxesAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        frmClassSubject window;
        chooseClass(window, QStringLiteral("V"));
        testsupport::MessageLog log;
        chooseSubject(window, QStringLiteral("MATHS"), true, QStringLiteral("2"));
        window.chkBreak->setChecked(true);
        window.txtAfterBreakNo->setText(QStringLiteral("3"));
        window.txtHour->setText(QStringLiteral("6"));
        // The box is found by its object name, so the names in the data rows must match those the
        // window gives its edits.
        auto* edit = window.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(typed);
        ui::typeKey(window.txtHour, 13);
        // An outcome that starts with "=" describes a listed row; anything else is the message
        // expected. After a refusal the box must still hold the first two typed characters, so the
        // user can see and correct them.
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QCOMPARE(window.flxSubject->rowCount(), 0);
            QCOMPARE(edit->text(), typed.left(2));
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window.flxSubject->rowCount(), 1);
        QCOMPARE(QStringLiteral("=%1|%2|%3")
                     .arg(cell(window, 0, frmClassSubject::HoursColumn), cell(window, 0, frmClassSubject::DoubleColumn),
                          cell(window, 0, frmClassSubject::BreakColumn)),
                 outcome);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Blanks are ignored wherever they stand, so " 1 2 " reads as 12, but other text spoils
        // the whole value: "7 days" gives 0, not 7.
        QTest::newRow("digits") << "12" << 12.0;
        QTest::newRow("half") << ".5" << 0.5;
        QTest::newRow("blanks around") << " 12 " << 12.0;
        QTest::newRow("blanks inside") << " 1 2 " << 12.0;
        QTest::newRow("trailing text") << "7 days" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    // Hours are read whole: a text with anything but the number is no number (and refused at Add).
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ui::decimalValueOf(text, 2), value);
    }

};

} // namespace tst_class_subjects

// The test class is declared in a source file and uses Q_OBJECT, so the moc output has to be
// included at the end, after the class is complete.
SCHOOL_TEST_MAIN(tst_class_subjects::ClassSubjectsTest)
#include "tst_class_subjects.moc"
