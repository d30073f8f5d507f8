/*
 * Runs one set of table-driven tests over a family of small id-and-name record windows. A
 * Navigator value describes each window: its table, its texts, and the points where it departs
 * from the defaults. navigators() holds the list, addNavigatorRows() turns it into test rows, and
 * a test opens the window by name, drives its click methods or keys, and compares boxes, status
 * line, logged messages and stored rows with what the Navigator predicts. init() resets the
 * database and empties the members' tables before each row, so a test stores the rows it needs
 * itself. Two tests near the end build the state window directly, to reach its country list.
 */
#include "code_tables/state_window.h"
#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "school_year/terms_window.h"
#include "shell/mod_main.h"
#include "support/opened_window.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace tst_record_navigator_family {

using ui::MasterForm;

namespace {

// Stands ahead of Navigator because two of its default initialisers use it.
const QString kProgramTitle = QStringLiteral("Halverin");

// One member of the record-navigator family over a table of an id and a name,
// and where it departs from the reference (states). The defaults after
// hasCountry are the reference's.
struct Navigator {
    // The fields from here down to hasCountry are filled by position in the brace lists below.
    // Inserting or moving one shifts the values after it, often without a compile error because so
    // many are strings, so new fields belong further down with a default.
    QString window;
    QString table;
    QString idColumn;
    QString nameColumn;
    QString caption;
    QString titleStrip; // empty: none
    QString idLabel;    // empty: none
    QString nameLabel;
    QString emptyPrompt;
    QString endOfListTitle; // empty: a failing move shows the error itself
    // 0 sets no limit of the member's own. typedInto() cuts by this value and does not look at the
    // column's length, so a member whose column is shorter than the texts typed in the tests needs
    // its limit stated here.
    int maxLength = 0;
    bool staysOnNewRow = false; // after saving a new row; otherwise back to the first row
    // Matters only while the table is empty: Cancel then empties the boxes. With rows in the table
    // Cancel shows the lowest id, whatever this says.
    bool cancelClears = false;
    // Makes addRow() store nCounID as well. editKeepsTheRowShown() then reads the country back
    // from State by name, so a second member with this flag would need that query changed.
    bool hasCountry = false;

    // Letters typed into the name box come out as capitals.
    bool upperCases = true;
    // When false the id box still exists but is hidden, and the tests go on reading the id from it
    // through shownId().
    bool idBoxShown = true;
    // Captions and tool tips of New, Edit, Delete, Save, Cancel and Exit.
    QStringList captions{"&New", "&Edit", "&Delete", "&Save", "&Cancel", "E&xit"};
    // Same order as captions, one entry for each of the six buttons; an empty entry means the
    // button has no tool tip.
    QStringList tips{"Click to Add a new Record", "Click to Edit the record", "Click to Delete the Record",
                     "Click to Save the Record", "Click to Cancel the entry", ""};
    // Without Edit the button must be hidden, editKeepsTheRowShown() is skipped, and the cancel
    // and key tests use New alone.
    bool hasEdit = true;
    // The buttons that cannot be used are hidden, not only disabled.
    bool hidesUnusableButtons = false;
    // Moves past either end say so; First and Last follow the table's own order,
    // and First and Last on an empty table report it.
    bool reportsEnds = false;
    int largestId = 32767; // 0: no limit below the 32-bit range
    QString deleteQuestion = QStringLiteral("Do you Want to Delete(Y/N)");
    // After Delete the last row is shown; otherwise the first.
    bool showsLastAfterDelete = true;
    // After Delete the status names the list's row (" <id> Records"); otherwise it is left alone.
    bool deleteStatusFromList = true;
    // After Delete the status names the row then shown (" <id> Records").
    bool deleteStatusShowsRow = false;
    // The navigation keys act while a box has the focus, not only the window.
    bool keysFromControls = true;
    // Deleting the last row empties the boxes; otherwise they keep what they showed.
    bool deletedLastClears = true;
    // Compared only in failedMoves(), and there only for a member whose endOfListTitle is empty,
    // since that is when the four logged messages are expected to carry the error's title.
    QString errorTitle = kProgramTitle;
    QString saveFailure = QStringLiteral("Unable to Update the Record"); // empty: the error itself
    QString emptyTitle = kProgramTitle; // of the prompt when Save finds the name empty

    // Further columns of the rows the tests store directly.
    QVariantMap (*storedExtras)(int id) = nullptr;
    // Fills the member's further required fields before Save.
    void (*fillExtras)(MasterForm* window) = nullptr;

