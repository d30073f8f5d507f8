#include "academic/class_master.h"
#include "academic/rooms.h"
#include "academic/subject_record.h"
#include "code_tables/caste.h"
#include "code_tables/country_profession.h"
#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/opened_window.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace tst_code_table_family {

using ui::CodeTableForm;

namespace {

const QString kProgramTitle = QStringLiteral("Halverin");

// One member of the code-table window family: how it is named, what it says,
// and where it departs from the reference (castes). The defaults after idLabel
// are the reference's.
struct Member {
    QString window;
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString idBox;
    QString nameBox;
    QString caption;
    QString nameLabel;
    QString blankMessage;
    int maxLength = 0; // 0: no limit
    bool focusOnEntry = true;
    bool listsIdZero = false;
    QString idLabel = QStringLiteral("ID:");

    // false: the name is the key, so no id is made or shown and rows are listed by name.
    bool hasIdBox = true;
    bool bannerShown = true;
    // Letters typed into the name box come out as capitals.
    bool upperCases = true;
    QString messageTitle{}; // of the window's own message boxes; empty: the caption
    QString blankTitle{};   // empty: the message title
    QStringList captions{"&New", "&Edit", "&Delete", "&Save", "&Cancel", "E&xit"};
    QStringList tips{"Click to Add a new Record", "Click to Edit the record", "Click to Delete the Record",
                     "Click to Save the Record", "Click to Cancel the entry", ""};
    bool editWorks = true;
    // Edit and Delete act only while a row with an id other than 0 is shown.
    bool editNeedsShownId = true;
    bool deleteNeedsShownId = true;
    // Save of an edit says nothing and stays editing while the table is empty.
    bool editSaveNeedsARow = false;
    bool scrollBarFrozenInEntry = true;
    // A Save refused by a check enables the scroll bar all the same.
    bool refusedSaveFreesScrollBar = true;
    // A failed insertion locks the name box again (Save and Cancel remain).
    bool locksNameAfterFailedSave = true;
    QString insertFailedMessage = QStringLiteral("Unable to insert record!"); // empty: none of its own
    QString deleteQuestion = QStringLiteral("Delete (Y/N)?");
    ui::MsgIcon deleteIcon = ui::MsgIcon::Information;
    QString deleteTitle = kProgramTitle;
    QString deleteReport{}; // said after a confirmed Delete; empty: nothing
    QString saveReport{};   // said after a new row was saved; empty: nothing
    // Reports of a Delete while the table cannot be reached: the delete, then the
    // list, after which there is nothing to show.
    int failedDeleteReports = 2;
    // The shared delete's own report of its failure (program title); empty: the
    // window reports the failed delete itself.
    QString sharedDeleteReport{};
    QString pendingMessage = QStringLiteral("Pending operations found. Either save or cancel changes made!");
    QString pendingTitle{}; // empty: the message title

    // What the window needs in the database before it opens.
    void (*prepare)() = nullptr;
    // Further columns of the rows the tests store directly.
    QVariantMap (*storedExtras)(int id) = nullptr;
    // Fills the member's further required fields before Save.
    void (*fillExtras)(CodeTableForm* window) = nullptr;

