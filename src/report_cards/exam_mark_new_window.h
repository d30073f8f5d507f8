#pragma once

#include "report_cards/report_card_form.h"

#include <memory>

class QLineEdit;

namespace report {
class ReportControl;
}

namespace report_cards {

// "Mark Sheet" with comments: one student's report-card comments for a
// class, division, term and assessment type, one comment per subject and one
// general comment; the class's cards printed for the term and assessment
// type. It keeps no marks and computes no grades: the card's other columns
// stay as the report-card window and the mark sheets wrote them.
class frmExamMarkNew : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmExamMarkNew(QWidget* parent = nullptr);
    ~frmExamMarkNew() override;

    // The grid's columns. The subject id is the item data of its hidden
    // column, the comment id that of the comment.
    enum Column { SubjectIdColumn = 0, SubjectColumn = 1, CommentColumn = 2 };
    enum PrintButton { ScoreSheetButton = 4 };

    QLineEdit* txtGeneralComments = nullptr;
    std::unique_ptr<report::ReportControl> rptMark;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    void PrintScoreSheet();

protected:
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();
};

} // namespace report_cards
