/*
 * Edits the grade bands of one class level in a grid that is saved as a whole. Choosing a category
 * lists its classes and loads its bands; the editors open at once for a level without bands,
 * otherwise after Edit. Choosing a grade appends a band from the editors, and m_openBand keeps its
 * row so that descriptors typed afterwards still reach it. Changing a bound ends that link, a
 * double-click takes a band back into the editors, and a right-click drops one. The database is
 * written only on Save, through GradeBands::Replace.
 */
#include "assessment/grading_window.h"

#include "assessment/grade_bands.h"
#include "assessment/levels.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace assessment {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kGradingWindowTitle = QStringLiteral("GRADING");
const QString kAmpersandCell = QStringLiteral("&   ");
// An empty grade or wording is shown as this in the grid.
const QString kNone = QStringLiteral("NONE");
// The first entry is the one setEditorDefaults selects. A stored grade outside this list can still
// stand in the grid, but has to be replaced by a listed one once it is taken back.
const QStringList kGrades{QStringLiteral("A*"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                          QStringLiteral("D"),  QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
                          QStringLiteral("U"),  QStringLiteral("-")};

// The grid's columns from left to right. ColumnCount must stay last, since it sizes the grid and
// bounds the loop in appendBand.
enum Column { ColFrom, ColAnd, ColTo, ColGrade, ColShort, ColFull, ColumnCount };

// Twelve significant digits drop trailing zeros, so 59.50 shows as 59.5, and the largest bound,
// 9999.99, still shows without an exponent.
QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

QString shownText(const QString& text)
{
    return text.isEmpty() ? kNone : text;
}

} // namespace

