// Grading lists the levels as read when it opened and saves the bands under
// the number of the level chosen. While it is open another workstation
// deletes that level (nothing names it yet) and makes a new one, which the
// numbering gives the same number: the save is refused in words naming both,
// nothing saved. The level renamed meanwhile is the same level, and saves as
// one left alone does.
#include "assessment/grading_window.h"
#include "shell/mod_main.h"
#include "support/combo_steps.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_replaced_assessment_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Case = testsupport::ShownEntryCase;

// The level PRIMARY, which has no bands yet, given the band A.
void bandsOfPrimary(OpenWindow& open)
{
    auto w = std::make_unique<assessment::frmGrading>();
    w->show();
    testsupport::chooseEntry(w->cmbCategory, QStringLiteral("PRIMARY"));
    testsupport::chooseEntry(w->cmbGrade, QStringLiteral("A"));
    QCOMPARE(w->flxGrade->rowCount(), 1);
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdUpdate, Qt::LeftButton); };
    open.window = std::move(w);
}

QHash<QString, Case> cases()
{
    return {
        {QStringLiteral("Grading's level"),
         {[] {
              modMain::gcnMain().exec(
                  QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'RECEPTION'), (2, 'PRIMARY')"));
          },
          &bandsOfPrimary, QStringLiteral("Levels"), QStringLiteral("nLevelID"), 2,
          QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (?, 'SENIOR')"),
          QStringLiteral("UPDATE Levels SET vLevelName = 'PRIMARY SCHOOL' WHERE nLevelID = ?"),
          QStringLiteral("Level 2 is now SENIOR, no longer PRIMARY as this window shows: PRIMARY was deleted and its "
                         "number given again. Choose the level again: the grade bands are not saved."),
          QStringLiteral("SELECT count(*) FROM ExamGrade WHERE nLevelID = 2 AND cGrade = 'A'")}},
    };
}

} // namespace

class ReplacedAssessmentEntriesTest : public testsupport::ShownEntryTest {
public:
    ReplacedAssessmentEntriesTest() : ShownEntryTest(cases()) {}
};

} // namespace tst_replaced_assessment_entries

SCHOOL_TEST_MAIN(tst_replaced_assessment_entries::ReplacedAssessmentEntriesTest)
