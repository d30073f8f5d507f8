/*
 * Edits the grid through a mark box and two lists laid over the current cell. While mbEditing is
 * set, flxGrid_EnterCell picks the editor by column; typed text and picks go back through setCell.
 * Each list remembers the cell it was laid over, while the mark box works on the current cell. A
 * change in the box is written first, then coloured, then the grades are worked out from the grid,
 * and the grade operations do nothing when sheetScope gives no scope.
 */
#include "report_cards/report_card_form.h"

#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/mark_colours.h"
#include "report_cards/typed_marks.h"
#include "shell/mod_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <stdexcept>

// Cell editing of the family's grid: the comment and grade lists laid over
// their cells while editing, the mark box with its keys and colouring, and
// the grade operations of a mark-entry layout.
namespace report_cards {

namespace {

const QString kMarkTooHigh = QStringLiteral("Mark secured should be less than Max.Mark");


} // namespace

// Focus is moved to the grid before hiding, because Qt would otherwise hand it to the next control
// in the tab order. The ancestor test covers focus held by a child of the overlay. If the focus is
// elsewhere, it stays there.
void ReportCardForm::hideOverlay(QWidget* overlay)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == overlay || overlay->isAncestorOf(focus)))
        flxGrid->setFocus(Qt::OtherFocusReason);
    overlay->hide();
}

// The mark box is hidden even when not editing; the lists only if the layout asks for it. The
// tests run in order, so a column that is both a comment and a grade column gets the comment list.
void ReportCardForm::flxGrid_EnterCell()
{
    hideOverlay(txtCell);
    if (m_settings.listsHideOnEnter) {
        hideOverlay(cmbCell);
        hideOverlay(cmbGrade);
    }
    if (!mbEditing)
        return;
    const int column = flxGrid->currentColumn();
    if (m_settings.commentColumns.contains(column)) {
        ShowCommentList();
    } else if (offersGradeList(column)) {
        ShowGradeList();
        // Must follow ShowGradeList: it wipes the text copied from the cell, so the list opens
        // blank. The cell keeps its grade until an entry is picked.
        fillGradeLetters();
    } else if (offersTextEditor(flxGrid->currentRow(), column)) {
        ShowTextEditor();
    }
}

void ReportCardForm::fillGradeLetters()
{
    cmbGrade->clear();
    cmbGrade->addItems(m_settings.gradeLetters);
    // Adding entries to an empty combo box selects the first one, so the selection is taken off
    // again.
    cmbGrade->setCurrentIndex(-1);
    cmbGrade->setEditText(QString());
}

// Without overlaysTakeCellHeight the editor keeps its own height: a hint of 24 over a cell of 20
// covers 4 pixels of the row below.
void ReportCardForm::placeOverlay(QWidget* overlay, int row, int column)
{
    const QRect cell = flxGrid->visualRect(flxGrid->model()->index(row, column));
    const int height = m_settings.overlaysTakeCellHeight ? cell.height() : overlay->sizeHint().height();
    overlay->setGeometry(cell.left(), cell.top(), cell.width(), height);
}

// Refuses when there is no current row or the row has no name, which keeps editors off the blank
// last row. row and column are set even when it returns false.
bool ReportCardForm::overlayCurrentCell(QWidget* overlay, int& row, int& column)
{
    row = flxGrid->currentRow();
    column = flxGrid->currentColumn();
    if (row < 0 || cellText(row, m_settings.nameColumn).isEmpty())
        return false;
    placeOverlay(overlay, row, column);
    return true;
}

void ReportCardForm::showListOverCell(QComboBox* list, int& pickRow, int& pickColumn, bool selectShownText)
{
    int row = 0;
    int column = 0;
    if (!overlayCurrentCell(list, row, column))
        return;
    const QString text = cellText(row, column);
    if (selectShownText)
        list->setCurrentIndex(list->findText(text));
    // Comes after setCurrentIndex, which replaces the edit text. A cell text that is not in the
    // list, for which findText gives -1, is therefore still shown.
    list->setEditText(text);
    AlignCellText(row, column);
    // Recorded only once the list is really placed, so a refused cell does not redirect a later
    // pick.
    pickRow = row;
    pickColumn = column;
    list->show();
    list->setFocus();
}

