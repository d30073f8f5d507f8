/*
 * Drives the divisions setup window as its users do and checks both what it says and what the
 * Division table then holds. A MessageLog made before the window catches its messages and answers
 * its questions, with Yes unless a test sets another answer first. The tests add, refuse and
 * delete names, and make a deleted name again while class teachers and pupils' placements still
 * carry it; that last path is shared by two tests, which plant the rows and leave the clicking to
 * one helper. One test saves through the record without a window, to see the refusal come from the
 * save itself.
 */
#include "academic/division.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_divisions {

using academic::frmDivision;
using ui::CodeTableForm;

namespace {

// Writes past the window and its checks, so a test can set the table up without messages being
// logged.
void addDivision(const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {name});
}

// Read from the table, not from the window, so a name that is shown but was not saved does not
// pass.
QStringList stored()
{
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT divname FROM Division"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // This sort goes by character code, capitals before small letters, so expected lists are
    // written that way: A, D, e.
    names.sort();
    return names;
}

// The divisions a pupil's placement and the class teacher name, as stored:
// "1001 r", "teacher r".
QStringList namingDivisions()
{
    // Name and key are joined into one text just as stored, so letter case and trailing blanks
    // count: a placement kept as "R " would not equal "1002 R".
    QStringList rows = modMain::gcnMain().firstColumnTexts(
        QStringLiteral("SELECT sadmnno || ' ' || cdivisionid FROM StudentClass UNION ALL "
                       "SELECT 'teacher ' || cdivisionId FROM ClassTeacher"));
    rows.sort();
    return rows;
}

// The groups of rows naming a gone division the list holds.
int goneDivisionsListed()
{
    // Counts list entries, not the rows behind them: one teacher and two pupils naming the same
    // gone division make 2, one for each table. No scan is run here, so it shows the list as the
    // code under test left it.
    return testsupport::count(QStringLiteral("SELECT count(*) FROM SchemaOrphans WHERE lower(sParentTable) = 'division'"));
}

// The keys go through the field as typing does, so its limit of four characters cuts ABCDE to ABCD
// and a read-only field takes nothing. New therefore has to come first.
void typeName(frmDivision& window, const QString& text)
{
    window.txtDivName->setFocus();
    QTest::keyClicks(window.txtDivName, text);
}

// Division A stored, a new division typed and saved as the office does while
// rows name its name: Save asks `question`; No saves nothing and leaves the
// entry open, a second Save asks again and Yes saves it.
void makeAnsweringNoThenYes(const QString& name, const QString& question)
{
    testsupport::MessageLog log;
    frmDivision window;
    // The clicks below are real mouse events on the buttons, so the window is shown and active
    // first. A check that fails in here leaves only this helper, so a caller with more to do must
    // look at currentTestFailed.
    QVERIFY(testsupport::showActive(&window));
    QTest::mouseClick(window.cmdOprn[CodeTableForm::New], Qt::LeftButton);
    typeName(window, name);
    // The answer holds for one question only. The second Save sets none and gets the log's own
    // Yes.
    log.answerNext(ui::MsgAnswer::No);
    QTest::mouseClick(window.cmdOprn[CodeTableForm::Save], Qt::LeftButton);
    // The question is the only message: after No there is no word of saving.
    QCOMPARE(log.texts(), QStringList{question});
    QCOMPARE(stored(), QStringList{QStringLiteral("A")});
    // Still adding, with the name in the field, which is why the second Save needs neither New nor
    // typing.
    QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);

    log.clear();
    QTest::mouseClick(window.cmdOprn[CodeTableForm::Save], Qt::LeftButton);
    QCOMPARE(log.texts(), (QStringList{question, QStringLiteral("Data Saved successfully")}));
    // Only A may be stored beforehand, and the new name must sort after it for this list to match.
    QCOMPARE(stored(), (QStringList{QStringLiteral("A"), name}));
    QCOMPARE(window.pendingOperation(), CodeTableForm::NothingPending);
}

} // namespace

class DivisionsTest : public QObject {
    Q_OBJECT
private slots:
    // Also runs before each row of a data-driven test, so names added for one row are not
    // duplicates in the next.
    void init() { testsupport::resetDatabase(); }

