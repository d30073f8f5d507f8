/*
 * Drives the Levels window, and the level, class, grade band and director code that shares its
 * numbers, against a test database. A test usually stores its rows, opens the window on them,
 * calls the click handlers directly, then compares the collected messages, the fields shown and
 * the rows left in Levels. The tests with a second workstation swap in the shared database first
 * and keep that workstation's transaction open while the window or a save works. Messages are
 * compared by their exact text, spelling and trailing blanks included, so a changed wording in the
 * program must be changed here too.
 */
#include "academic/classes.h"
#include "assessment/grade_bands.h"
#include "assessment/levels.h"
#include "assessment/levels_window.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/directors_of_studies.h"
#include "support/concurrent_work.h"
#include "support/passing_lock.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace tst_levels {

using assessment::frmLevels;

namespace {

// Writes straight to the table, past the window's name check and numbering, so a test can choose
// any number, leave gaps or add a row behind an open window.
void addLevel(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (?, ?)"), {id, name});
}

// Sorted by number, so comparing the result also checks the order in which levels were numbered.
// The numbers themselves are not returned: levels 1 and 3 give the same list as 1 and 2 with the
// same names.
QStringList levelNames()
{
    QStringList names;
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral("SELECT vLevelName FROM Levels ORDER BY nLevelID"));
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table whose rows are fed, one run each, to the slot of the same name without the ending.
class LevelsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no level is
    // left over from an earlier run and numbering can be expected to start at 1.
    void init() { testsupport::resetDatabase(); }

