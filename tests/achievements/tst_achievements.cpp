/*
 * Tests the students' arts, sports and discipline records: the window where they are ticked, the
 * functions that store them and the list windows behind them. Ticked items go to studProficiency,
 * and the achievements or levels chosen for an item go to Achievements; in both, a status letter
 * A, S or D tells which group an id belongs to, so one id can occur in several. Every test starts
 * from the small school planted by fillSchool(), and cleanup() removes the window the registry
 * would otherwise keep. Tests of simultaneous work reset a shared database and plant the school
 * again.
 */
#include "achievements/list_windows.h"
#include "achievements/proficiency.h"
#include "achievements/proficiency_group_panel.h"
#include "achievements/proficiency_window.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace tst_achievements {

using namespace achievements;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

int count(const QString& sql, const QVariantList& params = {})
{
    return modMain::gcnMain().scalar(sql, params).toInt();
}

// The window as the menu opens it: the one instance of the registry.
frmProficiency* openAchievements()
{
    return qobject_cast<frmProficiency*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmProficiency")));
}

QListWidgetItem* itemOf(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return list->item(row);
    return nullptr;
}

QStringList texts(const QListWidget* list, bool tickedOnly = false)
{
    QStringList found;
    for (int row = 0; row < list->count(); ++row)
        if (!tickedOnly || list->item(row)->checkState() == Qt::Checked)
            found << list->item(row)->text();
    return found;
}

// A click on an item's tick box: the tick changes and the item becomes current.
void clickTick(QListWidget* list, const QString& text)
{
    // Flipping the state makes the list send itemChanged, as a real click on the box does. Tests
    // go straight on to Edit Achievement, which needs the ticked item to be the current one, and
    // rely on the window to make it so.
    QListWidgetItem* item = itemOf(list, text);
    // On failure this leaves only the helper: the calling test is marked failed but runs on.
    QVERIFY2(item, qPrintable(text));
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Sets the whole list: items not named are unticked. A name that the list lacks is passed over
// without notice.
void setTicks(QListWidget* list, const QStringList& ticked)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(ticked.contains(list->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

void loadStudent(frmProficiency& window, const QString& typed)
{
    window.txtAdmnNo->setText(typed);
    QTest::keyClick(window.txtAdmnNo, Qt::Key_Return);
}

// Achievement (or level) ids stored for the student 0042.
QString storedAchievements(const QString& status, int item)
{
    // Sorted by id so that the joined text is fixed, such as 1,2; nothing stored gives an empty
    // text. Status and item are both needed, since the groups share one table and number their
    // items alike.
    QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral("SELECT AchievementId FROM Achievements WHERE sadmnno = '0042' "
                                                            "AND Status = ? AND Art_SportId = ? ORDER BY AchievementId"),
                                             {status, item});
    QStringList ids;
    while (rows.next())
        ids << rows.value(0).toString();
    return ids.join(QLatin1Char(','));
}

// One piece per ticked item, the status letter followed by the id: A1,S2 is art 1 and sport 2.
QString storedProficiency(const QString& admnNo = QStringLiteral("0042"))
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT status, pid FROM studProficiency WHERE sadmnno = ? ORDER BY status, pid"), {admnNo});
    QStringList found;
    while (rows.next())
        found << rows.value(0).toString() + rows.value(1).toString();
    return found.join(QLatin1Char(','));
}

// The students and the six lists every test starts from.
void fillSchool()
{
    // The three students differ in which name parts are missing, to try several ways of putting
    // the shown name together.
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sinitials) VALUES "
                        "('0042', 'AMY', 'BABY', 'C'), ('1002', 'JOE', NULL, NULL), ('1003', 'KIM', NULL, 'R')"));
    // Art 2 goes in before art 1, so a list in id order cannot come from the order of insertion.
    exec(QStringLiteral("INSERT INTO Arts (artId, artName) VALUES (2, 'PAINTING'), (1, 'MUSIC')"));
    exec(QStringLiteral("INSERT INTO ArtsAchievements (aAchievementId, aAchievement) VALUES (1, 'FIRST'), (2, 'SECOND')"));
    exec(QStringLiteral("INSERT INTO Sports (sportId, sportName) VALUES (1, 'CHESS'), (2, 'RUGBY')"));
    exec(QStringLiteral("INSERT INTO SportsAchievements (sAchievementId, sAchievement) VALUES (1, 'GOLD'), (2, 'SILVER')"));
    exec(QStringLiteral("INSERT INTO Discipline (DisciplineID, Discipline) VALUES (1, 'LATE'), (2, 'RUDE')"));
    exec(QStringLiteral("INSERT INTO DisciplineLevel (nLevelID, vLevel) VALUES (1, 'WARNING'), (2, 'SEVERE')"));
}

