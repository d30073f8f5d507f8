#pragma once

#include "platform/ui/code_table_form.h"
#include "platform/records/code_table_record.h"

class QLineEdit;
class QPushButton;

namespace academic {

// The names of the parallel divisions of a class (A, B, ...). The name is the
// key: a division is only ever added or deleted.
class Division : public records::CodeTableRecord {
public:
    explicit Division(db::Database& database);

    QVariant DivName() const { return name(); }
    void setDivName(const QVariant& value) { setName(value); }
    records::RecordResult InsertDivision() { return insertRecord(); }
    records::RecordResult FindDivision(const QVariant& cDivName) { return findRecord(cDivName); }
};

// "Divisions Setup": one name box, the scroll bar over the names in name
// order, and Edit shown but never enabled. Names keep the case they were
// typed in; two names that differ only in case are the same division.
class frmDivision : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmDivision(QWidget* parent = nullptr);

    QLineEdit* txtDivName = nullptr;
    // Shown between New and Delete; there is nothing to edit in a name that is its own key.
    QPushButton* cmdEdit = nullptr;

    void cmdOprn_Click(int index) override;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    void SetOprnButtons(ui::EntryMode mode) override;
    bool ValidateEntry() override;
    void SaveEntry() override;
    void SaveNewRecord() override;
    void textTakenAtSave(const QString& column) override;
    void DeleteEntry() override;

private:
    // The save found the name stored meanwhile and said so.
    bool m_takenAtSave = false;
};

} // namespace academic
