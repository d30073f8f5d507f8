/*
 * Builds a report-card window from its Settings: selectors, grid, editors laid over the grid,
 * buttons and status bar, with their signals tied to the handlers. The constructor runs
 * buildControls once, and the functions that add a button or a check box later rely on the frames
 * and layouts it made. The event filter turns keys in the mark box into the codes its handlers
 * take, and keeps the selectors from acting on typed letters. The grid keeps one blank row at its
 * end: emptyGrid leaves it, appendSheetRow fills it and adds the next, and sheetRowCount leaves it
 * out.
 */
#include "report_cards/report_card_form.h"

#include "academic/groups.h"
#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/typed_number.h"
#include "report_cards/mark_colours.h"
#include "report_cards/report_card.h"
#include "report_cards/window_widgets.h"
#include "report_cards/report_card_banner.h"
#include "report_cards/stored_sheet_lists.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// The family's controls, how they are laid out and wired, the grid's shape
// and the banner.
namespace report_cards {

namespace {

// Twips are 1/1440 inch, so at 96 dots per inch 15 of them make a pixel. The divisions are
// whole-number ones: 1500 twips give 100 pixels and 1000 give 66.
constexpr int kTwipsPerPixel = 15;

// The index only makes the object name, as in lblFields_4; the label's place is chosen where it is
// added to a layout.
QLabel* fieldLabel(int index, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblFields_%1").arg(index));
    return label;
}

} // namespace

// The signal goes out before the base class opens the list, so cmbGrade_DropDown can replace the
// entries and the popup already shows the new ones.
void GradeCombo::showPopup()
{
    emit droppingDown();
    QComboBox::showPopup();
}

// The settings parameter is moved from in the initialiser list, so the body reads m_settings only.
// buildControls depends on it being filled.
ReportCardForm::ReportCardForm(Settings settings, QWidget* parent)
    : QWidget(parent), rptMark(std::make_unique<report::ReportControl>(modMain::gcnMain())), m_settings(std::move(settings))
{
    setObjectName(m_settings.objectName);
    setWindowTitle(m_settings.caption);
    buildControls();
    resize(m_settings.clientTwips.width() / kTwipsPerPixel, m_settings.clientTwips.height() / kTwipsPerPixel);
}

// Defaulted here, where the header of ReportControl is included, because the unique_ptr rptMark
// needs the complete type to delete it.
ReportCardForm::~ReportCardForm() = default;

// The order matters: a frame or the grid must exist before the controls parented to it, and
// m_buttonRow before the first addOprnButton. The widgets belong to their Qt parents, so nothing
// here is deleted by hand.
void ReportCardForm::buildControls()
{
    db::Database& database = modMain::gcnMain();

    picHeader = makeReportCardBanner(this, m_settings.bannerText, lblZone);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Two colour changes a second, once started. The timer starts only for a layout whose heading
    // flashes; otherwise the heading gets a fixed white below.
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    if (m_settings.headingFlashes) {
        Timer2->start();
    } else {
        QPalette palette = lblZone->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        lblZone->setPalette(palette);
    }

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    dbcClass = namedSelector("dbcClass", Frame2, 110);
    dbcClass->setSource(database, m_settings.classList);
    dbcDivision = namedSelector("dbcDivision", Frame2, 60);
    // A stored sheet of a division or assessment type gone under an earlier
    // release is reached to be seen, saved again or mended; a new one is
    // refused by its save.
    dbcDivision->setSource(database, sheetDivisionsQuery(m_settings.sheetHeads), 0, 1);
    dbcTerm = namedSelector("dbcTerm", Frame2, 110);
    dbcTerm->setSource(database, school_year::Terms::ListQuery());
    dbcExamType = namedSelector("dbcExamType", Frame2, 160);
    dbcExamType->setSource(database, sheetExamTypesQuery(m_settings.sheetHeads));
    keepEntriesWhole(dbcDivision);
    keepEntriesWhole(dbcExamType);
    auto* choices = new QGridLayout(Frame2);
    choices->addWidget(fieldLabel(1, QStringLiteral("Class :"), Frame2), 0, 0);
    choices->addWidget(dbcClass, 0, 1);
    choices->addWidget(fieldLabel(3, QStringLiteral("Division :"), Frame2), 0, 2);
    choices->addWidget(dbcDivision, 0, 3);
    choices->addWidget(fieldLabel(5, QStringLiteral("Term :"), Frame2), 0, 4);
    choices->addWidget(dbcTerm, 0, 5);
    choices->addWidget(fieldLabel(0, QStringLiteral("Exam :"), Frame2), 1, 0);
    choices->addWidget(dbcExamType, 1, 1, 1, 3);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    dbcSubject = namedSelector("dbcSubject", Frame1, 220);
    dbcSubject->setSource(database, m_settings.studentList, 0, 1);
    if (m_settings.studentCodeTable == QLatin1String("Students"))
        dbcSubject->setWordsColumn(2);
    dbcGroup = namedSelector("dbcGroup", Frame1, 100);
    dbcGroup->setSource(database, academic::Groups::OfClassQuery(0));
    QLabel* groupLabel = fieldLabel(2, QStringLiteral("Group:"), Frame1);
    groupLabel->hide();
    dbcGroup->hide();
    m_frame1Layout = new QGridLayout(Frame1);
    m_frame1Layout->addWidget(fieldLabel(4, m_settings.studentLabel, Frame1), 0, 0);
    m_frame1Layout->addWidget(dbcSubject, 0, 1);
    // Row 1 stays free for the check box of addFormatCheck. The group label and list are hidden,
    // and a hidden widget takes no room in the layout until it is shown.
    m_frame1Layout->addWidget(groupLabel, 2, 0);
    m_frame1Layout->addWidget(dbcGroup, 2, 1);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(Frame2, 3);
    selectorRow->addWidget(Frame1, 2);
    lblNoClass = namedWidget<QLabel>("lblNoClass", m_settings.noClassNote, this);
    lblNoClass->setWordWrap(true);
    lblNoClass->hide();
    connect(dbcClass, &ui::LookupCombo::refilled, this, [this] { showNoClassNote(); });

    // The single row is the blank one that appendSheetRow expects to find.
    flxGrid = new QTableWidget(1, int(m_settings.columnWidths.size()), this);
    flxGrid->setObjectName(QStringLiteral("flxGrid"));
    flxGrid->verticalHeader()->hide();
    flxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    flxGrid->horizontalHeader()->setHighlightSections(false);
    flxGrid->setWordWrap(false);

    // The editors are children of the viewport, not of the table, because placeOverlay sets their
    // geometry from visualRect, which is measured in viewport coordinates.
    txtCell = new QLineEdit(flxGrid->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    txtCell->hide();
    cmbCell = new ui::LookupCombo(flxGrid->viewport());
    cmbCell->setObjectName(QStringLiteral("cmbCell"));
    cmbCell->setEditable(true);
    // Text typed and confirmed with Enter must not become a new entry of the list.
    cmbCell->setInsertPolicy(QComboBox::NoInsert);
    cmbCell->setSource(database, commentListQuery());
    cmbCell->hide();
    // The lists filled at opening follow the changes other windows make.
    dbcClass->refillOn({QStringLiteral("Classes")});
    dbcTerm->refillOn({QStringLiteral("Terms")});
    dbcExamType->refillOn({QStringLiteral("ExamTypes")});
    cmbCell->refillOn({QStringLiteral("Comments")});
    cmbGrade = new GradeCombo(flxGrid->viewport());
    cmbGrade->setObjectName(QStringLiteral("cmbGrade"));
    cmbGrade->setEditable(true);
    cmbGrade->setInsertPolicy(QComboBox::NoInsert);
    cmbGrade->hide();

    // Empty at this point; it is placed directly under the grid in both arrangements below, so
    // what is added to it later shows there.
    m_belowGrid = new QVBoxLayout;

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    if (m_settings.buttonsBesideGrid)
        m_buttonRow = new QVBoxLayout(pctToolBtn);
    else
        m_buttonRow = new QHBoxLayout(pctToolBtn);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    // Pictures go by position, in the order of familyButtons: Edit, Save, Cancel, Exit. A layout
    // that lists its buttons in another order would get the wrong pictures, roles and click
    // indexes.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogSaveButton,
                                               QStyle::SP_DialogCancelButton, QStyle::SP_DialogCloseButton};
    // Stops at whichever ends first, the family's buttons or the layout's list; entries after the
    // Exit position are not made here but through addOprnButton.
    for (int index = 0; index <= ExitButton && index < int(m_settings.buttons.size()); ++index) {
        const Settings::OprnButton& button = m_settings.buttons.at(index);
        QPushButton* made = addOprnButton(button.caption, button.toolTip);
        if (button.picture)
            made->setIcon(ui::standardIcon(style(), pictures[index]));
    }
    m_buttonRow->addStretch();

    sbrMark = new QStatusBar(this);
    sbrMark->setObjectName(QStringLiteral("sbrMark"));
    sbrMark->setSizeGripEnabled(false);
    sbrMark->addWidget(new QLabel(QStringLiteral("Use Ctrl + [ Up, Down] Arrows to move among cells."), sbrMark), 1);
    if (!m_settings.statusBar)
        sbrMark->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picHeader);
    layout->addLayout(selectorRow);
    layout->addWidget(lblNoClass);
    // Beside the grid, the buttons stand in a column and the grid takes the spare width; otherwise
    // they form a row under the grid and whatever m_belowGrid holds.
    if (m_settings.buttonsBesideGrid) {
        auto* gridRow = new QHBoxLayout;
        auto* gridColumn = new QVBoxLayout;
        gridColumn->addWidget(flxGrid, 1);
        gridColumn->addLayout(m_belowGrid);
        gridRow->addLayout(gridColumn, 1);
        gridRow->addWidget(pctToolBtn);
        layout->addLayout(gridRow, 1);
    } else {
        layout->addWidget(flxGrid, 1);
        layout->addLayout(m_belowGrid);
        layout->addWidget(pctToolBtn);
    }
    layout->addWidget(sbrMark);

