// The Reception Mark Sheet keeps each comment's topic as the topic list
// showed it chosen, by number and name. While the window is open another
// workstation deletes that topic (the largest number, nothing names it yet)
// and makes a new one, given the same number again: the Save must then be
// refused in words naming both, nothing saved. The topic renamed meanwhile is
// the same topic and saves as one left alone does.
#include "platform/db/database.h"
#include "report_cards/reception_mark_window.h"
#include "shell/mod_main.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"
#include "report_card_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace tst_replaced_report_cards_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;
using reportcardtest::exec;
using reportcardtest::pick;

// Reception class KG 1, division A, in year 2 with its TERM 1; ANN OKOT on
// its roll, JANE DOE its class teacher; topics up to 3 Painting, the largest.
void seedReception()
{
    modMain::gnYearId = 2;
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (2, '2025-2026', ?, ?)"),
         {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'KG 1', 1)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (2, 1, 'A', 0)"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) VALUES "
                        "(2, 'TERM 1', ?, ?, 2, 60)"),
         {QDate(2025, 1, 5), QDate(2025, 4, 1)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM')"));
    exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES "
                        "(1, 'Counting', 'Numbers to 20'), (2, 'Reading', 'Letters'), (3, 'Painting', 'Colours')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES ('1001', 'ANN', 'OKOT', 'Y')"));
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1001', 2, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (4, 'MRS', 'JANE', 'DOE')"));
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES (2, 1, 'A', '4')"));
}

// ---- Reception Mark Sheet: ANN's comment on Painting ----

void paintingCommented(OpenWindow& open)
{
    std::unique_ptr<report_cards::frmRecp> w = reportcardtest::openWindow<report_cards::frmRecp>(QStringLiteral("frmRecp"));
    QVERIFY(w);
    w->show();
    pick(w->dbcClass, QStringLiteral("KG 1"));
    pick(w->dbcExamType, QStringLiteral("MID TERM"));
    pick(w->dbcStudent, QStringLiteral("ANN  OKOT (1001)"));
    w->cmdNew->click();
    pick(w->dcbSubTopic, QStringLiteral("Painting"));
    w->txtDesc->setPlainText(QStringLiteral("Bright colours"));
    w->cmdAddFlex->click();
    QCOMPARE(w->sheetRowCount(), 1);
    w->txtGenComments->setPlainText(QStringLiteral("Settled in well"));
    w->txtYrsRep->setText(QStringLiteral("ANN OKOT"));
    w->txtOtherDetails->setText(QStringLiteral("Swims on Fridays"));
    auto* sheet = w.get();
    open.save = [sheet] { sheet->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

QHash<QString, Family> families()
{
    return {
        {QStringLiteral("reception topic, Reception Mark Sheet"),
         {&seedReception, &paintingCommented, QStringLiteral("RecpMstr"), QStringLiteral("SubTopicID"), 3,
          QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (?, 'Singing', 'Songs')"),
          QStringLiteral("UPDATE RecpMstr SET SubTopicName = 'Painting and drawing' WHERE SubTopicID = ?"),
          QStringLiteral("Reception topic 3 is now Singing, no longer Painting as this window shows: Painting was "
                         "deleted and its number given again. Choose the reception topic again: the mark sheet is not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM ReceptionMarkDetl WHERE nSubjTopicID = 3"),
          QStringLiteral("Record Saved Successfully")}},
    };
}

} // namespace

class ReplacedReportCardsEntriesTest : public testsupport::ShownEntryTest {
    Q_OBJECT
public:
    ReplacedReportCardsEntriesTest() : ShownEntryTest(tst_replaced_report_cards_entries::families()) {}
};

} // namespace tst_replaced_report_cards_entries

SCHOOL_TEST_MAIN(tst_replaced_report_cards_entries::ReplacedReportCardsEntriesTest)
#include "tst_replaced_report_cards_entries.moc"
