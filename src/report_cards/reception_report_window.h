#pragma once

#include "report_cards/report_card_form.h"

#include <memory>

class QLineEdit;

namespace report {
class ReportControl;
}

namespace report_cards {

// "Mark Sheet" of a reception class: one student's report for a class,
// division, term and assessment type, a comment per subject of the class and
// one general comment; the class's reports printed for a term and assessment
// type. Classes of every level are served alike.
class frmReceptionreport : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmReceptionreport(QWidget* parent = nullptr);
    ~frmReceptionreport() override;

    // The grid's columns. The subject id is the item data of its hidden
    // column, the comment id that of the comment.
    enum Column { SubjectIdColumn = 0, SubjectColumn = 1, CommentColumn = 2 };
    enum PrintButton { ScoreSheetButton = 4 };

    QLineEdit* txtGeneralComments = nullptr;
    std::unique_ptr<report::ReportControl> rptMark;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    void PrintReceptionSheet();

protected:
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();
};

} // namespace report_cards
