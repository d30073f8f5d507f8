#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace academic {

// A class's name and the names of its divisions in the signed-in academic year.
class ClassDivision {
public:
    int ClassID = 0;
    QVariant YearId;
    QVariant DivisionID;
    QVariant ClassName;
    // The class's division names for the year; empty until found.
    QStringList Division;

    // Fills ClassName and Division; a failure is shown here and answered with false.
    bool FindClassDivision(db::Database& database, int lClassID);
};

} // namespace academic
