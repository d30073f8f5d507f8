/*
 * Opens the promotion window from its menu on a small school and checks the class rows, receipts,
 * current classes and boxes that its buttons leave behind. openOnSchool builds that school and
 * puts the window in m_window; a test then chooses classes, unticks students and clicks
 * cmdButtons, where 0 saves a promotion or a move and 2 transfers. Year 1 is the current year and
 * year 2 the one promoted into, and promoted 'Y' marks a row its student has left. Tests about
 * other workstations change the tables between the reading of the list and the click, so their
 * order of steps matters.
 */
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/drop_outs.h"
#include "students/promotion_window.h"
#include "students/student_class.h"
#include "students/transfer_certificates.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace tst_promotion {

using Meanwhile = std::function<void(db::Database&)>;
} // namespace tst_promotion
// The macro has to stand outside any namespace and ahead of the first use of Meanwhile as a test
// column, so the namespace is closed for it and opened again.
Q_DECLARE_METATYPE(tst_promotion::Meanwhile)
namespace tst_promotion {

using students::frmPromotion;

namespace {

// Each entry as shown: the name with the admission number it carries, as stored.
QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        // An entry whose text and stored number disagree turns the whole result into one line of
        // explanation, which no expected list equals. "Asha (00001001)" passes with 00001001
        // behind it but not with 1001, so a number that lost its zeros is caught.
        if (!text.endsWith(QStringLiteral(" (%1)").arg(list->item(row)->data(Qt::UserRole).toString())))
            return {QStringLiteral("entry %1 does not show its admission number").arg(text)};
        texts << text;
    }
    return texts;
}

void untick(QListWidget* list, const QString& name)
{
    // The search includes the opening bracket, so "Ben" finds "Ben (1002)" but would not find a
    // longer name that starts the same.
    const auto found = list->findItems(name + QStringLiteral(" ("), Qt::MatchStartsWith);
    QVERIFY(!found.isEmpty());
    found.first()->setCheckState(Qt::Unchecked);
}

