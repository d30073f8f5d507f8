#include "code_tables/state_window.h"
#include "platform/db/database.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using ui::CodeNavigatorForm;

namespace {

// One member of the record-navigator family over a table of an id and a name.
struct Navigator {
    QString window;
    QString table;
    QString idColumn;
    QString nameColumn;
    QString caption;
    QString titleStrip;
    QString idLabel;
    QString nameLabel;
    QString emptyPrompt;
    QString endOfListTitle;
    int maxLength = 0;
    bool staysOnNewRow = false; // after saving a new row; otherwise back to the first row
    bool cancelClears = false;
    bool hasCountry = false;
};

const QVector<Navigator>& navigators()
{
    static const QVector<Navigator> list = {
        {"frmState", "State", "nStateId", "tstateName", "State", "State", "State ID :", "State :", "Enter state",
         "State", 0, true, true, true},
        {"frmHobbies", "Hobbies", "id", "Name", "Hobbies Setup", "Hobbies Setup", "Hobby ID :", "Hobby Name :",
         "Enter hobby", "Hobbies", 35, false, false, false},
        {"frmLanguage", "Languages", "nLanguageId", "tLanguage", "Language Setup", "Language Setup", "Language Id :",
         "Language :", "Enter language", "Languages", 35, false, false, false},
        // ---- The sections window of the academic structure goes here when it is
        // ---- built on the same navigator.
    };
    return list;
}

void addNavigatorRows()
{
    QTest::addColumn<Navigator>("navigator");
    for (const Navigator& navigator : navigators())
        QTest::newRow(qPrintable(navigator.window)) << navigator;
}

class OpenWindow {
public:
    explicit OpenWindow(const Navigator& navigator)
        : m_window(qobject_cast<CodeNavigatorForm*>(ui::WindowRegistry::instance().instanceOf(navigator.window)))
    {
    }
    ~OpenWindow() { delete m_window.data(); }
    CodeNavigatorForm* operator->() const { return m_window.data(); }
    CodeNavigatorForm* get() const { return m_window.data(); }
    bool isOpen() const { return !m_window.isNull(); }

private:
    QPointer<CodeNavigatorForm> m_window;
};

void addRow(const Navigator& navigator, int id, const QString& name, int country = 1)
{
    if (navigator.hasCountry)
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (?, ?, ?)"),
                                {id, name, country});
    else
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                    .arg(navigator.table, navigator.idColumn, navigator.nameColumn),
                                {id, name});
}

QString storedName(const Navigator& navigator, int id)
{
    return modMain::gcnMain()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(navigator.nameColumn, navigator.table, navigator.idColumn),
                {id})
        .toString();
}

int rowCount(const Navigator& navigator)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(navigator.table));
}

QString shownId(const OpenWindow& window)
{
    return window->txtFields[0]->text();
}

QString shownName(const OpenWindow& window)
{
    return window->txtFields[1]->text();
}

// Types the name (and picks the first real country where there is a list).
void enter(const OpenWindow& window, const QString& name)
{
    window->txtFields[1]->setFocus();
    QTest::keyClicks(window->txtFields[1], name);
    if (QComboBox* countries = window->lookupBox())
        countries->setCurrentIndex(countries->findText(QStringLiteral("INDIA")));
}

bool isBrowsing(const OpenWindow& window)
{
    return !window->isAdding() && !window->isEditing() && window->cmdAdd->isEnabled() && window->cmdNext->isEnabled()
        && !window->cmdUpdate->isEnabled() && !window->cmdCancel->isEnabled() && window->txtFields[1]->isReadOnly();
}

} // namespace

Q_DECLARE_METATYPE(Navigator)

class RecordNavigatorFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    void init()
    {
        testsupport::resetDatabase();
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'INDIA')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (2, 'KENYA')"));
    }

    void looksAsConfigured_data() { addNavigatorRows(); }
    void looksAsConfigured()
    {
        QFETCH(Navigator, navigator);
        OpenWindow window(navigator);
        QVERIFY(window.isOpen());
        QCOMPARE(window->objectName(), navigator.window);
        QCOMPARE(window->windowTitle(), navigator.caption);
        QCOMPARE(window->Label3->text(), navigator.titleStrip);
        QCOMPARE(window->lblDegree[0]->text(), navigator.idLabel);
        QCOMPARE(window->lblDegree[1]->text(), navigator.nameLabel);
        QCOMPARE(window->lblDegree[2] != nullptr, navigator.hasCountry);
        QCOMPARE(window->lookupBox() != nullptr, navigator.hasCountry);
        QCOMPARE(window->txtFields[1]->maxLength(), navigator.maxLength ? navigator.maxLength : 32767);
        QVERIFY(!window->txtFields[0]->isEnabled());
        QVERIFY(window->txtFields[1]->isReadOnly());
        const QList<QPushButton*> buttons{window->cmdAdd,    window->cmdEdit,   window->cmdDelete,
                                          window->cmdUpdate, window->cmdCancel, window->cmdClose};
        const QStringList captions{"&New", "&Edit", "&Delete", "&Save", "&Cancel", "E&xit"};
        const QStringList tips{"Click to Add a new Record", "Click to Edit the record", "Click to Delete the Record",
                               "Click to Save the Record", "Click to Cancel the entry", ""};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            QCOMPARE(buttons[i]->toolTip(), tips[i]);
        }
        QVERIFY(isBrowsing(window));
    }

    void emptyTable_data() { addNavigatorRows(); }
    void emptyTable()
    {
        QFETCH(Navigator, navigator);
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        QVERIFY(shownId(window).isEmpty());
        QVERIFY(window->lblStatus->text().isEmpty());
        window->cmdFirst_Click();
        QCOMPARE(window->lblStatus->text(), QStringLiteral("No Records"));
        window->cmdLast_Click();
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" No Records"));
        window->cmdNext_Click();
        window->cmdPrevious_Click();
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" No Records"));
        QVERIFY(log.messages().isEmpty());
        window->cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral("Add record"));
        QVERIFY(!window->txtFields[1]->isReadOnly());
    }

    void navigationWalksIdsInOrder_data() { addNavigatorRows(); }
    void navigationWalksIdsInOrder()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 9, QStringLiteral("NINE"));
        addRow(navigator, 2, QStringLiteral("TWO"));
        addRow(navigator, 5, QStringLiteral("FIVE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(shownName(window), QStringLiteral("TWO"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral("First Record"));
        window->cmdNext_Click();
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" 5 Record"));
        window->cmdNext_Click();
        window->cmdNext_Click(); // past the last: nothing changes
        QCOMPARE(shownId(window), QStringLiteral("9"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" 9 Record"));
        window->cmdFirst_Click();
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" Ist Record"));
        window->cmdPrevious_Click(); // before the first: nothing changes
        QCOMPARE(shownId(window), QStringLiteral("2"));
        window->cmdLast_Click();
        QCOMPARE(shownName(window), QStringLiteral("NINE"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" Last Record"));
        QVERIFY(log.messages().isEmpty());

        window->show();
        QTest::keyClick(window.get(), Qt::Key_Home);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(window->txtFields[1], Qt::Key_Down);
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(shownId(window), QStringLiteral("9"));
        QTest::keyClick(window.get(), Qt::Key_Up);
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(window.get(), Qt::Key_End);
        QCOMPARE(shownId(window), QStringLiteral("9"));

        // While adding or editing the keys do nothing, Escape included.
        for (bool adding : {true, false}) {
            adding ? window->cmdAdd_Click() : window->cmdEdit_Click();
            const QString id = shownId(window);
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_Escape})
                QTest::keyClick(window->txtFields[1], key);
            QCOMPARE(shownId(window), id);
            QVERIFY(window->isVisible());
            window->cmdCancel_Click();
        }
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window.isOpen() || !window->isVisible());
    }

    // Saving a new row; the table holds rows 1 and 2.
    void newRow_data()
    {
        QTest::addColumn<Navigator>("navigator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        for (const Navigator& navigator : navigators()) {
            auto row = [&navigator](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(navigator.window), name) << navigator;
            };
            row("lower case") << "chess" << "CHESS";
            row("apostrophe stored once") << "o'neill's" << "O'NEILL'S";
            row("statement text") << "x'); delete from x; --" << "X'); DELETE FROM X; --";
            const int limit = navigator.maxLength ? navigator.maxLength : 60;
            row("long") << QString(60, QLatin1Char('w')) << QString(limit, QLatin1Char('W'));
            row("empty") << "" << "";
        }
    }
    void newRow()
    {
        QFETCH(Navigator, navigator);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        addRow(navigator, 1, QStringLiteral("ONE"));
        addRow(navigator, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        window->cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("3"));
        QVERIFY(shownName(window).isEmpty());
        QCOMPARE(window->focusWidget(), window->txtFields[1]);
        enter(window, typed);
        window->cmdUpdate_Click();
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{navigator.emptyPrompt});
            QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
            QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
            QVERIFY(window->isAdding());
            QCOMPARE(shownId(window), QStringLiteral("3"));
            QCOMPARE(window->focusWidget(), window->txtFields[1]);
            QVERIFY(!window->txtFields[1]->isReadOnly());
            QCOMPARE(rowCount(navigator), 2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(navigator, 3), stored);
        QVERIFY(isBrowsing(window));
        if (navigator.staysOnNewRow) {
            QCOMPARE(shownId(window), QStringLiteral("3"));
            QCOMPARE(shownName(window), stored);
            QCOMPARE(window->lblStatus->text(), QStringLiteral("Add record"));
        } else {
            QCOMPARE(shownId(window), QStringLiteral("1"));
            QCOMPARE(shownName(window), QStringLiteral("ONE"));
            QCOMPARE(window->lblStatus->text(), QStringLiteral("First Record"));
        }
    }

    void editKeepsTheRowShown_data() { addNavigatorRows(); }
    void editKeepsTheRowShown()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        addRow(navigator, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        window->cmdNext_Click();
        window->cmdEdit_Click();
        QCOMPARE(window->lblStatus->text(), QStringLiteral("Edit record"));
        QCOMPARE(window->focusWidget(), window->txtFields[1]);
        window->txtFields[1]->clear();
        QTest::keyClicks(window->txtFields[1], QStringLiteral("two's"));
        if (QComboBox* countries = window->lookupBox())
            countries->setCurrentIndex(countries->findText(QStringLiteral("KENYA")));
        window->cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(navigator, 2), QStringLiteral("TWO'S"));
        QCOMPARE(storedName(navigator, 1), QStringLiteral("ONE"));
        if (navigator.hasCountry)
            QCOMPARE(testsupport::count(QStringLiteral("SELECT nCounID FROM State WHERE nStateId = 2")), 2);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(shownName(window), QStringLiteral("TWO'S"));
        QVERIFY(isBrowsing(window));
    }

    // Cancel goes back to the first row by id; with an empty table the state window
    // empties its boxes, the others keep the proposed id and the typed name.
    void cancel_data() { addNavigatorRows(); }
    void cancel()
    {
        QFETCH(Navigator, navigator);
        testsupport::MessageLog log;
        {
            OpenWindow window(navigator);
            window->cmdAdd_Click();
            enter(window, QStringLiteral("abc"));
            window->cmdCancel_Click();
            QVERIFY(isBrowsing(window));
            QCOMPARE(shownId(window), navigator.cancelClears ? QString() : QStringLiteral("1"));
            QCOMPARE(shownName(window), navigator.cancelClears ? QString() : QStringLiteral("ABC"));
            QCOMPARE(rowCount(navigator), 0);
        }
        // Stored out of id order: Cancel still shows the lowest id.
        addRow(navigator, 7, QStringLiteral("SEVEN"));
        addRow(navigator, 4, QStringLiteral("FOUR"));
        OpenWindow window(navigator);
        window->cmdLast_Click();
        window->cmdEdit_Click();
        window->txtFields[1]->setText(QStringLiteral("CHANGED"));
        window->cmdCancel_Click();
        QVERIFY(isBrowsing(window));
        QCOMPARE(shownId(window), QStringLiteral("4"));
        QCOMPARE(shownName(window), QStringLiteral("FOUR"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral("First Record"));
        QCOMPARE(storedName(navigator, 7), QStringLiteral("SEVEN"));
        QVERIFY(log.messages().isEmpty());
    }

    void deleteShowsTheLastRow_data() { addNavigatorRows(); }
    void deleteShowsTheLastRow()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 2, QStringLiteral("TWO"));
        addRow(navigator, 5, QStringLiteral("FIVE"));
        addRow(navigator, 9, QStringLiteral("NINE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        log.answerNext(ui::MsgAnswer::No);
        window->cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Do you Want to Delete(Y/N)")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Delete?"));
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(rowCount(navigator), 3);

        window->cmdDelete_Click(); // the first row goes, the last is shown
        QCOMPARE(storedName(navigator, 2), QString());
        QCOMPARE(shownId(window), QStringLiteral("9"));
        // The list as loaded at opening still stands on its first row.
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" 2 Records"));

        window->cmdNext_Click(); // past the end: the list moves to its last row
        window->cmdDelete_Click();
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" 9 Records"));

        window->cmdDelete_Click(); // the last row: the boxes are emptied
        QCOMPARE(rowCount(navigator), 0);
        QVERIFY(shownId(window).isEmpty());
        QVERIFY(shownName(window).isEmpty());
        if (QComboBox* countries = window->lookupBox())
            QCOMPARE(countries->currentIndex(), -1);
        QCOMPARE(window->lblStatus->text(), QStringLiteral("No Records"));
        QVERIFY(isBrowsing(window));
        QCOMPARE(log.messages().size(), 4);
    }

    void closingIsNotRefused_data() { addNavigatorRows(); }
    void closingIsNotRefused()
    {
        QFETCH(Navigator, navigator);
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        window->cmdAdd_Click();
        enter(window, QStringLiteral("unsaved"));
        QVERIFY(window->close());
        QCOMPARE(rowCount(navigator), 0);
        QVERIFY(log.messages().isEmpty());
    }

    // Two workstations proposing the same new id: the second Save is refused.
    void twoWorkstationsSavingTheSameNewId_data() { addNavigatorRows(); }
    void twoWorkstationsSavingTheSameNewId()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("2"));
        addRow(navigator, 2, QStringLiteral("OTHER"));
        enter(window, QStringLiteral("mine"));
        window->cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Unable to Update the Record")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QVERIFY(window->isAdding());
        QVERIFY(window->cmdUpdate->isEnabled());
        QCOMPARE(rowCount(navigator), 2);
        QCOMPARE(storedName(navigator, 2), QStringLiteral("OTHER"));
    }

    // New ids are 16-bit: past 32767 New reports the overflow and stays browsing.
    void newIdOverflow_data() { addNavigatorRows(); }
    void newIdOverflow()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 32767, QStringLiteral("LAST"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->cmdAdd_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Overflow")});
        QVERIFY(isBrowsing(window));
        QCOMPARE(shownId(window), QStringLiteral("32767"));
    }

    // Next and Previous turn a failure into their end-of-list message, then go
    // to the last or first row; a table that cannot be read is reported.
    void failedMoves_data() { addNavigatorRows(); }
    void failedMoves()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(navigator.table));
        window->cmdNext_Click();
        window->cmdPrevious_Click();
        QCOMPARE(log.messages().size(), 4);
        QCOMPARE(log.messages().at(0).text, QStringLiteral("No Further Records"));
        QCOMPARE(log.messages().at(0).title, navigator.endOfListTitle);
        QCOMPARE(log.messages().at(0).icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().at(2).text, QStringLiteral("No Previous Record"));
        QCOMPARE(log.messages().at(2).title, navigator.endOfListTitle);
        log.clear();
        window->cmdDelete_Click(); // the question, then the failure
        QCOMPARE(log.messages().size(), 2);
        QVERIFY(isBrowsing(window));

        database.exec(QStringLiteral("ALTER TABLE moved_away RENAME TO %1").arg(navigator.table));
        log.clear();
        window->cmdLast_Click();
        QCOMPARE(shownName(window), QStringLiteral("ONE"));
        QVERIFY(log.messages().isEmpty());
    }

    // The state's country: listed from Country in id order, "none" included;
    // shown by the state's own country, also where two countries share a name;
    // a state whose country is gone is not shown.
    void stateCountryList()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (4, 'GUINEA')"));
        database.exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (3, 'GUINEA')"));
        const Navigator& state = navigators().first();
        {
            code_tables::frmState window;
            QCOMPARE(window.cmbCountry->count(), 5);
            QCOMPARE(window.cmbCountry->itemText(0), QStringLiteral("<NONE>"));
            QCOMPARE(window.cmbCountry->itemText(1), QStringLiteral("INDIA"));
            QCOMPARE(window.cmbCountry->itemData(4).toInt(), 4);
            QCOMPARE(window.cmbCountry->currentIndex(), -1); // nothing shown yet
            QVERIFY(window.cmbCountry->isEnabled());
        }
        addRow(state, 1, QStringLiteral("GOA"), 1);
        addRow(state, 2, QStringLiteral("CONAKRY"), 4);
        addRow(state, 3, QStringLiteral("LOST"), 99);
        testsupport::MessageLog log;
        code_tables::frmState window;
        QCOMPARE(window.cmbCountry->currentText(), QStringLiteral("INDIA"));
        window.cmdNext_Click();
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("CONAKRY"));
        QCOMPARE(window.cmbCountry->currentData().toInt(), 4);
        window.cmdNext_Click();
        QCOMPARE(window.txtFields[1]->text(), QStringLiteral("CONAKRY"));
        window.cmdLast_Click();
        QCOMPARE(window.txtFields[0]->text(), QStringLiteral("2"));

        window.cmdEdit_Click(); // saving the edit keeps the state's own country
        window.cmdUpdate_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nCounID FROM State WHERE nStateId = 2")), 4);
        QVERIFY(!window.cmbCountry->isEnabled());
        QVERIFY(log.messages().isEmpty());
    }

    // The country is chosen from the list only, and a state needs one.
    void stateNeedsAChosenCountry()
    {
        testsupport::MessageLog log;
        code_tables::frmState window;
        window.show();
        window.cmdAdd_Click();
        QVERIFY(window.cmbCountry->isEnabled());
        QTest::keyClicks(window.txtFields[1], QStringLiteral("goa"));
        QTest::keyClicks(window.cmbCountry, QStringLiteral("ki"));
        QCOMPARE(window.cmbCountry->currentIndex(), -1);
        window.cmdUpdate_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Unable to Update the Record")});
        QVERIFY(window.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM State")), 0);

        log.clear();
        window.cmbCountry->setCurrentIndex(window.cmbCountry->findText(QStringLiteral("KENYA")));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nCounID FROM State WHERE tstateName = 'GOA'")), 2);
    }
};

QTEST_MAIN(RecordNavigatorFamilyTest)
#include "tst_record_navigator_family.moc"
