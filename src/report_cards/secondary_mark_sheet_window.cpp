/*
 * Shows one mark sheet in the grid and saves what the grid then holds. LoadExamDetails looks the
 * sheet up under the chosen card key, or lists the class's subjects when none is stored, and puts
 * the ids into the cells' item data. UpdateRecord reads those ids and the mark texts back from the
 * grid, which holds the edits in between. Loading, saving and filling the maximums run inside
 * trap; the print methods hand the choice of card to the report code.
 */
#include "report_cards/secondary_mark_sheet_window.h"

#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/mark_colours.h"
#include "report_cards/mark_sheet_settings.h"
#include "report_cards/report_card_print.h"
#include "report_cards/secondary_mark_sheet.h"
#include "report_cards/typed_marks.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace report_cards {

namespace {

// Column widths are written in twips and divided by this in whole numbers: 5000 becomes 333
// pixels.
constexpr int kSecondarySheetTwipsPerPixel = 15;


ReportCardForm::Settings secondarySettings()
{
    ReportCardForm::Settings settings = markSheetSettings(SheetSection::Secondary);
    // One width for each value of the Column enum, in its order; the two widths of 0 belong to the
    // subject id and the teacher's code.
    settings.columnWidths = {0, 2500, 1500, 1000, 0, 1000};
    settings.nameColumn = frmSecondaryMarkSheet::SubjectColumn;
    settings.textColumns = {frmSecondaryMarkSheet::MarkColumn, frmSecondaryMarkSheet::MaxMarkColumn};
    settings.marks.mark = frmSecondaryMarkSheet::MarkColumn;
    settings.marks.maximum = frmSecondaryMarkSheet::MaxMarkColumn;
    // The mark check names the subjects by their id.
    settings.marks.admnNo = frmSecondaryMarkSheet::SubjectIdColumn;
    // Only rows with a teacher take digits alone.
    settings.marks.keyFilter = frmSecondaryMarkSheet::TeacherColumn;
    settings.cancelWhileBrowsing = true;
    // The mark box covers its cell whole.
    settings.overlaysTakeCellHeight = true;
    return settings;
}

QString markText(double value)
{
    // At most 15 significant digits, without trailing zeros: 45.0 gives 45 and 37.5 stays 37.5.
    // The limit also keeps binary rounding noise out of the cell.
    return QString::number(value, 'g', 15);
}

} // namespace

frmSecondaryMarkSheet::frmSecondaryMarkSheet(QWidget* parent)
    : ReportCardForm(secondarySettings(), parent)
{
    addScoreSheetButton();
    buildMaxMarkBox();
    // Runs last, when the maximum box exists, and from this constructor rather than the base's,
    // where a virtual call would not yet reach the overrides below.
    Form_Load();
}

void frmSecondaryMarkSheet::buildMaxMarkBox()
{
    txtMaxMark = new QLineEdit(QStringLiteral("0"), Frame1);
    ui::takesNumbers(txtMaxMark, markBoxKind());
    txtMaxMark->setObjectName(QStringLiteral("txtMaxMark"));
    txtMaxMark->setMaximumWidth(80);
    auto* label = new QLabel(QStringLiteral("Max. Mark :"), Frame1);
    label->setObjectName(QStringLiteral("lblMaxMark"));
    frame1Layout()->addWidget(label, 1, 0);
    frame1Layout()->addWidget(txtMaxMark, 1, 1, Qt::AlignLeft);
    ui::attachKeyFilter(txtMaxMark, [this](int key) {
        txtMaxMark_KeyPress(key);
        return key;
    });
}

bool frmSecondaryMarkSheet::txtMaxMark_KeyPress(int keyChar)
{
    // Without rows there is nothing to fill, so Enter is passed over before the text is checked.
    if (keyChar != 13 || sheetRowCount() < 1)
        return false;
    // A text that is no mark is refused, saying why; the rows keep their maximums.
    if (const QString refusal = markRefusal(txtMaxMark->text()); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Mark Setup"));
        return false;
    }
    // The text is written back through markText, so each row gets the same spelling, and each
    // cell's own id goes back with it. Only the grid changes; the maximums are stored by the next
    // UpdateRecord.
    trap([this] {
        const QString value = markText(typedMark(txtMaxMark->text()));
        for (int row = 0; row < sheetRowCount(); ++row)
            setCell(row, MaxMarkColumn, value, cellId(row, MaxMarkColumn));
    });
    return false;
}

void frmSecondaryMarkSheet::setFlexHeading()
{
    if (mbSecondary) {
        flxGrid->setColumnCount(6);
        const QStringList headings{"Subject ID", "Subjects", "Teachers", "Mark Scored", "EMPID", "Max. Mark"};
        const int widths[] = {0, 5000, 4000, 1000, 0, 1000};
        for (int column = 0; column < 6; ++column) {
            flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
            // A width of 0 hides the column, but its cells keep the item data that UpdateRecord
            // reads.
            flxGrid->setColumnHidden(column, widths[column] == 0);
            if (widths[column] > 0)
                flxGrid->setColumnWidth(column, widths[column] / kSecondarySheetTwipsPerPixel);
        }
        return;
    }
    // The other layout leaves the column count alone, so the loop also stops at the last column
    // there is.
    const QStringList headings{"Admn No", "Subject", "Comment", "Achievement", "Effort"};
    for (int column = 0; column < int(headings.size()) && column < flxGrid->columnCount(); ++column)
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem(headings.at(column)));
}

