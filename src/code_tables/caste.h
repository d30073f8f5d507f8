#pragma once

#include "platform/ui/code_table_form.h"
#include "platform/records/code_table_record.h"

class QLineEdit;

namespace code_tables {

// The castes of the students, kept in the table Caste (Casteid, Castename).
// The row with id 0 stands for "no caste" and is never listed.
class Caste : public records::CodeTableRecord {
public:
    Caste();

    records::RecordResult UpdateCaste(const QVariant& nCasteId) { return updateRecord(nCasteId); }
    records::RecordResult InsertCaste() { return insertRecord(); }
    records::RecordResult FindCaste(const QVariant& nCasteId) { return findRecord(nCasteId); }
    QVariant CasteName() const { return name(); }
    void setCasteName(const QVariant& value) { setName(value); }
    QVariant CasteId() const { return id(); }
    void setCasteId(const QVariant& value) { setId(value); }

protected:
    // Other tables kept through the same operations (the countries).
    explicit Caste(records::CodeTableColumns columns);
};

// "Caste Setup": the reference window of the code tables. The admission window
// shows it modally and reloads its caste list when it has closed.
class frmCaste : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmCaste(QWidget* parent = nullptr);

    QLineEdit* txtCasteId = nullptr;
    QLineEdit* txtCasteName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

} // namespace code_tables
