#pragma once

#include "report_cards/comment_sheet_form.h"

namespace report_cards {

// "Mark Sheet" with comments: one student's report-card comments for a
// class, division, term and assessment type, one comment per subject and one
// general comment; the class's cards printed for the term and assessment
// type. It keeps no marks and computes no grades: the card's other columns
// stay as the report-card window and the mark sheets wrote them.
class frmExamMarkNew : public CommentSheetForm {
    Q_OBJECT
public:
    explicit frmExamMarkNew(QWidget* parent = nullptr);
    ~frmExamMarkNew() override;

    void PrintScoreSheet();

protected:
    std::optional<StoredSheet> findSheet(db::Database& database, const ReportCardKey& key) override;
    void saveSheet(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                   const QVector<CardSubjectComment>& subjects) override;
    void printSheet() override { PrintScoreSheet(); }
};

} // namespace report_cards