// Builds the widgets, then the layouts, then the connections. Form_Load comes last because it
// reads editor widths and fills widgets made here.
frmGrading::frmGrading(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrading"));
    setWindowTitle(QStringLiteral("Grading..."));

    Label8 = ui::makeHeading(QStringLiteral("Label8"), QStringLiteral("Grading"), this, 1.4);

    auto* Label2 = new QLabel(QStringLiteral("Category :"), this);
    cmbCategory = new ui::LookupCombo(this);
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    cmbCategory->setMinimumWidth(180);
    Label2->setBuddy(cmbCategory);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, Frame1);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // A width of 0 leaves the box to stretch with its layout, as the full description does; the
    // length is the most characters it takes.
    auto box = [this](const char* name, int width, int length) {
        auto* b = new QLineEdit(Frame1);
        b->setObjectName(QString::fromLatin1(name));
        if (width > 0)
            b->setFixedWidth(width);
        b->setMaxLength(length);
        return b;
    };
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFixedWidth(130);
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    txtFrom = box("txtFrom", 56, 12);
    UpDown1 = new UpDownArrows(Frame1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    txtTo = box("txtTo", 56, 12);
    // Both bounds share the column's limits, two decimals from 0 to 9999.99, which cmbGrade_Click
    // checks again before a band is listed.
    for (QLineEdit* bound : {txtFrom, txtTo})
        ui::takesNumbers(bound, ui::NumberBox::decimal(kGradePercentage));
    UpDown2 = new UpDownArrows(Frame1);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    cmbGrade = new QComboBox(Frame1);
    cmbGrade->setObjectName(QStringLiteral("cmbGrade"));
    cmbGrade->addItems(kGrades);
    cmbGrade->setFixedWidth(64);
    txtGrdDesc = box("txtGrdDesc", 160, 50);
    txtFullDesc = box("txtFullDesc", 0, 255);
    ui::feedsColumn(txtGrdDesc, QStringLiteral("ExamGrade"), QStringLiteral("sGrdDesc"));
    ui::feedsColumn(txtFullDesc, QStringLiteral("ExamGrade"), QStringLiteral("tFullDesc"));

    flxGrade = new QTableWidget(0, ColumnCount, Frame1);
    flxGrade->setObjectName(QStringLiteral("flxGrade"));
    flxGrade->horizontalHeader()->setVisible(false);
    flxGrade->verticalHeader()->setVisible(false);
    flxGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    flxGrade->horizontalHeader()->setStretchLastSection(true);
    flxGrade->setMinimumHeight(160);

    // The bounds, the grade and the short descriptor stand over the grid's columns.
    auto* editors = new QGridLayout;
    editors->setHorizontalSpacing(4);
    auto* bounds = new QHBoxLayout;
    bounds->setSpacing(2);
    bounds->addWidget(txtFrom);
    bounds->addWidget(UpDown1);
    bounds->addSpacing(6);
    bounds->addWidget(label("Label4", QStringLiteral("&")));
    bounds->addSpacing(6);
    bounds->addWidget(txtTo);
    bounds->addWidget(UpDown2);
    editors->addWidget(label("Label3", QStringLiteral("B  e  t  w  e  e  n")), 0, 0, Qt::AlignCenter);
    editors->addLayout(bounds, 1, 0);
    editors->addWidget(label("Label5", QStringLiteral("G r a d e")), 0, 1, Qt::AlignCenter);
    editors->addWidget(cmbGrade, 1, 1);
    editors->addWidget(label("Label6", QStringLiteral("Grade Short Descriptors")), 0, 2);
    editors->addWidget(txtGrdDesc, 1, 2);
    editors->setColumnStretch(3, 1);
    auto* full = new QHBoxLayout;
    full->addWidget(label("Label7", QStringLiteral("Description")));
    full->addWidget(txtFullDesc, 1);

    auto* bands = new QVBoxLayout;
    bands->addLayout(editors);
    bands->addLayout(full);
    bands->addWidget(flxGrade, 1);
    auto* classes = new QVBoxLayout;
    classes->addWidget(label("Label1", QStringLiteral("Classes :")));
    classes->addWidget(List1, 1);
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addLayout(classes);
    frameLayout->addLayout(bands, 1);

    auto* buttons = new QHBoxLayout;
    auto addButton = [this, buttons](const char* name, const char* caption) {
        return ui::appendCommandButton(buttons, name, QString::fromLatin1(caption), QString(), this);
    };
    buttons->addStretch();
    cmdEdit = addButton("cmdEdit", "&Edit");
    cmdUpdate = addButton("cmdUpdate", "&Save");
    cmdCancel = addButton("cmdCancel", "&Cancel");
    cmdClose = addButton("cmdClose", "E&xit");

    auto* category = new QHBoxLayout;
    category->addWidget(Label2);
    category->addWidget(cmbCategory);
    category->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label8);
    layout->addLayout(category);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    // The activated signal comes only from a user's choice, even of the entry already shown.
    // Setting the index in code therefore loads no level and adds no band.
    connect(cmbCategory, &QComboBox::activated, this, [this] { cmbCategory_Click(); });
    connect(cmbGrade, &QComboBox::activated, this, [this] { cmbGrade_Click(); });
    connect(flxGrade, &QTableWidget::cellDoubleClicked, this, [this] { flxGrade_DblClick(); });
    // The textEdited signal is not sent for setText or clear, so filling the boxes from a band or
    // emptying them leaves the grid's cells alone.
    connect(txtGrdDesc, &QLineEdit::textEdited, this, [this](const QString& text) { descriptorTyped(ColShort, text); });
    connect(txtFullDesc, &QLineEdit::textEdited, this, [this](const QString& text) { descriptorTyped(ColFull, text); });
    for (QLineEdit* bound : {txtFrom, txtTo})
        connect(bound, &QLineEdit::textEdited, this, [this] { closeOpenBand(); });
    connect(UpDown1, &UpDownArrows::UpClick, this, [this] { UpDown1_UpClick(); });
    connect(UpDown1, &UpDownArrows::DownClick, this, [this] { UpDown1_DownClick(); });
    connect(UpDown2, &UpDownArrows::UpClick, this, [this] { UpDown2_UpClick(); });
    connect(UpDown2, &UpDownArrows::DownClick, this, [this] { UpDown2_DownClick(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // A table receives its mouse presses on the viewport, so the filter has to sit there and not
    // on the table itself.
    flxGrade->viewport()->installEventFilter(this);

    resize(760, 440);
    Form_Load();
}

// The first bound starts at the upper end and the second at the lower, the order in which a band
// holds its percentages.
void frmGrading::setEditorDefaults()
{
    txtFrom->setText(QStringLiteral("100"));
    txtTo->setText(QStringLiteral("1"));
    txtGrdDesc->clear();
    txtFullDesc->clear();
    cmbGrade->setCurrentIndex(0);
}

// Leaves the window with nothing to edit or save until a level is chosen: Edit, Save and the frame
// are all off.
void frmGrading::Form_Load()
{
    setEditorDefaults();
    cmdUpdate->setEnabled(false);
    cmdEdit->setEnabled(false);
    Frame1->setEnabled(false);
    setFlex();
    ui::centerInClientArea(this);
    PopulateCategory();
    // Set after the refill, so that no level stands chosen while the grid is empty.
    cmbCategory->setCurrentIndex(-1);
}

// Takes the column widths from the editors above, so these must have their fixed widths first: 56
// for a bound, and 64 + 10 = 74 for the grade. The full description has no width here because the
// last column stretches.
void frmGrading::setFlex()
{
    flxGrade->setColumnWidth(ColFrom, txtFrom->width());
    flxGrade->setColumnWidth(ColAnd, 31);
    flxGrade->setColumnWidth(ColTo, txtTo->width());
    flxGrade->setColumnWidth(ColGrade, cmbGrade->width() + 10);
    flxGrade->setColumnWidth(ColShort, txtGrdDesc->width());
}

// Goes over all rows because appendBand makes plain items without alignment; call it after adding
// rows.
void frmGrading::setAlignments()
{
    for (int row = 0; row < flxGrade->rowCount(); ++row) {
        if (QTableWidgetItem* item = flxGrade->item(row, ColAnd))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (QTableWidgetItem* item = flxGrade->item(row, ColGrade))
            item->setTextAlignment(Qt::AlignCenter);
    }
}

void frmGrading::PopulateCategory()
{
    cmbCategory->setSource(modMain::gcnMain(), Levels::ListQuery());
    ui::runShowingFailure([this] { cmbCategory->refill(); }, kGradingWindowTitle, MsgIcon::Critical);
}

// Gives 0 when no level is chosen, as an empty combo entry converts to that number.
int frmGrading::chosenLevel() const
{
    return cmbCategory->currentData().toInt();
}

void frmGrading::PopulateClasses()
{
    ui::runShowingFailure(
        [this] {
            // Read before the list is touched, so the names are swapped only once the query has
            // succeeded.
            const QStringList names = Levels::ClassNames(modMain::gcnMain(), chosenLevel());
            List1->clear();
            List1->addItems(names);
        },
        kGradingWindowTitle, MsgIcon::Critical);
}

// The open band's index goes with the rows; kept, it would point at whichever band is added there
// next.
void frmGrading::ClearFlex()
{
    flxGrade->setRowCount(0);
    m_openBand = -1;
}

// Copies a descriptor into the open band as it is typed. With no open band the text just waits in
// its box for the next grade chosen.
void frmGrading::descriptorTyped(int column, const QString& text)
{
    if (m_openBand < 0 || m_openBand >= flxGrade->rowCount())
        return;
    if (QTableWidgetItem* item = flxGrade->item(m_openBand, column))
        item->setText(text);
}

// Ends the link between the editors and the band added last. Texts equal to that band's are
// already stored in the grid and are cleared, so the next band does not inherit them. With no open
// band they are kept: they were typed ahead or taken back from a row, and belong to the band still
// to come.
void frmGrading::closeOpenBand()
{
    if (m_openBand >= 0 && m_openBand < flxGrade->rowCount() && txtGrdDesc->text() == cellText(m_openBand, ColShort)
        && txtFullDesc->text() == cellText(m_openBand, ColFull)) {
        txtGrdDesc->clear();
        txtFullDesc->clear();
    }
    m_openBand = -1;
}

// Fills every column with an item, an empty one where the list is short, so later code finds a
// cell to write to.
void frmGrading::appendBand(const QStringList& cells)
{
    const int row = flxGrade->rowCount();
    flxGrade->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column)
        flxGrade->setItem(row, column, new QTableWidgetItem(cells.value(column)));
}

QString frmGrading::cellText(int row, int column) const
{
    const QTableWidgetItem* item = flxGrade->item(row, column);
    return item ? item->text() : QString();
}

void frmGrading::PopulateFlex()
{
    ui::runShowingFailure(
        [this] {
            const QList<GradeBand> bands = GradeBands::OfLevel(modMain::gcnMain(), chosenLevel());
            ClearFlex();
            for (const GradeBand& band : bands)
                appendBand({numberText(band.fromPerc.toDouble()), kAmpersandCell,
                            numberText(band.toPerc.toDouble()), shownText(band.grade),
                            shownText(band.shortText), shownText(band.fullText)});
            // A level without bands opens straight for entry.
            const bool any = !bands.isEmpty();
            // Edit and Save are opposites here: stored bands must be unlocked with Edit first,
            // while an empty level can be filled and saved directly.
            cmdEdit->setEnabled(any);
            cmdUpdate->setEnabled(!any);
            Frame1->setEnabled(!any);
            setAlignments();
        },
        kGradingWindowTitle, MsgIcon::Critical);
}

// The old names go first, so a failed read leaves an empty class list instead of the previous
// level's classes.
void frmGrading::cmbCategory_Click()
{
    List1->clear();
    PopulateClasses();
    PopulateFlex();
}

// Adds a band for the chosen grade, once per grade in the grid. The checks come before anything
// changes, so a refused choice leaves the rows, the editors and the open band as they were.
void frmGrading::cmbGrade_Click()
{
    if (cmbCategory->currentText().isEmpty() || cmbGrade->currentText().isEmpty())
        return;
    const QString grade = cmbGrade->currentText();
    for (int row = 0; row < flxGrade->rowCount(); ++row) {
        const QTableWidgetItem* item = flxGrade->item(row, ColGrade);
        if (item && item->text() == grade) {
            MsgBox(QStringLiteral("Grade already entered"), MsgButtons::Ok, MsgIcon::Information);
            return;
        }
    }
    // The first bound that is refused gets the focus, and the second is not looked at until the
    // first is mended.
    for (QLineEdit* bound : {txtFrom, txtTo}) {
        if (const QString refusal = ui::typedNumberRefusal(bound); !refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information);
            bound->setFocus();
            return;
        }
    }
    // Must precede the append, which reads the descriptor boxes. If A was added and "Very good"
    // typed for it, choosing B clears that text here and B starts with empty descriptors.
    closeOpenBand();
    appendBand({txtFrom->text(), kAmpersandCell, txtTo->text(), grade, txtGrdDesc->text(), txtFullDesc->text()});
    // Set only now because closeOpenBand reset it. With three bands already listed, the new row is
    // number 3, counting from 0.
    m_openBand = flxGrade->rowCount() - 1;
    setAlignments();
}

