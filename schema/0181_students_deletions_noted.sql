-- A pupil's deletion leaves its number and first name in DeletedCodes, as an
-- entry of a list does: a window still showing the pupil by number and name
-- when the number is given to a newly admitted pupil is told so at its save,
-- while a pupil renamed meanwhile is still the pupil shown.
{NOTE DELETIONS Students (sadmnno, sfirstname)};
