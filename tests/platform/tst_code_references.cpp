// Two workstations at once, one deleting a code and the other saving a row
// that names it, for every column registered as naming a list's codes: the
// second to come is refused in words (the deletion naming who uses the code,
// the save naming the code deleted) and no row is left naming a deleted code.
// And two workstations storing one name as the fee type grid compares names.
#include "admission/student_interests.h"
#include "code_tables/caste.h"
#include "code_tables/category_religion.h"
#include "code_tables/country_profession.h"
#include "fees/class_fees.h"
#include "fees/fee_accounts.h"
#include "fees/fee_setup_records.h"
#include "fees/fee_type_lists.h"
#include "fees/fee_types.h"
#include "fees/invoice_save.h"
#include "kitchen/kitchen_item_record.h"
#include "library/catalogue.h"
#include "medical/medical_record.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/name_key.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "platform/ui/batch_grid_form.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "sick_bay/sick_report.h"
#include "stores/item_category.h"
#include "stores/item_group.h"
#include "stores/items.h"
#include "stores/unit.h"
#include "students/parent_master.h"
#include "students/parent_record.h"
#include "students/student_record.h"
#include "support/code_races.h"
#include "support/concurrent_work.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "transport/fuel.h"
#include "transport/routes.h"
#include "transport/trip_sheets.h"
#include "vehicles/maintenance.h"
#include "../fees/fee_fixture.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <stdexcept>