// Moves a band from the grid into the editors. It is no longer listed, so a Save before its grade
// is chosen again stores the level without it.
void frmGrading::flxGrade_DblClick()
{
    const int row = flxGrade->currentRow();
    if (flxGrade->rowCount() == 0 || row < 0)
        return;
    // All cells are copied before the row is removed below, since the removal deletes its items.
    txtFrom->setText(cellText(row, ColFrom));
    txtTo->setText(cellText(row, ColTo));
    txtGrdDesc->setText(cellText(row, ColShort));
    txtFullDesc->setText(cellText(row, ColFull));
    // Showing the band's grade in the list adds nothing: only a grade the
    // user chooses puts the band back. A grade not in the list shows none.
    cmbGrade->setCurrentIndex(cmbGrade->findText(cellText(row, ColGrade)));
    if (flxGrade->rowCount() < 2)
        ClearFlex();
    else
        flxGrade->removeRow(row);
    // The texts taken back wait for the band's grade to be chosen again.
    m_openBand = -1;
}

// Drops the current row without copying it to the editors; eventFilter makes the row under the
// pointer current beforehand.
void frmGrading::flxGrade_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (flxGrade->rowCount() > 1) {
        if (flxGrade->currentRow() >= 0)
            flxGrade->removeRow(flxGrade->currentRow());
    } else if (flxGrade->rowCount() == 1) {
        ClearFlex();
    }
    // Removing a row moves those below it up by one, so the remembered index could name another
    // band: with row 3 open, dropping row 1 leaves that band at row 2.
    m_openBand = -1;
}

