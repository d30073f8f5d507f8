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

// What saving a term came to; nothing is written unless it is Saved. A
// term's days that cannot be stored come with the words that say why.
struct TermSave {
    enum Outcome {
        Saved,
        NameTaken,       // another term of the year has the description
        EndsBeforeStart, // its last day comes before its first
        OutsideYear,     // it does not lie within the days of its academic year
    };
    Outcome outcome = Saved;
    QString refusal;
};

class Terms {
public:
    // Writes a new term into `yearId` (under the id shown, or the next free one
    // when another workstation took that meanwhile), or the changes of a stored term (which
    // stays in its own year). A description is unique within its year
    // (trimmed, whatever the case), and a term lies within the days of its
    // year (a year not stored sets no days) and ends on or after its first day.
    static TermSave SaveTerm(db::Database& database, const TermEntry& term, bool adding, int yearId);

    // Id and name of the terms of every year, by id.
    static db::BoundQuery ListQuery();
    // The stored term (days 0 when not recorded); nothing when no term has the id.
    static std::optional<TermEntry> Find(db::Database& database, int termId);
};

} // namespace school_year