void frmSecondaryMarkSheet::LoadExamDetails()
{
    if (!isChosen(dbcExamType) || !isChosen(dbcSubject))
        return;
    trap([this] {
        db::Database& database = modMain::gcnMain();
        const ReportCardKey key = chosenCardKey();
        const std::optional<SecondaryMarkSheet> sheet = findSecondaryMarkSheet(database, key);
        const QVector<SecondaryMarkRow> rows = sheet ? sheet->rows : newSecondaryMarkSheet(database, key);
        // The rows are read before the grid is cleared, so a query that throws leaves the former
        // rows on screen.
        ResetGrid();
        for (const SecondaryMarkRow& subject : rows) {
            const int row = appendSheetRow();
            setCell(row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(row, SubjectColumn, subject.subjectName);
            if (subject.subjectGone)
                markGoneLine(row, subject.subjectId);
            setCell(row, TeacherColumn, subject.teacherName);
            // Code 0 means no teacher: the text is blank while the item data holds 0, which the
            // save reads back.
            setCell(row, TeacherCodeColumn, subject.teacherCode ? QString::number(subject.teacherCode) : QString(),
                    subject.teacherCode);
            if (!sheet)
                continue;
            setCell(row, MarkColumn, markText(subject.mark));
            // With a maximum of 50 the limit is 20: a mark of 19.5 shows red and 20 blue.
            setCell(row, MaxMarkColumn, markText(subject.maxMark));
            // A stored mark below 40 per cent of its maximum is red.
            flxGrid->item(row, MarkColumn)->setForeground(subject.maxMark * 40 / 100 > subject.mark ? kRed : kBlue);
        }
    });
}

bool frmSecondaryMarkSheet::typedMarkRefused(int row) const
{
    // The column under the box is not looked at: 60 in the mark cell against 45 in the box is
    // refused, equal numbers pass.
    return typedMark(cellText(row, MarkColumn)) > typedMark(txtCell->text());
}

void frmSecondaryMarkSheet::SetMarkColour()
{
    const int row = flxGrid->currentRow();
    if (row < 0 || flxGrid->currentColumn() != MarkColumn)
        return;
    // The limit here is the whole maximum, not the 40 per cent used on loading: out of 50, 49
    // turns red and 50 blue.
    const QColor colour =
        typedMark(cellText(row, MaxMarkColumn)) > typedMark(cellText(row, MarkColumn)) ? kRed : kBlue;
    // QTableWidget::item returns null for a cell without an item, so the cell is written before
    // its item is coloured.
    setCell(row, MarkColumn, cellText(row, MarkColumn), cellId(row, MarkColumn));
    flxGrid->item(row, MarkColumn)->setForeground(colour);
    QPalette palette = txtCell->palette();
    palette.setColor(QPalette::Text, colour);
    txtCell->setPalette(palette);
}

void frmSecondaryMarkSheet::txtCell_LostFocus()
{
    // A box hidden by a move to another cell has left that cell already.
    const int row = flxGrid->currentRow();
    if (!txtCell->isVisible() || row < 0 || flxGrid->currentColumn() != MarkColumn)
        return;
    // For a maximum of 80 the limit is 32: leaving the box on 31 turns the cell red, while 32
    // leaves its colour as it was.
    if (40 * typedMark(cellText(row, MaxMarkColumn)) / 100 > typedMark(txtCell->text())) {
        setCell(row, MarkColumn, cellText(row, MarkColumn), cellId(row, MarkColumn));
        flxGrid->item(row, MarkColumn)->setForeground(kRed);
    }
}

void frmSecondaryMarkSheet::UpdateRecord()
{
    if (!ValidInput())
        return;
    const bool saved = trap([this] {
        // Names and subjectGone stay unset, because the save reads only the ids and the two marks
        // and finds the lines of gone subjects itself.
        QVector<SecondaryMarkRow> rows;
        for (int row = 0; row < sheetRowCount(); ++row) {
            SecondaryMarkRow subject;
            subject.subjectId = cellId(row, SubjectIdColumn).toInt();
            subject.teacherCode = cellId(row, TeacherCodeColumn).toInt();
            subject.mark = typedMark(cellText(row, MarkColumn));
            subject.maxMark = typedMark(cellText(row, MaxMarkColumn));
            rows << subject;
        }
        saveSecondaryMarkSheet(modMain::gcnMain(), chosenCardKey(), rows);
    });
    // A failed save does not end the edit, so the typed marks are still there to be saved again.
    if (saved)
        EndEdit();
}

void frmSecondaryMarkSheet::PrintReportCard()
{
    PrintMarkSheet();
}

ReportCardChoice frmSecondaryMarkSheet::chosenPrint() const
{
    // The student picked in the list, whose sheet is on screen.
    ReportCardChoice choice;
    fillCardChoice(choice);
    choice.secondary = mbSecondary;
    return choice;
}

void frmSecondaryMarkSheet::PrintMarkSheet()
{
    lastPreview = PrintSecondaryMarkSheet(*rptMark, chosenPrint());
}

bool frmSecondaryMarkSheet::FillReportTablesByClass()
{
    return FillLastYearCardTables(chosenPrint());
}

} // namespace report_cards

#include "moc_secondary_mark_sheet_window.cpp"