bool frmGrading::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxGrade->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The row under the pointer is the one taken away.
            const int row = flxGrade->rowAt(int(mouse->position().y()));
            if (row >= 0)
                flxGrade->setCurrentCell(row, 0);
            flxGrade_MouseDown(Qt::RightButton);
            // The press ends here and does not reach the table's own handling; other buttons pass
            // through, so selection and double-clicks still work.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Serves both pairs of arrows; the caller says which box and which direction.
void frmGrading::stepBound(QLineEdit* box, const UpDownArrows* arrows, bool up)
{
    // A text that is no number has nothing to step from: it stays for mending.
    if (!ui::decimalOf(box->text(), 2))
        return;
    // The setText below sends no textEdited, so the connection that closes the band on typing does
    // not run and the call is made here.
    closeOpenBand();
    const double value = kGradePercentage.valueOf(box->text());
    // The steps wrap round the percentage scale: up from 100 gives 0, and down from 0 gives 100.
    if (up)
        box->setText(value == 100 ? QStringLiteral("0") : numberText(value + arrows->Increment));
    else
        box->setText(value == 0 ? QStringLiteral("100") : numberText(value - arrows->Increment));
}

// Unlocks the loaded bands for change; it reads nothing again from the database.
void frmGrading::cmdEdit_Click()
{
    Frame1->setEnabled(true);
    cmdUpdate->setEnabled(true);
    cmdEdit->setEnabled(false);
}