    // Gives the text expected in the box and in the table after typing. The cut comes first, then
    // the capitals: with a limit of 10, "x'); delete from x; --" becomes "X'); DELET".
    QString typedInto(const QString& typed) const
    {
        const QString kept = maxLength > 0 ? typed.left(maxLength) : typed;
        return upperCases ? kept.toUpper() : kept;
    }
};

// The one member with reportsEnds set, so the message-checking branches of emptyTable() and
// navigationWalksIdsInOrder() run for it alone.
Navigator sections()
{
    Navigator navigator{"frmSection", "section", "tsectionid", "tsectionname", "Section", "S  E  C  T  I  O  N",
                        "Section ID :", "Section Name :", "Enter Section Name", "Section"};
    navigator.captions = QStringList{"&Add", "&Edit", "&Delete", "&Update", "&Cancel", "Cl&ose"};
    // Six empty strings rather than an empty list, because looksAsConfigured() reads tips[0] to
    // tips[5].
    navigator.tips = QStringList(6, QString());
    navigator.hidesUnusableButtons = true;
    navigator.reportsEnds = true;
    navigator.deleteQuestion = QStringLiteral("Do you Want to Delete (Y/N)");
    navigator.showsLastAfterDelete = false;
    // With neither status flag set, the text from opening, "First Record", is expected to stay in
    // the status line through the deletes.
    navigator.deleteStatusFromList = false;
    return navigator;
}

Navigator terms()
{
    // The empty string at the end is endOfListTitle: a failing Next or Previous shows the error
    // itself, under the title set in errorTitle below.
    Navigator navigator{"frmTerms", "Terms", "Termid", "Term", "Terms", "Terms", "Term ID :", "Term Name :",
                        "Enter Term Name", ""};
    navigator.upperCases = false;
    navigator.tips = QStringList(6, QString());
    // Takes this member out of newIdOverflow(), which skips when the value is 0.
    navigator.largestId = 0;
    navigator.deleteStatusFromList = false;
    navigator.deletedLastClears = false;
    navigator.errorTitle = QStringLiteral("TERMS");
    navigator.saveFailure.clear();
    // Gives every directly stored row the same further values, whatever its id. nYearID is the
    // number init() puts in modMain::gnYearId. The lambda must capture nothing, as the field is a
    // plain function pointer.
    navigator.storedExtras = [](int) {
        return QVariantMap{{"termStart", QDate(2024, 1, 8)},
                           {"termEnd", QDate(2024, 3, 29)},
                           {"nYearID", 1},
                           {"TermDays", 60}};
    };
    // A term needs its number of days; its dates are always set.
    navigator.fillExtras = [](MasterForm* window) {
        // The tests hold the window as a MasterForm, while the third box and the two date boxes
        // are reached through frmTerms. If the cast fails, QVERIFY marks the test failed but
        // returns from this lambda only, so the calling test still runs on.
        auto* form = qobject_cast<school_year::frmTerms*>(window);
        QVERIFY(form);
        form->txtFields[2]->setText(QStringLiteral("55"));
        form->dtpFrom->setDate(QDate(2024, 9, 2));
        form->dtpTo->setDate(QDate(2024, 12, 20));
    };
    return navigator;
}

Navigator userTypes()
{
    // The two empty strings are the title strip and the id label, which this window does without.
    // The 10 at the end is maxLength, the shortest limit in the family.
    Navigator navigator{"frmUserTypes", "UserTypes", "Typeid", "Type", "User Types", "", "", "User Type :",
                        "Enter User Type", "UserTypes", 10};
    navigator.idBoxShown = false;
    navigator.captions = QStringList{"New", "&Edit", "Remove", "Save", "Cancel", "Close"};
    navigator.tips = QStringList(6, QString());
    // The Edit button is still compared with its caption "&Edit" in looksAsConfigured(); it only
    // has to be hidden.
    navigator.hasEdit = false;
    navigator.largestId = 0;
    navigator.deletedLastClears = false;
    return navigator;
}

// The lists of the achievements window: names kept as typed, the buttons that
// cannot be used hidden, the first row shown after a new one is saved.
Navigator achievementList(const char* window, const char* table, const char* idColumn, const char* nameColumn,
                          const char* caption, const char* idLabel, const char* nameLabel, const char* emptyPrompt,
                          bool buttonColumn)
{
    // The table's name doubles as the title of the end-of-list messages. buttonColumn picks
    // between two looks: with it there is no title strip, the captions are Add to Close, there are
    // no tool tips, and the navigation keys act only while the window itself has the focus.
    Navigator navigator{window, table, idColumn, nameColumn, caption, buttonColumn ? "" : caption, idLabel, nameLabel,
                        emptyPrompt, table};
    navigator.upperCases = false;
    navigator.hidesUnusableButtons = true;
    navigator.deletedLastClears = false;
    if (buttonColumn) {
        navigator.captions = QStringList{"&Add", "&Edit", "&Delete", "&Update", "&Cancel", "Cl&ose"};
        navigator.tips = QStringList(6, QString());
        navigator.keysFromControls = false;
    }
    return navigator;
}

Navigator arts()
{
    Navigator navigator = achievementList("frmArts", "Arts", "artId", "artName", "Arts", "Art ID :", "Art Name :",
                                          "Enter Art Name", false);
    // The last entry belongs to the Exit button, which has no tip by default.
    navigator.tips.last() = QStringLiteral("Click to Cancel the entry");
    return navigator;
}

Navigator sports()
{
    // The spaces before "Sport Name :" count, because looksAsConfigured() looks for a label with
    // exactly this text.
    Navigator navigator = achievementList("frmSports", "Sports", "sportId", "sportName", "Sports", "Sport ID :",
                                          "   Sport Name :", "Enter Sport Name", true);
    // Both flags have to be set. deleteStatusShowsRow decides the text expected after a delete,
    // but deleteStatusFromList on its own also decides whether the delete test presses Next in
    // between and what it expects once the table is empty.
    navigator.deleteStatusFromList = false;
    navigator.deleteStatusShowsRow = true;
    return navigator;
}

Navigator achievementKinds(const char* window, const char* table, const char* idColumn, const char* nameColumn,
                           const char* caption, const char* idLabel, bool buttonColumn)
{
    // Starts from achievementList() and changes only what a delete writes to the status line, in
    // the same way as sports().
    Navigator navigator = achievementList(window, table, idColumn, nameColumn, caption, idLabel, "Achievement :",
                                          "Enter Achievement Name", buttonColumn);
    navigator.deleteStatusFromList = false;
    navigator.deleteStatusShowsRow = true;
    return navigator;
}

// The maintenance masters of the vehicles: texts kept as typed, the ends of
// the list passed silently, the boxes kept when the last row is deleted.
Navigator maintenanceMaster(const char* window, const char* table, const char* idColumn, const char* nameColumn,
                            const char* caption, const char* idLabel, const char* nameLabel, const char* prompt,
                            int maxLength = 0)
{
    // The empty string is the title strip, and the table's name serves as the end-of-list title.
    // maxLength comes last, so a caller that leaves it out gets 0, no limit of the window's own.
    Navigator navigator{window, table, idColumn, nameColumn, caption, "", idLabel, nameLabel, prompt, table, maxLength};
    navigator.upperCases = false;
    navigator.captions = QStringList{"&Add", "&Edit", "&Delete", "&Update", "&Cancel", "Cl&ose"};
    navigator.tips = QStringList(6, QString());
    navigator.hidesUnusableButtons = true;
    // deleteStatusShowsRow stays false as well, so the status line is expected to keep its text
    // through the deletes.
    navigator.deleteStatusFromList = false;
    navigator.deletedLastClears = false;
    return navigator;
}

Navigator workTypes()
{
    Navigator navigator = maintenanceMaster("frmWorkTypes", "VehicleWorks", "nworkId", "tDescription",
                                            "Vehicle Maintenances", "ID :", "Work :", "Enter what kind of Work");
    // The one master whose prompt for an empty name does not carry the program's title.
    navigator.emptyTitle = QStringLiteral("Work?");
    return navigator;
}

// The fuel pumps: texts kept as typed, the ends of the list passed silently,
// the boxes kept when the last row is deleted.
Navigator pumps()
{
    // Unlike the maintenance masters, this window keeps the default captions, and its unusable
    // buttons are expected to be disabled without any check that they are hidden. 45 is the limit
    // of the name box.
    Navigator navigator{"frmPump", "Pump", "nPumpId", "tName", "Petrol/Diesel Pump Details", "", "Pump ID :", "Name :",
                        "Enter Name", "Pump", 45};
    navigator.upperCases = false;
    navigator.deletedLastClears = false;
    navigator.emptyTitle = QStringLiteral("Pump");
    navigator.tips = QStringList(6, QString());
    return navigator;
}

// Built on the first call and kept for the whole run, so references to its elements stay valid. A
// member added here joins each test that takes its rows from addNavigatorRows(), and init()
// empties its table too.
const QVector<Navigator>& navigators()
{
    // The state window must stay first, since stateCountryList() takes it with first(). Its
    // closing values 0, true, true, true are maxLength, staysOnNewRow, cancelClears and
    // hasCountry.
    static const QVector<Navigator> list = {
        {"frmState", "State", "nStateId", "tstateName", "State", "State", "State ID :", "State :", "Enter state",
         "State", 0, true, true, true},
        {"frmHobbies", "Hobbies", "id", "Name", "Hobbies Setup", "Hobbies Setup", "Hobby ID :", "Hobby Name :",
         "Enter hobby", "Hobbies", 35, false, false, false},
        {"frmLanguage", "Languages", "nLanguageId", "tLanguage", "Language Setup", "Language Setup", "Language Id :",
         "Language :", "Enter language", "Languages", 35, false, false, false},
        sections(),
        terms(),
        userTypes(),
        arts(),
        sports(),
        achievementKinds("frmArtsAchievements", "ArtsAchievements", "aAchievementId", "aAchievement",
                         "Arts Achievements", "Achievement ID :", false),
        achievementKinds("frmSportsAchievements", "SportsAchievements", "sAchievementId", "sAchievement",
                         "Sports Achievements", "Achievement Id :", true),
        workTypes(),
        maintenanceMaster("frmSpare", "SpareParts", "nSpareId", "tDescription", "Vehicle Spare Parts", "Spare Part ID :",
                          "Spare Part :", "Enter Spare Part"),
        maintenanceMaster("frmWorkshop", "Workshop", "nWorkshopId", "tName", "Workshop Details", "ID :", "Name :",
                          "Enter Workshop Name", 45),
        pumps(),
    };
    return list;
}

// Shared by most of the _data slots. The window's name becomes the row's tag, so a failure names
// its window and one window can be run alone.
void addNavigatorRows()
{
    // The column's name has to match the variable named in QFETCH(Navigator, navigator).
    QTest::addColumn<Navigator>("navigator");
    for (const Navigator& navigator : navigators())
        QTest::newRow(qPrintable(navigator.window)) << navigator;
}

// Opens a member's window by its name and is then used like a pointer to it. Working on the common
// base MasterForm lets the same test body serve all members.
class OpenWindow : public testsupport::OpenedWindow<MasterForm> {
public:
    explicit OpenWindow(const Navigator& navigator) : OpenedWindow(navigator.window) {}
};

// Writes straight to the table, not through the window. Used before opening it gives the window
// rows to show; used afterwards it plays another workstation. The default country 1 is the INDIA
// row stored by init().
void addRow(const Navigator& navigator, int id, const QString& name, int country = 1)
{
    // The two lists run in parallel, so a column and its value are always added together.
    QStringList columns{navigator.idColumn, navigator.nameColumn};
    QVariantList values{id, name};
    if (navigator.hasCountry) {
        columns << QStringLiteral("nCounID");
        values << country;
    }
    programdb::insertRow(navigator.table, columns, values,
                         navigator.storedExtras ? navigator.storedExtras(id) : QVariantMap());
}

// Reads the name back from the table, not from the window. Table and column names cannot be bound
// as parameters and are put into the text, while the id is bound. A row that is gone gives an
// empty string, which the delete test relies on.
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

// Looked up by object name because a member's navigator() may hold no boxes, a case
// looksAsConfigured() allows for. The result is null when there is no such box, so that test
// checks both boxes before reading them.
QLineEdit* idBox(const OpenWindow& window)
{
    return window->findChild<QLineEdit*>(QStringLiteral("txtFields0"));
}

QLineEdit* nameBox(const OpenWindow& window)
{
    return window->findChild<QLineEdit*>(QStringLiteral("txtFields1"));
}

// Null for members without a country list; callers test it before use.
QComboBox* lookupBox(const OpenWindow& window)
{
    return window->navigator().lookupBox;
}

QString shownId(const OpenWindow& window)
{
    return idBox(window)->text();
}

QString shownName(const OpenWindow& window)
{
    return nameBox(window)->text();
}

QString status(const OpenWindow& window)
{
    return window->lblStatus->text();
}

// Types the name and fills what else the member needs (the first real country
// where there is a list).
void enter(const Navigator& navigator, const OpenWindow& window, const QString& name)
{
    // Sends key presses instead of setting the text, so the box handles the name as a user's
    // typing. New or Edit must have been clicked before, because a read-only box ignores the keys,
    // and text already in the box is not removed first.
    nameBox(window)->setFocus();
    QTest::keyClicks(nameBox(window), name);
    if (QComboBox* countries = lookupBox(window))
        countries->setCurrentIndex(countries->findText(QStringLiteral("INDIA")));
    if (navigator.fillExtras)
        navigator.fillExtras(window.get());
}

// The state a window must be in after opening, a successful Save, Cancel or Delete, and after a
// New that failed. It holds on an empty table too. Edit and Delete are not looked at here.
bool isBrowsing(const OpenWindow& window)
{
    return !window->isAdding() && !window->isEditing() && window->cmdAdd->isEnabled() && window->cmdNext->isEnabled()
        && !window->cmdUpdate->isEnabled() && !window->cmdCancel->isEnabled() && nameBox(window)->isReadOnly();
}

QStringList labelTexts(const OpenWindow& window)
{
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

} // namespace tst_record_navigator_family
// Lets QTest keep a Navigator in its data table. The macro specialises a Qt template and has to
// stand at global scope, which is why the namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(tst_record_navigator_family::Navigator)
namespace tst_record_navigator_family {

// QTest treats each private slot as a test, apart from init() and those ending in _data, which
// supply the rows for the slot of the same name. Helpers therefore stay outside the class. init()
// runs before every single row, not once for each test.
class RecordNavigatorFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset has to come first, since it would undo the deletes and inserts that follow.
        testsupport::resetDatabase();
        modMain::gnYearId = 1;
        // Every member starts from an empty table (the user types come with ADMIN).
        for (const Navigator& navigator : navigators())
            modMain::gcnMain().exec(QStringLiteral("DELETE FROM %1").arg(navigator.table));
        // Country is not a member's table, so the loop above leaves it alone. enter() and
        // editKeepsTheRowShown() pick these two by name, and stateCountryList() counts them.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'INDIA')"));
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (2, 'KENYA')"));
    }

