// A school upgraded from an earlier release keeps rows naming a division and
// a class deleted then: a class's division row and pupils' placements. No list
// offers them for a new row; the promotion window's From lists reach them,
// marked, and its Save moves the pupils out, after which Class Division takes
// the kept division row off.
#include "academic/class_division_window.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "students/promotion_window.h"
#include "support/earlier_release.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "school_roll.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>

namespace tst_gone_division_lists {

using students::frmPromotion;

namespace {

const QString kGoneDivision = QStringLiteral("division C - no longer exists");
const QString kGoneClass = QStringLiteral("class 7 - no longer exists");

QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QComboBox* comboOf(QWidget* window, const QString& name)
{
    auto* combo = window->findChild<QComboBox*>(name);
    if (!combo)
        qWarning("no list %s", qPrintable(name));
    return combo;
}

// Each pupil's placements as "number year class division promoted", and the
// class on his record.
QStringList placements()
{
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral(
        "SELECT StudentClass.sadmnno, nYearID, nclassid, cdivisionid, promoted, Students.nCurrentClassId FROM StudentClass"
        " JOIN Students ON Students.sAdmnNo = StudentClass.sadmnno ORDER BY StudentClass.sadmnno, nYearID"));
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 current %6")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(),
                         query.value(5).isNull() ? QStringLiteral("-") : query.value(5).toString());
    return rows;
}

} // namespace

