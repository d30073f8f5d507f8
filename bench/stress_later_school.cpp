/*
 * Seeds the database with the rows a stress run works on, through plain SQL inserts under fixed
 * codes, and answers small lookups the workstations make during the run. fillLaterSchool is the
 * entry: it writes the shared school rows, then hands the same database to the stores, kitchen and
 * library fillers in turn. Rows refer to one another by literal codes, so a row is added after
 * those it names. Several of these literals must agree with the constants in the header, since the
 * workstations pick items, titles and places by those constants.
 */
#include "stress_later_school.h"

#include "library/catalogue.h"
#include "platform/db/database.h"

namespace stress::later {

namespace {

// The one name serves as both alias and description. The account is opened at kLocation, where the
// run's vouchers are posted.
void ledger(db::Database& database, int code, const QString& name)
{
    database.exec(QStringLiteral("INSERT INTO fac_accmast (pnacccode, cploccode, valiascode, vaccdesc, naccgroup, nacctype, "
                                 "cstatus) VALUES (?, ?, ?, ?, 0, 0, 'E')"),
                  {code, kLocation, name, name});
}

// Units, a category with a ledger account, items, stores locations with
// particulars of the bought item, a vendor with a ledger account, and the
// invoices the issued items' stock comes from.
void fillStores(db::Database& database)
{
    ledger(database, 300001, QStringLiteral("STATIONERY"));
    ledger(database, 300002, QStringLiteral("VENDOR-1"));
    // Without a column list here and for CategoryGroup, the values depend on the order of the
    // tables' columns.
    database.exec(QStringLiteral("INSERT INTO Unit VALUES (1, 'Piece', 'PCS', 'PCS', '1')"));
    database.exec(QStringLiteral("INSERT INTO Category (CategoryCode, Description, Flag, nAccCode) VALUES (1, 'STATIONERY', 'I', 300001)"));
    database.exec(QStringLiteral("INSERT INTO CategoryGroup VALUES (1, 'PAPER', 1)"));
    // Codes 5 and 7 must stay equal to kIssuedItems and 12 to kBoughtItem, or the run would issue
    // and buy items that have no row.
    for (const auto& [code, name] : {std::pair{5, "PENCIL"}, {7, "PEN"}, {12, "CHALK"}})
        database.exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                                     "VALUES (?, ?, 1, 0, 1, 1, 'N')"),
                      {code, QLatin1String(name)});
    // An edited move looks for a place that is neither its origin nor its present target: a move
    // from 1 to 2 is edited to 3. With fewer than three places it would find none.
    for (int place = 1; place <= kPlaces; ++place)
        database.exec(QStringLiteral("INSERT INTO Location (LocationCode, LocationName) VALUES (?, ?)"),
                      {place, QStringLiteral("ROOM %1").arg(place)});
    for (int particular = 1; particular <= kParticulars; ++particular)
        database.exec(QStringLiteral("INSERT INTO ItemDesc (particularid, identifyname, itemcode, locationcode) "
                                     "VALUES (?, ?, ?, 1)"),
                      {particular, QStringLiteral("CHALK BOX %1").arg(particular), kBoughtItem});
    database.exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, VendorAddress, nAccCode) VALUES (?, "
                                 "'ACME SUPPLIES', 'PO Box 1', 300002)"),
                  {kVendor});
    // 12 of each issued item on the 1st and 12 more on the 15th.
    for (int invoice = 1; invoice <= 2; ++invoice) {
        // Issues are dated 1 to 28 March, so before other movements one dated the 10th finds 12 of
        // an item and one dated the 20th finds 24.
        const QDate day = kStockFrom.addDays(invoice == 1 ? 0 : 14);
        database.exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, "
                                     "InvoiceDate) VALUES (?, 'OPENING', ?, ?, ?)"),
                      {invoice, day, kVendor, day});
        for (int item : kIssuedItems)
            database.exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate) VALUES (?, ?, 12, 1)"),
                          {invoice, item});
    }
}

// Two kitchen items with 5 in opening stock and 10 bought on the 1st of May.
void fillKitchen(db::Database& database)
{
    database.exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, VendorId, "
                                 "InvoiceDate) VALUES (1, 'OPENING', ?, ?, ?)"),
                  {kKitchenFrom, kVendor, kKitchenFrom});
    // Each item has 5 + 10 = 15 from 1 May, so five notes of 3 use it up and a further one is
    // refused unless an edit lowers an earlier note.
    for (const auto& [code, name] : {std::pair{1, "RICE"}, {2, "OIL"}}) {
        database.exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, OpeningStock, GroupCode, UnitCode) "
                                     "VALUES (?, ?, 1, 5, 1, 1)"),
                      {QString::number(code), QLatin1String(name)});
        // The same code is stored twice, as text in ItemCode and as a number in nItemNo.
        database.exec(QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, PurchaseRate) "
                                     "VALUES (1, ?, ?, 10, 1)"),
                      {QString::number(code), code});
    }
}

void fillLibrary(db::Database& database)
{
    // The titles name a category and a publisher of the catalogue's lists.
    database.exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'GENERAL')"));
    database.exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (1, 'PRESS')"));
    for (int title = 1; title <= kTitles; ++title) {
        const QString name = QStringLiteral("TITLE %1").arg(title);
        // ncopies must equal the number of BooksInfo rows the loop below adds.
        database.exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncategoryid, npubid, nprice, ncopies, stitlekey) "
                                     "VALUES (?, ?, 1, 1, 10, ?, name_key(?))"),
                      {title, name, kCopies, name});
        // Status 1 is what the lending steps select on, so each copy starts out available. Titles
        // below 10 keep their codes from beginning one another, as T1 would begin T10.
        for (int copy = 1; copy <= kCopies; ++copy)
            database.exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES (?, ?, 1, 'X')"),
                          {library::AccessionNumber(QStringLiteral("T%1").arg(title), QString::number(copy)), title});
    }
}

} // namespace

// Meant to run once per database, as the codes are fixed. The SchoolInfo row with schoolid 1 must
// exist already, because an UPDATE that matches nothing changes nothing.
void fillLaterSchool(db::Database& database)
{
    // The school's record (the generated school has one): a mark sheet stores its heads' names.
    database.exec(QStringLiteral("UPDATE SchoolInfo SET prnc_name = 'PRINCIPAL', HOPName = 'HEAD PRIMARY', "
                                 "HOSName = 'HEAD SECONDARY', HODName = 'HEAD DORMS' WHERE schoolid = 1"));
    // The assessment the mark sheets are saved for.
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (1, 'END OF TERM', 1)"));
    // The subject the timetables' lessons name.
    database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (1, 'MATHEMATICS', ?, 0)"),
                  {kLessonSubject});
    // Goes first because the kitchen's purchase names the vendor added here.
    fillStores(database);
    fillKitchen(database);
    fillLibrary(database);
}

QString directorOf(int workerId)
{
    // The remainder wraps the number into 1..kStaff: worker 149 gives 150, worker 150 gives 1. A
    // negative number could fall outside that range.
    return QString::number(1 + workerId % kStaff);
}

int latestYear(db::Database& database)
{
    // The highest id counts as the latest year, whatever its dates. With no years max is null,
    // which toInt turns into 0.
    return database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
}

// Callers count from this date: worker 5 dates its term invoices 35 days after it, and attendance
// months start 0 to 2 months on.
QDate firstDayOf(db::Database& database, int yearId)
{
    return database.scalar(QStringLiteral("SELECT dfromdate FROM AcademicYear WHERE nYearID = ?"), {yearId}).toDate();
}

} // namespace stress::later
