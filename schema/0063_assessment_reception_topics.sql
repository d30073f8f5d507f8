-- The subjects or topics the reception classes are reported on. Reception
-- comments are stored under SubTopicID, so a topic keeps its id while it stays
-- on the list; new topics get the largest id plus one.
CREATE TABLE RecpMstr (
    SubTopicID INTEGER NOT NULL PRIMARY KEY,
    SubTopicName VARCHAR(100) NOT NULL,
    SubDesc TEXT NOT NULL
);
