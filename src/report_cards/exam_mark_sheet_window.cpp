/*
 * Runs the window in which one subject's marks are entered for a class division, as a specialised
 * ReportCardForm. The selectors are turned into an ExamMarkSelection, LoadExamDetails fills the
 * grid from the sheet stored for it, and UpdateRecord reads the grid back and hands it to
 * saveExamMarkSheet. The grid holds the working copy of the rows, and the two mark boxes hold the
 * maximum and pass mark that are copied into each row. m_sheet remembers which selection the grid
 * belongs to, and without it no row has a grade scope.
 */
#include "report_cards/exam_mark_sheet_window.h"

#include "academic/class_lists.h"
#include "platform/db/db_error.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/mark_colours.h"
#include "report_cards/report_card.h"
#include "report_cards/typed_marks.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace report_cards {

namespace {

const QString kSetupTitle = QStringLiteral("Mark Setup");
const QString kMinAboveMax = QStringLiteral("Min Mark should be less than Max Mark");
// Cells are compared with these letters exactly. A cell holding other text, "P" for one, counts as
// neither: it gets no colour, no mark editor and no toggle.
const QString kPresent = QStringLiteral("p");
const QString kAbsent = QStringLiteral("a");
// Must stay the same text that saveExamMarkSheet looks for when it stores an absent student's exam
// grade as empty.
const QString kNil = QStringLiteral("Nil");

// Fits the shared form to this window. The marks entries tell the base which grid column plays
// which part, so they have to follow any change of the Column enum.
ReportCardForm::Settings examMarkSettings()
{
    using Column = frmExamMark::Column;
    ReportCardForm::Settings settings;
    settings.objectName = QStringLiteral("frmExamMark");
    settings.caption = QStringLiteral("Mark Sheet");
    settings.bannerText = QStringLiteral("M A R K   S H E E T");
    settings.errorTitle = QStringLiteral("Mark Sheet");
    settings.classList = academic::classListQuery();
    settings.sheetHeads = QStringLiteral("ExamMarkHDR");
    // One width per Column value, in that order. The last four are zero, yet their cells matter:
    // LoadExamDetails fills the year grade and the three total grades there, and UpdateRecord
    // saves what they hold.
    settings.columnWidths = {1000, 3075, 1000, 1000, 1000, 1000, 1000, 500, 0, 0, 0, 0};
    settings.nameColumn = Column::NameColumn;
    settings.textColumns = {Column::MarkColumn};
    settings.overlaysTakeCellHeight = true;
    settings.marks.admnNo = Column::AdmnNoColumn;
    settings.marks.mark = Column::MarkColumn;
    settings.marks.maximum = Column::MaxMarkColumn;
    settings.marks.passMark = Column::PassMarkColumn;
    settings.marks.examGrade = Column::ExamGradeColumn;
    settings.marks.termGrade = Column::EffortColumn;
    settings.marks.yearGrade = Column::YearGradeColumn;
    settings.marks.examTotalGrade = Column::ExamTotalColumn;
    settings.marks.termTotalGrade = Column::TermTotalColumn;
    settings.marks.yearTotalGrade = Column::YearTotalColumn;
    settings.marks.filterEmptyCell = true;
    settings.gradeRules = kExamMarkGradeRules;
    // The form's student list serves as the subject list here, so its label, messages, query and
    // code table all speak of subjects. The students themselves are the grid's rows.
    settings.studentLabel = QStringLiteral("Subject :");
    settings.noStudentMessage = QStringLiteral("Select subject from the given list!!");
    settings.loadNoStudentMessage = QStringLiteral("Please select a Subject");
    settings.studentList = examSheetSubjectsQuery();
    settings.studentCodeTable = QStringLiteral("Subjects");
    settings.studentsFollowClass = true;
    settings.buttons = {{QStringLiteral("Edit"), QString()},
                        {QStringLiteral("Update"), QString()},
                        {QStringLiteral("Cancel"), QString()},
                        {QStringLiteral("Close"), QString()}};
    settings.buttonsBesideGrid = true;
    settings.cancelWhileBrowsing = true;
    return settings;
}

QLineEdit* markBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaxLength(3);
    box->setMaximumWidth(60);
    ui::takesNumbers(box, markBoxKind());
    return box;
}

} // namespace