namespace tst_code_references {

namespace {

using programdb::exec;

// Every race is about code 7 of its list.
constexpr int kCode = 7;

// The closures below call this when they run and do not keep the connection. The table of races is
// built in the test's constructor, before a test has prepared its database, so a connection taken
// at that point could be the wrong one once a race starts.
db::Database& here()
{
    return modMain::gcnMain();
}


// A new row of a navigator window with a list of another table's codes, as
// the window writes it: the code chosen from the list.
std::function<void()> lookupNavigatorSaves(const char* table, const char* key, const char* name, const char* code,
                                           const char* lookup, const char* lookupName)
{
    // The pointers are copied and not the text behind them, so the arguments must outlive the
    // race, as string literals do.
    return [=] {
        const QStringList columns{QLatin1String(key), QLatin1String(name), QLatin1String(code)};
        records::MasterRecord rows;
        rows.setTable(here(), QLatin1String(table), QLatin1String(key), columns);
        // One column name serves for both tables, so this helper fits lists whose key has the same
        // name where it is referred to, as nCounID in State and Country or nDiseaseId in Medicines
        // and Diseases.
        rows.setLookup(QLatin1String(code), QLatin1String(lookup), QLatin1String(code), {QLatin1String(lookupName)});
        rows.insertRow(columns, {QVariant(), QStringLiteral("NEW"), kCode}, 32767);
    };
}

// For code tables whose record class can be made without arguments and deletes by code. The record
// is made inside the closure, so each run starts from a new one and carries nothing over from the
// last.
template <typename Record>
std::function<void()> codeTableDeletes()
{
    return [] { Record().deleteRow(kCode); };
}


// The three library lists share one record class and differ in their settings, so the settings
// function is the argument. It is called when the deletion runs and not while the table of races
// is built.
std::function<void()> libraryDeletes(library::GridCodeRecord::Settings (*settings)())
{
    return [settings] { library::GridCodeRecord(here(), settings()).DeleteRecord(kCode); };
}

// Code 7 is the one raced for. Code 8 gives a title valid entries in the two lists not being
// raced, so a refusal can come from code 7 alone.
void libraryCodes()
{
    exec(QStringLiteral("INSERT INTO Authors (nauthorid, sfirstname) VALUES (7, 'Anna'), (8, 'Ravi')"));
    exec(QStringLiteral("INSERT INTO Publishers (npubid, spubname) VALUES (7, 'Orient'), (8, 'Penguin')"));
    exec(QStringLiteral("INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (7, 'Fiction'), (8, 'Poetry')"));
}

// A title naming code 7 of one list and code 8 of the others.
std::function<void()> titleSaves(const char* list)
{
    const QString named = QLatin1String(list);
    return [named] {
        library::Title title(here());
        title.TitleText = QStringLiteral("Malgudi Days");
        // Compares the list's name in each of three places: titleSaves("publisher") gives category
        // 8, publisher 7 and author 8. A name that matches none would leave 8 everywhere and the
        // race would have nothing to refuse, so pass category, publisher or author exactly.
        title.Category = named == QLatin1String("category") ? kCode : 8;
        title.Publisher = named == QLatin1String("publisher") ? kCode : 8;
        title.Author = {named == QLatin1String("author") ? kCode : 8};
        title.InsertRecord(QStringLiteral("MD"), {{QStringLiteral("1"), 1}}, 1);
    };
}

// State 7 lies in country 8 on purpose of the races: were it in country 7, deleting that country
// would be refused because of this state and not because of the row the race saves.
void studentCodes()
{
    exec(QStringLiteral("INSERT INTO Caste (Casteid, Castename) VALUES (7, 'GENERAL')"));
    exec(QStringLiteral("INSERT INTO StudCategory (Categoryid, categoryname) VALUES (7, 'DAY')"));
    exec(QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (7, 'NONE GIVEN')"));
    exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (7, 'KENYA'), (8, 'UGANDA')"));
    exec(QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (7, 'COAST', 8)"));
    exec(QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (7, 'FARMER')"));
    exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (7, 'CHESS')"));
    exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (7, 'SWAHILI')"));
    exec(QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (7, 'SIGHT')"));
}

// A new student naming one code of the student's lists.
std::function<void()> studentSaves(int students::Student::*code)
{
    // The pointer to member picks the field that gets the code. With &students::Student::Caste the
    // caste becomes 7 and the other codes stay as a new Student has them, so the race is about
    // that one list.
    return [code] {
        students::Student student;
        student.Fname = QStringLiteral("ASHA");
        student.*code = kCode;
        student.insertRow(here(), QStringLiteral("5001"));
    };
}

// The same for fields held as QVariant, OCountry and OState. A pointer to an int member cannot
// point to them, hence a second function with the same body; a change to the student built here
// belongs in both.
std::function<void()> studentSavesIn(QVariant students::Student::*code)
{
    return [code] {
        students::Student student;
        student.Fname = QStringLiteral("ASHA");
        student.*code = kCode;
        student.insertRow(here(), QStringLiteral("5001"));
    };
}

// Both medicines belong to disease 8, so disease 7 is named by no row until a race saves one.
// Disease 8 and medicine 8 are the partners for medication pairs in which one side is code 7.
void medicalCodes()
{
    exec(QStringLiteral("INSERT INTO InsuranceCompany (nCompanyId, tName) VALUES (7, 'JUBILEE')"));
    exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription) VALUES (7, 'ASTHMA'), (8, 'FLU')"));
    exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (7, 'INHALER', 8), "
                        "(8, 'TABLETS', 8)"));
    exec(QStringLiteral("INSERT INTO AllergicReactions (nReactionId, tDescription) VALUES (7, 'NUTS')"));
    exec(QStringLiteral("INSERT INTO Deformity (PHId, tDescription) VALUES (7, 'SIGHT')"));
    exec(QStringLiteral("INSERT INTO Vaccination (nVaccId, tDescription) VALUES (7, 'POLIO')"));
    exec(QStringLiteral("INSERT INTO Hospital (nHospitalId, tName) VALUES (7, 'AGA KHAN')"));
}

// Puts code 7 into the one link list chosen by the key and leaves the others unfilled, then saves
// the medical record of student 5001 as a whole. The race thus meets a single reference, although
// the save covers the whole record.
std::function<void()> medicalSaves(medical::LinkTable list)
{
    return [list] {
        medical::MedicalRecordData data;
        data.links[list] = {kCode};
        medical::MedicalRecord(here()).save(QStringLiteral("5001"), data);
    };
}

// A medication row names two codes, and each is raced apart from the other: (7, 8) against the
// deletion of disease 7, and (8, 7) against that of medicine 7. The partner 8 is not deleted in
// either race.
std::function<void()> medicationSaves(int disease, int medicine)
{
    return [disease, medicine] {
        medical::MedicalRecordData data;
        medical::MedicationPair pair;
        pair.diseaseId = disease;
        pair.medicineId = medicine;
        data.medication = {pair};
        medical::MedicalRecord(here()).save(QStringLiteral("5001"), data);
    };
}

// medicalCodes() is called for hospital 7, which a visit can name. Consultation 8 is the type
// visitSaves gives to visits that are raced for some other code.
void sickBayCodes()
{
    medicalCodes();
    exec(QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (7, 'REST', 0), (8, 'SEEN', 0)"));
    exec(QStringLiteral("INSERT INTO symptoms (nsymid, tDescription) VALUES (7, 'FEVER')"));
    exec(QStringLiteral("INSERT INTO doctor (ndoctorid, tName) VALUES (7, 'DR OTIENO')"));
}

// Builds a visit of type 8 for student 5001 and lets naming change it before it is inserted.
// naming must run after the defaults are set: the race for ntypeid puts 7 over the 8, and in the
// other order the 8 would win and no raced code would be named.
std::function<void()> visitSaves(const std::function<void(sick_bay::SickVisit&)>& naming)
{
    return [naming] {
        sick_bay::SickVisit visit;
        visit.admnNo = QStringLiteral("5001");
        visit.date = QDate(2025, 3, 4);
        visit.time = QTime(10, 0);
        visit.typeId = 8;
        naming(visit);
        sick_bay::SickReports(here()).insert(visit);
    };
}

// Vehicle 1 is the one that maintenance, fuel and trip rows belong to, and it is not raced. The
// four other lists hold code 7 alone, each for a race of its own.
void vehicleCodes()
{
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (1, 'KAA 100A')"));
    exec(QStringLiteral("INSERT INTO VehicleWorks (nworkId, tDescription) VALUES (7, 'SERVICE')"));
    exec(QStringLiteral("INSERT INTO Workshop (nWorkshopId, tName) VALUES (7, 'CITY MOTORS')"));
    exec(QStringLiteral("INSERT INTO SpareParts (nSpareId, tDescription) VALUES (7, 'FILTER')"));
    exec(QStringLiteral("INSERT INTO Pump (nPumpId, tName) VALUES (7, 'SHELL')"));
}

std::function<void()> maintenanceSaves(const std::function<void(vehicles::MaintenanceEntry&)>& naming)
{
    return [naming] {
        vehicles::MaintenanceEntry entry;
        entry.vehicleId = 1;
        entry.entryDate = entry.maintDate = QDate(2025, 3, 4);
        naming(entry);
        // addMaintenance tells its outcome by return value, while a step of a race returns nothing
        // and can report a failure only by throwing. Without this line an entry that was not
        // stored would pass for a successful save.
        if (vehicles::addMaintenance(here(), entry) != vehicles::MaintenanceSave::Saved)
            throw std::runtime_error("the entry was not saved");
    };
}

// Board point 7 lies on route 8, so route 7 can be deleted without meeting a point of its own, and
// the trip raced for the point runs on route 8. vehicleCodes() brings vehicle 1, which the trip
// sheets name.
void routeCodes()
{
    vehicleCodes();
    exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (7, 'NORTH'), (8, 'SOUTH')"));
    exec(QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, slocationname) VALUES (7, 8, 'GATE')"));
    // The driver of the trip sheets.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (1, 'DRIVER')"));
}

// Saves a sheet for vehicle 1 and driver 1, both prepared by routeCodes(). With route 7 and no
// stations the sheet's header names the raced code; with route 8 and station 7 a detail row does.
std::function<void()> tripSaves(int route, QList<transport::TripStation> stations)
{
    return [route, stations] {
        transport::TripSheet sheet;
        sheet.routeId = route;
        sheet.vehicleId = 1;
        sheet.driverId = QStringLiteral("1");
        sheet.date = QDate(2025, 3, 4);
        sheet.stations = stations;
        transport::trip_sheets::saveSheet(here(), sheet);
    };
}

// Group 7 is placed in category 8, so category 7 stays unnamed until a race saves a group with it.
// Group 8 and unit 8 are the partners for items in which the other of the two is raced.
void storesCodes()
{
    exec(QStringLiteral("INSERT INTO Category (CategoryCode, Description, Flag) VALUES (7, 'FOOD', 'I'), (8, 'TOOLS', 'I')"));
    exec(QStringLiteral("INSERT INTO CategoryGroup (GroupCode, Description, CategoryCode) VALUES (7, 'GRAIN', 8), "
                        "(8, 'METAL', 8)"));
    exec(QStringLiteral("INSERT INTO Unit (UnitCode, Description, Unit, sUnit, Conversion) VALUES "
                        "(7, 'KILO', 'KG', 'G', 1000), (8, 'PIECE', 'PC', 'PC', 1)"));
}

// Item 70 is new, which setAction(Adding) tells the record before the fields are filled. Callers
// pass 7 for one of group and unit and 8 for the other, so a refusal points to a single column.
std::function<void()> itemSaves(int group, int unit)
{
    return [group, unit] {
        stores::Items item(here());
        item.setAction(stores::StoresRecord::Adding);
        item.setCode(70);
        item.setName(QStringLiteral("RICE"));
        item.setGroup(group);
        item.setUnit(unit);
        item.SaveRecord();
    };
}

// Kitchen items take their code as text but name the same groups and units as the stores' items,
// so the deletions of stores::Group and stores::Unit are the other side of these races too.
std::function<void()> kitchenItemSaves(int group, int unit)
{
    return [group, unit] {
        kitchen::ShopItems item(here());
        item.setAction(stores::StoresRecord::Adding);
        item.setCode(QStringLiteral("70"));
        item.setName(QStringLiteral("RICE"));
        item.setGroup(group);
        item.setUnit(unit);
        item.SaveRecord();
    };
}

// There are two lists of fee types, FeeTypes and m_Fee_Master, and each gets its own code 7. A
// race must pair its save with a deletion from the list the column refers to: class fees, tokens,
// discounts and receipts go with FeeTypes, the class links, fee accounts and invoice lines with
// m_Fee_Master.
void feeCodes()
{
    exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (7, 'BUS')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (nFeeId, vFeeDesc) VALUES (7, 'TUITION')"));
    // The class whose fees name fee types, and the token and the receipt whose lines do.
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'FOUR')"));
    exec(QStringLiteral("INSERT INTO TokenHdr (nreceiptno, dreceiptdate, sadmnno) VALUES (1, ?, '5001')"), {QDate(2025, 3, 4)});
    exec(QStringLiteral("INSERT INTO FeeReceiptHdr (nreceiptno, sadmnno) VALUES (1, '5001')"));
}

// Fee Type Master's Save with the fee type deleted from its grid.
void feeTypeMasterDeletes()
{
    // The grid's edits arrive at the record as one set of changes. This set holds a single deleted
    // key and no new rows, so save() has nothing to do but the deletion, by the same path as the
    // window's own Save.
    records::BatchGridChanges changes;
    changes.deletedKeys = {kCode};
    fees::FeeTypeList(here(), fees::FeeTypeList::feeTypes()).save(changes);
}

// The fee school, with fee type 7 among its fee types.
void invoiceCodes()
{
    // The school comes first, then fee type 7 is added to the fee types. invoiceSaves() depends on
    // both.
    feetest::addSchool();
    exec(QStringLiteral("INSERT INTO m_Fee_Master (nFeeId, vFeeDesc) VALUES (7, 'TRIP')"));
}

// Generate Invoice's Save of a run prepared while fee type 7 was class TWO's
// fee: O'BRIEN's one line names it.
void invoiceSaves()
{
    feetest::saveOBrienRunNaming(QStringLiteral("nFeeID"), kCode);
}

// A row naming fee type 7 as the program that collects the fees writes it:
// without the code's lock, as its own statement.
std::function<void()> collectionWrites(const char* insert)
{
    // The text must hold one question mark, for the fee type. The other values, such as token 1 or
    // receipt 1, are written out to match the rows of feeCodes(), so change them together.
    return [insert] { here().exec(QLatin1String(insert), {kCode}); };
}

using testsupport::CodeRace;
using testsupport::navigatorDeletes;
using testsupport::storesDeletes;
using testsupport::throwingShown;

// An entry gives the column as Table.column, the function that fills the lists, the save naming
// code 7 and the deletion of code 7. The name must match the registered reference to the letter,
// as everyRegisteredReferenceRaces compares the texts; a newly registered column needs an entry
// here or in one of the other tables, or that test fails. The true at the end marks the three
// saves made by collectionWrites, which do not take the code's lock.
QVector<CodeRace> codeRaces()
{
    using medical::LinkTable;
    using sick_bay::ConsultationKind;
    return {
        {"Titles.ncategoryid", libraryCodes, titleSaves("category"), libraryDeletes(library::bookCategorySettings)},
        {"Titles.npubid", libraryCodes, titleSaves("publisher"), libraryDeletes(library::publisherSettings)},
        {"TitleAuthor.nauthorid", libraryCodes, titleSaves("author"), libraryDeletes(library::authorSettings)},
        {"ClassFees.nfeeid", feeCodes, throwingShown([] {
             // UpdateClassFee answers with a number, and 0 is what counts as stored. The closure
             // turns that into true or false for throwingShown, which makes a step of the race out
             // of it. Class 4 comes from feeCodes().
             fees::ClassFees classFees;
             classFees.ClassID = 4;
             classFees.Fees = {{kCode, platform::Money::fromValue(120), QVariant(), QStringLiteral("BUS")}};
             return classFees.UpdateClassFee(here()) == 0;
         }),
         [] { fees::FeeTypes(here()).deleteRow(kCode); }},
        {"Fee_Class_Link.nfkFeeTypeID", feeCodes,
         [] {
             fees::FeeClassLinks(here()).saveRows({1, 4}, {{QVariant(), 4, kCode, QStringLiteral("TUITION"),
                                                           QStringLiteral("100.00"), QStringLiteral("-")}});
         },
         feeTypeMasterDeletes},
        {"FeeAccounts.nFeeID", feeCodes, [] { fees::FeeAccounts(here()).insertLink(kCode, 4, 900); },
         feeTypeMasterDeletes},
        {"facStudentFeeBreakup.nFeeID", invoiceCodes, invoiceSaves, feeTypeMasterDeletes},
        {"TokenDet.nfeeid", feeCodes,
         collectionWrites("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, ?, 100)"),
         [] { fees::FeeTypes(here()).deleteRow(kCode); }, true},
        {"FeeDisc.nfeeid", feeCodes,
         collectionWrites("INSERT INTO FeeDisc (sadmnno, nfeeid, nYearID, ndiscount) VALUES ('5001', ?, 1, 10)"),
         [] { fees::FeeTypes(here()).deleteRow(kCode); }, true},
        {"FeeReceiptDet.nfeeid", feeCodes,
         collectionWrites("INSERT INTO FeeReceiptDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, ?, 100)"),
         [] { fees::FeeTypes(here()).deleteRow(kCode); }, true},
        {"Students.scaste", studentCodes, studentSaves(&students::Student::Caste), codeTableDeletes<code_tables::Caste>()},
        {"Students.ncategory", studentCodes, studentSaves(&students::Student::Category),
         codeTableDeletes<code_tables::Category>()},
        {"Students.sreligion", studentCodes, studentSaves(&students::Student::Religion),
         codeTableDeletes<code_tables::Religion>()},
        {"Students.nCounID", studentCodes, studentSavesIn(&students::Student::OCountry),
         codeTableDeletes<code_tables::Country>()},
        {"Students.nStateID", studentCodes, studentSavesIn(&students::Student::OState), navigatorDeletes("State", "nStateId")},
        {"State.nCounID", studentCodes, lookupNavigatorSaves("State", "nStateId", "tstateName", "nCounID", "Country", "tCounName"),
         codeTableDeletes<code_tables::Country>()},
        {"Parent.nprofession", studentCodes,
         [] {
             students::Parent father;
             father.Pname = QStringLiteral("JOSEPH");
             father.Relation = QStringLiteral("F");
             father.Profession = kCode;
             father.insertRow(here(), QStringLiteral("5001"));
         },
         codeTableDeletes<code_tables::Profession>()},
        {"ParentMaster.nProfessionId", studentCodes,
         [] {
             // As the parent window writes a new parent account.
             students::clsParentMaster parents(here());
             parents.open();
             parents.addNew();
             parents.setValue(QStringLiteral("nParentCode"), 70);
             parents.setValue(QStringLiteral("vName"), QStringLiteral("JOSEPH"));
             parents.setValue(QStringLiteral("vAddress"), QStringLiteral("MOMBASA"));
             parents.setValue(QStringLiteral("nProfessionId"), kCode);
             // The check for a deleted profession and the write share one transaction, with the
             // check first. Made outside it, the check could pass, the profession be deleted, and
             // the new row then be stored naming a code that is gone.
             parents.writeInTransaction([&] {
                 parents.refuseDeletedProfession();
                 parents.update();
             });
         },
         codeTableDeletes<code_tables::Profession>()},
        {"StudHobbies.Id", studentCodes, [] { admission::StudentInterests(here()).saveHobbies(QStringLiteral("5001"), {kCode}); },
         navigatorDeletes("Hobbies", "id")},
        {"StudLang.nLanguageId", studentCodes,
         [] { admission::StudentInterests(here()).saveLanguages(QStringLiteral("5001"), {{kCode, {}, QStringLiteral("R")}}); },
         navigatorDeletes("Languages", "nLanguageId")},
        {"StudAttn.Id", studentCodes,
         [] { admission::StudentInterests(here()).saveAttention(QStringLiteral("5001"), {{kCode, {}, QStringLiteral("NEAR")}}); },
         navigatorDeletes("SplAttn", "id")},
        {"Medicines.nDiseaseId", medicalCodes,
         lookupNavigatorSaves("Medicines", "nMedId", "tDescription", "nDiseaseId", "Diseases", "tDescription"),
         navigatorDeletes("Diseases", "nDiseaseId")},
        {"StudInsurance.ncompanyid", medicalCodes, medicalSaves(LinkTable::Insurance),
         navigatorDeletes("InsuranceCompany", "nCompanyId")},
        {"StudDiseases.ndiseaseid", medicalCodes, medicalSaves(LinkTable::Diseases),
         navigatorDeletes("Diseases", "nDiseaseId")},
        {"StudMedication.nDiseaseId", medicalCodes, medicationSaves(kCode, 8), navigatorDeletes("Diseases", "nDiseaseId")},
        {"StudMedication.nMedId", medicalCodes, medicationSaves(8, kCode), navigatorDeletes("Medicines", "nMedId")},
        {"StudAllergy.nreactionid", medicalCodes, medicalSaves(LinkTable::Allergy),
         navigatorDeletes("AllergicReactions", "nReactionId")},
        {"StudDeformity.PHId", medicalCodes, medicalSaves(LinkTable::Deformity), navigatorDeletes("Deformity", "PHId")},
        {"StudVaccination.nvaccid", medicalCodes, medicalSaves(LinkTable::Vaccination),
         navigatorDeletes("Vaccination", "nVaccId")},
        {"StudHospital.nhospitalid", medicalCodes, medicalSaves(LinkTable::Hospital),
         navigatorDeletes("Hospital", "nHospitalId")},
        {"StudSickReport.ntypeid", sickBayCodes, visitSaves([](sick_bay::SickVisit& visit) { visit.typeId = kCode; }),
         navigatorDeletes("consultation", "nid")},
        {"StudSickReport.ndoctorid", sickBayCodes,
         visitSaves([](sick_bay::SickVisit& visit) {
             // typeId keeps the 8 set by visitSaves, so the doctor is the one raced code in this
             // visit.
             visit.kind = ConsultationKind::Doctor;
             visit.doctorId = kCode;
         }),
         navigatorDeletes("doctor", "ndoctorid")},
        {"StudSickReport.nhospitalid", sickBayCodes,
         visitSaves([](sick_bay::SickVisit& visit) {
             // Hospital 7 is in the list because sickBayCodes() calls medicalCodes().
             visit.kind = ConsultationKind::Hospital;
             visit.hospitalId = kCode;
         }),
         navigatorDeletes("Hospital", "nHospitalId")},
        {"studsymptoms.symptomid", sickBayCodes, visitSaves([](sick_bay::SickVisit& visit) { visit.symptoms = {kCode}; }),
         navigatorDeletes("symptoms", "nsymid")},
        {"VehicleMaintenance.nworkid", vehicleCodes,
         maintenanceSaves([](vehicles::MaintenanceEntry& entry) { entry.workId = kCode; }),
         navigatorDeletes("VehicleWorks", "nworkId")},
        {"VehicleMaintenance.nworkshopid", vehicleCodes,
         maintenanceSaves([](vehicles::MaintenanceEntry& entry) { entry.workshopId = kCode; }),
         navigatorDeletes("Workshop", "nWorkshopId")},
        {"VehicleSpares.nspareid", vehicleCodes,
         maintenanceSaves([](vehicles::MaintenanceEntry& entry) { entry.spareIds = {kCode}; }),
         navigatorDeletes("SpareParts", "nSpareId")},
        {"fuel.npumpId", vehicleCodes,
         [] {
             transport::FuelFill fill;
             fill.vehicleId = 1;
             fill.date = fill.entryDate = QDate(2025, 3, 4);
             fill.pumpId = kCode;
             fill.billNo = QStringLiteral("B1");
             // As with maintenance, the outcome is a return value and has to be turned into an
             // exception, or a fill that was not stored would look like a save.
             if (transport::fuel::insertFill(here(), fill) != transport::fuel::InsertOutcome::Saved)
                 throw std::runtime_error("the fill was not saved");
         },
         navigatorDeletes("Pump", "nPumpId")},
        {"TripSheetHDR.RouteID", routeCodes, tripSaves(kCode, {}),
         [] {
             // deleteRoute answers with a name when something still uses the route, so an empty
             // name means that route 7 was deleted. A name is turned into an exception for the
             // race to see.
             if (!transport::routes::deleteRoute(here(), kCode).name.isEmpty())
                 throw std::runtime_error("students use the route");
         }},
        {"TripSheetDet.nLocid", routeCodes, tripSaves(8, {{kCode, QStringLiteral("GATE")}}),
         [] {
             // The route window's save without the point.
             if (!transport::routes::saveBoardPoints(here(), 8, QString(), {}).saved)
                 throw std::runtime_error("the route's points were not saved");
         }},
        {"CategoryGroup.CategoryCode", storesCodes,
         [] {
             // Here a group is the row that names the raced code, category 7. In the races of
             // Items.GroupCode and ShopItems.GroupCode a group is itself the code being deleted.
             stores::Group group(here());
             group.setAction(stores::StoresRecord::Adding);
             group.setCode(70);
             group.setName(QStringLiteral("CEREAL"));
             group.setCategory(kCode);
             group.SaveRecord();
         },
         storesDeletes<stores::ItemCategory>()},
        {"Items.GroupCode", storesCodes, itemSaves(kCode, 8), storesDeletes<stores::Group>()},
        {"Items.UnitCode", storesCodes, itemSaves(8, kCode), storesDeletes<stores::Unit>()},
        {"ShopItems.GroupCode", storesCodes, kitchenItemSaves(kCode, 8), storesDeletes<stores::Group>()},
        {"ShopItems.UnitCode", storesCodes, kitchenItemSaves(8, kCode), storesDeletes<stores::Unit>()},
    };
}

} // namespace

// A code deleted and a row naming it saved at two workstations at once,
// either first (secondWorkstationIsRefused): the second is refused in words
// and no row names a deleted code.
class CodeReferencesTest : public testsupport::CodeRaceTest {
    Q_OBJECT
public:
    // Hands the table to the base class, which runs it. Building the table touches no database, as
    // its setups, saves and deletions are functions to be called later.
    CodeReferencesTest() : CodeRaceTest(codeRaces()) {}

private slots:
    // Runs once, ahead of the first test, and holds for them all. The date is the one the fixtures
    // write into tokens, visits, trips and fuel fills, and year 1 is the year in the FeeDisc row.
    void initTestCase()
    {
        modMain::gnYearId = 1;
        modMain::gdWorkingDate = QDate(2025, 3, 4);
    }

