/*
 * Lists the students who were ever in a chosen class and division and saves the admission numbers
 * typed over their old ones. Choosing a class fills the divisions, and choosing a division fills
 * the grid. A single line edit moves from cell to cell and copies its text into the grid as it
 * changes, so the cell texts are the working copy, while the item data under Qt::UserRole keeps
 * the loaded number. Saving compares the two, looks for clashes first within the list and then in
 * the database, and passes the renames on in one call.
 */
#include "students/change_admission_number_window.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/class_lists.h"
#include "students/class_roll.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The value an admission number stands for, as look-ups compare it.
QString numericValue(const QString& number)
{
    // Leading zeros are dropped and the rest is compared as text: "007" gives "7", "A07" stays
    // "A07", and a number made of zeros gives an empty string, so "0" and "000" count as equal.
    qsizetype start = 0;
    while (start < number.size() && number.at(start) == QLatin1Char('0'))
        ++start;
    return number.mid(start);
}

// One row whose number really changes. The row index is kept so that the cell and its key can be
// brought up to date after the save; oldNumber is trimmed and serves for comparing and for
// messages, not as the key of the rename.
struct NumberChange {
    int row = 0;
    QString name;
    QString oldNumber;
    QString newNumber;
};

} // namespace

// Builds the widgets and connects them before Form_Load runs, because Form_Load fills the lists
// and already places the cell editor.
frmChangeAdmnNo::frmChangeAdmnNo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChangeAdmnNo"));
    setWindowTitle(QStringLiteral("Form1"));
    // Closing the window deletes it, so it must be created with new, and a pointer to it is
    // dangling after close().
    setAttribute(Qt::WA_DeleteOnClose);

    dcClass = new ui::LookupCombo(this);
    dcClass->setObjectName(QStringLiteral("dcClass"));
    dcClass->setMinimumWidth(140);
    dcDivision = new ui::LookupCombo(this);
    dcDivision->setObjectName(QStringLiteral("dcDivision"));
    dcDivision->setMinimumWidth(80);

    msfList = new QTableWidget(this);
    msfList->setObjectName(QStringLiteral("msfList"));
    // Typing goes through the cell editor laid over the grid.
    msfList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfList->setSelectionMode(QAbstractItemView::SingleSelection);
    msfList->verticalHeader()->hide();
    // The editor is a child of the viewport, not of the table, so the rectangle from
    // visualItemRect can be used as its geometry without conversion.
    txtCell = new QLineEdit(msfList->viewport());
    txtCell->setObjectName(QStringLiteral("txtCell"));
    // As much as an admission number column holds.
    txtCell->setMaxLength(20);
    txtCell->hide();
    txtCell->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    using Role = ui::OperationRow::Role;
    cmdOprn.build(this, buttons, {{Role::Save, QStringLiteral("&Save")}, {Role::Cancel, QStringLiteral("&Cancel")}},
                  [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setAutoDefault(false);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Class"), this));
    choices->addWidget(dcClass);
    choices->addSpacing(16);
    choices->addWidget(new QLabel(QStringLiteral("Division"), this));
    choices->addWidget(dcDivision);
    choices->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(msfList, 1);
    layout->addLayout(buttons);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so clearing
    // a list's selection in code starts no loading.
    connect(dcClass, &QComboBox::activated, this, [this] { dcClass_Click(); });
    connect(dcDivision, &QComboBox::activated, this, [this] { dcDivision_Click(); });
    connect(msfList, &QTableWidget::cellClicked, this, [this](int row, int column) { msfList_Click(row, column); });
    // Reaches the cells entered with the keyboard, which cellClicked does not report. A click on
    // the cell that is already current gives cellClicked alone, so both connections are needed;
    // when both fire, the second merely places the editor again.
    connect(msfList, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { msfList_Click(row, column); });
    connect(txtCell, &QLineEdit::textChanged, this, [this] { txtCell_Change(); });
    // The editor belongs to a cell; once the cells move it is put away.
    connect(msfList->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(msfList->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });

    Form_Load();
}

void frmChangeAdmnNo::Form_Load()
{
    // The query gives the name in column 0 and the id in column 1; the name is the text shown, and
    // later steps look the class up by that text.
    dcClass->setSource(modMain::gcnMain(), classesQuery(), 1, 0);
    ui::runShowingFailure([this] { dcClass->refill(); }, QString(), MsgIcon::None);
    dcClass->setCurrentIndex(-1);

    // A blank placeholder grid until a division is chosen. Its row has no loaded number, so
    // SaveNumbers passes over it.
    msfList->setColumnCount(3);
    msfList->setRowCount(1);
    msfList->verticalHeader()->setMinimumSectionSize(twipsToPixels(this, 350));
    msfList->verticalHeader()->setDefaultSectionSize(twipsToPixels(this, 350));

    resize(twipsToPixels(this, 8235), twipsToPixels(this, 7170));
    ui::centerInClientArea(this);
    m_editRow = 0;
    m_editColumn = 0;
    {
        // Without the blocker, setCurrentCell would emit currentCellChanged and place the editor
        // through msfList_Click before the explicit call below does so.
        const QSignalBlocker quiet(msfList);
        msfList->setCurrentCell(0, 0);
    }
    ShowCellEditor();
}

void frmChangeAdmnNo::dcClass_Click()
{
    FillDivisionList();
}

void frmChangeAdmnNo::dcDivision_Click()
{
    FillStudentGrid();
}

void frmChangeAdmnNo::FillDivisionList()
{
    // The divisions are those of the class in the current year, although the students are later
    // listed for any year. The grid keeps its earlier rows until a division is chosen, and
    // SaveNumbers works from these rows and their keys, not from the two lists.
    dcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(modMain::gnYearId, dcClass->currentText()), 0, 0);
    ui::runShowingFailure([this] { dcDivision->refill(); }, QString(), MsgIcon::None);
    dcDivision->setCurrentIndex(-1);
}

