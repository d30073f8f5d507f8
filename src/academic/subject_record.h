#pragma once

#include "platform/records/code_table_record.h"
#include "platform/ui/code_table_form.h"

class QCheckBox;

namespace academic {

// One subject of Subjects with its short name and its two timetable flags.
class Subject : public records::CodeTableRecord {
public:
    Subject();

    // Subjects are deleted by the window.
    void DeleteSubject() {}
    QVariant ShortName() const { return field(QStringLiteral("sshortname")); }
    void setShortName(const QVariant& value) { setField(QStringLiteral("sshortname"), value); }
    QVariant Last() const { return field(QStringLiteral("lastperiod")); }
    void setLast(const QVariant& value) { setField(QStringLiteral("lastperiod"), value); }
    QVariant Activity() const { return field(QStringLiteral("activity")); }
    void setActivity(const QVariant& value) { setField(QStringLiteral("activity"), value); }
    QVariant SubName() const { return name(); }
    void setSubName(const QVariant& value) { setName(value); }
    QVariant SubID() const { return id(); }
    void setSubID(const QVariant& value) { setId(value); }

    records::RecordResult InsertSubject() { return insertRecord(); }
    records::RecordResult UpdateSubject(const QVariant& id) { return updateRecord(id); }
    records::RecordResult FindSubject(const QVariant& id) { return findRecord(id); }
};

// "Subjects Setup": subjects one at a time with their short name and the Last
// Period and Activity flags, which exclude each other.
class frmSubject : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmSubject(QWidget* parent = nullptr);

    QLineEdit* txtSubId = nullptr;
    QLineEdit* txtSubName = nullptr;
    QLineEdit* txtShortName = nullptr;
    QCheckBox* chkLast = nullptr;
    QCheckBox* chkAct = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    void ClearFields() override;
    void showExtraFields() override;
    void fillExtraFields() override;
    void lockExtraFields(bool locked) override;
    // Deleted through the shared DeleteRecord, which reports its own failure.
    void deleteShownRecord() override;
};

} // namespace academic
