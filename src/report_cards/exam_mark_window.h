#pragma once

#include "report_cards/report_card_form.h"

namespace report_cards {

struct ReportCardChoice;

// "Mark Sheet": one secondary student's report card for a class, division,
// term and assessment type: per subject the teacher, a comment, a grade and a
// target grade, six free texts below the grid, and the card printed in one of
// two formats for this year or the last.
class frmExamMarkII : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmExamMarkII(QWidget* parent = nullptr);

    // The grid's columns: the card columns and the target grade. The comment
    // id is the item data of the comment.
    using enum CardGridColumns::Column;
    enum SecondaryCardColumn { TargetGradeColumn = 5 };
    enum PrintButton { LastYearScoreSheetButton = 5 };

    QLineEdit* txtGeneralComments = nullptr;
    QLineEdit* txtNT = nullptr;
    QLineEdit* txtNTB = nullptr;
    QLineEdit* txtDormrpt = nullptr;
    QLineEdit* txtDOSrpt = nullptr;
    QLineEdit* txtHOSrpt = nullptr;
    QCheckBox* chkFormat = nullptr;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    void chkFormat_Click();
    void ChooseReportCard();
    // "&Score Sheet": ChooseReportCard.
    void PrintReportCard() override { ChooseReportCard(); }
    void ChooseLastYearReportCard();

protected:
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();
    // What the two prints are given: the window's choices.
    ReportCardChoice reportChoice() const;
};

} // namespace report_cards