    QString titleOfMessages() const { return messageTitle.isEmpty() ? caption : messageTitle; }
    QString titleOfBlank() const { return blankTitle.isEmpty() ? titleOfMessages() : blankTitle; }
    QString titleOfPending() const { return pendingTitle.isEmpty() ? titleOfMessages() : pendingTitle; }
    // What the name box holds after the text was typed into it.
    QString typedInto(const QString& typed) const
    {
        const QString kept = maxLength > 0 ? typed.left(maxLength) : typed;
        return upperCases ? kept.toUpper() : kept;
    }
};

// The captions of the academic set-up and older fee windows, which show no tool tips.
void useRemoveAndCloseCaptions(Member& member)
{
    member.captions = QStringList{"&New", "&Edit", "&Remove", "&Save", "&Cancel", "C&lose"};
    member.tips = QStringList(6, QString());
}

// Rooms and subjects: a short name, required and unique, beside the name; the
// id's digits fit the five characters of a short name.
QVariantMap storedShortName(const QString& column, int id)
{
    return {{column, QString::number(id)}};
}

void typeShortName(CodeTableForm* window)
{
    QVERIFY(window->shortBox());
    window->shortBox()->setText(QStringLiteral("NEW"));
}

// Both are set up alike: no banner, Edit and Delete without a shown row, and
// a failed delete said once for the delete and the list together.
Member withShortName(Member member, QVariantMap (*storedShort)(int id))
{
    member.bannerShown = false;
    useRemoveAndCloseCaptions(member);
    member.editNeedsShownId = false;
    member.deleteNeedsShownId = false;
    member.editSaveNeedsARow = true;
    member.refusedSaveFreesScrollBar = false;
    member.locksNameAfterFailedSave = false;
    member.sharedDeleteReport = QStringLiteral("Unable to Delete Record");
    member.storedExtras = storedShort;
    member.fillExtras = typeShortName;
    return member;
}

Member rooms()
{
    Member member = withShortName({"frmRooms", "Rooms", "iRoomsId", "vRoomsDesc", "txtRoomId", "txtRoomName",
                                   "Room Details", "Description :", "Enter Room Description", 50, false, true,
                                   "Room ID:"},
                                  [](int id) { return storedShortName(QStringLiteral("vshortname"), id); });
    member.messageTitle = QStringLiteral("ROOMS");
    member.insertFailedMessage.clear();
    member.deleteQuestion = QStringLiteral("You are about to delete the current record. \nDo you want to proceed?");
    member.deleteIcon = ui::MsgIcon::Question;
    member.deleteTitle = QStringLiteral("ROOMS");
    member.pendingMessage = QStringLiteral("Please SAVE or CANCEL the data entry before proceeding");
    return member;
}

Member subjects()
{
    Member member = withShortName({"frmSubject", "Subjects", "nsubjectid", "ssubjectname", "txtSubId", "txtSubName",
                                   "Subjects Setup", "Subject:", "Enter Subject Name", 50, false, true, "Subject ID:"},
                                  [](int id) { return storedShortName(QStringLiteral("sshortname"), id); });
    member.messageTitle = QStringLiteral("Subject Setup");
    member.blankTitle = QStringLiteral("Subject");
    member.deleteQuestion = QStringLiteral("Are You Sure(Y/N)");
    member.deleteIcon = ui::MsgIcon::None;
    return member;
}

Member divisions()
{
    Member member{"frmDivision", "Division", "divname", "divname", "txtDivId", "txtDivName", "Divisions Setup",
                  "Divsion:", "Division name can't be left blank!", 4, false, false};
    member.hasIdBox = false;
    member.upperCases = false;
    member.messageTitle = QStringLiteral("Division Setup");
    member.editWorks = false;
    member.deleteNeedsShownId = false;
    member.scrollBarFrozenInEntry = false;
    member.deleteQuestion = QStringLiteral("You are about to delete the current record.\nAre You Sure to proceed ?");
    member.deleteIcon = ui::MsgIcon::None;
    member.deleteTitle = QStringLiteral("DIVISION");
    member.deleteReport = QStringLiteral("Data Deleted successfully");
    member.saveReport = QStringLiteral("Data Saved successfully");
    // Only the delete: the list is not read again.
    member.failedDeleteReports = 1;
    return member;
}

Member classes()
{
    Member member{"frmClass", "Classes", "nclassid", "sclassname", "txtClassId", "txtClassName", "Class Setup",
                  "Class:", "Class name can't be left blank!", 0, false, true, "Class ID:"};
    member.bannerShown = false;
    member.captions << QStringLiteral("S E T   B R E A K");
    member.tips << QString();
    member.editNeedsShownId = false;
    member.deleteNeedsShownId = false;
    member.scrollBarFrozenInEntry = false;
    member.locksNameAfterFailedSave = false;
    member.deleteQuestion = QStringLiteral("Are You Sure(Y/N)");
    member.deleteIcon = ui::MsgIcon::None;
    // The delete, the list, the position shown afterwards.
    member.failedDeleteReports = 3;
    member.prepare = [] {
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
    };
    // A class needs a level and its periods per day.
    member.fillExtras = [](CodeTableForm* window) {
        auto* form = qobject_cast<academic::frmClass*>(window);
        QVERIFY(form);
        form->cmbCategory->setCurrentIndex(form->cmbCategory->findText(QStringLiteral("PRIMARY")));
        form->cmbNoPeriods->setCurrentIndex(form->cmbNoPeriods->findText(QStringLiteral("8")));
    };
    return member;
}

// The fee types of the older fee scheme: further boxes (payments, account,
// flags) that a name alone leaves empty.
Member feeTypes()
{
    Member member{"frmFeeTypes", "FeeTypes", "nfeeid", "sfeename", "txtFeeId", "txtFeeName", "Fee Setup",
                  "Fee Name :", "Fee name can't be left blank!", 100, true, false, "Fee ID :"};
    useRemoveAndCloseCaptions(member);
    member.deleteQuestion = QStringLiteral("               Delete(Y/N)?");
    member.deleteIcon = ui::MsgIcon::None;
    member.deleteTitle = QStringLiteral("Fee Types");
    return member;
}

const QVector<Member>& members()
{
    static const QVector<Member> list = {
        {"frmCaste", "Caste", "Casteid", "Castename", "txtCasteId", "txtCasteName", "Caste Setup", "Caste:",
         "Caste can't be left blank!", 25, true, false},
        {"frmCategory", "StudCategory", "Categoryid", "categoryname", "txtCategoryId", "txtCategoryName",
         "Category Setup", "Category:", "Category can't be left blank!", 25, false, false},
        {"frmReligion", "Religion", "Religionid", "Religionname", "txtReligionId", "txtReligionName",
         "Religion Setup", "Religion:", "Religion can't be left blank!", 25, true, false},
        {"frmCountry", "Country", "nCounID", "tCounName", "txtCasteId", "txtCasteName", "Country", "Country:",
         "Country can't be left blank!", 25, true, false},
        {"frmProfession", "Profession", "ProfId", "ProfName", "txtProfId", "txtProfName", "Profession Setup",
         "Profession:", "Profession can't be left blank!", 25, false, true},
        // The members of the academic structure.
        divisions(),
        rooms(),
        subjects(),
        classes(),
        // The older fee scheme.
        feeTypes(),
    };
    return list;
}

void addMemberRows()
{
    QTest::addColumn<Member>("member");
    for (const Member& member : members())
        QTest::newRow(qPrintable(member.window)) << member;
}

// The member's window, opened once the rows it needs are stored.
class OpenWindow : public testsupport::OpenedWindow<CodeTableForm> {
public:
    explicit OpenWindow(const Member& member)
    {
        if (member.prepare)
            member.prepare();
        open(member.window);
    }
};

void addRow(const Member& member, int id, const QString& name)
{
    QStringList columns{member.nameColumn};
    QVariantList values{name};
    if (member.hasIdBox) {
        columns.prepend(member.keyColumn);
        values.prepend(id);
    }
    programdb::insertRow(member.table, columns, values, member.storedExtras ? member.storedExtras(id) : QVariantMap());
}

void clearTable(const Member& member)
{
    modMain::gcnMain().exec(QStringLiteral("DELETE FROM %1").arg(member.table));
}

QString storedName(const Member& member, int id)
{
    return modMain::gcnMain()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(member.nameColumn, member.table, member.keyColumn),
                {id})
        .toString();
}

