#pragma once

#include <QByteArray>

namespace students {

// The columns of the students, their class of each year, their parents, the
// parent accounts, drop-outs and transfer certificates that name the codes of
// the small lists (code_tables::registerCodeReferences) and the school's
// structure (academic::registerCodeReferences).
void registerCodeReferences();

// A pupil named by an admission number, as messages name rows by them:
// "KWAME ASANTE (1001)"; "(1001)" for a number no student holds.
QByteArray pupilInWords(const QByteArray& admissionColumn);

} // namespace students
