#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>

namespace students {

// A pupil a window showed by admission number (as stored) and first name.
struct ShownStudent {
    QString number;
    QString firstName;
};

// Inside the transaction of a save naming pupils a window showed: holds their
// numbers (holdAdmissionNumbers), so that none is deleted or given to another
// pupil until the save commits, and refuses (db::CodeRefusal, `notSaved`
// after the reason) a number no pupil holds now, or one given meanwhile to
// another pupil (db::refuseReplacedEntries): "Pupil 1005 is now AMA, no
// longer KOFI as this window shows: ...". A pupil renamed is still the one
// shown. A pupil shown by no name is passed over.
void refuseReplacedStudents(db::Database& database, const QVector<ShownStudent>& shown, const QString& notSaved);
// The pupils as entries for db::refuseReplacedEntries, for a save that
// compares them with the other entries it shows in the same statements.
QVector<db::ShownEntry> shownStudentEntries(const QVector<ShownStudent>& shown, const QString& notSaved);

// The same for a save that passes over, in its own words, a pupil whose
// number no pupil holds now (deleted or renumbered): only the numbers held
// are compared, under their locks.
void refuseReplacedHeldStudents(db::Database& database, const QVector<ShownStudent>& shown, const QString& notSaved);

} // namespace students
