-- A subject names its teaching room: a room a subject still names is not
-- deleted, whichever path deletes it, and no subject is stored naming a room
-- that is gone. Rows already naming a missing room are kept and listed in
-- SchemaOrphans.
{REFERENCE Subjects (nRoomID) TO Rooms (iRoomsId)};
