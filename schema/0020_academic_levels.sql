-- The levels into which the classes fall (reception, primary, secondary and
-- so on). Each class keeps its level as Classes.nLevelID; the report cards
-- choose classes by the level's number.
CREATE TABLE Levels (
    nLevelID INTEGER NOT NULL PRIMARY KEY,
    vLevelName VARCHAR(50) NOT NULL
);
