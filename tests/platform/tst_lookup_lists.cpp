// The data-bound combo, the read-only grid model and the change notice that
// refills them.
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QtTest>

namespace tst_lookup_lists {

namespace {

// Column 0 is the id and column 1 the words. Sorted by name, the rows init() plants come as Chess
// (2), Drama (3), Music (1), so a position in the list never equals the id found there.
const db::BoundQuery kHobbies{QStringLiteral("SELECT id, Name FROM Hobbies ORDER BY Name"), {}};

// Writes the row without announcing the change: lists on screen stay as they are until a test
// refills them or calls announceChange().
void addHobby(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, ?)"), {id, name});
}

} // namespace

class TestLookupLists : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        addHobby(1, QStringLiteral("Music"));
        addHobby(2, QStringLiteral("Chess"));
        addHobby(3, QStringLiteral("Drama"));
    }

    void comboListsRowsWithTheirIdsAfterLeadingEntries()
    {
        ui::LookupCombo combo;
        combo.setSource(modMain::gcnMain(), kHobbies);
        // The leading entry carries id 0, which none of the planted hobbies has, and comes before
        // the rows of the source: 1 + 3 entries in all.
        combo.addLeadingEntry(QStringLiteral("<All>"), 0);
        combo.refill();
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.itemText(0), QStringLiteral("<All>"));
        QCOMPARE(combo.itemText(1), QStringLiteral("Chess"));
        QVERIFY(combo.selectId(3));
        QCOMPARE(combo.currentText(), QStringLiteral("Drama"));
        QCOMPARE(combo.currentId().toInt(), 3);
        QVERIFY(combo.selectId(QVariant(qlonglong(1)))); // ids compare by value, whatever integer type
        QCOMPARE(combo.currentText(), QStringLiteral("Music"));
        // An id not in the list returns false and also clears the choice, rather than leaving
        // Music selected.
        QVERIFY(!combo.selectId(99));
        QCOMPARE(combo.currentIndex(), -1);
    }

    // Each listed entry keeps the words it was shown by, which a save compares
    // with the entry its id names then: its name, not the id shown beside it,
    // or the source's words column; a leading entry names none.
    void comboEntriesKeepTheWordsTheyWereShownBy()
    {
        ui::LookupCombo combo;
        combo.setSource(modMain::gcnMain(), {QStringLiteral("SELECT id, Name, 'Club ' || Name FROM Hobbies ORDER BY Name"), {}});
        combo.addLeadingEntry(QStringLiteral("<All>"), 0);
        combo.showIdWithName();
        combo.refill();
        combo.setCurrentIndex(0);
        QCOMPARE(ui::chosenEntryWords(&combo), QString());
        QVERIFY(combo.selectId(2));
        QCOMPARE(combo.currentText(), QStringLiteral("Chess (2)"));
        QCOMPARE(ui::chosenEntryWords(&combo), QStringLiteral("Chess"));
        // Words set by hand under shownWordsRole() take the place of those from the source, while
        // the id stays 2.
        combo.setItemData(combo.currentIndex(), QStringLiteral("CHESS CLUB"), ui::shownWordsRole());
        QCOMPARE(ui::chosenEntryWords(&combo), QStringLiteral("CHESS CLUB"));
        // Columns count from 0, so 2 is the third one, 'Club ' || Name. The refill builds the
        // entries anew, dropping the words set by hand above, yet keeps the choice of id 2.
        combo.setWordsColumn(2);
        combo.refill();
        QCOMPARE(ui::chosenEntryWords(&combo), QStringLiteral("Club Chess"));
    }

    // A long list reaches the combo as one insertion, not one per row, each row with its id.
    void comboTakesALongListInOneInsertion()
    {
        // Prepared once and run for each of the 2000 rows, so the statement is not prepared again
        // for each.
        db::PreparedStatement hobby =
            modMain::gcnMain().prepare(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (?, ?)"));
        // Ids 10 to 2009 are padded to four digits, Z0010 to Z2009, so name order is id order and
        // they all sort after the three planted hobbies. With the leading entry that makes 1 + 3 +
        // 2000 = 2004 entries, the last at index 2003 with id 2009.
        for (int id = 10; id < 2010; ++id)
            hobby.exec({id, QStringLiteral("Z%1").arg(id, 4, 10, QLatin1Char('0'))});
        ui::LookupCombo combo;
        combo.setSource(modMain::gcnMain(), kHobbies);
        combo.addLeadingEntry(QStringLiteral("<NONE>"), 0);
        // Filled once before the spy is attached, so the refill that is counted replaces a full
        // list, leading entry included.
        combo.refill();
        QSignalSpy inserted(combo.model(), &QAbstractItemModel::rowsInserted);
        combo.refill();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(combo.count(), 2004);
        QCOMPARE(combo.itemText(0), QStringLiteral("<NONE>"));
        QCOMPARE(combo.itemText(2003), QStringLiteral("Z2009"));
        QCOMPARE(combo.itemData(2003).toInt(), 2009);
        QVERIFY(combo.selectId(1500));
        QCOMPARE(combo.currentText(), QStringLiteral("Z1500"));
    }

    // Refilled with other values, the list runs its statement as prepared the
    // first time, on both databases.
    void comboFiltersByBoundValues()
    {
        ui::LookupCombo combo;
        combo.setSource(modMain::gcnMain(), {QStringLiteral("SELECT id, Name FROM Hobbies WHERE id > ? ORDER BY id"), {1}});
        combo.refill();
        QCOMPARE(combo.count(), 2);
        // Taken after the first refill has prepared the statement; an equal count after the second
        // shows that only the bound value changed. Above 1 lists ids 2 and 3, above 2 only 3.
        const int prepared = modMain::gcnMain().statementsPrepared();
        combo.setFilterValues({2});
        combo.refill();
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0), QStringLiteral("Drama"));
        QCOMPARE(modMain::gcnMain().statementsPrepared(), prepared);
    }

    // Lists refilled together: each keeps its own leading entries and choice;
    // one with other filter values lists its own rows.
    void combosRefilledTogetherKeepTheirOwn()
    {
        const db::BoundQuery above{QStringLiteral("SELECT id, Name FROM Hobbies WHERE id > ? ORDER BY id"), {1}};
        ui::LookupCombo first;
        ui::LookupCombo withAll;
        ui::LookupCombo fewer;
        for (ui::LookupCombo* combo : {&first, &withAll, &fewer})
            combo->setSource(modMain::gcnMain(), above);
        withAll.addLeadingEntry(QStringLiteral("<All>"), 0);
        fewer.setFilterValues({2});
        // The lists must be filled before selectId() can find an entry. No choice is made in the
        // third, so that the next refill can be seen to leave it at -1 instead of picking a row.
        ui::LookupCombo::refillTogether({&first, &withAll, &fewer});
        QVERIFY(first.selectId(3));
        QVERIFY(withAll.selectId(2));
        addHobby(4, QStringLiteral("Art"));
        ui::LookupCombo::refillTogether({&first, &withAll, &fewer});
        // With id 4 added, ids above 1 are 2, 3 and 4: three entries, or four with the leading
        // one. Ids above 2 are 3 and 4, so the third list has two.
        QCOMPARE(first.count(), 3);
        QCOMPARE(first.currentText(), QStringLiteral("Drama"));
        QCOMPARE(withAll.count(), 4);
        QCOMPARE(withAll.itemText(0), QStringLiteral("<All>"));
        QCOMPARE(withAll.currentText(), QStringLiteral("Chess"));
        QCOMPARE(fewer.count(), 2);
        QCOMPARE(fewer.itemText(0), QStringLiteral("Drama"));
        QCOMPARE(fewer.currentIndex(), -1);
    }

    void comboRefillsOnNoticeKeepingTheChoice()
    {
        ui::LookupCombo combo;
        combo.setSource(modMain::gcnMain(), kHobbies);
        combo.refillOn({QStringLiteral("Hobbies")});
        combo.refill();
        combo.selectId(1);
        QSignalSpy refilled(&combo, &ui::LookupCombo::refilled);
        db::Database& database = modMain::gcnMain();
        {
            db::Transaction transaction(database);
            addHobby(4, QStringLiteral("Art"));
            // Written in capitals though refillOn() was given "Hobbies": table names match
            // whatever their case.
            database.announceChange(QStringLiteral("HOBBIES"));
            QCOMPARE(refilled.count(), 0); // nothing is announced before the commit
            transaction.commit();
        }
        QCOMPARE(refilled.count(), 1);
        QCOMPARE(combo.count(), 4);
        // Art now sorts first and moves Music from index 2 to 3, so the choice is kept by id and
        // not by position.
        QCOMPARE(combo.currentId().toInt(), 1);
        // A notice for a table the combo does not watch causes no refill.
        database.announceChange(QStringLiteral("Rooms"));
        QCOMPARE(refilled.count(), 1);
    }

    // A Transaction that goes out of scope without commit() rolls back, and the notices announced
    // within it are dropped. One opened inside another is a savepoint, so only its own notices go
    // and the outer ones still wait for the outer commit.
    void rolledBackWorkAnnouncesNothing()
    {
        db::Database& database = modMain::gcnMain();
        QSignalSpy notices(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        {
            db::Transaction outer(database);
            {
                db::Transaction inner(database);
                database.announceChange(QStringLiteral("Hobbies"));
            } // the savepoint is rolled back: its notice goes with it
            database.announceChange(QStringLiteral("Rooms"));
            // Announced twice in one transaction, the table is still notified once at the commit.
            database.announceChange(QStringLiteral("Rooms"));
            outer.commit();
        }
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("Rooms"));
        {
            db::Transaction work(database);
            database.announceChange(QStringLiteral("Hobbies"));
        }
        QCOMPARE(notices.count(), 1);
    }

    void modelKeepsIdsOutOfTheShownColumns()
    {
        ui::QueryTableModel model;
        // Column 0 gives the ids and {1} lists the columns shown, so the name becomes the model's
        // column 0 and the id is reached only through IdRole or idAt().
        model.setSource(modMain::gcnMain(), kHobbies, 0, {1});
        model.setHeadings({QStringLiteral("Hobby")});
        model.refill();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 1);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hobby"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Chess"));
        QCOMPARE(model.index(0, 0).data(ui::QueryTableModel::IdRole).toInt(), 2);
        QCOMPARE(model.idAt(2).toInt(), 1);
        QCOMPARE(model.rowOfId(3), 1);
        QCOMPARE(model.rowOfId(42), -1);
        // Rows run from 0 to 2; asking for the id one past the end gives an invalid QVariant.
        QVERIFY(!model.idAt(3).isValid());

        // A trailing blank row is shown but is no record and has no id.
        model.setTrailingBlankRow(true);
        // rowCount() includes the blank row and recordCount() does not, so code that counts or
        // walks records needs the latter.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.recordCount(), 3);
        QCOMPARE(model.index(3, 0).data().toString(), QString());
        QVERIFY(!model.index(3, 0).data(ui::QueryTableModel::IdRole).isValid());
    }

    void modelShowsDatesAndRefillsOnNotice()
    {
        db::Database& database = modMain::gcnMain();
        ui::QueryTableModel model;
        // The date is a bound value selected as column 2 of every row. No list of shown columns is
        // given, so all three are shown, the id among them.
        model.setSource(database, {QStringLiteral("SELECT id, Name, ? FROM Hobbies ORDER BY id"), {QDate(2026, 3, 9)}}, 0);
        model.setDateColumns({2});
        model.refillOn({QStringLiteral("Hobbies")});
        model.refill();
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("09/03/2026"));
        addHobby(5, QStringLiteral("Swimming"));
        // The row is in the table but unannounced, so the model still holds its three. The notice
        // that follows is outside a transaction and refills the model at once.
        QCOMPARE(model.rowCount(), 3);
        database.announceChange(QStringLiteral("Hobbies"));
        QCOMPARE(model.rowCount(), 4);
    }
};

} // namespace tst_lookup_lists

SCHOOL_TEST_MAIN(tst_lookup_lists::TestLookupLists)
#include "tst_lookup_lists.moc"
