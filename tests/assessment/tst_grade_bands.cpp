/*
 * Tests the grading window together with the storage of grade bands in ExamGrade. Choosing a level
 * loads its bands into a grid; choosing a grade moves the contents of the entry boxes into that
 * grid, and Update replaces the stored bands of the level with what the grid holds. The helpers
 * follow that order, and storedBands() reads the table back as text. Before each test init() gives
 * PRIMARY one band and RECEPTION none, and many tests rely on this, because a level without bands
 * opens for entry at once while the other must first go through Edit.
 */
#include "assessment/grade_bands.h"
#include "assessment/grading_window.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_grade_bands {

using assessment::frmGrading;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Goes straight to the table, past the checks of the window. The upper bound comes first, as in
// 100, 80.
void addBand(int level, double from, double to, const QString& grade, const QString& shortText, const QString& full)
{
    exec(QStringLiteral("INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {level, from, to, grade, shortText, full});
}

// The bands of a level as "upper-lower grade|short|description", in grade order.
QStringList storedBands(int level)
{
    QStringList bands;
    // The order is by grade, not by percentage, so a band with an empty grade comes ahead of A.
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc FROM ExamGrade WHERE nLevelID = ? "
                       "ORDER BY cGrade"),
        {level});
    // Numbers print in their shortest form, 80 or 74.5. The three texts share one arg() call,
    // which fills them in a single pass, so a percent sign followed by a digit inside a wording is
    // not taken for a placeholder.
    while (rows.next())
        bands << QStringLiteral("%1-%2 %3|%4|%5")
                     .arg(rows.value(0).toDouble())
                     .arg(rows.value(1).toDouble())
                     .arg(rows.value(2).toString(), rows.value(3).toString(), rows.value(4).toString());
    return bands;
}

// The six columns are upper bound, separator, lower bound, grade, short text and description. Each
// cell must hold an item, as item() returns null for one that was never set.
QStringList gridRow(const frmGrading& window, int row)
{
    QStringList cells;
    for (int column = 0; column < window.flxGrade->columnCount(); ++column)
        cells << window.flxGrade->item(row, column)->text();
    return cells;
}

// QComboBox does not emit activated() when the index is set from code, so the click handler is
// called by hand.
void chooseLevel(frmGrading& window, const QString& name)
{
    window.cmbCategory->setCurrentIndex(window.cmbCategory->findText(name));
    window.cmbCategory_Click();
}

// The grade has to come last: choosing it is what takes the other boxes and lists the band.
// Earlier than that, the band would be made from the old contents.
void addBandInWindow(frmGrading& window, const QString& from, const QString& to, const QString& grade,
                     const QString& shortText, const QString& full)
{
    window.txtFrom->setText(from);
    window.txtTo->setText(to);
    window.txtGrdDesc->setText(shortText);
    window.txtFullDesc->setText(full);
    window.cmbGrade->setCurrentIndex(window.cmbGrade->findText(grade));
    window.cmbGrade_Click();
}

} // namespace