    // QComboBox::activated is sent for a user's choice, even of the entry already shown, but not
    // when code sets the index, so filling or restoring a selector does not run these handlers.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(dbcDivision, &QComboBox::activated, this, [this] { dbcDivision_Click(); });
    connect(dbcSubject, &QComboBox::activated, this, [this] { dbcSubject_Click(); });
    connect(dbcTerm, &QComboBox::activated, this, [this] { dbcTerm_Click(); });
    connect(dbcExamType, &QComboBox::activated, this, [this] { dbcExamType_Click(); });
    connect(dbcGroup, &QComboBox::activated, this, [this] { dbcGroup_Click(); });
    // Typing in a selector would pick an entry by its first letter: the
    // window acts only on picks.
    for (QComboBox* selector : {static_cast<QComboBox*>(dbcClass), static_cast<QComboBox*>(dbcDivision),
                                static_cast<QComboBox*>(dbcTerm), static_cast<QComboBox*>(dbcExamType),
                                static_cast<QComboBox*>(dbcSubject), static_cast<QComboBox*>(dbcGroup)})
        selector->installEventFilter(this);
    // Sent for moves made by code as well, so the setCurrentCell calls in MoveCell and
    // txtCell_KeyPress also reach flxGrid_EnterCell and bring up the editor of the new cell.
    connect(flxGrid, &QTableWidget::currentCellChanged, this, [this] { flxGrid_EnterCell(); });
    flxGrid->installEventFilter(this);
    connect(cmbCell, &QComboBox::activated, this, [this](int index) { cmbCell_Click(index); });
    connect(cmbGrade, &QComboBox::activated, this, [this](int index) { cmbGrade_Click(index); });
    connect(cmbGrade, &GradeCombo::droppingDown, this, [this] { cmbGrade_DropDown(); });
    // textChanged, unlike textEdited, is also sent when code calls setText with a different text,
    // so loading the box from a cell runs txtCell_Change too.
    connect(txtCell, &QLineEdit::textChanged, this, [this] { txtCell_Change(); });
    txtCell->installEventFilter(this);
}

