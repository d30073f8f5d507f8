#include "library/catalogue.h"
#include "library/copy_loans.h"
#include "library/code_grid_form.h"
#include "library/title_window.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/money.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "program_code_references.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/cell_typing.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/query_plans.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QTableWidget>
#include "platform/ui/lookup_combo.h"
#include "support/heading_checks.h"
#include "support/test_main.h"
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QInputDialog>
#include <QtTest>

namespace tst_catalogue {

using library::CodeGridForm;
using library::CopyRow;
using library::Title;
using library::frmTitle;
using library::frmTitleAce;

namespace {

using programdb::exec;

using programdb::column;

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

frmTitle* openTitles()
{
    auto* window = qobject_cast<frmTitle*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTitle")));
    if (window)
        window->show();
    return window;
}

// Starts a new title and fills the titles window's entry as a user would, up to its Save.
void enterTitle(frmTitle* titles, const QString& code, const QString& name, const QString& copies)
{
    titles->cmdOprn_Click(0);
    QTest::keyClicks(titles->txtAceCode, code);
    titles->txtTitle->setText(name);
    titles->dbcCategory->selectId(1);
    titles->dbcPublisher->selectId(1);
    titles->txtPrice->setText(QStringLiteral("12"));
    titles->txtCopies->setText(copies);
}

// Edits the first title listed, adds `more` copies and opens the copies
// window, as a user does.
QPointer<frmTitleAce> addCopies(frmTitle* titles, const QString& more)
{
    titles->flxTitle->selectRow(0);
    titles->cmdOprn_Click(1);
    titles->txtPrice->setText(QStringLiteral("12"));
    titles->AddCopies(more);
    titles->cmdOprn_Click(3);
    return titles->aceWindow();
}

// Cancels any entry and closes the titles window; false where it would not close.
bool leaveTitles(frmTitle* titles)
{
    titles->cmdOprn_Click(4);
    return titles->close();
}

// Types a copy's number into the copies window's editor of the row, in
// place of the number shown; false where no editor opens.
bool typeCopyNumber(frmTitleAce* ace, int row, const QString& number)
{
    QTableWidget* grid = ace->flxAce;
    grid->setCurrentCell(row, frmTitleAce::NumberColumn);
    grid->editItem(grid->item(row, frmTitleAce::NumberColumn));
    QLineEdit* editor = nullptr;
    for (QLineEdit* box : grid->findChildren<QLineEdit*>())
        if (box->isVisible())
            editor = box;
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, number);
    return true;
}

QStringList column(const QTableWidget* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // The three grid code tables through one script: new, name checks, edit,
    // the pending-close guard, delete refused while a title uses the row (the
    // message saying so), delete.
    void gridFamily_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("duplicate");
        QTest::addColumn<QString>("useSql");
        QTest::addColumn<QString>("code");
        QTest::newRow("authors") << "frmAuthor" << "Authors" << "sfirstname" << "First name can't be left blank!"
                                 << "Author already entered"
                                 << "INSERT INTO Titles (ntitleid, stitle) VALUES (1, 'T');"
                                    "INSERT INTO TitleAuthor (ntitleid, nauthorid) VALUES (1, 2)"
                                 << "author";
        QTest::newRow("publishers") << "frmPublisher" << "Publishers" << "spubname"
                                    << "Publisher name can't be left blank!" << "Publisher already entered"
                                    << "INSERT INTO Titles (ntitleid, stitle, npubid) VALUES (1, 'T', 2)" << "publisher";
        QTest::newRow("categories") << "frmBookCategory" << "BookCategory" << "scategoryname"
                                    << "Category name can't be left blank!" << "Category already entered"
                                    << "INSERT INTO Titles (ntitleid, stitle, ncategoryid) VALUES (1, 'T', 2)"
                                    << "book category";
    }
    void gridFamily()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        QFETCH(QString, blank);
        QFETCH(QString, duplicate);
        QFETCH(QString, useSql);
        QFETCH(QString, code);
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
        QCOMPARE(form->pendingOperation(), CodeGridForm::NothingPending);
        QCOMPARE(form->grid()->model()->rowCount(), 1);
        // The list shows its headings whole.
        const QStringList cut = testsupport::cutHeadings(form->grid());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));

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
        QCOMPARE(form->pendingOperation(), CodeGridForm::NothingPending);

        // Renaming it to the first one's name is refused.
        click(form, CodeGridForm::Edit);
        form->nameBox()->setText(QStringLiteral("OXFORD tales  "));
        click(form, CodeGridForm::Save);
        QCOMPARE(log.last(), duplicate);
        click(form, CodeGridForm::Cancel);

        // While a title uses row 2 it cannot be deleted.
        for (const QString& statement : useSql.split(QLatin1Char(';')))
            exec(statement);
        form->grid()->selectRow(1);
        log.answerNext(ui::MsgAnswer::Yes);
        click(form, CodeGridForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("Error while deleting record.\nThe %1 \"Zeta\" is used by titles: T: it cannot be "
                                            "deleted.")
                                 .arg(code));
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

    // A null character pasted into a name never reaches the database (on
    // PostgreSQL it ended the program): the name is stored and compared without it.
    void nullCharacterInANameIsLeftOut()
    {
        testsupport::MessageLog log;
        QPointer<CodeGridForm> form = openGrid(QStringLiteral("frmAuthor"));
        QVERIFY(form);
        click(form, CodeGridForm::New);
        form->nameBox()->setText(QStringLiteral("Ox") + QChar(0) + QStringLiteral("ford"));
        click(form, CodeGridForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
        QCOMPARE(column(QStringLiteral("SELECT sfirstname FROM Authors")), QStringList{QStringLiteral("Oxford")});
        click(form, CodeGridForm::New);
        form->nameBox()->setText(QStringLiteral("Oxford") + QChar(0));
        click(form, CodeGridForm::Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Author already entered")});
        click(form, CodeGridForm::Cancel);
        QVERIFY(form->close());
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
        const QVector<CopyRow> grid = library::CopyGrid(modMain::gcnMain(), storedCode, stored, 5);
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
        // The database's refusal reaches the user as the class's own text,
        // then the database's reason.
        try {
            title.UpdateRecord(QStringLiteral("AB"), numbered(3), 3);
            QFAIL("the update was not refused");
        } catch (const library::CatalogueError& error) {
            const QString told = QString::fromStdString(error.what());
            QVERIFY2(told.startsWith(QStringLiteral("Unable to update record.\n")) && told.contains(QStringLiteral("no new rows")),
                     qPrintable(told));
            QCOMPARE(error.source(), QStringLiteral("Title Class"));
        }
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

        // A deletion the database refuses: "Error while deleting record." and
        // why, the title kept.
        stafftest::refuseDeletes(QStringLiteral("Titles"));
        try {
            title.DeleteRecord();
            QFAIL("the deletion was not refused");
        } catch (const library::CatalogueError& error) {
            const QString told = QString::fromStdString(error.what());
            QVERIFY2(told.startsWith(QStringLiteral("Error while deleting record.\n")) && told.contains(QStringLiteral("no deletions")),
                     qPrintable(told));
        }
        QCOMPARE(copiesOf(id), before);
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

    // A title with a copy on loan or missing, or a copy whose loans are on
    // record, is kept with everything it has; once every copy is back and no
    // loan names one it goes with its links and copies.
    void deletionRefusedWhileACopyIsOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("loan");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("issued") << 0 << QString() << QStringLiteral("on loan or missing");
        QTest::newRow("missing") << 3 << QString() << QStringLiteral("on loan or missing");
        QTest::newRow("returned") << 1 << QStringLiteral("R") << QStringLiteral("has loans on record");
    }
    void deletionRefusedWhileACopyIsOut()
    {
        QFETCH(int, status);
        QFETCH(QString, loan);
        QFETCH(QString, refusal);
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 2);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = 'AB 2'"), {status});
        if (!loan.isEmpty())
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus) VALUES (1, '1001', 'AB 2', ?)"), {loan});
        Title title(modMain::gcnMain());
        QVERIFY(title.FindTitle(id));
        try {
            title.DeleteRecord();
            QFAIL("deleted");
        } catch (const library::CatalogueError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(refusal), error.what());
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BooksInfo")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TitleAuthor")), 2);
        exec(QStringLiteral("DELETE FROM IssueBook"));
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 1"));
        title.DeleteRecord();
        for (const char* table : {"Titles", "TitleAuthor", "BooksInfo"})
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    }
    // A new title through both windows, then copies added later while one is
    // on loan: the loaned copy cannot be edited and keeps its state.
    void titleThroughTheAccessionWindow()
    {
        seedCodes();
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        enterTitle(titles, QStringLiteral("ab"), QStringLiteral("Malgudi Days"), QStringLiteral("3"));
        titles->AddAuthor(2);
        titles->AddAuthor(1);
        titles->AddAuthor(2);
        titles->cmdOprn_Click(3);
        QPointer<frmTitleAce> ace = titles->aceWindow();
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "2", "3"}));
        QCOMPARE(ace->lblAuthor->text(), QStringLiteral("Ravi  & Anna Smith"));
        // The copies' numbers, typed in the last shown column, stand whole in
        // the window under its word of the heading "Accession Number", read
        // across the code's column and theirs.
        const auto heading = [&](int column) {
            const QAbstractItemModel* model = ace->flxAce->model();
            const auto alignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            return std::pair{model->headerData(column, Qt::Horizontal).toString(), alignment & Qt::AlignHorizontal_Mask};
        };
        QCOMPARE(heading(1), std::pair(QStringLiteral("Accession"), Qt::Alignment(Qt::AlignRight)));
        QCOMPARE(heading(2), std::pair(QStringLiteral("Number"), Qt::Alignment(Qt::AlignLeft)));
        QVERIFY(QTest::qWaitForWindowExposed(ace));
        QVERIFY(ace->flxAce->columnViewportPosition(2) + ace->flxAce->columnWidth(2) <= ace->flxAce->viewport()->width());
        ace->flxAce->item(2, 2)->setText(QStringLiteral("12"));
        ace->cmdSave_Click();
        QVERIFY(log.messages().isEmpty());
        QTRY_VERIFY(!ace);
        QCOMPARE(titles->intOprn, ui::EntryMode::Browsing);
        QCOMPARE(copiesOf(1), (QStringList{"AB 1=1", "AB 2=1", "AB 12=1"}));
        QCOMPARE(column(QStringLiteral("SELECT nauthorid FROM TitleAuthor ORDER BY nauthorid")),
                 (QStringList{"1", "2"}));

        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 0 WHERE naceno = 'AB 2'"));
        titles->flxTitle->selectRow(0);
        QCOMPARE(titles->txtAceCode->text(), QStringLiteral("AB"));
        QCOMPARE(titles->txtTitleID->text(), QStringLiteral("00001"));
        titles->cmdOprn_Click(1);
        titles->AddCopies(QStringLiteral("2"));
        titles->cmdOprn_Click(3);
        ace = titles->aceWindow();
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "2", "12", "13", "14"}));
        QCOMPARE(column(ace->flxAce, 3), (QStringList{"1", "0", "1", "1", "1"}));

        // The editor opened on an available copy's number closes when the
        // loaned copy's row becomes current, which says why and offers none.
        ace->flxAce->setCurrentCell(0, 2);
        ace->flxAce->editItem(ace->flxAce->item(0, 2));
        QTRY_COMPARE(ace->flxAce->findChildren<QLineEdit*>().size(), 1);
        ace->flxAce->setCurrentCell(1, 2);
        QCOMPARE(log.last(), QStringLiteral("Book may not be available"));
        QTRY_COMPARE(ace->flxAce->findChildren<QLineEdit*>().size(), 0);
        QVERIFY(!(ace->flxAce->item(1, 2)->flags() & Qt::ItemIsEditable));
        ace->cmdSave_Click();
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(1), (QStringList{"AB 1=1", "AB 2=0", "AB 12=1", "AB 13=1", "AB 14=1"}));
    }

    // Copies an earlier release deleted while loans named them: the copies
    // window numbers new copies past every number a loan names, by its copy
    // or by the accession number a returned loan keeps of a copy gone, so
    // that no new copy takes an old loan; numbers nothing names (deleted
    // copies noted) are given.
    void newCopiesPassOverNumbersLoansName()
    {
        seedCodes();
        storeTitle(QStringLiteral("CD"), 1);
        testsupport::writeAsEarlierRelease(QStringLiteral("IssueBook"),
                                           QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus, nfineamt) VALUES "
                                                          "(1, '1001', 'CD 2', 'R', 0), (2, '1002', 'cd 3  ', 'R', 0), "
                                                          "(3, '1003', 'EF 1', 'R', 0)"));
        exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, sGoneCopy, cstatus, nfineamt) "
                            "VALUES (4, '1004', NULL, 'CD 5', 'R', 0)"));
        exec(QStringLiteral("INSERT INTO EarlierGoneCodes (sCodeTable, sCodeKey) VALUES ('booksinfo', 'CD 6'), "
                            "('booksinfo', 'CD 7')"));
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace = addCopies(titles, QStringLiteral("2"));
        QVERIFY2(ace, qPrintable(log.last()));
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "6", "7"}));
        ace->cmdSave_Click();
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(1), (QStringList{"CD 1=1", "CD 6=1", "CD 7=1"}));

        enterTitle(titles, QStringLiteral("EF"), QStringLiteral("The Guide"), QStringLiteral("2"));
        titles->AddAuthor(1);
        titles->cmdOprn_Click(3);
        ace = titles->aceWindow();
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"2", "3"}));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(leaveTitles(titles));
    }

    // New copies are numbered on from the largest number after the title's
    // code that a copy of any title holds or a loan names, however the code
    // ends; each table is searched through its index on that code.
    void newCopiesRunOnFromTheLargestNumberAfterTheirCode_data()
    {
        QTest::addColumn<QString>("stored"); // the code of a title stored with `copies`
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("loaned"); // what a returned loan of a gone copy names
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("next");
        QTest::newRow("into another title's numbers") << "TFA1" << 2 << "EF 9" << "TFA" << 13;
        QTest::newRow("a code ending in digits") << "TFA1" << 5 << "tfa17 " << "TFA1" << 8;
        QTest::newRow("a short code ending in digits") << "A1" << 3 << "a1 7" << "A1" << 8;
    }
    void newCopiesRunOnFromTheLargestNumberAfterTheirCode()
    {
        QFETCH(QString, stored);
        QFETCH(int, copies);
        QFETCH(QString, loaned);
        QFETCH(QString, code);
        QFETCH(int, next);
        seedCodes();
        storeTitle(stored, copies);
        testsupport::writeAsEarlierRelease(
            QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus, nfineamt) VALUES (1, '1001', ?, 'R', 0)"),
            {loaned});
        const QVector<CopyRow> grid = library::CopyGrid(modMain::gcnMain(), code, {}, 2);
        QCOMPARE(grid.size(), 2);
        QCOMPARE(grid.first().number, QString::number(next));
        const QStringList plan = testsupport::planLines(library::largestCopyNumberQuery(code), true);
        for (const auto& [table, alias] : {std::pair{"BooksInfo", "b"}, {"IssueBook", "i"}, {"IssueBook", "g"}})
            QVERIFY2(testsupport::lineWalking(plan, QLatin1String(table), QLatin1String(alias)).isEmpty(),
                     qPrintable(plan.join(QLatin1Char('\n'))));
    }

    // The copies question and the reports button show their dialogs the
    // program's one way, which a test answers: the copies typed are added.
    void titleDialogsShownTheProgramsWay()
    {
        seedCodes();
        storeTitle(QStringLiteral("AB"), 3);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QStringList shown;
        QPointer<QDialog> reports;
        ui::setModalRunner([&](QDialog* dialog) {
            if (auto* question = qobject_cast<QInputDialog*>(dialog)) {
                shown << question->labelText();
                question->setTextValue(QStringLiteral("2"));
                return int(QDialog::Accepted);
            }
            shown << QString::fromLatin1(dialog->metaObject()->className());
            reports = dialog;
            dialog->show();
            return 0;
        });
        titles->cmdrptBooks->click();
        titles->flxTitle->selectRow(0);
        titles->cmdOprn_Click(1);
        titles->cmdCopies->click();
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
        QCOMPARE(shown, (QStringList{QStringLiteral("library::frmbookrpt"), QStringLiteral("Enter Additional No:of Copies")}));
        QCOMPARE(titles->txtCopies->text(), QStringLiteral("5"));
        QVERIFY(log.messages().isEmpty());
        if (reports)
            reports->close();
        QVERIFY(leaveTitles(titles));
    }

    // The accession window's own refusals and the removal of surplus copies.
    void accessionWindowRules()
    {
        seedCodes();
        const int id = storeTitle(QStringLiteral("MAT"), 4);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 3 WHERE naceno = 'MAT4'"));
        exec(QStringLiteral("UPDATE Titles SET ncopies = 3, nprice = 5"));
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        titles->flxTitle->selectRow(0);
        titles->cmdOprn_Click(1);
        titles->cmdOprn_Click(3);
        QCOMPARE(log.last(), QStringLiteral("Delete Copies"));
        QPointer<frmTitleAce> ace = titles->aceWindow();
        QVERIFY(ace);
        ace->cmdSave_Click();
        QCOMPARE(log.last(), QStringLiteral("Delete Copies and Try Again!!!"));
        ace->flxAce->setCurrentCell(3, 0);
        ace->RemoveCopy(); // missing: stays
        QCOMPARE(ace->flxAce->rowCount(), 4);
        ace->flxAce->setCurrentCell(1, 0);
        ace->RemoveCopy();
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "3", "4"}));
        ace->RemoveCopy(); // no longer more rows than copies
        QCOMPARE(ace->flxAce->rowCount(), 3);
        ace->flxAce->item(1, 2)->setText(QStringLiteral("01"));
        ace->cmdSave_Click();
        QCOMPARE(log.last(), QStringLiteral("Check Repeating numbers"));
        ace->flxAce->item(1, 2)->setText(QStringLiteral("7"));
        ace->cmdSave_Click();
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(id), (QStringList{"MAT1=1", "MAT4=3", "MAT7=1"}));
    }

    // Ctrl+Down and Ctrl+Up in the number editor move the current row, the
    // editor following onto copies on the shelf; other keys move nothing.
    void accessionEditorMovesWithCtrlArrows()
    {
        seedCodes();
        storeTitle(QStringLiteral("MAT"), 4);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 0 WHERE naceno = 'MAT3'"));
        exec(QStringLiteral("UPDATE Titles SET nprice = 5"));
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        titles->flxTitle->selectRow(0);
        titles->cmdOprn_Click(1);
        titles->cmdOprn_Click(3);
        QPointer<frmTitleAce> ace = titles->aceWindow();
        QVERIFY(ace);
        QTableWidget* grid = ace->flxAce;
        const auto editor = [grid]() -> QLineEdit* {
            for (QLineEdit* box : grid->findChildren<QLineEdit*>())
                if (box->isVisible())
                    return box;
            return nullptr;
        };
        grid->setCurrentCell(0, 2);
        grid->editItem(grid->item(0, 2));
        QTRY_VERIFY(editor());

        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } stayingKeys[] = {{Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                           {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Return, Qt::ControlModifier},
                           {Qt::Key_Up, Qt::ControlModifier},   {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier}};
        for (const auto& press : stayingKeys) {
            QTest::keyClick(editor(), press.key, press.modifiers);
            QCOMPARE(grid->currentRow(), 0);
            QVERIFY(editor());
        }

        QTest::keyClicks(editor(), QStringLiteral("7"));
        QTest::keyClick(editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 2);
        QTRY_VERIFY(editor());
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("7"));
        QTest::keyClicks(editor(), QStringLiteral("8"));
        QTest::keyClick(editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(log.last(), QStringLiteral("Book may not be available"));
        QTRY_VERIFY(!editor());
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("8"));
        QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("3"));

        grid->setCurrentCell(3, 2);
        grid->editItem(grid->item(3, 2));
        QTRY_VERIFY(editor());
        QTest::keyClick(editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 3);
        QVERIFY(editor());
        ace->cmdCancel->click();
        QTRY_VERIFY(!ace);
        QVERIFY(leaveTitles(titles));
    }

    // The Save button's checks, in its order, each stopping before the accession window.
    void titleChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << "XY" << "" << "12" << "2" << "Enter Book Title!";
        QTest::newRow("name in use") << "XY" << " malgudi DAYS " << "12" << "2" << "Book with this TitleName already entered";
        QTest::newRow("code in use") << "a" << "Other" << "12" << "2" << "Accession Code already entered";
        QTest::newRow("code with a wildcard") << "_B" << "Other" << "12" << "2" << "";
        QTest::newRow("no price") << "XY" << "Other" << "0" << "2" << "Price Must be greater than Zero!";
        QTest::newRow("no copies") << "XY" << "Other" << "12" << "0" << "Invalid No: of Copies";
    }
    void titleChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, copies);
        QFETCH(QString, message);
        seedCodes();
        storeTitle(QStringLiteral("AB"), 1);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        enterTitle(titles, code, name, copies);
        titles->txtPrice->setText(price);
        titles->cmdOprn_Click(3);
        QCOMPARE(log.last(), message);
        QCOMPARE(titles->aceWindow() != nullptr, message.isEmpty());
        QVERIFY(leaveTitles(titles));
    }

    // A title's name is taken whoever wrote it: one saved here (whose key the save
    // keeps, also through a rename), one written without a key or with blanks
    // around it; an accession code is taken by any copy whose number begins with
    // it, whatever the case, and by no other.
    void takenNamesAndCodes_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("taken");
        QTest::newRow("saved name") << "malgudi  days" << false << false;
        QTest::newRow("saved name, other case and accents") << "SWÄMI" << false << true;
        QTest::newRow("name before the rename") << "Malgudi Days" << false << false;
        QTest::newRow("name written without a key") << "the guide" << false << true;
        QTest::newRow("name written with blanks") << "Waiting" << false << true;
        QTest::newRow("code of a saved title") << "ab" << true << true;
        QTest::newRow("code a number begins with") << "ABZ" << true << true;
        QTest::newRow("code past the numbers") << "AC" << true << false;
        QTest::newRow("code longer than any number") << "ABZ99" << true << false;
    }
    void takenNamesAndCodes()
    {
        QFETCH(QString, asked);
        QFETCH(bool, code);
        QFETCH(bool, taken);
        testsupport::resetSharedDatabase();
        seedCodes();
        db::Database& database = modMain::gcnMain();
        Title renamed(database);
        QVERIFY(renamed.FindTitle(storeTitle(QStringLiteral("AB"), 1)));
        renamed.TitleText = QStringLiteral("Swami");
        QString stored;
        renamed.UpdateRecord(QStringLiteral("AB"), renamed.StoredCopies(renamed.TitleId, &stored), 1);
        exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (50, 'The Guide', 1), (51, '  Waiting ', 1)"));
        exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus) VALUES ('ABZ1', 50, 1)"));
        QCOMPARE(code ? library::AccessionCodeInUse(database, asked, 0) : library::TitleNameInUse(database, asked, 0), taken);
        // A title is never taken by itself.
        QVERIFY(!library::TitleNameInUse(database, QStringLiteral("Swami"), renamed.TitleId));
    }

    // An author or a publisher is deleted and a title naming it saved at two
    // workstations at once: whichever comes second is refused, and no title
    // is left naming a deleted code.
    void codeDeletedWhileATitleIsSaved_data()
    {
        QTest::addColumn<bool>("publisher");
        QTest::addColumn<bool>("deletionFirst");
        QTest::newRow("author, deletion first") << false << true;
        QTest::newRow("author, title first") << false << false;
        QTest::newRow("publisher, deletion first") << true << true;
        QTest::newRow("publisher, title first") << true << false;
    }
    void codeDeletedWhileATitleIsSaved()
    {
        QFETCH(bool, publisher);
        QFETCH(bool, deletionFirst);
        testsupport::resetSharedDatabase();
        seedCodes();
        const std::function<void()> save = [] { storeTitle(QStringLiteral("AB"), 1); };
        const std::function<void()> remove = [publisher] {
            library::GridCodeRecord codes(modMain::gcnMain(),
                                          publisher ? library::publisherSettings() : library::authorSettings());
            codes.DeleteRecord(1);
        };
        const QString second = testsupport::saveWhileAnotherSaves(deletionFirst ? remove : save,
                                                                  deletionFirst ? save : remove);
        QVERIFY(!second.isEmpty());
        const QString codes = publisher ? QStringLiteral("SELECT count(*) FROM Publishers WHERE npubid = 1")
                                        : QStringLiteral("SELECT count(*) FROM Authors WHERE nauthorid = 1");
        const QString naming = publisher ? QStringLiteral("SELECT count(*) FROM Titles WHERE npubid = 1")
                                         : QStringLiteral("SELECT count(*) FROM TitleAuthor WHERE nauthorid = 1");
        QCOMPARE(testsupport::count(codes), deletionFirst ? 0 : 1);
        QCOMPARE(testsupport::count(naming), deletionFirst ? 0 : 1);
        if (deletionFirst)
            QVERIFY2(second.contains(QStringLiteral("was deleted: ")), qPrintable(second));
    }

    // The copies list pages through the titles in name order: an index of
    // Titles holds them in that order, so a page reads its titles from the
    // index instead of sorting every title.
    void titlesNameOrderIsAnIndexOrder()
    {
        db::Database& database = modMain::gcnMain();
        const bool server = testsupport::onPostgres();
        const QString probe =
            QStringLiteral("SELECT ntitleid FROM Titles ORDER BY %1 LIMIT 20")
                .arg(database.dialect().nameOrder(QStringLiteral("Titles.stitle"), Qt::AscendingOrder,
                                                  QStringLiteral("Titles.stitlekey")));
        if (server)
            exec(QStringLiteral("SET enable_sort = off"));
        const db::QueryRows rows =
            database.readAll((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + probe);
        if (server)
            exec(QStringLiteral("RESET enable_sort"));
        QStringList plan;
        for (const QVariantList& row : rows.rows)
            plan << row.constLast().toString();
        const QString text = plan.join(QLatin1Char(' '));
        QVERIFY2(text.contains(QLatin1String("ix_titles_name_order")) && !text.contains(QLatin1String("TEMP B-TREE"))
                     && !text.contains(QLatin1String("Sort")),
                 qPrintable(text));
    }

    // On a new school's empty code tables each list says where its entries are
    // made; an author added meanwhile is offered at once.
    void titleNeedsItsCodesFirst()
    {
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QCOMPARE(titles->dbcAuthor->placeholderText(),
                 QStringLiteral("There is no author yet: add one under Library, Authors."));
        QCOMPARE(titles->dbcCategory->placeholderText(),
                 QStringLiteral("There is no book category yet: add one under Library, Book Category."));
        QCOMPARE(titles->dbcPublisher->placeholderText(),
                 QStringLiteral("There is no publisher yet: add one under Library, Publishers."));
        enterTitle(titles, QStringLiteral("XY"), QStringLiteral("Other"), QStringLiteral("2"));
        titles->cmdOprn_Click(3);
        QCOMPARE(log.last(), QStringLiteral("Select Category!\nThere is no book category yet: add one under Library, Book Category."));
        exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'Fiction')"));
        modMain::gcnMain().announceChange(QStringLiteral("BookCategory"));
        QCOMPARE(titles->dbcCategory->placeholderText(), QString());
        titles->dbcCategory->selectId(1);
        titles->cmdOprn_Click(3);
        QCOMPARE(log.last(), QStringLiteral("Select Publisher!\nThere is no publisher yet: add one under Library, Publishers."));
        exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (1, 'Ravi')"));
        modMain::gcnMain().announceChange(QStringLiteral("Authors"));
        QCOMPARE(titles->dbcAuthor->count(), 1);
        QCOMPARE(titles->dbcAuthor->placeholderText(), QString());
        QVERIFY(leaveTitles(titles));
    }

    void titleStoredMeanwhile_data()
    {
        QTest::addColumn<QString>("otherCode");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<QString>("message");
        QTest::newRow("same name") << "XY" << "MALGUDI DAYS" << "Book with this TitleName already entered";
        QTest::newRow("same code") << "AB" << "Swami" << "Accession Code already entered";
    }

    // Another workstation stores a title of the same name or code while this
    // one saves through the accession window: this one is told as Save tells
    // it, and only the other's title is stored.
    void titleStoredMeanwhile()
    {
        QFETCH(QString, otherCode);
        QFETCH(QString, otherName);
        QFETCH(QString, message);
        testsupport::resetSharedDatabase();
        seedCodes();
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        {
            testsupport::HeldTransaction other([&] { storeTitle(otherCode, 1, otherName); }, 1000);
            enterTitle(titles, QStringLiteral("ab"), QStringLiteral("Malgudi Days"), QStringLiteral("3"));
            titles->cmdOprn_Click(3);
            QPointer<frmTitleAce> ace = titles->aceWindow();
            QVERIFY(ace);
            ace->cmdSave_Click();
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(column(QStringLiteral("SELECT stitle FROM Titles")), QStringList{otherName});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BooksInfo")), 1);
        QVERIFY(leaveTitles(titles));
    }

    // The price and copies boxes store the number typed or refuse it with
    // why: a text that is no number, or one beyond what the column holds,
    // never reaches the database as no price or a number cut short.
    void titlePrices_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString notAnAmount = QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.");
        const QString notANumber = QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.");
        QTest::newRow("plain") << "txtPrice" << "19.99" << "" << "19.99";
        QTest::newRow("more decimals") << "txtPrice" << "12.345" << "" << "12.35";
        QTest::newRow("grouped") << "txtPrice" << "1,200.50" << "" << "1200.50";
        QTest::newRow("grouped millions") << "txtPrice" << "1,250,000.50" << "" << "1250000.50";
        QTest::newRow("two points") << "txtPrice" << "12.50.0" << notAnAmount.arg("12.50.0") << "";
        QTest::newRow("letters after") << "txtPrice" << "12abc" << notAnAmount.arg("12abc") << "";
        QTest::newRow("pasted date") << "txtPrice" << "12/05/2025" << notAnAmount.arg("12/05/2025") << "";
        QTest::newRow("impossible date") << "txtPrice" << "31/02/2025" << notAnAmount.arg("31/02/2025") << "";
        QTest::newRow("negative") << "txtPrice" << "-5" << "Price Must be greater than Zero!" << "";
        QTest::newRow("blank") << "txtPrice" << "" << "Price Must be greater than Zero!" << "";
        QTest::newRow("beyond the column")
            << "txtPrice" << "12345678901"
            << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99." << "";
        QTest::newRow("seventeen digits")
            << "txtPrice" << "12345678901234567"
            << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99." << "";
        // A grouped number of copies would be a million rows of accession numbers: left out.
        QTest::newRow("copies") << "txtCopies" << "3" << "" << "3";
        QTest::newRow("copies, two points") << "txtCopies" << "12.50.0" << notANumber.arg("12.50.0") << "";
        QTest::newRow("copies, date") << "txtCopies" << "31/02/2025" << notANumber.arg("31/02/2025") << "";
        QTest::newRow("copies, negative") << "txtCopies" << "-5" << "Invalid No: of Copies" << "";
        QTest::newRow("copies, blank") << "txtCopies" << "" << "Invalid No: of Copies" << "";
        QTest::newRow("copies, seventeen digits")
            << "txtCopies" << "12345678901234567"
            << "The number entered is out of range: the field holds numbers from 1 to 2147483647." << "";
    }
    void titlePrices()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        seedCodes();
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        enterTitle(titles, QStringLiteral("PR"), QStringLiteral("Priced"), QStringLiteral("1"));
        QLineEdit* edit = box == QLatin1String("txtCopies") ? titles->txtCopies : titles->txtPrice;
        edit->setText(typed);
        titles->cmdOprn_Click(3);
        QPointer<frmTitleAce> ace = titles->aceWindow();
        if (!message.isEmpty()) {
            QCOMPARE(log.last(), message);
            QVERIFY(!ace);
            QVERIFY(leaveTitles(titles));
            return;
        }
        QVERIFY(ace);
        ace->cmdSave_Click();
        QVERIFY(log.messages().isEmpty());
        QTRY_VERIFY(!ace);
        const QVariant value = modMain::gcnMain().scalar(
            QStringLiteral("SELECT %1 FROM Titles WHERE stitle = 'Priced'").arg(edit == titles->txtCopies ? "ncopies" : "nprice"));
        QCOMPARE(edit == titles->txtCopies ? QString::number(value.toInt()) : platform::Money::fromValue(value).toString(),
                 stored);
        QVERIFY(titles->close());
    }

    // Deleting a title with a copy out is refused in the window with the reason.
    void titleWindowRefusesDeletionWhileACopyIsOut()
    {
        seedCodes();
        storeTitle(QStringLiteral("AB"), 2);
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = 0 WHERE naceno = 'AB 1'"));
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        titles->flxTitle->selectRow(0);
        log.answerNext(ui::MsgAnswer::Yes);
        titles->cmdOprn_Click(2);
        QVERIFY(log.last().contains(QStringLiteral("on loan or missing")));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BooksInfo")), 2);
        QCOMPARE(titles->txtTitleID->text(), QStringLiteral("00001"));
    }

    // A title naming an author gone under an earlier release shows him by his
    // key, after the others, and saved again untouched keeps him as he stands.
    void titleKeepsAnAuthorGoneUnderAnEarlierRelease()
    {
        seedCodes();
        exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (3, 'Zoe')"));
        Title title(modMain::gcnMain());
        title.TitleText = QStringLiteral("Malgudi Days");
        title.Category = 1;
        title.Publisher = 1;
        title.Author = {1, 2, 3};
        title.Price = platform::Money::fromValue(12);
        title.InsertRecord(QStringLiteral("AB"), numbered(1), 1);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Authors"), QStringLiteral("nauthorid = 2"));
        testsupport::MessageLog log;
        // A window left open by another test would show its title still.
        delete ui::WindowRegistry::instance().openInstance(QStringLiteral("frmTitle"));
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        titles->flxTitle->selectRow(0);
        QCOMPARE(column(titles->flxAuthor, 0), (QStringList{"1", "3", "2", ""}));
        QCOMPARE(column(titles->flxAuthor, 1).at(2), db::goneCodeName(QStringLiteral("Authors"), 2));
        titles->cmdOprn_Click(1);
        titles->cmdOprn_Click(3);
        QPointer<frmTitleAce> ace = titles->aceWindow();
        QVERIFY2(ace, qPrintable(log.texts().join(QLatin1Char('\n'))));
        ace->cmdSave_Click();
        QTRY_VERIFY(!ace);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TitleAuthor WHERE ntitleid = 1")), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TitleAuthor WHERE nauthorid = 2")), 1);
        QVERIFY(titles->close());
    }

    // The list of rows naming deleted entries takes a gone title's copies
    // out only as the title window removes a copy: from the shelf, while no
    // loan names it, refused otherwise in the window's words; given another
    // title instead, they count among its copies.
    void copiesOfAGoneTitle_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("lent");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("on the shelf") << 1 << false << QString();
        QTest::newRow("missing") << 3 << false << "Copy AB 2 is on loan or missing and cannot be removed.";
        QTest::newRow("lent before") << 1 << true << "Copy AB 2 has loans on record and cannot be removed.";
    }
    void copiesOfAGoneTitle()
    {
        QFETCH(int, status);
        QFETCH(bool, lent);
        QFETCH(QString, refusal);
        seedCodes();
        storeTitle(QStringLiteral("AB"), 2);
        storeTitle(QStringLiteral("CD"), 1, QStringLiteral("Swami and Friends"));
        exec(QStringLiteral("UPDATE BooksInfo SET nstatus = ? WHERE naceno = 'AB 2'"), {status});
        if (lent)
            exec(QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, naceno, cstatus, nfineamt) "
                                "VALUES (1, '1001', 'AB 2', 'R', 4)"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Titles"), QStringLiteral("ntitleid = 1"));
        db::scanOrphanRows(modMain::gcnMain());
        db::OrphanRows copies;
        for (const db::OrphanRows& group : db::listedOrphanRows(modMain::gcnMain()))
            if (group.table.compare(QLatin1String("BooksInfo"), Qt::CaseInsensitive) == 0)
                copies = group;
        QCOMPARE(copies.rows, 2);
        QCOMPARE(testsupport::refusalOf([&] { db::takeOutOrphanRows(modMain::gcnMain(), copies); }), refusal);
        QCOMPARE(copiesOf(1).size(), refusal.isEmpty() ? 0 : 2);
        if (refusal.isEmpty())
            return;
        QCOMPARE(db::giveOrphanRows(modMain::gcnMain(), copies, 2), 2);
        QCOMPARE(copiesOf(2).size(), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT ncopies FROM Titles WHERE ntitleid = 2")), 3);
    }

    // A title keeps a category and a publisher, as its window does: the list
    // gives it another in place of a gone one, and never leaves it without.
    void titleKeepsACategoryAndAPublisher()
    {
        seedCodes();
        storeTitle(QStringLiteral("AB"), 1);
        exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (2, 'Poetry')"));
        exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (2, 'Rupa')"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("BookCategory"), QStringLiteral("ncategoryid = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Publishers"), QStringLiteral("npubid = 1"));
        db::scanOrphanRows(modMain::gcnMain());
        const QVector<db::OrphanRows> groups = db::listedOrphanRows(modMain::gcnMain());
        QCOMPARE(groups.size(), 2);
        for (const db::OrphanRows& group : groups) {
            QVERIFY(!testsupport::refusalOf([&] { db::takeOutOrphanRows(modMain::gcnMain(), group); }).isEmpty());
            QCOMPARE(db::giveOrphanRows(modMain::gcnMain(), group, 2), 1);
        }
        QCOMPARE(column(QStringLiteral("SELECT ncategoryid || '/' || npubid FROM Titles")), QStringList{"2/2"});
    }

    // "Delete Author?": No keeps the grid; Yes removes the current author only;
    // the entry row alone is never removed; the author's record stays.
    void deleteAuthorCommand()
    {
        seedCodes();
        exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (3, 'Zoe')"));
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        titles->cmdOprn_Click(0);
        titles->mnuDelAuthor_Click();
        QCOMPARE(titles->flxAuthor->rowCount(), 1);
        for (int id : {1, 2, 3})
            titles->AddAuthor(id);
        titles->flxAuthor->setCurrentCell(1, 0);
        log.answerNext(ui::MsgAnswer::No);
        titles->mnuDelAuthor_Click();
        QCOMPARE(log.last(), QStringLiteral("Delete Author?"));
        QCOMPARE(column(titles->flxAuthor, 0), (QStringList{"1", "2", "3", ""}));
        log.answerNext(ui::MsgAnswer::Yes);
        titles->mnuDelAuthor_Click();
        QCOMPARE(column(titles->flxAuthor, 0), (QStringList{"1", "3", ""}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Authors")), 3);
        titles->cmdOprn_Click(4);
    }

    // The menu's "Delete Author?" works before the titles window was ever
    // opened: the window that gives the command is built, unseen, first.
    void deleteAuthorFromTheMenu()
    {
        delete ui::WindowRegistry::instance().openInstance(QStringLiteral("frmTitle"));
        testsupport::MessageLog log;
        shell::mdiORVIK main;
        main.show();
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmTitle")));
        main.clickMenu(QStringLiteral("mnuDelAuthor"));
        for (const QString& text : log.texts())
            QVERIFY2(!text.contains(QStringLiteral("not available")), qPrintable(text));
        QVERIFY(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmTitle")));
        main.CloseAllWindows();
    }

    void copyOfAnOpenLoanStaysOffTheShelf_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        const QString close = QStringLiteral(": it cannot go on the shelf as well. Check that loan in at Book Return when "
                                             "the book is back, or give this copy another number: the title is not "
                                             "saved.");
        QTest::newRow("copy added, its loan open")
            << "AB" << "7" << "Copy AB 7 is out on the loan of KOJO BOATENG (5001) issued 01/02/2024" + close;
        QTest::newRow("copy added, its loan missing")
            << "AB" << "8" << "Copy AB 8 is missing on the loan of AMA (5002) issued 03/02/2024" + close;
        QTest::newRow("new title typed with the number")
            << "LK" << "2" << "Copy LK 2 is out on the loan of KOJO BOATENG (5001) issued 05/02/2024" + close;
        QTest::newRow("its loan returned")
            << "AB" << "9"
            << "Rows still name the book copy AB 9, which was deleted: loans: KOJO BOATENG (5001). Saved, the new "
               "book copy AB 9 is the one they name. Save it?";
    }
    // A copy an earlier release deleted while out keeps its loan open: a copy
    // typed under its number, in a stored title's copies or a new title's, is
    // refused in words naming the loan, and nothing is saved; the number of
    // a returned loan's copy is asked about first, naming the loan.
    void copyOfAnOpenLoanStaysOffTheShelf()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 2);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('5001', 'KOJO', 'BOATENG'), "
                            "('5002', 'AMA', NULL)"));
        testsupport::writeAsEarlierRelease(
            QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, naceno, cstatus) VALUES "
                           "(1, '5001', ?, 'AB 7', 'I'), (2, '5002', ?, 'AB 8 ', 'M'), (3, '5001', ?, 'AB 9', 'R'), "
                           "(4, '5001', ?, 'LK 2', 'I')"),
            {QDate(2024, 2, 1), QDate(2024, 2, 3), QDate(2024, 2, 4), QDate(2024, 2, 5)});
        upgradeRowsOfEarlierReleases(modMain::gcnMain());
        const QStringList before = copiesOf(id);
        QString told;
        if (code == QLatin1String("AB")) {
            Title title(modMain::gcnMain());
            QVERIFY(title.FindTitle(id));
            QVector<CopyRow> copies = title.StoredCopies(id);
            copies.append({number, 1});
            told = testsupport::refusalOf([&] { title.UpdateRecord(code, copies, 3); });
        } else {
            told = testsupport::refusalOf([&] { storeTitle(code, 2, QStringLiteral("Lakes")); });
        }
        QCOMPARE(told, refusal);
        QCOMPARE(copiesOf(id), refusal.isEmpty() ? before + QStringList{"AB " + number + "=1"} : before);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Titles")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM IssueBook WHERE cstatus IN ('I', 'M')")), 3);
    }

    // The loans of a copy deleted while out, kept as the upgrade spelled the
    // gone copy after most of them ('ln4930-2'): the copy typed under that
    // number, as the office types it, is refused as one an open loan names,
    // and the lending desk finds no such copy on the shelf to lend again. The
    // loans are found in any form through the range of their index holding
    // the copies' code, never by reading every loan.
    void aCopyOfAnOpenLoanInAnotherFormStaysOffTheShelf()
    {
        seedCodes();
        const int id = storeTitle(QStringLiteral("LN4930-"), 1);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('5001', 'KOJO', 'BOATENG')"));
        testsupport::writeAsEarlierRelease(
            QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, naceno, cstatus) VALUES "
                           "(1, '5001', ?, 'ln4930-2', 'R'), (2, '5001', ?, 'LN4930-2 ', 'R'), "
                           "(3, '5001', ?, 'ln4930-2', 'I')"),
            {QDate(2024, 1, 5), QDate(2024, 1, 20), QDate(2024, 2, 1)});
        upgradeRowsOfEarlierReleases(modMain::gcnMain());
        QCOMPARE(column(QStringLiteral("SELECT DISTINCT naceno FROM IssueBook")), QStringList{"ln4930-2"});
        Title title(modMain::gcnMain());
        QVERIFY(title.FindTitle(id));
        QVector<CopyRow> copies = title.StoredCopies(id);
        copies.append({QStringLiteral("2"), 1});
        QCOMPARE(testsupport::refusalOf([&] { title.UpdateRecord(QStringLiteral("LN4930-"), copies, 2); }),
                 QStringLiteral("Copy LN4930-2 is out on the loan of KOJO BOATENG (5001) issued 01/02/2024: it cannot "
                                "go on the shelf as well. Check that loan in at Book Return when the book is back, or "
                                "give this copy another number: the title is not saved."));
        QCOMPARE(copiesOf(id), QStringList{"LN4930-1=1"});
        for (const bool searchesOnly : {false, true}) {
            const QStringList plan = testsupport::planLines(
                library::loanFormsQuery({QStringLiteral("LN4930-2"), QStringLiteral("LN4930-3")}), searchesOnly);
            QVERIFY2(testsupport::lineWalking(plan, QStringLiteral("IssueBook"), QStringLiteral("i")).isEmpty(),
                     qPrintable(plan.join(QLatin1Char('\n'))));
        }
    }

    // A copy typed in the copies window under the number of a copy deleted
    // while returned loans, with their fines, named it (as the office types
    // it, or as the upgrade spelled it): Save names those loans and asks
    // first; No saves nothing and the copies window stays open; Yes stores
    // the copy, and the loans name it exactly, off the list of rows naming
    // deleted entries.
    void aCopyTakingReturnedLoansOfItsNumberAsksFirst_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::newRow("as the office types it") << "TFA1";
        QTest::newRow("in another case, as the upgrade spelled it") << "tfa1";
    }
    void aCopyTakingReturnedLoansOfItsNumberAsksFirst()
    {
        QFETCH(QString, kept);
        seedCodes();
        Title first(modMain::gcnMain());
        first.TitleText = QStringLiteral("Tales");
        first.Category = 1;
        first.Publisher = 1;
        first.Author = {1};
        const int id = first.InsertRecord(QStringLiteral("TFA"), {{QStringLiteral("2"), 1}}, 1);
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('5001', 'KOJO', 'BOATENG')"));
        testsupport::writeAsEarlierRelease(
            QStringLiteral("IssueBook"),
            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, naceno, cstatus, nfineamt) VALUES "
                           "(1, '5001', ?, ?, 'R', 4.5)"),
            {QDate(2024, 2, 1), kept});
        upgradeRowsOfEarlierReleases(modMain::gcnMain());
        QCOMPARE(db::listedOrphanRows(modMain::gcnMain()).size(), 1);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace = addCopies(titles, QStringLiteral("1"));
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"2", "3"}));
        testsupport::typeIntoCell(ace->flxAce, 1, 2, QStringLiteral("1"), true);
        const QString question = QStringLiteral("Rows still name the book copy TFA1, which was deleted: loans: KOJO "
                                                "BOATENG (5001). Saved, the new book copy TFA1 is the one they name. "
                                                "Save it?");
        log.answerNext(ui::MsgAnswer::No);
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{question});
        QVERIFY(ace);
        QCOMPARE(copiesOf(id), QStringList{"TFA2=1"});
        QCOMPARE(column(QStringLiteral("SELECT naceno FROM IssueBook")), QStringList{kept});

        log.clear();
        log.answerNext(ui::MsgAnswer::Yes);
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{question});
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(id), (QStringList{"TFA1=1", "TFA2=1"}));
        QCOMPARE(column(QStringLiteral("SELECT naceno || ' ' || cstatus FROM IssueBook")), QStringList{"TFA1 R"});
        QCOMPARE(db::listedOrphanRows(modMain::gcnMain()).size(), 0);
        QVERIFY(leaveTitles(titles));
    }

    void copiesAddedAtOnce_data() { testsupport::addMeetings("one workstation", "another"); }
    // Two workstations add a copy to one title, each offered the same new
    // number: the copy told saved is stored, and the other save is refused
    // in words and offered the next free number, which a second save stores.
    void copiesAddedAtOnce()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 3);
        const QVector<CopyRow> stored = Title(modMain::gcnMain()).StoredCopies(id);
        const QVector<CopyRow> grid = library::CopyGrid(modMain::gcnMain(), QStringLiteral("AB"), stored, 4);
        QCOMPARE(grid.last().number, QStringLiteral("4"));
        const QStringList read{"1", "2", "3"};
        // As the copies window saves, and saves again with what it is offered.
        const auto addCopy = [&](QVector<CopyRow> copies) {
            Title title(modMain::gcnMain());
            if (!title.FindTitle(id))
                throw std::runtime_error("no title");
            try {
                title.UpdateRecord(QStringLiteral("AB"), copies, 4, read);
            } catch (const library::CopiesChangedMeanwhile& changed) {
                copies.last().number = changed.offered().value(0).second;
                QStringList readAgain = read;
                for (const CopyRow& copy : changed.stored()) {
                    copies.append(copy);
                    readAgain << copy.number;
                }
                title.UpdateRecord(QStringLiteral("AB"), copies, 5, readAgain);
                throw;
            }
        };
        const QStringList told = testsupport::meet(testsupport::Meeting(meeting), [&] { addCopy(grid); },
                                                   [&] { addCopy(grid); });
        QCOMPARE(told.count(QString()), 1);
        QVERIFY2(told.contains(QStringLiteral("Copy AB 4 was stored at another workstation meanwhile: the copies window "
                                              "lists it now. The copy added here as AB 4 is offered the number 5 "
                                              "instead. Press Save again to save the title; nothing is saved yet.")),
                 qPrintable(told.join(QLatin1Char('|'))));
        QCOMPARE(copiesOf(id), (QStringList{"AB 1=1", "AB 2=1", "AB 3=1", "AB 4=1", "AB 5=1"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT ncopies FROM Titles")), 5);
    }

    // Through the copies window: another workstation stores the copy this
    // window offers while it saves; the save says so and shows the next free
    // number, which Save then stores.
    void copiesWindowOffersTheNextNumber()
    {
        testsupport::resetSharedDatabase();
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 1);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace = addCopies(titles, QStringLiteral("1"));
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "2"}));
        {
            testsupport::HeldTransaction other(
                [&] {
                    Title title(modMain::gcnMain());
                    if (!title.FindTitle(id))
                        throw std::runtime_error("no title");
                    title.UpdateRecord(QStringLiteral("AB"),
                                       library::CopyGrid(modMain::gcnMain(), QStringLiteral("AB"), title.StoredCopies(id), 2),
                                       2);
                },
                300);
            QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{"Copy AB 2 was stored at another workstation meanwhile: the copies window "
                                          "lists it now. The copy added here as AB 2 is offered the number 3 instead. "
                                          "Press Save again to save the title; nothing is saved yet."});
        QVERIFY(ace);
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "3", "2"}));
        QCOMPARE(titles->txtCopies->text(), QStringLiteral("3"));
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(id), (QStringList{"AB 1=1", "AB 2=1", "AB 3=1"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT ncopies FROM Titles")), 3);
        QVERIFY(leaveTitles(titles));
    }

    // A copy number typed past the range of 32 bits is kept as typed, and
    // the copies added later are numbered on from it: the copies window
    // lists them, and its Save stores them.
    void copiesNumberedOnPastTheRangeOf32Bits()
    {
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 2);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace = addCopies(titles, QStringLiteral("0"));
        QVERIFY(ace);
        QVERIFY(typeCopyNumber(ace, 1, QStringLiteral("2147483648")));
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QTRY_VERIFY(!ace);
        QCOMPARE(copiesOf(id), (QStringList{"AB 1=1", "AB 2147483648=1"}));
        ace = addCopies(titles, QStringLiteral("2"));
        QVERIFY2(ace, qPrintable(log.texts().join(QLatin1Char('|'))));
        QCOMPARE(column(ace->flxAce, 2), (QStringList{"1", "2147483648", "2147483649", "2147483650"}));
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QTRY_VERIFY(!ace);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
        QCOMPARE(copiesOf(id), (QStringList{"AB 1=1", "AB 2147483648=1", "AB 2147483649=1", "AB 2147483650=1"}));
        QVERIFY(leaveTitles(titles));
    }

    void controlCharacterInACopyNumber_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new title, a null character") << false << QStringLiteral("7") + QChar(0) + QStringLiteral("8");
        QTest::newRow("new title, a tab") << false << QStringLiteral("7\t8");
        QTest::newRow("copy added, a null character") << true << QStringLiteral("7") + QChar(0) + QStringLiteral("8");
    }
    // A control character pasted into a copy's number is refused alike on
    // both databases, saying which copy and why; nothing is saved.
    void controlCharacterInACopyNumber()
    {
        QFETCH(bool, stored);
        QFETCH(QString, typed);
        seedCodes();
        if (stored)
            storeTitle(QStringLiteral("RLN"), 1);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace;
        if (stored) {
            ace = addCopies(titles, QStringLiteral("1"));
        } else {
            enterTitle(titles, QStringLiteral("RLN"), QStringLiteral("Malgudi Days"), QStringLiteral("2"));
            titles->AddAuthor(1);
            titles->cmdOprn_Click(3);
            ace = titles->aceWindow();
        }
        QVERIFY(ace);
        ace->flxAce->item(1, 2)->setText(typed);
        const QStringList before = column(QStringLiteral("SELECT naceno FROM BooksInfo ORDER BY naceno"));
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"The number of Copy 2 holds a control character (such as the null character a "
                                          "paste can bring), which no accession number holds: type its number again: "
                                          "the title is not saved."});
        QVERIFY(ace);
        QCOMPARE(column(QStringLiteral("SELECT naceno FROM BooksInfo ORDER BY naceno")), before);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Titles")), stored ? 1 : 0);
        ace->cmdCancel->click();
        QVERIFY(leaveTitles(titles));
    }

    // A stored title's save the database refuses says why, after the
    // title window's own words.
    void titleSaveSaysWhyTheDatabaseRefused()
    {
        seedCodes();
        const int id = storeTitle(QStringLiteral("AB"), 1);
        testsupport::MessageLog log;
        QPointer<frmTitle> titles = openTitles();
        QVERIFY(titles);
        QPointer<frmTitleAce> ace = addCopies(titles, QStringLiteral("1"));
        QVERIFY(ace);
        QVERIFY(typeCopyNumber(ace, 1, QStringLiteral("1234567890123456789012345678")));
        QTest::mouseClick(ace->cmdSave, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"Unable to update record.\nThe text \"AB 12345678901234567…\" is too long for "
                                          "its field: the field holds at most 30 characters."});
        QCOMPARE(copiesOf(id), QStringList{"AB 1=1"});
        ace->cmdCancel->click();
        QVERIFY(leaveTitles(titles));
    }
};

} // namespace tst_catalogue

SCHOOL_TEST_MAIN(tst_catalogue::CatalogueTest)
#include "tst_catalogue.moc"
