-- A stored lesson names its subject by key beside the short name the week
-- and its reports show, so that a subject a stored week names is not deleted.
-- The stored lessons take the key of the subject whose short name (or name,
-- for a subject without one: what the week shows) they show, in case and
-- surrounding blanks alike: the one of that name among their class's subjects
-- and those subjects' sub-subjects, of any year; when the class has none of
-- that name, the one subject of the school with it. A name two such subjects
-- share, or one no subject has, leaves the key empty: the lesson is kept as
-- it is, named by its short name alone.
ALTER TABLE TimeTableDet ADD COLUMN nSubjectID INTEGER;

UPDATE TimeTableDet SET nSubjectID = (
    SELECT CASE WHEN count(DISTINCT s.nsubjectid) = 1 THEN min(s.nsubjectid) END
    FROM Subjects s
    WHERE upper(trim(COALESCE(s.sshortname, s.ssubjectname))) = upper(trim(TimeTableDet.sshortname))
      AND EXISTS (SELECT 1 FROM TimeTableHdr h JOIN ClassSubjects cs ON cs.nclassid = h.nclassid
                  WHERE h.nTTHDR = TimeTableDet.nfkTTHDR
                    AND (cs.nsubjectid = s.nsubjectid OR cs.nsubjectid = s.nMainId)))
WHERE trim(sshortname) <> '';

UPDATE TimeTableDet SET nSubjectID = (
    SELECT CASE WHEN count(*) = 1 THEN min(s.nsubjectid) END
    FROM Subjects s
    WHERE upper(trim(COALESCE(s.sshortname, s.ssubjectname))) = upper(trim(TimeTableDet.sshortname)))
WHERE nSubjectID IS NULL AND trim(sshortname) <> ''
  AND NOT EXISTS (
    SELECT 1 FROM Subjects s
    JOIN TimeTableHdr h ON h.nTTHDR = TimeTableDet.nfkTTHDR
    JOIN ClassSubjects cs ON cs.nclassid = h.nclassid AND (cs.nsubjectid = s.nsubjectid OR cs.nsubjectid = s.nMainId)
    WHERE upper(trim(COALESCE(s.sshortname, s.ssubjectname))) = upper(trim(TimeTableDet.sshortname)));

CREATE INDEX ix_timetabledet_subject ON TimeTableDet (nSubjectID);
{REFERENCE TimeTableDet (nSubjectID) TO Subjects (nsubjectid)};
