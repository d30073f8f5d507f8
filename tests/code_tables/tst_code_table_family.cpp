#include "code_tables/caste.h"
#include "code_tables/country_profession.h"
#include "platform/db/database.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using ui::CodeTableForm;

namespace {

// One member of the code-table window family: how it is named and what it says.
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
    int maxLength = 0;
    bool focusOnEntry = true;
    bool listsIdZero = false;
    QString idLabel = QStringLiteral("ID:");
};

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
        // ---- Members of the academic structure go here (divisions, rooms, classes,
        // ---- the subject record window), one row each, as they are built.
    };
    return list;
}

void addMemberRows()
{
    QTest::addColumn<Member>("member");
    for (const Member& member : members())
        QTest::newRow(qPrintable(member.window)) << member;
}

// The window opened by its registered name, deleted at the end of the test.
class OpenWindow {
public:
    explicit OpenWindow(const Member& member)
        : m_window(qobject_cast<CodeTableForm*>(ui::WindowRegistry::instance().instanceOf(member.window)))
    {
    }
    ~OpenWindow() { delete m_window.data(); }
    CodeTableForm* operator->() const { return m_window.data(); }
    CodeTableForm* get() const { return m_window.data(); }
    bool isOpen() const { return !m_window.isNull(); }

private:
    QPointer<CodeTableForm> m_window;
};

void addRow(const Member& member, int id, const QString& name)
{
    modMain::gcnMain().exec(
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(member.table, member.keyColumn, member.nameColumn),
        {id, name});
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

void click(const OpenWindow& window, int index)
{
    window->cmdOprn[index]->click();
}

void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Browsing: New, Edit, Delete and Exit enabled, Save and Cancel not, name locked.
bool isBrowsing(const OpenWindow& window)
{
    return window->pendingOperation() == CodeTableForm::NothingPending && window->cmdOprn[CodeTableForm::New]->isEnabled()
        && window->cmdOprn[CodeTableForm::Exit]->isEnabled() && !window->cmdOprn[CodeTableForm::Save]->isEnabled()
        && !window->cmdOprn[CodeTableForm::Cancel]->isEnabled() && window->nameBox()->isReadOnly();
}

// A second workstation took the id this one computed a moment before.
class RacingCaste : public code_tables::Caste {
protected:
    int NewNo() override { return 1; }
};

} // namespace

Q_DECLARE_METATYPE(Member)

class CodeTableFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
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
        QCOMPARE(window->lblFields[2]->text(), member.idLabel);
        QCOMPARE(window->lblFields[0]->text(), member.nameLabel);
        QCOMPARE(window->findChild<QLineEdit*>(member.idBox), window->idBox());
        QCOMPARE(window->findChild<QLineEdit*>(member.nameBox), window->nameBox());
        QCOMPARE(window->nameBox()->maxLength(), member.maxLength);
        QVERIFY(window->idBox()->isReadOnly());
        QVERIFY(window->idBox()->font().bold());
        const QStringList captions{"&New", "&Edit", "&Delete", "&Save", "&Cancel", "E&xit"};
        const QStringList tips{"Click to Add a new Record", "Click to Edit the record", "Click to Delete the Record",
                               "Click to Save the Record", "Click to Cancel the entry", ""};
        QCOMPARE(window->cmdOprn.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window->cmdOprn[i]->text(), captions[i]);
            QCOMPARE(window->cmdOprn[i]->toolTip(), tips[i]);
        }
        QVERIFY(isBrowsing(window));
    }

    // An empty table: nothing shown, Delete does nothing, Edit with nothing to
    // edit, and the first row saved gets id 1.
    void emptyTable_data() { addMemberRows(); }
    void emptyTable()
    {
        QFETCH(Member, member);
        clearTable(member);
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QVERIFY(window->idBox()->text().isEmpty());
        QVERIFY(window->nameBox()->text().isEmpty());

        click(window, CodeTableForm::Delete);
        QVERIFY(log.messages().isEmpty());

        click(window, CodeTableForm::Edit);
        QCOMPARE(window->pendingOperation(), int(CodeTableForm::Editing));
        QVERIFY(window->nameBox()->isReadOnly()); // only Save and Cancel can be used
        click(window, CodeTableForm::Save);
        QCOMPARE(log.texts(), QStringList{member.blankMessage});
        QCOMPARE(log.messages().first().title, member.caption);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(window->pendingOperation(), int(CodeTableForm::Editing));
        QVERIFY(window->hsMove->isEnabled()); // enabled again by the Save attempt
        click(window, CodeTableForm::Cancel);
        QVERIFY(isBrowsing(window));
        window->hsMove->setValue(3);
        QVERIFY(window->nameBox()->text().isEmpty());

        log.clear();
        click(window, CodeTableForm::New);
        type(window->nameBox(), QStringLiteral("first"));
        click(window, CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window->idBox()->text(), QStringLiteral("1"));
        QCOMPARE(window->nameBox()->text(), QStringLiteral("FIRST"));
        QCOMPARE(storedName(member, 1), QStringLiteral("FIRST"));
        QVERIFY(isBrowsing(window));
    }

    // The row with id 0 stands for "none": listed only where the member lists it,
    // never edited or deleted, and it does not hold back id 1.
    void rowZero_data() { addMemberRows(); }
    void rowZero()
    {
        QFETCH(Member, member);
        clearTable(member);
        addRow(member, 0, QStringLiteral("<NONE>"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QCOMPARE(window->idBox()->text(), member.listsIdZero ? QStringLiteral("0") : QString());
        click(window, CodeTableForm::Edit);
        QVERIFY(window->nameBox()->isReadOnly());
        click(window, CodeTableForm::Cancel);
        click(window, CodeTableForm::Delete);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(rowCount(member), 1);

        click(window, CodeTableForm::New);
        type(window->nameBox(), QStringLiteral("one"));
        click(window, CodeTableForm::Save);
        QCOMPARE(window->idBox()->text(), QStringLiteral("1"));
        QCOMPARE(window->hsMove->maximum(), member.listsIdZero ? 1 : 0);
        QCOMPARE(storedName(member, 0), QStringLiteral("<NONE>"));
    }

    // A new row from typed text; the table holds rows 1 and 2 already.
    void newRow_data()
    {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused as blank
        for (const Member& member : members()) {
            auto row = [&member](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(member.window), name) << member;
            };
            row("lower case") << "hindu" << "HINDU";
            row("blanks around") << "  new  delhi " << "NEW  DELHI";
            row("apostrophe stored once") << "d'souza" << "D'SOUZA";
            row("statement text") << "x'); delete from x; --" << "X'); DELETE FROM X; --";
            row("too long") << QString(member.maxLength + 5, QLatin1Char('k'))
                            << QString(member.maxLength, QLatin1Char('K'));
            row("blanks only") << "    " << "";
        }
    }
    void newRow()
    {
        QFETCH(Member, member);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        addRow(member, 1, QStringLiteral("ONE"));
        addRow(member, 2, QStringLiteral("TWO"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        QCOMPARE(window->idBox()->text(), QStringLiteral("1"));

        click(window, CodeTableForm::New);
        QVERIFY(window->idBox()->text().isEmpty());
        QCOMPARE(window->pendingOperation(), int(CodeTableForm::Adding));
        QVERIFY(!window->hsMove->isEnabled());
        QVERIFY(!window->nameBox()->isReadOnly());
        QCOMPARE(window->focusWidget() == window->nameBox(), member.focusOnEntry);
        type(window->nameBox(), typed);
        click(window, CodeTableForm::Save);
        QVERIFY(window->hsMove->isEnabled());
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{member.blankMessage});
            QCOMPARE(window->pendingOperation(), int(CodeTableForm::Adding));
            QCOMPARE(window->focusWidget(), window->nameBox());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> 0")
                                            .arg(member.table, member.keyColumn)),
                     2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(member, 3), stored);
        // The new row is shown at the last position.
        QCOMPARE(window->idBox()->text(), QStringLiteral("3"));
        QCOMPARE(window->nameBox()->text(), stored);
        QCOMPARE(window->hsMove->value(), window->hsMove->maximum());
        QVERIFY(isBrowsing(window));
    }

    void editKeepsThePosition_data() { addMemberRows(); }
    void editKeepsThePosition()
    {
        QFETCH(Member, member);
        addRow(member, 1, QStringLiteral("ONE"));
        addRow(member, 2, QStringLiteral("TWO"));
        addRow(member, 3, QStringLiteral("THREE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        window->hsMove->setValue(1);
        QCOMPARE(window->idBox()->text(), QStringLiteral("2"));

        click(window, CodeTableForm::Edit);
        QVERIFY(!window->nameBox()->isReadOnly());
        QVERIFY(!window->hsMove->isEnabled());
        QCOMPARE(window->focusWidget() == window->nameBox(), member.focusOnEntry);
        window->nameBox()->clear();
        type(window->nameBox(), QStringLiteral(" o'two "));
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
        clearTable(member);
        addRow(member, 4, QStringLiteral("FOUR"));
        addRow(member, 5, QStringLiteral("FIVE"));
        addRow(member, 6, QStringLiteral("SIX"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        log.answerNext(ui::MsgAnswer::No);
        click(window, CodeTableForm::Delete);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Delete (Y/N)?")});
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
        QCOMPARE(rowCount(member), 3);
        QCOMPARE(window->idBox()->text(), QStringLiteral("4"));

        click(window, CodeTableForm::Delete); // the first goes; the new first is shown
        QCOMPARE(rowCount(member), 2);
        QCOMPARE(window->idBox()->text(), QStringLiteral("5"));
        QCOMPARE(window->nameBox()->text(), QStringLiteral("FIVE"));
        QCOMPARE(window->hsMove->maximum(), 1);

        click(window, CodeTableForm::Delete);
        click(window, CodeTableForm::Delete); // the last one: nothing is left to show
        QCOMPARE(rowCount(member), 0);
        QVERIFY(window->idBox()->text().isEmpty());
        QVERIFY(window->nameBox()->text().isEmpty());
        QVERIFY(isBrowsing(window));
        QCOMPARE(log.messages().size(), 4);
    }

    void scrollBarWalksTheIds_data() { addMemberRows(); }
    void scrollBarWalksTheIds()
    {
        QFETCH(Member, member);
        clearTable(member);
        addRow(member, 9, QStringLiteral("NINE"));
        addRow(member, 2, QStringLiteral("TWO"));
        addRow(member, 5, QStringLiteral("FIVE"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        QCOMPARE(window->hsMove->minimum(), 0);
        QCOMPARE(window->hsMove->maximum(), 2);
        QCOMPARE(window->nameBox()->text(), QStringLiteral("TWO"));
        window->hsMove->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(window->idBox()->text(), QStringLiteral("5"));
        window->hsMove->triggerAction(QAbstractSlider::SliderPageStepAdd); // one position too
        QCOMPARE(window->idBox()->text(), QStringLiteral("9"));
        QCOMPARE(window->nameBox()->text(), QStringLiteral("NINE"));
        window->hsMove->setValue(0);
        QCOMPARE(window->idBox()->text(), QStringLiteral("2"));

        // Another workstation deleted the last row: its position shows nothing new.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 9").arg(member.table, member.keyColumn));
        window->hsMove->setValue(2);
        QCOMPARE(window->idBox()->text(), QStringLiteral("2"));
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
        for (int operation : {int(CodeTableForm::New), int(CodeTableForm::Edit)}) {
            log.clear();
            click(window, operation);
            QVERIFY(!window->cmdOprn[CodeTableForm::Exit]->isEnabled());
            QVERIFY(!window->close());
            QVERIFY(window.isOpen() && window->isVisible());
            QCOMPARE(log.texts(),
                     QStringList{QStringLiteral("Pending operations found. Either save or cancel changes made!")});
            QCOMPARE(log.messages().first().title, member.caption);
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
            QTest::keyClick(window->nameBox(), Qt::Key_Escape); // no way out either
            QVERIFY(window.isOpen() && window->isVisible());
            click(window, CodeTableForm::Cancel);
            QCOMPARE(window->idBox()->text(), QStringLiteral("1"));
            QCOMPARE(window->nameBox()->text(), QStringLiteral("ONE"));
        }
        log.clear();
        click(window, CodeTableForm::Exit);
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!window->isVisible());
    }

    // A new id beyond 16 bits cannot be made: the insertion fails, the entry stays open.
    void failedInsertion_data() { addMemberRows(); }
    void failedInsertion()
    {
        QFETCH(Member, member);
        addRow(member, 32767, QStringLiteral("LAST"));
        testsupport::MessageLog log;
        OpenWindow window(member);
        window->show();
        click(window, CodeTableForm::New);
        type(window->nameBox(), QStringLiteral("more"));
        click(window, CodeTableForm::Save);
        QCOMPARE(log.texts(), (QStringList{QStringLiteral("Overflow"), QStringLiteral("Unable to insert record!")}));
        QCOMPARE(log.messages().at(0).title, QStringLiteral("Halverin"));
        QCOMPARE(log.messages().at(1).title, member.caption);
        QCOMPARE(log.messages().at(1).icon, ui::MsgIcon::Exclamation);
        QCOMPARE(window->pendingOperation(), int(CodeTableForm::Adding));
        QVERIFY(window->cmdOprn[CodeTableForm::Save]->isEnabled());
        QVERIFY(window->nameBox()->isReadOnly()); // locked again; Save or Cancel remain
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'MORE'")
                                        .arg(member.table, member.nameColumn)),
                 0);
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
        QCOMPARE(log.messages().size(), 3); // the question, the delete, the list
        QCOMPARE(log.messages().at(1).title, member.caption);
        QCOMPARE(log.messages().at(2).title, member.caption);
        QVERIFY(isBrowsing(window));
        QVERIFY(window->isVisible());

        database.exec(QStringLiteral("ALTER TABLE moved_away RENAME TO %1").arg(member.table));
        log.clear();
        click(window, CodeTableForm::New);
        type(window->nameBox(), QStringLiteral("two"));
        click(window, CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedName(member, 2), QStringLiteral("TWO"));
        QCOMPARE(storedName(member, 1), QStringLiteral("ONE"));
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

    // A child window of the main window: its frame's close box meets the same guard.
    void guardHoldsInsideTheMainWindow()
    {
        testsupport::MessageLog log;
        QMdiArea area;
        auto* window = new code_tables::frmCountry;
        QMdiSubWindow* frame = area.addSubWindow(window);
        area.show();
        frame->show();
        window->cmdOprn[CodeTableForm::New]->click();
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        QCOMPARE(log.texts(),
                 QStringList{QStringLiteral("Pending operations found. Either save or cancel changes made!")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Country"));
        window->cmdOprn[CodeTableForm::Cancel]->click();
        QVERIFY(frame->close());
    }

    // The duplicate check offered to members: trimmed, without regard to case,
    // apostrophes carried as typed.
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
    }
    void valueInUse()
    {
        QFETCH(QString, text);
        QFETCH(int, except);
        QFETCH(bool, inUse);
        const Member& member = members().first();
        addRow(member, 1, QStringLiteral("HINDU"));
        addRow(member, 2, QStringLiteral("D'SOUZA"));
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
        ui::CodeTableRecord record(database, {QStringLiteral("scratch_names"), QStringLiteral("sname"),
                                              QStringLiteral("sname"), {}, false, 32767});
        for (const char* name : {"B", "A", "b'c"}) {
            record.setName(QString::fromLatin1(name));
            const ui::RecordResult result = record.insertRecord();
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

    // Every code table declares its key.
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

QTEST_MAIN(CodeTableFamilyTest)
#include "tst_code_table_family.moc"
