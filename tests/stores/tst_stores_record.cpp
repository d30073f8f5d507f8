/*
 * Runs one set of tests over six record classes that share the StoresRecord interface. A Member
 * bundles what differs between them (making, inserting, naming), and the data tables feed in the
 * table names, so each test body is written once. Most tests start from the three rows of
 * threeRows, walk or change them through the record, and then compare both the rows it holds and
 * the rows in the table. Rows must be inserted before the record is made, as it is the record's
 * own list that is tested. Two further tests concern Location alone.
 */
#include "stores/item_category.h"
#include "stores/item_group.h"
#include "kitchen/kitchen_item_record.h"
#include "stores/items.h"
#include "stores/location.h"
#include "stores/unit.h"
#include "stores_fixture.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace tst_stores_record {

using namespace storestest;
using stores::StoresRecord;

namespace {

// One member of the stores record family: how to make it, how to store a row
// of it directly, and how its name is set and read.
struct Member {
    // Also put into the SQL of the tests as it stands, so it must be the real name of the table.
    QString table;
    // Gives a new record on the shared connection, owned by the caller.
    std::function<std::unique_ptr<StoresRecord>()> make;
    // Goes past the record class, so a record made earlier does not learn of the row.
    std::function<void(int, const QString&)> insert;
    // Sets the name and whatever else the class gets here for a save. The record must come from
    // make of the same Member, because the casts inside are not checked.
    std::function<void(StoresRecord&, const QString&)> setName;
    std::function<QString(const StoresRecord&)> name;
};

// Builds the Member for a table name. A name that matches none of the tests below is taken for
// Items, so a new class needs its own branch here.
Member member(const QString& table)
{
    if (table == QLatin1String("Location"))
        return {table, [] { return std::make_unique<stores::Location>(conn()); },
                [](int code, const QString& name) { location(code, name); },
                [](StoresRecord& r, const QString& n) { static_cast<stores::Location&>(r).setName(n); },
                [](const StoresRecord& r) { return static_cast<const stores::Location&>(r).Name(); }};
    if (table == QLatin1String("Unit"))
        return {table, [] { return std::make_unique<stores::Unit>(conn()); },
                [](int code, const QString& name) { unit(code, name, name, name, QStringLiteral("1")); },
                [](StoresRecord& r, const QString& n) {
                    // The same text goes into all three names, as in the inserted row, so reading
                    // the name back through UnitKey works for rows from either source.
                    auto& unit = static_cast<stores::Unit&>(r);
                    unit.setName(n);
                    unit.setUnitKey(n);
                    unit.setSmallUnit(n);
                },
                [](const StoresRecord& r) { return static_cast<const stores::Unit&>(r).UnitKey(); }};
    if (table == QLatin1String("Category"))
        return {table, [] { return std::make_unique<stores::ItemCategory>(conn()); },
                [](int code, const QString& name) { category(code, name, QStringLiteral("I")); },
                [](StoresRecord& r, const QString& n) {
                    auto& category = static_cast<stores::ItemCategory&>(r);
                    category.setName(n);
                    // The type is set along with the name, since a new category starts without one
                    // from the test.
                    category.setCategoryType(QStringLiteral("I"));
                },
                [](const StoresRecord& r) { return static_cast<const stores::ItemCategory&>(r).Name(); }};
    if (table == QLatin1String("CategoryGroup"))
        return {table, [] { return std::make_unique<stores::Group>(conn()); },
                [](int code, const QString& name) { group(code, name, 1); },
                [](StoresRecord& r, const QString& n) {
                    auto& group = static_cast<stores::Group&>(r);
                    group.setName(n);
                    // Category 1 is the one threeRows inserts for this class.
                    group.setCategory(1);
                },
                [](const StoresRecord& r) { return static_cast<const stores::Group&>(r).Name(); }};
    if (table == QLatin1String("ShopItems"))
        // Text codes, held in text order: 7 is stored '07' so that the names' order stays A, B, C.
        return {table, [] { return std::make_unique<kitchen::ShopItems>(conn()); },
                [](int code, const QString& name) {
                    // Had 7 been stored as '7', the text order 1, 2, 7 would give B, C, A; with
                    // '07' it is 07, 1, 2 and so A, B, C.
                    conn().exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, GroupCode, UnitCode) "
                                               "VALUES (?, ?, 1, 1)"),
                                {code == 7 ? QStringLiteral("07") : QString::number(code), name});
                },
                [](StoresRecord& r, const QString& n) {
                    auto& item = static_cast<kitchen::ShopItems&>(r);
                    item.setName(n);
                    item.setGroup(1);
                    item.setUnit(1);
                },
                [](const StoresRecord& r) { return static_cast<const kitchen::ShopItems&>(r).Name(); }};
    return {table, [] { return std::make_unique<stores::Items>(conn()); },
            [](int code, const QString& name) { item(code, name); },
            [](StoresRecord& r, const QString& n) {
                // Group 1 and unit 1 match the defaults of the item helper and the rows threeRows
                // adds.
                auto& item = static_cast<stores::Items&>(r);
                item.setName(n);
                item.setGroup(1);
                item.setUnit(1);
            },
            [](const StoresRecord& r) { return static_cast<const stores::Items&>(r).Name(); }};
}