class GoneDivisionListsTest : public QObject {
    Q_OBJECT
private slots:
    // Class I runs divisions A and C this year, C deleted by the earlier
    // release with two pupils still in it; class 7 was deleted with a pupil
    // in its division A, his record naming it as his class.
    void init()
    {
        roll::startSchool({1, 2}, 1);
        roll::addClasses({{1, "I"}, {2, "II"}, {7, "VII"}});
        roll::addDivision(1, 1, QStringLiteral("A"));
        roll::addDivision(1, 1, QStringLiteral("C"));
        roll::addDivision(1, 2, QStringLiteral("A"));
        roll::addDivision(1, 7, QStringLiteral("A"));
        roll::addStudent({QStringLiteral("1001"), QStringLiteral("Asha")});
        roll::addStudent({QStringLiteral("1002"), QStringLiteral("Ben")});
        roll::addStudent({QStringLiteral("1003"), QStringLiteral("Cara")});
        roll::addStudent({QStringLiteral("1004"), QStringLiteral("Dan")});
        roll::placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("C"));
        roll::placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("C"));
        roll::placeStudent(QStringLiteral("1003"), 1, 1, QStringLiteral("A"));
        roll::placeStudent(QStringLiteral("1004"), 1, 7, QStringLiteral("A"));
        roll::exec(QStringLiteral("UPDATE Students SET nCurrentClassId = 7 WHERE sAdmnNo = '1004'"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'C'"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 7"));
        roll::showMain(m_main, m_log);
    }

    void cleanup() { roll::closeMain(m_main, m_log); }

    void noListOffersThemForANewRow_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("classList");
        QTest::addColumn<QString>("divisionList");
        QTest::newRow("Promotion, To") << "mnuActPromotion" << "frmPromotion" << "cmbToClass" << "cmbTodivision";
        QTest::newRow("Drop Out") << "mnuDropOut" << "frmDropOuts" << "dbcClass" << "dbcDivision";
        QTest::newRow("Class No") << "mnuClasNo" << "frmClassNo" << "cmbClass" << "cmbDivision";
        QTest::newRow("Admission") << "mnuActAdmn" << "frmAdmission" << "dcClass" << "cmbDiv";
    }
    void noListOffersThemForANewRow()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, windowName);
        QFETCH(QString, classList);
        QFETCH(QString, divisionList);
        m_main->clickMenu(menuItem);
        QWidget* window = ui::WindowRegistry::instance().openInstance(windowName);
        QVERIFY(window);
        QComboBox* classes = comboOf(window, classList);
        QComboBox* divisions = comboOf(window, divisionList);
        QVERIFY(classes && divisions);
        QVERIFY2(!roll::comboTexts(classes).contains(kGoneClass), qPrintable(roll::comboTexts(classes).join(',')));
        roll::chooseEntry(classes, QStringLiteral("I"));
        QCOMPARE(roll::comboTexts(divisions), QStringList{QStringLiteral("A")});
        roll::closeWindow(windowName);
    }

    // Promotion's From lists offer the gone division and class, marked, while
    // pupils on the roll are placed in them; Save moves the ticked pupils to
    // the existing class and division chosen, within the year, the class on
    // their record following, and no placement names what is gone.
    void promotionMovesThePupilsOut_data()
    {
        QTest::addColumn<QString>("fromClass");
        QTest::addColumn<QString>("fromDivision");
        QTest::addColumn<QStringList>("pupils");
        QTest::addColumn<QString>("toClass");
        QTest::addColumn<QStringList>("after");
        const QString asha = QStringLiteral("1001 1 1 C N current -");
        const QString ben = QStringLiteral("1002 1 1 C N current -");
        const QString cara = QStringLiteral("1003 1 1 A N current -");
        const QString dan = QStringLiteral("1004 1 7 A N current 7");
        QTest::newRow("a gone division, into its class's other")
            << "I" << kGoneDivision << QStringList{"Asha (1001)", "Ben (1002)"} << "I"
            << QStringList{"1001 1 1 A N current -", "1002 1 1 A N current -", cara, dan};
        QTest::newRow("a gone division, into another class")
            << "I" << kGoneDivision << QStringList{"Asha (1001)", "Ben (1002)"} << "II"
            << QStringList{"1001 1 2 A N current 2", "1002 1 2 A N current 2", cara, dan};
        QTest::newRow("a gone class, into a lower class")
            << kGoneClass << "A" << QStringList{"Dan (1004)"} << "I"
            << QStringList{asha, ben, cara, "1004 1 1 A N current 1"};
    }
    void promotionMovesThePupilsOut()
    {
        QFETCH(QString, fromClass);
        QFETCH(QString, fromDivision);
        QFETCH(QStringList, pupils);
        QFETCH(QString, toClass);
        QFETCH(QStringList, after);
        auto* window =
            roll::openFromMenu<frmPromotion>(*m_main, QStringLiteral("mnuActPromotion"), QStringLiteral("frmPromotion"));
        QVERIFY(window);
        QCOMPARE(roll::comboTexts(window->cmbFromClass), (QStringList{"I", kGoneClass}));
        QVERIFY(!roll::comboTexts(window->cmbToClass).contains(kGoneClass));
        roll::chooseEntry(window->cmbFromClass, QStringLiteral("I"));
        QCOMPARE(roll::comboTexts(window->cmbFromDivision), (QStringList{"A", kGoneDivision}));

        roll::chooseEntry(window->cmbFromClass, fromClass);
        roll::chooseEntry(window->cmbFromDivision, fromDivision);
        QCOMPARE(listed(window->lstStudent), pupils);
        m_log->clear();
        roll::chooseEntry(window->cmbToClass, toClass);
        QCOMPARE(m_log->texts(), QStringList()); // moved out within the year, in no order
        roll::chooseEntry(window->cmbTodivision, QStringLiteral("A"));
        window->cmdButtons[0]->click();

        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Students Promotion Complete ")});
        QCOMPARE(placements(), after);
        if (fromClass == kGoneClass)
            QCOMPARE(roll::comboTexts(window->cmbFromClass), QStringList{"I"});
        else
            QCOMPARE(roll::comboTexts(window->cmbFromDivision), QStringList{"A"});
    }

    // The list gives a placement in a gone class another class: the pupil
    // standing in it (on the roll, not promoted) has that class on his record
    // too, and the group of his record's class goes with it; a placement he
    // left keeps his record as it is.
    void theListMovesThePupilsCurrentClassWithHisPlacement_data()
    {
        QTest::addColumn<QString>("promoted");
        QTest::addColumn<QString>("after");
        QTest::newRow("standing there") << "N" << "1004 1 1 A N current 1";
        QTest::newRow("left it") << "Y" << "1004 1 1 A Y current 7";
    }
    void theListMovesThePupilsCurrentClassWithHisPlacement()
    {
        QFETCH(QString, promoted);
        QFETCH(QString, after);
        roll::exec(QStringLiteral("UPDATE StudentClass SET promoted = ? WHERE sadmnno = '1004'"), {promoted});
        db::scanOrphanRows(modMain::gcnMain());
        const auto groupOf = [](const QString& table) {
            for (const db::OrphanRows& group : db::listedOrphanRows(modMain::gcnMain()))
                if (group.table.compare(table, Qt::CaseInsensitive) == 0 && group.missingKey.trimmed() == QLatin1String("7"))
                    return std::optional<db::OrphanRows>(group);
            return std::optional<db::OrphanRows>();
        };
        const std::optional<db::OrphanRows> placement = groupOf(QStringLiteral("StudentClass"));
        QVERIFY(placement && groupOf(QStringLiteral("Students")));
        QCOMPARE(db::giveOrphanRows(modMain::gcnMain(), *placement, 1), 1);
        QCOMPARE(placements().constLast(), after);
        QCOMPARE(bool(groupOf(QStringLiteral("Students"))), promoted == QLatin1String("Y"));
    }

    // The office follows the list in the worst order: Class Division first,
    // which refuses naming the pupils; they are moved out through Promotion;
    // the kept row then goes.
    void classDivisionTakesTheRowOffOnceThePupilsMoved()
    {
        m_main->clickMenu(QStringLiteral("mnuClassDivision"));
        auto* setup = qobject_cast<academic::frmclassdivision*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmclassdivision")));
        QVERIFY(setup);
        roll::chooseEntry(setup->cmbClass, QStringLiteral("I"));
        QCOMPARE(setup->flexDivision->rowCount(), 2);
        QCOMPARE(setup->flexDivision->item(1, 0)->text(), kGoneDivision);
        QVERIFY(!roll::comboTexts(setup->cmbDivision).contains(QStringLiteral("C")));
        const auto takeOffAndSave = [setup] {
            setup->flexDivision->setCurrentCell(1, 0);
            setup->flexDivision_MouseDown(Qt::RightButton);
            setup->cmdOprn_Click(3);
        };
        m_log->clear();
        takeOffAndSave();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("The division \"C\" of the class \"I\" is used by pupils' "
                                                            "placements: Asha (1001), Ben (1002): it cannot be removed.")});
        QVERIFY(!roll::comboTexts(setup->cmbDivision).contains(kGoneDivision));

        auto* promotion =
            roll::openFromMenu<frmPromotion>(*m_main, QStringLiteral("mnuActPromotion"), QStringLiteral("frmPromotion"));
        QVERIFY(promotion);
        roll::chooseEntry(promotion->cmbFromClass, QStringLiteral("I"));
        roll::chooseEntry(promotion->cmbFromDivision, kGoneDivision);
        roll::chooseEntry(promotion->cmbToClass, QStringLiteral("I"));
        roll::chooseEntry(promotion->cmbTodivision, QStringLiteral("A"));
        promotion->cmdButtons[0]->click();

        setup->cmdOprn_Click(4);
        roll::chooseEntry(setup->cmbClass, QStringLiteral("I"));
        m_log->clear();
        takeOffAndSave();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM ClassDivision WHERE nyearid = 1 AND classid = 1")), 1);
        QCOMPARE(roll::count(QStringLiteral("SELECT count(*) FROM StudentClass WHERE cdivisionid = 'C'")), 0);
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_gone_division_lists

SCHOOL_TEST_MAIN(tst_gone_division_lists::GoneDivisionListsTest)
#include "tst_gone_division_lists.moc"
