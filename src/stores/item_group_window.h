#pragma once

#include "stores/item_group.h"
#include "stores/stores_record_form.h"

namespace ui {
class LookupCombo;
}

namespace stores {

// "Item Group": the item groups. The type options limit the category list to
// the categories of one type; the group's category is chosen from that list.
class frmGroup : public StoresRecordForm {
    Q_OBJECT
public:
    explicit frmGroup(QWidget* parent = nullptr);

    ui::LookupCombo* dbcCategory = nullptr;

    Group& group() const { return static_cast<Group&>(record()); }
    bool ValidInput() { return ValidateFields(); }
    // The user chose a type: the list shows its categories, none chosen yet.
    void optType_Click(int index);

protected:
    std::unique_ptr<StoresRecord> createRecord() override;
    bool ValidateFields() override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;

private:
    // Lists the categories of the chosen type.
    void listCategories();
};

} // namespace stores