    // The races of the lists here and of the school's structure
    // (tst_academic_references, tst_staff_references, tst_stores_references,
    // tst_reports_references)
    // cover every column registered as naming a code, and no other.
    void everyRegisteredReferenceRaces()
    {
        QStringList registeredNames;
        for (const db::CodeReference& reference : db::codeReferences())
            registeredNames << reference.table + QLatin1Char('.') + reference.column;
        QStringList raced;
        // listCodeRaces() is this test's own table; the four other functions bring the tables of
        // the tests named above, so the sources defining them must be linked into this program.
        for (const CodeRace& race : testsupport::listCodeRaces() + testsupport::academicCodeRaces()
                                        + testsupport::staffCodeRaces() + testsupport::storesCodeRaces()
                                        + testsupport::reportsCodeRaces())
            raced << race.reference;
        // The order of registration and the order of the tables have nothing to do with each
        // other, so both lists are sorted before they are compared as wholes.
        registeredNames.sort();
        raced.sort();
        // Looks up each registered column first, so that a failure names the column without a
        // race. The comparison of the sorted lists then catches what this loop cannot: a race for
        // a column that is not registered, or one column raced twice.
        for (const QString& name : registeredNames)
            QVERIFY2(raced.contains(name), qPrintable(name + QStringLiteral(" has no race")));
        QCOMPARE(raced, registeredNames);
    }