// Form_Load is called last, and from here rather than from the base constructor, because a virtual
// call reaches this class's overrides only once the base part is built. Those overrides use Text1
// and Text2, so the boxes must exist by then.
frmExamMark::frmExamMark(QWidget* parent) : ReportCardForm(examMarkSettings(), parent)
{
    buildMarkBoxes();
    txtCell->setMaxLength(6);
    txtCell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addScoreSheetButton();
    connect(flxGrid, &QTableWidget::currentCellChanged, this, [this] { enterAttendanceRow(); });
    connect(flxGrid, &QTableWidget::cellClicked, this, [this] { flxGrid_Click(); });
    // A table's mouse presses arrive at its viewport, so a filter on flxGrid itself would not see
    // them.
    flxGrid->viewport()->installEventFilter(this);
    Form_Load();
}

void frmExamMark::buildMarkBoxes()
{
    Text1 = markBox("Text1", Frame1);
    Text2 = markBox("Text2", Frame1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Max Mark :"), Frame1));
    boxes->addWidget(Text1);
    boxes->addSpacing(12);
    boxes->addWidget(new QLabel(QStringLiteral("Min Mark :"), Frame1));
    boxes->addWidget(Text2);
    boxes->addStretch();
    frame1Layout()->addLayout(boxes, 1, 0, 1, 2);

    // Answers 0 for a key until subject, assessment type, term, division and class are all chosen.
    // The pass mark box has no such condition.
    ui::attachKeyFilter(Text1, [this](int key) {
        for (const QComboBox* selector : {static_cast<QComboBox*>(dbcSubject), static_cast<QComboBox*>(dbcExamType),
                                          static_cast<QComboBox*>(dbcTerm), static_cast<QComboBox*>(dbcDivision),
                                          static_cast<QComboBox*>(dbcClass)})
            if (!isChosen(selector))
                return 0;
        key = modMain::SignedNumberKeyFilter(key, Text1->text());
        modMain::EnterToTab(key);
        return key;
    });
    ui::attachKeyFilter(Text2, [this](int key) { return modMain::SignedNumberKeyFilter(key, Text2->text()); });
    // textChanged also fires when code sets the text, so loading or clearing a sheet runs these
    // copies just as typing does.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    // QLineEdit has no signal for losing focus in every case, so eventFilter watches for the
    // FocusOut event and calls Text2_LostFocus.
    Text2->installEventFilter(this);
}

void frmExamMark::setFlexHeading()
{
    flxGrid->setHorizontalHeaderLabels({"Admn No", "Name of Student", "Mark Scored", "Max. Mark", "Exam Grade", "Effort",
                                        "Pass Mark", "p/a", "YrGr", "All ExGr", "All TmGr", "All YrGr"});
}

// Passes each cell's own id back to setCell, so that only the text is changed.
void frmExamMark::copyToRows(int column, const QString& text)
{
    for (int row = 0; row < sheetRowCount(); ++row)
        setCell(row, column, text, cellId(row, column));
}

void frmExamMark::Text1_Change() { copyToRows(MaxMarkColumn, Text1->text().trimmed()); }
void frmExamMark::Text2_Change() { copyToRows(PassMarkColumn, Text2->text().trimmed()); }

// Equal marks are accepted: with a maximum of 50, a minimum of 50 passes and 51 brings the message
// and puts the focus back in the box.
void frmExamMark::Text2_LostFocus()
{
    if (typedMark(Text1->text()) < typedMark(Text2->text())) {
        ui::inform(kMinAboveMax);
        Text2->setFocus();
    }
}

// The selection goes first, so that sheetScope answers none while the texts are emptied. Clearing
// the two boxes also blanks the maximum and pass mark columns of the rows still listed, through
// their change handlers.
void frmExamMark::clearSheetTexts()
{
    m_sheet.reset();
    Text1->clear();
    Text2->clear();
    txtCell->clear();
    txtCell->hide();
}

void frmExamMark::colourRow(int row)
{
    if (QTableWidgetItem* attendance = flxGrid->item(row, AttendanceColumn)) {
        if (attendance->text() == kPresent)
            attendance->setForeground(kBlue);
        else if (attendance->text() == kAbsent)
            attendance->setForeground(kRed);
    }
    // A mark equal to the pass mark counts as passed: with a pass mark of 35, 34 turns red and 35
    // blue. A blank mark keeps its colour.
    if (QTableWidgetItem* mark = flxGrid->item(row, MarkColumn); mark && !mark->text().isEmpty())
        mark->setForeground(typedMark(mark->text()) < typedMark(Text2->text()) ? kRed : kBlue);
}

// The old selection is dropped before anything can return early, so an incomplete choice or a
// failed load leaves no sheet to work on. The new one is kept only after the sheet has been read;
// a read that throws leaves the grid's rows as they were.
void frmExamMark::LoadExamDetails()
{
    m_sheet.reset();
    if (!isChosen(dbcExamType) || !isChosen(dbcClass) || !isChosen(dbcDivision) || !isChosen(dbcSubject)
        || !isChosen(dbcTerm))
        return;
    const std::optional<ExamMarkSelection> selection = chosenSelection();
    if (!selection)
        return;
    trap([&] {
        db::Database& database = modMain::gcnMain();
        const ExamMarkSheet sheet = loadExamMarkSheet(database, *selection);
        ResetGrid();
        m_sheet = selection;
        // The boxes are filled before the rows, since each row takes its maximum and pass mark
        // from them and colourRow compares with Text2.
        Text1->setText(sheet.maxMark);
        Text2->setText(sheet.minMark);
        for (const ExamMarkRow& stored : sheet.rows) {
            const int row = appendSheetRow();
            // The position in this array is the column number, so the order must match the Column
            // enum.
            const QString cells[] = {stored.admnNo,         stored.name,           stored.mark,
                                     Text1->text().trimmed(), stored.examGrade,    stored.termGrade,
                                     Text2->text().trimmed(), stored.attendance,   stored.yearGrade,
                                     stored.examTotalGrade, stored.termTotalGrade, stored.yearTotalGrade};
            for (int column = 0; column < int(std::size(cells)); ++column)
                setCell(row, column, cells[column]);
            colourRow(row);
        }
    });
}

// Built from the loaded sheet rather than from the selectors, so a selector changed since the load
// does not move a row's grades to another scope.
std::optional<SheetScope> frmExamMark::sheetScope(int row) const
{
    const QString admnNo = cellText(row, AdmnNoColumn).trimmed();
    if (!m_sheet || admnNo.isEmpty())
        return std::nullopt;
    return m_sheet->scopeOf(admnNo);
}

bool frmExamMark::offersTextEditor(int row, int column) const
{
    return column == MarkColumn && cellText(row, AttendanceColumn) == kPresent;
}

// Runs whenever the current cell changes. A blank mark is saved as 0 and "Nil" as an empty text,
// so an absent student's row loads with "0" and an empty exam grade; entering the row brings back
// the blank and "Nil".
void frmExamMark::enterAttendanceRow()
{
    const int row = flxGrid->currentRow();
    if (row < 0 || cellText(row, AttendanceColumn) != kAbsent)
        return;
    setCell(row, MarkColumn, QString());
    setCell(row, ExamGradeColumn, kNil);
}

// In both directions the attendance letter is changed before the current cell moves, because the
// move runs enterAttendanceRow. Were a student made present still marked "a" at that point, the
// new mark would be blanked and the grade set to "Nil".
void frmExamMark::flxGrid_Click()
{
    const int row = flxGrid->currentRow();
    if (row < 0 || flxGrid->currentColumn() != AttendanceColumn)
        return;
    const QString attendance = cellText(row, AttendanceColumn);
    if (attendance == kPresent) {
        setCell(row, AttendanceColumn, kAbsent);
        flxGrid->item(row, AttendanceColumn)->setForeground(kRed);
        txtCell->hide();
        setCell(row, MarkColumn, QString());
        flxGrid->setCurrentCell(row, MarkColumn);
        txtCell->clear();
        setCell(row, ExamGradeColumn, kNil);
    } else if (attendance == kAbsent) {
        setCell(row, AttendanceColumn, kPresent);
        flxGrid->item(row, AttendanceColumn)->setForeground(kBlue);
        setCell(row, ExamGradeColumn, QString());
        // A present student needs a mark, as UpdateRecord refuses a present row whose mark is
        // blank.
        setCell(row, MarkColumn, QStringLiteral("0"));
        flxGrid->setCurrentCell(row, MarkColumn);
        txtCell_Change();
        flxGrid->item(row, MarkColumn)->setForeground(kBlue);
    }
}

void frmExamMark::flxGrid_MouseDown(Qt::MouseButton button)
{
    cmbGrade->hide();
    const int row = flxGrid->currentRow();
    const int column = flxGrid->currentColumn();
    // No list opens on the grid's last row, on a grid whose first row has no admission number, or
    // over the "Nil" of an absent student.
    if (button != Qt::RightButton || row < 0 || row == flxGrid->rowCount() - 1 || cellText(0, AdmnNoColumn).isEmpty()
        || (column != ExamGradeColumn && column != EffortColumn) || cellText(row, column) == kNil)
        return;
    cmbGrade->clear();
    ShowGradeList();
}

bool frmExamMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2 && event->type() == QEvent::FocusOut) {
        Text2_LostFocus();
    } else if (watched == flxGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The pressed cell is made current first, because flxGrid_MouseDown works on the
            // current cell. Returning true then keeps the table from handling the right press
            // itself.
            const QModelIndex at = flxGrid->indexAt(press->position().toPoint());
            if (at.isValid())
                flxGrid->setCurrentCell(at.row(), at.column());
            flxGrid_MouseDown(Qt::RightButton);
            return true;
        }
        // The table has not yet moved its current cell here, which does no harm: for other buttons
        // the call just hides the grade list.
        flxGrid_MouseDown(press->button());
    }
    return ReportCardForm::eventFilter(watched, event);
}

