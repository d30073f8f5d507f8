#pragma once

#include "report_cards/report_card_form.h"

class QPlainTextEdit;

namespace report {
class ReportPreview;
}

namespace report_cards {

// "Primary Mark Sheet": a primary student's sheet for a class, division, term
// and assessment type: per subject the teacher, a comment and (format I) an
// achievement and an effort grade; general comments and the next-term texts
// below; the report card printed in the format the box chooses.
class frmPrimaryMark : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmPrimaryMark(QWidget* parent = nullptr);

    // The grid's columns: the card columns and the effort. Format II has five
    // columns, the teacher's code in column 4.
    using enum CardGridColumns::Column;
    enum PrimaryCardColumn { EffortColumn = 5, FormatTwoTeacherCodeColumn = 4 };

    QCheckBox* chkFormat = nullptr;
    QPlainTextEdit* txtGeneralComments = nullptr;
    QLineEdit* txtNT = nullptr;
    QLineEdit* txtNTB = nullptr;
    // Format I: the grid with achievement and effort.
    bool mbFormatI = false;
    // The preview the last Score Sheet opened (nullptr: none).
    report::ReportPreview* lastPreview = nullptr;

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    void PrintReportCard() override;
    void chkFormat_Click();
    void SetFormatFlag();

protected:
    void SetClassFlags() override;
    bool offersGradeList(int column) const override;
    void clearEntryTexts() override;
    void clearSheetTexts() override;

private:
    void buildSheetControls();
    int teacherCodeColumn() const;
};

} // namespace report_cards
