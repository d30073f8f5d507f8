/*
 * Checks the window that reports on students' hobbies, languages and special attention, opened by
 * three buttons of the admission window. The window has two modes: picking students to print their
 * interests, or picking interests to print their students. Printing writes the ticked entries to
 * work tables marked with the session and then runs the report from them. The tests follow that
 * path from ticks to work rows to printed lines. Printing only hides the window, so what it keeps
 * for the next opening is tested too, as are two connections working apart.
 */
#include "platform/db/work_tables.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "student_reports/interest_records.h"
#include "student_reports/interest_report_window.h"
#include "student_reports_fixture.h"
#include "support/combo_steps.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace tst_interest_reports {

using student_reports::frmRptHobbies;

namespace {

using testsupport::comboTexts;

// The list as shown: "key|name|ticked" per entry.
QStringList listEntries(const QTreeWidget* list)
{
    // The tick is read from column 0, and anything but a full tick gives a blank. An unticked
    // entry therefore ends in "| " and a ticked one in "|x", which the tests filter on.
    QStringList entries;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        entries << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|')
                       + (item->checkState(0) == Qt::Checked ? QLatin1Char('x') : QLatin1Char(' '));
    }
    return entries;
}

QStringList headings(const QTreeWidget* list)
{
    return {list->headerItem()->text(0), list->headerItem()->text(1)};
}

// Only adds ticks: entries not named keep their state and unknown keys are ignored. Ticks are set
// in list order, whatever the order of `keys`.
void tick(QTreeWidget* list, const QStringList& keys)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (keys.contains(list->topLevelItem(row)->text(0)))
            list->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

using testsupport::chooseEntry;

// This program's rows of a work table: id, class, division in the order written.
QStringList workRows(db::Database& database, const QString& table, const QString& idColumn)
{
    // Placeholders can stand only for values, so the table and column names are put into the text,
    // while the session id is bound.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT %1, sClassname, cdivisionid FROM %2 WHERE nSessionId = ? ORDER BY nSeq").arg(idColumn, table),
        {db::sessionId(database)});
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3").arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    return rows;
}

} // namespace

class InterestReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Shared, because one test fills the work tables from a second connection.
        fixture::buildFreshSharedSchool();
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_admission = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmAdmission"));
        QVERIFY(m_admission);
        m_admission->show();
    }
    void cleanup()
    {
        // A report window hidden by printing still exists and would be found by the next test with
        // its old list and ticks, so it is deleted here.
        if (QWidget* window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmRptHobbies")))
            delete window;
        // The guarded pointer turns null if the window is already gone, and deleting null does
        // nothing.
        delete m_admission;
        m_main.reset();
    }

    void opensForEachKindFromTheAdmissionWindow_data()
    {
        // The button opens the window for one kind; `table` and `idColumn` name the work table and
        // key column which that kind fills when printing.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("itemHeadings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idColumn");
        QTest::newRow("hobbies") << "cmdrptHobbies" << "Hobbies" << QStringList{"Hobby Id", "Hobby Name"}
                                 << QStringList{"1|Chess| ", "2|Music| ", "3|Swimming| "} << "tempHobbies" << "id";
        QTest::newRow("languages") << "cmdRptLang" << "Language" << QStringList{"Language Id", "Language Name"}
                                   << QStringList{"1|French| ", "2|Hindi| "} << "tempLanguages" << "nLanguageid";
        QTest::newRow("special attention") << "cmdrptSplAttn" << "Special Attention"
                                           << QStringList{"SplAttention Id", " Name"}
                                           << QStringList{"1|Reading| ", "2|Hearing| "} << "tempsplattn" << "id";
    }

    void opensForEachKindFromTheAdmissionWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QStringList, itemHeadings);
        QFETCH(QStringList, items);
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        frmRptHobbies* window = openFrom(button);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Student Reports"));
        QCOMPARE(window->optHobbies->text(), caption);
        QVERIFY(window->optStudents->isChecked());
        // "<All>" follows the class names and is the entry chosen at the start.
        QCOMPARE(comboTexts(window->cmbClass[0]), (QStringList{"Grade 1", "Grade 2", "Mary's", "<All>"}));
        QCOMPARE(window->cmbClass[0]->currentText(), QStringLiteral("<All>"));
        QCOMPARE(window->cmbDivision[0]->count(), 0);
        QCOMPARE(headings(window->lvwItems), (QStringList{"Admission No", "Name"}));
        // Every student, whatever the status; missing parts leave their blanks.
        QCOMPARE(listEntries(window->lvwItems), (QStringList{"1001|Anna Marie Lee | ", "1002|Ben  Cole | ",
                                                             "1003|Cara  Dune CD| ", "1004|Dan   | ", "1005|Eve  Fox | "}));

        // Index 0 of the class and division lists belongs to the students mode and index 1 to the
        // interest mode. Changing the mode fills the new mode's class list and empties the old
        // one's.
        window->optHobbies->click();
        QCOMPARE(headings(window->lvwItems), itemHeadings);
        QCOMPARE(listEntries(window->lvwItems), items);
        QCOMPARE(window->cmbClass[1]->currentText(), QStringLiteral("<All>"));
        QCOMPARE(window->cmbDivision[1]->count(), 0);
        QCOMPARE(window->cmbClass[0]->count(), 0);

        // Everything under "<All>": class by class, each division letter once, the items in list order.
        window->optSelect[0]->click();
        window->cmdPrint->click();
        QVERIFY(window->isHidden());
        // The id is the first field of an entry: "1|Chess| " gives "1".
        const QString first = items[0].section(QLatin1Char('|'), 0, 0);
        const QString second = items[1].section(QLatin1Char('|'), 0, 0);
        QStringList expected;
        // The seven class divisions of the two years come down to these five pairs. Each pair
        // repeats the whole item list, so three hobbies make 15 rows and two languages make 10.
        for (const char* classDivision : {"Grade 1 A", "Grade 1 B", "Grade 2 A", "Grade 2 B", "Mary's A"}) {
            expected << first + QLatin1Char(' ') + QLatin1String(classDivision) << second + QLatin1Char(' ') + QLatin1String(classDivision);
            if (items.size() > 2)
                expected << items[2].section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + QLatin1String(classDivision);
        }
        QCOMPARE(workRows(modMain::gcnMain(), table, idColumn), expected);
        QVERIFY(window->rptHobbies.reportFileName().contains(QStringLiteral("/Reports/rptStudent")));
    }

    void studentsOfAClassAndDivision()
    {
        frmRptHobbies* window = openFrom(QStringLiteral("cmdrptHobbies"));
        // Grade 2 has division A in both years and B in the second: each letter once.
        chooseEntry(window->cmbClass[0], QStringLiteral("Grade 2"));
        QCOMPARE(comboTexts(window->cmbDivision[0]), (QStringList{"A", "B"}));
        QCOMPARE(window->cmbDivision[0]->currentText(), QStringLiteral("A"));
        // Recorded there in any year: Cara in the first, Anna in the second.
        QCOMPARE(listEntries(window->lvwItems), (QStringList{"1001|Anna Marie Lee | ", "1003|Cara  Dune CD| "}));
        // Grade 2 B exists in year 2 but no student is placed there, so the list must become empty
        // and not keep the students of division A.
        chooseEntry(window->cmbDivision[0], QStringLiteral("B"));
        QVERIFY(listEntries(window->lvwItems).isEmpty());
        // Going back to "<All>" brings back all five students and takes away the divisions, which
        // have a meaning only within a class.
        chooseEntry(window->cmbClass[0], QStringLiteral("<All>"));
        QCOMPARE(window->lvwItems->topLevelItemCount(), 5);
        QCOMPARE(window->cmbDivision[0]->count(), 0);
    }

    void selectAllAndDeselectAll()
    {
        frmRptHobbies* window = openFrom(QStringLiteral("cmdrptHobbies"));
        window->optSelect[0]->click();
        // After selecting all, no entry may still end as unticked; after deselecting all, none may
        // end as ticked. No name in the list starts with a blank or an "x", so the filters match
        // the tick field alone.
        QVERIFY(listEntries(window->lvwItems).filter(QStringLiteral("| ")).isEmpty());
        window->optSelect[1]->click();
        QVERIFY(listEntries(window->lvwItems).filter(QStringLiteral("|x")).isEmpty());
        // A change of class clears both options, so either can be chosen again.
        chooseEntry(window->cmbClass[0], QStringLiteral("Grade 1"));
        QVERIFY(!window->optSelect[0]->isChecked());
        QVERIFY(!window->optSelect[1]->isChecked());
    }

    void printsTheStudentsOfTickedItemsForOneClass()
    {
        frmRptHobbies* window = openFrom(QStringLiteral("cmdrptHobbies"));
        window->optHobbies->click();
        chooseEntry(window->cmbClass[1], QStringLiteral("Grade 1"));
        QCOMPARE(comboTexts(window->cmbDivision[1]), (QStringList{"A", "B"}));
        // The item list and its ticks stay when the class changes.
        tick(window->lvwItems, {QStringLiteral("1")});
        // Grade 1 is chosen again with a tick already set, so the reaction to the choice runs once
        // more over a ticked list.
        chooseEntry(window->cmbClass[1], QStringLiteral("Grade 1"));
        chooseEntry(window->cmbDivision[1], QStringLiteral("B"));
        QCOMPARE(listEntries(window->lvwItems).first(), QStringLiteral("1|Chess|x"));
        window->cmdPrint->click();
        // One item, one class and one division make a single work row.
        QCOMPARE(workRows(modMain::gcnMain(), QStringLiteral("tempHobbies"), QStringLiteral("id")),
                 QStringList{QStringLiteral("1 Grade 1 B")});
        // Anna and Ben both play chess, but Anna sits in division A, so only Ben is printed and
        // the closing count is 1.
        QCOMPARE(fixture::printedLines(window->rptHobbies),
                 (QStringList{"STUDENTS BY HOBBY", "Adm. No. | Name", "Hobby : Chess", "Class : Grade 1", "Division : B",
                              "1002 | Ben Cole", "1 | Students"}));
    }

    void printsTheInterestsOfTickedStudentsAndKeepsTheChoices()
    {
        frmRptHobbies* window = openFrom(QStringLiteral("cmdRptLang"));
        // The keys are given in reverse; the report must still print 1001 before 1002, as checked
        // below.
        tick(window->lvwItems, {QStringLiteral("1002"), QStringLiteral("1001")});
        window->cmdPrint->click();
        QVERIFY(window->isHidden());
        // Counted for this session alone: one row for each ticked student.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tempStudents WHERE nSessionId = ?"),
                                    {db::sessionId(modMain::gcnMain())}),
                 2);
        const QStringList lines = fixture::printedLines(window->rptHobbies);
        QVERIFY2(lines.contains(QStringLiteral("1002   Ben Cole")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("French | Good")));
        QVERIFY(lines.indexOf(QStringLiteral("1001   Anna Marie Lee")) < lines.indexOf(QStringLiteral("1002   Ben Cole")));

        // Hidden in the students mode, the next opening finds the same window, list and ticks.
        frmRptHobbies* again = openFrom(QStringLiteral("cmdrptSplAttn"));
        // Another button leads to the same window. Its interest caption changes to the new kind,
        // but the students and their ticks stay.
        QCOMPARE(again, window);
        QCOMPARE(again->optHobbies->text(), QStringLiteral("Special Attention"));
        QVERIFY(listEntries(again->lvwItems).contains(QStringLiteral("1002|Ben  Cole |x")));

        // Hidden in the kind mode, the next opening starts the students mode afresh.
        again->optHobbies->click();
        again->cmdPrint->click();
        frmRptHobbies* third = openFrom(QStringLiteral("cmdrptHobbies"));
        QCOMPARE(third, window);
        QVERIFY(third->optStudents->isChecked());
        QVERIFY(listEntries(third->lvwItems).filter(QStringLiteral("|x")).isEmpty());

        // Close unloads it: the next opening is a new window.
        QPointer<frmRptHobbies> closed = third;
        third->cmdClose->click();
        // The window is deleted through a posted event, which no event loop is there to handle
        // during the test. Sending such events now carries out the deletion, and the guarded
        // pointer then turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
    }

    void nothingTickedEmptiesTheWorkTableAndStillPrints()
    {
        // Leaves a student in the work table first, so that finding it empty later proves that
        // printing cleared it.
        student_reports::InterestRecords::FillStudents(modMain::gcnMain(), {QStringLiteral("1001")});
        frmRptHobbies* window = openFrom(QStringLiteral("cmdrptHobbies"));
        window->cmdPrint->click();
        // Counts without a session filter, since a single connection has written to the table in
        // this test.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tempStudents")), 0);
        QVERIFY(fixture::printedLines(window->rptHobbies).contains(QStringLiteral("No student was chosen.")));
        QVERIFY(window->isHidden());
    }

    void twoWorkstationsPrintApart()
    {
        using student_reports::Interest;
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        // Two items for one class and division make two rows. The second connection's single item,
        // under every class, makes five, one for each class and division pair.
        student_reports::InterestRecords::FillItems(modMain::gcnMain(), Interest::Hobbies, {1, 2}, false,
                                                    QStringLiteral("Grade 1"), QStringLiteral("A"));
        student_reports::InterestRecords::FillItems(*other, Interest::Hobbies, {3}, true, QString(), QString());
        QCOMPARE(workRows(modMain::gcnMain(), QStringLiteral("tempHobbies"), QStringLiteral("id")),
                 (QStringList{"1 Grade 1 A", "2 Grade 1 A"}));
        QCOMPARE(workRows(*other, QStringLiteral("tempHobbies"), QStringLiteral("id")).size(), 5);
        // The report reads only the printing program's rows.
        frmRptHobbies* window = openFrom(QStringLiteral("cmdrptHobbies"));
        window->optHobbies->click();
        chooseEntry(window->cmbClass[1], QStringLiteral("Grade 1"));
        tick(window->lvwItems, {QStringLiteral("2")});
        // Printing replaces the first connection's rows, now for Music, and must touch neither the
        // second connection's five rows nor print their Swimming.
        window->cmdPrint->click();
        const QStringList lines = fixture::printedLines(window->rptHobbies);
        QVERIFY(lines.contains(QStringLiteral("Hobby : Music")));
        QVERIFY(!lines.contains(QStringLiteral("Hobby : Swimming")));
        QCOMPARE(workRows(*other, QStringLiteral("tempHobbies"), QStringLiteral("id")).size(), 5);
    }

private:
    // Clicks the real button, so the admission window's own handling is tested as well. Null means
    // that the button is missing, or that no window of this class was opened or it stayed hidden.
    frmRptHobbies* openFrom(const QString& buttonName)
    {
        auto* button = m_admission->findChild<QPushButton*>(buttonName);
        if (!button)
            return nullptr;
        button->click();
        auto* window = qobject_cast<frmRptHobbies*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmRptHobbies")));
        // A window hidden by an earlier print is still registered, so finding it is not enough:
        // the click must also have brought it back on screen.
        if (window && !window->isVisible())
            return nullptr;
        return window;
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    // A guarded pointer, so `cleanup` can delete the window even if it was destroyed earlier.
    QPointer<QWidget> m_admission;
};

} // namespace tst_interest_reports

SCHOOL_TEST_MAIN(tst_interest_reports::InterestReportsTest)
#include "tst_interest_reports.moc"
