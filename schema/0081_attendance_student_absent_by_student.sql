-- A student's days of one term (the days absent that report cards print):
-- found by student, year and term rather than among the whole year's days.
CREATE INDEX ix_studentabsent_student_term ON StudentAbsent (sadmnno, nyearid, nTermID);