class GradeBandsTest : public QObject {
    Q_OBJECT
private slots:
    // PRIMARY has two classes and RECEPTION one, which is where the List1 counts of 2 and 1 in the
    // tests come from.
    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'RECEPTION'), (2, 'PRIMARY')"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (1, 'ONE', 2), (2, 'TWO', 2), "
                            "(3, 'NURSERY', 1)"));
        addBand(2, 100, 80, QStringLiteral("A"), QStringLiteral("Excellent"), QStringLiteral("Well above"));
    }

    // Until a level is chosen there is nothing to edit or save, so the entry frame and both
    // buttons are off while the bounds already show 100 and 1.
    void opening()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmGrading"));
        auto* grading = qobject_cast<frmGrading*>(window);
        QVERIFY(grading);
        QCOMPARE(window->windowTitle(), QStringLiteral("Grading..."));
        QCOMPARE(grading->cmbCategory->count(), 2);
        QCOMPARE(grading->cmbCategory->currentIndex(), -1);
        QVERIFY(!grading->Frame1->isEnabled());
        QVERIFY(!grading->cmdEdit->isEnabled());
        QVERIFY(!grading->cmdUpdate->isEnabled());
        QCOMPARE(grading->txtFrom->text(), QStringLiteral("100"));
        QCOMPARE(grading->txtTo->text(), QStringLiteral("1"));
        // The window comes from the registry without an owner, so the test deletes it.
        delete window;
    }

    void bandsAddedTakenBackRemovedAndSaved()
    {
        testsupport::MessageLog log;
        frmGrading window;
        chooseLevel(window, QStringLiteral("RECEPTION")); // no bands: open for entry at once
        QCOMPARE(window.List1->count(), 1);
        QVERIFY(window.Frame1->isEnabled());
        QVERIFY(window.cmdUpdate->isEnabled());
        // Entry is already open, which leaves Edit nothing to do.
        QVERIFY(!window.cmdEdit->isEnabled());

        addBandInWindow(window, QStringLiteral("100"), QStringLiteral("75"), QStringLiteral("A"),
                        QStringLiteral("Secure"), QStringLiteral("Can't be faulted"));
        addBandInWindow(window, QStringLiteral("74.5"), QStringLiteral("50"), QStringLiteral("B"), QString(), QString());
        addBandInWindow(window, QStringLiteral("49"), QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("Weak"),
                        QStringLiteral("Needs help"));
        QCOMPARE(window.flxGrade->rowCount(), 3);
        QCOMPARE(gridRow(window, 1), (QStringList{QStringLiteral("74.5"), QStringLiteral("&   "), QStringLiteral("50"),
                                                  QStringLiteral("B"), QString(), QString()}));
        // A is already in the grid, so this band is turned down for its grade alone and the row
        // count stays at 3.
        addBandInWindow(window, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("A"), QString(), QString());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Grade already entered")});
        QCOMPARE(window.flxGrade->rowCount(), 3);

        // Take A back, change it and put it back by choosing its grade again.
        window.flxGrade->setCurrentCell(0, 0);
        // The handler works on the current cell, which is why row 0 is made current first. The
        // band leaves the grid and its values return to the boxes.
        window.flxGrade_DblClick();
        QCOMPARE(window.flxGrade->rowCount(), 2);
        QCOMPARE(window.txtFrom->text(), QStringLiteral("100"));
        QCOMPARE(window.txtTo->text(), QStringLiteral("75"));
        QCOMPARE(window.cmbGrade->currentText(), QStringLiteral("A"));
        QCOMPARE(window.txtFullDesc->text(), QStringLiteral("Can't be faulted"));
        window.txtTo->setText(QStringLiteral("80"));
        window.cmbGrade_Click();
        QCOMPARE(window.flxGrade->rowCount(), 3);

        // A right click takes C away.
        window.flxGrade->setCurrentCell(1, 0);
        // A was put back at the end, so the rows now run B, C, A. The check makes sure that the
        // right click below hits C.
        QCOMPARE(window.flxGrade->item(1, 3)->text(), QStringLiteral("C"));
        window.flxGrade_MouseDown(Qt::RightButton);
        QCOMPARE(window.flxGrade->rowCount(), 2);

        window.cmdUpdate_Click();
        // The single message is the earlier one about the duplicate grade.
        QCOMPARE(log.texts().size(), 1); // nothing more said
        QVERIFY(!window.cmdUpdate->isEnabled());
        QVERIFY(window.Frame1->isEnabled());
        // A carries the changed lower bound of 80 and C is gone. The wordings left empty for B are
        // stored as a dash.
        QCOMPARE(storedBands(1), (QStringList{QStringLiteral("100-80 A|Secure|Can't be faulted"),
                                              QStringLiteral("74.5-50 B|-|-")}));
        // Update replaces the bands of the chosen level only; those of PRIMARY must not move.
        QCOMPARE(storedBands(2), QStringList{QStringLiteral("100-80 A|Excellent|Well above")});

        // Chosen again, the level is shown for viewing.
        chooseLevel(window, QStringLiteral("RECEPTION"));
        QCOMPARE(window.flxGrade->rowCount(), 2);
        // The dashes come from the table: before saving, the same two cells were empty.
        QCOMPARE(gridRow(window, 1), (QStringList{QStringLiteral("74.5"), QStringLiteral("&   "), QStringLiteral("50"),
                                                  QStringLiteral("B"), QStringLiteral("-"), QStringLiteral("-")}));
        QVERIFY(window.cmdEdit->isEnabled());
        QVERIFY(!window.Frame1->isEnabled());
        QVERIFY(!window.cmdUpdate->isEnabled());
    }

    // A band's bounds are read whole: the band is listed and stored with the
    // percentage the text holds ("=upper-lower"), or refused saying why, the
    // band not listed and the box keeping its text (12 characters).
    void typedBoundsAreReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString range = outOfRange(QStringLiteral("0"), QStringLiteral("9999.99"));
        // Outcomes are given by position, so their order must fit the rows that the helper adds.
        // The other bound is fixed by the test at 0 for txtFrom and 100 for txtTo, so 74.5 is
        // expected as "=74.5-0" and " 7.25 ", without its spaces, as "=100-7.25".
        addNumberBoxRows("txtFrom", QStringLiteral("74.5"),
                         {range, notANumber("12.50.0"), notANumber("31/02/2025"), belowZero(), range,
                          QStringLiteral("=0-0"), QStringLiteral("=74.5-0")});
        addNumberBoxRows("txtTo", QStringLiteral(" 7.25 "),
                         {range, notANumber("12.50.0"), notANumber("31/02/2025"), belowZero(), range,
                          QStringLiteral("=100-0"), QStringLiteral("=100-7.25")});
    }
    void typedBoundsAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        frmGrading window;
        chooseLevel(window, QStringLiteral("RECEPTION"));
        const bool from = box == QLatin1String("txtFrom");
        // The box not under test gets a bound that is accepted, so a message can only be about the
        // typed one.
        addBandInWindow(window, from ? typed : QStringLiteral("100"), from ? QStringLiteral("0") : typed,
                        QStringLiteral("A"), QString(), QString());
        // Update is pressed after a refusal too, which would bring to light a band that was
        // refused in words but stored all the same.
        window.cmdUpdate_Click();
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QCOMPARE(window.flxGrade->rowCount(), 0);
            // The box holds 12 characters at most, so a longer text is compared by its first 12.
            QCOMPARE((from ? window.txtFrom : window.txtTo)->text(), typed.left(12));
            QVERIFY(storedBands(1).isEmpty());
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // Dropping the equals sign and adding the grade gives the stored form: "=100-7.25" becomes
        // "100-7.25 A|-|-".
        QCOMPARE(storedBands(1), QStringList{outcome.mid(1) + QStringLiteral(" A|-|-")});
    }

    void removingTheOnlyBandEmptiesTheLevel()
    {
        frmGrading window;
        chooseLevel(window, QStringLiteral("PRIMARY"));
        QCOMPARE(window.List1->count(), 2);
        // PRIMARY has a band and therefore opens for viewing; without Edit the grid would not be
        // open for changes.
        window.cmdEdit_Click();
        window.flxGrade->setCurrentCell(0, 0);
        window.flxGrade_MouseDown(Qt::RightButton);
        QCOMPARE(window.flxGrade->rowCount(), 0);
        // An empty grid is a valid thing to save: the old band must be deleted even though no new
        // one takes its place.
        window.cmdUpdate_Click();
        QVERIFY(storedBands(2).isEmpty());
    }

    // A band without a grade is shown as NONE and saved back without one.
    void emptyGradeShownAsNone()
    {
        addBand(2, 20, 0, QString(""), QStringLiteral("Unclassified"), QStringLiteral("-"));
        frmGrading window;
        chooseLevel(window, QStringLiteral("PRIMARY"));
        QCOMPARE(window.flxGrade->rowCount(), 2);
        // The band without a grade is row 0, ahead of A, although its percentages are lower.
        QCOMPARE(window.flxGrade->item(0, 3)->text(), QStringLiteral("NONE"));
        window.cmdEdit_Click();
        window.cmdUpdate_Click();
        QCOMPARE(storedBands(2), (QStringList{QStringLiteral("20-0 |Unclassified|-"),
                                              QStringLiteral("100-80 A|Excellent|Well above")}));
    }

    // Two workstations save a level's bands, the first one's save still open:
    // both go through and the level holds the last one's bands alone.
    void bandsSavedAtOnce()
    {
        // The shared database starts without the rows of init(), so the level is inserted again
        // before the two saves.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'RECEPTION')"));
        const auto band = [](int from, int to, const char* grade) {
            return assessment::GradeBand{from, to, QString::fromLatin1(grade), QStringLiteral("-"),
                                         QStringLiteral("-")};
        };
        const auto save = [](const QList<assessment::GradeBand>& bands) {
            assessment::GradeBands::Replace(modMain::gcnMain(), 1, bands);
        };
        // The first save stores A and B, the second A alone with a lower bound of 60. If the
        // second merged instead of replacing, B or the bound of 50 would still be there.
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save({band(100, 50, "A"), band(49, 0, "B")}); },
                                                    [&] { save({band(100, 60, "A")}); }),
                 QString());
        QCOMPARE(storedBands(1), QStringList{QStringLiteral("100-60 A|-|-")});
    }

    // A save that fails part way leaves the level's bands as they were.
    void saveIsWholeOrNothing()
    {
        testsupport::MessageLog log;
        frmGrading window;
        chooseLevel(window, QStringLiteral("PRIMARY"));
        window.cmdEdit_Click();
        addBandInWindow(window, QStringLiteral("79"), QStringLiteral("60"), QStringLiteral("B"), QString(), QString());
        // A second B slipped into the grid: the table refuses it.
        window.flxGrade->insertRow(2);
        // insertRow() creates no items, so all six cells are filled by copying row 1, the B just
        // added. Going through the window would not work here, since it turns down a grade that is
        // already listed.
        for (int column = 0; column < 6; ++column)
            window.flxGrade->setItem(2, column, new QTableWidgetItem(window.flxGrade->item(1, column)->text()));
        window.cmdUpdate_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("GRADING"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        // Update stays on after the failure, so the grid can be put right and saved again.
        QVERIFY(window.cmdUpdate->isEnabled());
        // Neither the new B nor the removal of the old bands may remain, so whatever the save had
        // done before the second B failed must be undone with it.
        QCOMPARE(storedBands(2), QStringList{QStringLiteral("100-80 A|Excellent|Well above")});
    }

    // Wordings typed after a band's grade is chosen belong to that band, up
    // to the start of the next band (a bound typed or stepped, or the next
    // grade chosen), which begins with empty wording boxes.
    void wordingsStayWithTheirBand_data()
    {
        // The first band is 100-75 in each case. Typing both bounds makes B 74-50, one step down
        // on the upper bound makes it 99-75, and choosing the grade at once leaves the bounds as
        // they were, 100-75.
        QTest::addColumn<QString>("nextBand");
        QTest::addColumn<QString>("storedB");
        QTest::newRow("bound typed") << "typed" << "74-50 B|Growing|Getting there";
        QTest::newRow("bound stepped") << "stepped" << "99-75 B|Growing|Getting there";
        QTest::newRow("next grade chosen at once") << "grade" << "100-75 B|Growing|Getting there";
    }
    void wordingsStayWithTheirBand()
    {
        QFETCH(QString, nextBand);
        QFETCH(QString, storedB);
        testsupport::MessageLog log;
        frmGrading window;
        window.show();
        // Keyboard focus needs an active window, and type() below sets the focus before it sends
        // its keys.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        chooseLevel(window, QStringLiteral("RECEPTION"));
        // Sends real key presses, because setText() does not make a QLineEdit emit textEdited().
        // Selecting everything first makes the new text replace the old.
        const auto type = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        const auto chooseGrade = [&](const QString& grade) {
            window.cmbGrade->setCurrentIndex(window.cmbGrade->findText(grade));
            window.cmbGrade_Click();
        };
        // The upper bound is not touched and keeps its opening value of 100.
        type(window.txtTo, QStringLiteral("75"));
        chooseGrade(QStringLiteral("A"));
        type(window.txtGrdDesc, QStringLiteral("Secure"));
        type(window.txtFullDesc, QStringLiteral("Knows it well"));
        // The band was listed with empty wordings when A was chosen; what was typed later must
        // show up in its row. mid(3) skips the bounds and the separator.
        QCOMPARE(gridRow(window, 0).mid(3), (QStringList{"A", "Secure", "Knows it well"}));

        if (nextBand == QLatin1String("typed")) {
            type(window.txtFrom, QStringLiteral("74"));
            type(window.txtTo, QStringLiteral("50"));
        } else if (nextBand == QLatin1String("stepped")) {
            window.UpDown1_DownClick();
        }
        chooseGrade(QStringLiteral("B"));
        // The boxes must have been emptied by now, or B would start with the wordings of A.
        QCOMPARE(gridRow(window, 1).mid(3), (QStringList{"B", QString(), QString()}));
        type(window.txtGrdDesc, QStringLiteral("Growing"));
        type(window.txtFullDesc, QStringLiteral("Getting there"));
        window.cmdUpdate_Click();
        QVERIFY(log.texts().isEmpty());
        // Both bands used the same two boxes, so A must still have its own wordings after those of
        // B were typed.
        QCOMPARE(storedBands(1), (QStringList{QStringLiteral("100-75 A|Secure|Knows it well"), storedB}));
    }

    // A step is 1 and wraps only at the exact ends: 100 goes up to 0, and 0 or an empty box goes
    // down to 100. Other values just move by one, even out of the range, so 150 becomes 151 and
    // 0.5 becomes -0.5. Text that is no number is left alone.
    void stepping_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("up from 100 wraps") << "100" << true << "0";
        QTest::newRow("up from 99") << "99" << true << "100";
        QTest::newRow("up past the top") << "150" << true << "151";
        QTest::newRow("down from empty wraps") << "" << false << "100";
        QTest::newRow("down from 0 wraps") << "0" << false << "100";
        QTest::newRow("down below 1") << "0.5" << false << "-0.5";
        QTest::newRow("no number: nothing to step from") << "45abc" << false << "45abc";
    }
    void stepping()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, result);
        frmGrading window;
        // Each bound has its own pair of arrows, UpDown1 for txtFrom and UpDown2 for txtTo, and
        // both must follow the same rules.
        for (QLineEdit* box : {window.txtFrom, window.txtTo}) {
            box->setText(start);
            if (box == window.txtFrom)
                up ? window.UpDown1_UpClick() : window.UpDown1_DownClick();
            else
                up ? window.UpDown2_UpClick() : window.UpDown2_DownClick();
            QCOMPARE(box->text(), result);
        }
    }

    void cancelReturnsToABlankWindow()
    {
        frmGrading window;
        chooseLevel(window, QStringLiteral("PRIMARY"));
        window.cmdEdit_Click();
        window.txtFrom->setText(QStringLiteral("55"));
        window.cmdCancel_Click();
        // Cancel selects the first entry of the list, unlike a newly opened window, where nothing
        // is selected. No bands or classes are loaded for it, so grid and class list stay empty.
        QCOMPARE(window.cmbCategory->currentIndex(), 0);
        QCOMPARE(window.flxGrade->rowCount(), 0);
        QCOMPARE(window.List1->count(), 0);
        QCOMPARE(window.txtFrom->text(), QStringLiteral("100"));
        QCOMPARE(window.cmbGrade->currentText(), QStringLiteral("A*"));
        QVERIFY(!window.Frame1->isEnabled());
        QVERIFY(!window.cmdEdit->isEnabled());
        QVERIFY(!window.cmdUpdate->isEnabled());
        // Cancel writes nothing, so the band of PRIMARY is still stored.
        QCOMPARE(storedBands(2).size(), 1);
    }
};

} // namespace tst_grade_bands

// The test class is declared in a .cpp file with Q_OBJECT, so its moc file has to be included at
// the end, after the class.
SCHOOL_TEST_MAIN(tst_grade_bands::GradeBandsTest)
#include "tst_grade_bands.moc"
