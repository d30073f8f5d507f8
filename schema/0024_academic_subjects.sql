-- Main subjects (nMainId 0) and their sub-subjects (nMainId the main subject's
-- id) in one table; rooms are the teaching rooms a subject may be given in.
CREATE TABLE Rooms (
    iRoomsId INTEGER NOT NULL PRIMARY KEY,
    vRoomsDesc VARCHAR(50) NOT NULL,
    vshortname VARCHAR(5) NOT NULL
);

CREATE TABLE Subjects (
    nsubjectid INTEGER NOT NULL PRIMARY KEY,
    ssubjectname VARCHAR(50) NOT NULL,
    sshortname VARCHAR(50),
    nMainId INTEGER NOT NULL DEFAULT 0,
    lastperiod INTEGER NOT NULL DEFAULT 0,
    activity INTEGER NOT NULL DEFAULT 0,
    nRoomID INTEGER
);
CREATE INDEX ix_subjects_nmainid ON Subjects (nMainId);