    // Two workstations storing names the fee type grid takes for one: the
    // second is refused, naming it, and the name is stored once.
    void feeTypeNamesAtOnce_data()
    {
        // The two names of a row differ as written but are one name to name_key: É and E, capital
        // and small letters, two blanks and one. The first goes in through the record and the
        // second through the window, so the accent is tried on either side.
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");
        QTest::newRow("accented first") << QStringLiteral("ÉCOLE FEE") << QStringLiteral("ECOLE FEE");
        QTest::newRow("plain first") << QStringLiteral("ECOLE FEE") << QStringLiteral("école fee");
        QTest::newRow("two blanks first") << QStringLiteral("BUS  FEE") << QStringLiteral("bus fee");
    }
    void feeTypeNamesAtOnce()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        testsupport::resetSharedDatabase();
        // Keep this call last. The QVERIFY and QCOMPARE macros inside namesAtOnce return from that
        // function alone, so steps added after it would run even when it had failed.
        namesAtOnce(firstName, secondName);
    }

    // The references the schema declares are told in the list's words on
    // both databases, whichever statement meets them: a deletion of a code
    // that rows name, a row naming a code that is not there.
    void schemaRefusalsNameTheList()
    {
        testsupport::resetDatabase();
        feeCodes();
        exec(QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, 7, 100)"));
        // Gives the words of the refusal, or "not refused" when the statement went through, so
        // that an accepted statement fails the comparison with a text that says why.
        const auto refusalOf = [](const QString& sql) {
            try {
                here().exec(sql);
            } catch (const std::exception& error) {
                return db::describe(error);
            }
            return QStringLiteral("not refused");
        };
        // The token line inserted above names fee type 7, so its deletion is refused. The next
        // statement names fee type 8, which the list does not hold. The count at the end shows
        // that fee type 7 is still there.
        QCOMPARE(refusalOf(QStringLiteral("DELETE FROM FeeTypes WHERE nfeeid = 7")),
                 QStringLiteral("The fee type is used by fee tokens: it cannot be deleted."));
        QCOMPARE(refusalOf(QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 2, 8, 100)")),
                 QStringLiteral("The fee type 8 does not exist: nothing is saved."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM FeeTypes")), 1);
    }

    // A row the schema's reference refuses names the code it did not find,
    // as the program's own look does, whichever way the statement writes it
    // and whether or not a transaction was open: PostgreSQL tells the code,
    // on SQLite it is read from the statement.
    void schemaRefusalsNameTheCode_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<QString>("refusal");
        // A code that was not in the list is told by its number, while one deleted through the
        // program is told by the name it had. The rows below expect one or the other.
        const QString never = QStringLiteral("The fee type 8 does not exist: nothing is saved.");
        const QString deleted = QStringLiteral("The fee type \"CANTEEN\" was deleted: nothing is saved.");
        const QString insert = QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES ");
        QTest::newRow("bound") << insert + QStringLiteral("(?, ?, ?, ?)") << QVariantList{1, 2, 8, 100} << false << never;
        QTest::newRow("bound, in a transaction")
            << insert + QStringLiteral("(?, ?, ?, ?)") << QVariantList{1, 2, 8, 100} << true << never;
        // The values fill the question marks in order, so the rows become (1, 2, 7, 100) and (1,
        // 3, 8, 100). The refused code is the fourth value although nfeeid is the third column, so
        // the literals between the marks have to be counted in to find it.
        QTest::newRow("second row of two")
            << insert + QStringLiteral("(1, ?, 7, ?), (1, ?, ?, ?)") << QVariantList{2, 100, 3, 8, 100} << true << never;
        // Writes 8 into rows that hold 7. The refusal must name the 8 being set and not the 7 of
        // the WHERE, which is a valid code.
        QTest::newRow("set, the stored code in its where")
            << QStringLiteral("UPDATE TokenDet SET namount = ?, nfeeid = ? WHERE nfeeid = ?") << QVariantList{5, 8, 7}
            << true << never;
        QTest::newRow("deleted through the program")
            << insert + QStringLiteral("(1, 2, ?, 100)") << QVariantList{9} << true << deleted;
    }
    void schemaRefusalsNameTheCode()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, inTransaction);
        QFETCH(QString, refusal);
        testsupport::resetDatabase();
        feeCodes();
        exec(QStringLiteral("INSERT INTO TokenDet (nreceiptno, nSNo, nfeeid, namount) VALUES (1, 1, 7, 100)"));
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (9, 'CANTEEN')"));
        // Deleted through the record and not by plain SQL, because a deletion through the program
        // leaves the note from which the refusal takes the name CANTEEN.
        fees::FeeTypes(here()).deleteRow(9);
        // Stays empty when the statement is accepted, and the comparison with the expected refusal
        // then fails.
        QString told;
        try {
            // On PostgreSQL a failed statement leaves its transaction unusable until it is rolled
            // back, so finding the words for a refusal is a different case inside a transaction
            // and outside one. Both have to give the same text.
            if (inTransaction)
                db::runInTransaction(here(), [&] { here().exec(sql, params); });
            else
                here().exec(sql, params);
        } catch (const std::exception& error) {
            told = db::describe(error);
        }
        QCOMPARE(told, refusal);
        // The token line from the setup is the one left. For the insert of two rows this also
        // shows that the valid first row, (1, 2, 7, 100), went with the refused second.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM TokenDet")), 1);
    }

