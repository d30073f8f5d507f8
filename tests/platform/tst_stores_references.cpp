// Two workstations at once, one deleting one of the school's store items,
// locations, particulars, vendors, suppliers, departments, purchase orders,
// kitchen items, classes named by the fees or medicines, and the other saving
// a row that names it: the second to come is refused in words and no row is
// left naming a deleted row.
#include "academic/classes.h"
#include "academic/section.h"
#include "fees/class_fees.h"
#include "fees/fee_accounts.h"
#include "fees/fee_setup_records.h"
#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_item_record.h"
#include "kitchen/kitchen_purchase.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/records/master_record.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_order.h"
#include "shell/mod_main.h"
#include "stock/particular_notes.h"
#include "stock/quantity_notes.h"
#include "stock/stock_issue.h"
#include "stores/items.h"
#include "stores/location.h"
#include "stores/supplier.h"
#include "stores/vendor.h"
#include "support/code_races.h"
#include "support/test_support.h"
#include "vehicles/vehicle.h"
#include "../fees/fee_fixture.h"
#include "../stores/stores_fixture.h"
#include "support/test_main.h"

#include <QtTest>
#include <functional>
#include <limits>
#include <stdexcept>

namespace tst_stores_references {

namespace {

using testsupport::CodeRace;
using testsupport::storesDeletes;
using namespace storestest;
using platform::Money;
using stores::Decimal;

// Every race is about row 7 of its table; rows 8 and 9 are named besides.
constexpr int kCode = 7;
// The one date on the orders, invoices, issues and notes below. initTestCase makes it the working
// date too, so the documents are dated on the day the program takes as current.
const QDate kDay(2025, 3, 4);

db::Database& here()
{
    return modMain::gcnMain();
}

// Two items and locations, with stock enough for an issue, two vendors, a
// department, a supplier and the staff member receiving issues.
void storesRows()
{
    // These helpers come from the stores fixture. In the rows they add, 7 is the code a race
    // deletes and 8 the one that must stay, so a new race can name 8 wherever its save needs a
    // second valid code.
    unit(1, QStringLiteral("Piece"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
    category(1, QStringLiteral("STATIONERY"), QStringLiteral("I"));
    group(1, QStringLiteral("PAPER"), 1);
    item(7, QStringLiteral("PEN"), QStringLiteral("5"));
    item(8, QStringLiteral("PENCIL"), QStringLiteral("2"));
    // There is no WHERE, so items 7 and 8 both open with 100, against the quantity of 1 that the
    // issue and the quantity notes ask for.
    exec(QStringLiteral("UPDATE Items SET OpnStk = 100"));
    location(7, QStringLiteral("MAIN STORE"));
    location(8, QStringLiteral("OFFICE"));
    // Location 9 is the destination in the race about particular 7, which moves from 8 to 9 and so
    // leaves location 7 out of it.
    location(9, QStringLiteral("LAB"));
    vendor(7, QStringLiteral("ACME SUPPLIES"));
    vendor(8, QStringLiteral("BETA TRADERS"));
    supplier(7, QStringLiteral("CITY MOTORS"));
    exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (7, 'PRIMARY')"));
    // The member of staff has a code of their own, 5, which issueSaves gives as the text '5';
    // staff are not what is raced here.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (5, 'ANNE', 'OTIENO')"));
}


// The record is set up with its key column alone, which is all this delete by code gives it.
void particularDeletes()
{
    records::MasterRecord record;
    record.setTable(here(), QStringLiteral("ItemDesc"), QStringLiteral("particularid"), {QStringLiteral("particularid")});
    record.deleteRow(kCode);
}

// The vendor window's Delete on the vendor shown.
void vendorDeletes()
{
    db::Recordset rows(here(), stores::Vendor::RowsSql(), QStringLiteral("Vendor"), {QStringLiteral("VendorID")});
    rows.open();
    // Stops on vendor 7 or at the end of the rows, and deleteCurrent then acts on the row reached.
    // The rows laid before the race must therefore hold vendor 7, as storesRows does and
    // kitchenRows through it.
    for (rows.moveFirst(); !rows.eof() && rows.value(QStringLiteral("VendorID")).toInt() != kCode;)
        rows.moveNext();
    rows.deleteCurrent();
}

// A new particular as the item particulars window stores it.
std::function<void()> particularSaves(int item, int location)
{
    // The codes are captured by value because the function returned is called long after
    // particularSaves has ended; the other makers of saves copy theirs with [=] for the same
    // reason.
    return [item, location] {
        const QStringList columns{QStringLiteral("particularid"), QStringLiteral("identifyname"), QStringLiteral("itemcode"),
                                  QStringLiteral("locationcode")};
        records::MasterRecord record;
        record.setTable(here(), QStringLiteral("ItemDesc"), QStringLiteral("particularid"), columns);
        record.requireUniqueText(QStringLiteral("identifyname"));
        // The key is passed as null, so no number for the particular is chosen here, and the
        // values follow the order of columns. The unique name is asked for before this call so
        // that it is in force for the insert.
        record.insertRow(columns, {QVariant(), QStringLiteral("P-70"), item, location}, std::numeric_limits<int>::max());
    };
}

// Two at 10, a line worth 20. A department of 0 is passed by the races about the vendor or the
// item, and 7 by the race about the department.
purchasing::OrderLine orderLine(int item, int department)
{
    purchasing::OrderLine line;
    line.itemCode = item;
    line.qty = Decimal::fromInt(2);
    line.rate = Money::fromValue(10);
    line.deptId = department;
    return line;
}

std::function<void()> orderSaves(int vendor, int item, int department)
{
    return [=] {
        purchasing::PurchaseOrderData order;
        order.date = kDay;
        order.vendorId = vendor;
        order.lines = {orderLine(item, department)};
        // The total is read from the line, so the line must be in the list first: first() on an
        // empty list is not allowed.
        order.grandTotal = order.lines.first().amount();
        purchasing::PurchaseOrder::save(here(), order);
    };
}

// The order is left at 0 except in the race about Purchase.POrderID, which passes 7. There the
// vendor 8, the item 8 and the quantity and rate below match the order that openOrder lays down.
std::function<void()> invoiceSaves(int vendor, int item, int order = 0)
{
    return [=] {
        purchasing::PurchaseInvoiceData invoice;
        invoice.billNo = QStringLiteral("B1");
        invoice.billDate = invoice.invoiceDate = kDay;
        invoice.vendorId = vendor;
        invoice.orderId = order;
        purchasing::InvoiceLine line;
        line.itemCode = item;
        line.qty = Decimal::fromInt(2);
        line.rate = Money::fromValue(10);
        invoice.lines = {line};
        purchasing::PurchaseInvoice::save(here(), invoice);
    };
}

// Order 7 of vendor 8 for item 8, not yet invoiced.
void openOrder()
{
    storesRows();
    // The stored total of 20 agrees with the one line below, 2 at 10. storesRows has to come
    // first, since the order names its vendor 8 and item 8.
    exec(QStringLiteral("INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId, grdTotal) VALUES (7, ?, 8, 20)"),
         {kDay});
    exec(QStringLiteral("INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate) VALUES (7, 8, 2, 10)"));
}

// A plain function and not a maker of functions, because one race uses it and the item is always
// 7.
void issueSaves()
{
    stock::IssueData issue;
    issue.date = kDay;
    issue.staffId = QStringLiteral("5");
    issue.lines = {{kCode, QString(), QString(), Decimal::fromInt(1)}};
    stock::StockIssue::save(here(), issue);
}

// One of the two arguments is 7 and the other 8, depending on the race, so the note names the
// deleted code in a single column.
std::function<void()> quantityNoteSaves(int location, int item)
{
    return [=] {
        stock::QuantityNoteData note;
        note.date = kDay;
        note.location = location;
        note.lines = {{item, QString(), QString(), Decimal::fromInt(1)}};
        stock::QuantityNote::save(here(), note);
    };
}

// Particulars 7 and 8 of item 8, both first placed at location 8.
void particulars()
{
    storesRows();
    exec(QStringLiteral("INSERT INTO ItemDesc (particularid, identifyname, itemcode, locationcode) VALUES "
                        "(7, 'P-7', 8, 8), (8, 'P-8', 8, 8)"));
}

// Called with 7 and 9 the particular is the row in danger; with 8 and 7 it is the destination.
std::function<void()> particularMoves(int particular, int to)
{
    return [=] {
        stock::ParticularNoteData note;
        note.date = kDay;
        stock::ParticularLine line;
        line.particularId = particular;
        // Must agree with where particulars() placed both of them, location 8, or the note would
        // move a particular from a place it is not in.
        line.fromLoc = 8;
        line.toLoc = to;
        note.lines = {line};
        stock::ParticularNote::save(here(), note);
    };
}

// The kitchen's items '7' and '8' with stock enough for a note, and the vendors.
void kitchenRows()
{
    storesRows();
    // The codes are bound as text, '7' and '8', and the opening stock of 10 covers the 1 that
    // consumptionSaves takes.
    for (const char* code : {"7", "8"})
        exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, OpeningStock, GroupCode, UnitCode) "
                            "VALUES (?, 'RICE', 2, 10, 1, 1)"),
             {QLatin1String(code)});
}

// The item is looked up first, and its absence is thrown, so that a delete with nothing to delete
// does not pass for one that was done.
void kitchenItemDeletes()
{
    kitchen::ShopItems record(here());
    if (!record.FindText(QString::number(kCode)))
        throw std::runtime_error("the kitchen item to delete is not listed");
    record.DeleteText(QString::number(kCode));
}

// The item is held as a pointer and read when the save runs, so it must be a string literal or
// something else that lives as long as the race.
std::function<void()> kitchenPurchaseSaves(int vendor, const char* item)
{
    return [=] {
        kitchen::ShopPurchaseData invoice;
        invoice.billNo = QStringLiteral("B1");
        invoice.billDate = invoice.invoiceDate = kDay;
        invoice.vendorId = vendor;
        kitchen::ShopPurchaseLine line;
        line.itemCode = QLatin1String(item);
        line.qty = Decimal::fromInt(2);
        line.rate = Money::fromValue(3);
        invoice.lines = {line};
        kitchen::ShopPurchase::save(here(), invoice);
    };
}

void consumptionSaves()
{
    kitchen::ConsumptionData note;
    note.date = kDay;
    // The line takes the code as the number 7, where the purchase line above takes the same item
    // as text.
    note.lines = {{kCode, QString(), QString(), Decimal::fromInt(1)}};
    kitchen::KitchenConsumption::save(here(), note);
}

void vehicleSaves()
{
    vehicles::Vehicle vehicle(here());
    vehicle.VehicleID = 1;
    vehicle.RegNo = QStringLiteral("KAA 100A");
    vehicle.SupplierId = kCode;
    vehicle.NoOfTyres = QStringLiteral("6");
    // SaveRecord answers with an outcome, so one other than Saved is turned into an exception
    // here; otherwise a vehicle not stored would look like a save that went through.
    if (vehicle.SaveRecord() != vehicles::Vehicle::Outcome::Saved)
        throw std::runtime_error("the vehicle was not saved");
}

// Classes 7 and 8 and the fee types of both schemes.
void classRows()
{
    // Each fee scheme has its own list of types, so fee 8 is added to both: the ClassFees race
    // names the one in FeeTypes, and the link race passes TUITION, the description given in
    // m_Fee_Master.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (7, 'SEVEN'), (8, 'EIGHT')"));
    exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (8, 'BUS')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (nFeeId, vFeeDesc) VALUES (8, 'TUITION')"));
}

// Setup, Class: the Delete of class 7.
void classDeletes()
{
    // The year is read when the delete runs, not when the list of races is built, so whoever runs
    // the race must have set gnYearId by then.
    academic::Classes::DeleteClass(here(), kCode, modMain::gnYearId);
}

// The fee school with class 7 besides its own.
void invoiceRows()
{
    feetest::addSchool();
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (7, 'SEVEN')"));
}

// Generate Invoice's Save of a run prepared while O'BRIEN's child stood in
// class 7: the invoice's one line names it.
void invoiceOfClassSaves()
{
    feetest::saveOBrienRunNaming(QStringLiteral("nClassID"), kCode);
}

// Medicine 7 names disease 8, so the disease goes in first.
void medicineRows()
{
    exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription) VALUES (8, 'FLU')"));
    exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (7, 'TABLETS', 8)"));
}