// The term is found by its shown name within the signed-in year. A lookup that fails also gives
// none, but without the message about the term. The shown choices travel along so that the save
// can compare them with what the numbers name by then.
std::optional<ExamMarkSelection> frmExamMark::chosenSelection() const
{
    std::optional<int> term;
    if (!trap([&] { term = termIdInYear(modMain::gcnMain(), dbcTerm->currentText(), modMain::gnYearId); }))
        return std::nullopt;
    if (!term) {
        ui::inform(QStringLiteral("The term '%1' is not a term of this academic year.").arg(dbcTerm->currentText()),
             kSetupTitle);
        return std::nullopt;
    }
    ExamMarkSelection selection;
    selection.classId = chosenClassId();
    selection.division = chosenDivision();
    selection.subjectId = dbcSubject->currentId().toInt();
    selection.termId = *term;
    selection.examTypeId = chosenExamTypeId();
    selection.yearId = modMain::gnYearId;
    selection.shown = shownChoices(*term);
    return selection;
}

void frmExamMark::dbcClass_Click()
{
    // The mark set-up is made for the assessment type the selector shows,
    // once the class's groups are listed; the class pick then empties it.
    const bool typeShown = isChosen(dbcExamType);
    const int examTypeId = chosenExamTypeId();
    // Dropped before the base handler runs, so that nothing it sets off can use the previous
    // class's sheet.
    m_sheet.reset();
    ReportCardForm::dbcClass_Click();
    if (typeShown)
        ChkExamType(examTypeId);
}

