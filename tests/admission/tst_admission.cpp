/*
 * Drives the real admission window over a freshly reset database and checks what it stores, shows
 * and says. Before each test init sets up the school's lists, the signed-in year and the message
 * log, then opens the window; cleanup takes them down. Tests enter students through the window
 * with fillStudent and saveFullStudent, change rows by SQL to stand for another workstation or for
 * older data, then press the window's buttons. studentState read before and after shows whether a
 * save or delete touched more than it should. A test that changes a setting or a list behind the
 * window calls reopenWindow before relying on it.
 */
#include "admission/admission_window.h"
#include "admission/admission_entry.h"
#include "academic/class_division_window.h"
#include "academic/classes.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_link.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "students/student_search_window.h"
#include "students/transaction_watch.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/passing_lock.h"
#include "support/program_database.h"
#include "support/sign_in_fixture.h"
#include "transport/routes.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_admission {

using admission::frmAdmission;

namespace {

using programdb::exec;

// Reads a single value over the program's own connection. It comes back as a QVariant, so a caller
// can tell NULL (isNull) from an empty text or 0, which toString() and toInt() would hide.
QVariant value(const QString& sql, const QVariantList& params = {})
{
    return modMain::gcnMain().scalar(sql, params);
}

using testsupport::count;

// Every stored row of a table that belongs to the student, as "column=value" texts.
QStringList storedRows(const QString& table, const QString& column, const QString& number)
{
    QStringList rows;
    // A table or column name cannot be bound in SQL, so both are put into the text and only the
    // number is bound. The rows are sorted by the table's first two columns, because callers
    // compare the lists position by position and two reads must agree on the order.
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY 1, 2").arg(table, column), {number});
    while (query.next()) {
        const QSqlRecord record = query.record();
        QStringList cells;
        // Field names are put in small letters, so the expected texts in the tests do not depend
        // on how a column is spelt in the schema. NULL is written as a word to keep it apart from
        // an empty text: an unset roll number reads nclassno=NULL, an empty one would read
        // nclassno= with nothing after it.
        for (int field = 0; field < record.count(); ++field) {
            const QVariant cell = record.value(field);
            cells << record.fieldName(field).toLower() + QLatin1Char('=')
                         + (cell.isNull() ? QStringLiteral("NULL") : cell.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// What a student owns across the tables the window writes.
QStringList studentState(const QString& number)
{
    QStringList state;
    // Each table is paired with its own column for the admission number. Fee receipts, DropOut and
    // IssueBook are not in this list, so tests that care about those count their rows separately.
    const std::pair<const char*, const char*> tables[] = {
        {"Students", "sAdmnNo"},    {"Parent", "sadmnno"},   {"KinDetails", "sadmnno"}, {"StudentClass", "sadmnno"},
        {"StudLang", "sadmnno"},    {"StudAttn", "sadmnno"}, {"StudHobbies", "sadmnno"}};
    // The rows of the seven tables run on in one flat list without table names. An empty list
    // therefore means the student has no row in any of them, which the delete tests rely on.
    for (const auto& [table, column] : tables)
        state << storedRows(QLatin1String(table), QLatin1String(column), number);
    return state;
}

// Sets a combo as a user does: picks the entry with exactly this text, or types the text where the
// combo is editable. A text that is neither listed nor typeable fails the test. The failed check
// leaves only this helper, and the calling test runs on to its next line.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0 || combo->isEditable(), qPrintable(text));
    // Typed words do not pick an entry, so they reach the save as words only. Choosing XII in
    // dcFromClass takes this path, as no such class is set up, and the save then answers that
    // there is no class named XII.
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
}

} // namespace

// QtTest runs each private slot as a test: initTestCase once at the start, init and cleanup around
// every test and every data row. A slot ending in _data supplies the rows for the slot of the same
// name. The helpers stand under plain private, or QtTest would run them as tests too.
class AdmissionTest : public QObject {
    Q_OBJECT
private slots:
    // Draws the pupil's photograph once for all tests, which only read it. Its size of 40 by 50 is
    // what the report tests look for as "[picture 40x50]"; change one and the other must follow.
    void initTestCase()
    {
        QVERIFY(m_photos.isValid());
        QImage picture(40, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(m_photos.filePath(QStringLiteral("pupil.png"))));
    }

    // Builds the same small school for every test. The rows, the signed-in year and the numbering
    // setting are in place before the window opens, so that the window finds them when it fills
    // its lists.
    void init()
    {
        testsupport::resetDatabase();
        // There are two years so that a row of the earlier one can be told from a row of the year
        // signed in to.
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 6, 1), QDate(2025, 3, 31));
        testsupport::addYear(2, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        // Set again for each test, because kinLookUp signs in to year 1 and the variable outlives
        // the window.
        modMain::gnYearId = 2;
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nHasGroup) VALUES (1, 'I', 0)"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nHasGroup) VALUES (2, 'II', 1)"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
        // Gives every class both divisions in both years: 2 divisions x 2 classes x 2 years make 8
        // rows.
        for (const char* division : {"A", "B"})
            for (int classId : {1, 2})
                for (int year : {1, 2})
                    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (?, ?, ?)"),
                         {year, classId, QString::fromLatin1(division)});
        // Two groups share the name SCIENCE, and only number 5 is linked to class II. A stored
        // ngroupid of 5 thus shows that the group came from the class's own list; a look-up by
        // name alone could give 4.
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (4, 'SCIENCE')"));
        exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (5, 'SCIENCE')"));
        exec(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (2, 5)"));
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (1, 'ENGINEER'), (2, 'TEACHER')"));
        exec(QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (1, 'HINDU')"));
        exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'INDIA')"));
        exec(QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (7, 'KERALA', 1)"));
        exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (1, 'ENGLISH'), (2, 'HINDI')"));
        exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'MUSIC'), (2, 'CHESS')"));
        exec(QStringLiteral("INSERT INTO SplAttn (id, Name, flag) VALUES (1, 'DIET', '1'), (2, 'READING', '2')"));
        // Parent account 10 names the father RAVI MENON, a TEACHER (profession 2). fillStudent
        // types plain RAVI, so the stored name tells whether the account was taken over.
        exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, vPhone, vMobile, nProfessionId, "
                            "vDesignation, vOfficialAddress, vOfficialPhone, vAnnualIncome) VALUES (10, 'RAVI MENON', "
                            "'ROSE VILLA', '0471-555', '98450', 2, 'HEAD', 'CITY SCHOOL', '0471-777', '12000')"));
        setAutomaticNumbers(true);
        // The log has to exist before openWindow, which clears it.
        m_log = std::make_unique<testsupport::MessageLog>();
        openWindow();
    }

    void cleanup()
    {
        // The window goes first, while the log is still there to take anything said on closing.
        // The main window, made only by the report test, goes last.
        closeWindow();
        m_log.reset();
        m_main.reset();
    }

    // Classes and class divisions set up while the admission window is open
    // are offered at once, the class chosen staying chosen.
    void classesSetUpMeanwhileAreOffered()
    {
        // The window stays open throughout this test. Whatever it offers at the end has reached it
        // without a reopening.
        m_window->cmdOprn.newButton()->click();
        choose(m_window->dcClass, QStringLiteral("II"));
        QCOMPARE(m_window->cmbDiv->count(), 2);
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('C')"));
        {
            // The inner block destroys the class division window before the admission window is
            // looked at again.
            academic::frmclassdivision classDivisions;
            classDivisions.cmbClass->setCurrentIndex(classDivisions.cmbClass->findText(QStringLiteral("II")));
            classDivisions.cmbClass_Click();
            classDivisions.cmbDivision->setCurrentIndex(classDivisions.cmbDivision->findText(QStringLiteral("C")));
            classDivisions.cmdAddFlex_Click();
            classDivisions.cmdOprn_Click(3);
        }
        // C stands third, after A at 0 and B at 1, in the division list of the class already
        // chosen.
        QCOMPARE(m_window->cmbDiv->findText(QStringLiteral("C")), 2);
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
        academic::Classes added(modMain::gcnMain());
        added.setClassID(3);
        added.setClassName(QStringLiteral("III"));
        added.Category = 1;
        QVERIFY(!added.InsertClass().isError());
        QVERIFY(m_window->dcClass->findText(QStringLiteral("III")) >= 0);
        // A refill that emptied and rebuilt the class list could lose the choice or fall back to
        // the first class, so the text is checked as well as the new entry.
        QCOMPARE(m_window->dcClass->currentText(), QStringLiteral("II"));
        QCOMPARE(m_log->texts(), QStringList());
    }

    // ---- Numbers ----

    void automaticNumbers_data()
    {
        // The stored numbers are texts, and the rows are picked so that text order and number
        // order disagree.
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        // With no students at all the numbering starts at 1001. That is also the number
        // saveFullStudent gets on its first call in a test, and 1002 on its second.
        QTest::newRow("first student") << QStringList{} << QStringLiteral("1001");
        QTest::newRow("after 9999") << QStringList{QStringLiteral("9999"), QStringLiteral("998")} << QStringLiteral("10000");
        // As text 9999 sorts after 10000, so a highest number found by text would be 9999 and its
        // successor 10000, which is taken. By value the highest is 10000 and the next one 10001.
        QTest::newRow("after 10000") << QStringList{QStringLiteral("10000"), QStringLiteral("9999")}
                                     << QStringLiteral("10001");
    }
    void automaticNumbers()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        for (const QString& number : existing)
            exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES (?, 'OLD')"), {number});
        // The window is opened again after the old students are stored, so that it starts from
        // them and not from the empty table init left.
        reopenWindow();
        m_window->cmdOprn.newButton()->click();
        QVERIFY(m_window->txtAdmnNo->isReadOnly());
        fillStudent();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(m_window->txtAdmnNo->text(), expected);
        QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = ?"), {expected}).toString(),
                 QStringLiteral("ASHA"));
        // intOprn is the window's mode as these tests read it: 0 after a finished save or delete,
        // 1 while a new student is entered, 2 while one is edited and 3 after Find. A refused save
        // must leave it unchanged, so that the user can correct the entry and save again.
        QCOMPARE(m_window->intOprn, 0);
        QVERIFY(!m_window->cmdOprn.saveButton()->isEnabled());
    }

    // Two workstations taking the same number: a typed one is refused at the
    // second, nothing of it written; an automatic one is taken in the save
    // itself, which goes on with the next number.
    void aNumberTakenMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("typed") << false;
        QTest::newRow("automatic") << true;
    }
    void aNumberTakenMeanwhileIsRefused()
    {
        QFETCH(bool, automatic);
        // Automatic numbering is already on from init. Only the typed case has to switch it off
        // and open the window again.
        if (!automatic) {
            setAutomaticNumbers(false);
            reopenWindow();
        }
        m_window->cmdOprn.newButton()->click();
        if (!automatic)
            m_window->txtAdmnNo->setText(QStringLiteral("1001"));
        fillStudent();
        // The checkpoint is called with the name of each step of the save. At "numbered" the other
        // desk stores 1001, the very number this save is about to use: typed in one case, the
        // first automatic number in the other.
        m_window->setSaveCheckpoint([](const QString& step) {
            if (step == QLatin1String("numbered"))
                exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'OTHER DESK')"));
        });
        m_window->cmdOprn.saveButton()->click();
        if (automatic) {
            QCOMPARE(m_log->texts(), QStringList());
            // Traced: the table is empty, so the save begins with 1001, finds it taken by the
            // other desk and goes on to 1002 without a word to the user.
            QCOMPARE(m_window->txtAdmnNo->text(), QStringLiteral("1002"));
            QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = '1002'")).toString(),
                     QStringLiteral("ASHA"));
            // fillStudent names a father and a mother but no guardian, hence two rows. Both must
            // carry the number finally taken, not the 1001 first tried.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = '1002'")), 2);
            QCOMPARE(m_window->intOprn, 0);
            return;
        }
        // From here on the typed case only. The one student left is the other desk's, and no
        // parent or class row of ASHA was written.
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Admission No. exists")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), 1);
        QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students")).toString(), QStringLiteral("OTHER DESK"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudentClass")), 0);
        QCOMPARE(m_window->intOprn, 1);
    }

    // A refused save tells the user only once its transaction has ended, so
    // that no other workstation waits on a box; the record stays on screen.
    void aRefusedSaveSpeaksAfterItsTransaction_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("mode");
        QTest::newRow("number taken meanwhile") << QStringLiteral("taken") << QStringList{QStringLiteral("Admission No. exists")}
                                                << 1;
        QTest::newRow("unknown previous class")
            << QStringLiteral("gathering") << QStringList{QStringLiteral("There is no class named XII.")} << 1;
        // %1 is filled in by the test itself, since the number is known only after the student has
        // been saved. This is the one refusal of an edit, so the mode stays 2 and two boxes are
        // shown, one after the other.
        QTest::newRow("student removed meanwhile")
            << QStringLiteral("removed")
            << QStringList{QStringLiteral("Admission number %1 does not exist."), QStringLiteral("Unable to update record!")}
            << 2;
    }
    void aRefusedSaveSpeaksAfterItsTransaction()
    {
        QFETCH(QString, refusal);
        QFETCH(QStringList, shown);
        QFETCH(int, mode);
        QString number;
        if (refusal == QLatin1String("removed")) {
            // The order matters: the student is found and put into edit first and deleted
            // afterwards, so the window holds a record that the database no longer has.
            number = saveFullStudent();
            findStudent(number);
            m_window->cmdOprn.editButton()->click();
            exec(QStringLiteral("DELETE FROM Students WHERE sAdmnNo = ?"), {number});
        } else {
            // Only a typed number can be taken meanwhile: an automatic one is taken in the save.
            if (refusal == QLatin1String("taken")) {
                setAutomaticNumbers(false);
                reopenWindow();
            }
            m_window->cmdOprn.newButton()->click();
            if (refusal == QLatin1String("taken"))
                m_window->txtAdmnNo->setText(QStringLiteral("1001"));
            fillStudent();
            // For this case no number is taken by anyone. The save stops because the typed
            // previous class XII names no class.
            if (refusal == QLatin1String("gathering"))
                choose(m_window->dcFromClass, QStringLiteral("XII"));
            else
                m_window->setSaveCheckpoint([](const QString& step) {
                    if (step == QLatin1String("numbered"))
                        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'OTHER DESK')"));
                });
        }
        // Read after the student was deleted in the "removed" case, so the rows that deletion took
        // are not blamed on the save. 1001 is right for all three cases: typed, first automatic or
        // just saved.
        const QStringList before = studentState(QStringLiteral("1001"));
        // Made just before the click, so that it holds the boxes of this save alone.
        roll::TransactionWatch watch;
        m_window->cmdOprn.saveButton()->click();
        QStringList expected;
        // closed() gives the text as it is recorded when no transaction is open;
        // aFailedDeleteKeepsTheWholeStudent shows its ending, "[open transactions: 0]". A box
        // shown inside the transaction would carry another ending and fail the comparison.
        for (const QString& text : shown)
            expected << roll::TransactionWatch::closed(text.contains(QLatin1String("%1")) ? text.arg(number) : text);
        QCOMPARE(watch.shown(), expected);
        QStringList after = studentState(QStringLiteral("1001"));
        if (refusal == QLatin1String("taken")) {
            // Only the other workstation's student is there.
            QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students")).toString(), QStringLiteral("OTHER DESK"));
            // Takes the other desk's own row out of the list, leaving whatever the refused save
            // wrote under 1001. That must be nothing, as before was empty. value(0) gives an empty
            // text if there is no row, and then nothing is removed.
            after.removeAll(storedRows(QStringLiteral("Students"), QStringLiteral("sAdmnNo"), QStringLiteral("1001")).value(0));
        }
        QCOMPARE(after, before);
        // One student in the "taken" case, the other desk's. None in the other two: one was never
        // stored, the other was deleted.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), refusal == QLatin1String("taken") ? 1 : 0);
        QCOMPARE(m_window->intOprn, mode);
        QVERIFY(m_window->cmdOprn.saveButton()->isEnabled());
    }

    // ---- Checks ----

    void checksInOrder_data()
    {
        // Each row names the one field emptied in an otherwise complete form, the message it must
        // bring and the index of the page of sstAdmin to be shown. The first column is the
        // widget's object name, so renaming a widget breaks its row here.
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::newRow("number") << QStringLiteral("txtAdmnNo") << QStringLiteral("Admission No. can't be left blank!") << 0;
        QTest::newRow("first name") << QStringLiteral("txtfname") << QStringLiteral("First Name can't be left blank!") << 0;
        QTest::newRow("house") << QStringLiteral("txtHouse") << QStringLiteral("House name(Permanent) can't be left blank!")
                               << 0;
        QTest::newRow("present post") << QStringLiteral("txtIPO")
                                      << QStringLiteral("Post name(Present) can't be left blank!") << 0;
        QTest::newRow("mother") << QStringLiteral("txtPMname") << QStringLiteral("Mother Name can't be left blank!") << 1;
        QTest::newRow("mother's emergency") << QStringLiteral("txtPMEmrPhone")
                                            << QStringLiteral("Mother's Emergency contact no. can't be left blank!") << 1;
        QTest::newRow("other emergency name")
            << QStringLiteral("txtEmrName")
            << QStringLiteral("Enter Name of the person to be contacted in case of any Emergency!") << 2;
        // Class comes before division, so an emptied class must bring the class message whatever
        // becomes of the divisions offered under it.
        QTest::newRow("class") << QStringLiteral("dcClass") << QStringLiteral("Class can't be left blank!") << 3;
        QTest::newRow("division") << QStringLiteral("cmbDiv") << QStringLiteral("Division can't be left blank!") << 3;
    }
    void checksInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        QFETCH(int, tab);
        // Numbers have to be typed here: with automatic numbering the box is read-only and the row
        // for a blank number would have no meaning.
        setAutomaticNumbers(false);
        reopenWindow();
        m_window->cmdOprn.newButton()->click();
        m_window->txtAdmnNo->setText(QStringLiteral("2001"));
        fillStudent();
        QWidget* field = m_window->findChild<QWidget*>(emptied);
        QVERIFY(field);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(field)) {
            // Both are needed in an editable combo: index -1 drops the picked entry, and the empty
            // text drops any words left in the edit field. On a combo that is not editable the
            // second call does nothing.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else if (auto* option = qobject_cast<QRadioButton*>(field))
            option->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(m_log->messages().constFirst().title, QStringLiteral("ADMISSION"));
        // The user is taken to the page holding the empty field, which may not be the page the
        // save was pressed on.
        QCOMPARE(m_window->sstAdmin->currentIndex(), tab);
        // A refused save writes nothing at all.
        for (const char* table : {"Students", "Parent", "KinDetails", "StudentClass", "StudHobbies", "StudLang", "StudAttn"})
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0);
        QCOMPARE(m_window->intOprn, 1);
    }

    // The typed 42 and the stored 0042 are one number by value, so the save is refused although
    // the texts differ. Here the number was taken before the entry began;
    // aNumberTakenMeanwhileIsRefused covers one taken during the save.
    void aTakenTypedNumberIsRefused()
    {
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('0042', 'OLD')"));
        setAutomaticNumbers(false);
        reopenWindow();
        m_window->cmdOprn.newButton()->click();
        m_window->txtAdmnNo->setText(QStringLiteral("42"));
        fillStudent();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Admission No. exists")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), 1);
    }

    // ---- A full student ----

    void aFullStudentIsStoredWithEveryRecord()
    {
        const QString number = saveFullStudent();
        // Reads one column of the saved student. The column name goes into the text, the number is
        // bound.
        const auto column = [&number](const char* name) {
            return value(QStringLiteral("SELECT %1 FROM Students WHERE sAdmnNo = ?").arg(QLatin1String(name)), {number});
        };
        QCOMPARE(column("sfirstname").toString(), QStringLiteral("ASHA"));
        // The apostrophe would end an SQL text early if the name were pasted into the statement,
        // so O'NEIL coming back whole shows it was passed properly.
        QCOMPARE(column("smiddlename").toString(), QStringLiteral("O'NEIL"));
        // No last name was entered: it is stored as NULL, not as an empty text.
        // theListNamesEveryActiveStudent covers how such a student is listed.
        QVERIFY(column("slastname").isNull());
        QCOMPARE(column("saddress").toString(), QStringLiteral("ROSE VILLA"));
        QCOMPARE(column("AddrFlag").toInt(), 0);
        QCOMPARE(column("sIPostoffice").toString(), QStringLiteral("PATTOM"));
        // saveFullStudent clicks optSex[1] and 0 is stored: the stored code is not the button's
        // index.
        QCOMPARE(column("nsex").toInt(), 0);
        QCOMPARE(db::toDate(column("dbirthdate")), QDate(2015, 4, 9));
        QCOMPARE(db::toDate(column("djoindate")), QDate(2025, 6, 2));
        QCOMPARE(column("sreligion").toInt(), 1);
        QCOMPARE(column("nCounID").toInt(), 1);
        QCOMPARE(column("nStateID").toInt(), 7);
        // Choices left open are not all stored alike: no caste gives 0 here and no route gives 0
        // below, while the class not chosen in dcToClass gives NULL.
        QCOMPARE(column("scaste").toInt(), 0);
        QCOMPARE(column("sbloodgroup").toString(), QStringLiteral("B+"));
        QCOMPARE(column("nScholastic").toInt(), 1);
        QCOMPARE(column("nInterestSG").toInt(), 3);
        QCOMPARE(column("nFClass").toInt(), 1);
        QVERIFY(column("nTClass").isNull());
        QCOMPARE(column("tEmrName").toString(), QStringLiteral("UNCLE JOE"));
        QCOMPARE(column("nParentCode").toInt(), 10);
        QCOMPARE(column("nJoinedClassID").toInt(), 2);
        QCOMPARE(column("cEnquiry").toString(), QStringLiteral("Y"));
        QCOMPARE(column("nrouteid").toInt(), 0);
        // The stored photograph is the file byte for byte, so the save must not decode it and
        // write it anew.
        QCOMPARE(column("sphoto").toByteArray(), photoBytes());

        // Parent holds a row for each relation: F the father, M the mother, G the guardian.
        const auto parent = [&number](const char* relation, const char* name) {
            return value(QStringLiteral("SELECT %1 FROM Parent WHERE sadmnno = ? AND crelation = ?").arg(QLatin1String(name)),
                         {number, QString::fromLatin1(relation)});
        };
        // The father is the one of account 10, RAVI MENON with profession 2, and no longer the
        // RAVI typed by fillStudent. His mail address is not in the account and comes from the
        // window.
        QCOMPARE(parent("F", "sparentname").toString(), QStringLiteral("RAVI MENON"));
        QCOMPARE(parent("F", "semail").toString(), QStringLiteral("ravi@example.org"));
        QCOMPARE(parent("F", "nprofession").toInt(), 2);
        QCOMPARE(parent("M", "sparentname").toString(), QStringLiteral("LATA"));
        QCOMPARE(parent("M", "nprofession").toInt(), 1);
        QCOMPARE(parent("M", "sEmrContactNo").toString(), QStringLiteral("999"));
        QCOMPARE(parent("G", "sRelWithStud").toString(), QStringLiteral("AUNT"));
        QCOMPARE(value(QStringLiteral("SELECT kname FROM KinDetails WHERE sadmnno = ? AND kinstatus = '1'"), {number})
                     .toString(),
                 QStringLiteral("ARUN"));
        // Only one kin was entered, yet there are two rows: the second kin's place is stored as
        // well, and kinstatus tells them apart.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = ?"), {number}), 2);
        // The single row is compared whole, so a second class row would lengthen the joined text
        // and fail. The age is the plain difference of the years, whatever the month: a run in
        // 2026 expects 2026 - 2015 = 11 for a birthday on 9 April 2015. It is worked out from
        // today's date so that the test holds in later years.
        QCOMPARE(storedRows(QStringLiteral("StudentClass"), QStringLiteral("sadmnno"), number).join(QString()),
                 QStringLiteral("sadmnno=%1|nyearid=2|nclassid=2|cdivisionid=B|ngroupid=5|nclassno=NULL|promoted=N|nage=%2")
                     .arg(number)
                     .arg(QDate::currentDate().year() - 2015));
        // HINDI is language 2, and the proficiency Excellent is stored as the letter E.
        QCOMPARE(storedRows(QStringLiteral("StudLang"), QStringLiteral("sadmnno"), number),
                 QStringList{QStringLiteral("sadmnno=%1|nlanguageid=2|cstatus=E").arg(number)});
        // The description was entered with blanks at both ends, "  NO NUTS ", and is stored
        // without them.
        QCOMPARE(storedRows(QStringLiteral("StudAttn"), QStringLiteral("sadmnno"), number),
                 QStringList{QStringLiteral("sadmnno=%1|id=1|vdescription=NO NUTS").arg(number)});
        // The second line of the hobby list was ticked, which is CHESS with id 2.
        QCOMPARE(storedRows(QStringLiteral("StudHobbies"), QStringLiteral("sadmnno"), number),
                 QStringList{QStringLiteral("sadmnno=%1|id=2").arg(number)});
    }

    // The previous school's class gone under an earlier release is shown by
    // its words and saved again as it stands; a class chosen in its place is
    // saved, and the words name no class for another student.
    void previousClassGoneIsKept()
    {
        // Class 9 is set up, given to the student as previous class and then deleted, which leaves
        // nFClass naming a class that is gone. nTClass names class I, which still exists, to show
        // that the two combos are judged separately.
        const QString number = saveFullStudent();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nHasGroup) VALUES (9, 'IX', 0)"));
        exec(QStringLiteral("UPDATE Students SET nFClass = 9, nTClass = 1 WHERE sAdmnNo = ?"), {number});
        testsupport::deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 9"));
        const auto stored = [&number](const char* column) {
            return value(QStringLiteral("SELECT %1 FROM Students WHERE sAdmnNo = ?").arg(QLatin1String(column)), {number});
        };
        // Reopened so that the class list is read after the deletion. Otherwise the window could
        // still show IX from its earlier list.
        reopenWindow();
        findStudent(number);
        QCOMPARE(m_window->dcFromClass->currentText(), QStringLiteral("class 9 - no longer exists"));
        QCOMPARE(m_window->dcToClass->currentText(), QStringLiteral("I"));
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        // The words in the combo must lead back to the stored 9. If the save looked them up as a
        // class name it would be refused, as happens below for a new student.
        QCOMPARE(stored("nFClass").toInt(), 9);
        QCOMPARE(stored("nTClass").toInt(), 1);

        m_window->cmdOprn.editButton()->click();
        choose(m_window->dcFromClass, QStringLiteral("II"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(stored("nFClass").toInt(), 2);

        reopenWindow();
        m_window->cmdOprn.newButton()->click();
        fillStudent();
        // The same words typed for a student who does not carry class 9. They are then just an
        // unknown name, and the save is refused.
        choose(m_window->dcFromClass, QStringLiteral("class 9 - no longer exists"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("There is no class named class 9 - no longer exists.")});
        // The first student has moved to class 2 and the new one was not stored, so nobody is left
        // with 9.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE nFClass = 9")), 0);

        // Class 0 names none: shown empty, not as a class gone.
        exec(QStringLiteral("UPDATE Students SET nTClass = 0 WHERE sAdmnNo = ?"), {number});
        reopenWindow();
        findStudent(number);
        QCOMPARE(m_window->dcToClass->currentText(), QString());
    }

    // The student's division of the year, gone under an earlier release, is
    // shown by its words and saved again as it stands; a division chosen in
    // its place is saved, and none is offered for a new student.
    void divisionGoneIsKept()
    {
        const QString number = saveFullStudent();
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('C')"));
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (2, 2, 'C')"));
        // The student has a single class row at this point, that of year 2, so the update needs no
        // year.
        exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'C' WHERE sadmnno = ?"), {number});
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
        const auto division = [&number] {
            return value(QStringLiteral("SELECT cdivisionid FROM StudentClass WHERE sadmnno = ? AND nYearID = 2"), {number})
                .toString();
        };
        const QString gone = QStringLiteral("division C - no longer exists");
        reopenWindow();
        findStudent(number);
        QCOMPARE(m_window->cmbDiv->currentText(), gone);
        // The words for the lost division come after the divisions that still exist, and are there
        // because this student has it.
        QCOMPARE(testsupport::comboTexts(m_window->cmbDiv), (QStringList{QStringLiteral("A"), QStringLiteral("B"), gone}));
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(division(), QStringLiteral("C"));

        m_window->cmdOprn.editButton()->click();
        choose(m_window->cmbDiv, QStringLiteral("A"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(division(), QStringLiteral("A"));

        m_window->cmdOprn.newButton()->click();
        choose(m_window->dcClass, QStringLiteral("II"));
        // The window is not reopened before this, so the entry must have gone from the list when a
        // new student was begun.
        QCOMPARE(testsupport::comboTexts(m_window->cmbDiv), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    // A religion, country, state, caste or category the student names, gone
    // under an earlier release, is shown by its words and saved again as it
    // stands, the hidden lists too; one chosen in its place is saved.
    void aCodeGoneIsKept_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("words");
        // Code 3 is used by none of init's rows, so it can be added and deleted without disturbing
        // HINDU, INDIA or KERALA. The last column is the beginning of the text shown; the test
        // adds " - no longer exists".
        QTest::newRow("religion") << "Religion" << "Religionid" << "Religionname" << "sreligion" << "cmbReligion" << "religion 3";
        QTest::newRow("country") << "Country" << "nCounID" << "tCounName" << "nCounID" << "cmbCountry" << "country 3";
        QTest::newRow("state") << "State" << "nStateId" << "tstateName" << "nStateID" << "cmbstate" << "state 3";
        QTest::newRow("caste") << "Caste" << "Casteid" << "Castename" << "scaste" << "cmbCaste" << "caste 3";
        QTest::newRow("category") << "StudCategory" << "Categoryid" << "categoryname" << "ncategory" << "cmbCategory" << "category 3";
    }
    void aCodeGoneIsKept()
    {
        // The insert below is put together from these names. For Religion it reads INSERT INTO
        // Religion (Religionid, Religionname) VALUES (3, 'GONE'); for State it gains the country:
        // INSERT INTO State (nStateId, tstateName, nCounID) VALUES (3, 'GONE', 1).
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, nameColumn);
        QFETCH(QString, column);
        QFETCH(QString, combo);
        QFETCH(QString, words);
        const QString number = saveFullStudent();
        // A state belongs to a country.
        exec(QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (3, 'GONE'%5)")
                 .arg(table, keyColumn, nameColumn, table == QLatin1String("State") ? QStringLiteral(", nCounID") : QString(),
                      table == QLatin1String("State") ? QStringLiteral(", 1") : QString()));
        exec(QStringLiteral("UPDATE Students SET %1 = 3 WHERE sAdmnNo = ?").arg(column), {number});
        testsupport::deleteAsEarlierRelease(table, QStringLiteral("%1 = 3").arg(keyColumn));
        // Read after the code was deleted, so that the comparison measures the save alone.
        const QStringList before = studentState(number);
        reopenWindow();
        findStudent(number);
        auto* list = m_window->findChild<QComboBox*>(combo);
        QVERIFY(list);
        QCOMPARE(list->currentText(), words + QStringLiteral(" - no longer exists"));
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        // The whole student is compared, not just the column under test. With the country gone,
        // for example, the state KERALA must stay stored although its country is not the one
        // shown.
        QCOMPARE(studentState(number), before);

        // Choosing another entry is tried on one list only, as HINDU is a religion and is not in
        // the other lists.
        if (table == QLatin1String("Religion")) {
            m_window->cmdOprn.editButton()->click();
            choose(list, QStringLiteral("HINDU"));
            m_window->cmdOprn.saveButton()->click();
            QCOMPARE(m_log->texts(), QStringList());
            QCOMPARE(value(QStringLiteral("SELECT sreligion FROM Students WHERE sAdmnNo = ?"), {number}).toInt(), 1);
        }
    }

    // A parent's profession gone under an earlier release is shown by its
    // words and saved again as it stands.
    void aParentProfessionGoneIsKept_data()
    {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("combo");
        QTest::newRow("father") << "F" << "cmbPFProfession";
        QTest::newRow("mother") << "M" << "cmbPMProfession";
        QTest::newRow("guardian") << "G" << "cmbPGProfession";
    }
    void aParentProfessionGoneIsKept()
    {
        QFETCH(QString, relation);
        QFETCH(QString, combo);
        // Saved without a parent account, so that the father's profession sits in the combo
        // cmbPFProfession like those of the other two parents. With an account the tests read it
        // from txtProfession.
        const QString number = saveFullStudent(false);
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (3, 'GONE')"));
        exec(QStringLiteral("UPDATE Parent SET nprofession = 3 WHERE sadmnno = ? AND crelation = ?"), {number, relation});
        testsupport::deleteAsEarlierRelease(QStringLiteral("Profession"), QStringLiteral("ProfId = 3"));
        // All three parents' rows are in here, so the save must also leave alone the two whose
        // profession still exists.
        const QStringList before = studentState(number);
        reopenWindow();
        findStudent(number);
        auto* list = m_window->findChild<QComboBox*>(combo);
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("profession 3 - no longer exists"));
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(studentState(number), before);
    }

    // Finding a student and saving it unchanged keeps every stored value.
    void showThenSaveKeepsEverything_data()
    {
        QTest::addColumn<bool>("withAccount");
        QTest::addColumn<bool>("enquiry");
        QTest::newRow("parent account") << true << true;
        QTest::newRow("father row only") << false << true;
        QTest::newRow("not from an enquiry") << true << false;
    }
    void showThenSaveKeepsEverything()
    {
        // The account, the enquiry mark and the roll number are values an edit could easily drop,
        // as the user touches none of them between showing and saving.
        QFETCH(bool, withAccount);
        QFETCH(bool, enquiry);
        const QString number = saveFullStudent(withAccount);
        // The save through the window leaves the roll number NULL. Setting 7 gives the later save
        // something to lose.
        exec(QStringLiteral("UPDATE StudentClass SET nClassNo = 7, promoted = 'N' WHERE sadmnno = ?"), {number});
        if (!enquiry)
            exec(QStringLiteral("UPDATE Students SET cEnquiry = 'N' WHERE sAdmnNo = ?"), {number});
        const QStringList before = studentState(number);

        // A new window holds nothing from the entry just made, so what is saved again can only
        // have come from the database.
        reopenWindow();
        findStudent(number);
        QCOMPARE(m_window->txtPFMail->text(), QStringLiteral("ravi@example.org"));
        QCOMPARE(m_window->chkEnquiry->isChecked(), enquiry);
        // Without an account the code box shows 0, not an empty text.
        QCOMPARE(m_window->txtParentcode->text(), withAccount ? QStringLiteral("10") : QStringLiteral("0"));
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(studentState(number), before);
    }

    // Both rows go through the same steps with and without the removal, so the message can only be
    // due to the route.
    void aRouteRemovedMeanwhileIsSaidAtSave_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("route still there") << false;
        QTest::newRow("route removed meanwhile") << true;
    }
    // The student is shown on a route that another workstation then removes:
    // the save stores the student on no route and says so.
    void aRouteRemovedMeanwhileIsSaidAtSave()
    {
        QFETCH(bool, removed);
        const QString number = saveFullStudent();
        exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (1, 'NORTH')"));
        exec(QStringLiteral("UPDATE Students SET nrouteid = 1, nlocid = 0 WHERE sAdmnNo = ?"), {number});
        reopenWindow();
        findStudent(number);
        QVERIFY(m_window->chkBus->isChecked());
        QCOMPARE(m_window->cmbRoute->currentText(), QStringLiteral("NORTH"));
        // Done after the student is on screen, so that the window still offers a route that has
        // gone. An empty name in the result is taken as the sign that the route was deleted.
        if (removed)
            QCOMPARE(transport::routes::deleteRoute(modMain::gcnMain(), 1).name, QString());
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(),
                 removed ? QStringList{"The chosen route was removed meanwhile: the student was saved with no route."}
                         : QStringList{});
        // 0 stands for no route, as for a student saved without one.
        QCOMPARE(value(QStringLiteral("SELECT nrouteid FROM Students WHERE sAdmnNo = ?"), {number}).toInt(), removed ? 0 : 1);
    }

    // A roll number belongs to one division. Saved again in B the student keeps 7; moved to A the
    // number falls back to 0, to be given afresh there.
    void editingKeepsTheRollNumberUnlessTheClassChanges_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same division") << QStringLiteral("B") << QStringLiteral("7|N");
        QTest::newRow("other division") << QStringLiteral("A") << QStringLiteral("0|N");
    }
    void editingKeepsTheRollNumberUnlessTheClassChanges()
    {
        QFETCH(QString, division);
        QFETCH(QString, expected);
        const QString number = saveFullStudent();
        exec(QStringLiteral("UPDATE StudentClass SET nClassNo = 7 WHERE sadmnno = ?"), {number});
        findStudent(number);
        m_window->cmdOprn.editButton()->click();
        choose(m_window->cmbDiv, division);
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT nClassNo, promoted, cdivisionid FROM StudentClass WHERE sadmnno = ?"), {number});
        QVERIFY(row.next());
        // The promotion mark is trimmed, so that blanks filling up the column would not matter.
        QCOMPARE(row.value(0).toString() + QLatin1Char('|') + row.value(1).toString().trimmed(), expected);
        QCOMPARE(row.value(2).toString(), division);
        // A change of division must alter the year's row and not add a second one.
        QVERIFY(!row.next());
    }

    // Adding a profession from any parent's button keeps every parent's chosen profession.
    void addingAProfessionKeepsEveryChoice_data()
    {
        // The number is the button's place in cmdProf: father, mother, guardian.
        QTest::addColumn<int>("button");
        QTest::newRow("father's button") << 0;
        QTest::newRow("mother's button") << 1;
        QTest::newRow("guardian's button") << 2;
    }
    void addingAProfessionKeepsEveryChoice()
    {
        QFETCH(int, button);
        const QString number = saveFullStudent();
        findStudent(number);
        m_window->cmdOprn.editButton()->click();
        // The mother was saved as ENGINEER and the guardian without a choice. Choosing TEACHER for
        // both makes the screen differ from the database, so a refill that went back to the stored
        // values would show.
        choose(m_window->cmbPMProfession, QStringLiteral("TEACHER"));
        choose(m_window->cmbPGProfession, QStringLiteral("TEACHER"));
        // Answers a dialog at once, as nobody is there to close it. It has to be taken off again
        // after the click, or later dialogs would be answered the same way.
        ui::setModalRunner([](QDialog*) { return static_cast<int>(QDialog::Rejected); });
        m_window->cmdProf[static_cast<size_t>(button)]->click();
        ui::setModalRunner(nullptr);
        // cleanup closes only the admission window, so a profession window opened by the button is
        // removed here.
        if (QPointer<QWidget> professions = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmProfession")))
            delete professions;
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QSqlQuery rows = modMain::gcnMain().exec(
            QStringLiteral("SELECT crelation, nprofession FROM Parent WHERE sadmnno = ? ORDER BY crelation"), {number});
        QStringList professions;
        while (rows.next())
            professions << rows.value(0).toString().trimmed() + QLatin1Char('=') + rows.value(1).toString();
        // All three are TEACHER, number 2. The order F, G, M is that of the query's sorting.
        QCOMPARE(professions, (QStringList{QStringLiteral("F=2"), QStringLiteral("G=2"), QStringLiteral("M=2")}));
    }

    // The father's profession shown is the one a re-save stores: his own row's
    // when there is one, else the parent account's (TEACHER).
    void theFathersProfessionShownIsTheOneSaved_data()
    {
        QTest::addColumn<bool>("ownRow");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("own father row") << true << QStringLiteral("ENGINEER") << 1;
        QTest::newRow("parent account only") << false << QStringLiteral("TEACHER") << 2;
    }
    void theFathersProfessionShownIsTheOneSaved()
    {
        QFETCH(bool, ownRow);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        const QString number = saveFullStudent();
        // Either way the two sources now differ: his own row says ENGINEER while the account says
        // TEACHER, or the account alone is left. The value shown and the value stored after an
        // unchanged save must come from the same one.
        if (ownRow)
            exec(QStringLiteral("UPDATE Parent SET nprofession = 1 WHERE sadmnno = ? AND crelation = 'F'"), {number});
        else
            exec(QStringLiteral("DELETE FROM Parent WHERE sadmnno = ? AND crelation = 'F'"), {number});
        reopenWindow();
        findStudent(number);
        QCOMPARE(m_window->txtProfession->text(), shown);
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(value(QStringLiteral("SELECT nprofession FROM Parent WHERE sadmnno = ? AND crelation = 'F'"), {number})
                     .toInt(),
                 stored);
    }

    // A student without a class this year shows none, and cannot be saved into
    // the class of the student shown before.
    void aStudentWithoutAClassThisYearShowsNone()
    {
        // The first student's class row is moved to year 1, which leaves none for year 2. The
        // second student keeps his and is shown first, so that class II, division B and SCIENCE
        // are on screen to be left behind by mistake.
        const QString earlier = saveFullStudent();
        exec(QStringLiteral("UPDATE StudentClass SET nYearID = 1 WHERE sadmnno = ?"), {earlier});
        const QString current = saveFullStudent();
        findStudent(current);
        QCOMPARE(m_window->dcClass->currentText(), QStringLiteral("II"));
        QCOMPARE(m_window->cmbGroup->currentText(), QStringLiteral("SCIENCE"));
        findStudent(earlier);
        QCOMPARE(m_window->dcClass->currentText(), QString());
        QCOMPARE(m_window->cmbDiv->currentText(), QString());
        QCOMPARE(m_window->cmbGroup->currentIndex(), -1);
        const QStringList before = studentState(earlier);
        m_window->cmdOprn.editButton()->click();
        m_window->cmdOprn.saveButton()->click();
        // An empty class stops the save, which is what prevents the earlier student from being put
        // into II B. The rows stay as they were and the edit stays open.
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Class can't be left blank!")});
        QCOMPARE(studentState(earlier), before);
        QCOMPARE(m_window->intOprn, 2);
    }

    // A failure at the last step of a save leaves the database as it was.
    void aFailedLastStepLeavesNothing_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new student") << false;
        QTest::newRow("edited student") << true;
    }
    void aFailedLastStepLeavesNothing()
    {
        QFETCH(bool, editing);
        QString number;
        QStringList before;
        if (editing) {
            // The edit changes fields kept in four tables: the name in Students, the mother in
            // Parent, the division in StudentClass, and the languages, all removed, in StudLang. A
            // save only partly undone would show in studentState.
            number = saveFullStudent();
            before = studentState(number);
            findStudent(number);
            m_window->cmdOprn.editButton()->click();
            m_window->txtfname->setText(QStringLiteral("CHANGED"));
            m_window->txtPMname->setText(QStringLiteral("OTHER MOTHER"));
            choose(m_window->cmbDiv, QStringLiteral("A"));
            m_window->flxLanguage->setRowCount(0);
        } else {
            m_window->cmdOprn.newButton()->click();
            fillStudent();
        }
        // "committing" comes when all rows have been written, so every one of them has to be
        // undone. The error's own words are what the user is shown.
        m_window->setSaveCheckpoint([](const QString& step) {
            if (step == QLatin1String("committing"))
                throw db::DbError::other(QStringLiteral("the disk is full"));
        });
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("the disk is full")});
        if (editing) {
            QCOMPARE(studentState(number), before);
            QCOMPARE(m_window->intOprn, 2);
        } else {
            for (const char* table : {"Students", "Parent", "KinDetails", "StudentClass", "StudHobbies", "StudLang"})
                QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0);
            QCOMPARE(m_window->intOprn, 1);
        }
    }

    // Another workstation's lock met once as the save commits: the whole save
    // runs again and is stored once, and the user hears only what a save
    // without the lock says.
    void aPassingLockIsNotTheUsersNews_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new student") << false;
        QTest::newRow("edited student whose route was removed meanwhile") << true;
    }
    void aPassingLockIsNotTheUsersNews()
    {
        QFETCH(bool, editing);
        // A new student must end up with the first automatic number. If the second run of the save
        // took a fresh number, 1002 would appear instead.
        QString number = QStringLiteral("1001");
        if (editing) {
            number = saveFullStudent();
            exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (1, 'NORTH')"));
            exec(QStringLiteral("UPDATE Students SET nrouteid = 1, nlocid = 0 WHERE sAdmnNo = ?"), {number});
            reopenWindow();
            findStudent(number);
            // The removed route makes this save say something. The message must come once,
            // although the save that produces it runs twice.
            QCOMPARE(transport::routes::deleteRoute(modMain::gcnMain(), 1).name, QString());
            m_window->cmdOprn.editButton()->click();
            m_window->txtfname->setText(QStringLiteral("CHANGED"));
        } else {
            m_window->cmdOprn.newButton()->click();
            fillStudent();
        }
        // The click is handed over as a function, so the helper can set up the lock around it. The
        // result is true when the save met the lock and was run again.
        QVERIFY(testsupport::savedAgainAfterAPassingLock([&] { m_window->cmdOprn.saveButton()->click(); }));
        QCOMPARE(m_log->texts(),
                 editing ? QStringList{"The chosen route was removed meanwhile: the student was saved with no route."}
                         : QStringList{});
        QCOMPARE(m_window->txtAdmnNo->text(), number);
        QCOMPARE(m_window->intOprn, 0);
        // One student, one set of parents and one class row: nothing of the first run may remain
        // beside the second.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students")), 1);
        QCOMPARE(value(QStringLiteral("SELECT sfirstname FROM Students WHERE sAdmnNo = ?"), {number}).toString(),
                 editing ? QStringLiteral("CHANGED") : QStringLiteral("ASHA"));
        // The father and mother, and the guardian the full student names.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = ?"), {number}), editing ? 3 : 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = ?"), {number}), 1);
    }

    // ---- Deleting ----

    void deletingRemovesOnlyThatStudent()
    {
        // Both students get the same fee, receipt and dropout rows, so that a delete with too wide
        // a condition would take the second one's as well.
        const QString gone = saveFullStudent();
        const QString stays = saveFullStudent();
        for (const QString& number : {gone, stays}) {
            // The admission number serves as the receipt number too. It differs between the two
            // students, which keeps their receipts apart.
            const int receipt = number.toInt();
            exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno, nTranno) VALUES (?, ?, 1)"), {receipt, number});
            exec(QStringLiteral("INSERT INTO FeeReceiptDet (nreceiptno, nSNo) VALUES (?, 1), (?, 2)"), {receipt, receipt});
            exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate) VALUES (?, 1, 'A', ?)"),
                 {number, QDate(2025, 1, 1)});
        }
        // The staying student's first kin is made to point at the one to be deleted. This link
        // lies in a row that belongs to the other student, so it must be emptied without the row
        // going.
        exec(QStringLiteral("UPDATE KinDetails SET kinsadmnno = ? WHERE sadmnno = ? AND kinstatus = '1'"), {gone, stays});
        const QStringList kept = studentState(stays);

        findStudent(gone);
        // The answer is queued before the click, because the question is put and answered within
        // it.
        m_log->answerNext(ui::MsgAnswer::Yes);
        m_window->cmdOprn.deleteButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Delete(Y/N)?")});
        QCOMPARE(studentState(gone), QStringList());
        // These tables are not part of studentState. The receipt's detail lines carry no admission
        // number here and are found through the receipt number.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr WHERE sadmnno = ?"), {gone}), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno = ?"), {gone.toInt()}), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM DropOut WHERE sAdmnNo = ?"), {gone}), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno = ?"), {stays.toInt()}), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM DropOut WHERE sAdmnNo = ?"), {stays}), 1);
        // The other student keeps every row; only the reference to the deleted kin is emptied.
        QStringList expected = kept;
        // Turns kinsadmnno=1001 into kinsadmnno=NULL in the rows read before the delete. Other
        // rows do not contain that text and stay as they are, so the comparison allows this one
        // change only.
        for (QString& row : expected)
            row.replace(QStringLiteral("kinsadmnno=%1").arg(gone), QStringLiteral("kinsadmnno=NULL"));
        QCOMPARE(studentState(stays), expected);
        QCOMPARE(m_window->intOprn, 0);
        QCOMPARE(m_window->txtAdmnNo->text(), QString());
    }

    // A library copy still out keeps the student, with a message naming it;
    // once returned, the student goes with the closed loans.
    void aStudentWithABookOutIsNotDeleted()
    {
        // Two loans: COS1 still out (I) and COS2 returned (R). Only the first may hold up the
        // delete.
        const QString number = saveFullStudent();
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'COSMOS', 2)"));
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('COS1', 1, 0), ('COS2', 1, 1)"));
        exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (1, ?, 'COS1', 'I'), (2, ?, 'COS2', 'R')"),
             {number, number});
        const QStringList before = studentState(number);
        findStudent(number);
        m_log->answerNext(ui::MsgAnswer::Yes);
        m_window->cmdOprn.deleteButton()->click();
        // The question comes first, then the refusal. The refusal names the copy and its title and
        // must leave out the returned one.
        QCOMPARE(m_log->texts().size(), 2);
        QVERIFY2(m_log->last().contains(QStringLiteral("COS1 COSMOS")), qPrintable(m_log->last()));
        QVERIFY(!m_log->last().contains(QStringLiteral("COS2")));
        QCOMPARE(studentState(number), before);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE sadmnno = ?"), {number}), 2);

        exec(QStringLiteral("UPDATE IssueBook SET cstatus = 'R' WHERE naceno = 'COS1'"));
        m_log->clear();
        m_log->answerNext(ui::MsgAnswer::Yes);
        // The student is not looked up again: after the refused delete the record is still on
        // screen, ready for a second try.
        m_window->cmdOprn.deleteButton()->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Delete(Y/N)?")});
        QCOMPARE(studentState(number), QStringList());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE sadmnno = ?"), {number}), 0);
    }

    // A table that fails part-way through the delete takes nothing with it.
    void aFailedDeleteKeepsTheWholeStudent()
    {
        const QString number = saveFullStudent();
        // AdmnNoColumns names the tables that hold admission numbers. An entry for a table that
        // does not exist makes the delete fail while it is under way.
        exec(QStringLiteral("INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('NoSuchTable', 'sadmnno', 1)"));
        const QStringList before = studentState(number);
        findStudent(number);
        roll::TransactionWatch watch;
        m_window->cmdOprn.deleteButton()->click();
        QCOMPARE(watch.shown().size(), 2);
        QCOMPARE(watch.shown().at(0), roll::TransactionWatch::closed(QStringLiteral("Delete(Y/N)?")));
        // Only the beginning and the end are compared, as the part between is the database's own
        // wording. The ending shows that the box came up after the transaction had been closed.
        QVERIFY2(watch.shown().at(1).startsWith(QStringLiteral("Unable to Delete Record\r\n")), qPrintable(watch.shown().at(1)));
        QVERIFY2(watch.shown().at(1).endsWith(QStringLiteral(" [open transactions: 0]")), qPrintable(watch.shown().at(1)));
        QCOMPARE(studentState(number), before);
        QCOMPARE(m_window->txtAdmnNo->text(), number);
    }

    // The mode stays 3, so the found student is still on screen and can be edited or deleted next.
    void deleteAsksAndNoKeepsTheStudent()
    {
        const QString number = saveFullStudent();
        findStudent(number);
        m_log->answerNext(ui::MsgAnswer::No);
        m_window->cmdOprn.deleteButton()->click();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Students WHERE sAdmnNo = ?"), {number}), 1);
        QCOMPARE(m_window->intOprn, 3);
    }

    // ---- Finding ----

    void theSearchWindowOpensTheStudent()
    {
        const QString number = saveFullStudent();
        // The admission window is closed first, so that the search window has to open one itself
        // and cannot pass by finding it already there.
        closeWindow();
        auto* search = qobject_cast<students::frmSearchMember*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSearchMember")));
        QVERIFY(search);
        search->Option1->click();
        search->txtFindText->setText(QStringLiteral("AS"));
        QVERIFY(search->MSHFlexMemberDetails->model()->rowCount() >= 2);
        search->MSHFlexMemberDetails->setCurrentIndex(search->MSHFlexMemberDetails->model()->index(0, 0));
        search->MSHFlexMemberDetails_DblClick();
        // m_window is empty after closeWindow, so the window opened by the double click is fetched
        // from the registry.
        m_window = qobject_cast<frmAdmission*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAdmission")));
        QVERIFY(m_window);
        QCOMPARE(m_window->txtfname->text(), QStringLiteral("ASHA"));
        QCOMPARE(m_window->txtPMname->text(), QStringLiteral("LATA"));
        QCOMPARE(m_window->dcClass->currentText(), QStringLiteral("II"));
        QVERIFY(m_window->cmdOprn.editButton()->isEnabled());
        // cleanup knows only the admission window; the search window has to be removed here.
        delete search;
    }

    // Another window shows a student through the window's typed entry, by
    // the number as typed; an unknown number is told as a find would.
    void theTypedEntryShowsTheStudent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("stored form") << QStringLiteral("1001") << QStringLiteral("ASHA") << QStringList{};
        // Zeros in front do not count: 0001001 finds 1001, and the box then shows the number as
        // stored.
        QTest::newRow("zero-padded") << QStringLiteral("0001001") << QStringLiteral("ASHA") << QStringList{};
        QTest::newRow("unknown") << QStringLiteral("77") << QString()
                                 << QStringList{QStringLiteral("Admission not found! Try another.")};
    }
    void theTypedEntryShowsTheStudent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, firstName);
        QFETCH(QStringList, told);
        QCOMPARE(saveFullStudent(), QStringLiteral("1001"));
        // The student just saved would otherwise still be on screen and the entry could seem to
        // work without doing anything.
        reopenWindow();
        ui::linkOf<admission::AdmissionEntry>(m_window, QStringLiteral("frmAdmission")).showStudent(typed);
        QCOMPARE(m_log->texts(), told);
        QCOMPARE(m_window->txtfname->text(), firstName);
        if (!firstName.isEmpty()) {
            QCOMPARE(m_window->txtAdmnNo->text(), QStringLiteral("1001"));
            QCOMPARE(m_window->dcClass->currentText(), QStringLiteral("II"));
            // The language grid shows that the related records were loaded too and not only the
            // student's own row.
            QCOMPARE(testsupport::gridRows(m_window->flxLanguage), QStringList{QStringLiteral("HINDI|Excellent")});
        }
    }

    // A hobby saved anywhere is offered at once; the ticks of the student on
    // screen are not kept by the refill.
    void theHobbyListFollowsHobbyChanges()
    {
        // Ticks a hobby beforehand, so that the check for no ticks after the refill has something
        // to find.
        m_window->lstHobbies->item(0)->setSelected(true);
        {
            db::Transaction transaction(modMain::gcnMain());
            exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (3, 'KITES')"));
            modMain::gcnMain().announceChange(QStringLiteral("Hobbies"));
            // Nothing is heard before the commit.
            QCOMPARE(m_window->lstHobbies->count(), 2);
            transaction.commit();
        }
        QStringList listed;
        for (int row = 0; row < m_window->lstHobbies->count(); ++row)
            listed << m_window->lstHobbies->item(row)->text();
        // The order is that of the ids 1, 2, 3; by name CHESS would come first.
        QCOMPARE(listed, (QStringList{QStringLiteral("MUSIC"), QStringLiteral("CHESS"), QStringLiteral("KITES")}));
        QVERIFY(m_window->lstHobbies->selectedItems().isEmpty());
        QCOMPARE(m_log->texts(), QStringList());
    }

    // Old data holds "1001" and "00001001", shown alike: a pick opens the student picked.
    void pickingFromTheNameGridWritesTheStoredNumber()
    {
        // Old data holding two forms of one number, stored before the database kept numbers unique by value.
        exec(QStringLiteral("DROP INDEX ux_students_admnno_value"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('00001001', 'ASHB'), ('1001', 'ASHA')"));
        m_window->cmdOprn[m_window->FindButton]->click();
        m_window->txtAdmnNo->setText(QStringLiteral("AS"));
        QVERIFY(m_window->flxAdmissionNo->isVisible());
        // Both numbers are shown filled up to eight digits and look the same, so the shown text
        // cannot tell which student was meant. The rows are sorted by name, ASHA before ASHB,
        // although ASHB was stored first. The blanks at the end come from the empty middle and
        // last names.
        QCOMPARE(testsupport::gridRows(m_window->flxAdmissionNo, QStringLiteral("|")),
                 (QStringList{QStringLiteral("00001001|ASHA  "), QStringLiteral("00001001|ASHB  ")}));
        m_window->flxAdmissionNo->setCurrentCell(0, 1);
        // Setting the current cell does not count as a click, so the signal is sent by hand.
        emit m_window->flxAdmissionNo->cellClicked(0, 1);
        QCOMPARE(m_log->texts(), QStringList());
        // Going by the shown 00001001 would open ASHB, whose stored number is just that. The pick
        // has to use the stored 1001 of the chosen row.
        QCOMPARE(m_window->txtAdmnNo->text(), QStringLiteral("1001"));
        QCOMPARE(m_window->txtfname->text(), QStringLiteral("ASHA"));
        QVERIFY(!m_window->flxAdmissionNo->isVisible());
    }

    // The name grid matches the typed beginning in any letter case, and its
    // % and _ only as themselves.
    void theNameGridMatchesTheBeginningLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("typed in small letters") << QStringLiteral("as") << QStringList{QStringLiteral("1001")};
        QTest::newRow("stored in small letters") << QStringLiteral("ZO") << QStringList{QStringLiteral("1002")};
        // As a pattern Z_ would also match zoe and ZAY, since _ stands for any one character.
        // Taken literally it leaves Z_Y only.
        QTest::newRow("underscore") << QStringLiteral("Z_") << QStringList{QStringLiteral("1003")};
        // As a pattern % would match all six students; literally it matches the name %AB alone.
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{QStringLiteral("1005")};
        // A backslash often serves to escape the other two signs in a pattern, so it needs
        // escaping itself before it can be looked for. The C++ text "\\" is a single backslash.
        QTest::newRow("backslash") << QStringLiteral("\\") << QStringList{QStringLiteral("1006")};
    }
    void theNameGridMatchesTheBeginningLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'ASHA'), ('1002', 'zoe'), "
                            "('1003', 'Z_Y'), ('1004', 'ZAY'), ('1005', '%AB'), ('1006', '\\AB')"));
        m_window->cmdOprn[m_window->FindButton]->click();
        m_window->txtAdmnNo->setText(typed);
        QStringList found;
        // The stored number is read from the item's user data, as the cell shows it filled up with
        // zeros. pickingFromTheNameGridWritesTheStoredNumber depends on the same value.
        for (int row = 0; row < m_window->flxAdmissionNo->rowCount(); ++row)
            found << m_window->flxAdmissionNo->item(row, 0)->data(Qt::UserRole).toString();
        QCOMPARE(found, numbers);
        QCOMPARE(m_log->texts(), QStringList());
    }

    // The list of active students names those without a last name too.
    void theListNamesEveryActiveStudent()
    {
        // The first student has NULL as last name. In SQL a text joined to NULL gives NULL, so a
        // careless joining of the names would lose the first name as well. The third is not active
        // and must not appear.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES ('1001', 'ASHA', NULL, "
                            "'Y'), ('1002', 'ASHA', 'NAIR', 'Y'), ('1003', 'ANU', 'K', 'N')"));
        m_window->cmdOprn[m_window->FindButton]->click();
        QStringList listed;
        // Reads the list while the dialog is up and then answers Rejected, so that no student is
        // picked and the window stays as it was.
        ui::setModalRunner([&listed](QDialog* dialog) {
            if (auto* lov = qobject_cast<shell::frmLov*>(dialog))
                for (int row = 1; row <= lov->ListOfValues1->msfLOV->rowCount(); ++row)
                    listed << lov->ListOfValues1->cellText(row, 1) + QLatin1Char('|') + lov->ListOfValues1->cellText(row, 2);
            return static_cast<int>(QDialog::Rejected);
        });
        m_window->cmdList->click();
        ui::setModalRunner(nullptr);
        // The missing middle name leaves its separating blanks, hence the two between ASHA and
        // NAIR and the two after ASHA alone.
        QCOMPARE(listed, (QStringList{QStringLiteral("1001|ASHA  "), QStringLiteral("1002|ASHA  NAIR")}));
    }

    void anUnknownNumberIsNotFound()
    {
        m_window->cmdOprn[m_window->FindButton]->click();
        m_window->txtAdmnNo->setText(QStringLiteral("777"));
        // 13 is the key code of Enter, which starts the look-up.
        m_window->txtAdmnNo_KeyDown(13, 0);
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Admission not found! Try another.")});
        // Still in find mode, so another number can be typed straight away.
        QCOMPARE(m_window->intOprn, 3);
    }

    // The kin look-up refuses the student's own number in either place and takes this year's class.
    void kinLookUp_data()
    {
        // The expected text is name, class and division joined with " | ". When the look-up is
        // refused all three stay empty and only the separators are left.
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first kin") << 1 << false << 2 << QStringLiteral("ASHA O'NEIL | II | B");
        QTest::newRow("second kin") << 2 << false << 2 << QStringLiteral("ASHA O'NEIL | II | B");
        QTest::newRow("first kin, own number") << 1 << true << 2 << QStringLiteral(" |  | ");
        QTest::newRow("second kin, own number") << 2 << true << 2 << QStringLiteral(" |  | ");
        QTest::newRow("signed in to the earlier year") << 1 << false << 1 << QStringLiteral("ASHA O'NEIL | I | A");
    }
    void kinLookUp()
    {
        QFETCH(int, place);
        QFETCH(bool, own);
        QFETCH(int, year);
        QFETCH(QString, expected);
        const QString sibling = saveFullStudent();
        // Gives the sibling a second class row, I A of year 1, beside II B of year 2. The look-up
        // must take the one of the signed-in year.
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted) "
                            "VALUES (?, 1, 1, 'A', 'Y')"),
             {sibling});
        m_window->cmdOprn.newButton()->click();
        fillStudent();
        // Changed only after the form is filled, so that the class and division are chosen under
        // year 2 as in the other rows. init sets the year back for the next test.
        modMain::gnYearId = year;
        // The student on screen gets 001001 and the kin typed is 1001. The two must be seen as the
        // same number by value, as comparing the texts would let it through.
        if (own)
            m_window->txtAdmnNo->setText(QStringLiteral("00") + sibling);
        QLineEdit* number = place == 1 ? m_window->txtKinAdmissionNo1 : m_window->txtKinAdmissionNo2;
        QLineEdit* name = place == 1 ? m_window->txtKinName1 : m_window->txtKinName2;
        QComboBox* klass = place == 1 ? m_window->dcKinClass1 : m_window->dcKinClass2;
        QComboBox* division = place == 1 ? m_window->cmbKinDiv1 : m_window->cmbKinDiv2;
        // Emptied first, so that whatever is found afterwards was put there by the look-up.
        name->clear();
        klass->setEditText(QString());
        division->setEditText(QString());
        number->setText(sibling);
        ui::typeKey(number, 13);
        QCOMPARE(name->text().trimmed() + QStringLiteral(" | ") + klass->currentText() + QStringLiteral(" | ")
                     + division->currentText(),
                 expected);
    }

    // A kin typed without the zeros of its stored number is stored as the school stores it.
    void aKinIsStoredUnderItsStoredNumber()
    {
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('0042', 'ARUN')"));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted) "
                            "VALUES ('0042', 2, 1, 'A', 'N')"));
        m_window->cmdOprn.newButton()->click();
        fillStudent();
        m_window->txtKinAdmissionNo1->setText(QStringLiteral("42"));
        ui::typeKey(m_window->txtKinAdmissionNo1, 13);
        QCOMPARE(m_window->txtKinName1->text().trimmed(), QStringLiteral("ARUN"));
        // The look-up replaces the typed 42 with the stored 0042. The save then writes what the
        // box holds, so the kin can be matched with the student later.
        QCOMPARE(m_window->txtKinAdmissionNo1->text(), QStringLiteral("0042"));
        m_window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(value(QStringLiteral("SELECT kinsadmnno FROM KinDetails WHERE sadmnno = ? AND kinstatus = '1'"),
                       {m_window->txtAdmnNo->text()})
                     .toString(),
                 QStringLiteral("0042"));
    }

    // ---- Entry rules ----

    void entryRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitals") << QStringLiteral("txtfname") << QStringLiteral("asha k") << QStringLiteral("ASHA K");
        QTest::newRow("as typed") << QStringLiteral("txtPMMail") << QStringLiteral("a@b.in") << QStringLiteral("a@b.in");
        // The letter is dropped and the decimal point kept; the kin number below takes digits
        // only.
        QTest::newRow("numeric") << QStringLiteral("txtPMIncome") << QStringLiteral("12a.5") << QStringLiteral("12.5");
        // Forty letters are typed and 35 kept, in capitals: the limit and the change of case work
        // together.
        QTest::newRow("first name limit") << QStringLiteral("txtfname") << QString(40, QLatin1Char('x'))
                                          << QString(35, QLatin1Char('X'));
        QTest::newRow("kin number") << QStringLiteral("txtKinAdmissionNo1") << QStringLiteral("1a2-3")
                                    << QStringLiteral("123");
    }
    void entryRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        m_window->cmdOprn.newButton()->click();
        auto* box = m_window->findChild<QLineEdit*>(field);
        QVERIFY(box);
        // Typed one key at a time, because the rules accept, change or drop single keys as they
        // come.
        for (const QChar character : typed)
            ui::typeKey(box, character.unicode());
        QCOMPARE(box->text(), expected);
    }

    // ---- Reports ----

    void theReportsShowTheStudentAndPhoto_data()
    {
        // The buttons are given by their place in cmdOprn, 7 and 8. Each expected text is looked
        // for anywhere in the report, so the layout may change without breaking the test.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("earlierOpenRow");
        QTest::addColumn<QStringList>("shown");
        const QStringList card{QStringLiteral("ASHA"), QStringLiteral("Class : II B"), QStringLiteral("[picture 40x50]")};
        const QStringList details{QStringLiteral("Name : ASHA O'NEIL"), QStringLiteral("Class : II B"),
                                  QStringLiteral("Mother : LATA"), QStringLiteral("Guardian : MEERA AUNT"),
                                  QStringLiteral("[picture 40x50]")};
        QTest::newRow("identity card") << 7 << false << card;
        QTest::newRow("student details") << 8 << false << details;
        // Here the student also has a row of year 1, in class I A and not marked as promoted. The
        // report must still say II B and must not print the student a second time.
        QTest::newRow("identity card, earlier year still open") << 7 << true << card;
        QTest::newRow("student details, earlier year still open") << 8 << true << details;
    }
    void theReportsShowTheStudentAndPhoto()
    {
        QFETCH(int, button);
        QFETCH(bool, earlierOpenRow);
        QFETCH(QStringList, shown);
        // Only this test makes the main window; cleanup removes it after the admission window.
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        // A first student, with the same photograph, is there only to be left out: a report that
        // did not select by number would contain two pictures.
        saveFullStudent();
        const QString number = saveFullStudent();
        if (earlierOpenRow)
            exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, promoted) "
                                "VALUES (?, 1, 1, 'A', 'N')"),
                 {number});
        findStudent(number);
        m_window->cmdOprn[static_cast<size_t>(button)]->click();
        QCOMPARE(m_log->texts(), QStringList());
        // Both reports are fetched from rptIdCard, the one report object the two buttons share.
        report::ReportPreview* preview = m_window->rptIdCard.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        QVERIFY2(text.contains(number), qPrintable(text));
        for (const QString& part : shown)
            QVERIFY2(text.contains(part), qPrintable(text));
        // One student only.
        QCOMPARE(text.count(QStringLiteral("[picture 40x50]")), 1);
    }

