/*
 * Holds the main window's menus as one flat list of rows, where nesting is expressed by level
 * numbers alone. Small helpers build the rows, buildTree lists them, and menuTree constructs the
 * list once and hands the same one to every caller. menuPath walks that list backwards from an
 * item to collect the captions above it, and knownWindowNames gathers the window names the rows
 * carry. The visible and enabled flags are starting values: signing in changes the controls, not
 * these rows.
 */
#include "shell/menu_tree.h"

#include <QSet>
#include <QStringList>

namespace shell {

namespace {

// V and E are the same value, and so are H and D. The compiler accepts one in place of the other,
// and only the argument's position decides whether it means visibility or enabling.
constexpr bool V = true;   // visible
constexpr bool H = false;  // hidden
constexpr bool E = true;   // enabled
constexpr bool D = false;  // disabled

// A level 0 row starts a new menu, and the rows after it belong to it until the next level 0 row.
// The visible argument has no default, so each call states it: File, Window and Help start
// visible, the other menus made here start hidden.
MenuItemDef top(const char* caption, const char* name, bool visible, bool enabled = E)
{
    return {0, caption, name, visible, enabled, MenuAction::Submenu};
}
MenuItemDef sub(int level, const char* caption, const char* name, bool visible = V)
{
    return {level, caption, name, visible, E, MenuAction::Submenu};
}
// A separator gets a name like any item, which is how ShowSeparator finds mnuSetupSP2 and
// mnuActSP1. The "-" caption is what marks the row, since ordinary items can carry NoHandler too.
MenuItemDef sep(int level, const char* name, bool visible = V)
{
    return {level, "-", name, visible, E, MenuAction::NoHandler};
}
// The defaults describe a visible, enabled item with a modeless window. They are positional, so a
// row that only wants to be hidden must still give the mode first, as in "Modeless, H", and a
// disabled one needs the visibility as well, as in "Modeless, V, D".
MenuItemDef win(int level, const char* caption, const char* name, const char* window,
                ShowMode mode = ShowMode::Modeless, bool visible = V, bool enabled = E)
{
    return {level, caption, name, visible, enabled, MenuAction::OpenWindow, window, mode};
}
MenuItemDef cmd(int level, const char* caption, const char* name, bool visible = V, bool enabled = E)
{
    return {level, caption, name, visible, enabled, MenuAction::Command};
}
// Unlike win, this keeps the action Command while naming a window, so the target says where the
// command comes from and not what a click shows.
MenuItemDef windowCmd(int level, const char* caption, const char* name, const char* window)
{
    return {level, caption, name, V, E, MenuAction::Command, window};
}
// The item is enabled like any other; it differs from a nohandler row only in its action value.
MenuItemDef none(int level, const char* caption, const char* name, bool visible = V)
{
    return {level, caption, name, visible, E, MenuAction::NoAction};
}
MenuItemDef nohandler(int level, const char* caption, const char* name, bool visible = V)
{
    return {level, caption, name, visible, E, MenuAction::NoHandler};
}
// Works on a copy of a finished row, so it can wrap the result of any helper and set the one flag
// they all leave false.
MenuItemDef reporting(MenuItemDef item)
{
    item.reportsOpenFailure = true;
    return item;
}

// Normal is a modeless mode despite its closeness to Modal: only Modal and Owned give dialogs.
constexpr ShowMode Normal = ShowMode::ModelessNormal;
constexpr ShowMode Modal = ShowMode::Modal;
constexpr ShowMode Owned = ShowMode::ModalOwned;
constexpr ShowMode Modeless = ShowMode::Modeless;

// Row order is the structure: a row's parent is the nearest earlier row with a lower level.
// mnuYrPlan at 2 hangs under mnuLesPl at 1, which hangs under mnuStud at 0, so moving a row or
// changing its level can put it, and rows after it, under another menu. Control names need not be
// unique: five items are called mnuWin. Several rows may also name one window, as mnuActTrans and
// mnuTC both name FrmTransfer.
std::vector<MenuItemDef> buildTree()
{
    // Two rows are written without a helper. mnuAllowContribution is a submenu that also names a
    // window, for which sub has no parameter; mnuAccounts stands at level 0 but runs a command, so
    // no rows follow beneath it. In captions a single & marks the access key and && shows one
    // ampersand.
    return {
        top("&File", "mnuFile", V),
        cmd(1, "&Login...", "mnuLogin"),
        sep(1, "mnuFileSP1"),
        win(1, "Change &Date...", "mnuFileCurrDate", "frmCurrDate", Modal, H),
        win(1, "&School Information...", "mnuSchoolinfo", "frmSchoolInfo", Modeless, V, D),
        win(1, "&Academic Year..", "mnuAcademicYear", "frmAcademicYear", Modeless, V, D),
        win(1, "&User Privileges", "mnuUser", "frmUseraccess", Modeless, V, D),
        win(1, "&New User", "mnuNewUser", "frmUserEntry", Normal, V, D),
        win(1, "Rows Naming &Deleted Entries", "mnuOrphanRows", "frmOrphanRows", Modeless, V, D),
        cmd(1, "&Print Setup", "mnuFilePrnSetup"),
        sep(1, "mnuFileSP2"),
        cmd(1, "Log &Off ", "mnuLogoff", V, D),
        cmd(1, "E&xit", "mnuExit"),

        top("&Setup", "mnuSetup", H),
        win(1, "&Level", "mnuLevel", "frmLevels"),
        win(1, "Director of Study", "mnuDS", "frmDirectorofStudies", Modeless, H),
        win(1, "&Groups", "mnuGroups", "frmGroups"),
        win(1, "&Class...", "mnuSetupClass", "frmClass", Normal),
        win(1, "&Division...", "mnuSetupDivsion", "frmDivision", Normal),
        win(1, "Class D&ivision", "mnuClassDivision", "frmclassdivision"),
        win(1, "&Subjects...", "mnuSetupSubject", "frmSubGrp", Owned),
        win(1, "Class - &Periods", "mnuClassPeriod", "frmClassPeriod"),
        reporting(win(1, "&Rooms", "mnuSetupRooms", "frmRooms", Owned, H)),
        win(1, "Class - S&ubjects...", "mnuSetupClassSub", "frmClassSubject", Normal),
        win(1, "Sub&ject - Teachers", "mnuSubjectTeachers", "frmTeacherSubjects"),
        win(1, "Class &Teachers", "mnuClassTeacher", "frmClassTeacher"),
        win(1, "Subject Groups", "mnuSubjGroup", "frmSubjectGroup", Modeless, H),
        win(1, "Assessment &Terms", "mnuTerms", "frmTerms"),
        win(1, "&Assessment Types", "mnuExamTypes", "frmExamTypes"),
        win(1, "Comments", "mnuComments", "frmComments"),
        win(1, "Par&ent", "mnuParent", "frmParentMaster"),
        sep(1, "mnuH22"),
        win(1, "&Topics", "mnuTopic", "frmTopicDetails"),
        win(1, "Work Habits", "mnuWrkHabits", "frmWrkHabits", Owned),
        win(1, "Exam Topics Covered", "mnuExamTopicCovered", "frmTopicCoverRptCard", Owned),
        win(1, "Work Habits Target", "mnuWrkHabitsTrg", "frmWrkHabitTrg", Owned),
        sep(1, "mnuSetupSP2"),
        win(1, "&Set Grader...", "mnuGrading", "frmGrading"),
        nohandler(1, "Class Target Grade", "RmnuClsTrgGrd", H),
        win(1, "Reception Subject Master", "mnuRecpMstr", "frmReceptionMstr", Owned),
        win(1, "&Holidays...", "mnuSetupHolidays", "frmCalender"),

        top("Fee Setup", "mnuFeeSetup", H),
        win(1, "Fee Type Master", "mnuFeeTypeMstr", "frmFeeTypeMaster", Owned),
        win(1, "Reduction Types", "mnuRedTypes", "frmReductionTypes", Owned),
        win(1, "Fee Plan", "mnuFeePlan", "frmFeeInst", Owned),
        win(1, "Class Fee Setup", "mnuClsFeeSetup", "frmFeeSet", Owned),
        win(1, "Control Number Generation", "mnuControlNumGen", "frmControl", Owned),
        win(1, "Fee Accounts Link", "mnuFeeAccounts", "frmFeeAccounts"),

        top("&General Settings", "mnuSetupFeeType", H, D),
        none(1, "G&eneral...", "mnuSetupGeneral"),
        none(1, "Currency", "mnuCurrency"),
        none(1, "Currency &Rates", "mnuRates"),
        win(1, "Fee &Types...", "mnuSetupFeesTypes", "frmFeeTypes", Normal),
        none(1, "&Class Fees...", "mnuSetupFeesClass"),
        sep(1, "mnuSetupSP3", H),

        top("Employee &PayRoll", "mnuEmpPay", H),
        nohandler(1, "&Allowances", "mnuAllowance"),
        none(1, "&Deduction", "mnuDeduction"),
        win(1, "&Contribution", "mnuContribution", "frmContribution"),
        // Opens its window when its submenu opens.
        {1, "&Set Allowance For Contribution", "mnuAllowContribution", V, E, MenuAction::Submenu, "frmSelAll"},
        sep(2, "mnuSep11"),
        nohandler(1, "Leave &Types", "mnuLeaveType"),
        sep(1, "mnuH55", H),

        top("&Vehicle", "mnuVhcl", H),
        win(1, "&Supplier", "mnuSupplier", "frmSupplier"),
        win(1, "&Registration...", "mnuVehicleData", "frmVehicle", Normal),
        win(1, "&Routes && Boarding Points...", "mnuSetupRoute", "frmRoutes", Normal),
        win(1, "&Vehicle Driver", "mnuVDr", "frmVehicleDriver"),
        sep(1, "mnuSetupSP4", H),

        top("&Library", "mnuSetupLibrary", H),
        win(1, "&Authors...", "mnuAuthor", "frmAuthor", Normal),
        win(1, "&Publishers...", "mnuPublisher", "frmPublisher", Normal),
        win(1, "&Book Category...", "mnuBookCategory", "frmBookCategory", Normal),
        win(1, "&Book Titles...", "mnuTitles", "frmTitle", Normal),

        top("&Item Master", "mnuItemsetup", H),
        win(1, "&Location/Rooms", "mnuRms", "frmLocation"),
        win(1, "&Unit", "mnuUnit", "frmUnit"),
        win(1, "&Item Category", "mnuICat", "frmItemCategory"),
        win(1, "&Item Group", "mnuIGroup", "frmGroup"),
        win(1, "&Items", "mnuItems", "frmItems"),
        win(1, "&Item Details", "mnuIDetails", "frmItemDesc", Modeless, H),
        win(1, "&Vendor", "mnuVendor", "frmVendor"),

        top("&Payroll", "mnuPayrollAccess", H),
        cmd(1, "Update Employee", "mnuUpdateEmployee"),

        top("&Student", "mnuStud", H),
        win(1, "&Enquiry Information", "mnuEnq", "frmEnquiry"),
        win(1, "&Admission...", "mnuActAdmn", "frmAdmission"),
        win(1, "Class No", "mnuClasNo", "frmClassNo"),
        win(1, "&Medical Record", "mnuMedicalRecord", "frmMedicalRecord"),
        win(1, "&Sick Report", "mnuSickRpt", "frmSickReport"),
        win(1, "&Promotion", "mnuActPromotion", "frmPromotion"),
        win(1, "&Transfer", "mnuActTrans", "FrmTransfer", Modeless, H),
        win(1, "&Achievements", "mnuProficiency", "frmProficiency", Modeless, H),
        win(1, "Atten&dance Sheet", "mnuAttendance", "frmAttendance"),
        win(1, "Change Admission No", "mnuChangeAdmno", "frmChangeAdmnNo", Modeless, H),
        sep(1, "mnusep"),
        win(1, "TimeTable Setter", "mnuTimeTable", "frmTimeTableold"),
        sep(1, "mnuActSP1"),
        sub(1, "&Lesson Plan", "mnuLesPl"),
        win(2, "&Year Plan", "mnuYrPlan", "frmYearPlan"),
        win(2, "&Week Plan", "mnuWeekPlan", "frmWeekPlan"),
        reporting(win(2, "Year Plan Schedule", "mnuYrPlanSch", "frmYearPlanComplete", Owned)),
        sep(1, "mnuHHH"),
        sub(1, "&Mark Report...", "mnuActMarkSheet"),
        win(2, "Rec&eption", "mnuReception", "frmRecp"),
        win(2, "&Primary", "mnuPrimary", "frmPrimaryMark"),
        win(2, "Secondary &Mark Sheet", "mnuSecondaryMarkSheet", "frmSecondaryMarkSheet"),
        win(2, "&Secondary", "mnuPrimII", "frmExamMarkII"),
        win(2, "Secondary New Report", "mnuSecNewRpt", "frmSecNewRpt"),
        none(1, "Arts Grading...", "mnuAG", H),
        none(1, "Collation &of Comments", "mnuCC", H),
        win(1, "Record of &Work", "mnuRf", "frmWorkRecord"),
        none(1, "Initial Assessment", "mnuIA", H),
        sep(1, "mnusepStudent1"),
        win(1, "Transfer Certificate", "mnuTC", "FrmTransfer"),
        win(1, "Drop Out", "mnuDropOut", "frmDropOuts"),

        top("&Fee Collection", "mnuActFeeReceipt", H),
        win(1, "&Generate & Invoice", "mnuGeneralFeeCollection", "frmInvoiceGenerate", Owned),
        none(1, "&Fee Receipt", "mnuFReceipt", H),
        none(1, "&Monthly Fees...", "mnuFeeMonthly", H),
        nohandler(1, "&Bus Fees...", "mnuFeeBusFee", H),
        none(1, "&Annual Fees...", "mnuFeeAnnual", H),
        win(1, "Print Invoices", "mnuPrintInvoice", "frmPrintInvoice"),
        sep(1, "mnuActSP3", H),

        top("Employee  &Payroll", "mnuPayRoll2", H),
        none(1, "&Registration", "mnuPayroll"),
        nohandler(1, "Attendance Entry", "mnuAttnEntry"),
        nohandler(1, "&Salary Process", "mnuSalPr"),

        top("&Item Details", "mnuItemsAc", H),
        win(1, "Opening Stock", "mnuOpnStk", "frmCorrectStock"),
        win(1, "Purchase &Order", "mnuPurOrder", "frmPurchaseOrder"),
        win(1, "&Purchase Invoice", "mnuPurchase", "frmPurchase"),
        win(1, "&Transfer Item", "mnuTrnItm", "frmTranItem", Modeless, H),
        win(1, "&Issue Item", "mnuII", "frmStockTransfer", Modeless, H),
        sep(1, "mnuHip", H),

        top("&Library...", "mnuActLibrary", H),
        win(1, "&Book Selection...", "mnuLibBookIssue", "frmBookSelect"),
        win(1, "&Book Return...", "mnuLibBookReturn", "frmReturnBook"),
        sep(1, "mnuActSep5", H),

        top("&Vehicle", "mnuVehicle", H),
        win(1, "&Fuel Consumption", "mnuFuel", "frmFuel"),
        win(1, "&Maintenance", "mnuMaintain", "frmMaintain"),
        win(1, "&Trip Sheet", "mnuTripSheet", "frmTripSheet"),

        top("Kitchen", "mnuAKitchen", H),
        win(1, "Purchase", "mnuKitchenPurchase", "frmShopPurchase"),
        win(1, "Consumption", "mnuCon", "frmKitchenConsumption"),
        win(1, "P&roduction && Consumption", "mnuPC", "frmKitchenProduction"),
        win(1, "Items", "mnuShopItems", "frmShopItems"),
        win(1, "Stock Report", "mnuShopStockReport", "frmShopStockReport"),

        {0, "&Accounts", "mnuAccounts", H, E, MenuAction::Command},

        top("&Reports", "mnuReports", H),
        reporting(win(1, "Masters", "mnuMaster", "frmMasterReports")),
        win(1, "Summary Reports", "RmnuSummaryRep", "frmSummaryReports"),
        win(1, "Exam &Grade", "mnuRptExamGrade", "frmRPTExamMark", Modeless, H),
        sub(1, "&Students", "mnuStudents"),
        sub(2, "&Listings", "mnuListings"),
        win(3, "&General...", "mnuGeneral", "frmGeneralReport"),
        sep(3, "mnuList1"),
        none(3, "&Academic...", "mnuAcademic", H),
        none(3, "A&chievements...", "mnuAchievements", H),
        sep(3, "mnuList2", H),
        win(3, "&Blood Group...", "mnuBloodGroup", "frmRptBloodGroup", Modeless, H),
        win(3, "&Medical...", "mnuMedical", "frmMedical", Modeless, H),
        cmd(3, "&Physically Handicapped", "mnuHandicaped", H),
        sep(3, "mnuList3", H),
        cmd(3, "&Son/Daughter of Ex-serviceman", "mnuExservice", H),
        none(3, "B&us Route...", "mnuBus", H),
        none(3, "Ca&tegory...", "mnuCategory", H),
        none(3, "&Annual Income...", "mnuAIwise", H),
        win(1, "&TimeTable", "mnuTT", "frmTimeTablerpt"),
        win(1, "&Holidays...", "mnuHolidays", "frmRptHoliday"),
        sub(1, "&Employee Reports", "mnuEmp", H),
        none(2, "&Employee List", "mnuEmpList"),
        nohandler(2, "&Payslip Reports", "mnuPslip"),

        top("&Tools", "mnuTool", H),
        cmd(1, "&Backup...", "mnuToolBackup"),
        sep(1, "mnuToolSP1"),
        cmd(1, "&Calculator", "mnuToolCalc"),

        top("&Window", "mnuWindow", V),
        cmd(1, "Tile &Horizontally", "mnuWin"),
        cmd(1, "Tile &Vertcally", "mnuWin"),
        cmd(1, "&Cascade", "mnuWin"),
        cmd(1, "Arrange &Icons", "mnuWin"),
        cmd(1, "Close &All", "mnuWin"),

        top("&Help", "mnuHelp", V),
        win(1, "&About Halverin...", "mnuAbout", "frmAbout1", Modal),

        // Context menus shown by other windows; hidden in the menu bar.
        top("edit", "mnuEdit", H),
        none(1, "&Modify", "mnuModify", H),
        none(1, "&Delete", "mnuDelete"),
        top("DeleteAuthor", "mnuDeleteAuthor", H),
        windowCmd(1, "&Delete", "mnuDelAuthor", "frmTitle"),
        top("edit1", "mnuEdit1", H),
        none(1, "&Modify", "mnuModify1"),
        none(1, "&Delete", "mnuDelete1"),
        top("setBreak", "mnuSetBreak", H),
        cmd(1, "Set Break", "mnuBreak"),
        cmd(1, "Delete Break", "mnuDelBreak"),
        top("&SetHoliday", "mnuSetHoliday", H),
        cmd(1, "&Set Holiday", "mnuSet"),
        cmd(1, "&Unset Holiday", "mnuUnset"),
        top("SubjectTeacher", "mnuSubjectTeacher", H),
        cmd(1, "&Subject", "mnuSubject"),
        cmd(1, "&Teacher", "mnuTeacher", H),
        cmd(1, "&Clear Teacher", "mnuClear"),
        cmd(1, "C&lear", "mnuSTClear"),
        cmd(1, "&Cut", "mnuSTcopy"),
        cmd(1, "&Assign", "mnuSTassgn"),
        cmd(1, "Assign &Group", "mnuSTAG"),
    };
}

} // namespace

const std::vector<MenuItemDef>& menuTree()
{
    // Built on the first call; the language guarantees a single initialisation even when threads
    // race for it. The reference stays valid until the statics are destroyed at exit, and the
    // rows' char pointers refer to string literals, so nothing in them is owned or freed.
    static const std::vector<MenuItemDef> tree = buildTree();
    return tree;
}

namespace {

// Turns a menu caption into text for a message. "&Routes && Boarding Points..." loses its access
// key mark, keeps the doubled ampersand as a single one, drops the dots and ends as "Routes &
// Boarding Points".
QString readableCaption(const char* caption)
{
    QString text = QString::fromLatin1(caption);
    // The pair is parked under a character the captions do not use before single ampersands are
    // removed; otherwise the removal would take both and the intended one would vanish.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Squeezes inner blanks and drops outer ones: "Employee  &Payroll" reads "Employee Payroll"
    // and "Log &Off " reads "Log Off". This precedes the cutting of dots, because a blank after
    // them would hide them from endsWith.
    text = text.simplified();
    // The number of dots varies: "&Academic Year.." has two, "&Class..." three. An empty text does
    // not end with a dot, so the loop stops there too.
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString menuPath(const char* controlName)
{
    const std::vector<MenuItemDef>& tree = menuTree();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        // The match is exact and case-sensitive, unlike the menuNameKey matching of the rights,
        // and the first row wins: "mnuWin" gives "Window, Tile Horizontally". qstrcmp accepts
        // null, so a null name matches no row.
        if (qstrcmp(tree[i].name, controlName) != 0)
            continue;
        QStringList captions{readableCaption(tree[i].caption)};
        int level = tree[i].level;
        // Runs from the row above the item back to row 0. Testing j before the decrement takes
        // effect keeps the unsigned index from wrapping inside the body. A level 0 item skips the
        // loop and yields just its own caption.
        for (std::size_t j = i; j-- > 0 && level > 0;) {
            // Siblings and deeper rows fail this test. For mnuGeneral at level 3 the walk accepts
            // mnuListings at 2, mnuStudents at 1 and mnuReports at 0, giving "Reports, Students,
            // Listings, General".
            if (tree[j].level < level) {
                captions.prepend(readableCaption(tree[j].caption));
                // Lowering the bar to the parent's level skips the parent's siblings. If the
                // item's own level were kept, mnuReception at 2 would also collect the level 1
                // rows between mnuActMarkSheet and mnuStud.
                level = tree[j].level;
            }
        }
        return captions.join(QStringLiteral(", "));
    }
    return {};
}

QStringList knownWindowNames()
{
    // The set merges repeats: frmTimeTableold and frmShopItems stand both in the tree and in the
    // list below, yet each comes out once.
    QSet<QString> names;
    // Goes by target alone, not by action or visibility, so windows of hidden items count, as do
    // frmSelAll from a submenu row and frmTitle from a command row.
    for (const MenuItemDef& item : menuTree())
        if (item.target)
            names.insert(QString::fromLatin1(item.target));
    // Windows reached from other windows, never from the menu.
    for (const char* name : {"frmloginNew", "frmStmt", "frmBackup", "frmSearch", "frmLov", "frmGrid",
                             "frmUserTypes", "frmTimeTableold", "frmAllergicReactions", "frmDiseases",
                             "frmHospital", "frmInsurance", "frmLanguage", "frmMedicines", "frmSplAttn",
                             "frmVaccination", "frmShopItems", "frmMarkTarget", "frmExamMark",
                             "frmExamMarkNew", "frmScoreSheet", "frmSearchMember"})
        names.insert(QString::fromLatin1(name));
    QStringList list(names.begin(), names.end());
    // A QSet has no defined order, so sorting makes the result repeatable. The sort is
    // case-sensitive, which puts FrmTransfer before the names that begin with a lower-case frm.
    list.sort();
    return list;
}

} // namespace shell
