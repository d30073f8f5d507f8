#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <optional>

namespace school_year {

// One assessment term (table Terms) as the terms window enters it.
struct TermEntry {
    int id = 0;
    QString name;
    QDate start;
    QDate end;
    int days = 0;
};

class Terms {
public:
    // Writes a new term into `yearId` (under the id shown, or the next free one
    // when another workstation took that meanwhile), or the changes of a stored term (which
    // stays in its own year). A description is unique within its year
    // (trimmed, whatever the case): false, and nothing written, when another
    // term of the year has it.
    static bool SaveTerm(db::Database& database, const TermEntry& term, bool adding, int yearId);

    // Id and name of the terms of every year, by id.
    static db::BoundQuery ListQuery();
    // The stored term (days 0 when not recorded); nothing when no term has the id.
    static std::optional<TermEntry> Find(db::Database& database, int termId);
};

} // namespace school_year
