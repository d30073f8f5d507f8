-- The arts and sports a student can be proficient in, and the kinds of
-- achievement won in them. Names are kept exactly as typed.
CREATE TABLE Arts (
    artId INTEGER NOT NULL PRIMARY KEY,
    artName VARCHAR(100) NOT NULL
);

CREATE TABLE Sports (
    sportId INTEGER NOT NULL PRIMARY KEY,
    sportName VARCHAR(100) NOT NULL
);

CREATE TABLE ArtsAchievements (
    aAchievementId INTEGER NOT NULL PRIMARY KEY,
    aAchievement VARCHAR(100) NOT NULL
);

CREATE TABLE SportsAchievements (
    sAchievementId INTEGER NOT NULL PRIMARY KEY,
    sAchievement VARCHAR(100) NOT NULL
);

-- A student's arts ('A'), sports ('S') and discipline records ('D').
CREATE TABLE studProficiency (
    sadmnno VARCHAR(20) NOT NULL,
    pid INTEGER NOT NULL,
    status VARCHAR(1) NOT NULL,
    PRIMARY KEY (sadmnno, status, pid)
);

-- The achievements won in each art or sport, and the levels of each
-- discipline record: AchievementId is an ArtsAchievements, SportsAchievements
-- or DisciplineLevel id by Status.
CREATE TABLE Achievements (
    sadmnno VARCHAR(20) NOT NULL,
    Art_SportId INTEGER NOT NULL,
    AchievementId INTEGER NOT NULL,
    Status VARCHAR(1) NOT NULL,
    PRIMARY KEY (sadmnno, Status, Art_SportId, AchievementId)
);

INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('studProficiency', 'sadmnno', 1);
INSERT INTO AdmnNoColumns (sTableName, sColumnName, nOwnsRow) VALUES ('Achievements', 'sadmnno', 1);
