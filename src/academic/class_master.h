#pragma once

#include "platform/ui/code_table_form.h"
#include "platform/ui/code_table_record.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace academic {

// A class of the school: its name, level, periods per day, days per week and
// the groups it is taught in and the periods after which a break falls. The
// groups and the breaks are written with the class, in the same transaction.
class Classes : public ui::CodeTableRecord {
public:
    Classes();

    QList<int> Group;
    bool HasGroup = false;
    int NoPeriods = 0;
    int WeekDays = 0;
    QVariant ClassName() const { return name(); }
    void setClassName(const QVariant& value) { setName(value); }
    // The level's id.
    QVariant Category;
    QVariant ClassID() const { return id(); }
    void setClassID(const QVariant& value) { setId(value); }
    // The periods after which a break falls (1 = after the first). A found class
    // does not carry them: unset, a save leaves the stored breaks as they are.
    std::optional<QList<int>> Breaks;

    ui::RecordResult UpdateClass(int lClassID);
    ui::RecordResult InsertClass();
    ui::RecordResult FindClass(int lClassID);

    // Puts the properties into the columns the next insert or update writes.
    void storeProperties();

protected:
    void writeDependents(const QVariant& key, bool inserting) override;
    void readDependents(const QVariant& key) override;

private:
    void InsertBreaks(const QVariant& key);
};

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
    QComboBox* cmbCategory = nullptr; // item data: the level id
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
    std::unique_ptr<ui::CodeTableRecord> createRecord() override;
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
};

} // namespace academic