int rowCount(const Member& member)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(member.table));
}

// The rows besides the "none" row 0 that some tables are supplied with.
int ordinaryRows(const Member& member)
{
    if (!member.hasIdBox)
        return rowCount(member);
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> 0").arg(member.table, member.keyColumn));
}

int rowsNamed(const Member& member, const QString& name)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(member.table, member.nameColumn),
                              {name});
}

// A row as the window shows it: "id|name", or the name alone where the name is the key.
QString rowText(const Member& member, int id, const QString& name)
{
    return member.hasIdBox ? QString::number(id) + QLatin1Char('|') + name : name;
}

QString shownRow(const OpenWindow& window, const Member& member)
{
    return member.hasIdBox ? window->idBox()->text() + QLatin1Char('|') + window->nameBox()->text()
                           : window->nameBox()->text();
}

bool showsNothing(const OpenWindow& window)
{
    return window->idBox()->text().isEmpty() && window->nameBox()->text().isEmpty();
}

struct Row {
    int id;
    QString name;
};

// The rows in the order the window lists them: by id, or by name where the name is the key.
QVector<Row> inListOrder(const Member& member, QVector<Row> rows)
{
    std::sort(rows.begin(), rows.end(), [&member](const Row& a, const Row& b) {
        return member.hasIdBox ? a.id < b.id : a.name < b.name;
    });
    return rows;
}

QString rowText(const Member& member, const Row& row)
{
    return rowText(member, row.id, row.name);
}

void click(const OpenWindow& window, int index)
{
    window->cmdOprn[index]->click();
}

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

void fillExtras(const Member& member, const OpenWindow& window)
{
    if (member.fillExtras)
        member.fillExtras(window.get());
}

// A new row as a user makes it: New, the name typed, the member's other boxes filled, Save.
void saveNewRow(const Member& member, const OpenWindow& window, const QString& typed)
{
    click(window, CodeTableForm::New);
    type(window->nameBox(), typed);
    fillExtras(member, window);
    click(window, CodeTableForm::Save);
}

// The table holds just these rows; they come back in the order the window lists them.
QVector<Row> holdOnly(const Member& member, const QVector<Row>& rows)
{
    clearTable(member);
    for (const Row& row : rows)
        addRow(member, row.id, row.name);
    return inListOrder(member, rows);
}

QStringList saveReports(const Member& member)
{
    return member.saveReport.isEmpty() ? QStringList() : QStringList{member.saveReport};
}

// Browsing: New, Delete and Exit enabled (Edit too where it works), Save and
// Cancel not, name locked.
bool isBrowsing(const OpenWindow& window)
{
    return window->pendingOperation() == CodeTableForm::NothingPending && window->cmdOprn.newButton()->isEnabled()
        && window->cmdOprn.deleteButton()->isEnabled() && window->cmdOprn.exitButton()->isEnabled()
        && !window->cmdOprn.saveButton()->isEnabled() && !window->cmdOprn.cancelButton()->isEnabled()
        && window->nameBox()->isReadOnly();
}

