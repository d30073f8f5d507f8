// Class Setup lists the groups as read when it opened and saves the numbers
// of those ticked. While it is open another workstation deletes a group
// (nothing names it yet) and makes a new one, which the numbering gives the
// same number: the save is refused in words naming both, nothing saved. The
// group renamed meanwhile is the same group, and saves as one left alone does.
#include "class_setup_fixture.h"
#include "shell/mod_main.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace tst_replaced_academic_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Case = testsupport::ShownEntryCase;

void exec(const QString& sql)
{
    modMain::gcnMain().exec(sql);
}

void seedLevelAndGroups()
{
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (1, 'SCIENCE'), (2, 'ARTS')"));
}

// A new class taught in the group ARTS.
void classInArts(OpenWindow& open)
{
    auto w = classsetupfixture::enteringGradeOne();
    w->chkGroup->click();
    const QList<QListWidgetItem*> arts = w->lstGroup->findItems(QStringLiteral("ARTS"), Qt::MatchExactly);
    QCOMPARE(arts.size(), 1);
    arts.first()->setCheckState(Qt::Checked);
    auto* window = w.get();
    open.save = [window] { window->cmdOprn[ui::CodeTableForm::Save]->click(); };
    open.window = std::move(w);
}

QHash<QString, Case> cases()
{
    return {
        {QStringLiteral("Class Setup's group"),
         {&seedLevelAndGroups, &classInArts, QStringLiteral("Groups"), QStringLiteral("ngroupid"), 2,
          QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (?, 'COMMERCE')"),
          QStringLiteral("UPDATE Groups SET sgroupname = 'ARTS AND CRAFTS' WHERE ngroupid = ?"),
          QStringLiteral("Group 2 is now COMMERCE, no longer ARTS as this window shows: ARTS was deleted and its "
                         "number given again. Choose the group again: the class is not saved."),
          QStringLiteral("SELECT count(*) FROM ClassGroups g JOIN Classes c ON c.nclassid = g.nclassid "
                         "WHERE c.sclassname = 'GRADE ONE' AND g.ngroupid = 2")}},
    };
}

} // namespace

class ReplacedAcademicEntriesTest : public testsupport::ShownEntryTest {
public:
    ReplacedAcademicEntriesTest() : ShownEntryTest(cases()) {}
};

} // namespace tst_replaced_academic_entries

SCHOOL_TEST_MAIN(tst_replaced_academic_entries::ReplacedAcademicEntriesTest)