    // A save naming a code deleted through the program is told that it was
    // deleted, by its name, whether the deletion was made at this
    // workstation or at another: the note of a deletion does not say which.
    void deletedCodeIsToldWithoutGuessingWhere_data()
    {
        QTest::addColumn<bool>("atThisWorkstation");
        QTest::newRow("deleted at this workstation") << true;
        QTest::newRow("deleted at another workstation") << false;
    }
    void deletedCodeIsToldWithoutGuessingWhere()
    {
        QFETCH(bool, atThisWorkstation);
        // Shared, since one of the data rows deletes over a connection of its own and the check
        // made here has to see that deletion.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (9, 'CANTEEN')"));
        if (atThisWorkstation) {
            fees::FeeTypes(here()).deleteRow(9);
        } else {
            // The second connection lives until the end of this block, so its deletion is finished
            // before the check below is made.
            const std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
            fees::FeeTypes(*other).deleteRow(9);
        }
        QCOMPARE(testsupport::refusalOf([] {
                     db::runInTransaction(here(), [] {
                         // Looks the code up as a save would, inside a transaction. The caller
                         // supplies the words after the colon: here "nothing is saved.", while the
                         // save of hobbies in the next test ends with "the student is not saved."
                         db::refuseDeletedCodes(here(), {{QStringLiteral("FeeTypes"), {9}}},
                                                QStringLiteral("nothing is saved."));
                     });
                 }),
                 QStringLiteral("The fee type \"CANTEEN\" was deleted: nothing is saved."));
    }