// A row that no path of the program writes, as older data holds it.
std::function<void()> olderRowWritten(const char* insert)
{
    // The statement must hold exactly one placeholder, which receives 7. It goes straight to the
    // database and so passes by the checks a save of the program would make.
    return [insert] { here().exec(QLatin1String(insert), {kCode}); };
}

// An entry gives the naming column, the rows to lay, the save and the delete. In each save 7
// stands for the entry deleted, while the other codes are 8, 9 or one outside the race, so a
// refusal can be put down to the column the entry is called after. The kitchen's items also pass
// their key as the text '7'.
QVector<CodeRace> races()
{
    return {
        {"ItemDesc.itemcode", storesRows, particularSaves(kCode, 8), storesDeletes<stores::Items>()},
        {"ItemDesc.locationcode", storesRows, particularSaves(8, kCode), storesDeletes<stores::Location>()},
        {"LocationwiseStock.LocationCode", storesRows,
         olderRowWritten("INSERT INTO LocationwiseStock (ItemCode, LocationCode, Quantity) VALUES (8, ?, 5)"),
         storesDeletes<stores::Location>(), true},
        {"PurchaseOrderHdr.VendorId", storesRows, orderSaves(kCode, 8, 0), vendorDeletes, true},
        {"PurchaseOrderDet.ItemCode", storesRows, orderSaves(8, kCode, 0), storesDeletes<stores::Items>()},
        {"PurchaseOrderDet.DeptID", storesRows, orderSaves(8, 8, kCode),
         [] { academic::Sections::DeleteSection(here(), kCode); }},
        {"Purchase.VendorID", storesRows, invoiceSaves(kCode, 8), vendorDeletes, true},
        {"Purchase.POrderID", openOrder, invoiceSaves(8, 8, kCode),
         [] { purchasing::PurchaseOrder::remove(here(), kCode); }},
        {"PurchaseDetails.ItemCode", storesRows, invoiceSaves(8, kCode), storesDeletes<stores::Items>()},
        {"StockIssueDet.ItemCode", storesRows, issueSaves, storesDeletes<stores::Items>()},
        {"StockTransfer.LocationCode", storesRows, quantityNoteSaves(kCode, 8), storesDeletes<stores::Location>()},
        {"StockTransferDetails.ItemCode", storesRows, quantityNoteSaves(8, kCode), storesDeletes<stores::Items>()},
        {"StockTransferDetails.ParticularId", particulars, particularMoves(kCode, 9), particularDeletes},
        {"StockTransferDetails.ToLoc", particulars, particularMoves(8, kCode), storesDeletes<stores::Location>()},
        {"ShopPurchase.VendorId", kitchenRows, kitchenPurchaseSaves(kCode, "8"), vendorDeletes, true},
        {"ShopPurchaseDetails.nItemNo", kitchenRows, kitchenPurchaseSaves(8, "7"), kitchenItemDeletes, false,
         QStringLiteral("7")},
        {"ConsumptionDetails.ItemCode", kitchenRows, consumptionSaves, kitchenItemDeletes, false, QStringLiteral("7")},
        {"VehicleDetails.SupplierID", storesRows, vehicleSaves, [] { stores::Supplier(here()).deleteRow(kCode); }, true},
        {"ClassFees.nclassiD", classRows, testsupport::throwingShown([] {
             // UpdateClassFee reports by its return value and not by an exception; the lambda
             // answers true when that value is 0, and throwingShown wraps the answer for the race.
             fees::ClassFees classFees;
             classFees.ClassID = kCode;
             classFees.Fees = {{8, Money::fromValue(120), QVariant(), QStringLiteral("BUS")}};
             return classFees.UpdateClassFee(here()) == 0;
         }),
         classDeletes, true},
        {"Fee_Class_Link.nfkClassID", classRows,
         [] {
             // Class 7 is given twice, in the selection being saved and in the row itself, and the
             // two must agree.
             fees::FeeClassLinks(here()).saveRows({1, kCode}, {{QVariant(), kCode, 8, QStringLiteral("TUITION"),
                                                               QStringLiteral("100.00"), QStringLiteral("-")}});
         },
         classDeletes, true},
        {"FeeAccounts.nClassId", classRows, [] { fees::FeeAccounts(here()).insertLink(8, kCode, 900); }, classDeletes,
         true},
        {"facStudentFeeBreakup.nClassID", invoiceRows, invoiceOfClassSaves, classDeletes, true},
        {"StudMedicines.nmedid", medicineRows,
         olderRowWritten("INSERT INTO StudMedicines (nadmnno, nmedid) VALUES ('5001', ?)"),
         [] {
             records::MasterRecord record;
             record.setTable(here(), QStringLiteral("Medicines"), QStringLiteral("nMedId"), {QStringLiteral("nMedId")});
             record.deleteRow(kCode);
         },
         true},
    };
}

} // namespace

// The base class holds the races it is given, and this class adds the setting up of the program's
// state. Q_OBJECT is needed here because Qt Test finds initTestCase through the class's own
// meta-object.
class StoresReferencesTest : public testsupport::CodeRaceTest {
    Q_OBJECT
public:
    StoresReferencesTest() : CodeRaceTest(races()) {}

private slots:
    // Runs before the first test but after the constructor has built the list of races, so a race
    // must read these two values when it runs and not copy them while the list is made.
    void initTestCase()
    {
        modMain::gnYearId = 1;
        modMain::gdWorkingDate = kDay;
    }
};

} // namespace tst_stores_references

// Gives the same list to other tests, built afresh at each call. initTestCase above does not run
// for them, so they must set the school year themselves before a race that deletes a class.
QVector<testsupport::CodeRace> testsupport::storesCodeRaces()
{
    return tst_stores_references::races();
}

SCHOOL_TEST_MAIN(tst_stores_references::StoresReferencesTest)
#include "tst_stores_references.moc"
