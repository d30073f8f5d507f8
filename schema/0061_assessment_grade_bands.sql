-- The grade bands of each class level: a percentage p gets cGrade when
-- nToPerc <= p <= nFromPerc (nFromPerc is the upper bound). A grade occurs
-- once per level; an empty grade stands for a band without one.
CREATE TABLE ExamGrade (
    nLevelID INTEGER NOT NULL,
    nFromPerc NUMERIC(6,2) NOT NULL,
    nToPerc NUMERIC(6,2) NOT NULL,
    cGrade VARCHAR(2) NOT NULL,
    sGrdDesc VARCHAR(50) NOT NULL,
    tFullDesc VARCHAR(255) NOT NULL,
    PRIMARY KEY (nLevelID, cGrade)
);
