#pragma once

#include "platform/db/bound_query.h"
#include "platform/records/code_table_record.h"

namespace academic {

// The school's teaching rooms: an id, a description and a short name.
class Rooms : public records::CodeTableRecord {
public:
    Rooms();

    // Rooms are deleted by the window.
    void Deleteroom() {}
    QVariant ShortName() const { return field(QStringLiteral("vshortname")); }
    void setShortName(const QVariant& value) { setField(QStringLiteral("vshortname"), value); }
    QVariant RoomName() const { return name(); }
    void setRoomName(const QVariant& value) { setName(value); }
    QVariant RoomID() const { return id(); }
    void setRoomID(const QVariant& value) { setId(value); }
    // Kept with the record but never stored.
    QVariant Last;
    QVariant Activity;

    records::RecordResult Insertroom() { return insertRecord(); }
    records::RecordResult Updateroom(const QVariant& id) { return updateRecord(id); }
    records::RecordResult Findroom(const QVariant& id) { return findRecord(id); }
};

// Id and description of every room, by id.
db::BoundQuery roomListQuery();

} // namespace academic
