#pragma once

#include "report_cards/comment_sheet_form.h"

namespace report_cards {

// "Mark Sheet" of a reception class: one student's report for a class,
// division, term and assessment type, a comment per subject of the class and
// one general comment; the class's reports printed for a term and assessment
// type. Classes of every level are served alike.
class frmReceptionreport : public CommentSheetForm {
    Q_OBJECT
public:
    explicit frmReceptionreport(QWidget* parent = nullptr);
    ~frmReceptionreport() override;

    void PrintReceptionSheet();

protected:
    std::optional<StoredSheet> findSheet(db::Database& database, const ReportCardKey& key) override;
    void saveSheet(db::Database& database, const ReportCardKey& key, const QString& generalComments,
                   const QVector<CardSubjectComment>& subjects) override;
    void printSheet() override { PrintReceptionSheet(); }
};

} // namespace report_cards
