// The Achievements window shows its lists as read when it opened and saves
// the numbers of the entries ticked: a sport or an art ticked for the
// student, and an achievement ticked for the item. While it is open another
// workstation deletes that entry (nothing names it yet) and makes a new one,
// which the numbering gives the same number: the save is refused in words
// naming both, nothing saved. The entry renamed meanwhile is the same entry,
// and saves as an entry left alone does.
#include "achievements/proficiency_group_panel.h"
#include "achievements/proficiency_window.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace tst_replaced_achievements_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Case = testsupport::ShownEntryCase;

void exec(const QString& sql)
{
    modMain::gcnMain().exec(sql);
}

void seedSchool()
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('0042', 'AMY')"));
    exec(QStringLiteral("INSERT INTO Arts (artId, artName) VALUES (1, 'MUSIC'), (2, 'PAINTING')"));
    exec(QStringLiteral("INSERT INTO ArtsAchievements (aAchievementId, aAchievement) VALUES (1, 'FIRST'), (2, 'SECOND')"));
    exec(QStringLiteral("INSERT INTO Sports (sportId, sportName) VALUES (1, 'CHESS'), (2, 'RUGBY')"));
}

void tick(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    found.first()->setCheckState(Qt::Checked);
}

// The window as the menu opens it, showing student 0042.
achievements::frmProficiency* achievementsOfAmy(OpenWindow& open)
{
    auto* w = qobject_cast<achievements::frmProficiency*>(
        ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmProficiency")));
    if (!w)
        return nullptr;
    open.window.reset(w);
    w->show();
    QTest::keyClicks(w->txtAdmnNo, QStringLiteral("42"));
    QTest::keyClick(w->txtAdmnNo, Qt::Key_Return);
    return w;
}

// PAINTING ticked, and its achievement SECOND, saved by Save Achievement.
void secondInPainting(OpenWindow& open)
{
    achievements::frmProficiency* w = achievementsOfAmy(open);
    QVERIFY(w);
    tick(w->lstArts, QStringLiteral("PAINTING"));
    QTest::mouseClick(w->fmeArts->cmdEditAchievement, Qt::LeftButton);
    tick(w->lstArtsAchievements, QStringLiteral("SECOND"));
    open.save = [w] { QTest::mouseClick(w->fmeArts->cmdSaveAchievement, Qt::LeftButton); };
}

// RUGBY ticked, saved by Save.
void rugbyTicked(OpenWindow& open)
{
    achievements::frmProficiency* w = achievementsOfAmy(open);
    QVERIFY(w);
    tick(w->lstSports, QStringLiteral("RUGBY"));
    open.save = [w] { QTest::mouseClick(w->cmdSave, Qt::LeftButton); };
}

QHash<QString, Case> cases()
{
    return {
        {QStringLiteral("an art's achievement"),
         {&seedSchool, &secondInPainting, QStringLiteral("ArtsAchievements"), QStringLiteral("aAchievementId"), 2,
          QStringLiteral("INSERT INTO ArtsAchievements (aAchievementId, aAchievement) VALUES (?, 'THIRD')"),
          QStringLiteral("UPDATE ArtsAchievements SET aAchievement = 'RUNNER UP' WHERE aAchievementId = ?"),
          QStringLiteral("Art achievement 2 is now THIRD, no longer SECOND as this window shows: SECOND was deleted "
                         "and its number given again. Choose the art achievement again: the student's record is not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM Achievements WHERE sadmnno = '0042' AND Art_SportId = 2 "
                         "AND AchievementId = 2 AND Status = 'A'")}},
        {QStringLiteral("a sport ticked"),
         {&seedSchool, &rugbyTicked, QStringLiteral("Sports"), QStringLiteral("sportId"), 2,
          QStringLiteral("INSERT INTO Sports (sportId, sportName) VALUES (?, 'HOCKEY')"),
          QStringLiteral("UPDATE Sports SET sportName = 'RUGBY UNION' WHERE sportId = ?"),
          QStringLiteral("Sport 2 is now HOCKEY, no longer RUGBY as this window shows: RUGBY was deleted and its "
                         "number given again. Choose the sport again: the student's record is not saved."),
          QStringLiteral("SELECT count(*) FROM studProficiency WHERE sadmnno = '0042' AND pid = 2 AND status = 'S'")}},
    };
}

} // namespace

class ReplacedAchievementsEntriesTest : public testsupport::ShownEntryTest {
public:
    ReplacedAchievementsEntriesTest() : ShownEntryTest(cases()) {}
};

} // namespace tst_replaced_achievements_entries

SCHOOL_TEST_MAIN(tst_replaced_achievements_entries::ReplacedAchievementsEntriesTest)
