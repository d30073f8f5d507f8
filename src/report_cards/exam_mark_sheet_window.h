#pragma once

#include "report_cards/exam_mark_sheet.h"
#include "report_cards/report_card_form.h"

#include <optional>

class QLineEdit;

namespace report_cards {

// "Mark Sheet": the marks of one class, division, subject, term and
// assessment type of the signed-in year, one student per row, with the
// mark's grade and the student's term, year and overall grades computed
// while a mark is typed. The save stores the sheet and passes the student's
// grades on to the student's other sheets.
class frmExamMark : public ReportCardForm {
    Q_OBJECT
public:
    explicit frmExamMark(QWidget* parent = nullptr);

    enum Column {
        AdmnNoColumn = 0,
        NameColumn = 1,
        MarkColumn = 2,
        MaxMarkColumn = 3,
        ExamGradeColumn = 4,
        EffortColumn = 5,
        PassMarkColumn = 6,
        AttendanceColumn = 7,
        YearGradeColumn = 8,
        ExamTotalColumn = 9,
        TermTotalColumn = 10,
        YearTotalColumn = 11,
    };

    QLineEdit* Text1 = nullptr;  // maximum mark
    QLineEdit* Text2 = nullptr;  // pass mark

    void LoadExamDetails() override;
    void setFlexHeading() override;
    void UpdateRecord() override;
    bool ValidInput() override;
    void StartEdit() override;
    void dbcClass_Click() override;
    void dbcExamType_Click() override;
    // The assessment type's maximum and pass marks of the chosen class and
    // group, one subject per row: position, subject, maximum, pass mark and
    // subject id. Nothing in the window runs it.
    void ListMarkLimits();

    void Text1_Change();
    void Text2_Change();
    void Text2_LostFocus();
    // The present/absent toggle of the current row's "p/a" cell.
    void flxGrid_Click();
    // A mouse press on the grid; the right button opens the grade list over
    // an exam or term grade.
    void flxGrid_MouseDown(Qt::MouseButton button);

protected:
    void clearSheetTexts() override;
    std::optional<SheetScope> sheetScope(int row) const override;
    bool offersTextEditor(int row, int column) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMarkBoxes();
    void enterAttendanceRow();
    void colourRow(int row);
    void copyToRows(int column, const QString& text);
    // A maximum or pass mark box holding no mark: the message saying why,
    // the box focused with its text kept, and true.
    bool refusesSetupMark(QLineEdit* box);
    // The chosen class, division, subject, term (the signed-in year's term of
    // that name) and assessment type; none, after a message, when the year
    // has no such term.
    std::optional<ExamMarkSelection> chosenSelection() const;
    // The loaded sheet's selection; none until a sheet is loaded.
    std::optional<ExamMarkSelection> m_sheet;
};

} // namespace report_cards
