/*
 * Describes two grid windows as settings and pairs each with the record that reads and writes its
 * rows; the form class does the rest. keyedSettings fills in what both have in common, and
 * feeSetSettings and feeInstSettings then add their key lists, pick lists and columns or replace a
 * shared value. Columns are listed in the order of the record's Column enum, hidden ones included,
 * because the records read row values by position.
 */
#include "fees/fee_setup_window.h"

#include "academic/class_lists.h"
#include "fees/fee_setup_records.h"
#include "school_year/academic_year.h"
#include "shell/grid_pick_list.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

namespace fees {

namespace {

// Both windows start on the signed-in year through the callback. The label's name is a parameter
// because the windows use different ones, Label2 and Label1.
ui::BatchGridKeyList yearList(const QString& labelName)
{
    return {labelName, QStringLiteral("Year : "), QStringLiteral("dbcYear"), school_year::AcademicYears::ListQuery(),
            [](ui::LookupCombo& years) { shell::selectSignedInYear(years); }, QString()};
}

// Holds a value the record needs but the user does not see. It still takes its place in the row,
// so the columns after it keep their enum positions.
ui::BatchGridColumn hiddenColumn(const QString& heading)
{
    ui::BatchGridColumn column;
    column.heading = heading;
    column.width = 0;
    column.hidden = true;
    column.typed = false;
    return column;
}

// With typed false the cell is filled from its pick list only; with typed true and a pick, as for
// the currency, both ways are open. Text in these columns is put in upper case.
ui::BatchGridColumn shownColumn(const QString& heading, int width, bool typed, std::optional<ui::BatchGridPick> pick = {})
{
    ui::BatchGridColumn column;
    column.heading = heading;
    column.width = width;
    column.typed = typed;
    column.upperCase = true;
    column.pick = std::move(pick);
    return column;
}

// What the two windows share: the rows of a key chosen in lists, each row
// written under the key by what it holds; Del Row deletes at once, Cancel
// empties the grid (the fee plan's shows its stored rows again), a blank
// required column keeps the user in the row.
ui::BatchGridSettings keyedSettings(const QString& title)
{
    // Callers get a copy and may override it, as feeInstSettings does with cancelLeaves, so a
    // change made here reaches both windows unless one replaces it.
    ui::BatchGridSettings s;
    s.openTitle = s.messageTitle = title;
    s.rowDeletion = ui::RowDeletion::AtOnce;
    s.saveSends = ui::SaveSends::EveryRow;
    s.cancelLeaves = ui::CancelLeaves::EmptyGrid;
    s.requiredCheck = ui::RequiredCheck::CurrentRowOnLeaving;
    s.addRowCursor = ui::AddRowCursor::LastStoredRow;
    s.addWithoutKeyMessage = QStringLiteral("Select the Year before proceeding");
    s.saveWithoutKeyMessage = QStringLiteral("Please select the Year before Proceeding");
    s.pickList = shell::pickGridRow;
    s.gridName = QStringLiteral("dgdFeeType");
    s.bannerName = QStringLiteral("Picture2");
    s.headingName = QStringLiteral("Label3");
    s.buttonStripName = QStringLiteral("Picture1");
    s.headingScale = 1.4;
    s.minimumGridHeight = 240;
    return s;
}

ui::BatchGridSettings feeSetSettings()
{
    ui::BatchGridSettings s = keyedSettings(QStringLiteral("FEE CLASS SETUP"));
    s.windowName = QStringLiteral("frmFeeSet");
    s.caption = s.heading = s.gridCaption = QStringLiteral("Class Fee Setup");
    // Year stands before Class, the order in which FeeClassLinks reads its key. The class list has
    // an empty callback, so this window preselects only the year.
    s.keyLists = {yearList(QStringLiteral("Label2")),
                  {QStringLiteral("Label1"), QStringLiteral("Class :"), QStringLiteral("dbcClass"), academic::classListQuery(), {},
                   QStringLiteral("Select the Class before proceeding"), QStringLiteral("Classes")}};
    // A picked fee also puts its id into the hidden FeeTypeId column, and that id, not the
    // description, is what saveRows writes under. The currency pick names no such column, as the
    // symbol itself is stored.
    ui::BatchGridPick fees{FeeClassLinks::feeTypeListQuery(), QStringLiteral("Select the Fee"), QStringLiteral("Name"),
                           QStringLiteral("ID"), 3500, 0, FeeClassLinks::FeeTypeId, QStringLiteral("Fee Type Already Defined")};
    ui::BatchGridPick currencies{FeeClassLinks::currencyListQuery(), QStringLiteral("Select the Currency"),
                                 QStringLiteral("Symbol"), QStringLiteral("Name"), 1500, 2000, -1, QString()};
    ui::BatchGridColumn description = shownColumn(QStringLiteral("Fee Description"), 260, false, fees);
    // The message hangs on the visible description, since the id it stands for is in a hidden
    // column.
    description.requiredMessage = QStringLiteral("Fee Type cannot be empty");
    ui::BatchGridColumn amount = shownColumn(QStringLiteral("Fee Amount"), 130, true);
    amount.money = true;
    // Positions 0 to 5 are SNo, ClassId, FeeTypeId, FeeDesc, Amount and Symbol. A column added in
    // the middle would shift the amount and symbol that saveRows reads, so the enum and the SELECT
    // must change with it.
    s.columns = {hiddenColumn(QStringLiteral("nSNo")), hiddenColumn(QStringLiteral("nfkClassID")),
                 hiddenColumn(QStringLiteral("nfkFeeTypeID")), description, amount,
                 shownColumn(QStringLiteral("Currency"), 110, true, currencies)};
    // Set only for this window, because it alone has two key lists, where Class can be reached
    // before Year.
    s.earlierKeyMessage = QStringLiteral("Please select the Year before proceeding");
    s.notLoadedMessage = QStringLiteral("Please select Class and Year before proceeding");
    return s;
}

ui::BatchGridSettings feeInstSettings()
{
    ui::BatchGridSettings s = keyedSettings(QStringLiteral("FEE INSTALLMENTS SETUP"));
    s.windowName = QStringLiteral("frmFeeInst");
    s.caption = s.heading = QStringLiteral("Fee Installment Plan Setup");
    s.gridCaption = QStringLiteral("Fee Plan Details");
    // An emptied grid reads as a plan lost: the terms the invoices offer are shown again.
    s.cancelLeaves = ui::CancelLeaves::StoredRows;
    s.keyLists = {yearList(QStringLiteral("Label1"))};
    // The month's name is the stored key, so no id column is named for the pick.
    ui::BatchGridPick months{FeePlan::monthListQuery(), QStringLiteral("Select the Month"), QStringLiteral("Name"),
                             QStringLiteral("ID"), 3500, 0, -1, QString()};
    ui::BatchGridColumn description = shownColumn(QStringLiteral("Description"), 340, true);
    description.requiredMessage = QStringLiteral("Description cannot be empty");
    // The month takes no typing: readRows sorts by matching the name to Month_Details, and a
    // mistyped name would fall to the end.
    s.columns = {hiddenColumn(QStringLiteral("nfkYearID")), shownColumn(QStringLiteral("Month"), 170, false, months),
                 description};
    return s;
}

} // namespace

ui::BatchGridForm* newFeeSetWindow(QWidget* parent)
{
    // The form takes over the record. With a parent, Qt deletes the form along with it; without
    // one, the caller must see to that.
    return new ui::BatchGridForm(feeSetSettings(), std::make_unique<FeeClassLinks>(modMain::gcnMain()), parent);
}

ui::BatchGridForm* newFeeInstWindow(QWidget* parent)
{
    return new ui::BatchGridForm(feeInstSettings(), std::make_unique<FeePlan>(modMain::gcnMain()), parent);
}

} // namespace fees