// Gives an SQL expression for comparing codes as numbers. For ShopItems it is a cast, so that the
// stored '07' equals 7; it therefore fits in a condition but not in a list of columns to write.
QString codeColumnOf(const QString& table)
{
    if (table == QLatin1String("Location"))
        return QStringLiteral("LocationCode");
    if (table == QLatin1String("Unit"))
        return QStringLiteral("UnitCode");
    if (table == QLatin1String("Category"))
        return QStringLiteral("CategoryCode");
    if (table == QLatin1String("CategoryGroup"))
        return QStringLiteral("GroupCode");
    if (table == QLatin1String("ShopItems"))
        return QStringLiteral("CAST(ItemCode AS INTEGER)");
    return QStringLiteral("Itemcode");
}

} // namespace

// Each test with a _data slot runs once for each table, and init comes before each of those runs,
// so codes can be used again.
class StoresRecordTest : public QObject {
    Q_OBJECT
private:
    // The data table shared by the tests that need nothing but the name of the class.
    static void members()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : {"Location", "Unit", "Category", "CategoryGroup", "Items", "ShopItems"})
            QTest::newRow(table) << QString::fromLatin1(table);
    }
    // Rows C(2), A(7), B(1): in name order A(7), B(1), C(2).
    static std::unique_ptr<StoresRecord> threeRows(const Member& m)
    {
        // The lists the members' rows name: an item group's category 1, an
        // item's group 1 and unit 1.
        const bool item = m.table == QLatin1String("Items") || m.table == QLatin1String("ShopItems");
        // Added from the top down: category, then group and unit, then the rows that name them.
        if (item || m.table == QLatin1String("CategoryGroup"))
            category(1, QStringLiteral("FOOD"), QStringLiteral("I"));
        if (item) {
            group(1, QStringLiteral("GRAIN"), 1);
            unit(1, QStringLiteral("KILO"), QStringLiteral("KG"), QStringLiteral("G"), QStringLiteral("1000"));
        }
        // The order of insertion, C, A, B, differs from the order by name, and the codes of the
        // sorted rows run 7, 1, 2. A list sorted by code or not at all would fail.
        m.insert(2, QStringLiteral("C"));
        m.insert(7, QStringLiteral("A"));
        m.insert(1, QStringLiteral("B"));
        auto record = m.make();
        // The tests begin with a current row, A(7).
        record->RecMove(1);
        return record;
    }

