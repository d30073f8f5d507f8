#pragma once

#include "academic/room_record.h"
#include "academic/short_name_code_table.h"

namespace academic {

// "Room Details": the rooms one at a time, every row listed, id 0 included.
class frmRooms : public ShortNameCodeTableForm {
    Q_OBJECT
public:
    explicit frmRooms(QWidget* parent = nullptr);

    QLineEdit* txtRoomId = nullptr;
    QLineEdit* txtRoomName = nullptr;
    QLineEdit* txtShortName = nullptr;

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
};

} // namespace academic