    void looksAsConfigured_data() { addNavigatorRows(); }
    void looksAsConfigured()
    {
        QFETCH(Navigator, navigator);
        OpenWindow window(navigator);
        // Checked before anything else because the lines below reach through the window.
        QVERIFY(window.isOpen());
        QVERIFY(idBox(window) && nameBox(window));
        QCOMPARE(window->objectName(), navigator.window);
        QCOMPARE(window->windowTitle(), navigator.caption);
        // A window without a Label3 counts as one with an empty strip, so a member with no
        // titleStrip passes either way.
        const auto* strip = window->findChild<QLabel*>(QStringLiteral("Label3"));
        QCOMPARE(strip ? strip->text() : QString(), navigator.titleStrip);
        const QStringList labels = labelTexts(window);
        if (!navigator.idLabel.isEmpty())
            QVERIFY(labels.contains(navigator.idLabel));
        QVERIFY(labels.contains(navigator.nameLabel));
        // Compared both ways: the label must be there for the member with a country and absent for
        // the others.
        QCOMPARE(labels.contains(QStringLiteral("Country :")), navigator.hasCountry);
        // Runs only where the window has filled in navigator(). For the others the label texts
        // were already looked for above.
        if (const ui::CodeNavigatorBoxes& boxes = window->navigator(); boxes.txtFields[0]) {
            QCOMPARE(boxes.lblDegree[0]->text(), navigator.idLabel);
            QCOMPARE(boxes.lblDegree[1]->text(), navigator.nameLabel);
            QCOMPARE(boxes.lblDegree[2] != nullptr, navigator.hasCountry);
        }
        QCOMPARE(lookupBox(window) != nullptr, navigator.hasCountry);
        // The name box holds the narrower of the member's own limit and its column's length.
        const int columnLimit = db::columnLength(navigator.table, navigator.nameColumn);
        // 32767 is the length a QLineEdit allows by default. With a limit of 45, a column of 30
        // would make the box stop at 30, while a column length of 0 would leave it at 45.
        const int ownLimit = navigator.maxLength ? navigator.maxLength : 32767;
        QCOMPARE(nameBox(window)->maxLength(), columnLimit > 0 ? qMin(ownLimit, columnLimit) : ownLimit);
        // isHidden() tells whether the box itself was hidden, even while its window has not been
        // shown; isVisible() would be false for any box in such a window.
        QCOMPARE(!idBox(window)->isHidden(), navigator.idBoxShown);
        if (navigator.idBoxShown)
            QVERIFY(!idBox(window)->isEnabled());
        QVERIFY(nameBox(window)->isReadOnly());
        // The order must match captions and tips, which are read by the same index.
        const QList<QPushButton*> buttons{window->cmdAdd,    window->cmdEdit,   window->cmdDelete,
                                          window->cmdUpdate, window->cmdCancel, window->cmdClose};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), navigator.captions[i]);
            QCOMPARE(buttons[i]->toolTip(), navigator.tips[i]);
            if (navigator.hidesUnusableButtons)
                QCOMPARE(buttons[i]->isHidden(), !buttons[i]->isEnabled());
        }
        // The table is empty here, and Edit is still expected to be shown wherever the member has
        // it, even in windows that hide what cannot be used.
        QCOMPARE(!window->cmdEdit->isHidden(), navigator.hasEdit);
        QVERIFY(isBrowsing(window));
    }

    void emptyTable_data() { addNavigatorRows(); }
    void emptyTable()
    {
        QFETCH(Navigator, navigator);
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        QVERIFY(shownId(window).isEmpty());
        QVERIFY(shownName(window).isEmpty());
        QVERIFY(status(window).isEmpty());
        // Where the ends are reported, the messages are checked and the status line must stay
        // empty; elsewhere the status line carries the news and no message may appear.
        if (navigator.reportsEnds) {
            window->cmdFirst_Click(); // its move has no row to go to
            QCOMPARE(log.messages().size(), 1);
            log.clear();
            window->cmdLast_Click();
            QCOMPARE(log.texts(), QStringList{QStringLiteral("No record to view")});
            QCOMPARE(log.messages().first().title, navigator.endOfListTitle);
            log.clear();
            // One click gives two messages: Next first says there is nothing further, then falls
            // back to the last row, which reports the empty table itself.
            window->cmdNext_Click();
            QCOMPARE(log.texts(), (QStringList{QStringLiteral("No Further Records"), QStringLiteral("No record to view")}));
            QVERIFY(status(window).isEmpty());
            log.clear();
        } else {
            window->cmdFirst_Click();
            // First writes the text without a leading space and Last writes it with one, so the
            // comparison shows which of them wrote last.
            QCOMPARE(status(window), QStringLiteral("No Records"));
            window->cmdLast_Click();
            QCOMPARE(status(window), QStringLiteral(" No Records"));
            window->cmdNext_Click();
            window->cmdPrevious_Click();
            QCOMPARE(status(window), QStringLiteral(" No Records"));
            QVERIFY(log.messages().isEmpty());
        }
        QVERIFY(shownId(window).isEmpty());
        // With no rows to count from, New proposes id 1, and the name box opens for typing.
        window->cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(status(window), QStringLiteral("Add record"));
        QVERIFY(!nameBox(window)->isReadOnly());
        QVERIFY(log.messages().isEmpty());
    }

    void navigationWalksIdsInOrder_data() { addNavigatorRows(); }
    void navigationWalksIdsInOrder()
    {
        QFETCH(Navigator, navigator);
        // Stored out of id order, except where First and Last follow the table's own order.
        const QList<int> ids = navigator.reportsEnds ? QList<int>{2, 5, 9} : QList<int>{9, 2, 5};
        const QMap<int, QString> names{{2, "TWO"}, {5, "FIVE"}, {9, "NINE"}};
        // For most members the rows go in as 9, 2, 5 and the window must still walk 2, 5, 9.
        for (int id : ids)
            addRow(navigator, id, names[id]);
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(shownName(window), QStringLiteral("TWO"));
        // Opening writes "First Record", while cmdFirst_Click() writes " Ist Record" further down;
        // the exact texts tell the two ways to the first row apart.
        QCOMPARE(status(window), QStringLiteral("First Record"));
        window->cmdNext_Click();
        QCOMPARE(shownId(window), QStringLiteral("5"));
        QCOMPARE(status(window), QStringLiteral(" 5 Record"));
        window->cmdNext_Click();
        QCOMPARE(shownId(window), QStringLiteral("9"));
        window->cmdNext_Click(); // past the last: the last stays shown
        QCOMPARE(shownId(window), QStringLiteral("9"));
        // Where the ends are reported, Next falls back to the last row and leaves that move's
        // text. Elsewhere the text of the step that reached row 9 is still expected.
        QCOMPARE(status(window), navigator.reportsEnds ? QStringLiteral(" Last Record") : QStringLiteral(" 9 Record"));
        window->cmdFirst_Click();
        QCOMPARE(status(window), QStringLiteral(" Ist Record"));
        window->cmdPrevious_Click(); // before the first: the first stays shown
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(status(window), QStringLiteral(" Ist Record"));
        window->cmdLast_Click();
        QCOMPARE(shownName(window), QStringLiteral("NINE"));
        QCOMPARE(status(window), QStringLiteral(" Last Record"));
        if (navigator.reportsEnds) {
            // Two messages in the whole walk: one from the third Next, one from the Previous on
            // the first row.
            QCOMPARE(log.texts(), (QStringList{QStringLiteral("No Further Records"), QStringLiteral("No Previous Record")}));
            for (const ui::MessageBoxRequest& message : log.messages()) {
                QCOMPARE(message.title, navigator.endOfListTitle);
                QCOMPARE(message.icon, ui::MsgIcon::Information);
            }
        } else {
            QVERIFY(log.messages().isEmpty());
        }

        // From here the moves are repeated with keys. Starting on row 9, Home, Down,
        // Ctrl+PageDown, Up, Ctrl+Up and End must show 2, 5, 9, 5, 2 and 9.
        window->show();
        QTest::keyClick(window.get(), Qt::Key_Home);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(nameBox(window), Qt::Key_Down);
        if (!navigator.keysFromControls) {
            // Keys typed into a box are the box's own.
            QCOMPARE(shownId(window), QStringLiteral("2"));
            window->setFocus();
            QTest::keyClick(window.get(), Qt::Key_Down);
        }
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
        QList<bool> entries{true};
        if (navigator.hasEdit)
            entries << false;
        for (bool adding : entries) {
            adding ? window->cmdAdd_Click() : window->cmdEdit_Click();
            // The proposed new id in the first pass, the id of the row shown in the second. The
            // Cancel at the end of a pass returns to row 2, so that is the row edited.
            const QString id = shownId(window);
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_Escape})
                QTest::keyClick(nameBox(window), key);
            QCOMPARE(shownId(window), id);
            QVERIFY(window->isVisible());
            // Leaves entry mode, so that the next pass can start and the Escape after the loop is
            // accepted.
            window->cmdCancel_Click();
        }
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Escape may have destroyed the window or merely hidden it; either will do. isOpen() is
        // asked first because window-> needs a window that still exists.
        QVERIFY(!window.isOpen() || !window->isVisible());
    }

    // Saving a new row; the table holds rows 1 and 2.
    void newRow_data()
    {
        QTest::addColumn<Navigator>("navigator");
        QTest::addColumn<QString>("typed");
        for (const Navigator& navigator : navigators()) {
            // Adds the row and fills its first column, then returns it so that each line below can
            // stream the typed text into the second. The order has to follow the addColumn calls.
            auto row = [&navigator](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(navigator.window), name) << navigator;
            };
            row("lower case") << "chess";
            // The quote marks must reach the table as typed, not doubled.
            row("apostrophe stored once") << "o'neill's";
            // Text that looks like a statement has to end up in the column as an ordinary name.
            row("statement text") << "x'); delete from x; --";
            // Longer than the limits 10, 35 and 45 in the list. The hobbies window, for example,
            // must keep 35 capital Ws, while a member with maxLength 0 keeps all 60 letters.
            row("long") << QString(60, QLatin1Char('w'));
            row("empty") << ""; // refused
        }
    }
    void newRow()
    {
        QFETCH(Navigator, navigator);
        QFETCH(QString, typed);
        const QString stored = navigator.typedInto(typed);
        addRow(navigator, 1, QStringLiteral("ONE"));
        addRow(navigator, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        window->cmdAdd_Click();
        // One above the highest stored id, 2.
        QCOMPARE(shownId(window), QStringLiteral("3"));
        QVERIFY(shownName(window).isEmpty());
        // Asks the window for its focus widget, not the application, so the check does not depend
        // on the window being the active one.
        QCOMPARE(window->focusWidget(), nameBox(window));
        enter(navigator, window, typed);
        QCOMPARE(shownName(window), stored);
        window->cmdUpdate_Click();
        // A refused Save must leave the entry as it was: still adding, the same proposed id, the
        // focus back in the name box and no row written. The checks after this block do not apply
        // then.
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{navigator.emptyPrompt});
            QCOMPARE(log.messages().first().title, navigator.emptyTitle);
            QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
            QVERIFY(window->isAdding());
            QVERIFY(window->cmdUpdate->isEnabled());
            QCOMPARE(shownId(window), QStringLiteral("3"));
            QCOMPARE(window->focusWidget(), nameBox(window));
            QVERIFY(!nameBox(window)->isReadOnly());
            QCOMPARE(rowCount(navigator), 2);
            return;
        }
        // Puts the last logged message into the failure report, so an unexpected one can be read
        // there.
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(navigator, 3), stored);
        QVERIFY(isBrowsing(window));
        // A member that stays on the new row also keeps the status "Add record" from the click on
        // New; the others show the first row, just as at opening.
        if (navigator.staysOnNewRow) {
            QCOMPARE(shownId(window), QStringLiteral("3"));
            QCOMPARE(shownName(window), stored);
            QCOMPARE(status(window), QStringLiteral("Add record"));
        } else {
            QCOMPARE(shownId(window), QStringLiteral("1"));
            QCOMPARE(shownName(window), QStringLiteral("ONE"));
            QCOMPARE(status(window), QStringLiteral("First Record"));
        }
    }

    void editKeepsTheRowShown_data() { addNavigatorRows(); }
    void editKeepsTheRowShown()
    {
        QFETCH(Navigator, navigator);
        if (!navigator.hasEdit)
            QSKIP("a user type is never renamed: users and grants hold its name");
        addRow(navigator, 1, QStringLiteral("ONE"));
        addRow(navigator, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        // Edits row 2 and not row 1, so that a window jumping back to the first row after Save
        // would be noticed.
        window->cmdNext_Click();
        window->cmdEdit_Click();
        QCOMPARE(status(window), QStringLiteral("Edit record"));
        QCOMPARE(window->focusWidget(), nameBox(window));
        // Needed because typed keys are added to the text already there.
        nameBox(window)->clear();
        QTest::keyClicks(nameBox(window), QStringLiteral("two's"));
        // The row was stored with country 1, so the 2 read back below proves that the new choice
        // was saved.
        if (QComboBox* countries = lookupBox(window))
            countries->setCurrentIndex(countries->findText(QStringLiteral("KENYA")));
        window->cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        const QString stored = navigator.typedInto(QStringLiteral("two's"));
        QCOMPARE(storedName(navigator, 2), stored);
        // Row 1 must be untouched, which shows that the update was held to the row being edited.
        QCOMPARE(storedName(navigator, 1), QStringLiteral("ONE"));
        if (navigator.hasCountry)
            QCOMPARE(testsupport::count(QStringLiteral("SELECT nCounID FROM State WHERE nStateId = 2")), 2);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QCOMPARE(shownName(window), stored);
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
            // The inner block ends this OpenWindow before rows are stored, so the second one below
            // starts afresh with them.
            OpenWindow window(navigator);
            window->cmdAdd_Click();
            enter(navigator, window, QStringLiteral("abc"));
            window->cmdCancel_Click();
            QVERIFY(isBrowsing(window));
            QCOMPARE(shownId(window), navigator.cancelClears ? QString() : QStringLiteral("1"));
            // Typed as "abc", the name left in the box is "ABC" in the hobbies window and "abc" in
            // the terms window.
            QCOMPARE(shownName(window), navigator.cancelClears ? QString() : navigator.typedInto(QStringLiteral("abc")));
            QCOMPARE(rowCount(navigator), 0);
        }
        // Stored out of id order: Cancel still shows the lowest id.
        addRow(navigator, 7, QStringLiteral("SEVEN"));
        addRow(navigator, 4, QStringLiteral("FOUR"));
        OpenWindow window(navigator);
        // Starts from row 7, so that the return to row 4 after Cancel is a visible move.
        window->cmdLast_Click();
        if (navigator.hasEdit) {
            window->cmdEdit_Click();
            nameBox(window)->setText(QStringLiteral("CHANGED"));
        } else {
            window->cmdAdd_Click();
            nameBox(window)->setText(QStringLiteral("NEW"));
        }
        window->cmdCancel_Click();
        QVERIFY(isBrowsing(window));
        QCOMPARE(shownId(window), QStringLiteral("4"));
        QCOMPARE(shownName(window), QStringLiteral("FOUR"));
        QCOMPARE(status(window), QStringLiteral("First Record"));
        // The changed text was in the box when Cancel was clicked; the table must still hold the
        // old name.
        QCOMPARE(storedName(navigator, 7), QStringLiteral("SEVEN"));
        QCOMPARE(rowCount(navigator), 2);
        QVERIFY(log.messages().isEmpty());
    }

    // Delete shows the last row left (or the first, where the member says so);
    // deleting the last row empties the boxes where the member clears them.
    void deleteShowsARemainingRow_data() { addNavigatorRows(); }
    void deleteShowsARemainingRow()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 2, QStringLiteral("TWO"));
        addRow(navigator, 5, QStringLiteral("FIVE"));
        addRow(navigator, 9, QStringLiteral("NINE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        // Covers the next question only. The three later deletes are left to the log's own answer
        // and must go through.
        log.answerNext(ui::MsgAnswer::No);
        window->cmdDelete_Click();
        QCOMPARE(log.texts(), QStringList{navigator.deleteQuestion});
        QCOMPARE(log.messages().first().title, QStringLiteral("Delete?"));
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(rowCount(navigator), 3);

        window->cmdDelete_Click(); // the first row goes
        QCOMPARE(storedName(navigator, 2), QString());
        QCOMPARE(shownId(window), navigator.showsLastAfterDelete ? QStringLiteral("9") : QStringLiteral("5"));
        // The list as loaded at opening still stands on its first row.
        if (navigator.deleteStatusShowsRow)
            QCOMPARE(status(window), QStringLiteral(" %1 Records").arg(shownId(window)));
        else
            QCOMPARE(status(window), navigator.deleteStatusFromList ? QStringLiteral(" 2 Records") : QStringLiteral("First Record"));

        // For members with deleteStatusFromList the status follows the list loaded at opening, not
        // the table. After row 2 is deleted, row 9 is shown under " 2 Records"; Next then moves
        // the list to 9, and deleting row 9 shows row 5 under " 9 Records".
        if (navigator.deleteStatusFromList)
            window->cmdNext_Click(); // past the end: the list moves to its last row
        // The row that must remain after the next delete. Where the last row is shown, 9 goes and
        // 5 stays; where the first is shown, 5 goes and 9 stays.
        const QString other = shownId(window) == QLatin1String("9") ? QStringLiteral("5") : QStringLiteral("9");
        window->cmdDelete_Click();
        QCOMPARE(shownId(window), other);
        if (navigator.deleteStatusShowsRow)
            QCOMPARE(status(window), QStringLiteral(" %1 Records").arg(other));
        else
            QCOMPARE(status(window), navigator.deleteStatusFromList ? QStringLiteral(" 9 Records") : QStringLiteral("First Record"));
        // Kept because members that do not announce the empty table must leave this text standing
        // after the final delete.
        const QString lastStatus = status(window);

        window->cmdDelete_Click(); // the last row
        QCOMPARE(rowCount(navigator), 0);
        if (navigator.deletedLastClears) {
            QVERIFY(shownId(window).isEmpty());
            QVERIFY(shownName(window).isEmpty());
            if (QComboBox* countries = lookupBox(window))
                QCOMPARE(countries->currentIndex(), -1);
        } else {
            QCOMPARE(shownId(window), other); // its values stay shown
        }
        // Takes both flags. The sections window empties its boxes but does not take its status
        // from the list, so its text stays as it was.
        QCOMPARE(status(window), navigator.deletedLastClears && navigator.deleteStatusFromList
                                     ? QStringLiteral("No Records")
                                     : lastStatus);
        QVERIFY(isBrowsing(window));
        // Four clicks on Delete, one question each: one refused and three accepted, with no other
        // message in between.
        QCOMPARE(log.messages().size(), 4);
    }

    void closingIsNotRefused_data() { addNavigatorRows(); }
    // An entry in progress must neither hold the window open nor be saved: close() succeeds, no
    // question is asked, and the table stays empty.
    void closingIsNotRefused()
    {
        QFETCH(Navigator, navigator);
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        window->cmdAdd_Click();
        enter(navigator, window, QStringLiteral("unsaved"));
        QVERIFY(window->close());
        QCOMPARE(rowCount(navigator), 0);
        QVERIFY(log.messages().isEmpty());
    }

    // Two workstations proposing the same new id: the second Save takes the next free one.
    void twoWorkstationsSavingTheSameNewId_data() { addNavigatorRows(); }
    void twoWorkstationsSavingTheSameNewId()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->cmdAdd_Click();
        QCOMPARE(shownId(window), QStringLiteral("2"));
        // Written after New has proposed id 2, this row takes that id before the window can save.
        addRow(navigator, 2, QStringLiteral("OTHER"));
        enter(navigator, window, QStringLiteral("mine"));
        window->cmdUpdate_Click();
        // The move from id 2 to id 3 happens without telling the user.
        QCOMPARE(log.messages().size(), 0);
        QVERIFY(!window->isAdding());
        QCOMPARE(rowCount(navigator), 3);
        QCOMPARE(storedName(navigator, 2), QStringLiteral("OTHER"));
        // Case is ignored because some members store "MINE" and others "mine".
        QVERIFY2(storedName(navigator, 3).trimmed().compare(QStringLiteral("mine"), Qt::CaseInsensitive) == 0,
                 qPrintable(storedName(navigator, 3)));
    }

    // New ids are 16-bit: past 32767 New reports the overflow and stays browsing.
    void newIdOverflow_data() { addNavigatorRows(); }
    void newIdOverflow()
    {
        QFETCH(Navigator, navigator);
        if (navigator.largestId == 0)
            QSKIP("its ids are not held to 16 bits");
        // With 32767 stored, the next id would be 32768, one more than 16 bits with a sign can
        // hold.
        addRow(navigator, navigator.largestId, QStringLiteral("LAST"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->cmdAdd_Click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Overflow")});
        QVERIFY(isBrowsing(window));
        // The row that was shown before New stays on screen.
        QCOMPARE(shownId(window), QString::number(navigator.largestId));
    }

    // Next and Previous turn a failure into their end-of-list message (or show
    // the failure), then go to the last or first row; a table that cannot be
    // read is reported.
    void failedMoves_data() { addNavigatorRows(); }
    void failedMoves()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        db::Database& database = modMain::gcnMain();
        // Renaming the table under the open window makes its reads fail while the connection
        // itself goes on working.
        database.exec(QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(navigator.table));
        window->cmdNext_Click();
        window->cmdPrevious_Click();
        // Each of the two moves gives two messages: its own at positions 0 and 2, then at 1 and 3
        // the failure of the fallback to the last or first row, which cannot read the table
        // either.
        QCOMPARE(log.messages().size(), 4);
        if (navigator.endOfListTitle.isEmpty()) {
            for (const ui::MessageBoxRequest& message : log.messages())
                QCOMPARE(message.title, navigator.errorTitle);
        } else {
            QCOMPARE(log.messages().at(0).text, QStringLiteral("No Further Records"));
            QCOMPARE(log.messages().at(0).title, navigator.endOfListTitle);
            QCOMPARE(log.messages().at(0).icon, ui::MsgIcon::Information);
            QCOMPARE(log.messages().at(2).text, QStringLiteral("No Previous Record"));
            QCOMPARE(log.messages().at(2).title, navigator.endOfListTitle);
        }
        log.clear();
        window->cmdDelete_Click(); // the question, then the failure
        QCOMPARE(log.messages().size(), 2);
        QVERIFY(isBrowsing(window));

        // Once the table is back, the same window must work again without being reopened.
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
        // Id 4 is stored before id 3, so a list in storing order would fail the check on index 4.
        database.exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (4, 'GUINEA')"));
        database.exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (3, 'GUINEA')"));
        const Navigator& state = navigators().first();
        {
            code_tables::frmState window;
            // <NONE> at index 0, then INDIA, KENYA and the two GUINEA rows with ids 1 to 4, each
            // at the index equal to its id.
            QCOMPARE(window.cmbCountry->count(), 5);
            QCOMPARE(window.cmbCountry->itemText(0), QStringLiteral("<NONE>"));
            QCOMPARE(window.cmbCountry->itemText(1), QStringLiteral("INDIA"));
            QCOMPARE(window.cmbCountry->itemData(4).toInt(), 4);
            QCOMPARE(window.cmbCountry->currentIndex(), -1); // nothing shown yet
            // The list is enabled at opening with no states stored, whereas after a saved edit,
            // checked at the end, it must be disabled.
            QVERIFY(window.cmbCountry->isEnabled());
        }
        addRow(state, 1, QStringLiteral("GOA"), 1);
        addRow(state, 2, QStringLiteral("CONAKRY"), 4);
        // No country has the id 99, so this state must never appear: Next stops at state 2 and
        // Last shows 2 instead of 3.
        addRow(state, 3, QStringLiteral("LOST"), 99);
        testsupport::MessageLog log;
        code_tables::frmState window;
        QCOMPARE(window.cmbCountry->currentText(), QStringLiteral("INDIA"));
        window.cmdNext_Click();
        QCOMPARE(window.navigator().txtFields[1]->text(), QStringLiteral("CONAKRY"));
        // Both candidates read GUINEA, so only the id behind the entry tells whether the right one
        // is chosen. Picking by name could stop at id 3.
        QCOMPARE(window.cmbCountry->currentData().toInt(), 4);
        window.cmdNext_Click();
        QCOMPARE(window.navigator().txtFields[1]->text(), QStringLiteral("CONAKRY"));
        window.cmdLast_Click();
        QCOMPARE(window.navigator().txtFields[0]->text(), QStringLiteral("2"));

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
        QTest::keyClicks(window.navigator().txtFields[1], QStringLiteral("goa"));
        // Letters typed into the list must not choose an entry, not even KENYA, which begins with
        // the first of them.
        QTest::keyClicks(window.cmbCountry, QStringLiteral("ki"));
        QCOMPARE(window.cmbCountry->currentIndex(), -1);
        window.cmdUpdate_Click();
        // A missing country gives the general save failure, not a prompt of its own, and the entry
        // stays open with nothing stored.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Unable to Update the Record")});
        QVERIFY(window.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM State")), 0);

        // Cleared so that the check below judges the second Save alone. The entry was never
        // closed, so choosing KENYA, id 2, is all it takes to store the name typed earlier as GOA.
        log.clear();
        window.cmbCountry->setCurrentIndex(window.cmbCountry->findText(QStringLiteral("KENYA")));
        window.cmdUpdate_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT nCounID FROM State WHERE tstateName = 'GOA'")), 2);
    }

    // Lists of a table elsewhere (the admission window's hobbies, the user types
    // of the user-entry window) refill on the notice that its rows changed: each
    // write of the family announces its table once, and a refused Save none.
    void writesAnnounceTheirTable_data()
    {
        // Covers just the named windows, picked from the shared list by window name.
        QTest::addColumn<Navigator>("navigator");
        for (const Navigator& navigator : navigators())
            if (QStringList{"frmState", "frmHobbies", "frmLanguage", "frmUserTypes"}.contains(navigator.window))
                QTest::newRow(qPrintable(navigator.window)) << navigator;
    }
    void writesAnnounceTheirTable()
    {
        QFETCH(Navigator, navigator);
        addRow(navigator, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(navigator);
        window->show();
        // Created after addRow() and after the window has opened, so it records just what happens
        // from here on.
        QSignalSpy announced(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        // True when exactly one notice has arrived and its first argument is the member's table.
        // It empties the spy as well, so each call judges the writes since the one before.
        auto announcedOnce = [&announced, &navigator] {
            const bool once = announced.size() == 1 && announced.first().first().toString() == navigator.table;
            announced.clear();
            return once;
        };

        window->cmdAdd_Click();
        // The refused Save leaves the window adding, so the name typed next completes the same
        // entry.
        window->cmdUpdate_Click(); // an empty name is refused
        QVERIFY(announced.isEmpty());
        enter(navigator, window, QStringLiteral("two"));
        window->cmdUpdate_Click();
        QCOMPARE(rowCount(navigator), 2);
        QVERIFY(announcedOnce());

        if (navigator.hasEdit) {
            // Saving without changing anything still counts as a write and has to be announced.
            window->cmdEdit_Click();
            window->cmdUpdate_Click();
            QVERIFY(announcedOnce());
        }
        window->cmdDelete_Click();
        QCOMPARE(rowCount(navigator), 1);
        QVERIFY(announcedOnce());
    }
};

} // namespace tst_record_navigator_family

// The .moc include below it is needed because a class with Q_OBJECT is declared in this .cpp and
// not in a header.
SCHOOL_TEST_MAIN(tst_record_navigator_family::RecordNavigatorFamilyTest)
#include "tst_record_navigator_family.moc"