private:
    // Takes effect for a window opened afterwards: init calls it before openWindow, and the tests
    // that switch it off call reopenWindow next.
    void setAutomaticNumbers(bool on)
    {
        exec(QStringLiteral("UPDATE SysParams SET SysValue = ? WHERE SysKey = 'AutoAdmnno'"),
             {on ? QStringLiteral("1") : QStringLiteral("0")});
    }

    // Gets the window from the registry by name, which creates it if none is open. The log must
    // exist already. It is emptied at the end, so that a test counts only messages from its own
    // steps.
    void openWindow()
    {
        m_window = qobject_cast<frmAdmission*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmAdmission")));
        QVERIFY(m_window);
        m_window->show();
        m_log->clear();
    }
    // Asks the registry and not m_window, because the window may have been opened by another one,
    // as in theSearchWindowOpensTheStudent. It is deleted, not just closed, so that the next
    // openWindow gets a new one. Does nothing when none is open.
    void closeWindow()
    {
        if (QPointer<QWidget> window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAdmission")))
            delete window;
        m_window = nullptr;
    }
    // A new window reads its settings and lists afresh and keeps nothing of the student shown
    // before.
    void reopenWindow()
    {
        closeWindow();
        openWindow();
    }

    QByteArray photoBytes() const
    {
        QFile file(m_photos.filePath(QStringLiteral("pupil.png")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The required fields of a new student.
    void fillStudent()
    {
        m_window->txtfname->setText(QStringLiteral("ASHA"));
        m_window->txtHouse->setText(QStringLiteral("ROSE VILLA"));
        m_window->txtPO->setText(QStringLiteral("KOWDIAR"));
        m_window->txtIHouse->setText(QStringLiteral("FLAT 4"));
        m_window->txtIPO->setText(QStringLiteral("PATTOM"));
        m_window->txtPFname->setText(QStringLiteral("RAVI"));
        m_window->txtPMname->setText(QStringLiteral("LATA"));
        m_window->txtPMEmrPhone->setText(QStringLiteral("999"));
        // The class comes before the division: the divisions offered are those of the chosen
        // class, so B could not be found earlier.
        choose(m_window->dcClass, QStringLiteral("II"));
        choose(m_window->cmbDiv, QStringLiteral("B"));
        // Makes the other person the emergency contact, whose name and telephone number then have
        // to be given.
        m_window->optOtherEmr->click();
        m_window->txtEmrName->setText(QStringLiteral("UNCLE JOE"));
        m_window->txtEmrPhone->setText(QStringLiteral("555"));
    }

    // A new student with every related record, saved through the window; its number.
    QString saveFullStudent(bool withAccount = true)
    {
        // Begins a new student whatever was shown before, so it can be called twice in a test. It
        // needs an empty log and automatic numbering, as it types no number.
        m_window->cmdOprn.newButton()->click();
        fillStudent();
        m_window->txtmName->setText(QStringLiteral("O'NEIL"));
        m_window->optSex[1]->click();
        m_window->dtpDOB->setDate(QDate(2015, 4, 9));
        m_window->dtpJoin->setDate(QDate(2025, 6, 2));
        m_window->txtNation->setText(QStringLiteral("INDIAN"));
        choose(m_window->cmbReligion, QStringLiteral("HINDU"));
        choose(m_window->cmbBGroup, QStringLiteral("B+"));
        // The country is chosen before the state, since a state belongs to a country.
        choose(m_window->cmbCountry, QStringLiteral("INDIA"));
        choose(m_window->cmbstate, QStringLiteral("KERALA"));
        m_window->chkEnquiry->setChecked(true);
        m_window->txtPhone->setText(QStringLiteral("0471-555"));
        // Both ways give the father the same name, profession and income, from account 10 or typed
        // in. Tests can thus compare a student with an account to one without.
        if (withAccount) {
            m_window->FillParent(QStringLiteral("10"));
        } else {
            m_window->txtPFname->setText(QStringLiteral("RAVI MENON"));
            choose(m_window->cmbPFProfession, QStringLiteral("TEACHER"));
            m_window->txtPFIncome->setText(QStringLiteral("12000"));
        }
        // Mail address and emergency number are not among the account's columns. They are typed
        // after FillParent, so that filling in the account cannot wipe them.
        m_window->txtPFMail->setText(QStringLiteral("ravi@example.org"));
        m_window->txtPFEmrPhone->setText(QStringLiteral("111"));
        choose(m_window->cmbPMProfession, QStringLiteral("ENGINEER"));
        // Typed with a comma between the thousands, and the address below with a line break, so
        // that tests comparing rows before and after a second save cover both.
        m_window->txtPMIncome->setText(QStringLiteral("8,500"));
        m_window->txtPMResAddress->setPlainText(QStringLiteral("ROSE VILLA\r\nKOWDIAR"));
        m_window->txtPGname->setText(QStringLiteral("MEERA"));
        m_window->txtPGRelation->setText(QStringLiteral("AUNT"));
        m_window->txtKinName1->setText(QStringLiteral("ARUN"));
        choose(m_window->dcKinClass1, QStringLiteral("I"));
        choose(m_window->cmbKinDiv1, QStringLiteral("A"));
        choose(m_window->cmbKinRelation1, QStringLiteral("Brother"));
        choose(m_window->dcFromClass, QStringLiteral("I"));
        m_window->optRatAhead->click();
        m_window->OptLowInterest->click();
        choose(m_window->cmbGroup, QStringLiteral("SCIENCE"));
        // Fills the language combo, so that HINDI can be chosen in it; PopulateAttnArea below does
        // the same for DIET.
        m_window->PopulateLanguage();
        choose(m_window->cmbLanguage, QStringLiteral("HINDI"));
        choose(m_window->cmbProficiency, QStringLiteral("Excellent"));
        m_window->cmdAddLang->click();
        m_window->PopulateAttnArea();
        choose(m_window->cmbAttnArea, QStringLiteral("DIET"));
        m_window->txtAttnDescription->setText(QStringLiteral("  NO NUTS "));
        m_window->cmdSplAttn->click();
        m_window->lstHobbies->item(1)->setSelected(true);
        // Stands in for the user in the file dialog: picks the picture made by initTestCase and
        // accepts. Any other dialog gets 0, which is Rejected.
        ui::setModalRunner([this](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files)
                return 0;
            files->selectFile(m_photos.filePath(QStringLiteral("pupil.png")));
            return static_cast<int>(QDialog::Accepted);
        });
        m_window->picStudent_Click();
        // Taken off before the save, so that a dialog opened from there on is not answered by this
        // function.
        ui::setModalRunner(nullptr);
        m_window->cmdOprn.saveButton()->click();
        // A failing QCOMPARE leaves with a plain return, which cannot compile in a function that
        // returns a QString. The small function around it takes that return; the failure is
        // recorded and the helper goes on.
        [&] { QCOMPARE(m_log->texts(), QStringList()); }();
        m_log->clear();
        return m_window->txtAdmnNo->text();
    }

    // Finds a student as the user does: Find, the number, then Enter. The log has to be empty
    // beforehand, as any text in it fails the check at the end, even one left from an earlier
    // step.
    void findStudent(const QString& number)
    {
        m_window->cmdOprn[m_window->FindButton]->click();
        m_window->txtAdmnNo->setText(number);
        m_window->txtAdmnNo_KeyDown(13, 0);
        [&] { QCOMPARE(m_log->texts(), QStringList()); }();
    }

    // Lives as long as the test object, so the picture is there for every test, and the folder is
    // removed with it.
    QTemporaryDir m_photos;
    std::unique_ptr<testsupport::MessageLog> m_log;
    std::unique_ptr<shell::mdiORVIK> m_main;
    // Not owned: the registry hands the window out and closeWindow deletes it. Empty between
    // closeWindow and the next opening.
    frmAdmission* m_window = nullptr;
};

} // namespace tst_admission

// The class is declared with Q_OBJECT in a .cpp file, so the code moc makes for it has to be
// included at the end here; without it the program would not link.
SCHOOL_TEST_MAIN(tst_admission::AdmissionTest)
#include "tst_admission.moc"