    void looksAsConfigured()
    {
        // Opened by name through the registry, so the test also covers that the name leads to this
        // window; the cast gives null if it leads to another type.
        QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmDivision"));
        auto* window = qobject_cast<frmDivision*>(opened);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Divisions Setup"));
        QCOMPARE(window->Label3->text(), QStringLiteral("Divisions Setup"));
        QCOMPARE(window->lblFields[0]->text(), QStringLiteral("Divsion:"));
        QCOMPARE(window->txtDivName->maxLength(), 4);
        QVERIFY(window->idBox()->isHidden());
        QCOMPARE(window->cmdEdit->text(), QStringLiteral("&Edit"));
        // Edit is off with no division to edit, and stays off once New is clicked.
        QVERIFY(!window->cmdEdit->isEnabled());
        window->cmdOprn_Click(CodeTableForm::New);
        QVERIFY(!window->cmdEdit->isEnabled());
        QVERIFY(window->hsMove->isEnabled());
        // The window was made by the registry and not on the stack, so the test deletes it.
        delete opened;
    }

    // Adding a name while A and D are stored.
    void addName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown"); // after the save
        QTest::addColumn<QStringList>("names");
        const QStringList before{"A", "D"};
        QTest::newRow("kept in lower case") << "e" << "Data Saved successfully" << "e" << QStringList{"A", "D", "e"};
        // After a save the window goes to the last name, not to the one just saved: B lands
        // between A and D, and D is shown.
        QTest::newRow("not the last name") << "B" << "Data Saved successfully" << "D" << QStringList{"A", "B", "D"};
        // The name is stored with a single apostrophe, neither doubled nor breaking the statement.
        QTest::newRow("apostrophe stored once") << "o'k" << "Data Saved successfully" << "o'k"
                                                << QStringList{"A", "D", "o'k"};
        // A name differing only in case counts as the same one. The refusal empties the field and
        // drops the entry.
        QTest::newRow("same name in lower case") << "a" << "Division already exists" << "" << before;
        // The blanks are taken off before comparing and case is ignored, so " d " meets D.
        QTest::newRow("blanks around") << " d " << "Division already exists" << "" << before;
        // Four blanks fill the field to its limit, yet count as no name. Here the field keeps what
        // was typed, as the entry stays open.
        QTest::newRow("blanks only") << "    " << "Division name can't be left blank!" << "    " << before;
        // The fifth key is lost and ABCD is saved without a word about it; it sorts before D, so D
        // is shown.
        QTest::newRow("fifth character") << "ABCDE" << "Data Saved successfully" << "D"
                                         << QStringList{"A", "ABCD", "D"};
    }
    void addName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QStringList, names);
        addDivision(QStringLiteral("A"));
        addDivision(QStringLiteral("D"));
        testsupport::MessageLog log;
        frmDivision window;
        window.show();
        // The window opens on the first division.
        QCOMPARE(window.txtDivName->text(), QStringLiteral("A"));
        window.cmdOprn_Click(CodeTableForm::New);
        typeName(window, typed);
        window.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(stored(), names);
        QCOMPARE(window.txtDivName->text(), shown);
        // A blank name is the one refusal that leaves the adding open, so it is checked apart and
        // the checks for a finished entry are skipped.
        if (message == QLatin1String("Division name can't be left blank!")) {
            QCOMPARE(log.messages().first().title, QStringLiteral("Division Setup"));
            QCOMPARE(window.pendingOperation(), CodeTableForm::Adding);
            return;
        }
        // The title differs with the message: a name already there and a saved one are reported
        // under different titles.
        QCOMPARE(log.messages().first().title,
                 message == QLatin1String("Division already exists") ? QStringLiteral("Halverin")
                                                                     : QStringLiteral("DIVISIONS"));
        // A duplicate ends the adding just as a save does: the field is read-only again and New
        // has to be clicked before another try.
        QCOMPARE(window.pendingOperation(), CodeTableForm::NothingPending);
        QVERIFY(window.txtDivName->isReadOnly());
        QVERIFY(window.cmdOprn.newButton()->isEnabled());
    }

    // Deleting needs no division shown; a division class divisions name
    // stays, the window saying who names it, until they no longer do.
    void deleting()
    {
        addDivision(QStringLiteral("A"));
        addDivision(QStringLiteral("B"));
        // The row names the division by its text 'B', and that is what holds up the delete below.
        modMain::gcnMain().exec(
            QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'B', 0)"));
        testsupport::MessageLog log;
        frmDivision window;
        // The scroll bar counts from 0, so 1 is the second division, B.
        window.hsMove->setValue(1);
        QCOMPARE(window.txtDivName->text(), QStringLiteral("B"));
        // No at the question: both divisions stay, and whether B is in use has not come up yet.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("You are about to delete the current record.\nAre You Sure to proceed ?"));
        QCOMPARE(log.messages().first().title, QStringLiteral("DIVISION"));
        QCOMPARE(stored().size(), 2);

        log.clear();
        // With no answer set the question gets Yes, and only then does the window refuse because
        // of the class division. B stays stored and shown.
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.texts().last(), QStringLiteral("The division \"B\" is used by class divisions of class 1: it cannot be deleted."));
        QCOMPARE(stored().size(), 2);
        QCOMPARE(window.txtDivName->text(), QStringLiteral("B"));

        // With the naming row gone the same click goes through, so the refusal depends on the rows
        // there at that moment.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM ClassDivision WHERE divisionid = 'B'"));
        log.clear();
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.texts().last(), QStringLiteral("Data Deleted successfully"));
        QCOMPARE(stored(), QStringList{QStringLiteral("A")});
        // The window moves on to the division that is left.
        QCOMPARE(window.txtDivName->text(), QStringLiteral("A"));

        window.cmdOprn_Click(CodeTableForm::Delete); // the only one left
        QVERIFY(stored().isEmpty());
        QVERIFY(window.txtDivName->text().isEmpty());
        log.clear();
        window.cmdOprn_Click(CodeTableForm::Delete); // an empty table: asked and reported all the same
        // The question and the report, though there was no row to delete.
        QCOMPARE(log.texts().size(), 2);
        QCOMPARE(log.texts().last(), QStringLiteral("Data Deleted successfully"));
    }

    // A division made again under the name of one deleted while rows named
    // it becomes theirs: Save says which rows they are and asks first; No
    // saves nothing and leaves the entry open, Yes saves it.
    void makingAGoneDivisionAgainAsksFirst()
    {
        // The shared helper expects A, and nothing else, to be stored before the new name.
        addDivision(QStringLiteral("A"));
        // The pupil's record supplies the name in the question, ASHA (1001); the teacher is given
        // there by staff number, 5.
        modMain::gcnMain().exec(
            QStringLiteral("INSERT INTO Students (sadmnno, sfirstname, sactive) VALUES ('1001', 'ASHA', 'Y')"));
        testsupport::plantRow(QStringLiteral("ClassTeacher"), {{QStringLiteral("nyearid"), 1},
                                                                {QStringLiteral("nClassId"), 1},
                                                                {QStringLiteral("cdivisionId"), QStringLiteral("C")},
                                                                {QStringLiteral("tempID"), QStringLiteral("5")}});
        testsupport::plantRow(QStringLiteral("StudentClass"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                                {QStringLiteral("nYearID"), 1},
                                                                {QStringLiteral("nclassid"), 1},
                                                                {QStringLiteral("cdivisionid"), QStringLiteral("C")},
                                                                {QStringLiteral("promoted"), QStringLiteral("N")}});
        makeAnsweringNoThenYes(QStringLiteral("C"),
                               QStringLiteral("Rows still name the division \"C\", which was deleted: class teachers: "
                                              "member of staff 5; pupils' placements: ASHA (1001). Saved, the new "
                                              "division \"C\" is the one they name. Save it?"));
    }

    // A division deleted while rows named it, in whatever form those rows
    // keep it: 'r' as the upgrade spelled it after most of them, or a form
    // another program wrote since. Making division R again says which rows
    // they are and asks first; No saves nothing, Yes saves R and writes those
    // rows as R, so that they name it exactly and the list of rows naming
    // deleted entries no longer holds them.
    void makingAGoneDivisionAgainMeetsItsRowsInAnyForm_data()
    {
        QTest::addColumn<bool>("sinceUpgrade");
        QTest::newRow("as the upgrade spelled it") << false;
        QTest::newRow("written in other forms since the upgrade") << true;
    }
    void makingAGoneDivisionAgainMeetsItsRowsInAnyForm()
    {
        QFETCH(bool, sinceUpgrade);
        addDivision(QStringLiteral("A"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Students (sadmnno, sfirstname, sactive) VALUES "
                                               "('1001', 'ASHA', 'Y'), ('1002', 'KOFI', 'Y')"));
        // The teacher and pupil 1001 get the first form, pupil 1002 the second, so two spellings
        // of one division stand in the same table.
        const auto plant = [](const QString& first, const QString& second) {
            testsupport::plantRow(QStringLiteral("ClassTeacher"), {{QStringLiteral("nyearid"), 1},
                                                                    {QStringLiteral("nClassId"), 1},
                                                                    {QStringLiteral("cdivisionId"), first},
                                                                    {QStringLiteral("tempID"), QStringLiteral("5")}});
            for (const QString& pupil : {QStringLiteral("1001"), QStringLiteral("1002")})
                testsupport::plantRow(QStringLiteral("StudentClass"),
                                      {{QStringLiteral("sadmnno"), pupil},
                                       {QStringLiteral("nYearID"), 1},
                                       {QStringLiteral("nclassid"), 1},
                                       {QStringLiteral("cdivisionid"), pupil == QLatin1String("1001") ? first : second},
                                       {QStringLiteral("promoted"), QStringLiteral("N")}});
        };
        // The order decides the case. Planted after the upgrade, the rows keep the forms "r " and
        // "R  " until the save meets them; planted before it, they are brought to one spelling
        // first.
        if (sinceUpgrade) {
            upgradeRowsOfEarlierReleases(modMain::gcnMain());
            plant(QStringLiteral("r "), QStringLiteral("R  "));
        } else {
            plant(QStringLiteral("r"), QStringLiteral("R "));
            upgradeRowsOfEarlierReleases(modMain::gcnMain());
            // Two rows had "r" and one "R ", so the upgrade settles on the small letter for all
            // three.
            QCOMPARE(namingDivisions(), (QStringList{"1001 r", "1002 r", "teacher r"}));
            // Three rows but two entries, one for ClassTeacher and one for StudentClass.
            QCOMPARE(goneDivisionsListed(), 2);
        }
        // The name typed is a capital R, which matches none of the planted forms exactly except
        // for its blanks, yet the question finds all three rows.
        makeAnsweringNoThenYes(QStringLiteral("R"),
                               QStringLiteral("Rows still name the division \"R\", which was deleted: class teachers: "
                                              "member of staff 5; pupils' placements: ASHA (1001), KOFI (1002). Saved, "
                                              "the new division \"R\" is the one they name. Save it?"));
        // A failed check inside the helper returns only from the helper. Without this the checks
        // below would run on a half-made entry and bury the first failure under others.
        if (QTest::currentTestFailed())
            return;
        // The save itself rewrote the rows: small letters and trailing blanks are gone in both
        // tables.
        QCOMPARE(namingDivisions(), (QStringList{"1001 R", "1002 R", "teacher R"}));
        // No scan is run in between, so the save has to take the entries off the list itself.
        QCOMPARE(goneDivisionsListed(), 0);
    }

    void closingWhileAdding()
    {
        testsupport::MessageLog log;
        frmDivision window;
        window.show();
        window.cmdOprn_Click(CodeTableForm::New);
        // New alone counts as a pending operation, even with nothing typed. close() returns false
        // when the window refuses, and Cancel clears the way for the second try.
        QVERIFY(!window.close());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Pending operations found. Either save or cancel changes made!")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Division Setup"));
        window.cmdOprn_Click(CodeTableForm::Cancel);
        QVERIFY(window.close());
    }

    // Two workstations adding the same name in another case: the save refuses
    // the second, naming the column taken and leaving the words to the window.
    void nameIsUniqueWhateverTheCase()
    {
        addDivision(QStringLiteral("A"));
        testsupport::MessageLog log;
        academic::Division division(modMain::gcnMain());
        division.setDivName(QStringLiteral("a"));
        // No window stands between, so the refusal has to come from the save, which meets "a" with
        // A stored.
        const records::RecordResult result = division.InsertDivision();
        QVERIFY(result.isError());
        // The result names the column, so a caller can choose its own words; the empty log shows
        // that the record put up none.
        QCOMPARE(result.takenColumn(), QStringLiteral("divname"));
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(stored(), QStringList{QStringLiteral("A")});
    }
};

} // namespace tst_divisions

// The test class is declared in this source, so its moc output is included below; without it the
// Q_OBJECT class would not link.
SCHOOL_TEST_MAIN(tst_divisions::DivisionsTest)
#include "tst_divisions.moc"