// Shown only when the layout supplies a note and the class list is empty. It runs again at each
// refill, so the note goes away once classes appear.
void ReportCardForm::showNoClassNote()
{
    lblNoClass->setVisible(!m_settings.noClassNote.isEmpty() && dbcClass->count() == 0);
}

// The position in this list is the index passed to cmdOprn_Click and the key to the button's role
// and picture, so entries must not be reordered. Exit has an empty tip, which addOprnButton leaves
// unset.
QVector<ReportCardForm::Settings::OprnButton> ReportCardForm::Settings::familyButtons()
{
    return {{QStringLiteral("&Edit"), QStringLiteral("Click to Edit the record")},
            {QStringLiteral("&Save"), QStringLiteral("Click to Save the Record")},
            {QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel the entry")},
            {QStringLiteral("E&xit"), QString()}};
}

// Uses the next free place in the button row. Because the row has more than the family's buttons
// by then, the click is connected here and not through cmdOprn_Click.
QPushButton* ReportCardForm::addScoreSheetButton()
{
    QPushButton* scoreSheet = addOprnButton(QStringLiteral("&Score Sheet"), QString());
    // The padding is added to the natural width: a size hint of 80 with a padding of 20 gives a
    // minimum of 100. Zero leaves the button as it is.
    if (m_settings.scoreSheetPadding > 0)
        scoreSheet->setMinimumWidth(scoreSheet->sizeHint().width() + m_settings.scoreSheetPadding);
    connect(scoreSheet, &QPushButton::clicked, this, [this] { PrintReportCard(); });
    return scoreSheet;
}

// The box starts ticked without running onClick, since setChecked does not send clicked. The
// callback is copied into the connection and must hold a function, because the click calls it
// without a test.
QCheckBox* ReportCardForm::addFormatCheck(const std::function<void()>& onClick)
{
    auto* check = new QCheckBox(QStringLiteral("Format I"), Frame1);
    check->setObjectName(QStringLiteral("chkFormat"));
    check->setChecked(true);
    frame1Layout()->addWidget(check, 1, 1);
    connect(check, &QCheckBox::clicked, this, [onClick] { onClick(); });
    return check;
}

// The count of buttons so far is both the new index and the place in the row. With four made, the
// next gets index 4 and pushes the closing stretch to 5. Role and click handling follow that
// index, so the family's buttons must be added first and in full, or a later one takes a family
// role.
QPushButton* ReportCardForm::addOprnButton(const QString& caption, const QString& toolTip)
{
    const int index = int(cmdOprn.size());
    auto* button = new QPushButton(caption, pctToolBtn);
    button->setObjectName(QStringLiteral("cmdOprn_%1").arg(index));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    // Before the stretch that closes the row, once it is there.
    m_buttonRow->insertWidget(index, button);
    using Role = ui::OperationRow::Role;
    const Role familyRoles[] = {Role::Edit, Role::Save, Role::Cancel, Role::Exit};
    // The test also guards the array, which has entries for the family's buttons only.
    cmdOprn.append(button, index <= ExitButton ? familyRoles[index] : Role::Other);
    // Later buttons get no handler here; the caller connects them, as addScoreSheetButton does.
    if (index <= ExitButton)
        connect(button, &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
    return button;
}

// Returning true keeps the event from the watched control. The mark box is dealt with first and
// leaves the function on its own, so the tests further down see only the grid and the selectors.
bool ReportCardForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shift, Ctrl and Alt count as 1, 2 and 4 and add up. Ctrl+Shift gives 3, which
            // MoveCell does not accept, since it wants exactly 2.
            int shift = 0;
            if (key->modifiers() & Qt::ShiftModifier)
                shift |= 1;
            if (key->modifiers() & Qt::ControlModifier)
                shift |= 2;
            if (key->modifiers() & Qt::AltModifier)
                shift |= 4;
            // Enter, Up and Down become 13, 38 and 40, the codes txtCell_KeyDown knows; for other
            // keys the code stays 0 and that call is skipped.
            int code = 0;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                code = 13;
                break;
            case Qt::Key_Up:
                code = 38;
                break;
            case Qt::Key_Down:
                code = 40;
                break;
            default:
                break;
            }
            if (code != 0)
                txtCell_KeyDown(code, shift);
            // Up and Down move only as txtCell_KeyDown moves: the grid under
            // the box does not take them.
            if (code == 38 || code == 40)
                return true;
            // The character handed to txtCell_KeyPress: 13 for both Enter keys, 8 for Backspace,
            // else the first character of the key's text, so 5 arrives as 53. Keys without text,
            // such as Left, leave 0 and go straight to the box.
            int typed = code == 13 ? 13 : 0;
            if (key->key() == Qt::Key_Backspace)
                typed = 8;
            else if (!key->text().isEmpty() && typed == 0)
                typed = key->text().at(0).unicode();
            if (typed != 0 && txtCell_KeyPress(typed))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            txtCell_LostFocus();
        }
        // The base filter returns false, so the box still handles the key or the focus change
        // itself.
        return QWidget::eventFilter(watched, event);
    }
    if (watched == flxGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        TakeOutGoneLine();
        return true;
    }
    // Only printable characters, the space among them, are held back; arrows, Tab and Enter pass.
    // cmbCell and cmbGrade get no filter in buildControls, so typing in them still works.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    return QWidget::eventFilter(watched, event);
}

