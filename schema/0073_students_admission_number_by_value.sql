-- Two stored admission numbers never name one student: "70001" and "0070001"
-- have one value, so the second is refused whatever the timing of the saves.
-- Numbers made only of zeros (or blank) have no value and are matched by
-- their stored form alone, which the primary key keeps unique.
CREATE UNIQUE INDEX ux_students_admnno_value ON Students (ltrim(sAdmnNo, '0')) WHERE ltrim(sAdmnNo, '0') <> '';
