-- The school's copy of the payroll's staff, refreshed whole by Payroll, Update
-- Employee; every other table names a staff member by Emp_Code. The names are
-- unbounded texts because they arrive exactly as the payroll holds them.
-- INT rather than INTEGER: SQLite would make an INTEGER key number a row that
-- has no code by itself, where a missing code must be refused.
CREATE TABLE Employee (
    Emp_Code INT NOT NULL PRIMARY KEY,
    Title TEXT,
    Other_Names TEXT,
    SurName TEXT,
    Short_Name TEXT
);
