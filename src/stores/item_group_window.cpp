/*
 * Edits item groups, with the two type options deciding which categories the combo offers.
 * Choosing a type, showing a record and blanking the form all go through listCategories, which
 * filters the combo by the checked option. The option therefore has to be set before the list is
 * refilled, and the category selected after it.
 */
#include "stores/item_group_window.h"

#include "stores/item_category.h"
#include "stores/item_category_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"

#include <QRadioButton>

namespace stores {

namespace {

StoresWindowSettings groupSettings()
{
    StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmGroup");
    settings.caption = QStringLiteral("Item Group");
    settings.messageTitle = QStringLiteral("Category Details");
    settings.nameMissingMessage = QStringLiteral("Group Name cannot be left blank!");
    settings.notFoundMessage = QStringLiteral("Group not found. Try another one!");
    settings.deleteQuestion = QStringLiteral("You are about to delete current group details! ");
    return settings;
}

} // namespace

frmGroup::frmGroup(QWidget* parent) : StoresRecordForm(groupSettings(), parent)
{
    dbcCategory = new ui::LookupCombo(this);
    dbcCategory->setObjectName(QStringLiteral("dbcCategory"));
    ui::choosesEntry(dbcCategory, QStringLiteral("CategoryCode"), QStringLiteral("Category"));
    addField(QStringLiteral("Category:"), dbcCategory);
    addTypeOptions(categoryTypeCaptions(), Qt::Vertical, [this](int index) { optType_Click(index); });
    setNameEnterTarget(dbcCategory);
    optType[0]->setChecked(true);
    // The starting type 'I' is the one Group reads as Services, which belongs to option 0, checked
    // just above.
    dbcCategory->setSource(modMain::gcnMain(), ItemCategory::listOfType(modMain::gcnMain(), QStringLiteral("I")));
    Form_Load();
}

std::unique_ptr<StoresRecord> frmGroup::createRecord()
{
    return std::make_unique<Group>(modMain::gcnMain());
}

void frmGroup::listCategories()
{
    // Only the filter value changes here; the query given in the constructor stays the combo's
    // source.
    dbcCategory->setFilterValues({chosenCategoryType(optType)});
    try {
        dbcCategory->refill();
    } catch (const std::exception& error) {
        // A failed refill is shown and ends here, so the callers still go on to set their
        // selection.
        showFailure(error);
    }
}

void frmGroup::optType_Click(int index)
{
    optType[index]->setChecked(true);
    listCategories();
    // The category shown is the one saved: after a change of type none is chosen.
    dbcCategory->setCurrentIndex(-1);
}

void frmGroup::showFields()
{
    txtName->setText(group().Name());
    // A group without a type matches neither branch: the option checked before stays checked, and
    // the list is that type's.
    if (group().CategoryType == Group::Services)
        optType[0]->setChecked(true);
    else if (group().CategoryType == Group::Processed)
        optType[1]->setChecked(true);
    listCategories();
    // Comes after the refill, because the id is looked for among the categories now listed.
    dbcCategory->selectId(group().Category());
}

void frmGroup::fillFields()
{
    group().setName(txtName->text());
    // A combo without a valid id would give 0 here; ValidateFields refuses that state.
    group().setCategory(dbcCategory->currentId().toInt());
}

void frmGroup::blankFields()
{
    optType[0]->setChecked(true);
    listCategories();
    dbcCategory->setCurrentIndex(-1);
}

void frmGroup::lockFields(bool locked)
{
    dbcCategory->setEnabled(!locked);
    fmeType->setEnabled(!locked);
}

bool frmGroup::ValidateFields()
{
    if (Action() == StoresRecord::Browsing)
        return false;
    // The first test guards the dereference in the second; a code of 0 is refused like a missing
    // one.
    if (!typedCode() || *typedCode() == 0) {
        message(QStringLiteral("Group Code cannot be left blank!"));
        txtCode->setFocus();
        return false;
    }
    if (!StoresRecordForm::ValidateFields())
        return false;
    // Both tests are needed: text can stand in the combo without an entry being chosen, and an
    // entry can have a blank name.
    if (dbcCategory->currentText().trimmed().isEmpty() || !dbcCategory->currentId().isValid()) {
        message(QStringLiteral("Select category from the list!"));
        dbcCategory->setFocus();
        return false;
    }
    return true;
}

} // namespace stores

#include "moc_item_group_window.cpp"