// clearContents removes the cells but keeps the headings. One blank row remains for
// appendSheetRow, and the record of taken-out lines is dropped with the lines it belonged to.
void ReportCardForm::emptyGrid()
{
    flxGrid->clearContents();
    flxGrid->setRowCount(1);
    m_takenOutLines.clear();
}

// Returns the row to fill, which was the blank last one, and adds a new blank row below it. On an
// emptied grid it returns 0 and leaves two rows, so sheetRowCount gives 1.
int ReportCardForm::appendSheetRow()
{
    const int row = flxGrid->rowCount() - 1;
    flxGrid->insertRow(flxGrid->rowCount());
    return row;
}

// Only recolours a cell that already has an item, so the comment must be set before this call.
void ReportCardForm::showCommentToWrite(int row, int column)
{
    if (QTableWidgetItem* item = flxGrid->item(row, column))
        item->setForeground(kBlue);
}

void ReportCardForm::markGoneLine(int row, int subjectId)
{
    if (QTableWidgetItem* name = flxGrid->item(row, m_settings.nameColumn))
        markGoneLineCell(name, subjectId);
}

int ReportCardForm::sheetRowCount() const
{
    return std::max(0, flxGrid->rowCount() - 1);
}

// Called again, it rebuilds the columns from the settings and drops the lines shown. The steps
// depend on their order: columns, blank headings, widths, heading texts, and last the widening
// that measures those texts.
void ReportCardForm::ResetGrid()
{
    emptyGrid();
    flxGrid->setColumnCount(int(m_settings.columnWidths.size()));
    QHeaderView* header = flxGrid->horizontalHeader();
    for (int column = 0; column < flxGrid->columnCount(); ++column) {
        // A heading the layout does not write stays blank.
        flxGrid->setHorizontalHeaderItem(column, new QTableWidgetItem);
        // Zero hides the column, a negative width lets it take the spare room, and a positive one
        // is in twips. A column in hiddenColumns is hidden whatever its width.
        const int twips = m_settings.columnWidths.at(column);
        flxGrid->setColumnHidden(column, twips == 0 || m_settings.hiddenColumns.contains(column));
        if (twips < 0) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            // Set before the width, since a stretched section sizes itself and would not keep a
            // given width.
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            flxGrid->setColumnWidth(column, twips / kTwipsPerPixel);
        }
    }
    setFlexHeading();
    // A narrow column is still as wide as its heading.
    for (int column = 0; column < flxGrid->columnCount(); ++column) {
        if (m_settings.columnWidths.at(column) > 0)
            flxGrid->setColumnWidth(column, std::max(flxGrid->columnWidth(column), header->sectionSizeHint(column)));
    }
    txtCell->hide();
}