private slots:
    void init() { testsupport::resetDatabase(); }

    void newCodeIsTheLargestPlusOne_data() { members(); }
    void newCodeIsTheLargestPlusOne()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        // An empty table starts at 1. With 1, 2 and 7 stored the next is 8: the gap from 3 to 6 is
        // not filled.
        QCOMPARE(m.make()->NewCode(), 1);
        auto record = threeRows(m);
        QCOMPARE(record->NewCode(), 8);
    }

    // The codes deleted from the top, which nothing names, are given again,
    // whether the member keeps its codes as numbers or as texts (7 kept as '07').
    void newCodeTakesBackDeletedTopCodes_data() { members(); }
    void newCodeTakesBackDeletedTopCodes()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        threeRows(m);
        // Only code 1 is left, so the next is 2 again. The deletion goes past the record class,
        // and a new record is made to look at what remains.
        conn().exec(QStringLiteral("DELETE FROM %1 WHERE %2 IN (2, 7)").arg(table, codeColumnOf(table)));
        QCOMPARE(m.make()->NewCode(), 2);
    }

    void rowsAreHeldInBrowsingOrder_data() { members(); }
    void rowsAreHeldInBrowsingOrder()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        auto record = threeRows(m);
        QCOMPARE(record->recordcount(), 3);
        QStringList names;
        for (int n = 1; n <= 3; ++n) {
            record->RecMove(n);
            names << m.name(*record);
        }
        QCOMPARE(names, (QStringList{"A", "B", "C"}));
        // Numbers outside the rows keep the current row.
        record->RecMove(0);
        // The loop ended on row 3. Neither 0 nor 4 is a row, so C(2) stays current instead of
        // being cleared or replaced by the nearest row.
        QCOMPARE(record->curposition(), 3);
        record->RecMove(4);
        QCOMPARE(record->curposition(), 3);
        QCOMPARE(record->Code(), 2);
    }

    void aMissingCodeLeavesNoCurrentRowUntilMovedBack_data() { members(); }
    void aMissingCodeLeavesNoCurrentRowUntilMovedBack()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        // On an empty table a search finds nothing and raises no error.
        QVERIFY(!m.make()->Find(1));
        auto record = threeRows(m);
        record->RecMove(2);
        QVERIFY(!record->Find(99));
        // A failed search gives up the row that was current, B(1); a caller must move or find
        // again before it uses the record.
        QVERIFY(record->curposition() < 0);
        record->RecMove(2);
        QCOMPARE(record->Code(), 1);
        QVERIFY(record->Find(2));
        // Find sets the position as well as the code: C(2) is the third row by name.
        QCOMPARE(record->curposition(), 3);
        QCOMPARE(m.name(*record), QStringLiteral("C"));
    }

    // The rows by name are A(7), B(1), C(2). Deleting the first shows B, code 1; deleting the
    // second shows A, code 7; deleting the third shows B, code 1.
    void deleteMovesToTheNeighbour_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("shownAfter");
        for (const char* table : {"Location", "Unit", "Category", "CategoryGroup", "Items", "ShopItems"}) {
            // The first row gives way to the new first; any other to the row before it.
            QTest::addRow("%s first", table) << QString::fromLatin1(table) << 1 << 1;
            QTest::addRow("%s middle", table) << QString::fromLatin1(table) << 2 << 7;
            QTest::addRow("%s last", table) << QString::fromLatin1(table) << 3 << 1;
        }
    }
    void deleteMovesToTheNeighbour()
    {
        QFETCH(QString, table);
        QFETCH(int, position);
        QFETCH(int, shownAfter);
        const Member m = member(table);
        auto record = threeRows(m);
        record->RecMove(position);
        // Kept in a variable, because Delete moves the record to another row and Code() then gives
        // that row's code.
        const int code = record->Code();
        record->Delete(code);
        QCOMPARE(record->recordcount(), 2);
        QCOMPARE(record->Code(), shownAfter);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, codeColumnOf(table)),
                                    {code}),
                 0);
        // Two rows left in the table, as in the record: the deletion took one row and no
        // neighbour.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 2);
    }

    void deletingTheOnlyRowClearsTheProperties_data() { members(); }
    void deletingTheOnlyRowClearsTheProperties()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        // A single row, so that the deletion has no neighbour to move to.
        m.insert(5, QStringLiteral("ONLY"));
        auto record = m.make();
        record->RecMove(1);
        record->Delete(5);
        QCOMPARE(record->recordcount(), 0);
        // With no row left the properties go back to 0 and empty, instead of showing the deleted
        // row.
        QCOMPARE(record->Code(), 0);
        QCOMPARE(m.name(*record), QString());
        // Nothing more to delete, find or update: no error.
        record->Delete(5);
        QVERIFY(!record->Find(5));
        // An edit without a current row has nothing to rewrite. The save must pass quietly and
        // must not insert the row instead.
        record->setAction(StoresRecord::Editing);
        record->SaveRecord();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0);
    }

    void saveRecordWritesThePendingAction_data() { members(); }
    void saveRecordWritesThePendingAction()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        auto record = threeRows(m);
        const QString countSql = QStringLiteral("SELECT count(*) FROM %1").arg(table);

        // Nothing pending: nothing written.
        m.setName(*record, QStringLiteral("ZZ"));
        record->SaveRecord();
        QCOMPARE(testsupport::count(countSql), 3);

        // A new row is appended at the end, whatever its name, and Action stays 1.
        record->setAction(StoresRecord::Adding);
        // The largest code is 7, so the new row gets 8.
        record->setCode(record->NewCode());
        m.setName(*record, QStringLiteral("AAA"));
        record->SaveRecord();
        QCOMPARE(record->Action(), int(StoresRecord::Adding));
        QCOMPARE(record->recordcount(), 4);
        // By name AAA would come between A and B; the held list is not sorted again, so the new
        // row is number 4.
        QCOMPARE(record->curposition(), 4);
        // Moving to the row loads it from the held list, which shows that the list has the new
        // values and not just the properties.
        record->RecMove(4);
        QCOMPARE(record->Code(), 8);
        QCOMPARE(m.name(*record), QStringLiteral("AAA"));

        // An edit rewrites the current row and ends the pending action.
        record->RecMove(2);
        record->setAction(StoresRecord::Editing);
        m.setName(*record, QStringLiteral("BEE"));
        record->SaveRecord();
        // Unlike an addition, which leaves Action as it was, an edit goes back to browsing once
        // saved.
        QCOMPARE(record->Action(), int(StoresRecord::Browsing));
        // The column that holds the name differs by table, so it is picked here. upper() lets the
        // check pass in whichever case the class stores the name.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 1 AND upper(%3) = 'BEE'")
                                        .arg(table, codeColumnOf(table),
                                             table == QLatin1String("Unit")    ? QStringLiteral("Unit")
                                             : table == QLatin1String("Items") || table == QLatin1String("ShopItems")
                                                 ? QStringLiteral("ITEMNAME")
                                             : table == QLatin1String("Location")
                                                 ? QStringLiteral("LocationName")
                                                 : QStringLiteral("Description"))),
                 1);
        // Moving away and back drops the properties just set, so BEE can come only from the held
        // row.
        record->RecMove(1);
        record->RecMove(2);
        QCOMPARE(m.name(*record), QStringLiteral("BEE"));
    }

    // A code another row holds is refused by the table; nothing is held or written twice.
    void aDuplicateCodeIsRefused_data() { members(); }
    void aDuplicateCodeIsRefused()
    {
        QFETCH(QString, table);
        const Member m = member(table);
        auto record = threeRows(m);
        record->setAction(StoresRecord::Adding);
        // Row A holds 7 already. The code is set by hand, since NewCode would have given 8.
        record->setCode(7);
        m.setName(*record, QStringLiteral("AGAIN"));
        try {
            record->SaveRecord();
            // Reached only if the save went through. An exception of another type is not caught
            // below and fails the test as well.
            QFAIL("the duplicate code was saved");
        } catch (const db::DbError& error) {
            QCOMPARE(db::describe(error), QString::fromLatin1(db::kDuplicateDataMessage));
        }
        // The failed row may not stay in the held list either: three rows in the record and three
        // in the table.
        QCOMPARE(record->recordcount(), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 3);
    }

    // Only 'N', blanks trimmed, reads as a cleared flag.
    void locationFlagsReadOnlyNAsCleared_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("set");
        QTest::newRow("N") << "N" << false;
        QTest::newRow("Y") << "Y" << true;
        // Empty and unknown letters count as set, so a flag is off only where N was stored.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("other letter") << "X" << true;
    }
    void locationFlagsReadOnlyNAsCleared()
    {
        QFETCH(QString, stored);
        QFETCH(bool, set);
        // The same letter goes into all three columns, so each flag is checked against the same
        // rule.
        conn().exec(QStringLiteral("INSERT INTO Location VALUES (1, 'STORE', ?, ?, ?)"), {stored, stored, stored});
        stores::Location location(conn());
        location.RecMove(1);
        QCOMPARE(location.Serve(), set);
        QCOMPARE(location.Service(), set);
        QCOMPARE(location.Stock(), set);
        // Then one flag is cleared and one set. From N the save must turn Stock on, from Y it must
        // turn Serve off, and from an empty or other letter it must write a plain N and Y.
        location.setAction(StoresRecord::Editing);
        location.setServe(false);
        location.setStock(true);
        location.SaveRecord();
        QCOMPARE(conn().scalar(QStringLiteral("SELECT ServingFlag || StockFlag FROM Location")).toString(),
                 QStringLiteral("NY"));
    }

    // A missing table is reported as the class's own failure.
    void aTableThatCannotBeReadIsReported()
    {
        // With the references other tables hold to it, on PostgreSQL.
        conn().exec(testsupport::onPostgres() ? QStringLiteral("DROP TABLE Location CASCADE")
                                              : QStringLiteral("DROP TABLE Location"));
        try {
            // The constructor itself must throw, so a record without its table never comes into
            // being. The error names the class in its source, which tells the caller which list
            // failed to open.
            stores::Location location(conn());
            QFAIL("opened without a table");
        } catch (const stores::StoresOpenError& error) {
            QCOMPARE(error.number(), 100);
            QCOMPARE(error.source(), QStringLiteral("Class.Location"));
            QCOMPARE(error.description(), QStringLiteral("Unable to access database!"));
        }
    }
};

} // namespace tst_stores_record

SCHOOL_TEST_MAIN(tst_stores_record::StoresRecordTest)
#include "tst_stores_record.moc"