void frmExamMark::dbcExamType_Click()
{
    ChkExamType();
    ReportCardForm::dbcExamType_Click();
}

// Writes to columns by bare number, with meanings of its own: column 4, elsewhere the exam grade,
// holds the subject id. The grid is emptied first, so a missing choice or a database error leaves
// it empty, with no message.
void frmExamMark::ListMarkLimits()
{
    ResetGrid();
    if (!isChosen(dbcClass) || !isChosen(dbcExamType))
        return;
    QVector<MarkSetupRow> limits;
    try {
        limits = markSetup(modMain::gcnMain(), chosenExamTypeId(), chosenClassId(), chosenGroupId());
    } catch (const db::DbError&) {
        return;
    }
    for (int n = 0; n < int(limits.size()); ++n) {
        const MarkSetupRow& limit = limits.at(n);
        const int row = appendSheetRow();
        setCell(row, 0, QString::number(n + 1));
        setCell(row, 1, limit.subjectName.trimmed());
        setCell(row, 2, QString::number(limit.maxMark, 'g', 15));
        setCell(row, 3, QString::number(limit.minMark, 'g', 15));
        setCell(row, 4, QString::number(limit.subjectId));
    }
}

bool frmExamMark::refusesSetupMark(QLineEdit* box)
{
    const QString refusal = markRefusal(box->text());
    if (refusal.isEmpty())
        return false;
    ui::inform(refusal, kSetupTitle);
    box->setFocus();
    return true;
}

