/*
 * Drives frmAcademicYear through its click handlers and widgets, then checks the texts it shows
 * and the rows it leaves in AcademicYear. init() resets the database ahead of a test function or
 * data row, so a test stores the years it needs first, opens the window next and acts on it last.
 * A MessageLog stands in for the message boxes: it keeps titles and texts and answers questions,
 * and several tests read an empty log as success. Functions ending in _data supply the rows that
 * QtTest feeds to the function of the same name.
 */
#include "platform/db/database.h"
#include "school_year/academic_year_window.h"
#include "school_year/terms.h"
#include "support/concurrent_work.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_academic_year {

using school_year::frmAcademicYear;

namespace {

// Fills the inputs without saving; the caller still has to call cmdUpdate_Click. setText sends no
// key events, so the filtering of typed letters is not exercised here but in
// lettersCannotBeTypedIntoThePeriod.
void enterYear(frmAcademicYear& window, const QString& period, const QDate& from, const QDate& to)
{
    window.txtFields[1]->setText(period);
    window.DTPicker1->setDate(from);
    window.DTPicker2->setDate(to);
}

// A second workstation computed the same new id a moment before this one.
class RacingYearWindow : public frmAcademicYear {
public:
    // The answer stays 1 however often it is asked, so once year 1 is stored the number clashes,
    // and asking again would not resolve the clash.
    int NextId() override { return 1; }
};

} // namespace

class AcademicYearTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before a test function and again before each of its data rows. The ids and
    // counts expected below, such as 1 for the first year saved, rely on that fresh start.
    void init() { testsupport::resetDatabase(); }

    // With no row to show, the field for the period is disabled. Next stays silent while Previous
    // gives one message, which is cleared so that the last comparison holds the two texts of
    // Delete alone: the question comes first, and the missing row is reported after the answer.
    void emptyTable()
    {
        frmAcademicYear window;
        testsupport::MessageLog log;
        QVERIFY(window.txtFields[0]->text().isEmpty());
        QVERIFY(!window.txtFields[1]->isEnabled());
        window.cmdNext_Click();
        QVERIFY(log.messages().isEmpty());
        window.cmdPrevious_Click(); // the recordset's own error
        QCOMPARE(log.messages().size(), 1);
        log.clear();
        window.cmdDelete_Click();
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Delete(Y/N)?"), QStringLiteral("There is no data , Please input some")}));
    }

    // Add swaps the Add button for Update and disables moving to the first row; a successful save
    // swaps them back. The ids run on from the stored rows, 1 and then 2, and the window shows the
    // year just saved.
    void addingYears()
    {
        frmAcademicYear window;
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        QVERIFY(window.cmdUpdate->isVisibleTo(&window));
        QVERIFY(!window.cmdAdd->isVisibleTo(&window));
        QVERIFY(!window.cmdFirst->isEnabled());
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Add record"));
        enterYear(window, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("1")); // the first year ever saved
        QVERIFY(window.cmdAdd->isVisibleTo(&window));

        window.cmdAdd_Click();
        enterYear(window, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        window.cmdUpdate_Click();
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("2"));
        // Read back from the table, because the text boxes would show the typed values even if the
        // dates had been stored wrongly or swapped.
        QSqlQuery row = modMain::gcnMain().exec(
            QStringLiteral("SELECT speriod, dfromdate, dtodate FROM AcademicYear WHERE nYearID = 2"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("2007-2008"));
        QCOMPARE(db::toDate(row.value(1)), QDate(2007, 9, 1));
        QCOMPARE(db::toDate(row.value(2)), QDate(2008, 7, 31));
    }

    void checksAndMessages_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QDate f(2008, 9, 1), t(2009, 7, 31);
        // Three blanks count as no period at all, so the text is judged after trimming and not by
        // its length.
        QTest::newRow("empty period") << "   " << f << t << "Enter Period and Try!(Format 'xxxx-yyyy')" << "Entry Failed";
        QTest::newRow("seven characters") << "2008-09" << f << t << "Check Period Format!" << "Period";
        // The end must be strictly later: the same day for both is refused with the same message
        // as an end before the start.
        QTest::newRow("equal dates") << "2008-2009" << f << f << "Ending Date must be Greater than Starting date"
                                     << "Halverin";
        QTest::newRow("end before start") << "2008-2009" << t << f << "Ending Date must be Greater than Starting date"
                                          << "Halverin";
        // The dates 01/09/2008 to 31/07/2009 do not touch those of the stored year, so the refusal
        // can come from the period text alone.
        QTest::newRow("period taken") << "2006-2007" << f << t << "Period already entered.Enter Another." << "Academic Year";
        // An empty message marks a row that must be saved. The slash shows that the separator is
        // not checked.
        QTest::newRow("nine characters without letters pass") << "2008/2009" << f << t << "" << "";
    }
    void checksAndMessages()
    {
        QFETCH(QString, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, title);
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        frmAcademicYear window;
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        enterYear(window, period, from, to);
        window.cmdUpdate_Click();
        // A saved row makes two years with the one stored above; a refused one leaves the count at
        // one.
        if (message.isEmpty()) {
            QVERIFY(log.messages().isEmpty());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 2);
            return;
        }
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title);
        QVERIFY(window.isAdding()); // the window stays in its mode
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 1);
    }

    void lettersCannotBeTypedIntoThePeriod()
    {
        frmAcademicYear window;
        window.cmdAdd_Click();
        window.txtFields[1]->setFocus();
        // Real key events are needed here, since setText would bypass the filter. The o and the a
        // are dropped one by one and the rest is kept, so ten keys leave the eight characters
        // 206-2007.
        QTest::keyClicks(window.txtFields[1], QStringLiteral("2o06-a2007"));
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("206-2007"));
    }

    // The period is left as it was, so the check for a period already taken must not count the row
    // being edited; otherwise changing just the end date would be refused.
    void editKeepsItsOwnPeriod()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        frmAcademicYear window;
        testsupport::MessageLog log;
        QCOMPARE(window.DTPicker1->date(), QDate(2006, 9, 1)); // the pickers follow the row
        window.cmdEdit_Click();
        window.DTPicker2->setDate(QDate(2007, 8, 15));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(db::toDate(modMain::gcnMain().scalar(QStringLiteral("SELECT dtodate FROM AcademicYear"))),
                 QDate(2007, 8, 15));
    }

    // A year's days hold its terms: an edit that would leave a term outside
    // is refused, naming the term, and the year is kept; one that still holds
    // them is saved. A term saved at another workstation at that moment is
    // seen as well.
    void yearKeepsItsTerms_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("termMeanwhile");
        QTest::addColumn<QString>("refusal");
        const QString outside = QStringLiteral("The term %1 runs from %2, outside the year's days: change the term first.");
        // Term 1 begins on 05/09/2006, before the new start of 01/10/2006, so it would stick out
        // at the front.
        QTest::newRow("start after the first term's") << QDate(2006, 10, 1) << QDate(2007, 7, 31) << false
                                                      << outside.arg("Term 1", "05/09/2006 to 15/12/2006");
        QTest::newRow("widened") << QDate(2006, 8, 1) << QDate(2007, 8, 31) << false << QString();
        // Term 1 fits the new days, but Term 3 starts on 01/07/2007, one day after the new end.
        // The refusal can name it only if the save looks at the terms again instead of relying on
        // what was stored when editing began.
        QTest::newRow("end before a term saved meanwhile") << QDate(2006, 9, 1) << QDate(2007, 6, 30) << true
                                                           << outside.arg("Term 3", "01/07/2007 to 30/07/2007");
    }
    void yearKeepsItsTerms()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, termMeanwhile);
        QFETCH(QString, refusal);
        testsupport::resetSharedDatabase();
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) "
                                               "VALUES (1, 'Term 1', ?, ?, 1)"),
                                {QDate(2006, 9, 5), QDate(2006, 12, 15)});
        frmAcademicYear window;
        testsupport::MessageLog log;
        window.cmdEdit_Click();
        window.DTPicker1->setDate(from);
        window.DTPicker2->setDate(to);
        if (termMeanwhile) {
            // The first function is the other workstation's save, the second the one under test.
            // An outcome other than Saved throws, so that the test does not go on as if the term
            // were there; the returned text must be empty.
            const QString failure = testsupport::saveWhileAnotherSaves(
                [] {
                    const auto saved = school_year::Terms::SaveTerm(
                        modMain::gcnMain(), {2, QStringLiteral("Term 3"), QDate(2007, 7, 1), QDate(2007, 7, 30), 30}, true, 1);
                    if (saved.outcome != school_year::TermSave::Saved)
                        throw std::runtime_error("the term was not saved");
                },
                [&] { window.cmdUpdate_Click(); });
            QCOMPARE(failure, QString());
        } else {
            window.cmdUpdate_Click();
        }
        // Joining turns no message into an empty text, which equals the empty refusal of the
        // accepted row; a single message stays as it is, and a second one would make the
        // comparison fail.
        QCOMPARE(log.texts().join(QLatin1Char('/')), refusal);
        const QDate storedTo = db::toDate(modMain::gcnMain().scalar(QStringLiteral("SELECT dtodate FROM AcademicYear")));
        // A refused edit must leave the old end date, 31/07/2007, in the table.
        QCOMPARE(storedTo, refusal.isEmpty() ? to : QDate(2007, 7, 31));
    }

    void navigationAndCancel()
    {
        for (int i = 1; i <= 3; ++i)
            testsupport::addYear(i, QStringLiteral("%1-%2").arg(2000 + i).arg(2001 + i), QDate(2000 + i, 9, 1),
                                 QDate(2001 + i, 7, 31));
        frmAcademicYear window;
        window.cmdLast_Click();
        window.cmdNext_Click(); // stays on the last row
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("3"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Record: 3"));
        window.cmdFirst_Click();
        window.cmdPrevious_Click(); // stays on the first row
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("1"));

        window.cmdNext_Click();
        window.cmdAdd_Click();
        window.cmdCancel_Click(); // back to the row shown before Add
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("2"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 3);

        // A new window is needed because the first one has already been through Add, which
        // remembers the row to return to. Edit does not, so Cancel goes from row 3 to row 1.
        frmAcademicYear fresh;
        fresh.cmdLast_Click();
        fresh.cmdEdit_Click();
        fresh.cmdCancel_Click(); // no bookmark saved: the first row
        QCOMPARE(fresh.txtFields[0]->text(), QStringLiteral("1"));

        // Keys move only in browse mode.
        fresh.show();
        QTest::keyClick(&fresh, Qt::Key_End);
        QCOMPARE(fresh.txtFields[0]->text(), QStringLiteral("3"));
        QTest::keyClick(fresh.cmdAdd, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(fresh.txtFields[0]->text(), QStringLiteral("1"));
        fresh.cmdEdit_Click();
        QTest::keyClick(fresh.txtFields[1], Qt::Key_Escape);
        QVERIFY(fresh.isVisible());
    }

    void opensOnTheSignedInYear_data()
    {
        QTest::addColumn<int>("signedIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a later year") << 2 << "2";
        QTest::newRow("no year signed in") << 0 << "1";
    }
    void opensOnTheSignedInYear()
    {
        QFETCH(int, signedIn);
        QFETCH(QString, shown);
        for (int i = 1; i <= 3; ++i)
            testsupport::addYear(i, QStringLiteral("%1-%2").arg(2000 + i).arg(2001 + i), QDate(2000 + i, 9, 1),
                                 QDate(2001 + i, 7, 31));
        // Set before the window is built, since the row is chosen on opening. It is global to the
        // program, so it is put back to 0 at the end.
        modMain::gnYearId = signedIn;
        frmAcademicYear window;
        QCOMPARE(window.txtFields[0]->text(), shown);
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Record: ") + shown);
        modMain::gnYearId = 0;
    }

    void deleteMovesOn()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        frmAcademicYear window;
        testsupport::MessageLog log;
        window.cmdLast_Click();
        // The prepared answer serves one question. The second Delete finds none waiting and goes
        // ahead, after which the window moves from the removed row 2 to row 1.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 2);
        window.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 1);
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("1"));
    }

    // The id shown went to another workstation meanwhile: the save takes the
    // next one instead of failing on a key the user did not choose.
    void twoWorkstationsSavingTheSameNewId()
    {
        if (!testsupport::onPostgres()) {
            // One connection: the other workstation's row is written on it directly.
            testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        } else {
            auto other = testsupport::openSecondConnection();
            other->exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                        {1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31)});
        }
        // Year 1 is stored by now, yet this window's NextId still says 1, so the insert meets a
        // key already in use.
        RacingYearWindow window;
        testsupport::MessageLog log;
        window.cmdAdd_Click();
        enterYear(window, QStringLiteral("2010-2011"), QDate(2010, 9, 1), QDate(2011, 7, 31));
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 2);
        // The helper returns the first value of the query, here the id and not a number of rows.
        // It must be 2, the next one free.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nYearID FROM AcademicYear WHERE speriod = '2010-2011'")), 2);
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("2"));
        QVERIFY(!window.isAdding());
    }
};

} // namespace tst_academic_year

// The .moc include below is needed because a Q_OBJECT class is declared in a source file; its name
// follows this file's name, so the two have to be renamed together.
SCHOOL_TEST_MAIN(tst_academic_year::AcademicYearTest)
#include "tst_academic_year.moc"