// One group's share of the groups() test: the item ticked is entry 2 of its list, and second holds
// both achievements with a bar between them.
struct GroupCase {
    Group group;
    QString status;
    QString first;  // items
    QString second; // achievements or levels, ids 1 and 2
};

} // namespace

} // namespace tst_achievements
// QVariant must know the type before the data column and QFETCH can carry it, and the macro has to
// stand outside any namespace; so the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(tst_achievements::GroupCase)
namespace tst_achievements {

class AchievementsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        fillSchool();
    }
    void cleanup()
    {
        // Runs after a failed test too, so the next one does not meet an old window. With none
        // open the registry gives null, and deleting null does nothing.
        delete ui::WindowRegistry::instance().openInstance(QStringLiteral("frmProficiency"));
    }

    // Opening: every list in id order, nothing ticked, the second lists locked
    // and nothing to save; the name shown as first, last and initials.
    void opening()
    {
        testsupport::MessageLog log;
        frmProficiency* window = openAchievements();
        QCOMPARE(texts(window->lstArts), (QStringList{"MUSIC", "PAINTING"}));
        QCOMPARE(texts(window->lstSportsAchievements), (QStringList{"GOLD", "SILVER"}));
        QCOMPARE(texts(window->lstLevel), (QStringList{"WARNING", "SEVERE"}));
        for (QListWidget* list : {window->lstArtsAchievements, window->lstSportsAchievements, window->lstLevel})
            QVERIFY(!list->isEnabled());
        QVERIFY(!window->cmdSave->isEnabled());
        QVERIFY(!window->fmeArts->cmdSaveAchievement->isEnabled());
        // The blanks are dropped and the number is filled up with zeros: 42 becomes 0042, the form
        // in which Students holds it.
        loadStudent(*window, QStringLiteral(" 42 "));
        // Initials follow a dot. A missing last name or missing initials leave no stray blank or
        // dot, as the two students below show.
        QCOMPARE(window->txtName->text(), QStringLiteral("AMY BABY .C"));
        QCOMPARE(window->student(), QStringLiteral("0042"));
        QVERIFY(window->cmdSave->isEnabled());
        loadStudent(*window, QStringLiteral("1003"));
        QCOMPARE(window->txtName->text(), QStringLiteral("KIM .R"));
        loadStudent(*window, QStringLiteral("1002"));
        QCOMPARE(window->txtName->text(), QStringLiteral("JOE"));
        QVERIFY(log.messages().isEmpty());
    }

    void groups_data()
    {
        QTest::addColumn<GroupCase>("g");
        QTest::newRow("arts") << GroupCase{Group::Arts, "A", "PAINTING", "FIRST|SECOND"};
        QTest::newRow("sports") << GroupCase{Group::Sports, "S", "RUGBY", "GOLD|SILVER"};
        QTest::newRow("discipline") << GroupCase{Group::Discipline, "D", "RUDE", "WARNING|SEVERE"};
    }
    // Ticks saved, achievements saved and replaced under the stored number,
    // the pending-edit checks, and unticking an item removing its achievements.
    void groups()
    {
        QFETCH(GroupCase, g);
        const QStringList second = g.second.split(QLatin1Char('|'));
        testsupport::MessageLog log;
        frmProficiency* window = openAchievements();
        ProficiencyGroupPanel* panel = window->group(g.group);
        loadStudent(*window, QStringLiteral("42"));

        // Edit Achievement needs the current item ticked.
        panel->lstFirst->setCurrentRow(1);
        // Row 1 is current but not ticked, so the window objects and no edit begins; selecting an
        // item is not ticking it.
        panel->cmdEditAchievement_Click();
        QCOMPARE(log.texts().size(), 1);
        QCOMPARE(panel->EditPending, 0);
        log.clear();

        clickTick(panel->lstFirst, g.first);
        panel->cmdEditAchievement_Click();
        QCOMPARE(panel->EditPending, 1);
        QVERIFY(panel->lstSecond->isEnabled());
        setTicks(panel->lstSecond, second);

        // A pending arts or sports edit holds the main Save back; a discipline edit does not.
        window->cmdSave_Click();
        // For discipline the main Save goes through and stores the tick alone, D2, with the levels
        // still unsaved; the student is then loaded again and the edit begun anew. For the other
        // two the warning comes instead and studProficiency stays empty.
        if (g.group == Group::Discipline) {
            QVERIFY(log.messages().isEmpty());
            QCOMPARE(storedProficiency(), QStringLiteral("D2"));
            loadStudent(*window, QStringLiteral("42"));
            clickTick(panel->lstFirst, g.first); // unticked, then ticked again: the edit
            clickTick(panel->lstFirst, g.first); // ends and begins anew
            panel->cmdEditAchievement_Click();
            setTicks(panel->lstSecond, second);
        } else {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("Pending Operations Found. Click Save %1 button to Save Achievement")
                                                  .arg(g.group == Group::Arts ? "ArtsAchievement" : "SportsAchievement")});
            QCOMPARE(log.messages().first().title, QStringLiteral("Achievements"));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM studProficiency")), 0);
            log.clear();
        }

        panel->cmdSaveAchievement->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedAchievements(g.status, 2), QStringLiteral("1,2"));
        // Saving the achievement writes the item's tick along with it, so the row is there though
        // the main Save was held back for arts and sports.
        QCOMPARE(storedProficiency(), g.status + QStringLiteral("2"));
        QCOMPARE(panel->EditPending, 0);
        QVERIFY(!panel->lstSecond->isEnabled());

        // Shown again for the item, then replaced.
        loadStudent(*window, QStringLiteral("0042"));
        QCOMPARE(texts(panel->lstFirst, true), QStringList{g.first});
        // Setting the current item from code is no mouse click, so the click handler is called by
        // hand to fill the second list.
        panel->lstFirst->setCurrentItem(itemOf(panel->lstFirst, g.first));
        panel->firstItemClicked(itemOf(panel->lstFirst, g.first));
        QCOMPARE(texts(panel->lstSecond, true), second);
        panel->cmdEditAchievement_Click();
        // Only the last one is left ticked. The stored text goes from 1,2 to 2, so a save replaces
        // the earlier choice instead of adding to it.
        setTicks(panel->lstSecond, {second.last()});
        panel->cmdSaveAchievement->click();
        QCOMPARE(storedAchievements(g.status, 2), QStringLiteral("2"));

        // Unticked and saved: the item and its achievements go.
        clickTick(panel->lstFirst, g.first);
        window->cmdSave_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(storedProficiency(), QString());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements")), 0);
        QVERIFY(!window->cmdSave->isEnabled());
    }

    // A number Students does not hold: said, and nothing can be written under it.
    void unknownStudent()
    {
        testsupport::MessageLog log;
        frmProficiency* window = openAchievements();
        // A known student is loaded first, so the checks show that the failed lookup clears what
        // was there.
        loadStudent(*window, QStringLiteral("42"));
        loadStudent(*window, QStringLiteral("9999"));
        QCOMPARE(log.texts(), QStringList{"Admission No. not found"});
        QVERIFY(window->txtName->text().isEmpty());
        QVERIFY(window->student().isEmpty());
        QVERIFY(!window->cmdSave->isEnabled());
        for (Group group : {Group::Arts, Group::Sports, Group::Discipline})
            QVERIFY(!window->group(group)->cmdSaveAchievement->isEnabled());
        log.clear();
        clickTick(window->lstArts, QStringLiteral("MUSIC"));
        window->fmeArts->cmdEditAchievement_Click();
        setTicks(window->lstArtsAchievements, {"FIRST"});
        // The save buttons are disabled by now, so the methods behind them are called directly to
        // show that they hold back on their own.
        window->saveAchievement(Group::Arts);
        // Ends the edit before the main Save is tried; a pending arts edit would by itself stop
        // that Save and hide what is tested here.
        window->fmeArts->endEdit(false);
        window->cmdSave_Click();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM studProficiency")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements")), 0);

        // An empty or zero number is refused by name.
        window->txtAdmnNo->setText(QStringLiteral("0"));
        window->saveAchievement(Group::Sports);
        // The log was cleared before the attempts above, so a single text here also means that
        // they passed in silence.
        QCOMPARE(log.texts(), QStringList{"Admission canot be left blank"});
    }

    // Saving an achievement reads the admission box whole: a text that is no
    // number is refused saying why, 0 or below as blank, nothing stored
    // ("=" and the achievements stored for the student shown otherwise).
    void typedAdmissionNumberIsReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString blank = QStringLiteral("Admission canot be left blank");
        // Each outcome is either the refusal expected for that text or, after an equals sign, the
        // achievement ids that must be stored.
        addNumberBoxRows("txtAdmnNo", QStringLiteral(" 42 "),
                         {notAWholeNumber("1,250,000.50"), notANumber("12.50.0"), notANumber("31/02/2025"), blank,
                          QStringLiteral("=1"), blank, QStringLiteral("=1")});
        // A number with letters behind it must not be cut down to 42, which is a known student.
        QTest::newRow("txtAdmnNo \"42abc\"") << "txtAdmnNo" << "42abc" << notANumber("42abc");
    }
    void typedAdmissionNumberIsReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        frmProficiency* window = openAchievements();
        ProficiencyGroupPanel* panel = window->group(Group::Sports);
        loadStudent(*window, QStringLiteral("42"));
        clickTick(panel->lstFirst, QStringLiteral("CHESS"));
        panel->cmdEditAchievement_Click();
        setTicks(panel->lstSecond, {QStringLiteral("GOLD")});
        // The box is changed without the Return key, after 0042 was loaded, so the save has to
        // judge the text now in the box.
        window->txtAdmnNo->setText(typed);
        window->saveAchievement(Group::Sports);
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            // After a refusal the edit is still pending, so the number can be corrected without
            // ticking the achievements again.
            QCOMPARE(panel->EditPending, 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements")), 0);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedAchievements(QStringLiteral("S"), 1), outcome.mid(1));
    }

    // A save whose last insert fails changes nothing.
    void failedSaveChangesNothing()
    {
        db::Database& database = modMain::gcnMain();
        ProficiencyTicks ticks;
        ticks.ticked[int(Group::Arts)] = {1};
        saveAchievements(database, QStringLiteral("0042"), Group::Arts, 1, {1}, ticks);
        ticks.ticked[int(Group::Sports)] = {2};
        // The repeated 2 makes the last insert fail after an earlier one went in. Achievement 1
        // must still be there and the newly ticked sport 2 must not be stored, so the whole save
        // has to succeed or fail as one.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 saveAchievements(database, QStringLiteral("0042"), Group::Arts, 1, {2, 2}, ticks));
        QCOMPARE(storedAchievements(QStringLiteral("A"), 1), QStringLiteral("1"));
        QCOMPARE(storedProficiency(), QStringLiteral("A1"));
        // The same for the ticks alone: art 1 listed twice fails on its second insert.
        ticks.ticked[int(Group::Arts)] = {1, 1};
        QVERIFY_THROWS_EXCEPTION(db::DbError, saveProficiency(database, QStringLiteral("0042"), ticks));
        QCOMPARE(storedProficiency(), QStringLiteral("A1"));
    }

    // Two workstations save one student's achievements of an item, the first
    // one's save still open: both go through and the last one's stand alone.
    void savedAtOnce()
    {
        testsupport::resetSharedDatabase();
        fillSchool();
        ProficiencyTicks ticks;
        ticks.ticked[int(Group::Arts)] = {1};
        const auto save = [&](int achievementId) {
            saveAchievements(modMain::gcnMain(), QStringLiteral("0042"), Group::Arts, 1, {achievementId}, ticks);
        };
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(1); }, [&] { save(2); }), QString());
        // 2 alone, not 1,2: the later save removes the rows of the earlier one, even though that
        // one was still open when it began.
        QCOMPARE(storedAchievements(QStringLiteral("A"), 1), QStringLiteral("2"));
        QCOMPARE(storedProficiency(), QStringLiteral("A1"));
    }

    void anEntryAStudentNamesStays_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("naming"); // a student's row naming entry 2; empty: none
        QTest::addColumn<QString>("refusal");
        QTest::newRow("art ticked") << "frmArts" << "Arts"
                                    << "INSERT INTO studProficiency (sadmnno, pid, status) VALUES ('0042', 2, 'A')"
                                    << "PAINTING is used by students: AMY BABY (0042) and cannot be deleted.";
        // The art has no tick here; an achievement row that points to it is enough to keep it.
        QTest::newRow("art with an achievement") << "frmArts" << "Arts"
            << "INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES ('0042', 2, 1, 'A')"
            << "PAINTING is used by students: AMY BABY (0042) and cannot be deleted.";
        // Sport 2 is ticked, not art 2. The id is the same and only the status differs, so the art
        // can go.
        QTest::newRow("art unused") << "frmArts" << "Arts"
                                    << "INSERT INTO studProficiency (sadmnno, pid, status) VALUES ('0042', 2, 'S')" << "";
        QTest::newRow("sport ticked") << "frmSports" << "Sports"
                                      << "INSERT INTO studProficiency (sadmnno, pid, status) VALUES ('0042', 2, 'S')"
                                      << "RUGBY is used by students: AMY BABY (0042) and cannot be deleted.";
        QTest::newRow("art achievement given") << "frmArtsAchievements"
            << "ArtsAchievements"
            << "INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES ('0042', 1, 2, 'A')"
            << "SECOND is used by students: AMY BABY (0042) and cannot be deleted.";
        QTest::newRow("sports achievement given") << "frmSportsAchievements"
            << "SportsAchievements"
            << "INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES ('0042', 1, 2, 'S')"
            << "SILVER is used by students: AMY BABY (0042) and cannot be deleted.";
        // The same pair of ids as above but with status A, so it names SECOND and not SILVER.
        QTest::newRow("sports achievement unused") << "frmSportsAchievements"
            << "SportsAchievements"
            << "INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES ('0042', 1, 2, 'A')" << "";
    }
    // Deleting the last entry of a list a student's row names leaves it, with a
    // message naming it; no student's row is left naming an entry deleted.
    void anEntryAStudentNamesStays()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, naming);
        QFETCH(QString, refusal);
        exec(naming);
        testsupport::MessageLog log;
        // The guarded pointer turns null if the form deletes itself, so the delete at the end
        // cannot strike twice.
        QPointer<ui::MasterForm> form =
            qobject_cast<ui::MasterForm*>(ui::WindowRegistry::instance().instanceOf(window));
        QVERIFY(form);
        form->cmdLast_Click();
        QCOMPARE(form->navigator().txtFields[0]->text(), QStringLiteral("2"));
        log.clear();
        log.answerNext(ui::MsgAnswer::Yes);
        form->cmdDelete_Click();
        QCOMPARE(log.texts(), refusal.isEmpty() ? QStringList{"Do you Want to Delete(Y/N)"}
                                                : QStringList({"Do you Want to Delete(Y/N)", refusal}));
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the data rows above.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), refusal.isEmpty() ? 1 : 2);
        delete form.data();
    }

    void deleteWhileASaveNamesIt_data()
    {
        QTest::addColumn<bool>("achievement"); // the entry is an achievement, else an art
        QTest::addColumn<bool>("saverFirst");
        QTest::newRow("art: student saved first") << false << true;
        QTest::newRow("art deleted first") << false << false;
        QTest::newRow("achievement: student saved first") << true << true;
        QTest::newRow("achievement deleted first") << true << false;
    }
    // One workstation deletes an art or an achievement while another saves a
    // student naming it: either the entry stays, its deletion refused, or it
    // goes and the save is refused; never a student's row naming it.
    void deleteWhileASaveNamesIt()
    {
        QFETCH(bool, achievement);
        QFETCH(bool, saverFirst);
        testsupport::resetSharedDatabase();
        fillSchool();
        const ListKind kind = achievement ? ListKind::ArtAchievements : ListKind::Arts;
        const auto save = [] {
            ProficiencyTicks ticks;
            // The save names both art 2 and art achievement 2, so it collides with either kind of
            // deletion.
            ticks.ticked[int(Group::Arts)] = {2};
            saveAchievements(modMain::gcnMain(), QStringLiteral("0042"), Group::Arts, 2, {2}, ticks);
        };
        const auto remove = [kind] { deleteListItem(modMain::gcnMain(), kind, 2); };
        // Whichever goes first is handed to the held transaction; the other is run here meanwhile
        // and must fail with DbError. finish() then has to report no error for the first.
        if (saverFirst) {
            testsupport::HeldTransaction other(save, 300);
            QVERIFY_THROWS_EXCEPTION(db::DbError, remove());
            QCOMPARE(other.finish(), QString());
        } else {
            testsupport::HeldTransaction other(remove, 300);
            QVERIFY_THROWS_EXCEPTION(db::DbError, save());
            QCOMPARE(other.finish(), QString());
        }
        // Entry 2 exists once in each list. Both are left when the save came first, and one when
        // the deletion did.
        QCOMPARE(count(QStringLiteral("SELECT (SELECT count(*) FROM Arts WHERE artId = 2)"
                                      " + (SELECT count(*) FROM ArtsAchievements WHERE aAchievementId = 2)")),
                 saverFirst ? 2 : 1);
        // Counts rows of status A whose art or achievement is gone, in both tables. The status is
        // checked because in sports rows the same ids point to other lists.
        QCOMPARE(count(QStringLiteral("SELECT (SELECT count(*) FROM studProficiency p WHERE p.status = 'A' AND NOT EXISTS"
                                      " (SELECT 1 FROM Arts a WHERE a.artId = p.pid))"
                                      " + (SELECT count(*) FROM Achievements h WHERE h.Status = 'A' AND (NOT EXISTS"
                                      " (SELECT 1 FROM Arts a WHERE a.artId = h.Art_SportId) OR NOT EXISTS"
                                      " (SELECT 1 FROM ArtsAchievements g WHERE g.aAchievementId = h.AchievementId)))")),
                 0);
    }

    // The list windows refill the achievements window's list when they close,
    // and do nothing when it is not open; the discipline windows' notices refill too.
    void listWindowsRefill()
    {
        testsupport::MessageLog log;
        {
            // The form may be deleted only later, from the event loop, so QTRY_VERIFY keeps that
            // loop running until the guarded pointer is null.
            QPointer<AchievementListForm> arts = new AchievementListForm(artsList);
            arts->close();
            QTRY_VERIFY(!arts);
        }
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmProficiency")));

        frmProficiency* window = openAchievements();
        loadStudent(*window, QStringLiteral("42"));
        clickTick(window->lstArts, QStringLiteral("MUSIC"));
        exec(QStringLiteral("INSERT INTO Arts (artId, artName) VALUES (3, 'DANCE')"));
        exec(QStringLiteral("INSERT INTO SportsAchievements (sAchievementId, sAchievement) VALUES (3, 'BRONZE')"));
        // Deleting the form is enough to set off the refill; it need not be shown or closed first.
        delete new AchievementListForm(artsList);
        QCOMPARE(texts(window->lstArts), (QStringList{"MUSIC", "PAINTING", "DANCE"}));
        // A refill starts the list afresh, so the unsaved tick on MUSIC is lost.
        QVERIFY(texts(window->lstArts, true).isEmpty());
        delete new AchievementListForm(sportsAchievementsList);
        QCOMPARE(texts(window->lstSportsAchievements), (QStringList{"GOLD", "SILVER", "BRONZE"}));
        exec(QStringLiteral("INSERT INTO Discipline (DisciplineID, Discipline) VALUES (3, 'ABSENT')"));
        // No discipline list window is opened here; the change is announced on the connection, and
        // the open window has to react to that.
        modMain::gcnMain().announceChange(QStringLiteral("Discipline"));
        QCOMPARE(texts(window->lstDiscipline).size(), 3);
        window->cmdUndo_Click();
        QCOMPARE(texts(window->lstArts).size(), 3); // never an item twice
        QVERIFY(log.messages().isEmpty());
    }

    // A change of admission number carries the rows; deleting the student removes them.
    void admissionNumberChanges()
    {
        db::Database& database = modMain::gcnMain();
        ProficiencyTicks ticks;
        ticks.ticked[int(Group::Sports)] = {1};
        saveAchievements(database, QStringLiteral("0042"), Group::Sports, 1, {1, 2}, ticks);
        // The old number is given without its zeros and still finds the rows stored under 0042.
        students::renameAdmissionNumber(database, QStringLiteral("42"), QStringLiteral("5000"));
        QCOMPARE(storedProficiency(QStringLiteral("5000")), QStringLiteral("S1"));
        // Both achievement rows are expected under the new number, and the next check shows that
        // they were moved and not copied.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements WHERE sadmnno = '5000'")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements WHERE sadmnno = '0042'")), 0);
        students::deleteAdmissionNumber(database, QStringLiteral("5000"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Achievements")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM studProficiency")), 0);
    }
};

} // namespace tst_achievements

SCHOOL_TEST_MAIN(tst_achievements::AchievementsTest)
#include "tst_achievements.moc"