void ReportCardForm::ShowCommentList()
{
    showListOverCell(cmbCell, m_commentRow, m_commentColumn, true);
}

void ReportCardForm::ShowGradeList()
{
    showListOverCell(cmbGrade, m_gradeRow, m_gradeColumn, false);
}

void ReportCardForm::ShowTextEditor()
{
    int row = 0;
    int column = 0;
    if (!overlayCurrentCell(txtCell, row, column))
        return;
    // If the text differs from what the box held, this runs txtCell_Change, which writes the same
    // text back to the cell and works out the grades again.
    txtCell->setText(cellText(row, column));
    txtCell->show();
    txtCell->setFocus();
}

void ReportCardForm::AlignCellText(int row, int column)
{
    Q_UNUSED(row);
    if (column == 1 || column == 2)
        txtCell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Stores the comment's id along with its text, replacing the old id, whereas a grade pick changes
// the text only.
void ReportCardForm::cmbCell_Click(int index)
{
    // The pick goes to the cell the list was laid over, even when another
    // cell has become current since.
    if (index >= 0 && m_commentRow >= 0 && m_commentRow < flxGrid->rowCount())
        setCell(m_commentRow, m_commentColumn, cmbCell->itemText(index), cmbCell->itemData(index));
    hideOverlay(cmbCell);
}

// The grade entries are plain strings without an id, so the cell's own id is read first and passed
// back to setCell. The row is checked again because the grid may have shrunk since the list was
// shown.
void ReportCardForm::cmbGrade_Click(int index)
{
    if (index >= 0 && m_gradeRow >= 0 && m_gradeRow < flxGrid->rowCount()) {
        QTableWidgetItem* item = flxGrid->item(m_gradeRow, m_gradeColumn);
        const QVariant id = item ? item->data(IdRole) : QVariant();
        setCell(m_gradeRow, m_gradeColumn, cmbGrade->itemText(index), id);
    }
    hideOverlay(cmbGrade);
}

void ReportCardForm::cmbGrade_DropDown()
{
    // Any text, blanks alone too, gives the forms of its first character
    // after trimming (none for blanks).
    if (cmbGrade->currentText().isEmpty())
        return;
    // Read before clear, which also empties the edit text. Typing "B +" gives B, and the list
    // becomes B + +, B +, B, B - and B - -.
    const QString letter = cmbGrade->currentText().trimmed().left(1);
    cmbGrade->clear();
    cmbGrade->addItems({letter + QStringLiteral(" + +"), letter + QStringLiteral(" +"), letter,
                        letter + QStringLiteral(" -"), letter + QStringLiteral(" - -")});
    cmbGrade->setCurrentIndex(-1);
    cmbGrade->setEditText(QString());
}

void ReportCardForm::txtCell_Change()
{
    if (!mbEditing)
        return;
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    if (row < 0 || column < 0)
        return;
    QTableWidgetItem* item = flxGrid->item(row, column);
    // The cell is written before anything else, because the colouring and the grades read the mark
    // from the grid and not from the box.
    setCell(row, column, txtCell->text(), item ? item->data(IdRole) : QVariant());
    if (!txtCell->text().isEmpty()) {
        // When the colouring fails, the change ends here: the typed text stays in the cell, but no
        // grade is worked out.
        if (!trap([this] { SetMarkColour(); }))
            return;
        CalcExamGrade();
    } else {
        // An emptied mark blanks the grade cells and keeps their ids. A negative column means the
        // layout has no such grade. The exam grade is not worked out again, but the five
        // calculations below still run.
        const MarkColumns& marks = m_settings.marks;
        for (const int grade : {marks.examGrade, marks.termGrade, marks.yearGrade, marks.examTotalGrade,
                                marks.termTotalGrade, marks.yearTotalGrade})
            if (grade >= 0)
                setCell(row, grade, QString(), cellId(row, grade));
    }
    CalcTermGrade();
    CalcYearGrade();
    CalcExamTotalGrade();
    CalcTermTotalGrade();
    CalcYearTotalGrade();
}

// Compares the mark with the cell four columns to its right: 35 against 40 turns red, while 40
// against 40 stays blue. A grid too narrow for that column raises an exception, which
// txtCell_Change catches through trap.
void ReportCardForm::SetMarkColour()
{
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    if (column + 4 >= flxGrid->columnCount())
        throw std::out_of_range("Subscript out of range");
    const QColor colour =
        typedMark(cellText(row, column + 4)) > typedMark(cellText(row, column)) ? kRed : kBlue;
    // Writes the cell's own values back so that an item surely exists for the next line to colour.
    setCell(row, column, cellText(row, column), cellId(row, column));
    flxGrid->item(row, column)->setForeground(colour);
    QPalette palette = txtCell->palette();
    palette.setColor(QPalette::Text, colour);
    txtCell->setPalette(palette);
}

// The mark is tested before the move, so one above the maximum keeps the user in its cell. A
// layout without a maximum column skips the test.
void ReportCardForm::txtCell_KeyDown(int keyCode, int shift)
{
    if (keyCode != 13 && keyCode != 38 && keyCode != 40)
        return;
    const int row = flxGrid->currentRow();
    if (m_settings.marks.maximum >= 0 && typedMarkRefused(row)) {
        ui::MsgBox(kMarkTooHigh, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    MoveCell(keyCode, shift);
}

// Moves only with Ctrl alone. Up stops at row 0 and sideways moves stay within columns 1 to 3, but
// going down from the last row raises an exception inside trap, leaving the current cell
// unchanged.
void ReportCardForm::MoveCell(int keyCode, int shift)
{
    if (shift != 2)
        return;
    trap([&] {
        int row = flxGrid->currentRow();
        int column = flxGrid->currentColumn();
        if (keyCode == 40)
            ++row;
        if (keyCode == 38 && row > 0)
            --row;
        if (keyCode == 39 && column < 3)
            ++column;
        if (keyCode == 37 && column > 1)
            --column;
        if (row >= flxGrid->rowCount())
            throw std::out_of_range("Invalid Row value");
        flxGrid->setCurrentCell(row, column);
    });
}

// Returns true to swallow the key. Once the watched cell holds text, only digits, Enter and
// Backspace pass: 7 is let through, a decimal point is not. An empty cell is filtered only if
// filterEmptyCell is set, and Enter there goes on to the box.
bool ReportCardForm::txtCell_KeyPress(int keyChar)
{
    const int row = flxGrid->currentRow();
    const MarkColumns& marks = m_settings.marks;
    if (marks.mark < 0 || row < 0)
        return false;
    const bool holdsText = !cellText(row, marks.keyFilter >= 0 ? marks.keyFilter : marks.mark).isEmpty();
    if (!holdsText && !marks.filterEmptyCell)
        return false;
    const bool digit = keyChar >= '0' && keyChar <= '9';
    if (!digit && keyChar != 13 && keyChar != 8)
        return true;
    if (keyChar != 13 || !holdsText)
        return false;
    // Enter on a filled cell moves down one row in the same column, or shows the message if the
    // mark is too high. The key is swallowed in both cases.
    if (!typedMarkRefused(row))
        trap([&] {
            if (row + 1 >= flxGrid->rowCount())
                throw std::out_of_range("Invalid Row value");
            flxGrid->setCurrentCell(row + 1, flxGrid->currentColumn());
        });
    else
        ui::MsgBox(kMarkTooHigh, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return true;
}

// The maximum itself is allowed: with 50 in the maximum column, 50 is accepted and 51 refused.
bool ReportCardForm::typedMarkRefused(int row) const
{
    return typedMark(cellText(row, m_settings.marks.maximum)) < typedMark(txtCell->text());
}

void ReportCardForm::txtCell_LostFocus()
{
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    const int pass = m_settings.marks.passMark;
    if (pass < 0 || row < 0 || column < 0)
        return;
    // Only turns a mark red, never back: with a pass mark of 40, leaving the box at 35 colours the
    // cell and leaving it at 40 changes nothing.
    if (typedMark(cellText(row, pass)) > typedMark(txtCell->text())) {
        setCell(row, column, cellText(row, column), cellId(row, column));
        flxGrid->item(row, column)->setForeground(kRed);
    }
}

// Without a scope, calcGrade and updateGrade return before touching the database or the grid.
std::optional<SheetScope> ReportCardForm::sheetScope(int row) const
{
    Q_UNUSED(row);
    return std::nullopt;
}

void ReportCardForm::calcGrade(int column, const GradeOf& grade)
{
    const int row = flxGrid->currentRow();
    if (column < 0 || row < 0)
        return;
    const std::optional<SheetScope> sheet = sheetScope(row);
    if (!sheet)
        return;
    trap([&] {
        // The mark and maximum come from the grid, so a mark not yet saved counts. The grade is
        // worked out before setCell is entered, so a failure leaves the old grade in place.
        const EditedMark edited{cellText(row, m_settings.marks.mark), cellText(row, m_settings.marks.maximum)};
        setCell(row, column, grade(modMain::gcnMain(), *sheet, edited), cellId(row, column));
    });
}

void ReportCardForm::calcGrade(GradeScope scope, int column)
{
    calcGrade(column, [this, scope](db::Database& database, const SheetScope& sheet, const EditedMark& edited) {
        return ScopeGrade(database, scope, sheet, edited, m_settings.gradeRules);
    });
}

// Works on the row it is given, not the current one, and passes on the grade text as the cell
// shows it, without working it out again.
void ReportCardForm::updateGrade(GradeScope scope, int row, int column)
{
    if (column < 0)
        return;
    const std::optional<SheetScope> sheet = sheetScope(row);
    if (!sheet)
        return;
    trap([&] { UpdateGrade(modMain::gcnMain(), scope, *sheet, cellText(row, column)); });
}

void ReportCardForm::CalcExamGrade()
{
    calcGrade(m_settings.marks.examGrade,
              [this](db::Database& database, const SheetScope& sheet, const EditedMark& edited) {
                  // The namespace is spelled out because the member of the same name would
                  // otherwise be found instead of the free function.
                  return report_cards::CalcExamGrade(database, sheet, edited, m_settings.gradeRules);
              });
}

// A layout without one of these grade columns gives a negative index, which makes the matching
// call do nothing, so txtCell_Change can call them without tests.
void ReportCardForm::CalcTermGrade() { calcGrade(GradeScope::Term, m_settings.marks.termGrade); }
void ReportCardForm::CalcYearGrade() { calcGrade(GradeScope::Year, m_settings.marks.yearGrade); }
void ReportCardForm::CalcExamTotalGrade() { calcGrade(GradeScope::ExamTotal, m_settings.marks.examTotalGrade); }
void ReportCardForm::CalcTermTotalGrade() { calcGrade(GradeScope::TermTotal, m_settings.marks.termTotalGrade); }
void ReportCardForm::CalcYearTotalGrade() { calcGrade(GradeScope::YearTotal, m_settings.marks.yearTotalGrade); }
void ReportCardForm::UpdateTermGrade(int row) { updateGrade(GradeScope::Term, row, m_settings.marks.termGrade); }
void ReportCardForm::UpdateYearGrade(int row) { updateGrade(GradeScope::Year, row, m_settings.marks.yearGrade); }
void ReportCardForm::UpdateExamTotalGrade(int row)
{
    updateGrade(GradeScope::ExamTotal, row, m_settings.marks.examTotalGrade);
}
void ReportCardForm::UpdateTermTotalGrade(int row)
{
    updateGrade(GradeScope::TermTotal, row, m_settings.marks.termTotalGrade);
}
void ReportCardForm::UpdateYearTotalGrade(int row)
{
    updateGrade(GradeScope::YearTotal, row, m_settings.marks.yearTotalGrade);
}

} // namespace report_cards