void frmChangeAdmnNo::FillStudentGrid()
{
    // The editor is put away before the rows go, so that it no longer points at a cell that is
    // about to be replaced.
    hideEditor();
    try {
        // Each student once, however many years the student spent in this class and division.
        const db::BoundQuery students = studentsEverInClassQuery(dcClass->currentText(), dcDivision->currentText());
        // The query runs before the grid is cleared, so if it throws, the rows listed earlier stay
        // as they were.
        QSqlQuery query = modMain::gcnMain().exec(students.sql, students.params);
        const QSqlRecord columns = query.record();
        // Stays in force to the end of the try block, so that clearing and inserting rows cannot
        // send the editor to a half-filled grid.
        const QSignalBlocker quiet(msfList);
        msfList->clear();
        msfList->setRowCount(0);
        // Columns and headings follow the query, which selects the admission number and the first
        // name; the values below are read by those positions.
        msfList->setColumnCount(columns.count());
        QStringList headings;
        for (int column = 0; column < columns.count(); ++column)
            headings << columns.fieldName(column);
        msfList->setHorizontalHeaderLabels(headings);
        while (query.next()) {
            const int row = msfList->rowCount();
            msfList->insertRow(row);
            auto* number = new QTableWidgetItem(query.value(0).toString());
            // The key is stored apart from the text. Typing replaces the text, and this copy still
            // names the student in the database.
            number->setData(Qt::UserRole, query.value(0).toString());
            msfList->setItem(row, 0, number);
            msfList->setItem(row, 1, ui::readOnlyCell(query.value(1).toString()));
        }
        layOutGrid();
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
        return;
    }
    m_editRow = 0;
    m_editColumn = 0;
    // With no students found, the grid shows its headings and the editor stays hidden.
    if (msfList->rowCount() > 0) {
        {
            const QSignalBlocker quiet(msfList);
            msfList->setCurrentCell(0, 0);
        }
        ShowCellEditor();
    }
}

QString frmChangeAdmnNo::loadedNumber(int row) const
{
    const QTableWidgetItem* cell = msfList->item(row, 0);
    return cell ? cell->data(Qt::UserRole).toString() : QString();
}