    // A row stored naming a code deleted before deletions were refused while
    // named is saved again as it stands; a missing code no row names refuses.
    void rowKeptFromBeforeIsSavedAgain()
    {
        testsupport::resetDatabase();
        studentCodes();
        // Written by plain SQL, as hobby 9 is not in the list: studentCodes() adds hobby 7 alone.
        // This is the row kept from before.
        exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('5001', 9)"));
        admission::StudentInterests interests(here());
        try {
            // Code 9 passes because a stored row of student 5001 already names it, and code 7
            // because the list holds it, so the student ends with two rows.
            interests.saveHobbies(QStringLiteral("5001"), {9, kCode});
        } catch (const std::exception& error) {
            QFAIL(qPrintable(QStringLiteral("the row kept from before was refused: %1").arg(QString::fromUtf8(error.what()))));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudHobbies WHERE sadmnno = '5001'")), 2);
        try {
            // Hobby 10 is neither in the list nor in a stored row, so it has no claim to be kept,
            // and the save for student 5002 must leave nothing behind.
            interests.saveHobbies(QStringLiteral("5002"), {10});
            QFAIL("a hobby no list or row holds was stored");
        } catch (const db::CodeRefusal& refusal) {
            // CodeRefusal is caught ahead of std::exception, so an error that is not a refusal in
            // words ends in the handler below and fails the test, although the row was refused
            // there too.
            QCOMPARE(refusal.description(),
                     QStringLiteral("The hobby 10 does not exist: the student is not saved."));
        } catch (const std::exception& error) {
            QFAIL(qPrintable(QStringLiteral("refused, but not in words: %1").arg(QString::fromUtf8(error.what()))));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudHobbies WHERE sadmnno = '5002'")), 0);
    }

private:
    // A workstation stores `firstName` through the fee types' record while
    // this one types `secondName` into Fee Type Master and saves.
    void namesAtOnce(const QString& firstName, const QString& secondName)
    {
        // Has to exist before the window is used, since the refusal shown on Save is read back
        // from it through last().
        testsupport::MessageLog log;
        // A QPointer becomes null when its object is destroyed, so the delete at the end acts on a
        // null pointer at worst and not on a window already gone.
        QPointer<ui::BatchGridForm> window(
            qobject_cast<ui::BatchGridForm*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmFeeTypeMaster"))));
        QVERIFY(window);
        window->show();
        window->cmdNew->click();
        // Typed as a whole, accents included.
        QTableWidget* grid = window->grid();
        grid->setCurrentCell(0, 0);
        // Opens the cell's editor so that the name goes through it as typing does and not straight
        // into the item. Return then closes the editor, which hands the text to the grid before
        // Save is pressed.
        grid->editItem(grid->item(0, 0));
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        editor->insert(secondName);
        QTest::keyClick(editor, Qt::Key_Return);
        {
            // The name is typed before the other workstation starts, and Save is pressed while its
            // transaction is held open. The window cannot have met firstName during the typing, so
            // the refusal has to come out of the save itself.
            testsupport::HeldTransaction other(
                [&] {
                    auto list = std::make_unique<fees::FeeTypeList>(here(), fees::FeeTypeList::feeTypes());
                    // As the window tells its record.
                    list->requireUniqueNames(0, QStringLiteral("m_Fee_Master.vFeeDesc"),
                                             QStringLiteral("Fee Type Already Exists"));
                    records::BatchGridChanges changes;
                    changes.newRows = {{firstName}};
                    list->save(changes);
                },
                300);
            window->cmdSave->click();
            // finish() hands back the other side's error, and the empty text expected here means
            // that firstName was stored. Without this check, a failure of the other save could be
            // taken for a fault of the window.
            QCOMPARE(other.finish(), QString());
        }
        // The message gives the second name in capitals, so "école fee" is told as "ÉCOLE FEE"
        // although "ECOLE FEE" is the name stored.
        QCOMPARE(log.last(), QStringLiteral("Fee Type Already Exists: \"%1\"").arg(secondName.toUpper()));
        // name_key in SQL and db::nameKey in the program must give the same key, or this counts 0.
        // Counting by key and not by text also finds the second spelling, had it been stored
        // beside the first.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM m_Fee_Master WHERE name_key(vFeeDesc) = ?"),
                                    {db::nameKey(firstName)}),
                 1);
        // Cancels the refused entry before the window is deleted. The next data row asks the
        // registry for the form again.
        window->cmdCancel_Click();
        delete window.data();
    }
};

} // namespace tst_code_references

// Declared in testsupport, so it is defined outside the test's namespace; it can still reach
// codeRaces() because that unnamed namespace lies in the same source file. Each call builds the
// table anew.
QVector<testsupport::CodeRace> testsupport::listCodeRaces()
{
    return tst_code_references::codeRaces();
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included after
// it, where the class is complete.
SCHOOL_TEST_MAIN(tst_code_references::CodeReferencesTest)
#include "tst_code_references.moc"