// What promotion may touch, to show that a refused or failed save wrote nothing.
QString snapshot()
{
    QStringList rows;
    // Ordering by number and year makes equal tables give equal text. A row reads as
    // number/year/class/division/promoted, so Ben at the start is 1002/1/1/A/N.
    QSqlQuery classes = modMain::gcnMain().exec(QStringLiteral(
        "SELECT sadmnno, nYearID, nclassid, cdivisionid, promoted FROM StudentClass ORDER BY sadmnno, nYearID"));
    while (classes.next())
        rows << QStringLiteral("%1/%2/%3/%4/%5")
                    .arg(classes.value(0).toString(), classes.value(1).toString(), classes.value(2).toString(),
                         classes.value(3).toString(), classes.value(4).toString());
    // Receipts, receipt lines and students with a current class enter as counts, which is enough
    // to show a deletion or a class that was set.
    rows << QString::number(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")))
         << QString::number(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet")))
         << QString::number(roll::count(QStringLiteral("SELECT count(*) FROM Students WHERE nCurrentClassId IS NOT NULL")));
    return rows.join(QLatin1Char(' '));
}

void addReceipt(int number, const QString& admnNo, int lines)
{
    roll::exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (?, ?)"), {number, admnNo});
    // The lines are numbered from 1 and tied to the receipt by its number, so lines left without
    // their receipt can be found later.
    for (int line = 1; line <= lines; ++line)
        roll::exec(QStringLiteral("INSERT INTO FeeReceiptDet (nreceiptno, nSNo) VALUES (?, ?)"), {number, line});
}

} // namespace

class PromotionTest : public QObject {
    Q_OBJECT
private slots:
    void init() { openOnSchool(false); }

    void cleanup() { roll::closeMain(m_main, m_log); }

    void opensOnTheFirstClassWithItsStudentsTicked()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Student Promotion"));
        // Class III has neither divisions nor students in this school, so it is offered as a class
        // to go to but not as one to come from.
        QCOMPARE(roll::comboTexts(m_window->cmbFromClass), (QStringList{QStringLiteral("I"), QStringLiteral("II")}));
        QCOMPARE(roll::comboTexts(m_window->cmbFromDivision), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Only students on the roll, by first name told apart by the number as stored.
        QCOMPARE(listed(m_window->lstStudent),
                 (QStringList{QStringLiteral("Asha (00001001)"), QStringLiteral("Ben (1002)"), QStringLiteral("Dara (1004)")}));
        for (int row = 0; row < m_window->lstStudent->count(); ++row)
            QCOMPARE(m_window->lstStudent->item(row)->checkState(), Qt::Checked);
        QCOMPARE(roll::comboTexts(m_window->cmbToClass),
                 (QStringList{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")}));
        // The division to go to starts empty; saving without one is refused, as
        // refusesAndWritesNothing shows.
        QCOMPARE(m_window->cmbTodivision->currentText(), QString());
        QCOMPARE(m_window->lblStatus->text(), QStringLiteral("Ready...."));
        QVERIFY(m_log->texts().isEmpty());

        roll::chooseEntry(m_window->cmbFromDivision, QStringLiteral("B"));
        QCOMPARE(listed(m_window->lstStudent), QStringList{QStringLiteral("Emil (1005)")});
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("II"));
        QCOMPARE(roll::comboTexts(m_window->cmbTodivision), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void promotesTheTickedStudentsKeepingTheirNumbers()
    {
        untick(m_window->lstStudent, QStringLiteral("Dara"));
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("II"));
        m_window->cmbTodivision->setEditText(QStringLiteral("C"));
        m_log->clear();
        m_window->cmdButtons[0]->click();

        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Students Promotion Complete ")});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("Promotion"));
        for (const char* number : {"00001001", "1002"}) {
            const QString admnNo = QString::fromLatin1(number);
            // Each student gets a new row for next year with the division as typed, group 0, still
            // open and without a class number. Exactly one is expected, so a doubled insert would
            // fail too.
            QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = ? AND nYearID = 2"
                                                " AND nclassid = 2 AND cdivisionid = 'C' AND ngroupid = 0"
                                                " AND promoted = 'N' AND nClassNo IS NULL"),
                                 {admnNo}),
                     1);
            // The old row stays as history and is only marked. A student promoted has two rows,
            // the one of year 1 with 'Y' and the one of year 2 with 'N'.
            QCOMPARE(roll::value(QStringLiteral("SELECT promoted FROM StudentClass WHERE sadmnno = ? AND nYearID = 1"),
                                 {admnNo})
                         .toString(),
                     QStringLiteral("Y"));
            QCOMPARE(roll::value(QStringLiteral("SELECT nCurrentClassId FROM Students WHERE sAdmnNo = ?"), {admnNo}).toInt(), 2);
        }
        // No number was rewritten into another form.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno IN ('1001', '00001002')")), 0);
        // The unticked student stays where he was, receipts and all.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '1004'")), 1);
        QCOMPARE(roll::value(QStringLiteral("SELECT promoted FROM StudentClass WHERE sadmnno = '1004'")).toString(),
                 QStringLiteral("N"));
        QVERIFY(roll::value(QStringLiteral("SELECT nCurrentClassId FROM Students WHERE sAdmnNo = '1004'")).isNull());
        // The promoted students' receipts are gone with their lines; nothing is left orphaned.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")), 1);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet")), 3);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno NOT IN"
                                            " (SELECT nreceiptno FROM FeeReceiptHdr)")),
                 0);
        // The lists are read again: the promoted students have left the list.
        QCOMPARE(listed(m_window->lstStudent), QStringList{QStringLiteral("Dara (1004)")});
        QCOMPARE(m_window->cmbToClass->currentText(), QStringLiteral("II"));
    }

    // A class listed before the From class among the To classes (as a nursery
    // class is) once made every reload after a save warn about the order.
    void oneBoxAfterASaveWithTheChosenClassesKept_data()
    {
        QTest::addColumn<QString>("fromClass");
        QTest::addColumn<QString>("fromDivision");
        QTest::addColumn<QString>("toClass");
        QTest::addColumn<QString>("toDivision");
        // The button is an index into cmdButtons, which lets promotion, move and transfer share
        // one test.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("unticked");
        QTest::addColumn<QStringList>("left"); // the students listed afterwards
        QTest::newRow("promotion") << "I" << "A" << "III" << "A" << 0 << "Students Promotion Complete " << "Dara"
                                   << QStringList{"Dara (1004)"};
        // Femi is the only student of II A, so after the move the list is empty. A move inside a
        // class still ends with the words used for a promotion.
        QTest::newRow("another division") << "II" << "A" << "II" << "C" << 0 << "Students Promotion Complete " << ""
                                          << QStringList{};
        // The division is left empty here: a transfer only marks rows as left and needs nowhere to
        // go.
        QTest::newRow("transfer") << "I" << "A" << "II" << "" << 2 << "Students Transfer Complete " << "Ben"
                                  << QStringList{"Ben (1002)"};
    }
    void oneBoxAfterASaveWithTheChosenClassesKept()
    {
        QFETCH(QString, fromClass);
        QFETCH(QString, fromDivision);
        QFETCH(QString, toClass);
        QFETCH(QString, toDivision);
        QFETCH(int, button);
        QFETCH(QString, message);
        QFETCH(QString, unticked);
        QFETCH(QStringList, left);
        // The class is added after init has already opened the window on its lists, so the main
        // window is closed and shown again to have NURSERY among them.
        roll::addClasses({{0, "NURSERY"}});
        roll::closeMain(m_main, m_log);
        roll::showMain(m_main, m_log);
        // The old pointer belonged to a window of the main window just closed, so it has to be
        // replaced before anything uses it.
        m_window =
            roll::openFromMenu<frmPromotion>(*m_main, QStringLiteral("mnuActPromotion"), QStringLiteral("frmPromotion"));
        QVERIFY(m_window);
        // Without NURSERY in first place the reload would not pass through a class below the From
        // class, and the test would prove nothing.
        QCOMPARE(m_window->cmbToClass->itemText(0), QStringLiteral("NURSERY"));

        // The choices go from left to right because each list depends on the one before: the class
        // decides the divisions, and the two together decide the students.
        roll::chooseEntry(m_window->cmbFromClass, fromClass);
        roll::chooseEntry(m_window->cmbFromDivision, fromDivision);
        roll::chooseEntry(m_window->cmbToClass, toClass);
        m_window->cmbTodivision->setEditText(toDivision);
        if (!unticked.isEmpty())
            untick(m_window->lstStudent, unticked);
        m_log->clear();
        m_window->cmdButtons[button]->click();

        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(m_window->cmbFromClass->currentText(), fromClass);
        QCOMPARE(m_window->cmbFromDivision->currentText(), fromDivision);
        QCOMPARE(listed(m_window->lstStudent), left);
        QCOMPARE(m_window->cmbToClass->currentText(), toClass);
        // The class to go to is kept but the division is cleared, so a further save has to name
        // its division again.
        QCOMPARE(m_window->cmbTodivision->currentText(), QString());
    }

    // Only the students promoted here lose their receipts: one ticked but moved
    // or promoted at another workstation after the list was read keeps his.
    void receiptsStayWithStudentsNotPromoted_data()
    {
        QTest::addColumn<QStringList>("unticked");
        QTest::addColumn<QString>("meanwhile"); // done to Dara (1004) at another workstation
        QTest::addColumn<QList<int>>("receipts"); // the receipts left, with their lines
        QTest::addColumn<QString>("message");
        // Three students are ticked and Dara's row no longer fits the class the list was read for.
        // The other two are promoted and lose receipts 1 to 3, hers, number 4, stays, and the box
        // counts 2 of 3.
        QTest::newRow("moved to another division")
            << QStringList{} << "UPDATE StudentClass SET cdivisionid = 'B' WHERE sadmnno = '1004'" << QList<int>{4}
            << "2 of 3 students promoted.\nNot promoted:\nDara (1004): moved to I B";
        // Marked as having left the class, as Transfer marks it.
        QTest::newRow("promoted already")
            << QStringList{} << "UPDATE StudentClass SET promoted = 'Y' WHERE sadmnno = '1004'" << QList<int>{4}
            << "2 of 3 students promoted.\nNot promoted:\nDara (1004): transferred already";
        // With Asha and Ben unticked, the only student left to promote has moved. Nothing is
        // promoted, all four receipts stay, and the box says "0 of 1 student" in the singular.
        QTest::newRow("the only one ticked, moved")
            << QStringList{"Asha", "Ben"} << "UPDATE StudentClass SET cdivisionid = 'B' WHERE sadmnno = '1004'"
            << QList<int>{1, 2, 3, 4} << "0 of 1 student promoted.\nNot promoted:\nDara (1004): moved to I B";
    }
    void receiptsStayWithStudentsNotPromoted()
    {
        QFETCH(QStringList, unticked);
        QFETCH(QString, meanwhile);
        QFETCH(QList<int>, receipts);
        QFETCH(QString, message);
        for (const QString& name : unticked)
            untick(m_window->lstStudent, name);
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("II"));
        m_window->cmbTodivision->setEditText(QStringLiteral("C"));
        // This has to run after the window has read its list and before the click. Earlier, Dara
        // would not be listed at all and there would be nobody to pass over.
        roll::exec(meanwhile);
        m_log->clear();
        m_window->cmdButtons[0]->click();
        QCOMPARE(m_log->texts(), QStringList{message});
        QList<int> left;
        QSqlQuery rows = modMain::gcnMain().exec(QStringLiteral("SELECT nreceiptno FROM FeeReceiptHdr ORDER BY nreceiptno"));
        while (rows.next())
            left << rows.value(0).toInt();
        // The numbers are compared and not just counted, so losing the wrong receipt would show
        // even if the total were right.
        QCOMPARE(left, receipts);
        // Dara is passed over in all the rows, so her receipt must keep its three lines each time.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno = 4")), 3);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptDet WHERE nreceiptno NOT IN"
                                            " (SELECT nreceiptno FROM FeeReceiptHdr)")),
                 0);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '1004' AND nYearID = 2")), 0);
    }

    // Another workstation acts on students of the class after the window read
    // its list: Save and Transfer change only those still listed, and say
    // which they passed over and why instead of saying they are complete.
    void namesTheStudentsItPassedOver_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("toClass");
        QTest::addColumn<QString>("toDivision");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<QString>("message");
        // A row reads number/year/class/division/promoted: "00001001/2/2/C/N" is Asha in year 2,
        // class 2, division C, still open there.
        QTest::addColumn<QStringList>("rows"); // the listed students' rows afterwards

        // Dara drops out and Ben gets his certificate, which leaves Asha as the only one who can
        // still be promoted or moved. Their class rows stay open at 'N', so the reason for passing
        // them over cannot come from the promoted mark.
        const Meanwhile dropOutAndCertificate = [](db::Database& other) {
            QVERIFY(students::SaveDropOut(other, 1, 1, QStringLiteral("A"), QStringLiteral("1004"),
                                          {QDate(2026, 1, 12), QStringLiteral("MOVED AWAY")}));
            students::IssueTransferCertificates(other, {{QStringLiteral("1002"), QString(), true}}, 1, QStringLiteral("A"),
                                                QDate(2026, 1, 13), 1);
        };
        QTest::newRow("promotion after a drop-out and a certificate")
            << 0 << "II" << "C" << dropOutAndCertificate
            << "1 of 3 students promoted.\nNot promoted:\nBen (1002): left the school\nDara (1004): dropped out"
            << QStringList{"00001001/1/1/A/Y", "00001001/2/2/C/N", "1002/1/1/A/N", "1004/1/1/A/N"};
        // Marking Dara as left sets her row to 'Y' but gives her none for year 2, and the reason
        // given is "transferred already".
        QTest::newRow("promotion after a transfer")
            << 0 << "II" << "C"
            << Meanwhile([](db::Database& other) {
                   students::StudentClass(other).markLeft({QStringLiteral("1004")}, 1, 1, QStringLiteral("A"));
               })
            << "2 of 3 students promoted.\nNot promoted:\nDara (1004): transferred already"
            << QStringList{"00001001/1/1/A/Y", "00001001/2/2/C/N", "1002/1/1/A/Y", "1002/2/2/C/N", "1004/1/1/A/Y"};
        // A move inside the class changes the row of this year in place, so Asha goes from A to B
        // with no row for year 2, and the box speaks of "moved" and not "promoted".
        QTest::newRow("another division after a drop-out")
            << 0 << "I" << "B" << dropOutAndCertificate
            << "1 of 3 students moved.\nNot moved:\nBen (1002): left the school\nDara (1004): dropped out"
            << QStringList{"00001001/1/1/B/N", "1002/1/1/A/N", "1004/1/1/A/N"};
        // Here Dara's old row is 'Y' as well, but she also has one for year 2, and with it the
        // reason becomes "promoted already".
        QTest::newRow("transfer after a promotion")
            << 2 << "II" << ""
            << Meanwhile([](db::Database& other) {
                   students::StudentClass(other).promote({QStringLiteral("1004")}, 1, 1, QStringLiteral("A"), 2,
                                                         QStringLiteral("A"));
               })
            << "2 of 3 students transferred.\nNot transferred:\nDara (1004): promoted already"
            << QStringList{"00001001/1/1/A/Y", "1002/1/1/A/Y", "1004/1/1/A/Y", "1004/2/2/A/N"};
    }
    void namesTheStudentsItPassedOver()
    {
        QFETCH(int, button);
        QFETCH(QString, toClass);
        QFETCH(QString, toDivision);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        // The school that init opened is not shared, so a second connection could not act on it.
        // It is built again on a shared database, and the window with it.
        openOnSchool(true);
        // A check that fails inside openOnSchool returns only from there, so the pointer is
        // checked again before it is used.
        QVERIFY(m_window);
        roll::chooseEntry(m_window->cmbToClass, toClass);
        m_window->cmbTodivision->setEditText(toDivision);
        {
            // The second connection lives only in this block. It is closed before the click, so
            // the window meets what was changed and not a connection still in use.
            const std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
            meanwhile(*other);
        }
        m_log->clear();
        m_window->cmdButtons[button]->click();
        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("Promotion"));
        QStringList found;
        // Numbers sort as text, so 00001001 comes before 1002, and the rows expected are written
        // in that order.
        QSqlQuery stored = modMain::gcnMain().exec(
            QStringLiteral("SELECT sadmnno, nYearID, nclassid, cdivisionid, promoted FROM StudentClass"
                           " WHERE sadmnno IN ('00001001', '1002', '1004') ORDER BY sadmnno, nYearID"));
        while (stored.next())
            found << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(stored.value(0).toString(), stored.value(1).toString(), stored.value(2).toString(),
                              stored.value(3).toString(), stored.value(4).toString());
        QCOMPARE(found, rows);
    }

    // The division typed in is never longer than the class rows hold.
    void typedDivisionFitsItsColumn()
    {
        // Real key clicks go through the line edit and meet its limit one letter at a time: the
        // first four stay, the fifth and sixth are dropped, and what was typed before them is
        // kept.
        QTest::keyClicks(m_window->cmbTodivision->lineEdit(), QStringLiteral("ABCDEF"));
        QCOMPARE(m_window->cmbTodivision->currentText(), QStringLiteral("ABCD"));
    }

    void movesToAnotherDivisionOfTheClass()
    {
        untick(m_window->lstStudent, QStringLiteral("Ben"));
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("I"));
        m_window->cmbTodivision->setEditText(QStringLiteral("B"));
        m_log->clear();
        m_window->cmdButtons[0]->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Students Promotion Complete ")});
        // The three are Asha and Dara, moved now, and Emil, who was in I B from the start.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE cdivisionid = 'B' AND nYearID = 1"
                                            " AND nclassid = 1 AND promoted = 'N'")),
                 3);
        QCOMPARE(roll::value(QStringLiteral("SELECT cdivisionid FROM StudentClass WHERE sadmnno = '1002'")).toString(),
                 QStringLiteral("A"));
        // Unlike a promotion, a move opens no row for next year, and all four receipts stay.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 2")), 0);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")), 4);
    }

    void refusesAndWritesNothing_data()
    {
        QTest::addColumn<QString>("fromClass");
        QTest::addColumn<QString>("toClass");
        QTest::addColumn<QString>("toDivision");
        QTest::addColumn<bool>("untickAll");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The icons travel as ints, so the column needs no metatype of its own; the test casts the
        // icon shown in the same way.
        const int critical = int(ui::MsgIcon::Critical);
        const int information = int(ui::MsgIcon::Information);
        QTest::newRow("no division") << "I" << "II" << "" << false
                                     << "Please select the Division before proceeding" << critical;
        QTest::newRow("same class and division") << "I" << "I" << "A" << false
                                                 << "Transfer to Same Class is Not Possible" << critical;
        // Division B does not exist in class I's place of origin alone to blame: all three choices
        // are filled in, so the lower class is the one thing left to refuse.
        QTest::newRow("lower class") << "II" << "I" << "B" << false << "Depromotion not allowed" << information;
        QTest::newRow("nobody ticked") << "I" << "III" << "A" << true
                                       << "Select atleast One Student to Promote" << information;
        // A move inside the class is held to the same rule as a promotion: with nobody ticked it
        // is refused too.
        QTest::newRow("nobody ticked, other division") << "I" << "I" << "B" << true
                                                       << "Select atleast One Student to Promote" << information;
    }
    void refusesAndWritesNothing()
    {
        QFETCH(QString, fromClass);
        QFETCH(QString, toClass);
        QFETCH(QString, toDivision);
        QFETCH(bool, untickAll);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The state is taken before the first choice, so choosing classes and unticking students
        // must write nothing either.
        const QString before = snapshot();
        roll::chooseEntry(m_window->cmbFromClass, fromClass);
        roll::chooseEntry(m_window->cmbToClass, toClass);
        m_window->cmbTodivision->setEditText(toDivision);
        if (untickAll)
            for (int row = 0; row < m_window->lstStudent->count(); ++row)
                m_window->lstStudent->item(row)->setCheckState(Qt::Unchecked);
        // Choosing a class below the From class brings a box of its own, as
        // warnsOfALowerClassWhenItIsChosen shows. Clearing the log here leaves only the refusal
        // that the click causes.
        m_log->clear();
        m_window->cmdButtons[0]->click();
        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(int(m_log->messages().first().icon), icon);
        // Refusals carry the title in capitals, while boxes about finished work say "Promotion",
        // so the title also tells which path was taken.
        QCOMPARE(m_log->messages().first().title, QStringLiteral("PROMOTION"));
        QCOMPARE(snapshot(), before);
    }

    void warnsOfALowerClassWhenItIsChosen()
    {
        roll::chooseEntry(m_window->cmbFromClass, QStringLiteral("II"));
        m_log->clear();
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("I"));
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("To Class should be greater than From Class")});
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        // Going from II to III is in order, so the count stays at the one box from the choice
        // before.
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("III"));
        QCOMPARE(m_log->messages().size(), 1);
    }

    void transferMarksTheTickedStudentsOnly()
    {
        untick(m_window->lstStudent, QStringLiteral("Ben"));
        m_log->clear();
        m_window->cmdButtons[2]->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Students Transfer Complete ")});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("Promotion"));
        // Asha and Dara are the two marked. No class or division to go to was chosen, since a
        // transfer only closes the rows of this year.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE promoted = 'Y'")), 2);
        QCOMPARE(roll::value(QStringLiteral("SELECT promoted FROM StudentClass WHERE sadmnno = '1002'")).toString(),
                 QStringLiteral("N"));
        // A transfer opens no row in year 2 and takes no receipts; both happen only in a promotion
        // to another class.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 2")), 0);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM FeeReceiptHdr")), 4);
        // The transferred students still have their rows in I A, now marked 'Y'. The list leaves
        // such rows out, so only Ben remains.
        QCOMPARE(listed(m_window->lstStudent), QStringList{QStringLiteral("Ben (1002)")});

        for (int row = 0; row < m_window->lstStudent->count(); ++row)
            m_window->lstStudent->item(row)->setCheckState(Qt::Unchecked);
        m_log->clear();
        // With nobody ticked, Transfer is refused in the words Save uses, though they speak of
        // promoting.
        m_window->cmdButtons[2]->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Select atleast One Student to Promote")});
    }

    void leavesRowsOfOtherYearsAlone()
    {
        // A row of an earlier year that was never closed must neither be promoted again nor be marked.
        roll::addYear(0);
        roll::placeStudent(QStringLiteral("00001001"), 0, 1, QStringLiteral("A"));
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("II"));
        m_window->cmbTodivision->setEditText(QStringLiteral("A"));
        m_log->clear();
        m_window->cmdButtons[0]->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Students Promotion Complete ")});
        // Asha ends with three rows: the open one of year 0, the one of year 1 she has left, and
        // the new one of year 2.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '00001001'")), 3);
        QCOMPARE(roll::value(QStringLiteral("SELECT promoted FROM StudentClass WHERE sadmnno = '00001001' AND nYearID = 0"))
                     .toString(),
                 QStringLiteral("N"));
        // One new row each for Asha, Ben and Dara. Had the row of year 0 been promoted too, Asha
        // would have been entered twice.
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE nYearID = 2")), 3);
    }

    void aFailingSaveLeavesEverythingAsItWas()
    {
        // Ben already has a class for next year: his new row is refused, and with it the whole promotion.
        roll::placeStudent(QStringLiteral("1002"), 2, 3, QStringLiteral("A"));
        // Taken after Ben's row for year 2 is placed, so that row belongs to the state to be kept.
        // Had Asha been promoted on her own, her new row 00001001/2/2/A/N would show in the text
        // and her two receipts would be missing from the count.
        const QString before = snapshot();
        roll::chooseEntry(m_window->cmbToClass, QStringLiteral("II"));
        m_window->cmbTodivision->setEditText(QStringLiteral("A"));
        m_log->clear();
        m_window->cmdButtons[0]->click();
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("PROMOTION"));
        // The wording of the failure is left open; what matters is that the box does not claim
        // success.
        QVERIFY(m_log->last() != QStringLiteral("Students Promotion Complete "));
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_window->lstStudent->count(), 3);
    }