void frmChangeAdmnNo::ShowCellEditor()
{
    // The remembered cell may lie outside the grid, for instance when it has no rows; then the
    // editor stays as it is.
    if (m_editRow < 0 || m_editRow >= msfList->rowCount() || m_editColumn < 0 || m_editColumn >= msfList->columnCount())
        return;
    QTableWidgetItem* cell = msfList->item(m_editRow, m_editColumn);
    if (!cell) {
        cell = new QTableWidgetItem;
        msfList->setItem(m_editRow, m_editColumn, cell);
    }
    // Scrolling must come first. It moves the scroll bars, whose signals call hideEditor and reset
    // the editor's cell to -1, and the cell's rectangle is right only once the scrolling is done.
    msfList->scrollToItem(cell);
    m_editorRow = m_editRow;
    m_editorColumn = m_editColumn;
    const QRect area = msfList->visualItemRect(cell);
    txtCell->setGeometry(area.adjusted(1, 1, -1, -1));
    {
        // Loading the cell's text is not typing, so textChanged is held back and nothing is
        // written to the grid.
        const QSignalBlocker quiet(txtCell);
        txtCell->setText(cell->text());
    }
    txtCell->selectAll();
    txtCell->show();
    txtCell->raise();
    txtCell->setFocus();
}

void frmChangeAdmnNo::msfList_Click(int row, int column)
{
    // The table reports -1 for row and column when it has no current cell.
    if (row < 0 || column < 0)
        return;
    m_editRow = row;
    m_editColumn = column;
    // Just the number column takes the editor. A click on a name is remembered as the current cell
    // but leaves the editor where it stands.
    if (column == 0)
        ShowCellEditor();
}

// Runs at each change of the text, so the grid is up to date when Save is pressed and no separate
// step is needed to accept an entry.
void frmChangeAdmnNo::txtCell_Change()
{
    // A hidden editor belongs to no cell, and hideEditor marks that with -1.
    if (m_editorRow < 0)
        return;
    if (QTableWidgetItem* cell = msfList->item(m_editorRow, m_editorColumn))
        cell->setText(txtCell->text());
}

void frmChangeAdmnNo::txtCell_KeyPress(int keyCode)
{
    if (keyCode != 13 || msfList->rowCount() == 0)
        return;
    txtCell_Change();
    // Return moves down one row and wraps at the end: with 3 rows, row 1 leads to row 2, and from
    // row 2 the test 3 < 3 fails and leads back to row 0.
    const int next = m_editorRow + 1 < msfList->rowCount() ? m_editorRow + 1 : 0;
    {
        // The editor is placed once, by the call below, instead of also through
        // currentCellChanged.
        const QSignalBlocker quiet(msfList);
        msfList->setCurrentCell(next, 0);
    }
    m_editRow = next;
    m_editColumn = 0;
    ShowCellEditor();
}

bool frmChangeAdmnNo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt has separate codes for the main key and the one on the number pad. Both are passed on
        // as 13, the one code txtCell_KeyPress acts on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtCell_KeyPress(13);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Hiding loses no input, since each change of the text is already in the cell. Both indexes go to
// -1 together so that later changes to the line edit reach no cell.
void frmChangeAdmnNo::hideEditor()
{
    txtCell->hide();
    m_editorRow = -1;
    m_editorColumn = -1;
}

void frmChangeAdmnNo::layOutGrid()
{
    // New column widths move the cells from under the editor, so it is put away first. Callers
    // that want it back call ShowCellEditor afterwards.
    hideEditor();
    const int columns = msfList->columnCount();
    if (columns == 0)
        return;
    const int width = msfList->viewport()->width();
    // Half the width suits the two columns of a filled grid: a viewport of 600 gives 300 each. The
    // three columns of the placeholder grid run past the right edge.
    for (int column = 0; column < columns; ++column)
        msfList->setColumnWidth(column, width / 2);
}

void frmChangeAdmnNo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutGrid();
}

void frmChangeAdmnNo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The viewport may get its real width only when the window is shown, so the columns are
    // measured again here. That hides the editor placed by Form_Load, and the call below brings it
    // back.
    layOutGrid();
    if (msfList->rowCount() > 0)
        ShowCellEditor();
}

void frmChangeAdmnNo::cmdOprn_Click(int index)
{
    // Cancel closes the window: nothing is kept until Save.
    if (cmdOprn.roleAt(index) == ui::OperationRow::Role::Save)
        SaveNumbers();
    else
        close();
}

