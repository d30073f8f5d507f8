#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

namespace assessment {

// The assessment types (tests, examinations) marks and grades are kept for.
struct ExamTypes {
    // nexamtypeid, sexamtypename of every type in number order.
    static db::BoundQuery ListQuery();
    // Gives the type the mark setup (maximum and minimum 0) of every class and
    // group that has mark setup, for each subject with mark sheets in that
    // class and group; rows it already has are kept. A class, group or subject
    // gone under an earlier release gets no row.
    static void AddToExamMark(db::Database& database, int examTypeId);
};

} // namespace assessment
