#pragma once

#include "academic/classes.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/lookup_combo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace academic {

// "Class Setup": the classes one at a time with their level, periods, days,
// groups and the periods after which a break falls. Deleting a class also
// deletes its groups, its breaks and its divisions and subjects of the
// signed-in academic year, all or nothing.
class frmClass : public ui::CodeTableForm {
    Q_OBJECT
public:
    enum { SetBreak = 6 };

    explicit frmClass(QWidget* parent = nullptr);

    QLineEdit* txtClassId = nullptr;
    QLineEdit* txtClassName = nullptr;
    ui::LookupCombo* cmbCategory = nullptr; // item data: the level id
    QComboBox* cmbNoPeriods = nullptr;
    QComboBox* cmbWeekDay = nullptr;
    QCheckBox* chkGroup = nullptr;
    QListWidget* lstGroup = nullptr;  // item data: the group id
    QWidget* fraBreaks = nullptr;     // the break section below the fields
    QListWidget* lstPeriods = nullptr;

    void cmdOprn_Click(int index) override;
    void chkGroup_Click();
    void LoadPeriods();
    bool breakSectionShown() const;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    Classes& classRecord();

    void NewEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void SaveEntry() override;
    void CancelEntry() override;
    bool ValidateEntry() override;
    void ClearFields() override;
    void ShowRecord() override;
    void FillRecord() override;
    void afterShowRecordAt(int position) override;
    void lockExtraFields(bool locked) override;

private:
    void setListsEnabled(bool enabled);
    void showBreakSection(bool shown);
    void centre();

    // A level gone under an earlier release, kept as it stands.
    ui::KeptCodes m_keptLevel;
};

} // namespace academic
