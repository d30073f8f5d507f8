-- The medicines of students' older medical records name the medicine: a
-- medicine still named is not deleted, whichever path deletes it. Rows
-- already naming a missing medicine are kept and listed in SchemaOrphans.
CREATE INDEX ix_studmedicines_medicine ON StudMedicines (nmedid);
{REFERENCE StudMedicines (nmedid) TO Medicines (nMedId)};