private:
    // The school of every test, the window opened on it; `shared`: on a
    // database another workstation reaches too.
    void openOnSchool(bool shared)
    {
        // On the first init both pointers are still null, and when a test calls this a second time
        // a window is open. Closing first keeps that window from living on while its school is
        // replaced.
        roll::closeMain(m_main, m_log);
        roll::startSchool({1}, 1, shared);
        roll::addClasses({{1, "I"}, {2, "II"}, {3, "III"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("B"));
        roll::addDivision(1, 2, QStringLiteral("A"));
        roll::addDivision(1, 2, QStringLiteral("C"));
        // Admission numbers in the forms old data holds them: padded and plain.
        roll::addStudent({QStringLiteral("00001001"), QStringLiteral("Asha")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Ben")});
        // The 'N' keeps Chen off the roll. He is still placed in I A below, so he is a student
        // whom the list has to leave out.
        roll::addStudent({QStringLiteral("1003"), QStringLiteral("Chen"), roll::null(), roll::null(), QStringLiteral("N")});
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Dara")});
        roll::addStudent({QStringLiteral("1005"), QStringLiteral("Emil")});
        roll::addStudent({QStringLiteral("1006"), QStringLiteral("Femi")});
        for (const char* number : {"00001001", "1002", "1003", "1004"})
            roll::placeStudent(QString::fromLatin1(number), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1005"), 1, 1, QStringLiteral("B"));
        // Femi is alone in II A, which gives the tests a class to move or demote from without
        // touching the students of class I.
        roll::placeStudent(QStringLiteral("1006"), 1, 2, QStringLiteral("A"));
        // The number of lines differs between receipts, so the lines left after a promotion tell
        // whose receipts went.
        addReceipt(1, QStringLiteral("00001001"), 2);
        addReceipt(2, QStringLiteral("00001001"), 1);
        addReceipt(3, QStringLiteral("1002"), 1);
        addReceipt(4, QStringLiteral("1004"), 3);

        // The window reads its lists as it opens, so classes, students and receipts are all in
        // place before it is shown.
        roll::showMain(m_main, m_log);
        m_window =
            roll::openFromMenu<frmPromotion>(*m_main, QStringLiteral("mnuActPromotion"), QStringLiteral("frmPromotion"));
        QVERIFY(m_window);
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    // Not owned here: the window belongs to the main window, and the pointer is good only until
    // closeMain. Whoever shows the main window again has to set it again.
    frmPromotion* m_window = nullptr;
};

} // namespace tst_promotion

SCHOOL_TEST_MAIN(tst_promotion::PromotionTest)
#include "tst_promotion.moc"
