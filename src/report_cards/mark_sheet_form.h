#pragma once

#include "report_cards/report_card_form.h"

class QLineEdit;

namespace report_cards {

// The school section a mark sheet serves, by class level: reception below 2,
// primary 2, secondary above 2.
enum class SheetSection { Reception, Primary, Secondary };

// The mark-sheet frame of the report-card family (frmPrimaryMark, frmRecp,
// frmSecondaryMarkSheet): the family's selectors, grid, overlays, buttons and
// states, configured once for the three sheets. What the frame adds to the
// family: the Score Sheet button (index 4, always enabled), the sheet's next
// id (NewMarkId), the optional "Max. Mark :" box with its Enter key, the
// status bar and the heading timer by section, the Exit tool tip, and the
// Part names of the family's operations.
//
// A member:
//   Settings settings = MarkSheetForm::sectionSettings(SheetSection::Primary);
//   settings.columnWidths = ...;           // and the other grid settings
//   MarkSheetForm(std::move(settings), MarkSheetForm::sectionFrame(SheetSection::Primary), parent)
// then, at the end of its constructor, builds its own controls and calls
// Form_Load(). It gives LoadExamDetails, setFlexHeading, UpdateRecord and
// PrintReportCard; a member whose picks chain differently (the reception
// sheet) overrides the family's pick handlers, which are virtual.
class MarkSheetForm : public ReportCardForm {
    Q_OBJECT
public:
    struct Frame {
        SheetSection section = SheetSection::Primary;
        QString headTable;         // the sheet head table; NewMarkId reads its MarkID
        bool statusBar = true;     // sbrMark with its one fixed text
        bool headingTimer = true;  // lblZone recoloured every half second
        bool maxMarkBox = false;   // txtMaxMark, "Max. Mark :", in Frame1
    };
    enum FrameButton { ScoreSheetButton = 4 };

    // The family's settings for a section's sheet: object name, caption,
    // heading, the section's classes, the failure title ("EXAM MARKSHEET",
    // "RECEPTION MARKSHEET"), Edit's message title ("EXAM MARKSHEET" for the
    // primary sheet, "Mark Setup" for the others) and the grade list (A to F,
    // N and "-"). The member adds its grid layout.
    static Settings sectionSettings(SheetSection section);
    // The frame of a section's sheet: its head table, status bar (primary
    // only), heading timer (not reception) and maximum-mark box (secondary).
    static Frame sectionFrame(SheetSection section);

    QLineEdit* txtMaxMark = nullptr;  // only with Frame::maxMarkBox

    const Frame& frame() const { return m_frame; }
    // mnEditMode: 1 while editing, 0 while browsing.
    int mnEditMode() const { return mbEditing ? 1 : 0; }

    // The id the next saved sheet takes: the largest MarkID of the head table
    // plus one, 1 for an empty table; 0 (after the failure box) when it
    // cannot be read or would pass the 32-bit range.
    int NewMarkId();

    // The Part names of the family's operations.
    void EditSheet() { StartEdit(); }
    void ClearForm() { ResetEntry(); }
    void ExitForm() { CloseWindow(); }
    void SetButtons(ui::EntryMode mode) { SetEditButtons(mode); }
    void InitGrid() { ResetGrid(); }

    // "&Score Sheet": the member's report of the stored sheet.
    virtual void PrintReportCard() = 0;

    // Enter (13) in "Max. Mark :": the box's mark into the maximum-mark column
    // of every sheet row; a text that is no mark is refused, saying why, and
    // the rows keep theirs. Other keys pass unchanged. Returns false: the key
    // is never swallowed.
    bool txtMaxMark_KeyPress(int keyChar);

protected:
    MarkSheetForm(Settings settings, Frame frame, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Frame m_frame;
};

} // namespace report_cards
