-- Stock report-card comments, discipline codes and discipline levels. The
-- achievements window reads Discipline by position: the id first, the name second.
CREATE TABLE Comments (
    CommentID INTEGER NOT NULL PRIMARY KEY,
    vComments TEXT NOT NULL
);

CREATE TABLE Discipline (
    DisciplineID INTEGER NOT NULL PRIMARY KEY,
    Discipline VARCHAR(50) NOT NULL
);

CREATE TABLE DisciplineLevel (
    nLevelID INTEGER NOT NULL PRIMARY KEY,
    vLevel VARCHAR(50) NOT NULL
);
