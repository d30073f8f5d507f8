#pragma once

#include "report_cards/report_card_form.h"

namespace report {
class ReportPreview;
}

namespace report_cards {

struct ReportCardChoice;

// "Secondary Mark Sheet": one student's marks of a secondary class for a
// term and assessment type: per subject the teacher, the mark scored and the
// maximum mark, typed in the mark box laid over the grid. Saving also puts
// each subject's target grade into the student's report card.
class frmSecondaryMarkSheet : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmSecondaryMarkSheet(QWidget* parent = nullptr);

    // The grid's columns. The subject id and the teacher's code are also the
    // item data of their (hidden) columns.
    enum Column {
        SubjectIdColumn = 0,
        SubjectColumn = 1,
        TeacherColumn = 2,
        MarkColumn = 3,
        TeacherCodeColumn = 4,
        MaxMarkColumn = 5,
    };

    void setFlexHeading() override;
    void LoadExamDetails() override;
    void UpdateRecord() override;
    void PrintReportCard() override;

    QLineEdit* txtMaxMark = nullptr;  // "Max. Mark :", for every row at once
    // The preview the last Score Sheet opened (nullptr: none).
    report::ReportPreview* lastPreview = nullptr;

    // "&Score Sheet": the stored sheet of the student picked in the student
    // list, in the secondary or (mbSecondary off) the primary mark-sheet file.
    void PrintMarkSheet();
    // The picked student's card of the year before in the class below into
    // the work tables; false, after saying why, when it could not be built.
    // Nothing in the window runs it.
    bool FillReportTablesByClass();

    // Enter (13) in "Max. Mark :": the box's mark into the maximum-mark column
    // of every sheet row; a text that is no mark is refused, saying why, and
    // the rows keep theirs. Other keys pass unchanged. Returns false: the key
    // is never swallowed.
    bool txtMaxMark_KeyPress(int keyChar);

    // The typed mark's colour: red below the row's maximum, blue otherwise.
    void SetMarkColour() override;
    // Leaving the mark box on a mark below 40 per cent of the maximum turns it red.
    void txtCell_LostFocus() override;

protected:
    // What the prints read of the selectors.
    ReportCardChoice chosenPrint() const;
    // Enter, Up and Down stop while the row's mark is above the typed number.
    bool typedMarkRefused(int row) const override;

private:
    void buildMaxMarkBox();
};

} // namespace report_cards