// Collects the bands from the grid, not from the editors, so a band counts only once its grade has
// put it in a row.
void frmGrading::cmdUpdate_Click()
{
    ui::runShowingFailure(
        [this] {
            QList<GradeBand> bands;
            for (int row = 0; row < flxGrade->rowCount(); ++row) {
                const QString grade = cellText(row, ColGrade);
                const QString shortText = cellText(row, ColShort);
                const QString fullText = cellText(row, ColFull);
                // The percentages are turned back from cell text into numbers. NONE in the grade
                // cell only stands for an empty grade and is stored as one, while an empty
                // descriptor is stored as a dash.
                bands.append({kGradePercentage.valueOf(cellText(row, ColFrom)),
                              kGradePercentage.valueOf(cellText(row, ColTo)),
                              grade == kNone ? QStringLiteral("") : grade,
                              shortText.isEmpty() ? QStringLiteral("-") : shortText,
                              fullText.isEmpty() ? QStringLiteral("-") : fullText});
            }
            // The level's name as shown goes along with its number, so the save is refused if that
            // number now belongs to another level.
            GradeBands::Replace(modMain::gcnMain(), chosenLevel(), bands, ui::chosenEntryWords(cmbCategory));
            // Reached only when the save succeeded. A failure leaves Save enabled and the grid as
            // typed, ready for another try.
            cmdUpdate->setEnabled(false);
            closeOpenBand();
        },
        kGradingWindowTitle, MsgIcon::Critical);
}

// Drops unsaved changes by emptying the window; nothing is read again. Edit stays off because the
// grid no longer holds the shown level's bands, and choosing a level, even the one shown, loads
// them.
void frmGrading::cmdCancel_Click()
{
    cmdEdit->setEnabled(false);
    {
        // Showing the first level loads nothing: choosing a level does.
        const QSignalBlocker block(cmbCategory);
        cmbCategory->setCurrentIndex(cmbCategory->count() > 0 ? 0 : -1);
    }
    setEditorDefaults();
    List1->clear();
    ClearFlex();
    cmdUpdate->setEnabled(false);
    Frame1->setEnabled(false);
}

void frmGrading::cmdClose_Click()
{
    close();
}

} // namespace assessment

#include "moc_grading_window.cpp"
