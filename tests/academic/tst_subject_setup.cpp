/*
 * Exercises the window that keeps a main subject together with its sub-subjects in a grid, from
 * the clicks down to the rows in Subjects. A typical test plants subjects, builds a frmSubGrp,
 * takes it through its modes with the cmd..._Click methods and compares storedSubjects() with the
 * expected rows. Browsing, adding and editing are separate modes, and deleting a main subject is a
 * pending step too: marked by Delete, carried out by Save, dropped by Cancel. Removing a
 * sub-subject from the grid does not wait for Save. Menu actions are triggered directly, since a
 * recorder replaces the popup.
 */
#include "academic/subject_setup_window.h"
#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "academic/stored_subjects.h"
#include "support/test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace tst_subject_setup {

using academic::frmSubGrp;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// The short name is cut from the first three letters, so SCIENCE is stored as SCI, which the
// expected rows rely on. The default room is an integer-typed null, so the column gets NULL and
// not 0.
void addSubject(int id, const QString& name, int mainId = 0, const QVariant& room = QVariant(QMetaType(QMetaType::Int)))
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId, nRoomID) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {id, name, name.left(3), mainId, room});
}

// Starts a new subject of the typed name that is divided into sub-subjects.
void startDividedSubject(frmSubGrp& window, const QString& name)
{
    // New has to come first: it clears the name and unlocks the box. The tick is set with click(),
    // which sends clicked() as a user's click would and does nothing on a disabled box.
    window.cmdNew_Click();
    window.txtSubject->setText(name);
    window.chkSubType->click();
}

// Adds a line to the sub-subject grid through the popup's "&Add" and fills it.
void addSubType(frmSubGrp& window, const QString& name, const QString& shortName)
{
    // trigger() has no effect on a disabled action, so the window must already allow sub-subjects
    // to be entered; otherwise the last row would be an older line or none.
    window.mnudbgEdit->trigger();
    const int row = window.dgdSubject->rowCount() - 1;
    window.dgdSubject->item(row, 0)->setText(name);
    window.dgdSubject->item(row, 1)->setText(shortName);
}

// The stored subjects as "id name short main last activity", in id order.

// Makes the database refuse one kind of change to Subjects, as a failure
// part-way through a save would.
void refuse(const QString& event, const QString& condition)
{
    // The trigger's name comes from the event alone, for example refuse_insert, so each event can
    // be used once per database. The condition is SQL text put in as it stands and may refer to
    // NEW or OLD.
    const QString name = QStringLiteral("refuse_") + event.toLower();
    if (testsupport::onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                            "END $$ LANGUAGE plpgsql")
                 .arg(name));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Subjects FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %1()")
                 .arg(name, event, condition));
    } else {
        // SQLite keeps the body inside the trigger. RAISE(ABORT) undoes only the refused statement
        // and leaves the transaction open, so undoing the earlier statements is left to the code
        // that saves.
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Subjects WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(name, event, condition));
    }
}

} // namespace

class SubjectSetupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The popup menu is recorded instead of waiting for a choice.
        ui::setPopupMenuRunner([this](QMenu* menu, const QPoint&) {
            // The object name is enough to tell which popup was asked for. Returning null stands
            // for a menu closed without a choice.
            m_popups << menu->objectName();
            return nullptr;
        });
    }
    void init()
    {
        testsupport::resetDatabase();
        m_popups.clear();
    }

    void reachableByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSubGrp"));
        QVERIFY(qobject_cast<frmSubGrp*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Subject Setup"));
        delete window;
    }

    void mainSubjectWithTwoSubTypes()
    {
        // Id 4 leaves a gap below it: the new rows must go on from the highest id, as 5, 6 and 7,
        // and not from the number of rows.
        addSubject(4, QStringLiteral("ENGLISH"));
        testsupport::MessageLog log;
        frmSubGrp window;
        QCOMPARE(window.txtSubject->text(), QStringLiteral("ENGLISH"));
        window.cmdNew_Click();
        QVERIFY(window.txtSubject->text().isEmpty());
        QVERIFY(!window.txtSubject->isReadOnly());
        QVERIFY(!window.cmdOprn.newButton()->isEnabled());
        QVERIFY(!window.cmdNavigate[0]->isEnabled());
        // The apostrophe would end a quoted SQL text, so the name comes through only if it is
        // bound or escaped.
        window.txtSubject->setText(QStringLiteral("Children's SCIENCE"));
        window.chkSubType->click();
        QVERIFY(window.mnudbgEdit->isEnabled());
        // Activity is ticked for the main subject but expected on its sub-subjects: row 5 keeps 0
        // while rows 6 and 7 get 1.
        window.chkAct->setChecked(true);
        addSubType(window, QStringLiteral(" PHYSICS "), QStringLiteral(" PHY"));
        addSubType(window, QStringLiteral("Children's BIOLOGY"), QStringLiteral("BIO"));
        window.mnudbgEdit->trigger(); // a line opened and left empty
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(log.messages().first().title, QStringLiteral("SUBJECT SETUP"));
        // The two blanks after SCIENCE enclose an empty short name, as the main subject is given
        // none here. The blanks typed around PHYSICS and before PHY are gone.
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("4 ENGLISH ENG 0 0 0"),
                                        QStringLiteral("5 Children's SCIENCE  0 0 0"),
                                        QStringLiteral("6 PHYSICS PHY 5 0 1"),
                                        QStringLiteral("7 Children's BIOLOGY BIO 5 0 1")}));
        // Back to browsing on the new subject, its sub-subjects read back with their ids.
        QVERIFY(!window.isNewMode());
        QVERIFY(window.txtSubject->isReadOnly());
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(!window.mnudbgEdit->isEnabled());
        QCOMPARE(window.txtSubject->text(), QStringLiteral("Children's SCIENCE"));
        // Two rows and not three: the line left empty was passed over by the save.
        QCOMPARE(window.dgdSubject->rowCount(), 2);
        // The id travels with the name cell under SubjectIdRole, so a grid line can still be
        // matched to its stored row after its text has changed.
        QCOMPARE(window.dgdSubject->item(1, frmSubGrp::NameColumn)->data(frmSubGrp::SubjectIdRole).toInt(), 7);

        // Editing renames a stored sub-subject and adds one; its short name stays as stored.
        log.clear();
        window.cmdEdit_Click();
        window.dgdSubject->item(0, 0)->setText(QStringLiteral("APPLIED PHYSICS"));
        window.dgdSubject->item(0, 1)->setText(QStringLiteral("APH"));
        addSubType(window, QStringLiteral("CHEMISTRY"), QStringLiteral("CHE"));
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data saved successfully")});
        // Row 6 is renamed in place instead of being added again. CHEMISTRY gets activity 1 though
        // the box was not touched in this edit, so the flag chosen at the first save still holds.
        QCOMPARE(storedSubjects().mid(2), (QStringList{QStringLiteral("6 APPLIED PHYSICS PHY 5 0 1"),
                                               QStringLiteral("7 Children's BIOLOGY BIO 5 0 1"),
                                               QStringLiteral("8 CHEMISTRY CHE 5 0 1")}));
    }

    // Adding under a name that is already stored is no error here: the typed text is matched to
    // MATHS regardless of case and outer blanks, no second main subject is made, and GEOMETRY
    // joins ALGEBRA under id 1. Renaming a subject to a taken name during an edit is refused
    // instead.
    void newUnderAStoredName()
    {
        addSubject(1, QStringLiteral("MATHS"));
        addSubject(2, QStringLiteral("ALGEBRA"), 1);
        testsupport::MessageLog log;
        frmSubGrp window;
        startDividedSubject(window, QStringLiteral("maths "));
        addSubType(window, QStringLiteral("GEOMETRY"), QStringLiteral("GEO"));
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("1 MATHS MAT 0 0 0"), QStringLiteral("2 ALGEBRA ALG 1 0 0"),
                                        QStringLiteral("3 GEOMETRY GEO 1 0 0")}));
        QCOMPARE(window.txtSubject->text(), QStringLiteral("MATHS"));
        QCOMPARE(window.dgdSubject->rowCount(), 2);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasSub");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Exactly 50 characters must pass and 51 must not, which pins the limit from both sides.
        const QString fifty(50, QLatin1Char('X'));
        QTest::newRow("one over the length") << fifty + "Y" << false
                                             << "Subject name should not be more than50 characters" << "Halverin";
        QTest::newRow("exactly the length") << fifty << false << "Data saved successfully" << "SUBJECT SETUP";
        QTest::newRow("sub-subjects missing") << "ART" << true << "Enter the SubTypes before Saving" << "SUBJECT SETUP";
        QTest::newRow("blank") << "" << false << "Subject cannot be blank" << "SUBJECT GROUP";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasSub);
        QFETCH(QString, message);
        QFETCH(QString, title);
        testsupport::MessageLog log;
        frmSubGrp window;
        window.cmdNew_Click();
        window.txtSubject->setText(name);
        if (hasSub)
            window.chkSubType->click();
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title);
        // The expected message also decides the rest: after a success one row is stored and the
        // window leaves new mode; after a refusal the table is empty and the entry stays open.
        const bool saved = message == QLatin1String("Data saved successfully");
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects")), saved ? 1 : 0);
        QCOMPARE(window.isNewMode(), !saved);
    }

    void editRefusesAnotherSubjectsName()
    {
        addSubject(1, QStringLiteral("MATHS"));
        addSubject(2, QStringLiteral("SCIENCE"));
        addSubject(3, QStringLiteral("ALGEBRA"), 1);
        testsupport::MessageLog log;
        frmSubGrp window;
        // Index 3 goes to the last main subject. That is SCIENCE, although ALGEBRA has the higher
        // id, because browsing passes over sub-subjects.
        window.cmdNavigate_Click(3);
        QCOMPARE(window.txtSubject->text(), QStringLiteral("SCIENCE"));
        window.cmdEdit_Click();
        // One name belongs to a main subject and the other to a sub-subject; both count as taken.
        // The refusal keeps edit mode on, so the second round needs no new Edit click.
        for (const char* taken : {"maths", "ALGEBRA "}) {
            log.clear();
            window.txtSubject->setText(QString::fromLatin1(taken));
            window.cmdSave_Click();
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Subject Exists! Enter another one.")});
            QVERIFY(window.isEditMode());
        }
        log.clear();
        window.txtSubject->setText(QStringLiteral("GENERAL SCIENCE"));
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data saved successfully")});
        QCOMPARE(storedSubjects().at(1), QStringLiteral("2 GENERAL SCIENCE SCI 0 0 0"));
    }

    void deletingTwoMainSubjects()
    {
        addSubject(1, QStringLiteral("ENGLISH"));
        addSubject(2, QStringLiteral("MATHS"));
        addSubject(3, QStringLiteral("SCIENCE"));
        addSubject(4, QStringLiteral("ALGEBRA"), 2);
        addSubject(5, QStringLiteral("PHYSICS"), 3);
        addSubject(6, QStringLiteral("GRAMMAR"), 1);
        testsupport::MessageLog log;
        frmSubGrp window;
        // Index 2 moves one main subject forward, here from ENGLISH, where the window opens.
        window.cmdNavigate_Click(2);
        QCOMPARE(window.txtSubject->text(), QStringLiteral("MATHS"));
        window.cmdDelete_Click();
        QCOMPARE(log.last(), QStringLiteral("Do you want to delete this record?"));
        // A marked deletion waits for Save, so Save is on and New is off, while Delete stays on so
        // that more subjects can be marked.
        QVERIFY(window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(!window.cmdOprn.newButton()->isEnabled());
        QVERIFY(window.cmdOprn.deleteButton()->isEnabled());
        window.cmdNavigate_Click(2);
        QCOMPARE(window.txtSubject->text(), QStringLiteral("SCIENCE"));
        window.cmdDelete_Click();
        QCOMPARE(window.cmbCntrct->count(), 2);
        // Nothing is deleted before the save.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects")), 6);

        log.clear();
        window.cmdSave_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Data Deleted successfully")});
        // MATHS and SCIENCE take ALGEBRA and PHYSICS with them; GRAMMAR survives because its main
        // subject, ENGLISH, was not marked.
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("1 ENGLISH ENG 0 0 0"), QStringLiteral("6 GRAMMAR GRA 1 0 0")}));
        QCOMPARE(window.txtSubject->text(), QStringLiteral("ENGLISH"));
        QCOMPARE(window.cmbCntrct->count(), 0);
        QVERIFY(window.cmdOprn.newButton()->isEnabled());
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
    }

    void subjectNamedElsewhereStays_data()
    {
        QTest::addColumn<int>("taken");      // the subject a class takes
        QTest::addColumn<bool>("fromGrid"); // the sub-subject deleted from the grid, else its main subject saved deleted
        QTest::addColumn<QString>("name");
        QTest::newRow("main subject") << 2 << false << QStringLiteral("MATHS");
        QTest::newRow("its sub-subject, with the main subject") << 4 << false << QStringLiteral("ALGEBRA");
        QTest::newRow("sub-subject from the grid") << 4 << true << QStringLiteral("ALGEBRA");
    }

    // A subject that a class still takes is not deleted, nor is a main subject
    // whose sub-subject one takes: the window says so and who takes it.
    void subjectNamedElsewhereStays()
    {
        QFETCH(int, taken);
        QFETCH(bool, fromGrid);
        QFETCH(QString, name);
        addSubject(1, QStringLiteral("ENGLISH"));
        addSubject(2, QStringLiteral("MATHS"));
        addSubject(4, QStringLiteral("ALGEBRA"), 2);
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                            "VALUES (1, 1, 0, ?, 4)"),
             {taken});
        const QStringList before = storedSubjects();
        testsupport::MessageLog log;
        frmSubGrp window;
        window.cmdNavigate_Click(2);
        QCOMPARE(window.txtSubject->text(), QStringLiteral("MATHS"));
        // The two ways in differ in timing: the grid action deletes on the spot, the Delete button
        // only marks until Save. Both must end in the same refusal.
        if (fromGrid) {
            window.cmdEdit_Click();
            window.chkSubType->click();
            // The delete action works on the current row, so one has to be chosen first.
            window.dgdSubject->setCurrentCell(0, 0);
            window.mnudbgDel->trigger();
        } else {
            window.cmdDelete_Click();
            window.cmdSave_Click();
        }
        // The message names the subject that is taken, not the one asked for: in the second data
        // row MATHS is to be deleted and ALGEBRA is named. It is compared with last() because a
        // confirmation comes before it.
        QCOMPARE(log.last(), QStringLiteral("Related Records Exists.Cannot Delete\nThe subject \"%1\" is used by class "
                                            "subjects of class 1: it cannot be deleted.")
                                 .arg(name));
        QCOMPARE(log.messages().last().title, QStringLiteral("Halverin"));
        QCOMPARE(storedSubjects(), before);
        // The window is back to browsing, the subjects as stored.
        QVERIFY(window.cmdOprn.newButton()->isEnabled());
        QCOMPARE(window.cmbCntrct->count(), 0);
    }

    // A save that fails part-way leaves the table as it was.
    void failedSavesChangeNothing()
    {
        addSubject(1, QStringLiteral("MATHS"));
        addSubject(2, QStringLiteral("SCIENCE"));
        addSubject(3, QStringLiteral("ALGEBRA"), 1);
        addSubject(4, QStringLiteral("PHYSICS"), 2);
        const QStringList before = storedSubjects();
        // The refused line is entered last, so GEOGRAPHY and MAPS may already be written when the
        // insert of BAD fails, and they have to be undone.
        refuse(QStringLiteral("INSERT"), QStringLiteral("NEW.ssubjectname = 'BAD'"));
        testsupport::MessageLog log;
        frmSubGrp window;
        startDividedSubject(window, QStringLiteral("GEOGRAPHY"));
        addSubType(window, QStringLiteral("MAPS"), QStringLiteral("MAP"));
        addSubType(window, QStringLiteral("BAD"), QStringLiteral("BAD"));
        window.cmdSave_Click();
        QVERIFY(!log.messages().isEmpty());
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedSubjects(), before);
        // A depth of 0 shows that the failed save closed its transaction; one left open would take
        // in the work that follows.
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
        window.cmdCancel_Click();

        // The second main subject cannot go: the first one and both sub-subjects stay too.
        refuse(QStringLiteral("DELETE"), QStringLiteral("OLD.nsubjectid = 2"));
        log.clear();
        // MATHS is marked first and SCIENCE, id 2, second, so deletions made in that order fail
        // part-way.
        window.cmdNavigate_Click(0);
        window.cmdDelete_Click();
        window.cmdNavigate_Click(2);
        window.cmdDelete_Click();
        window.cmdSave_Click();
        // Two of the messages are the delete confirmations, so a third one is needed to show that
        // the failure was reported.
        QVERIFY(log.messages().size() > 2);
        QCOMPARE(storedSubjects(), before);
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
    }

    void cancelKeepsMarkedSubjects()
    {
        addSubject(1, QStringLiteral("ENGLISH"));
        addSubject(2, QStringLiteral("MATHS"));
        testsupport::MessageLog log;
        frmSubGrp window;
        window.cmdDelete_Click();
        window.cmdCancel_Click();
        QCOMPARE(window.cmbCntrct->count(), 0);
        window.cmdSave_Click(); // nothing pending any more
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects")), 2);
        window.cmdNavigate_Click(3);
        QCOMPARE(window.txtSubject->text(), QStringLiteral("MATHS"));
    }

    void emptyTable()
    {
        testsupport::MessageLog log;
        frmSubGrp window;
        // The four navigation buttons must bear an empty table without a word: the log compared
        // below holds only the answer to Delete.
        for (int i = 0; i < 4; ++i)
            window.cmdNavigate_Click(i);
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("There are no records to delete")});
        window.cmdEdit_Click(); // nothing to edit
        QVERIFY(!window.isEditMode());
    }

    // A sub-subject deleted from the grid is gone at once, even when the edit is cancelled.
    void subTypeDeletedAtOnce()
    {
        addSubject(1, QStringLiteral("MATHS"));
        addSubject(2, QStringLiteral("ALGEBRA"), 1);
        addSubject(3, QStringLiteral("GEOMETRY"), 1);
        testsupport::MessageLog log;
        frmSubGrp window;
        window.dgdSubject_MouseDown(Qt::RightButton, QPoint());
        QVERIFY(m_popups.isEmpty()); // no popup while browsing
        window.cmdEdit_Click();
        window.chkSubType->click();
        window.dgdSubject_MouseDown(Qt::RightButton, QPoint());
        QCOMPARE(m_popups, QStringList{QStringLiteral("mnuPopUp")});
        window.dgdSubject->setCurrentCell(1, 0);
        window.mnudbgDel->trigger();
        QCOMPARE(log.last(), QStringLiteral("Do you want to delete this record?"));
        // Cancel ends the edit, but row 3 was deleted before it and does not return.
        window.cmdCancel_Click();
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("1 MATHS MAT 0 0 0"), QStringLiteral("2 ALGEBRA ALG 1 0 0")}));
    }

    void blankShortNameKeepsTheFocus()
    {
        addSubject(1, QStringLiteral("MATHS"));
        testsupport::MessageLog log;
        frmSubGrp window;
        window.cmdEdit_Click();
        window.chkSubType->click();
        addSubType(window, QStringLiteral("CALCULUS"), QStringLiteral("  "));
        // A short name of blanks counts as empty. False tells the caller that the grid is not yet
        // fit to be left.
        QVERIFY(!window.dgdSubject_Validate());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("SubType cannot be empty")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Insufficient Data"));
        window.dgdSubject->item(0, 1)->setText(QStringLiteral("CAL"));
        QVERIFY(window.dgdSubject_Validate());
    }

private:
    // Object names of the popups asked for since the last init(), written by the runner set in
    // initTestCase().
    QStringList m_popups;
};

} // namespace tst_subject_setup

SCHOOL_TEST_MAIN(tst_subject_setup::SubjectSetupTest)
#include "tst_subject_setup.moc"
