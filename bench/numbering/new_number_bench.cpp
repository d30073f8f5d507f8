// A new number on a school where each list's entries were deleted by the
// thousand and rows name thousands of others: a new vendor, item and kitchen
// item as their windows propose them, and the hundred new copies of a title
// the copies window numbers. Each list holds 6,000 entries above its own: the
// first 3,000 named by a row each, the last 3,000 deleted, every deletion
// noted; the next number is the first of those deleted.
#include "kitchen/kitchen_data.h"
#include "school_data.h"
#include "statement_count.h"
#include "stores/stores_data.h"

#include "kitchen/kitchen_item_record.h"
#include "library/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "stores/items.h"
#include "stores/vendor.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <initializer_list>

namespace {

constexpr int kNamedNumbers = 3000;
constexpr int kDeletedNumbers = 3000;
// The title whose copies are numbered, and the first of this benchmark's own
// rows naming entries: kitchen invoices and consumption notes, item particulars.
const QString kNumberedCopiesCode = QStringLiteral("NUMB");
constexpr int kFirstNamingRow = 900001;

// Numbers `first` on: each of them given to an entry (`add`), the first
// kNamedNumbers also to a row naming it (`name`), the rows written by `rows`
// once all are added.
template <typename Add, typename Name>
void addNumbers(int first, Add add, Name name, std::initializer_list<bench::InsertRows*> rows)
{
    for (int n = first; n < first + kNamedNumbers + kDeletedNumbers; ++n)
        add(n);
    for (int n = first; n < first + kNamedNumbers; ++n)
        name(n);
    for (bench::InsertRows* written : rows)
        written->finish();
}

void vendorsNamedAndDeleted(db::Database& database)
{
    const int first = database.scalar(QStringLiteral("SELECT max(VendorID) FROM Vendor")).toInt() + 1;
    bench::InsertRows vendors(database, QStringLiteral("INSERT INTO Vendor (VendorID, VendorName)"), QStringLiteral("(?, ?)"));
    bench::InsertRows invoices(database,
                               QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, "
                                              "VendorId, InvoiceDate)"),
                               QStringLiteral("(?, 'N', '2024-03-01', ?, '2024-03-01')"), vendors);
    int invoice = kFirstNamingRow;
    addNumbers(
        first, [&](int n) { vendors.add({n, QStringLiteral("NUMBERED VENDOR %1").arg(n)}); },
        [&](int n) { invoices.add({invoice++, n}); }, {&vendors, &invoices});
    database.exec(QStringLiteral("DELETE FROM Vendor WHERE VendorID >= ?"), {first + kNamedNumbers});
}

void itemsNamedAndDeleted(db::Database& database)
{
    const int first = database.scalar(QStringLiteral("SELECT max(Itemcode) FROM Items")).toInt() + 1;
    bench::InsertRows items(database,
                            QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, GroupCode, UnitCode, ItemNameKey)"),
                            QStringLiteral("(?, ?, 1, 1, name_key(?))"));
    bench::InsertRows particulars(database, QStringLiteral("INSERT INTO ItemDesc"), QStringLiteral("(?, ?, ?, 1)"), items);
    int particular = kFirstNamingRow;
    addNumbers(
        first,
        [&](int n) {
            const QString name = QStringLiteral("NUMBERED ITEM %1").arg(n);
            items.add({n, name, name});
        },
        [&](int n) {
            particulars.add({particular, QStringLiteral("NUMBERED-%1").arg(particular), n});
            ++particular;
        },
        {&items, &particulars});
    database.exec(QStringLiteral("DELETE FROM Items WHERE Itemcode >= ?"), {first + kNamedNumbers});
}

// Codes kept as texts with leading zeros, named by the lines of one
// consumption note.
void kitchenItemsNamedAndDeleted(db::Database& database)
{
    const int first =
        database.scalar(QStringLiteral("SELECT max(CAST(ItemCode AS INTEGER)) FROM ShopItems")).toInt() + 1;
    database.exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate) VALUES (?, ?)"),
                  {kFirstNamingRow, QDate(2024, 3, 1)});
    bench::InsertRows items(database, QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, UnitCode)"),
                            QStringLiteral("(?, ?, 9001)"));
    bench::InsertRows used(database, QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty)"),
                           QStringLiteral("(?, ?, 1)"), items);
    addNumbers(
        first,
        [&](int n) {
            items.add({QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("NUMBERED %1").arg(n)});
        },
        [&](int n) { used.add({kFirstNamingRow, n}); }, {&items, &used});
    database.exec(QStringLiteral("DELETE FROM ShopItems WHERE CAST(ItemCode AS INTEGER) >= ?"), {first + kNamedNumbers});
}