// A cell that was never set has no item and reads as empty text; cellId gives an invalid QVariant
// for it in the same way.
QString ReportCardForm::cellText(int row, int column) const
{
    const QTableWidgetItem* item = flxGrid->item(row, column);
    return item ? item->text() : QString();
}

QVariant ReportCardForm::cellId(int row, int column) const
{
    const QTableWidgetItem* item = flxGrid->item(row, column);
    return item ? item->data(IdRole) : QVariant();
}

// Both text and id are overwritten, so a caller that changes only the text must pass the cell's
// present id back. An existing item is reused and keeps its colour; a new one is owned by the
// table.
void ReportCardForm::setCell(int row, int column, const QString& text, const QVariant& id)
{
    QTableWidgetItem* item = flxGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        flxGrid->setItem(row, column, item);
    }
    item->setText(text);
    item->setData(IdRole, id);
}

void ReportCardForm::Timer2_Timer()
{
    // The random number is below 1, so the sum runs from 1 to just under 256. A draw of 0.999
    // gives 255.745, which rounds to 256 and is cut to 255, the highest value QColor takes.
    int shade[3];
    for (int& value : shade)
        value = std::min(255, int(ui::roundHalfEven(QRandomGenerator::global()->generateDouble() * 255 + 1)));
    QPalette palette = lblZone->palette();
    palette.setColor(QPalette::WindowText, QColor(shade[1], shade[2], shade[0]));
    lblZone->setPalette(palette);
}

} // namespace report_cards
