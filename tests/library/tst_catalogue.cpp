#include "library/catalogue.h"
#include "library/code_grid_form.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using library::CodeGridForm;
using library::CopyRow;
using library::Title;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

QStringList column(const QString& sql, const QVariantList& params = {})
{
    QStringList values;
    QSqlQuery query = modMain::gcnMain().exec(sql, params);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

CodeGridForm* openGrid(const QString& name)
{
    auto* window = qobject_cast<CodeGridForm*>(ui::WindowRegistry::instance().instanceOf(name));
    if (window)
        window->show();
    return window;
}

void click(CodeGridForm* window, int button)
{
    window->cmdOprn[button]->click();
}

// One title's copies as "naceno=status", in accession-number order.
QStringList copiesOf(int titleId)
{
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT naceno, nstatus FROM BooksInfo WHERE ntitleid = ? ORDER BY length(naceno), naceno"),
        {titleId});
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
    return rows;
}

QVector<CopyRow> numbered(int count)
{
    QVector<CopyRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), 1});
    return rows;
}

void seedCodes()
{
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname, slastname) VALUES (1, 'Anna', 'Smith')"));
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (2, 'Ravi')"));
    exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'Orient')"));
    exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'Fiction')"));
}

// A stored title of the seeded codes with the copies of `code`.
int storeTitle(const QString& code, int copies, const QString& name = QStringLiteral("Malgudi Days"))
{
    Title title(modMain::gcnMain());
    title.TitleText = name;
    title.Category = 1;
    title.Publisher = 1;
    title.Author = {1, 2};
    return title.InsertRecord(code, numbered(copies), copies);
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    void init() { testsupport::resetDatabase(); }

    // The three grid code tables through one script: new, name checks, edit,
    // the pending-close guard, delete refused while a title uses the row, delete.
    void gridFamily_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("duplicate");
        QTest::addColumn<QString>("useSql");
        QTest::newRow("authors") << "frmAuthor" << "Authors" << "sfirstname" << "First name can't be left blank!"
                                 << "Author already entered"
                                 << "INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (1, 2)";
        QTest::newRow("publishers") << "frmPublisher" << "Publishers" << "spubname"
                                    << "Publisher name can't be left blank!" << "Publisher already entered"
                                    << "INSERT INTO Titles (ntitleid, stitle, npubid) VALUES (1, 'T', 2)";
        QTest::newRow("categories") << "frmBookCategory" << "BookCategory" << "scategoryname"
                                    << "Category name can't be left blank!" << "Category already entered"
                                    << "INSERT INTO Titles (ntitleid, stitle, ncategoryid) VALUES (1, 'T', 2)";
    }
    void gridFamily()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, blank);
        QFETCH(QString, duplicate);
        QFETCH(QString, useSql);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        const QString names = QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(nameColumn, table);
        testsupport::MessageLog log;
        QPointer<CodeGridForm> form = openGrid(window);
        QVERIFY(form);

        // New: a blank name is refused, then a name is stored trimmed under id 1.
        click(form, CodeGridForm::New);
        click(form, CodeGridForm::Save);
        QCOMPARE(log.last(), blank);
        QTest::keyClicks(form->nameBox(), QStringLiteral("  Oxford Tales "));
        click(form, CodeGridForm::Save);
        QCOMPARE(column(names), QStringList{QStringLiteral("Oxford Tales")});
        QCOMPARE(form->pendingOperation(), int(CodeGridForm::NothingPending));
        QCOMPARE(form->grid()->model()->rowCount(), 1);

        // A second row; then its name typed in other case with blanks is refused.
        click(form, CodeGridForm::New);
        QTest::keyClicks(form->nameBox(), QStringLiteral("Zeta"));
        click(form, CodeGridForm::Save);
        click(form, CodeGridForm::New);
        QTest::keyClicks(form->nameBox(), QStringLiteral(" oxford TALES"));
        log.clear();
        click(form, CodeGridForm::Save);
        QCOMPARE(log.last(), duplicate);
        QCOMPARE(testsupport::count(count), 2);

        // Closing while adding is refused; Cancel, then it closes.
        QVERIFY(!form->close());
        QCOMPARE(log.last(), QStringLiteral("Pending operations found. Either save or cancel changes made!"));
        click(form, CodeGridForm::Cancel);

        // Picking row 2 shows it as five digits; saving it unchanged passes.
        form->grid()->selectRow(1);
        QCOMPARE(form->idBox()->text(), QStringLiteral("00002"));
        QCOMPARE(form->nameBox()->text(), QStringLiteral("Zeta"));
        click(form, CodeGridForm::Edit);
        QVERIFY(!form->grid()->isEnabled());
        log.clear();
        click(form, CodeGridForm::Save);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(form->pendingOperation(), int(CodeGridForm::NothingPending));

        // Renaming it to the first one's name is refused.
        click(form, CodeGridForm::Edit);
        form->nameBox()->setText(QStringLiteral("OXFORD tales  "));
        click(form, CodeGridForm::Save);
        QCOMPARE(log.last(), duplicate);
        click(form, CodeGridForm::Cancel);

        // While a title uses row 2 it cannot be deleted.
        exec(useSql);
        form->grid()->selectRow(1);
        log.answerNext(ui::MsgAnswer::Yes);
        click(form, CodeGridForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("Error while deleting record."));
        QCOMPARE(testsupport::count(count), 2);

        // Row 1 is unused: deleted, and the list shows one row.
        form->grid()->selectRow(0);
        QCOMPARE(form->idBox()->text(), QStringLiteral("00001"));
        log.answerNext(ui::MsgAnswer::Yes);
        click(form, CodeGridForm::Delete);
        QCOMPARE(column(names), QStringList{QStringLiteral("Zeta")});
        QCOMPARE(form->grid()->model()->rowCount(), 1);
        QVERIFY(form->close());
    }

    // The author's last name is checked on its own; an empty one never matches.
    void authorLastNameCheck()
    {
        seedCodes();
        testsupport::MessageLog log;
        QPointer<CodeGridForm> form = openGrid(QStringLiteral("frmAuthor"));
        QVERIFY(form);
        QLineEdit* lastName = form->fieldBoxes.value(0);
        click(form, CodeGridForm::New);
        QTest::keyClicks(form->nameBox(), QStringLiteral("John"));
        QTest::keyClicks(lastName, QStringLiteral(" smith"));
        click(form, CodeGridForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Key Name exists! Enter Another."));
        lastName->clear();
        click(form, CodeGridForm::Save);
        QCOMPARE(column(QStringLiteral("SELECT COALESCE(slastname, '<null>') FROM Authors WHERE nauthorid = 3")),
                 QStringList{QStringLiteral("<null>")});
        click(form, CodeGridForm::Cancel);
    }

    void accessionNumbers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("seven");
        QTest::newRow("none") << "" << "   7";
        QTest::newRow("one") << "Q" << "Q  7";
        QTest::newRow("two") << "AB" << "AB 7";
        QTest::newRow("three") << "LIB" << "LIB7";
        QTest::newRow("four") << "ABCD" << "ABCD7";
        QTest::newRow("five") << " REFER " << "REFER7";
    }
    // The numbers of a new title, copies added later, and an unchanged
    // re-save that keeps every number and state.
    void accessionNumbers()
    {
        QFETCH(QString, code);
        QFETCH(QString, seven);
        QCOMPARE(library::AccessionNumber(code, QStringLiteral("7")), seven);
        seedCodes();
        const int id = storeTitle(code, 3);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 0 WHERE naceno = ?"),
             {library::AccessionNumber(code, QStringLiteral("2"))});

        // Read back: the copy numbers whatever the code's length.
        Title title(modMain::gcnMain());
        QVERIFY(title.FindTitle(id));
        QString storedCode;
        const QVector<CopyRow> stored = title.StoredCopies(id, &storedCode);
        QCOMPARE(storedCode, code.trimmed());
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[1].number, QStringLiteral("2"));
        QCOMPARE(stored[1].status, 0);

        // Two copies added later continue the numbers; the issued one stays issued.
        const QVector<CopyRow> grid = library::CopyGrid(stored, 5);
        title.UpdateRecord(storedCode, grid, 5);
        auto number = [&code](int copy, int status) {
            return library::AccessionNumber(code, QString::number(copy)) + QLatin1Char('=') + QString::number(status);
        };
        const QStringList expected{number(1, 1), number(2, 0), number(3, 1), number(4, 1), number(5, 1)};
        QCOMPARE(copiesOf(id), expected);

        // Saved again unchanged: nothing moves.
        Title again(modMain::gcnMain());
        QVERIFY(again.FindTitle(id));
        QCOMPARE(again.Author, (QList<int>{1, 2}));
        again.UpdateRecord(storedCode, again.StoredCopies(id), again.Copies);
        QCOMPARE(copiesOf(id), expected);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Titles WHERE ncopies = 5")), 1);
    }

    // A save whose last copy is refused leaves the stored title as it was; a
    // save with fewer copy rows than copies is refused before anything is written.
    void failedSavesLeaveTheTitleWhole()
    {
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 2);
        const QStringList before = copiesOf(id);
        stafftest::refuseInserts(QStringLiteral("BooksInfo"), QStringLiteral("NEW.naceno = 'AB 3'"));

        Title title(modMain::gcnMain());
        QVERIFY(title.FindTitle(id));
        title.TitleText = QStringLiteral("Changed");
        title.Author = {2};
        QVERIFY_THROWS_EXCEPTION(std::exception, title.UpdateRecord(QStringLiteral("AB"), numbered(3), 3));
        QCOMPARE(column(QStringLiteral("SELECT stitle FROM Titles")), QStringList{QStringLiteral("Malgudi Days")});
        QCOMPARE(column(QStringLiteral("SELECT nauthorid FROM TitleAuthor ORDER BY nauthorid")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(copiesOf(id), before);

        // A new title failing at its last copy stores nothing.
        Title fresh(modMain::gcnMain());
        fresh.TitleText = QStringLiteral("Other");
        fresh.Author = {1};
        QVERIFY_THROWS_EXCEPTION(std::exception, fresh.InsertRecord(QStringLiteral("AB"), numbered(3), 3));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Titles")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TitleAuthor")), 2);

        // Copy rows must equal the copy count.
        QVERIFY_THROWS_EXCEPTION(library::CatalogueError, title.UpdateRecord(QStringLiteral("AB"), numbered(2), 3));
        QCOMPARE(column(QStringLiteral("SELECT stitle FROM Titles")), QStringList{QStringLiteral("Malgudi Days")});
    }

    // An accession number already stored for another title is refused whole.
    void accessionNumbersAreUnique()
    {
        seedCodes();
        storeTitle(QStringLiteral("AB"), 2);
        QVERIFY_THROWS_EXCEPTION(std::exception, storeTitle(QStringLiteral(" AB"), 3, QStringLiteral("Second")));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Titles")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BooksInfo")), 2);
    }

    // A title with a copy on loan or missing is kept with everything it has;
    // once every copy is back it goes with its links and copies.
    void deletionRefusedWhileACopyIsOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("issued") << 0;
        QTest::newRow("missing") << 3;
    }
    void deletionRefusedWhileACopyIsOut()
    {
        QFETCH(int, status);
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 2);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = 'AB 2'"), {status});
        Title title(modMain::gcnMain());
        QVERIFY(title.FindTitle(id));
        try {
            title.DeleteRecord();
            QFAIL("deleted");
        } catch (const library::CatalogueError& error) {
            QVERIFY(QString::fromStdString(error.what()).contains(QStringLiteral("on loan or missing")));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BooksInfo")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TitleAuthor")), 2);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 1"));
        title.DeleteRecord();
        for (const char* table : {"Titles", "TitleAuthor", "BooksInfo"})
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    }
};

QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
