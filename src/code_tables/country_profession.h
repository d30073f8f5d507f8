#pragma once

#include "code_tables/caste.h"
#include "platform/ui/code_table_form.h"
#include "platform/records/code_table_record.h"

class QLineEdit;

namespace code_tables {

// The countries, table Country (nCounID, tCounName), kept through the same
// operations and properties as the castes. Row 0 stands for "no country" and
// is never listed. States refer to a country by its id.
class Country : public Caste {
public:
    Country();
};

// "Country": a child window of the main window, opened without waiting.
class frmCountry : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmCountry(QWidget* parent = nullptr);

    QLineEdit* txtCasteId = nullptr;
    QLineEdit* txtCasteName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

// The professions of parents, table Profession (ProfId, ProfName). Every row
// is listed, id 0 included.
class Profession : public records::CodeTableRecord {
public:
    Profession();

    QVariant ProfName() const { return name(); }
    void setProfName(const QVariant& value) { setName(value); }
    int ProfId() const { return id().toInt(); }
    void setProfId(int value) { setId(value); }
    records::RecordResult InsertProfession() { return insertRecord(); }
    records::RecordResult UpdateProfession(int id) { return updateRecord(id); }
    records::RecordResult FindProfession(qint32 id) { return findRecord(id); }
};

// "Profession Setup", shown modally by the admission and parent master windows.
// New and Edit leave the keyboard focus where it was.
class frmProfession : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmProfession(QWidget* parent = nullptr);

    QLineEdit* txtProfId = nullptr;
    QLineEdit* txtProfName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

} // namespace code_tables