// The maximum is checked only when class, division, subject and term are chosen; otherwise the
// base decides alone. A maximum of 0 is refused here, while the pass mark waits until ValidInput.
void frmExamMark::StartEdit()
{
    if (isChosen(dbcClass) && isChosen(dbcDivision) && isChosen(dbcSubject) && isChosen(dbcTerm)) {
        if (refusesSetupMark(Text1))
            return;
        if (typedMark(Text1->text()) == 0) {
            ui::inform(QStringLiteral("Enter Max Mark"), kSetupTitle);
            return;
        }
    }
    ReportCardForm::StartEdit();
}

// Both boxes are checked before they are compared, because typedMark takes just the number a text
// begins with and would give a figure even for a blank box. Equal marks pass.
bool frmExamMark::ValidInput()
{
    if (refusesSetupMark(Text1) || refusesSetupMark(Text2))
        return false;
    if (typedMark(Text1->text()) < typedMark(Text2->text())) {
        ui::inform(kMinAboveMax, kSetupTitle);
        Text1->setFocus();
        return false;
    }
    return ReportCardForm::ValidInput();
}

// Saves under the selectors' present choice, not under m_sheet. Each check returns before anything
// is written, and editing ends only after a successful save, so a failed one leaves the typed
// marks in the grid for another try.
void frmExamMark::UpdateRecord()
{
    // Goes through all grid rows, not just the sheet's; a row without "p" is passed over, so
    // absent students may have a blank mark.
    for (int row = 0; row < flxGrid->rowCount(); ++row) {
        if (cellText(row, AttendanceColumn) == kPresent && cellText(row, MarkColumn).trimmed().isEmpty()) {
            ui::inform(QStringLiteral("No Blank allowed!!! Enter a valid number."), QStringLiteral("Enter Number"));
            return;
        }
    }
    if (!ValidInput())
        return;
    if (!isChosen(dbcExamType)) {
        ui::inform(QStringLiteral("Select exam type from the given list!!"), kSetupTitle);
        return;
    }
    const std::optional<ExamMarkSelection> selection = chosenSelection();
    if (!selection)
        return;
    const bool saved = trap([&] {
        // Names and the maximum and pass mark columns are not collected: the save does not store
        // names, and takes the two marks once for the whole sheet from the boxes.
        QVector<ExamMarkRow> rows;
        for (int row = 0; row < sheetRowCount(); ++row) {
            ExamMarkRow sheetRow;
            sheetRow.admnNo = cellText(row, AdmnNoColumn);
            sheetRow.mark = cellText(row, MarkColumn);
            sheetRow.examGrade = cellText(row, ExamGradeColumn);
            sheetRow.termGrade = cellText(row, EffortColumn);
            sheetRow.attendance = cellText(row, AttendanceColumn);
            sheetRow.yearGrade = cellText(row, YearGradeColumn);
            sheetRow.examTotalGrade = cellText(row, ExamTotalColumn);
            sheetRow.termTotalGrade = cellText(row, TermTotalColumn);
            sheetRow.yearTotalGrade = cellText(row, YearTotalColumn);
            rows << sheetRow;
        }
        saveExamMarkSheet(modMain::gcnMain(), *selection, typedMark(Text1->text()), typedMark(Text2->text()), rows);
        // Reached only if the save did not throw, so after a failure m_sheet still names the sheet
        // that was loaded.
        m_sheet = selection;
    });
    if (saved)
        EndEdit();
}

} // namespace report_cards

#include "moc_exam_mark_sheet_window.cpp"
