/*
 * Sets up two list windows, one for fee types and one for reduction types, from a single settings
 * function. Each constructor passes its texts and its DescribedTable to listSettings, gives the
 * base form a FeeTypeList on the same table, and then loads the rows.
 */
#include "fees/fee_type_master_window.h"

#include "fees/fee_type_lists.h"
#include "shell/mod_main.h"

namespace fees {

namespace {

// The two windows differ only in their names and texts.
struct ListTexts {
    // The constants below fill these fields by position. All seven are plain strings, so two in
    // the wrong order would compile and only show up on screen.
    const char* windowName;
    const char* caption;
    const char* gridName;
    const char* gridCaption;
    const char* heading;
    const char* duplicate;
    const char* title;
};

ui::BatchGridSettings listSettings(const ListTexts& texts, const DescribedTable& table)
{
    ui::BatchGridSettings settings;
    settings.windowName = QString::fromLatin1(texts.windowName);
    settings.caption = QString::fromLatin1(texts.caption);
    // The heading repeats the caption, and messages reuse the opening title, so each text is given
    // once.
    settings.heading = settings.caption;
    settings.gridName = QString::fromLatin1(texts.gridName);
    settings.gridCaption = QString::fromLatin1(texts.gridCaption);
    settings.openTitle = QString::fromLatin1(texts.title);
    settings.messageTitle = settings.openTitle;
    settings.table = table.table;
    ui::BatchGridColumn description;
    description.heading = QString::fromLatin1(texts.heading);
    description.width = 420;
    description.maxLength = 100;
    description.column = table.descriptionColumn;
    description.upperCase = true;
    description.requiredMessage = QStringLiteral("Description cannot be empty");
    // The text for a description that FeeTypeList::valueStored finds in another row.
    description.duplicateMessage = QString::fromLatin1(texts.duplicate);
    description.duplicateTitle = QStringLiteral("Data Access Error");
    // One column, matching the single value FeeTypeList puts in each row and reads back at index
    // 0.
    settings.columns = {description};
    return settings;
}

const ListTexts kFeeTypes{"frmFeeTypeMaster", "Fee Type Master",       "dgdFeeType", "Fee Type Details",
                          "Fee Description",  "Fee Type Already Exists", "FEE TYPE MASTER"};
const ListTexts kReductionTypes{"frmReductionTypes",          "Reduction Types",
                                "dgdRedType",                 "Reduction Type Details",
                                "Reduction Type Description", "Reduction Type Already Exists",
                                "REDUCTION TYPE MASTER"};

} // namespace

// feeTypes() is passed to both the settings and the record; the two must name the same table.
frmFeeTypeMaster::frmFeeTypeMaster(QWidget* parent)
    : BatchGridForm(listSettings(kFeeTypes, FeeTypeList::feeTypes()), std::make_unique<FeeTypeList>(modMain::gcnMain(), FeeTypeList::feeTypes()),
                    parent)
{
    // grid() can be asked only now, when the base constructor has finished. The member is a second
    // name for that grid, set before Form_Load fills it.
    dgdFeeType = grid();
    Form_Load();
}

// Follows the same order as the fee type window, with the reduction table in both places.
frmReductionTypes::frmReductionTypes(QWidget* parent)
    : BatchGridForm(listSettings(kReductionTypes, FeeTypeList::reductionTypes()),
                    std::make_unique<FeeTypeList>(modMain::gcnMain(), FeeTypeList::reductionTypes()), parent)
{
    dgdRedType = grid();
    Form_Load();
}

} // namespace fees

#include "moc_fee_type_master_window.cpp"