    void opensFromTheMenuName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmLevels"));
        // The cast gives null both for no window and for a window of another class, so the check
        // after it must come before any use of the members.
        auto* levels = qobject_cast<frmLevels*>(window);
        QVERIFY(levels);
        QCOMPARE(window->windowTitle(), QStringLiteral("Levels"));
        // Save and Cancel start disabled; Exit can be used at once, and Refresh
        // is a button with its caption; the status strip empty.
        QVERIFY(!levels->cmdUpdate->isEnabled());
        QVERIFY(!levels->cmdCancel->isEnabled());
        QVERIFY(levels->cmdClose->isEnabled());
        QCOMPARE(levels->cmdRefresh->text(), QStringLiteral("&Refresh"));
        // The caption alone would not show a button squeezed too narrow to read, so both the width
        // it asks for and the width it may take are checked.
        QVERIFY(levels->cmdRefresh->sizeHint().width() > 8);
        QVERIFY(levels->cmdRefresh->maximumWidth() > 8);
        QVERIFY(levels->cmdAdd->isEnabled());
        QVERIFY(levels->lblStatus->text().isEmpty());
        // The window came from the registry as a pointer and is not a local as in the other tests,
        // so it is deleted here.
        delete window;
    }

    // New levels are numbered from 1 in the order they are made: the report
    // cards take the first as reception, the second as primary.
    void newCodes()
    {
        testsupport::MessageLog log;
        frmLevels window;
        // With no levels stored, moving and deleting must each answer with a message instead of
        // touching a row. Comparing the whole list of texts also shows that nothing else was
        // reported.
        window.cmdFirst_Click();
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("No Records Present "), QStringLiteral("No Records Present ")}));
        log.clear();
        const QStringList names{QStringLiteral("RECEPTION"), QStringLiteral("PRIMARY"), QStringLiteral("Children's House")};
        for (int i = 0; i < names.size(); ++i) {
            window.cmdAdd_Click();
            QCOMPARE(window.lblStatus->text(), QStringLiteral("Add record"));
            // The number is offered as soon as Add is clicked, before anything is saved: with i at
            // 0 the table is empty and the box shows 1, with i at 2 two levels are stored and it
            // shows 3.
            QCOMPARE(window.fieldText(0), QString::number(i + 1));
            QVERIFY(!window.cmdEdit->isEnabled());
            window.setFieldText(1, names.at(i));
            window.cmdUpdate_Click();
            QCOMPARE(log.last(), QStringLiteral("Data Saved Successfully"));
            QCOMPARE(log.messages().last().title, QStringLiteral("LEVELS"));
            QCOMPARE(window.fieldText(0), QString::number(i + 1)); // the new level is shown
            QVERIFY(window.cmdClose->isEnabled());
        }
        QCOMPARE(levelNames(), names);

        // The row is added behind the open window and leaves a gap after 3. The next code must be
        // 8, one above the highest stored number, and neither 4, the first free number, nor 5, the
        // count of levels plus one.
        addLevel(7, QStringLiteral("SIXTH FORM"));
        QCOMPARE(window.NewCode(), 8);
    }

    // The window says what the number shown chooses: a new school's first
    // level (whatever its name) is a reception level, the second the primary
    // level, every later one secondary; the rule for all numbers stands with it.
    void numberSaysWhichReportCard_data()
    {
        // The number the new level is expected to get; the test stores the levels below it first.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("note");
        QTest::newRow("first level") << 1 << "Level 1 is a reception level: its classes get the reception mark sheet";
        QTest::newRow("second level") << 2 << "Level 2 is the primary level: its classes get the primary mark sheet";
        QTest::newRow("later level") << 4 << "Level 4 is a secondary level: its classes get the secondary mark sheets";
    }

    void numberSaysWhichReportCard()
    {
        QFETCH(int, shown);
        QFETCH(QString, note);
        // For a shown value of 4 this stores levels 1, 2 and 3, so Add offers 4. For 1 the loop
        // does not run and the window opens on an empty table.
        for (int number = 1; number < shown; ++number)
            addLevel(number, QStringLiteral("LEVEL %1").arg(number));
        testsupport::MessageLog log;
        frmLevels window;
        auto* label = window.findChild<QLabel*>(QStringLiteral("lblReportCard"));
        QVERIFY(label);
        const QString rule = QStringLiteral("levels below 2 reception, level 2 primary, levels above 2 secondary");
        // The window opens on the first level, so its note is about level 1 whenever one is
        // stored. With shown at 1 there is no level to describe, and only the general rule is
        // asked for.
        const QString first = shown > 1 ? QStringLiteral("Level 1 is a reception level") : QString();
        QVERIFY2(label->text().contains(rule) && label->text().contains(first), qPrintable(label->text()));
        // A new level shows what its number will choose before it is saved.
        window.cmdAdd_Click();
        QVERIFY2(label->text().contains(note) && label->text().contains(rule), qPrintable(label->text()));
        // The same name is saved under 1, 2 and 4, so the note must follow the number: level 4
        // called PRIMARY still reads as a secondary level.
        window.setFieldText(1, QStringLiteral("PRIMARY"));
        window.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Data Saved Successfully"));
        QVERIFY2(label->text().contains(note), qPrintable(label->text()));
    }

    void nameCheck_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // Matches the stored PRIMARY once the blanks are dropped and case is ignored, so it must
        // be refused.
        QTest::newRow("new: another's name, other case and blanks") << false << "  primary  " << false;
        QTest::newRow("new: a name of its own") << false << "SECONDARY" << true;
        // The quote has to reach the database as part of the value; in a statement put together
        // from text it would end the string early.
        QTest::newRow("new: a name with an apostrophe") << false << "Children's House" << true;
        // An edit has to leave its own row out of the comparison, or a level could never be saved
        // with its name unchanged.
        QTest::newRow("edit: its own name again") << true << "RECEPTION" << true;
        QTest::newRow("edit: another's name") << true << "Primary" << false;
    }
    void nameCheck()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        addLevel(1, QStringLiteral("RECEPTION"));
        addLevel(2, QStringLiteral("PRIMARY"));
        testsupport::MessageLog log;
        frmLevels window;
        // No move is made first, so an edit works on level 1, RECEPTION, the row the window opens
        // on.
        if (editing)
            window.cmdEdit_Click();
        else
            window.cmdAdd_Click();
        window.setFieldText(1, name);
        window.cmdUpdate_Click();
        if (accepted) {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Data Saved Successfully")});
            QVERIFY(!window.isAdding() && !window.isEditing());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Levels WHERE vLevelName = ?"), {name}), 1);
            // An edit must change its row in place and leave 2 levels; a new level makes 3.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Levels")), editing ? 2 : 3);
        } else {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Same Level Name  alraedy Exists")});
            QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
            QVERIFY(window.isAdding() || window.isEditing()); // the entry stays open
            QVERIFY(window.cmdEdit->isEnabled());
            // For an edit this also shows that the refused name was not written over RECEPTION.
            QCOMPARE(levelNames(), (QStringList{QStringLiteral("RECEPTION"), QStringLiteral("PRIMARY")}));
        }
    }

    void levelAddedMeanwhile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        // Differs from the other workstation's SECONDARY in case alone, so the comparison that
        // ignores case must hold against a row that was not there when the window opened.
        QTest::newRow("same name") << "secondary" << QStringList{"Same Level Name  alraedy Exists"}
                                   << QStringList{"RECEPTION", "PRIMARY", "SECONDARY"};
        QTest::newRow("other name") << "TERTIARY" << QStringList{"Data Saved Successfully"}
                                    << QStringList{"RECEPTION", "PRIMARY", "SECONDARY", "TERTIARY"};
    }

    // Another workstation adds a level under the number this window shows
    // while this one saves: the same name is refused with the window's own
    // message, another name is stored under the next number.
    void levelAddedMeanwhile()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        // Takes the place of the database prepared by init(), so the levels are added after it.
        testsupport::resetSharedDatabase();
        addLevel(1, QStringLiteral("RECEPTION"));
        addLevel(2, QStringLiteral("PRIMARY"));
        testsupport::MessageLog log;
        frmLevels window;
        {
            // The other side goes through clsLevels, without a window, and sets number 3 itself.
            // That is the number Add works out here too, as only 1 and 2 are stored for it to see.
            // The 300 is passed on to the helper that holds the transaction.
            testsupport::HeldTransaction other(
                [] {
                    assessment::clsLevels levels(modMain::gcnMain());
                    levels.AddNew();
                    db::Recordset* rows = levels.GetDataMember(QStringLiteral("Primary"));
                    rows->setValue(QStringLiteral("nLevelID"), 3);
                    rows->setValue(QStringLiteral("vLevelName"), QStringLiteral("SECONDARY"));
                    levels.Update();
                },
                300);
            window.cmdAdd_Click();
            window.setFieldText(1, name);
            // Both sides now want number 3. Saving TERTIARY must end with it after SECONDARY,
            // neither lost nor written over the other row, while "secondary" must be refused
            // though its name was free when typed.
            window.cmdUpdate_Click();
            // An empty string means the other side ended without an error. It is checked before
            // the stored names are read, so that a failure over there is not taken for a wrong
            // result of the window.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), messages);
        QCOMPARE(levelNames(), stored);
    }

    void boxesLockedWhileBrowsing()
    {
        addLevel(1, QStringLiteral("RECEPTION"));
        testsupport::MessageLog log;
        frmLevels window;
        // Index 1 is the name box, the same index setFieldText takes; index 0 is the number,
        // reached through idBox() below.
        auto* name = static_cast<QLineEdit*>(window.txtFields[1]);
        QVERIFY(window.idBox()->isReadOnly());
        QVERIFY(name->isReadOnly());
        window.cmdEdit_Click();
        QVERIFY(!name->isReadOnly());
        QVERIFY(window.idBox()->isReadOnly()); // a level's number is never typed
        window.cmdClose_Click(); // refused while editing
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please SAVE or CANCEL the changes made before proceeding")});
        window.cmdCancel_Click();
        QVERIFY(name->isReadOnly());
        QVERIFY(window.cmdEdit->isEnabled());
    }

    // Classes and grade bands keep their level by number: a level they use
    // stays, or the next new level would take its number and, with it, them.
    void levelInUseIsNotDeleted_data()
    {
        // The insert is run as it stands, after levels 1 and 2 are stored. The test then tries to
        // delete level 2, so only rows naming that level should hold it back.
        QTest::addColumn<QString>("user"); // a row carrying level 2, if any
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<int>("nextCode");
        QTest::addColumn<QString>("answer");
        QTest::newRow("a class") << "INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'I', 2)"
                                 << QStringList{"RECEPTION", "PRIMARY"} << 3
                                 << "This level is used by classes: I and cannot be deleted.";
        QTest::newRow("a grade band")
            << "INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc)"
               " VALUES (2, 100, 90, 'A', 'Excellent', 'Excellent')"
            << QStringList{"RECEPTION", "PRIMARY"} << 3 << "This level is used by grade bands: A and cannot be deleted.";
        // No Employee row is stored for '12', so the message has to fall back on the staff number.
        // Where the employee exists, as in deleteWhileAClassOrBandNamesIt, the name is shown in
        // its place.
        QTest::newRow("a director of studies")
            << "INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (2, '12', 1)"
            << QStringList{"RECEPTION", "PRIMARY"} << 3
            << "This level is used by directors of studies: member of staff 12 and cannot be deleted.";
        // A class on level 1 must not protect level 2. Once 2 is gone the highest number left is
        // 1, so the next code is 2 again: the reuse that makes deleting a level in use harmful.
        QTest::newRow("another level's class")
            << "INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'I', 1)" << QStringList{"RECEPTION"} << 2
            << "Data Deleted Successfully";
    }
    void levelInUseIsNotDeleted()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, levels);
        QFETCH(int, nextCode);
        QFETCH(QString, answer);
        addLevel(1, QStringLiteral("RECEPTION"));
        addLevel(2, QStringLiteral("PRIMARY"));
        modMain::gcnMain().exec(user);
        testsupport::MessageLog log;
        frmLevels window;
        // The window opens on level 1; this moves it to level 2, the one the data rows are about.
        window.cmdLast_Click();
        window.cmdDelete_Click();
        // Two names expected means the deletion is refused and the window stays on 2. Otherwise
        // level 2 is gone and the window shows the one left, 1.
        const bool kept = levels.size() == 2;
        QCOMPARE(log.texts(), QStringList{answer});
        QCOMPARE(log.messages().first().title, QStringLiteral("LEVELS"));
        QCOMPARE(levelNames(), levels);
        QCOMPARE(window.NewCode(), nextCode);
        QCOMPARE(window.fieldText(0), kept ? QStringLiteral("2") : QStringLiteral("1"));
    }

    void deleteWhileAClassOrBandNamesIt_data()
    {
        // Chooses the branch taken in the save function of the test; the numbers mean nothing to
        // the program.
        QTest::addColumn<int>("saver"); // 0 a class, 1 grade bands, 2 a director of studies
        QTest::addColumn<bool>("saverFirst");
        QTest::newRow("class saved first") << 0 << true;
        QTest::newRow("level deleted before the class") << 0 << false;
        QTest::newRow("grade bands saved first") << 1 << true;
        QTest::newRow("level deleted before the grade bands") << 1 << false;
        QTest::newRow("director saved first") << 2 << true;
        QTest::newRow("level deleted before the director") << 2 << false;
    }

    // One workstation deletes a level while another saves a class or grade
    // bands naming it: either the level stays, the deletion refused with the
    // window's message, or it goes and the save is refused.
    void deleteWhileAClassOrBandNamesIt()
    {
        QFETCH(int, saver);
        QFETCH(bool, saverFirst);
        testsupport::resetSharedDatabase();
        // Level 1 is the one both sides fight over: the window and clsLevels open on it, and the
        // saves name it. Level 2 must be there at the end in either order.
        addLevel(1, QStringLiteral("PRIMARY"));
        addLevel(2, QStringLiteral("RECEPTION"));
        // The director of studies saved.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (12, 'SMART')"));
        // Used for both roles, inside the held transaction and directly on this side, so a refusal
        // has to leave it as an exception whichever kind of save is chosen.
        const auto save = [saver] {
            if (saver == 2) {
                staff::DirectorOfStudies::SaveDirector(modMain::gcnMain(), 1, QStringLiteral("12"), 1);
                return;
            }
            if (saver == 1) {
                assessment::GradeBands::Replace(modMain::gcnMain(), 1,
                                                {{100, 90, QStringLiteral("A"), QStringLiteral("Excellent"), QStringLiteral("Excellent")}});
                return;
            }
            academic::Classes school(modMain::gcnMain());
            school.setClassName(QStringLiteral("I"));
            // Category carries the number of the level, here 1, which ties the class to the level
            // being deleted.
            school.Category = 1;
            // InsertClass reports a refusal in its return value. Without the throw, a refused
            // class would look like one that went through.
            if (school.InsertClass().isError())
                throw std::runtime_error("the class was refused");
        };
        testsupport::MessageLog log;
        if (saverFirst) {
            // The window is opened before the other save starts, when nothing uses level 1 yet.
            // The refusal can therefore only come from looking up the users when Delete is
            // clicked.
            frmLevels window;
            testsupport::HeldTransaction other(save, 300);
            window.cmdDelete_Click();
            QCOMPARE(other.finish(), QString());
            // The director is named by SMART, the Other_Names of the employee stored above, and
            // not by the number 12 the save was given.
            const QString users = saver == 0   ? QStringLiteral("classes: I")
                                  : saver == 1 ? QStringLiteral("grade bands: A")
                                               : QStringLiteral("directors of studies: SMART");
            QCOMPARE(log.texts(), QStringList{QStringLiteral("This level is used by %1 and cannot be deleted.").arg(users)});
        } else {
            // Delete() is called with no move before it, so it removes the first level, number 1.
            // A false result is turned into an exception, which lets finish() report it.
            testsupport::HeldTransaction other(
                [] {
                    assessment::clsLevels levels(modMain::gcnMain());
                    if (!levels.Delete())
                        throw std::runtime_error("the deletion was refused");
                },
                300);
            try {
                save();
                QFAIL("the save naming the deleted level went through");
            } catch (const std::exception& error) {
                // For a class the text caught is the one thrown by the save function above, so
                // comparing it would say nothing about the program.
                if (saver != 0) // a class's save says it in a result of its own
                    QCOMPARE(QString::fromUtf8(error.what()),
                             QStringLiteral("The level has been deleted meanwhile. Choose another level."));
            }
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(levelNames(), saverFirst ? QStringList({"PRIMARY", "RECEPTION"}) : QStringList{"RECEPTION"});
        // Adds up the classes, grade bands and directors whose level no longer exists. None of the
        // three counts can be negative, so a sum of 0 means there is no such row in any of them,
        // whichever side came first.
        QCOMPARE(modMain::gcnMain()
                     .scalar(QStringLiteral("SELECT (SELECT count(*) FROM Classes c WHERE NOT EXISTS"
                                            " (SELECT 1 FROM Levels l WHERE l.nLevelID = c.nLevelID))"
                                            " + (SELECT count(*) FROM ExamGrade g WHERE NOT EXISTS"
                                            " (SELECT 1 FROM Levels l WHERE l.nLevelID = g.nLevelID))"
                                            " + (SELECT count(*) FROM DirectorOfStudies d WHERE NOT EXISTS"
                                            " (SELECT 1 FROM Levels l WHERE l.nLevelID = d.nLevelID))"))
                     .toInt(),
                 0);
    }

    void aPassingLockIsNotTheUsersNews_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shown");
        // The number the window must show afterwards. It starts on level 2: a new level is shown
        // under its own number 4, a renamed one stays at 2, and deleting 2 moves on to 3.
        QTest::newRow("new level") << "new" << QStringList{"RECEPTION", "PRIMARY", "SECONDARY", "TERTIARY"} << "4";
        QTest::newRow("renamed level") << "rename" << QStringList{"RECEPTION", "LOWER PRIMARY", "SECONDARY"} << "2";
        QTest::newRow("deleted level") << "delete" << QStringList{"RECEPTION", "SECONDARY"} << "3";
    }

    // Another workstation's lock met once as the level's save or delete
    // commits: the work runs again from the level shown and is done once;
    // the window says what it says without the lock and shows the same row.
    void aPassingLockIsNotTheUsersNews()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        addLevel(1, QStringLiteral("RECEPTION"));
        addLevel(2, QStringLiteral("PRIMARY"));
        addLevel(3, QStringLiteral("SECONDARY"));
        testsupport::MessageLog log;
        frmLevels window;
        window.cmdNext_Click();
        QString message = QStringLiteral("Data Saved Successfully");
        // Saving is the step repeated for a new or renamed level. Everything before it, such as
        // opening the entry and typing the name, is done once outside the function, and a deletion
        // replaces the function below.
        std::function<void()> work = [&] { window.cmdUpdate_Click(); };
        if (operation == QLatin1String("new")) {
            window.cmdAdd_Click();
            window.setFieldText(1, QStringLiteral("TERTIARY"));
        } else if (operation == QLatin1String("rename")) {
            window.cmdEdit_Click();
            window.setFieldText(1, QStringLiteral("LOWER PRIMARY"));
        } else {
            message = QStringLiteral("Data Deleted Successfully");
            work = [&] { window.cmdDelete_Click(); };
        }
        QVERIFY(testsupport::savedAgainAfterAPassingLock(work));
        // Exactly one message: neither the lock nor the second run may be reported to the user.
        QCOMPARE(log.texts(), QStringList{message});
        // Work done twice would show here: a second TERTIARY after an insert, or SECONDARY gone as
        // well after a deletion that ran again from the next row.
        QCOMPARE(levelNames(), stored);
        QCOMPARE(window.fieldText(0), shown);
        QVERIFY(!window.isAdding() && !window.isEditing());
    }

    void movesCancelAndDelete()
    {
        addLevel(1, QStringLiteral("RECEPTION"));
        addLevel(2, QStringLiteral("PRIMARY"));
        addLevel(3, QStringLiteral("SECONDARY"));
        testsupport::MessageLog log;
        frmLevels window;
        window.cmdLast_Click();
        window.cmdNext_Click(); // beeps and stays
        QCOMPARE(window.fieldText(0), QStringLiteral("3"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Record: 3"));
        window.cmdFirst_Click();
        // Moving back from the first level stays there, just as moving on from the last one does.
        window.cmdPrevious_Click();
        QCOMPARE(window.fieldText(0), QStringLiteral("1"));

        // Add is started from level 2, so showing 1 after the cancel tells a return to the first
        // level from a return to the one shown before.
        window.cmdNext_Click();
        window.cmdAdd_Click();
        window.setFieldText(1, QStringLiteral("DROPPED"));
        window.cmdCancel_Click(); // a dropped new level: back to the first
        QCOMPARE(window.fieldText(0), QStringLiteral("1"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Levels")), 3);

        window.cmdLast_Click();
        window.cmdDelete_Click(); // asks nothing
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data Deleted Successfully")});
        // Nothing follows the deleted level 3, so the one before it is shown. Where a later level
        // exists, the window moves on to that one.
        QCOMPARE(window.fieldText(0), QStringLiteral("2"));
        // These remove levels 2 and 1. After the last one the fields must be blank and not keep
        // the values of a row that is gone.
        window.cmdDelete_Click();
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Levels")), 0);
        QVERIFY(window.fieldText(0).isEmpty());
    }
};

} // namespace tst_levels

// Q_OBJECT is used in a class declared in a source file, so the generated moc code has to be
// included here, after the class it refers to.
SCHOOL_TEST_MAIN(tst_levels::LevelsTest)
#include "tst_levels.moc"
