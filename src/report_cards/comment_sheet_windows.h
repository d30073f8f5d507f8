#pragma once

#include "report_cards/comment_sheet_form.h"

namespace report_cards {

// frmExamMarkNew, "Mark Sheet" with comments: one student's report-card
// comments for a class, division, term and assessment type, one comment per
// subject and one general comment; the class's cards printed for the term and
// assessment type. It keeps no marks and computes no grades: the card's other
// columns stay as the report-card window and the mark sheets wrote them.
CommentSheetKind cardCommentSheet();

// frmReceptionreport, "Mark Sheet" of a reception class: one student's report
// for a class, division, term and assessment type, a comment per subject of
// the class and one general comment; the class's reports printed for a term
// and assessment type. Classes of every level are served alike.
CommentSheetKind receptionReportSheet();

} // namespace report_cards
