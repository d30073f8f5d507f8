/*
 * Lets the user number the copies of a title before it is stored. One row per copy is filled from
 * the frmTitle behind it, with the copy's status in a hidden column. Save commits the open editor,
 * refuses surplus rows and repeated numbers, and hands the rows to frmTitle::SaveRecord, which
 * stores them and closes this window. If other copies were stored meanwhile, frmTitle calls
 * showCopiesChanged and the user saves again. m_read keeps the stored numbers known here, which
 * frmTitle passes on with an update.
 */
#include "library/title_ace_window.h"

#include "library/title_window.h"
#include "platform/ui/editor_key_delegate.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace library {

frmTitleAce::frmTitleAce(frmTitle& titles, QWidget* parent) : QDialog(parent), m_titles(titles)
{
    setObjectName(QStringLiteral("frmTitleAce"));
    setWindowTitle(QStringLiteral("Set Accession Number"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblCategory = new QLabel(this);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    lblAuthor = new QLabel(this);
    lblAuthor->setObjectName(QStringLiteral("lblAuthor"));
    lblAuthor->setTextFormat(Qt::PlainText);
    flxAce = new QTableWidget(0, 4, this);
    flxAce->setObjectName(QStringLiteral("flxAce"));
    // "Accession Number" heads the code and the number together, read across
    // the two as their texts are: each column takes its word, aligned as its texts.
    flxAce->setHorizontalHeaderLabels({QStringLiteral("Copy"), QStringLiteral("Accession"), QStringLiteral("Number"), QString()});
    flxAce->horizontalHeaderItem(CodeColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    flxAce->horizontalHeaderItem(NumberColumn)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flxAce->verticalHeader()->hide();
    // The code column is never narrower than its heading.
    flxAce->horizontalHeader()->setSectionResizeMode(CodeColumn, QHeaderView::ResizeToContents);
    flxAce->setColumnHidden(StatusColumn, true);
    // Only signed numbers can be typed; the arrows and Enter move the editor
    // by the window's rules.
    flxAce->setItemDelegateForColumn(
        NumberColumn, new ui::EditorKeyDelegate(
                          [this](int key, Qt::KeyboardModifiers modifiers) { GridKeyMove(key, modifiers); }, flxAce,
                          [](QLineEdit* box) {
                              ui::attachKeyFilter(box, [box](int key) {
                                  return modMain::SignedNumberKeyFilter(key, box->text());
                              });
                          }));
    flxAce->setEditTriggers(QAbstractItemView::AllEditTriggers);
    flxAce->viewport()->installEventFilter(this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Otherwise Enter typed in a number editor could press a button of the dialog.
    for (QPushButton* button : {cmdSave, cmdCancel})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblTitle, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Category   :"), this), 1, 0);
    grid->addWidget(lblCategory, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Author       :"), this), 2, 0);
    grid->addWidget(lblAuthor, 2, 1, 1, 2);
    grid->addWidget(flxAce, 3, 0, 3, 2);
    grid->addWidget(cmdSave, 4, 2);
    grid->addWidget(cmdCancel, 5, 2);

    connect(cmdSave, &QPushButton::clicked, this, &frmTitleAce::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Moving along a row does not repeat the message; a row of -1 means that no cell is current.
    connect(flxAce, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 0 && row != previousRow)
                    flxAce_EnterCell(row);
            });
    connect(flxAce, &QTableWidget::cellClicked, this, [this](int row, int) { flxAce_EnterCell(row); });

    lblTitle->setText(m_titles.txtTitle->text());
    lblCategory->setText(m_titles.dbcCategory->currentText());
    lblAuthor->setText(m_titles.authorLine());
    // Both loaders read the copy count and the code from the frmTitle, so its boxes must be filled
    // by now. In browsing mode the grid stays empty.
    if (m_titles.intOprn == ui::EntryMode::Adding)
        LoadInitDetails();
    else if (m_titles.intOprn == ui::EntryMode::Editing)
        LoadEditInitDetails();
    // Every shown column whole: the copies' numbers are typed in the last one.
    int width = 2 * flxAce->frameWidth() + flxAce->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < flxAce->columnCount(); ++column) {
        if (flxAce->isColumnHidden(column))
            continue;
        int widest = std::max(flxAce->columnWidth(column), flxAce->horizontalHeader()->sectionSizeHint(column));
        // addRow sets an item in all four columns, so none is null here; 16 pixels are added
        // beside the text.
        for (int row = 0; row < flxAce->rowCount(); ++row)
            widest = std::max(widest, flxAce->fontMetrics().horizontalAdvance(flxAce->item(row, column)->text()) + 16);
        width += widest;
    }
    flxAce->setMinimumWidth(width);
}

// The row count before the insertion gives the label: the third row has index 2 and reads "Copy
// 3". The code shown is the one in the titles window. Only a copy with status 1 gets an editable
// number, so a copy that is not on the shelf keeps the number it has.
void frmTitleAce::addRow(const CopyRow& copy)
{
    const int row = flxAce->rowCount();
    flxAce->insertRow(row);
    const bool available = copy.status == 1;
    const QString texts[] = {QStringLiteral("Copy %1").arg(row + 1), m_titles.aceCode(), copy.number,
                             QString::number(copy.status)};
    for (int column = 0; column < 4; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (column == NumberColumn && available)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (column == CopyColumn || column == CodeColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flxAce->setItem(row, column, item);
    }
}

// The new numbers are given before the stored copies are appended. In the other order a stored
// copy would match its own number and be renamed too. With 5 taken and 8 offered, the row with 5
// turns to 8 and the stored 5 follows as a new row. Adding it to m_read makes the next update pass
// it on as known.
void frmTitleAce::showCopiesChanged(const QVector<CopyRow>& stored, const QVector<std::pair<QString, QString>>& offered)
{
    const QSignalBlocker quiet(flxAce);
    for (const auto& [taken, next] : offered)
        for (int row = 0; row < flxAce->rowCount(); ++row)
            if (QTableWidgetItem* number = flxAce->item(row, NumberColumn); number->text().trimmed() == taken.trimmed())
                number->setText(next);
    for (const CopyRow& copy : stored) {
        addRow(copy);
        m_read << copy.number;
    }
}

QStringList frmTitleAce::readCopies() const
{
    return m_read;
}

// A new title has no stored copies, so CopyGrid gets an empty list and m_read stays empty. If
// reading fails, the grid has no rows.
void frmTitleAce::LoadInitDetails()
{
    const QSignalBlocker quiet(flxAce);
    QVector<CopyRow> copies;
    try {
        copies = CopyGrid(modMain::gcnMain(), m_titles.aceCode(), {}, m_titles.copiesCount());
    } catch (const std::exception& error) {
        ui::showFailure(error, windowTitle());
        return;
    }
    for (const CopyRow& copy : std::as_const(copies))
        addRow(copy);
}

// Uses the stored copies twice: their numbers go to m_read as the state the user started from, and
// CopyGrid lays them out for the wanted count. Nothing is kept when either read fails.
void frmTitleAce::LoadEditInitDetails()
{
    QVector<CopyRow> stored;
    QVector<CopyRow> copies;
    const int count = m_titles.copiesCount();
    try {
        stored = Title(modMain::gcnMain()).StoredCopies(m_titles.shownTitleId());
        copies = CopyGrid(modMain::gcnMain(), m_titles.aceCode(), stored, count);
    } catch (const std::exception& error) {
        ui::showFailure(error, windowTitle());
        return;
    }
    for (const CopyRow& copy : std::as_const(stored))
        m_read << copy.number;
    {
        const QSignalBlocker quiet(flxAce);
        for (const CopyRow& copy : std::as_const(copies))
            addRow(copy);
    }
    // The count can fall through a negative answer to "...": 5 stored copies and -2 leave 3. The
    // user is told to remove rows here, as cmdSave_Click refuses more than 3.
    if (count < stored.size())
        ui::MsgBox(QStringLiteral("Delete Copies"), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Delete"));
}

namespace {

// "7" and "007" are one copy; texts that are no number are compared as typed.
bool sameCopyNumber(const QString& a, const QString& b)
{
    // A number and a text that is none are compared as texts, and two blank cells count as equal.
    const std::optional<qint64> first = copyNumberOf(a);
    const std::optional<qint64> second = copyNumberOf(b);
    return first && second ? *first == *second : a.trimmed() == b.trimmed();
}

} // namespace

// A row without a status item counts as available, an unreadable status as 0 and so as not
// available. A row of -1 has no item either, which is why RemoveCopy checks the row first.
int frmTitleAce::statusOf(int row) const
{
    const QTableWidgetItem* item = flxAce->item(row, StatusColumn);
    return item ? ui::typedIdOf(item->text()).value_or(0) : 1;
}

void frmTitleAce::flxAce_EnterCell(int row)
{
    if (statusOf(row) != 1)
        ui::MsgBox(QStringLiteral("Book may not be available"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Check Status"));
}

// With a count of 3 and 4 rows one row can go; the next call finds 3 rows and does nothing. So the
// rows cannot drop below the count this way.
void frmTitleAce::RemoveCopy()
{
    const int row = flxAce->currentRow();
    if (row < 0 || statusOf(row) != 1 || m_titles.copiesCount() >= flxAce->rowCount())
        return;
    flxAce->removeRow(row);
}

void frmTitleAce::GridKeyMove(int key, Qt::KeyboardModifiers modifiers)
{
    const int row = flxAce->currentRow();
    const int column = flxAce->currentColumn();
    const int target = ui::ctrlArrowRow(row, flxAce->rowCount(), key, modifiers);
    if (target == row)
        return;
    flxAce->setCurrentCell(target, column);
    // On a copy that is on the shelf the editor follows to its number.
    if (column == NumberColumn && statusOf(target) == 1)
        flxAce->editItem(flxAce->item(target, column));
}

bool frmTitleAce::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxAce->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        RemoveCopy();
        // Swallowing the press keeps the table from moving to the cell under the pointer, so the
        // row removed is the one that was current before.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Numbers are given back as typed, without trimming. A number still in an open editor is not in
// its item yet, which is why cmdSave_Click closes the editor first.
QVector<CopyRow> frmTitleAce::copies() const
{
    QVector<CopyRow> rows;
    for (int row = 0; row < flxAce->rowCount(); ++row)
        rows.append({flxAce->item(row, NumberColumn)->text(), statusOf(row)});
    return rows;
}

void frmTitleAce::cmdSave_Click()
{
    {
        // Leaving the cell commits the number being typed.
        const QSignalBlocker quiet(flxAce);
        flxAce->setCurrentItem(nullptr);
    }
    const int count = m_titles.copiesCount();
    // More rows than copies are refused, since the user must choose which copy goes.
    if (count < flxAce->rowCount()) {
        ui::MsgBox(QStringLiteral("Delete Copies and Try Again!!!"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    const QVector<CopyRow> rows = copies();
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = i + 1; j < rows.size(); ++j) {
            if (sameCopyNumber(rows[i].number, rows[j].number)) {
                ui::MsgBox(QStringLiteral("Check Repeating numbers"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                           QStringLiteral("Accession No:"));
                return;
            }
        }
    }
    // On success SaveRecord closes this window. Closing with WA_DeleteOnClose defers the deletion
    // to the event loop, so the object still exists when the call returns.
    m_titles.SaveRecord(rows);
}

} // namespace library

#include "moc_title_ace_window.cpp"
