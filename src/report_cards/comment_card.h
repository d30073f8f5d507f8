#pragma once

#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVector>

namespace report_cards {

// Where a card with a comment per subject is stored: a head table keyed like a
// report card (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID,
// nExamTypeID, nYearID, Remark) and its subject rows (MarkID, nSubjectID,
// CommentID). The names are fixed constants of the record classes.
struct CommentCardTables {
    QString heads;
    QString rows;
    bool groupClearedOnUpdate = false;  // a stored head's nGroupID set to 0 again
};

// The card's general comment (Remark, trimmed) on the stored head, or a new
// head (the largest id plus one, group 0) holding the key and the comment;
// each given subject's CommentID written, the subject row added when missing
// (a stored row of a subject gone under an earlier release written again in
// place). Every other column and row is left as it is, but the rows of the
// subjects `takenOut`, which go. One transaction; returns the card's id;
// throws db::DbError, keeping the stored card as it was, on any failure.
int saveCommentCard(db::Database& database, const CommentCardTables& tables, const ReportCardKey& key,
                    const QString& remark, const QVector<CardSubjectComment>& subjects,
                    const QList<int>& takenOut = {});

} // namespace report_cards