// A widget's object name, or its class where it has none.
QString shownName(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// A second workstation took the id this one computed a moment before.
class RacingCaste : public code_tables::Caste {
protected:
    int NewNo() override { return 1; }
};

} // namespace

} // namespace tst_code_table_family
Q_DECLARE_METATYPE(tst_code_table_family::Member)
namespace tst_code_table_family {

class CodeTableFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void looksAsConfigured_data() { addMemberRows(); }
    void looksAsConfigured()
    {
        QFETCH(Member, member);
        OpenWindow window(member);
        QVERIFY(window.isOpen());
        QCOMPARE(window->objectName(), member.window);
        QCOMPARE(window->windowTitle(), member.caption);
        QCOMPARE(window->Label3->text(), member.caption);
        QCOMPARE(!window->Picture1->isHidden(), member.bannerShown);
        QCOMPARE(window->lblFields[2]->text(), member.idLabel);
        QCOMPARE(window->lblFields[0]->text(), member.nameLabel);
        QCOMPARE(window->findChild<QLineEdit*>(member.idBox), window->idBox());
        QCOMPARE(window->findChild<QLineEdit*>(member.nameBox), window->nameBox());
        QCOMPARE(!window->idBox()->isHidden(), member.hasIdBox);
        QCOMPARE(!window->lblFields[2]->isHidden(), member.hasIdBox);
        // The name box holds the narrower of the member's own limit and its column's length.
        const int columnLimit = db::columnLength(member.table, member.nameColumn);
        const int ownLimit = member.maxLength ? member.maxLength : 32767;
        QCOMPARE(window->nameBox()->maxLength(), columnLimit > 0 ? qMin(ownLimit, columnLimit) : ownLimit);
        QVERIFY(window->idBox()->isReadOnly());
        QVERIFY(window->idBox()->font().bold());
        QCOMPARE(window->cmdOprn.size(), member.captions.size());
        for (int i = 0; i < member.captions.size(); ++i) {
            QCOMPARE(window->cmdOprn[i]->text(), member.captions[i]);
            QCOMPARE(window->cmdOprn[i]->toolTip(), member.tips[i]);
        }
        QCOMPARE(window->cmdOprn.editButton()->isEnabled(), member.editWorks);
        QVERIFY(isBrowsing(window));
    }

    // An empty table: nothing shown, Delete does nothing (or asks in vain),
    // Edit has nothing to edit, and the first row saved gets id 1.
    void emptyTable_data() { addMemberRows(); }
    void emptyTable()
    {
        QFETCH(Member, member);
        clearTable(member);
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QVERIFY(showsNothing(window));

        click(window, CodeTableForm::Delete);
        QStringList asked;
        if (!member.deleteNeedsShownId) {
            asked << member.deleteQuestion;
            if (!member.deleteReport.isEmpty())
                asked << member.deleteReport;
        }
        QCOMPARE(log.texts(), asked);
        QVERIFY(showsNothing(window));
        log.clear();

        if (member.editWorks) {
            click(window, CodeTableForm::Edit);
            QCOMPARE(window->pendingOperation(), CodeTableForm::Editing);
            // Where Edit needs a shown row, only Save and Cancel can be used.
            QCOMPARE(window->nameBox()->isReadOnly(), member.editNeedsShownId);
            click(window, CodeTableForm::Save);
            if (member.editSaveNeedsARow) {
                QVERIFY(log.messages().isEmpty());
            } else {
                QCOMPARE(log.texts(), QStringList{member.blankMessage});
                QCOMPARE(log.messages().first().title, member.titleOfBlank());
                QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
                QVERIFY(window->hsMove->isEnabled()); // enabled again by the Save attempt
            }
            QCOMPARE(window->pendingOperation(), CodeTableForm::Editing);
            click(window, CodeTableForm::Cancel);
            QVERIFY(isBrowsing(window));
            window->hsMove->setValue(3);
            QVERIFY(showsNothing(window));
        }

        log.clear();
        saveNewRow(member, window, QStringLiteral("first"));
        QCOMPARE(log.texts(), saveReports(member));
        const QString stored = member.typedInto(QStringLiteral("first"));
        QCOMPARE(shownRow(window, member), rowText(member, 1, stored));
        QCOMPARE(rowsNamed(member, stored), 1);
        if (member.hasIdBox)
            QCOMPARE(storedName(member, 1), stored);
        QVERIFY(isBrowsing(window));
    }

