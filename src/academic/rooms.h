#pragma once

#include "academic/room_record.h"
#include "platform/ui/code_table_form.h"

namespace academic {

// "Room Details": the rooms one at a time, every row listed, id 0 included,
// each with its short name (ui::CodeTableShortName).
class frmRooms : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmRooms(QWidget* parent = nullptr);

    QLineEdit* txtRoomId = nullptr;
    QLineEdit* txtRoomName = nullptr;
    QLineEdit* txtShortName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    // Deleted through the shared DeleteRecord, which reports its own failure.
    void deleteShownRecord() override;
};

} // namespace academic