// Copies of one title, each of the first named by a returned loan of a
// pupil on the roll.
void copiesNamedAndDeleted(db::Database& database)
{
    const int title = database.scalar(QStringLiteral("SELECT COALESCE(max(ntitleid), 0) FROM Titles")).toInt() + 1;
    database.exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies, stitlekey) "
                                 "VALUES (?, 'NUMBERED COPIES', ?, name_key('NUMBERED COPIES'))"),
                  {title, kNamedNumbers});
    bench::InsertRows copies(database, QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype)"),
                             QStringLiteral("(?, ?, 1, 'X')"));
    bench::InsertRows loans(database,
                            QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, "
                                           "cstatus, dreturndate, nfineamt)"),
                            QStringLiteral("(?, ?, '2024-03-01', '2024-03-15', ?, 'R', '2024-03-10', 0)"), copies);
    int loanNumber = database.scalar(QStringLiteral("SELECT COALESCE(max(nloanid), 0) FROM IssueBook")).toInt();
    const auto copy = [](int n) { return library::AccessionNumber(kNumberedCopiesCode, QString::number(n)); };
    addNumbers(
        1, [&](int n) { copies.add({copy(n), title}); },
        [&](int n) { loans.add({++loanNumber, bench::studentNumber(n), copy(n)}); }, {&copies, &loans});
    database.exec(QStringLiteral("DELETE FROM BooksInfo WHERE ntitleid = ? "
                                 "AND NOT EXISTS (SELECT 1 FROM IssueBook i WHERE i.naceno = BooksInfo.naceno)"),
                  {title});
}

void generateNumbers(db::Database& database)
{
    bench::generateStores(database);
    bench::generateKitchen(database);
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Titles WHERE stitle = 'NUMBERED COPIES'")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    vendorsNamedAndDeleted(database);
    itemsNamedAndDeleted(database);
    kitchenItemsNamedAndDeleted(database);
    copiesNamedAndDeleted(database);
    transaction.commit();
    db::gatherStatistics(database);
}

// The school, or the reason it could not be opened.
bool openNumberedSchool(benchmark::State& state)
{
    if (const QString failure = bench::openSchool(); !failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    generateNumbers(modMain::gcnMain());
    return true;
}

// The number proposed is checked once, outside the time, against the largest
// an entry holds plus one (`largest`): the first deleted, nothing naming it.
template <typename Propose>
void timeProposals(benchmark::State& state, const QString& largest, Propose propose)
{
    const int expected = modMain::gcnMain().scalar(largest).toInt() + 1;
    if (const int proposed = propose(); proposed != expected) {
        state.SkipWithError(QStringLiteral("%1 was proposed, %2 expected").arg(proposed).arg(expected).toStdString().c_str());
        return;
    }
    const bench::StatementCount statements(state, modMain::gcnMain());
    for (auto _ : state)
        benchmark::DoNotOptimize(propose());
}

} // namespace

// Vendor Setup, New: the number the window shows.
static void BM_NewNumberVendor(benchmark::State& state)
{
    if (!openNumberedSchool(state))
        return;
    timeProposals(state, QStringLiteral("SELECT max(VendorID) FROM Vendor"),
                  [] { return stores::Vendor::NextId(modMain::gcnMain()); });
}
BENCHMARK(BM_NewNumberVendor)->Unit(benchmark::kMicrosecond);

// Items, New: the code the window shows.
static void BM_NewNumberItem(benchmark::State& state)
{
    if (!openNumberedSchool(state))
        return;
    stores::Items items(modMain::gcnMain());
    timeProposals(state, QStringLiteral("SELECT max(Itemcode) FROM Items"), [&] { return items.NewCode(); });
}
BENCHMARK(BM_NewNumberItem)->Unit(benchmark::kMicrosecond);

// Kitchen Items, New: the code the window shows, of a list keeping its codes as texts.
static void BM_NewNumberKitchenItem(benchmark::State& state)
{
    if (!openNumberedSchool(state))
        return;
    kitchen::ShopItems items(modMain::gcnMain());
    timeProposals(state, QStringLiteral("SELECT max(CAST(ItemCode AS INTEGER)) FROM ShopItems"), [&] { return items.NewCode(); });
}
BENCHMARK(BM_NewNumberKitchenItem)->Unit(benchmark::kMicrosecond);

// Book Titles, a hundred copies added: the numbers the copies window offers.
static void BM_NewNumberHundredCopies(benchmark::State& state)
{
    if (!openNumberedSchool(state))
        return;
    timeProposals(state, QStringLiteral("SELECT count(*) FROM BooksInfo b JOIN Titles t ON t.ntitleid = b.ntitleid "
                                        "WHERE t.stitle = 'NUMBERED COPIES'"),
                  [] {
        const QVector<library::CopyRow> copies = library::CopyGrid(modMain::gcnMain(), kNumberedCopiesCode, {}, 100);
        return copies.isEmpty() ? 0 : copies.first().number.toInt();
    });
}
BENCHMARK(BM_NewNumberHundredCopies)->Unit(benchmark::kMicrosecond);
