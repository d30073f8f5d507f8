#include "academic/main_subjects.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/transaction.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_registry.h"
#include "program_code_references.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "platform/ui/modal.h"
#include "shell/orphan_entry_dialog.h"
#include "shell/orphan_rows_window.h"
#include "support/dangling_rows.h"
#include "support/orphan_list_clicks.h"
#include "support/planted_rows.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionTitleBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace tst_orphan_rows {

using testsupport::chooseInGiveAnother;
using testsupport::chosenOrphanRows;
using testsupport::clickOrphanGroup;

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

const QString kTold = QStringLiteral("9 rows name something that no longer exists. They are kept as they stand; "
                                     "File, Rows Naming Deleted Entries lists them and how to mend each kind.");

// The groups the fixture's rows make, in the list's order, and how each is mended.
QStringList listedRows()
{
    const QString general = QStringLiteral("Mend them in the window where they are entered: give them a kind that "
                                           "exists, or take them out.");
    return {QStringLiteral("coded rows of DELTA name the code ZZ, which no longer exists: 1 row|Mend them in Setup, "
                           "Codes: give them a code that exists, or take them out."),
            QStringLiteral("held things: BETA, GAMMA name the kind 8, which no longer exists: 2 rows|Mend them in "
                           "Setup, Held Things: give them a kind that exists, or take them out."),
            QStringLiteral("t_loose rows (nplace) name the t_places row 7, which no longer exists: 2 rows|Mend them "
                           "in the window where they are entered: give them a t_places row that exists, or take them "
                           "out."),
            QStringLiteral("other things name the kind 9, which no longer exists: 3 rows|") + general,
            QStringLiteral("things of ALPHA name the kind 9, which no longer exists: 1 row|Mend them in Setup, "
                           "Things: give them a kind that exists, or take them out.")};
}

} // namespace

class OrphanRowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::dangling::registerWords(); }

    void init()
    {
        testsupport::resetDatabase();
        testsupport::addYear(1, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("Secret1"), QStringLiteral("ADMIN"));
        // A type granted every item, the list's among them, but not the administrator.
        testsupport::addUser(2, QStringLiteral("clerk"), QStringLiteral("Secret2"), QStringLiteral("ADMIN"));
        testsupport::dangling::makeRows(conn());
        upgradeRowsOfEarlierReleases(conn());
        m_main = std::make_unique<shell::mdiORVIK>();
    }
    void cleanup() { m_main.reset(); }

    // Rows found naming something that no longer exists are told once, at
    // the first sign-in of a user who may open their list; others signing in
    // before are not told, and leave them to be told.
    void toldOnceAtSignIn_data()
    {
        QTest::addColumn<QStringList>("signIns");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("the administrator, twice") << QStringList{"admin", "admin"} << QStringList{kTold, QString()};
        QTest::newRow("another user first") << QStringList{"clerk", "admin", "clerk"}
                                            << QStringList{QString(), kTold, QString()};
    }
    void toldOnceAtSignIn()
    {
        QFETCH(QStringList, signIns);
        QFETCH(QStringList, told);
        QStringList messages;
        for (const QString& user : signIns) {
            testsupport::MessageLog log;
            testsupport::signIn(user, user == QLatin1String("admin") ? QStringLiteral("Secret1") : QStringLiteral("Secret2"));
            QCOMPARE(modMain::gnYearId, 1);
            QVERIFY2(log.messages().size() <= 1, qPrintable(log.texts().join(QLatin1Char('|'))));
            messages << log.last();
        }
        QCOMPARE(messages, told);
        QCOMPARE(db::untoldOrphanRows(conn()), 0);
        // Told, they are still listed.
        QCOMPARE(db::listedOrphanRows(conn()).size(), 5);
    }

    // The list in the school's words with how each kind is mended; scanned
    // again after rows are mended, they go from it; printed as it stands.
    void listsScansAgainAndPrints()
    {
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        QCOMPARE(testsupport::gridRows(window->grdRows), listedRows());
        QCOMPARE(window->lblSummary->text(),
                 QStringLiteral("9 rows name something that no longer exists. They are kept as they stand: mend each "
                                "kind as said beside it, in the order listed, then press Scan Again."));

        conn().exec(QStringLiteral("UPDATE t_things SET nkind = 1 WHERE nid = 1"));
        conn().exec(QStringLiteral("INSERT INTO t_codes (scode, sname) VALUES ('ZZ', 'SECOND')"));
        {
            testsupport::MessageLog log;
            window->cmdScan->click();
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
        }
        QStringList left = listedRows();
        left.removeFirst();
        left.removeLast();
        QCOMPARE(testsupport::gridRows(window->grdRows), left);
        QVERIFY(window->lblSummary->text().startsWith(QStringLiteral("7 rows name ")));

        const QString printed = printedText(window);
        for (const QString& row : left)
            QVERIFY2(printed.contains(QString(row).replace(QLatin1Char('|'), QStringLiteral(" | "))),
                     qPrintable(row + QStringLiteral("\nnot in\n") + printed));
        QVERIFY(!printed.contains(QStringLiteral("ALPHA")));
    }

    void anEmptyListSaysSo()
    {
        conn().exec(QStringLiteral("DELETE FROM SchemaOrphans"));
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->grdRows->rowCount(), 0);
        const QString none = QStringLiteral("No row names something that no longer exists.");
        QCOMPARE(window->lblSummary->text(), none);
        QVERIFY(printedText(window).contains(none));
    }

    // A group chosen in the list is given another entry of its list, chosen
    // among those that exist, or taken out, each once the office agrees; a
    // refusal is shown and changes nothing; the list then shows what is left.
    // A kind the list does not mend offers neither. Registered last: the
    // tests above read the words of kinds with no mend.
    void mendsAGroupFromTheList()
    {
        db::registerOrphanMend("t_things", "nkind", db::givenOrDeleted());
        db::registerOrphanMend("t_others", "nkind", db::deletedOnly());
        db::OrphanMend refused = db::givenOrDeleted();
        refused.check = [](db::Database&, const db::OrphanChange&) {
            throw db::CodeRefusal(QStringLiteral("The codes are being counted: nothing is changed."));
        };
        db::registerOrphanMend("t_coded", "scode", refused);
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        const auto choose = [&](const QString& words) {
            for (int row = 0; row < window->grdRows->rowCount(); ++row)
                if (window->grdRows->item(row, 0)->text().startsWith(words)) {
                    window->grdRows->selectRow(row);
                    return true;
                }
            return false;
        };
        QVERIFY(choose(QStringLiteral("held things")));
        QVERIFY(!window->cmdGive->isEnabled() && !window->cmdTakeOut->isEnabled());

        QStringList offered;
        chooseInGiveAnother(QStringLiteral("ONE (1)"), &offered);
        QVERIFY(choose(QStringLiteral("things of ALPHA")));
        QVERIFY(window->cmdGive->isEnabled() && window->cmdTakeOut->isEnabled());
        {
            testsupport::MessageLog log;
            window->cmdGive->click();
            QCOMPARE(offered, QStringList{QStringLiteral("ONE (1)")});
            QCOMPARE(log.texts(),
                     (QStringList{QStringLiteral("Give the things of ALPHA the kind ONE instead of the kind 9?"),
                                  QStringLiteral("1 row now names the kind ONE.")}));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nkind FROM t_things WHERE nid = 1")), 1);
        QVERIFY(!choose(QStringLiteral("things of ALPHA")));

        QVERIFY(choose(QStringLiteral("other things")));
        QVERIFY(!window->cmdGive->isEnabled());
        {
            testsupport::MessageLog log;
            log.answerNext(ui::MsgAnswer::No);
            window->cmdTakeOut->click();
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_others")), 4);
            log.clear();
            window->cmdTakeOut->click();
            QCOMPARE(log.texts(),
                     (QStringList{QStringLiteral("Take out the 3 rows of other things naming the kind 9? They are deleted."),
                                  QStringLiteral("3 rows taken out.")}));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_others")), 1);

        QVERIFY(choose(QStringLiteral("coded rows")));
        {
            testsupport::MessageLog log;
            window->cmdTakeOut->click();
            QCOMPARE(log.last(), QStringLiteral("The codes are being counted: nothing is changed."));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_coded")), 2);
        QCOMPARE(testsupport::gridRows(window->grdRows).size(), 3);
        ui::setModalRunner(nullptr);
    }

    // The entry Give Another offered is deleted at another workstation while
    // the office answers, and a new entry is given its number: the rows are
    // not given the new entry. The entry renamed meanwhile is still the one
    // chosen.
    void anEntryGivenAgainMeanwhileIsNotGiven_data()
    {
        QTest::addColumn<bool>("givenAgain");
        QTest::addColumn<QStringList>("said");
        const QString asked = QStringLiteral("Give the things of ALPHA the kind TWO instead of the kind 9?");
        QTest::addRow("given again") << true
                                     << QStringList{asked, QStringLiteral("Kind 2 is now SEVEN, no longer TWO as this "
                                                                          "window shows: TWO was deleted and its number "
                                                                          "given again. Choose the kind again: nothing "
                                                                          "is changed.")};
        QTest::addRow("renamed") << false << QStringList{asked, QStringLiteral("1 row now names the kind TWO.")};
    }
    void anEntryGivenAgainMeanwhileIsNotGiven()
    {
        QFETCH(bool, givenAgain);
        QFETCH(QStringList, said);
        db::registerOrphanMend("t_things", "nkind", db::givenOrDeleted());
        conn().exec(QStringLiteral("INSERT INTO t_kinds (nkindid, sname) VALUES (2, 'TWO')"));
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && clickOrphanGroup(window, QStringLiteral("things of ALPHA")));
        // Another workstation acts while the dialog asks; the deletion is
        // noted as a list's own deletion notes it.
        ui::setModalRunner([&](QDialog* dialog) {
            auto* entry = qobject_cast<shell::frmOrphanEntry*>(dialog);
            entry->cboEntry->setCurrentIndex(entry->cboEntry->findText(QStringLiteral("TWO (2)")));
            if (givenAgain) {
                db::runInTransaction(conn(), [&] {
                    db::refuseCodeInUse(conn(), QStringLiteral("t_kinds"), 2);
                    conn().exec(QStringLiteral("DELETE FROM t_kinds WHERE nkindid = 2"));
                    conn().exec(QStringLiteral("INSERT INTO DeletedCodes (sCodeTable, sCodeKey, sCodeName) "
                                               "VALUES ('t_kinds', '2', 'TWO')"));
                });
                conn().exec(QStringLiteral("INSERT INTO t_kinds (nkindid, sname) VALUES (2, 'SEVEN')"));
            } else {
                conn().exec(QStringLiteral("UPDATE t_kinds SET sname = 'SECOND' WHERE nkindid = 2"));
            }
            return int(QDialog::Accepted);
        });
        testsupport::MessageLog log;
        QTest::mouseClick(window->cmdGive, Qt::LeftButton);
        ui::setModalRunner(nullptr);
        QCOMPARE(log.texts(), said);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM t_things WHERE nid = 1 AND nkind = 2")),
                 givenAgain ? 0 : 1);
    }

    // A long list is read as it is shown: the groups scrolled to are told in
    // words as they come into view.
    void aLongListIsToldAsItIsScrolled()
    {
        conn().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                   "INSERT INTO t_things (nid, nkind, sname) SELECT 100 + i, 1000 + i, 'FAR' FROM n"));
        upgradeRowsOfEarlierReleases(conn());
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        window->resize(1000, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->grdRows->rowCount(), 305);
        const int last = window->grdRows->rowCount() - 1;
        window->grdRows->setFocus();
        QTest::keyClick(window->grdRows, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(window->grdRows->item(last, 0) != nullptr);
        QVERIFY2(window->grdRows->item(last, 0)->text().startsWith(QStringLiteral("things of ")),
                 qPrintable(window->grdRows->item(last, 0)->text()));
        // The scroll bar dragged half way.
        QScrollBar* bar = window->grdRows->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int shown = window->grdRows->rowAt(0);
        QVERIFY(shown > 0 && shown < last);
        QTRY_VERIFY(window->grdRows->item(shown, 0) != nullptr);
    }

    // A group whose list holds no entry, of a kind the list only gives
    // another, is told to add one: never to take them out, which the list
    // does not offer. Registered after the tests above.
    void nothingToGiveNamesOnlyWhatIsOffered()
    {
        db::registerOrphanMend("t_held", "nkind", db::givenOnly());
        conn().exec(QStringLiteral("DELETE FROM t_kinds"));
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        for (int row = 0; row < window->grdRows->rowCount(); ++row)
            if (window->grdRows->item(row, 0)->text().startsWith(QStringLiteral("held things")))
                window->grdRows->selectRow(row);
        QVERIFY(window->cmdGive->isEnabled() && !window->cmdTakeOut->isEnabled());
        testsupport::MessageLog log;
        window->cmdGive->click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Their list holds no entry to give them: add one first.")});
    }

    // The questions say which rows change, by the gone entry they name (the
    // thing's other rows stay), and count them in rows whatever the office
    // calls them; chosen and asked by clicks, answered No: nothing changes.
    // Registered after mendsAGroupFromTheList, whose kinds they mend.
    void questionsNameTheRowsThatChange_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::newRow("one row taken out")
            << "things of ALPHA" << "cmdTakeOut" << "Take out the things of ALPHA naming the kind 9? They are deleted.";
        QTest::newRow("three rows taken out")
            << "other things" << "cmdTakeOut" << "Take out the 3 rows of other things naming the kind 9? They are deleted.";
        QTest::newRow("two rows left naming none")
            << "held things" << "cmdTakeOut"
            << "Leave the 2 rows of held things: BETA, GAMMA naming no kind instead of the kind 8? They are kept "
               "otherwise as they stand.";
        QTest::newRow("three rows given another")
            << "other things" << "cmdGive" << "Give the 3 rows of other things the kind ONE instead of the kind 9?";
    }
    void questionsNameTheRowsThatChange()
    {
        QFETCH(QString, group);
        QFETCH(QString, button);
        QFETCH(QString, question);
        db::registerOrphanMend("t_things", "nkind", db::givenOrDeleted());
        db::registerOrphanMend("t_others", "nkind", db::givenOrDeleted());
        db::registerOrphanMend("t_held", "nkind", db::givenOrCleared());
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && shownActive(window));
        QVERIFY(clickOrphanGroup(window, group));
        chooseInGiveAnother(QStringLiteral("ONE (1)"));
        const QMap<QString, int> before = testsupport::tableCounts();
        {
            testsupport::MessageLog log;
            log.answerNext(ui::MsgAnswer::No);
            QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
            QCOMPARE(log.texts(), QStringList{question});
        }
        ui::setModalRunner(nullptr);
        QCOMPARE(testsupport::tableCounts(), before);
    }

    // Home and End choose the first and the last group of the list.
    void homeAndEndChooseTheFirstAndLastGroup()
    {
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && shownActive(window));
        QVERIFY(clickOrphanGroup(window, QStringLiteral("other things")));
        const int last = window->grdRows->rowCount() - 1;
        QVERIFY(last > 1);
        QTest::keyClick(window->grdRows, Qt::Key_End);
        QCOMPARE(chosenOrphanRows(window), QList<int>{last});
        QTest::keyClick(window->grdRows, Qt::Key_Home);
        QCOMPARE(chosenOrphanRows(window), QList<int>{0});
        QTest::keyClick(window->grdRows, Qt::Key_Down);
        QCOMPARE(chosenOrphanRows(window), QList<int>{1});
    }

    // The list's questions and answers are shown in boxes wide enough for
    // the list's title beside a title bar's icon and buttons, whatever their
    // text's length ("1 row taken out."): the real boxes, each looked at while
    // it is shown, then answered.
    void boxesShowTheWholeTitle()
    {
        db::registerOrphanMend("t_things", "nkind", db::givenOrDeleted());
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && shownActive(window));
        QVERIFY(clickOrphanGroup(window, QStringLiteral("things of ALPHA")));
        ui::setMessageBoxAnswerer(nullptr);
        QStringList seen;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            QCoreApplication::processEvents();
            // The title bar as the style lays it out over the box's width.
            QStyleOptionTitleBar bar;
            bar.initFrom(box);
            bar.text = box->windowTitle();
            bar.rect = QRect(0, 0, box->width(), box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box));
            bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            bar.subControls = QStyle::SC_All;
            const int room = box->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, box).width();
            QFont bold = box->font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            seen << QStringLiteral("%1 | %2 | %3").arg(box->text(), box->windowTitle(),
                                                        needed <= room ? QStringLiteral("whole")
                                                                       : QStringLiteral("cut (%1 of %2)").arg(needed).arg(room));
            (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))->click();
        });
        watch.start();
        QTest::mouseClick(window->cmdTakeOut, Qt::LeftButton);
        watch.stop();
        QCOMPARE(seen, (QStringList{QStringLiteral("Take out the things of ALPHA naming the kind 9? They are deleted. | "
                                                   "Rows Naming Deleted Entries | whole"),
                                    QStringLiteral("1 row taken out. | Rows Naming Deleted Entries | whole")}));
    }

    // A subject group and its one subject of the same name, which the
    // office knows as one subject, deleted together through the program: the
    // rows naming either are told by the name the deletion noted, and the
    // question of a teacher's rows says which of his rows go.
    void aSubjectAndItsGroupDeletedTogetherReadAsOne()
    {
        for (const char* statement :
             {"INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
              "INSERT INTO Division (divname) VALUES ('A')",
              "INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (5, 'Ms', 'AMA', "
              "'MENSAH', 'AME')",
              "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (3, 'MATHS', 'MAT', 0), "
              "(4, 'MATHS', 'MAT', 3), (5, 'FRENCH', 'FRE', 0), (6, 'FRENCH', 'FRE', 5)",
              "INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES "
              "(1, '5', 1, 'A', 4, 2)"})
            conn().exec(QString::fromLatin1(statement));
        academic::deleteSubjects(conn(), {5}, {5});
        // Written since by a program that does not look (another school's copy).
        testsupport::plantRow(QStringLiteral("ClassSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                 {QStringLiteral("nclassid"), 1},
                                                                 {QStringLiteral("nsubjectid"), 5},
                                                                 {QStringLiteral("hoursperweek"), 3}});
        testsupport::plantRow(QStringLiteral("TeacherSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                   {QStringLiteral("tempid"), QStringLiteral("5")},
                                                                   {QStringLiteral("nclassid"), 1},
                                                                   {QStringLiteral("divisionid"), QStringLiteral("A")},
                                                                   {QStringLiteral("nsubjectid"), 6},
                                                                   {QStringLiteral("nmax"), 2}});
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && shownActive(window));
        QTest::mouseClick(window->cmdScan, Qt::LeftButton);
        QStringList subjects;
        for (const QString& row : testsupport::gridRows(window->grdRows))
            if (row.contains(QLatin1String("subject")))
                subjects << row.section(QLatin1Char('|'), 0, 0);
        subjects.sort();
        QCOMPARE(subjects, (QStringList{QStringLiteral("class subjects of GRADE 1 name the subject \"FRENCH\", which no "
                                                       "longer exists: 1 row"),
                                        QStringLiteral("teacher subjects of AMA MENSAH name the subject \"FRENCH\", which "
                                                       "no longer exists: 1 row")}));
        QVERIFY(clickOrphanGroup(window, QStringLiteral("teacher subjects")));
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        QTest::mouseClick(window->cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Take out the teacher subjects of AMA MENSAH naming the subject "
                                                         "\"FRENCH\"? They are deleted.")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TeacherSubjects")), 2);
    }

    // Entries of one name are offered told apart in the office's words: a
    // subject group and the subject it holds under the same name, by what
    // each is; the question names the one chosen so.
    void entriesOfOneNameAreToldApart()
    {
        for (const char* statement :
             {"INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
              "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (1, 'ENGLISH', 'ENG', 0), "
              "(2, 'ENGLISH', 'ENG', 1), (3, 'MATHS', 'MAT', 0)"})
            conn().exec(QString::fromLatin1(statement));
        testsupport::plantRow(QStringLiteral("ClassSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                 {QStringLiteral("nclassid"), 1},
                                                                 {QStringLiteral("nsubjectid"), 9},
                                                                 {QStringLiteral("hoursperweek"), 3}});
        upgradeRowsOfEarlierReleases(conn());
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window && shownActive(window));
        QVERIFY(clickOrphanGroup(window, QStringLiteral("class subjects of GRADE 1")));
        QStringList offered;
        chooseInGiveAnother(QStringLiteral("ENGLISH (subject group)"), &offered);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        QTest::mouseClick(window->cmdGive, Qt::LeftButton);
        ui::setModalRunner(nullptr);
        QCOMPARE(offered, (QStringList{QStringLiteral("ENGLISH (subject group)"),
                                       QStringLiteral("ENGLISH (ENG, of the group ENGLISH)"), QStringLiteral("MATHS (MAT)")}));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Give the class subjects of GRADE 1 the subject ENGLISH (subject "
                                                         "group) instead of the subject 9?")});
    }

    // A row naming two gone entries is one row in the list's count, and goes
    // from both their groups when it is taken out through one of them.
    // Registered last: the other tests' schemas have no such table.
    void aRowNamingTwoGoneEntriesCountsOnce()
    {
        conn().exec(QStringLiteral("CREATE TABLE t_pairs (nid INTEGER NOT NULL PRIMARY KEY, nkind INTEGER, "
                                   "scode VARCHAR(10))"));
        conn().exec(QStringLiteral("INSERT INTO t_pairs (nid, nkind, scode) VALUES (1, 9, 'QQ')"));
        db::registerCodeReference("t_pairs", "nkind", "t_kinds", "paired things");
        db::registerCodeReference("t_pairs", "scode", "t_codes", "paired things");
        db::registerOrphanMend("t_pairs", "nkind", db::deletedOnly());
        upgradeRowsOfEarlierReleases(conn());
        shell::frmOrphanRows* window = openWindow();
        QVERIFY(window);
        QVERIFY2(window->lblSummary->text().startsWith(QStringLiteral("10 rows name ")),
                 qPrintable(window->lblSummary->text()));
        bool chosen = false;
        for (int row = 0; row < window->grdRows->rowCount() && !chosen; ++row)
            if (window->grdRows->item(row, 0)->text().startsWith(QStringLiteral("paired things name the kind 9"))) {
                window->grdRows->selectRow(row);
                chosen = true;
            }
        QVERIFY(chosen);
        {
            testsupport::MessageLog log;
            window->cmdTakeOut->click();
            QCOMPARE(log.last(), QStringLiteral("1 row taken out."));
        }
        QVERIFY2(window->lblSummary->text().startsWith(QStringLiteral("9 rows name ")),
                 qPrintable(window->lblSummary->text()));
        QVERIFY(!testsupport::gridRows(window->grdRows).join(QLatin1Char(' ')).contains(QStringLiteral("paired")));
        // The list as stored agrees with a scan: the code's group went with the row.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM SchemaOrphans WHERE lower(sTable) = 't_pairs'")),
                 0);

        // A group of a reference no longer looked through keeps its rows in
        // the count, beside a table's two listed references.
        conn().exec(QStringLiteral("INSERT INTO t_pairs (nid, nkind, scode) VALUES (2, 8, 'QR')"));
        upgradeRowsOfEarlierReleases(conn());
        const int counted = db::orphanRowCount(conn(), db::listedOrphanRows(conn()));
        conn().exec(QStringLiteral("INSERT INTO SchemaOrphans (sTable, sColumn, sMissingKey, nRows, sParentTable) "
                                   "VALUES ('t_pairs', 'sgone', '5', 2, 't_gone')"));
        QCOMPARE(db::orphanRowCount(conn(), db::listedOrphanRows(conn())), counted + 2);
    }

private:
    // The window shown and active, for clicks and keys.
    static bool shownActive(shell::frmOrphanRows* window)
    {
        window->show();
        return QTest::qWaitForWindowActive(window);
    }

    shell::frmOrphanRows* openWindow()
    {
        testsupport::MessageLog log;
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("Secret1"));
        m_main->clickMenu(QStringLiteral("mnuOrphanRows"));
        return qobject_cast<shell::frmOrphanRows*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmOrphanRows")));
    }

    // The printed rows as one text, a cell's lines joined again.
    static QString printedText(shell::frmOrphanRows* window)
    {
        testsupport::MessageLog log;
        window->cmdPrint->click();
        report::ReportPreview* preview = window->rptOrphanRows.lastPreview();
        if (!preview)
            return QStringLiteral("(no preview: %1)").arg(log.texts().join(QLatin1Char('|')));
        return testsupport::bodyLines(report::documentText(preview->document())).join(QLatin1Char(' ')).simplified();
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_orphan_rows

SCHOOL_TEST_MAIN(tst_orphan_rows::OrphanRowsTest)
#include "tst_orphan_rows.moc"
