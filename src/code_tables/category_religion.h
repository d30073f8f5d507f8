#pragma once

#include "platform/ui/code_table_form.h"
#include "platform/records/code_table_record.h"

class QLineEdit;

namespace code_tables {

// The student categories, table StudCategory (Categoryid, categoryname); row 0
// stands for "no category" and is never listed.
class Category : public records::CodeTableRecord {
public:
    Category();

    records::RecordResult UpdateCategory(const QVariant& nCategoryId) { return updateRecord(nCategoryId); }
    records::RecordResult InsertCategory() { return insertRecord(); }
    records::RecordResult FindCategory(const QVariant& nCategoryId) { return findRecord(nCategoryId); }
    QVariant CategoryName() const { return name(); }
    void setCategoryName(const QVariant& value) { setName(value); }
    QVariant CategoryId() const { return id(); }
    void setCategoryId(const QVariant& value) { setId(value); }
};

// "Category Setup". New and Edit leave the keyboard focus where it was.
class frmCategory : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmCategory(QWidget* parent = nullptr);

    QLineEdit* txtCategoryId = nullptr;
    QLineEdit* txtCategoryName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

// The religions, table Religion (Religionid, Religionname); row 0 stands for
// "no religion" and is never listed.
class Religion : public records::CodeTableRecord {
public:
    Religion();

    records::RecordResult UpdateReligion(const QVariant& nReligionId) { return updateRecord(nReligionId); }
    records::RecordResult InsertReligion() { return insertRecord(); }
    records::RecordResult FindReligion(const QVariant& nReligionId) { return findRecord(nReligionId); }
    QVariant ReligionName() const { return name(); }
    void setReligionName(const QVariant& value) { setName(value); }
    QVariant ReligionId() const { return id(); }
    void setReligionId(const QVariant& value) { setId(value); }
};

// "Religion Setup".
class frmReligion : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmReligion(QWidget* parent = nullptr);

    QLineEdit* txtReligionId = nullptr;
    QLineEdit* txtReligionName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

} // namespace code_tables
