#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "refused_inserts.h"
#include "shell/mod_main.h"
#include "staff/directors_of_studies_window.h"
#include "support/combo_steps.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QtTest>

namespace tst_directors_of_studies {

using staff::frmDirectorofStudies;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

void addEmployee(int code, const QString& otherNames)
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', ?, 'X', 'XXX')"),
         {code, otherNames});
}

using testsupport::comboTexts;

// Every stored director as "level|code|year", in key order.
QStringList storedDirectors()
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nLevelID, tEmpID, nyearid FROM DirectorOfStudies ORDER BY nyearid, nLevelID"));
    QStringList stored;
    while (rows.next())
        stored << QStringLiteral("%1|%2|%3").arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString());
    return stored;
}

void choose(ui::LookupCombo* combo, const QVariant& id)
{
    QVERIFY2(combo->selectId(id), qPrintable(id.toString()));
}

} // namespace

class DirectorsOfStudiesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = 4;
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (3, 'UPPER'), (1, 'LOWER'), (2, 'MIDDLE')"));
        addEmployee(207, QStringLiteral("JOHN"));
        addEmployee(31, QStringLiteral("ANNE"));
        addEmployee(1234567, QStringLiteral("GRACE"));
        addEmployee(5, QStringLiteral("PAUL"));
    }

    void opensByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmDirectorofStudies"));
        QVERIFY(qobject_cast<frmDirectorofStudies*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Director of Studies"));
        delete window;
    }

    // Levels by id, employees by the number of their code; nothing chosen.
    void listsLevelsAndEmployees()
    {
        frmDirectorofStudies window;
        QCOMPARE(comboTexts(window.cmbLevel), (QStringList{"LOWER", "MIDDLE", "UPPER"}));
        QCOMPARE(window.cmbLevel->itemData(2).toInt(), 3);
        QCOMPARE(comboTexts(window.cmbTeacher),
                 (QStringList{"5       PAUL", "31       ANNE", "207       JOHN", "1234567       GRACE"}));
        QCOMPARE(window.cmbTeacher->itemData(3).toString(), QStringLiteral("1234567"));
        QCOMPARE(window.cmbLevel->currentIndex(), -1);
        QCOMPARE(window.cmbTeacher->currentIndex(), -1);
    }

    // The level's row of the signed-in year is replaced; other levels and
    // other years keep theirs; a long code is stored whole.
    void saveReplacesTheLevelsRowOfTheYear_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("replaces")
            << 2 << "207" << QStringList{"2|31|3", "1|5|4", "2|207|4"};
        QTest::newRow("adds a level")
            << 3 << "31" << QStringList{"2|31|3", "1|5|4", "2|5|4", "3|31|4"};
        QTest::newRow("long code whole")
            << 2 << "1234567" << QStringList{"2|31|3", "1|5|4", "2|1234567|4"};
    }
    void saveReplacesTheLevelsRowOfTheYear()
    {
        QFETCH(int, level);
        QFETCH(QString, code);
        QFETCH(QStringList, stored);
        exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (2, '31', 3), (1, '5', 4), (2, '5', 4)"));
        testsupport::MessageLog log;
        frmDirectorofStudies window;
        choose(window.cmbLevel, level);
        choose(window.cmbTeacher, code);
        window.cmdOprn.saveButton()->click();
        QCOMPARE(storedDirectors(), stored);
        QVERIFY(log.texts().isEmpty());
    }

    // Levels saved one after another; the second choice of a level wins.
    void saveTwiceKeepsTheSecond()
    {
        frmDirectorofStudies window;
        choose(window.cmbLevel, 1);
        choose(window.cmbTeacher, QStringLiteral("207"));
        window.SaveDirector();
        choose(window.cmbTeacher, QStringLiteral("31"));
        window.SaveDirector();
        choose(window.cmbLevel, 2);
        window.SaveDirector();
        QCOMPARE(storedDirectors(), (QStringList{"1|31|4", "2|31|4"}));
    }

    void refusesWithoutLevelOrEmployee_data()
    {
        QTest::addColumn<int>("level"); // 0: none chosen
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no level") << 0 << "207" << "Please select a Level";
        QTest::newRow("no employee") << 2 << "" << "Please select an Employee";
        QTest::newRow("neither") << 0 << "" << "Please select a Level";
    }
    void refusesWithoutLevelOrEmployee()
    {
        QFETCH(int, level);
        QFETCH(QString, code);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmDirectorofStudies window;
        if (level)
            choose(window.cmbLevel, level);
        if (!code.isEmpty())
            choose(window.cmbTeacher, code);
        window.cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().first().title, QStringLiteral("Director of Studies"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM DirectorOfStudies")), 0);
    }

    // The insert, the last statement of the save, fails: the old director stays.
    void failedSaveKeepsTheOldDirector()
    {
        exec(QStringLiteral("INSERT INTO DirectorOfStudies (nLevelID, tEmpID, nyearid) VALUES (2, '5', 4)"));
        stafftest::refuseInserts(QStringLiteral("DirectorOfStudies"));
        testsupport::MessageLog log;
        frmDirectorofStudies window;
        choose(window.cmbLevel, 2);
        choose(window.cmbTeacher, QStringLiteral("207"));
        window.cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(QStringLiteral("no new rows")), qPrintable(log.last() + log.messages().first().details));
        QCOMPARE(log.messages().first().title, QStringLiteral("Director of Studies"));
        QCOMPARE(storedDirectors(), QStringList{"2|5|4"});
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
    }
};

} // namespace tst_directors_of_studies

SCHOOL_TEST_MAIN(tst_directors_of_studies::DirectorsOfStudiesTest)
#include "tst_directors_of_studies.moc"