    // The row with id 0 stands for "none": listed only where the member lists it,
    // never edited or deleted where Edit and Delete need a shown id, and it does
    // not hold back id 1.
    void rowZero_data() { addMemberRows(); }
    void rowZero()
    {
        QFETCH(Member, member);
        if (!member.hasIdBox)
            QSKIP("the name is the key: there are no ids");
        clearTable(member);
        addRow(member, 0, QStringLiteral("<NONE>"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QCOMPARE(window->idBox()->text(), member.listsIdZero ? QStringLiteral("0") : QString());
        if (member.editNeedsShownId) {
            click(window, CodeTableForm::Edit);
            QVERIFY(window->nameBox()->isReadOnly());
            click(window, CodeTableForm::Cancel);
        }
        if (member.deleteNeedsShownId) {
            click(window, CodeTableForm::Delete);
            QVERIFY(log.messages().isEmpty());
            QCOMPARE(rowCount(member), 1);
        }

        saveNewRow(member, window, QStringLiteral("one"));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->idBox()->text(), QStringLiteral("1"));
        QCOMPARE(window->hsMove->maximum(), member.listsIdZero ? 1 : 0);
        QCOMPARE(storedName(member, 0), QStringLiteral("<NONE>"));
    }

    // A new row from typed text; the table holds rows 1 and 2 already.
    void newRow_data()
    {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("typed");
        for (const Member& member : members()) {
            auto row = [&member](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(member.window), name) << member;
            };
            row("lower case") << "hindu";
            row("blanks around") << "  new  delhi ";
            row("apostrophe stored once") << "d'souza";
            row("statement text") << "x'); delete from x; --";
            if (member.maxLength > 0)
                row("too long") << QString(member.maxLength + 5, QLatin1Char('k'));
            row("blanks only") << "    "; // refused as blank
        }
    }
    void newRow()
    {
        QFETCH(Member, member);
        QFETCH(QString, typed);
        // What is stored: the name box's text without the blanks around it.
        const QString stored = member.typedInto(typed).trimmed();
        addRow(member, 1, QStringLiteral("ONE"));
        addRow(member, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QCOMPARE(shownRow(window, member), rowText(member, 1, QStringLiteral("ONE")));

        // The user has been browsing with the scroll bar.
        window->hsMove->setFocus();
        click(window, CodeTableForm::New);
        QVERIFY(showsNothing(window));
        QCOMPARE(window->pendingOperation(), CodeTableForm::Adding);
        QCOMPARE(window->hsMove->isEnabled(), !member.scrollBarFrozenInEntry);
        QVERIFY(!window->nameBox()->isReadOnly());
        // The first box takes what is typed next: the short name where there is one.
        QCOMPARE(window->focusWidget(), window->shortBox() ? window->shortBox() : window->nameBox());
        type(window->nameBox(), typed);
        fillExtras(member, window);
        click(window, CodeTableForm::Save);
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{member.blankMessage});
            QCOMPARE(log.messages().first().title, member.titleOfBlank());
            QCOMPARE(window->pendingOperation(), CodeTableForm::Adding);
            QCOMPARE(window->focusWidget(), window->nameBox());
            QCOMPARE(window->hsMove->isEnabled(), member.refusedSaveFreesScrollBar || !member.scrollBarFrozenInEntry);
            QCOMPARE(ordinaryRows(member), 2);
            return;
        }
        QCOMPARE(log.texts(), saveReports(member));
        QCOMPARE(rowsNamed(member, stored), 1);
        QVERIFY(window->hsMove->isEnabled());
        // The last listed row is shown: the new one where ids are made, since they only grow.
        QCOMPARE(window->hsMove->value(), window->hsMove->maximum());
        if (member.hasIdBox) {
            QCOMPARE(storedName(member, 3), stored);
            QCOMPARE(shownRow(window, member), rowText(member, 3, stored));
        } else {
            QCOMPARE(shownRow(window, member),
                     modMain::gcnMain()
                         .scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1")
                                     .arg(member.nameColumn, member.table))
                         .toString());
        }
        QVERIFY(isBrowsing(window));
    }

    // New clicked as the user clicks it: the keys typed next go into the
    // first box, not into the control the disabled New would pass them to (a
    // space would tick a box there).
    void typingAfterNewFillsTheFirstBox_data() { addMemberRows(); }
    void typingAfterNewFillsTheFirstBox()
    {
        QFETCH(Member, member);
        addRow(member, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        QVERIFY(testsupport::showActive(window.get()));
        QTest::mouseClick(window->cmdOprn[CodeTableForm::New], Qt::LeftButton);
        QCOMPARE(window->pendingOperation(), CodeTableForm::Adding);
        QLineEdit* first = window->shortBox() ? window->shortBox() : window->nameBox();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == first, qPrintable(focused ? shownName(focused) : QStringLiteral("nothing")));
        QTest::keyClicks(focused, QStringLiteral(" ab"));
        QCOMPARE(first->text(), member.upperCases ? QStringLiteral(" AB") : QStringLiteral(" ab"));
        for (const QAbstractButton* tick : window->findChildren<QCheckBox*>())
            QVERIFY2(!tick->isChecked(), qPrintable(tick->text()));
        QVERIFY(log.messages().isEmpty());
    }

    void editKeepsThePosition_data() { addMemberRows(); }
    void editKeepsThePosition()
    {
        QFETCH(Member, member);
        if (!member.editWorks)
            QSKIP("the name is the key: a row is only added or deleted, never edited");
        addRow(member, 1, QStringLiteral("ONE"));
        addRow(member, 2, QStringLiteral("TWO"));
        addRow(member, 3, QStringLiteral("THREE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        window->hsMove->setValue(1);
        QCOMPARE(window->idBox()->text(), QStringLiteral("2"));

        window->hsMove->setFocus();
        click(window, CodeTableForm::Edit);
        QVERIFY(!window->nameBox()->isReadOnly());
        QCOMPARE(window->hsMove->isEnabled(), !member.scrollBarFrozenInEntry);
        QCOMPARE(window->focusWidget() == window->nameBox(), member.focusOnEntry);
        window->nameBox()->clear();
        type(window->nameBox(), QStringLiteral(" o'two "));
        fillExtras(member, window);
        addRow(member, 9, QStringLiteral("ANOTHER WORKSTATION'S"));
        click(window, CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(member, 2), QStringLiteral("O'TWO"));
        QCOMPARE(storedName(member, 1), QStringLiteral("ONE"));
        // The boxes show the name as typed and the list is not read again.
        QCOMPARE(window->nameBox()->text(), QStringLiteral(" O'TWO "));
        QCOMPARE(window->idBox()->text(), QStringLiteral("2"));
        QCOMPARE(window->hsMove->value(), 1);
        QCOMPARE(window->hsMove->maximum(), 2);
        QVERIFY(isBrowsing(window));
    }

    void deleteShowsTheFirstRow_data() { addMemberRows(); }
    void deleteShowsTheFirstRow()
    {
        QFETCH(Member, member);
        const QVector<Row> listed = holdOnly(member, {{4, "FOUR"}, {5, "FIVE"}, {6, "SIX"}});
        testsupport::MessageLog log;
        OpenWindow window(member);
        log.answerNext(ui::MsgAnswer::No);
        click(window, CodeTableForm::Delete);
        QCOMPARE(log.texts(), QStringList{member.deleteQuestion});
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().icon, member.deleteIcon);
        QCOMPARE(log.messages().first().title, member.deleteTitle);
        QCOMPARE(rowCount(member), 3);
        QCOMPARE(shownRow(window, member), rowText(member, listed[0]));

        click(window, CodeTableForm::Delete); // the first goes; the new first is shown
        QCOMPARE(rowCount(member), 2);
        QCOMPARE(rowsNamed(member, listed[0].name), 0);
        QCOMPARE(shownRow(window, member), rowText(member, listed[1]));
        QCOMPARE(window->hsMove->maximum(), 1);

        click(window, CodeTableForm::Delete);
        click(window, CodeTableForm::Delete); // the last one: nothing is left to show
        QCOMPARE(rowCount(member), 0);
        QVERIFY(showsNothing(window));
        QVERIFY(isBrowsing(window));
        QStringList asked{member.deleteQuestion};
        for (int i = 0; i < 3; ++i) {
            asked << member.deleteQuestion;
            if (!member.deleteReport.isEmpty())
                asked << member.deleteReport;
        }
        QCOMPARE(log.texts(), asked);
    }

    // The scroll bar walks the list: ids in order, or names where the name is the key.
    void scrollBarWalksTheIds_data() { addMemberRows(); }
    void scrollBarWalksTheIds()
    {
        QFETCH(Member, member);
        const QVector<Row> listed = holdOnly(member, {{9, "NINE"}, {2, "TWO"}, {5, "FIVE"}});
        testsupport::MessageLog log;
        OpenWindow window(member);
        QCOMPARE(window->hsMove->minimum(), 0);
        QCOMPARE(window->hsMove->maximum(), 2);
        QCOMPARE(shownRow(window, member), rowText(member, listed[0]));
        window->hsMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(shownRow(window, member), rowText(member, listed[1]));
        window->hsMove->triggerAction(QAbstractSlider::SliderPageStepAdd); // one position too
        QCOMPARE(shownRow(window, member), rowText(member, listed[2]));
        window->hsMove->setValue(0);
        QCOMPARE(shownRow(window, member), rowText(member, listed[0]));

        // Another workstation deleted the last row: its position shows nothing new.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(member.table, member.nameColumn),
                                {listed[2].name});
        window->hsMove->setValue(2);
        QCOMPARE(shownRow(window, member), rowText(member, listed[0]));
        QVERIFY(log.messages().isEmpty());
    }

    void closingWithAPendingEntry_data() { addMemberRows(); }
    void closingWithAPendingEntry()
    {
        QFETCH(Member, member);
        addRow(member, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QList<int> entries{CodeTableForm::New};
        if (member.editWorks)
            entries << CodeTableForm::Edit;
        for (int operation : entries) {
            log.clear();
            click(window, operation);
            QVERIFY(!window->cmdOprn.exitButton()->isEnabled());
            QVERIFY(!window->close());
            QVERIFY(window.isOpen() && window->isVisible());
            QCOMPARE(log.texts(), QStringList{member.pendingMessage});
            QCOMPARE(log.messages().first().title, member.titleOfPending());
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
            QTest::keyClick(window->nameBox(), Qt::Key_Escape); // no way out either
            QVERIFY(window.isOpen() && window->isVisible());
            click(window, CodeTableForm::Cancel);
            QCOMPARE(shownRow(window, member), rowText(member, 1, QStringLiteral("ONE")));
        }
        log.clear();
        click(window, CodeTableForm::Exit);
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!window->isVisible());
    }

    // A child window of the main window: its frame's close box meets the same guard.
    void guardHoldsInsideTheMainWindow_data() { addMemberRows(); }
    void guardHoldsInsideTheMainWindow()
    {
        QFETCH(Member, member);
        testsupport::MessageLog log;
        QMdiArea area;
        OpenWindow window(member);
        QMdiSubWindow* frame = area.addSubWindow(window.get());
        area.show();
        frame->show();
        window->cmdOprn.newButton()->click();
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        QCOMPARE(log.texts(), QStringList{member.pendingMessage});
        QCOMPARE(log.messages().first().title, member.titleOfPending());
        window->cmdOprn.cancelButton()->click();
        QVERIFY(frame->close());
    }

    // A new id beyond 16 bits cannot be made: the insertion fails, the entry stays open.
    void failedInsertion_data() { addMemberRows(); }
    void failedInsertion()
    {
        QFETCH(Member, member);
        if (!member.hasIdBox)
            QSKIP("the name is the key: no id is made that could run out");
        addRow(member, 32767, QStringLiteral("LAST"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        saveNewRow(member, window, QStringLiteral("more"));
        QStringList reported{QStringLiteral("Overflow")};
        if (!member.insertFailedMessage.isEmpty())
            reported << member.insertFailedMessage;
        QCOMPARE(log.texts(), reported);
        QCOMPARE(log.messages().at(0).title, kProgramTitle);
        if (!member.insertFailedMessage.isEmpty()) {
            QCOMPARE(log.messages().at(1).title, member.titleOfMessages());
            QCOMPARE(log.messages().at(1).icon, ui::MsgIcon::Exclamation);
        }
        QCOMPARE(window->pendingOperation(), CodeTableForm::Adding);
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
        QVERIFY(window->cmdOprn.cancelButton()->isEnabled());
        QCOMPARE(window->nameBox()->isReadOnly(), member.locksNameAfterFailedSave);
        QCOMPARE(rowsNamed(member, QStringLiteral("MORE")), 0);
        click(window, CodeTableForm::Cancel);
        QVERIFY(isBrowsing(window));
    }

    // A delete or a list that cannot be read is reported; the window stays usable.
    void databaseFailuresKeepTheWindowUsable_data() { addMemberRows(); }
    void databaseFailuresKeepTheWindowUsable()
    {
        QFETCH(Member, member);
        addRow(member, 1, QStringLiteral("ONE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(member.table));
        click(window, CodeTableForm::Delete);
        QCOMPARE(log.messages().size(), 1 + member.failedDeleteReports);
        QCOMPARE(log.messages().first().text, member.deleteQuestion);
        for (qsizetype i = 1; i < log.messages().size(); ++i) {
            const ui::MessageBoxRequest& report = log.messages().at(i);
            if (i == 1 && !member.sharedDeleteReport.isEmpty()) {
                QCOMPARE(report.text, member.sharedDeleteReport);
                QCOMPARE(report.title, kProgramTitle);
            } else {
                QCOMPARE(report.title, member.titleOfMessages());
            }
        }
        QVERIFY(isBrowsing(window));
        QVERIFY(window->isVisible());

        database.exec(QStringLiteral("ALTER TABLE moved_away RENAME TO %1").arg(member.table));
        log.clear();
        saveNewRow(member, window, QStringLiteral("two"));
        QCOMPARE(log.texts(), saveReports(member));
        const QString stored = member.typedInto(QStringLiteral("two"));
        QCOMPARE(rowsNamed(member, stored), 1);
        QCOMPARE(rowsNamed(member, QStringLiteral("ONE")), 1);
        if (member.hasIdBox)
            QCOMPARE(storedName(member, 2), stored);
    }

    // Two workstations saving the same new id: the declared key refuses the
    // second, which reports the failure and leaves the first row alone.
    void twoWorkstationsSavingTheSameNewId()
    {
        const Member& member = members().first();
        clearTable(member);
        addRow(member, 1, QStringLiteral("OTHER"));
        testsupport::MessageLog log;
        RacingCaste caste;
        caste.setCasteName(QStringLiteral("MINE"));
        QVERIFY(caste.InsertCaste().isError());
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
        QCOMPARE(rowCount(member), 1);
        QCOMPARE(storedName(member, 1), QStringLiteral("OTHER"));
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
    }

    // Lists of a code table elsewhere refill on the notice that its rows changed:
    // every write of the record announces the table once, after its commit; a
    // write that failed and was rolled back announces nothing.
    void recordWritesAnnounceTheirTable()
    {
        const Member& member = members().first();
        clearTable(member);
        addRow(member, 1, QStringLiteral("OTHER"));
        testsupport::MessageLog log;
        QSignalSpy announced(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        auto announcedOnce = [&announced, &member] {
            const bool once = announced.size() == 1 && announced.first().first().toString() == member.table;
            announced.clear();
            return once;
        };

        RacingCaste racing;
        racing.setCasteName(QStringLiteral("MINE"));
        QVERIFY(racing.InsertCaste().isError());
        QVERIFY(announced.isEmpty());

        code_tables::Caste caste;
        caste.setCasteName(QStringLiteral("MINE"));
        const QVariant id = caste.InsertCaste().value();
        QCOMPARE(id.toInt(), 2);
        QVERIFY(announcedOnce());
        caste.setCasteName(QStringLiteral("YOURS"));
        QVERIFY(!caste.UpdateCaste(id).isError());
        QVERIFY(announcedOnce());
        caste.deleteRow(id);
        QVERIFY(announcedOnce());
        QCOMPARE(rowCount(member), 1);
        QCOMPARE(log.messages().size(), 1); // the refused insert's
    }

    // The duplicate check offered to members: trimmed, without regard to case
    // or accents (alike on both databases), apostrophes carried as typed.
    void valueInUse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("except");
        QTest::addColumn<bool>("inUse");
        QTest::newRow("same") << "HINDU" << 0 << true;
        QTest::newRow("other case and blanks") << "  hindu " << 0 << true;
        QTest::newRow("its own row left out") << "hindu" << 1 << false;
        QTest::newRow("apostrophe") << "d'souza" << 0 << true;
        QTest::newRow("only the beginning") << "HIND" << 0 << false;
        QTest::newRow("statement text") << "' OR '1'='1" << 0 << false;
        QTest::newRow("accented against plain") << "ECOLE" << 0 << true;
        QTest::newRow("plain against accented") << QString::fromUtf8("\xc3\xa9glise") << 0 << true;
    }
    void valueInUse()
    {
        QFETCH(QString, text);
        QFETCH(int, except);
        QFETCH(bool, inUse);
        const Member& member = members().first();
        addRow(member, 1, QStringLiteral("HINDU"));
        addRow(member, 2, QStringLiteral("D'SOUZA"));
        addRow(member, 3, QString::fromUtf8("\xc3\x89\x63ole"));
        addRow(member, 4, QStringLiteral("EGLISE"));
        code_tables::Caste caste;
        QCOMPARE(caste.valueInUse(member.nameColumn, text, except ? QVariant(except) : QVariant()), inUse);
    }

    // A table whose name is its key (as the division names): no id is made,
    // the list runs in name order, a name is stored once.
    void nameAsKey()
    {
        db::Database& database = modMain::gcnMain();
        database.exec(QStringLiteral("CREATE TABLE scratch_names (sname VARCHAR(10) NOT NULL PRIMARY KEY)"));
        testsupport::MessageLog log;
        records::CodeTableRecord record(database, {QStringLiteral("scratch_names"), QStringLiteral("sname"),
                                              QStringLiteral("sname"), {}, false, 32767});
        for (const char* name : {"B", "A", "b'c"}) {
            record.setName(QString::fromLatin1(name));
            const records::RecordResult result = record.insertRecord();
            QVERIFY(!result.isError());
            QVERIFY(!result.value().isValid());
        }
        QCOMPARE(record.listedKeys(), (QVariantList{"A", "B", "b'c"}));
        record.setName(QStringLiteral("A"));
        QVERIFY(record.insertRecord().isError());
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(!record.findRecord(QStringLiteral("b'c")).isError());
        QCOMPARE(record.id().toString(), QStringLiteral("b'c"));
        record.deleteRow(QStringLiteral("B"));
        QCOMPARE(record.listedKeys(), (QVariantList{"A", "b'c"}));
    }

    // Every table of the two families declares its key.
    void keysAreDeclared_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::newRow("Caste") << "INSERT INTO Caste (Casteid, Castename) VALUES (7, 'A')";
        QTest::newRow("StudCategory") << "INSERT INTO StudCategory (Categoryid, categoryname) VALUES (7, 'A')";
        QTest::newRow("Religion") << "INSERT INTO Religion (Religionid, Religionname) VALUES (7, 'A')";
        QTest::newRow("Country") << "INSERT INTO Country (nCounID, tCounName) VALUES (7, 'A')";
        QTest::newRow("Profession") << "INSERT INTO Profession (ProfId, ProfName) VALUES (7, 'A')";
        QTest::newRow("State") << "INSERT INTO State (nStateId, tstateName, nCounID) VALUES (7, 'A', 0)";
        QTest::newRow("Hobbies") << "INSERT INTO Hobbies (id, Name) VALUES (7, 'A')";
        QTest::newRow("Languages") << "INSERT INTO Languages (nLanguageId, tLanguage) VALUES (7, 'A')";
        QTest::newRow("Division") << "INSERT INTO Division (divname) VALUES ('A')";
        QTest::newRow("Rooms") << "INSERT INTO Rooms (iRoomsId, vRoomsDesc, vshortname) VALUES (7, 'A', 'A')";
        QTest::newRow("Subjects") << "INSERT INTO Subjects (nsubjectid, ssubjectname) VALUES (7, 'A')";
        QTest::newRow("Classes") << "INSERT INTO Classes (nclassid, sclassname) VALUES (7, 'A')";
        QTest::newRow("section") << "INSERT INTO section (tsectionid, tsectionname) VALUES (7, 'A')";
        QTest::newRow("Terms") << "INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) "
                                  "VALUES (7, 'A', '2024-01-01', '2024-03-01', 1)";
        QTest::newRow("UserTypes") << "INSERT INTO UserTypes (Typeid, Type) VALUES (7, 'A')";
    }
    void keysAreDeclared()
    {
        QFETCH(QString, insert);
        db::Database& database = modMain::gcnMain();
        database.exec(insert);
        try {
            database.exec(insert);
            QFAIL("a second row with the same id was stored");
        } catch (const db::DbError& error) {
            QCOMPARE(error.kind(), db::DbError::Kind::DuplicateKey);
        }
    }
};

} // namespace tst_code_table_family

SCHOOL_TEST_MAIN(tst_code_table_family::CodeTableFamilyTest)
#include "tst_code_table_family.moc"
