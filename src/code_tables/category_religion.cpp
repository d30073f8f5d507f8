/*
 * Builds the setup windows for student categories and religions, together with the record objects
 * behind them. Each window's constructor passes its captions and box names to the shared base
 * form, takes over the two boxes that form made, filters the name box and then loads. The base
 * asks createRecord for the record, whose constructor names the table and the columns to work on.
 */
#include "code_tables/category_religion.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeTableWindowSettings categorySettings()
{
    ui::CodeTableWindowSettings settings = codeTableSettings("frmCategory", "Category Setup", "Category:", "txtCategoryId",
                                                       "txtCategoryName", "Category can't be left blank!");
    // Changed on the returned copy, so only this window departs from the shared settings; the
    // religion window passes them on as they come.
    settings.focusNameOnEntry = false;
    return settings;
}

} // namespace

// The column settings are filled by position. The false goes with row 0 staying out of the list;
// Profession passes true and lists it.
Category::Category()
    : ui::CodeTableRecord(modMain::gcnMain(), {QStringLiteral("StudCategory"), QStringLiteral("Categoryid"),
                                               QStringLiteral("categoryname"), {}, false, db::kLargestSmallId})
{
}

frmCategory::frmCategory(QWidget* parent) : ui::CodeTableForm(categorySettings(), parent)
{
    txtCategoryId = idBox();
    txtCategoryName = nameBox();
    ui::attachKeyFilter(txtCategoryName, modMain::UpperKey);
    // Comes last, when the boxes are set. A virtual call made from here reaches this class's
    // createRecord, which it would not do from the base constructor.
    Form_Load();
}

std::unique_ptr<ui::CodeTableRecord> frmCategory::createRecord()
{
    return std::make_unique<Category>();
}

Religion::Religion()
    : ui::CodeTableRecord(modMain::gcnMain(), {QStringLiteral("Religion"), QStringLiteral("Religionid"),
                                               QStringLiteral("Religionname"), {}, false, db::kLargestSmallId})
{
}

frmReligion::frmReligion(QWidget* parent)
    : ui::CodeTableForm(codeTableSettings("frmReligion", "Religion Setup", "Religion:", "txtReligionId", "txtReligionName",
                                    "Religion can't be left blank!"),
                        parent)
{
    txtReligionId = idBox();
    txtReligionName = nameBox();
    ui::attachKeyFilter(txtReligionName, modMain::UpperKey);
    Form_Load();
}

std::unique_ptr<ui::CodeTableRecord> frmReligion::createRecord()
{
    return std::make_unique<Religion>();
}

} // namespace code_tables

#include "moc_category_religion.cpp"