// Works in stages: read and check the rows, check against the database, rename, then update the
// grid. Each check returns at the first problem, before anything is written, and the typed texts
// stay in the grid for correction.
void frmChangeAdmnNo::SaveNumbers()
{
    db::Database& database = modMain::gcnMain();
    QVector<NumberChange> changes;
    QVector<int> unchangedRows;
    // The number each listed student will hold, by value, and the row that holds it.
    QHash<QString, int> holders;
    for (int row = 0; row < msfList->rowCount(); ++row) {
        // A row without a loaded number holds no student, as in the placeholder grid, and is
        // skipped.
        const QString oldNumber = loadedNumber(row).trimmed();
        if (oldNumber.isEmpty())
            continue;
        const QTableWidgetItem* name = msfList->item(row, 1);
        const QString studentName = name ? name->text() : QString();
        const QString typed = msfList->item(row, 0) ? msfList->item(row, 0)->text().trimmed() : QString();
        if (typed.isEmpty()) {
            MsgBox(QStringLiteral("The new admission number of %1 is empty.").arg(studentName));
            return;
        }
        // The same number in another form is no change: a stored number keeps its form.
        const bool changed = numericValue(typed) != numericValue(oldNumber);
        // An example: stored "007" and typed "7" both compare as "7", so "007" is kept. Typed "8"
        // is a change and is taken as typed.
        const QString kept = changed ? typed : oldNumber;
        // Unchanged rows take part as well. If one student keeps "12" and another is given "012",
        // both compare as "12" and the save stops.
        if (holders.contains(numericValue(kept))) {
            MsgBox(QStringLiteral("Admission number %1 is given to more than one student.").arg(kept));
            return;
        }
        holders.insert(numericValue(kept), row);
        if (changed)
            changes.append({row, studentName, oldNumber, typed});
        else
            unchangedRows << row;
    }

    try {
        // Numbers their holders give up in this save. When one student goes from 5 to 6 and
        // another from 6 to 5, the holders found for both new numbers are in this list, so the
        // swap is allowed.
        QStringList vacated;
        for (const NumberChange& change : changes)
            vacated << numericValue(change.oldNumber);
        // A number may pass from one listed student to another, but not be taken from anyone else.
        for (const NumberChange& change : changes)
            for (const QString& holder : matchingAdmissionNumbers(database, change.newNumber))
                if (!vacated.contains(numericValue(holder))) {
                    MsgBox(QStringLiteral("Admission number %1 already exists.").arg(holder));
                    return;
                }
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
        return;
    }

    QStringList changeTexts;
    for (const NumberChange& change : changes)
        changeTexts << QStringLiteral("%1: admission number %2 became %3.")
                           .arg(change.name, change.oldNumber, change.newNumber);

    try {
        QVector<AdmissionNumberChange> renames;
        // The key is the number exactly as loaded, not the trimmed oldNumber, so that it matches
        // the stored value even if that has spaces around it.
        for (const NumberChange& change : changes)
            renames.append({loadedNumber(change.row), change.newNumber, change.name});
        // All changes go in one call, because an exchange of numbers cannot be judged one student
        // at a time. If it throws, the keys in the grid stay the old ones and the save can be
        // tried again.
        renameAdmissionNumbers(database, renames);
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
        return;
    }
    // The saved numbers are now the rows' keys, so a second Save changes nothing again.
    for (const NumberChange& change : changes) {
        // The item exists: a row without one has no loaded number and never becomes a change.
        QTableWidgetItem* cell = msfList->item(change.row, 0);
        cell->setText(change.newNumber);
        cell->setData(Qt::UserRole, change.newNumber);
    }
    // Rows typed in another form go back to the stored one, so "7" typed over "007" shows "007"
    // again.
    for (int row : unchangedRows)
        msfList->item(row, 0)->setText(loadedNumber(row));
    // One message for the whole list, each student's change in its details.
    ui::MsgBoxSummary(QStringLiteral("Records Saved"), changeTexts, MsgButtons::Ok, MsgIcon::None);
}

} // namespace students

#include "moc_change_admission_number_window.cpp"
