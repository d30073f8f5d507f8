/*
 * Works the parent window through its click handlers and reads the tables back to see what was
 * stored. Entries go in through txtFields by index, where 0 is the code, 1 the name, 2 the address
 * and 11 the ledger account, and a MessageLog collects the boxes and supplies the answers. Tests
 * with a second workstation switch to the shared database and run that side's work in a
 * HeldTransaction, whose finish() is checked before any rows are counted. The same rules are met
 * from both sides: through the window, and through clsParentMaster directly.
 */
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "students/parent_master.h"
#include "students/parent_master_window.h"
#include "students/student_record.h"
#include "support/concurrent_work.h"
#include "support/passing_lock.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "transaction_watch.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace tst_parent_master {

using students::frmParentMaster;

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

using programdb::exec;

int rows(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

// The default profession is a null QVariant of type int, which is bound as SQL NULL. A parent
// without a profession is therefore stored differently from one whose profession is some number,
// and the profession tests rely on that difference.
void addParent(int code, const QString& name, const QVariant& profession = QVariant(QMetaType::fromType<int>()))
{
    exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nProfessionId) VALUES (?, ?, 'ADDRESS', ?)"),
         {code, name, profession});
}

// Parents 1 "ONE" and 2 "TWO"; student 1001 is the first's child.
void addParentsTheFirstWithAStudent()
{
    addParent(1, QStringLiteral("ONE"));
    addParent(2, QStringLiteral("TWO"));
    // This one row is what makes parent 1 undeletable and fixes its code, while parent 2 stays
    // free. Tests use the pair to show that a refusal depends on the students and not on the
    // operation.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, nParentCode) VALUES ('1001', 'KID', 1)"));
}

// The codes leave a gap on purpose of the checks: NURSE has code 5 but can stand no further than
// third in a list of three, so storing a list position in place of the code would show.
void addProfessions()
{
    exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (1, 'DOCTOR'), (2, 'ENGINEER'), (5, 'NURSE')"));
}

// Moves to the parent of that code in the window's order.
void show(frmParentMaster& window, int code)
{
    window.cmdFirst_Click();
    // Starting from the first row, Next is clicked at most 20 times. The limit ends the loop when
    // the code is not there, and the comparison after it then reports the row reached.
    for (int i = 0; i < 20 && window.txtFields[0]->text() != QString::number(code); ++i)
        window.cmdNext_Click();
    // A failed QCOMPARE returns from this helper only; the calling test goes on, already marked as
    // failed.
    QCOMPARE(window.txtFields[0]->text(), QString::number(code));
}

// setText sends no key events, so whatever a field does with typed keys is passed by and entries
// such as "4x" reach Save as they are.
void fill(frmParentMaster& window, const QString& code, const QString& name, const QString& address)
{
    window.txtFields[0]->setText(code);
    window.txtFields[1]->setText(name);
    window.txtFields[2]->setText(address);
}

} // namespace

class ParentMasterTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        // ledgerRefusedLeavesParent moves the location to 99, so it is put back before each test.
        modMain::gnLocCode = 1;
    }

    void openedByName()
    {
        // The row is added before the window is made, because the window opens on the first record
        // and shows "Record: 1" for it.
        addParent(3, QStringLiteral("ANN"));
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmParentMaster"));
        // The registry hands back a plain QWidget; the cast shows that the name is bound to this
        // class and not merely to some window.
        auto* parents = qobject_cast<frmParentMaster*>(window);
        QVERIFY(parents);
        QCOMPARE(window->windowTitle(), QStringLiteral("ParentMaster"));
        QCOMPARE(parents->lblStatus->text(), QStringLiteral("Record: 1"));
        QVERIFY(!parents->framDet->isEnabled());
        QVERIFY(!parents->cmdUpdate->isEnabled());
        delete window;
    }

    // A new parent, its name stored once with its apostrophe, the profession
    // as picked; Save returns to browsing on the new row.
    void addNewParent()
    {
        addProfessions();
        testsupport::MessageLog log;
        frmParentMaster window;
        window.cmdAdd_Click();
        QVERIFY(window.framDet->isEnabled());
        QVERIFY(!window.cmdAdd->isEnabled());
        // A new entry starts with no profession chosen, so one left from a row shown earlier
        // cannot be stored by accident.
        QCOMPARE(window.cmbPFProfession->currentIndex(), -1);
        fill(window, QStringLiteral("41"), QStringLiteral("O'NEIL"), QStringLiteral("HILL ROAD"));
        // The handler takes a list position, not a profession code. The position of NURSE goes in,
        // and the stored row is then expected to hold 5.
        window.cmbPFProfession_Click(window.cmbPFProfession->findText(QStringLiteral("NURSE")));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        // Inside an SQL literal two apostrophes stand for one, so this matches O'NEIL with a
        // single apostrophe. A name escaped by hand and then bound as well would be stored with
        // two and not be counted.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 41 AND vName = 'O''NEIL' "
                                     "AND vAddress = 'HILL ROAD' AND nProfessionId = 5")),
                 1);
        QVERIFY(!window.framDet->isEnabled());
        QVERIFY(window.cmdAdd->isEnabled());
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Record: 1"));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // Each row spoils one entry and leaves the other two valid, so the message expected can be
        // put down to a single check.
        QTest::newRow("name of spaces") << "41" << "   " << "ROAD" << "Enter Name of parent";
        QTest::newRow("address of spaces") << "41" << "ANN" << "  " << "Enter Address of parent";
        QTest::newRow("no Parent ID") << " " << "ANN" << "ROAD" << "Enter Parent ID as a whole number";
        QTest::newRow("Parent ID not a number") << "4x" << "ANN" << "ROAD" << "Enter Parent ID as a whole number";
        // 99999999999 is all digits but beyond 2147483647, the largest 32-bit integer, so it is
        // refused in the same words as text that is no number.
        QTest::newRow("Parent ID too large") << "99999999999" << "ANN" << "ROAD" << "Enter Parent ID as a whole number";
        QTest::newRow("Parent ID taken") << "7" << "ANN" << "ROAD" << "Parent ID already exists";
    }
    void saveRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, message);
        // Parent 7 is there for all the rows. It gives the last one its clash, and it makes a
        // count of 1 after the refusal mean that nothing was added.
        addParent(7, QStringLiteral("TAKEN"));
        testsupport::MessageLog log;
        frmParentMaster window;
        window.cmdAdd_Click();
        fill(window, code, name, address);
        window.cmdUpdate_Click();
        // The whole list is compared, so a second box after the first refusal would fail as surely
        // as a wrong text.
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster")), 1);
        // Still adding: the entry can be corrected and saved.
        QVERIFY(window.isAdding());
        fill(window, QStringLiteral("8"), QStringLiteral("ANN"), QStringLiteral("ROAD"));
        window.cmdUpdate_Click();
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 8")), 1);
    }

    // The list shows each row's profession; loading it again or saving an
    // untouched row never writes another one.
    void professionListFollowsTheRow()
    {
        addProfessions();
        addParent(1, QStringLiteral("ONE"), 2);
        addParent(2, QStringLiteral("TWO"));
        addParent(3, QStringLiteral("THREE"), 9); // a profession since removed
        frmParentMaster window;
        QCOMPARE(window.cmbPFProfession->currentText(), QStringLiteral("ENGINEER"));
        window.cmdNext_Click();
        QCOMPARE(window.cmbPFProfession->currentIndex(), -1);
        window.cmdNext_Click();
        // Code 9 has no entry in the list, so this row looks just like the one with no profession.
        // The saves below must still keep the two apart, 9 for one and NULL for the other.
        QCOMPARE(window.cmbPFProfession->currentIndex(), -1);
        window.cmdFirst_Click();
        QCOMPARE(window.cmbPFProfession->currentText(), QStringLiteral("ENGINEER"));

        for (int code : {1, 2, 3}) {
            show(window, code);
            window.cmdEdit_Click();
            // Reloading in the middle of an edit is the risky step: refilling a combo box moves
            // its current entry, and if that counted as a pick, the save that follows would write
            // another profession into an untouched row.
            window.LoadProfessions();
            window.cmdUpdate_Click();
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 1 AND nProfessionId = 2")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 2 AND nProfessionId IS NULL")),
                 1);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 3 AND nProfessionId = 9")), 1);

        // The profession window's closing reloads the list, keeping the row's profession shown.
        show(window, 1);
        window.cmdEdit_Click();
        // The call returns with the profession window still open, which lets the test fetch it
        // from the registry, add a profession and close it.
        window.cmdProf_Click();
        auto* professions = qobject_cast<QDialog*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmProfession")));
        QVERIFY(professions);
        // ACCOUNTANT with code 0 comes first whether the list is ordered by name or by number,
        // which shifts ENGINEER from position 1 to 2. A reload that restored the old position
        // instead of the profession would show DOCTOR.
        exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (0, 'ACCOUNTANT')"));
        professions->close();
        QCOMPARE(window.cmbPFProfession->count(), 4);
        QCOMPARE(window.cmbPFProfession->currentText(), QStringLiteral("ENGINEER"));
        window.cmdCancel_Click();
    }

    void deleteAsksAndKeepsParentsOfStudents()
    {
        addParentsTheFirstWithAStudent();
        testsupport::MessageLog log;
        frmParentMaster window;

        // Only the first question is answered No. The later clicks queue no answer, and since the
        // last of them is expected to delete, the log's own reply counts as consent.
        log.answerNext(ui::MsgAnswer::No);
        show(window, 2);
        window.cmdDelete_Click();
        QCOMPARE(log.last(), QStringLiteral("Do you Want to Delete(Y/N)"));
        QCOMPARE(log.messages().last().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster")), 2);

        show(window, 1);
        window.cmdDelete_Click();
        QVERIFY(log.last().startsWith(QStringLiteral("Student information exists for the parent")));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 1")), 1);

        // The parent spared by the No is deleted now, which shows that the earlier refusal came
        // from the answer and left nothing behind.
        show(window, 2);
        window.cmdDelete_Click();
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster")), 1);
        // The last row went: the new last row is shown.
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("1"));
    }

    void aPassingLockIsNotTheUsersNews_data()
    {
        QTest::addColumn<QString>("operation");
        // The stored column holds the whole table afterwards, in code order, so work done twice or
        // lost would show as an extra or a missing entry.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new parent") << "new" << QStringList{"1 ONE", "2 TWO", "3 THREE", "4 FOUR"} << "4";
        QTest::newRow("edited parent") << "edit" << QStringList{"1 ONE", "2 SECOND", "3 THREE"} << "2";
        // Deleting a middle row moves on to the one after it, here 3. When the last row goes there
        // is none after it, and the window steps back, as deleteAsksAndKeepsParentsOfStudents
        // checks.
        QTest::newRow("deleted parent") << "delete" << QStringList{"1 ONE", "3 THREE"} << "3";
    }

    // Another workstation's lock met once as a parent's save or delete
    // commits: the work runs again from the row shown and is done once, and
    // the window shows what it shows without the lock.
    void aPassingLockIsNotTheUsersNews()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        addParentsTheFirstWithAStudent();
        addParent(3, QStringLiteral("THREE"));
        testsupport::MessageLog log;
        frmParentMaster window;
        // Parent 2 suits all three operations: no student names it, so deletion is allowed, and it
        // has a neighbour on each side, so the row shown afterwards tells which way the window
        // moved.
        show(window, 2);
        // Only the click that writes is handed to the lock helper. The typing is done beforehand,
        // so work that runs again has to draw on what the window already holds.
        std::function<void()> work = [&] { window.cmdUpdate_Click(); };
        QStringList messages;
        if (operation == QLatin1String("new")) {
            window.cmdAdd_Click();
            fill(window, QStringLiteral("4"), QStringLiteral("FOUR"), QStringLiteral("HILL ROAD"));
        } else if (operation == QLatin1String("edit")) {
            window.cmdEdit_Click();
            window.txtFields[1]->setText(QStringLiteral("SECOND"));
        } else {
            // One Yes is queued and one question expected. If the repeated work asked again, a
            // second text would stand in the log and the comparison below would fail.
            log.answerNext(ui::MsgAnswer::Yes);
            messages << QStringLiteral("Do you Want to Delete(Y/N)");
            work = [&] { window.cmdDelete_Click(); };
        }
        QVERIFY(testsupport::savedAgainAfterAPassingLock(work));
        QCOMPARE(log.texts(), messages);
        QCOMPARE(database().firstColumnTexts(
                     QStringLiteral("SELECT nParentCode || ' ' || vName FROM ParentMaster ORDER BY nParentCode")),
                 stored);
        QCOMPARE(window.txtFields[0]->text(), shown);
        QVERIFY(!window.framDet->isEnabled());
    }

    // Another workstation stores a parent under the code this one saves a
    // new parent under: this one is told the code is taken.
    void codeStoredMeanwhile()
    {
        testsupport::resetSharedDatabase();
        testsupport::MessageLog log;
        frmParentMaster window;
        window.cmdAdd_Click();
        fill(window, QStringLiteral("41"), QStringLiteral("NEW"), QStringLiteral("HILL ROAD"));
        {
            // The window began its entry while code 41 was free, and the other side stores it
            // around the moment of Save. A check made only when the entry was started would miss
            // it.
            testsupport::HeldTransaction other([] { addParent(41, QStringLiteral("OTHER")); }, 300);
            window.cmdUpdate_Click();
            // An empty text from finish() is taken as the other side having done its work. Without
            // this check, a failed insert there would leave the refusal below unexplained.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{"Parent ID already exists"});
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE vName = 'OTHER'")), 1);
        QVERIFY(window.framDet->isEnabled()); // the entry stays open to be corrected
        window.cmdCancel_Click();
    }

    void parentGoesWhileAStudentNamesIt_data()
    {
        QTest::addColumn<bool>("newCode"); // the parent's code changed, or the parent deleted
        QTest::addColumn<bool>("studentFirst");
        // The four rows cross two choices: which workstation goes first, and whether the parent is
        // deleted or given another code.
        QTest::newRow("student saved before the deletion") << false << true;
        QTest::newRow("parent deleted first") << false << false;
        QTest::newRow("student saved before the code change") << true << true;
        QTest::newRow("code changed first") << true << false;
    }

    // One workstation deletes a parent or changes its code while another
    // saves a student naming it: either the code stays named, the deletion or
    // change refused with the window's message, or it goes and the student
    // names no parent.
    void parentGoesWhileAStudentNamesIt()
    {
        QFETCH(bool, newCode);
        QFETCH(bool, studentFirst);
        testsupport::resetSharedDatabase();
        addParent(1, QStringLiteral("ONE"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'KID')"));
        // The student's save is kept as a function because it plays both parts: it is the held
        // work when the student goes first, and the direct call when the parent does.
        const auto nameParent = [] {
            db::Transaction transaction(modMain::gcnMain());
            students::Student::SetParentCode(modMain::gcnMain(), QStringLiteral("1001"), 1);
            transaction.commit();
        };
        testsupport::MessageLog log;
        if (studentFirst) {
            frmParentMaster window;
            // The window shows parent 1 while no student names it yet. The refusal expected below
            // can therefore only come from looking at the students again when the change is
            // written.
            show(window, 1);
            if (newCode) {
                window.cmdEdit_Click();
                window.txtFields[0]->setText(QStringLiteral("11"));
            }
            testsupport::HeldTransaction other(nameParent, 300);
            if (newCode)
                window.cmdUpdate_Click();
            else
                window.cmdDelete_Click();
            QCOMPARE(other.finish(), QString());
            // The two refusals begin alike but end differently: a deletion lists the students in
            // the way, here "KID (1001)", while a code change says only that the Parent ID stays.
            QCOMPARE(log.last(), newCode ? QStringLiteral("Student information exists for the parent\nThe Parent ID cannot be changed")
                                         : QStringLiteral("Student information exists for the parent\nThe parent cannot be "
                                                          "deleted\nStudents: KID (1001)"));
        } else {
            testsupport::HeldTransaction other(
                [newCode] {
                    // The other side works on the record class without a window. Only one parent
                    // exists, so after open() the current row is the one with code 1.
                    students::clsParentMaster parents(modMain::gcnMain());
                    parents.open();
                    if (newCode) {
                        // As the window's Save writes a changed code.
                        parents.checkCodeMayChange(1);
                        parents.setValue(QStringLiteral("nParentCode"), 11);
                        parents.update();
                    } else if (!parents.deleteCurrentUnlessNamed()) {
                        // No student names the parent at this point, so a refusal would be wrong;
                        // throwing makes it reach the test through finish().
                        throw std::runtime_error("refused");
                    }
                },
                300);
            // The student's save is not expected to raise an error though its parent has gone. It
            // leaves the student with no parent, and after a code change it does not follow to 11
            // either.
            nameParent();
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 1")), studentFirst ? 1 : 0);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students WHERE nParentCode IS NOT NULL")), studentFirst ? 1 : 0);
        // Counted for all four orders: no student may hold a code that no parent has, whoever went
        // first.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM Students s WHERE s.nParentCode IS NOT NULL AND NOT EXISTS"
                                     " (SELECT 1 FROM ParentMaster p WHERE p.nParentCode = s.nParentCode)")),
                 0);
    }

    // Students name their parent by its code: it cannot change under them.
    void codeOfParentWithStudentsStays()
    {
        addParentsTheFirstWithAStudent();
        testsupport::MessageLog log;
        frmParentMaster window;
        show(window, 1);
        window.cmdEdit_Click();
        window.txtFields[0]->setText(QStringLiteral("11"));
        window.cmdUpdate_Click();
        QVERIFY(log.last().startsWith(QStringLiteral("Student information exists for the parent")));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 1")), 1);
        window.cmdCancel_Click();

        // The same change on parent 2, whom no student names, goes through, so the refusal above
        // is tied to the student and not to changing codes as such.
        show(window, 2);
        window.cmdEdit_Click();
        window.txtFields[0]->setText(QStringLiteral("12"));
        window.cmdUpdate_Click();
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 12 AND vName = 'TWO'")), 1);
    }

    // A parent gets one ledger account, from Save on, with the button beside
    // the Parent ID, which shows the account's code; a second click says the
    // account exists and makes none.
    void createLedger()
    {
        addParent(5, QStringLiteral("O'NEIL"));
        testsupport::MessageLog log;
        frmParentMaster window;
        // The button is pressed with real mouse clicks, which QTest delivers only to an enabled
        // widget in a shown window. The clicks below thus also show that the button can be used
        // while adding, browsing and editing.
        QVERIFY(testsupport::showActive(&window));
        auto storedAccount = [](int parent) {
            return database().scalar(QStringLiteral("SELECT nAccCode FROM ParentMaster WHERE nParentCode = ?"), {parent});
        };
        // The alias of an account is the parent's code as text, so counting by alias tells how
        // many accounts one parent has.
        auto accounts = [](const QString& alias) {
            return rows(QStringLiteral("SELECT count(*) FROM fac_accmast WHERE valiascode = ?"), {alias});
        };

        // A parent being added is not saved yet.
        window.cmdAdd_Click();
        fill(window, QStringLiteral("6"), QStringLiteral("NEW"), QStringLiteral("ROAD"));
        QTest::mouseClick(window.cmdCreateLedger, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please save the parent details")});
        QCOMPARE(accounts(QStringLiteral("6")), 0);

        // Once saved, the button makes the parent's account and shows its code.
        window.cmdUpdate_Click();
        QVERIFY(!window.framDet->isEnabled());
        log.clear();
        QTest::mouseClick(window.cmdCreateLedger, Qt::LeftButton);
        QVERIFY2(log.texts().isEmpty(), qPrintable(log.last()));
        // The account takes its description from the parent's name and its place from the address,
        // as just saved.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast WHERE valiascode = '6' AND vaccdesc = 'NEW' "
                                     "AND vplace = 'ROAD' AND cstatus = 'E'")),
                 1);
        const int account = storedAccount(6).toInt();
        // The newest account has the highest code, so the code stored with the parent is checked
        // against the account table and not only against the field shown.
        QCOMPARE(account, database().scalar(QStringLiteral("SELECT max(pnacccode) FROM fac_accmast")).toInt());
        QCOMPARE(window.txtFields[11]->text(), QString::number(account));
        QVERIFY(!modMain::goAccounts);

        // A second click makes none and says so.
        QTest::mouseClick(window.cmdCreateLedger, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("The parent already has the ledger account %1.").arg(account)});
        QCOMPARE(accounts(QStringLiteral("6")), 1);
        QCOMPARE(storedAccount(6).toInt(), account);

        // While a saved parent is edited too; saving the edit keeps the account.
        show(window, 5);
        // A parent without an account shows an empty field, not a 0.
        QCOMPARE(window.txtFields[11]->text(), QString());
        window.cmdEdit_Click();
        window.txtFields[3]->setText(QStringLiteral("555"));
        log.clear();
        // Two clicks with one message in all: the first makes the account silently, the second
        // finds it. The second must look at what is stored, since the edit still open began before
        // the account existed.
        QTest::mouseClick(window.cmdCreateLedger, Qt::LeftButton);
        QTest::mouseClick(window.cmdCreateLedger, Qt::LeftButton);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(accounts(QStringLiteral("5")), 1);
        const int second = storedAccount(5).toInt();
        QCOMPARE(window.txtFields[11]->text(), QString::number(second));
        // When this edit began, parent 5 had no account. A save that wrote back the row as first
        // read would wipe the new code, so both the code and the changed phone are checked.
        window.cmdUpdate_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(storedAccount(5).toInt(), second);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = 5 AND vPhone = '555'")), 1);
        // Each parent shows its own account when shown again.
        show(window, 6);
        QCOMPARE(window.txtFields[11]->text(), QString::number(account));
        show(window, 5);
        QCOMPARE(window.txtFields[11]->text(), QString::number(second));

        // The Parent ID typed over while editing is not the saved parent.
        window.cmdEdit_Click();
        window.txtFields[0]->setText(QStringLiteral("9"));
        window.cmdCreateLedger_Click();
        QCOMPARE(log.last(), QStringLiteral("Please save the parent details"));
        window.cmdCancel_Click();
        // One account for parent 6 and one for parent 5; neither the repeated clicks nor the
        // refused ones added more.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast")), 2);
    }

    // Two workstations asking for one parent's account at once make one
    // account: the second is told of the first's and shows its code.
    void twoWorkstationsMakeOneLedger()
    {
        testsupport::resetSharedDatabase();
        modMain::gnLocCode = 1;
        addParent(5, QStringLiteral("ANN"));
        testsupport::MessageLog log;
        // The window reads parent 5 before the other side makes the account, so at the click it
        // still shows none and has to find the account in the database.
        frmParentMaster window;
        {
            testsupport::HeldTransaction other(
                [] {
                    // The other side passes the location, code, name and address itself, with the
                    // values addParent stored. If it is told that no account was made, it throws,
                    // since the window is meant to be the one that comes second.
                    accounts::AccountsLink link(modMain::gcnMain());
                    students::clsParentMaster parents(modMain::gcnMain());
                    if (!parents.createLedger(link, 1, 5, QStringLiteral("ANN"), QStringLiteral("ADDRESS")).made)
                        throw std::runtime_error("the other workstation made no account");
                },
                300);
            window.cmdCreateLedger_Click();
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast")), 1);
        const int account = database().scalar(QStringLiteral("SELECT nAccCode FROM ParentMaster WHERE nParentCode = 5")).toInt();
        // Only one account exists, so this query has a single answer, and the parent must point at
        // it.
        QCOMPARE(account, database().scalar(QStringLiteral("SELECT pnacccode FROM fac_accmast")).toInt());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("The parent already has the ledger account %1.").arg(account)});
        QCOMPARE(window.txtFields[11]->text(), QString::number(account));
    }

    // The ledger and the code stored with the parent go together: when either
    // is refused, neither stays, and the user is told why once the
    // transaction is rolled back.
    void ledgerRefusedLeavesParent_data()
    {
        QTest::addColumn<QString>("refusal"); // what refuses, after the window has shown the parent
        QTest::addColumn<QString>("message"); // part of the message shown
        QTest::addColumn<int>("parents");     // parents left, none with an account code
        // For a refused location the message only has to contain the number 99; the rest of its
        // wording is left open.
        QTest::newRow("the accounts refuse the location") << "location" << "99" << 1;
        QTest::newRow("the parent's row refuses the code") << "parent row" << "the row is locked" << 1;
        QTest::newRow("the parent deleted at another workstation") << "parent gone" << "Please save the parent details" << 0;
    }
    void ledgerRefusedLeavesParent()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QFETCH(int, parents);
        addParent(5, QStringLiteral("ANN"));
        frmParentMaster window;
        window.cmdEdit_Click();
        if (refusal == QLatin1String("location"))
            modMain::gnLocCode = 99;
        else if (refusal == QLatin1String("parent row"))
            roll::refuseUpdates(QStringLiteral("ParentMaster"));
        else
            exec(QStringLiteral("DELETE FROM ParentMaster"));
        // The watch starts after the refusal has been set up, so it holds nothing but what the
        // click shows, and exactly one box is expected.
        roll::TransactionWatch watch;
        window.cmdCreateLedger_Click();
        QCOMPARE(watch.shown().size(), 1);
        QVERIFY2(watch.shown().first().contains(message), qPrintable(watch.shown().first()));
        // The watch records the state of the transaction along with the text. A box put up while
        // the transaction was still open would end differently, and would keep rows locked for as
        // long as the user left it there.
        QVERIFY2(watch.shown().first().endsWith(roll::TransactionWatch::closed(QString())), qPrintable(watch.shown().first()));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster")), parents);
        // Equal counts here and in the line above mean that each parent left has no account code.
        // After the deletion both are 0.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nAccCode IS NULL")), parents);
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM fac_accmast")), 0);
    }

    void annualIncomeTakesDigitsOnly()
    {
        frmParentMaster window;
        window.cmdAdd_Click();
        // Six keys go in and four characters stay: "x" and "-" are dropped, while digits, the
        // point and the space pass, which gives "1 .5".
        for (int key : {'1', 'x', ' ', '.', '5', '-'})
            ui::typeKey(window.txtFields[10], key);
        QCOMPARE(window.txtFields[10]->text(), QStringLiteral("1 .5"));
        // The name field takes the same "x", so the filter belongs to the income field and not to
        // the window.
        ui::typeKey(window.txtFields[1], 'x');
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("x"));
    }
};

} // namespace tst_parent_master

SCHOOL_TEST_MAIN(tst_parent_master::ParentMasterTest)
#include "tst_parent_master.moc"
