/*
 * Shows a query's rows in a modal list with a find box and hands the chosen row back through
 * modMain. ShowLov creates a frmLov, whose constructor has ListOfValues read modMain::goLov and
 * fill the grid. OK, Cancel and a double click go through unloadHost to frmLov::Unload; the close
 * event then runs UserControl_Terminate, which writes modMain::gsLovSecond and the text of
 * modMain::goLovTarget. A caller therefore sets goLov and goLovTarget before calling ShowLov.
 */
#include "shell/lov_window.h"

#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

int twipsToPixels(const QWidget* widget, int twips)
{
    // An inch has 1440 twips: at 96 dpi, 855 twips are 855 * 96 / 1440 = 57 pixels.
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}

QFont listFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

const QColor kFindMark(0, 0, 255);

} // namespace

ListOfValues::ListOfValues(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListOfValues"));
    // Set before anything is measured, because the row height below comes from fontMetrics().
    setFont(listFont());

    Label1 = new QLabel(QStringLiteral("Find"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFind = new QLineEdit(QStringLiteral("%"), this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));

    msfLOV = new QTableWidget(this);
    msfLOV->setObjectName(QStringLiteral("msfLOV"));
    msfLOV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current row is shown by the row highlight and a found cell by its
    // own colour; a selection drawn over them would hide both.
    msfLOV->setSelectionMode(QAbstractItemView::NoSelection);
    msfLOV->setWordWrap(false);
    // Tab leaves the grid instead of stepping through its cells, so the tab order below works from
    // there too.
    msfLOV->setTabKeyNavigation(false);
    msfLOV->verticalHeader()->hide();
    msfLOV->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    msfLOV->horizontalHeader()->setHighlightSections(false);
    msfLOV->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));

    const int buttonWidth = twipsToPixels(this, 855);
    for (QPushButton* button : {cmdFind, cmdOK, cmdCancel})
        button->setMinimumWidth(buttonWidth);

    setTabOrder(cmdFind, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, txtFind);
    setTabOrder(txtFind, msfLOV);

    connect(cmdFind, &QPushButton::clicked, this, &ListOfValues::cmdFind_Click);
    connect(cmdOK, &QPushButton::clicked, this, &ListOfValues::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ListOfValues::cmdCancel_Click);
    connect(txtFind, &QLineEdit::textChanged, this, &ListOfValues::txtFind_Change);
    // The highlight covers a whole row, so a move within the same row needs no repaint.
    connect(msfLOV, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row != previousRow)
                    msfLOV_SelChange();
            });
    connect(msfLOV, &QTableWidget::cellDoubleClicked, this, &ListOfValues::msfLOV_DblClick);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(Label1);
    findRow->addWidget(txtFind, 1);
    findRow->addWidget(cmdFind);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(findRow);
    layout->addWidget(msfLOV, 1);
    layout->addLayout(buttons);
}

QString ListOfValues::cellText(int row, int column) const
{
    // Rows and columns count from 1 here, so cellText(1, 1) reads item(0, 0). A place outside the
    // grid gives an empty text.
    const QTableWidgetItem* item = msfLOV->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

int ListOfValues::fittingWidth() const
{
    // Room for the vertical scroll bar is included even when it is not showing, so that it does
    // not take width from the columns in a long list.
    int width = 2 * msfLOV->frameWidth() + msfLOV->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < msfLOV->columnCount(); ++column)
        if (!msfLOV->isColumnHidden(column))
            width += msfLOV->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

void ListOfValues::UserControl_Initialize()
{
    // Without settings or a query the list stays empty and m_settingsGiven is not set, so
    // UserControl_Terminate hands nothing back.
    const clsLov* settings = modMain::goLov.get();
    if (!settings || settings->Query.isEmpty())
        return;
    m_settingsGiven = true;
    m_cancelled = 0;
    window()->setWindowTitle(settings->Caption);

    // Kept within 1 to 3: 0 gives one column, 5 gives three. A third column gets a blank heading
    // and no width from the settings.
    const int fields = qBound(1, settings->Fields, 3);
    msfLOV->setRowCount(0);
    msfLOV->setColumnCount(fields);
    QStringList headings{settings->Col1Name};
    if (fields > 1)
        headings << settings->Col2Name;
    if (fields > 2)
        headings << QString();
    msfLOV->setHorizontalHeaderLabels(headings);
    // A width of 0 or less hides the column, but its texts stay in the grid, where Find and the
    // returned value still read them.
    const auto setWidth = [this](int column, int twips) {
        msfLOV->setColumnHidden(column, twips <= 0);
        if (twips > 0)
            msfLOV->setColumnWidth(column, twipsToPixels(this, twips));
    };
    setWidth(0, settings->ColWidth1);
    if (fields > 1)
        setWidth(1, settings->ColWidth2);

    // Read the whole result first and build the grid in one go: a few thousand
    // rows then take no longer than the query itself.
    QVector<QStringList> rows;
    // Runs parallel to the grid: entry n belongs to grid row n. It holds the query's second field
    // even when only one column is shown.
    m_secondColumn.clear();
    QSqlQuery query = modMain::gcnMain().exec(settings->Query, settings->QueryParams);
    const int columns = query.record().count();
    while (query.next()) {
        QStringList shown;
        bool blank = false;
        for (int column = 0; column < fields; ++column) {
            // A column the query does not have is left empty and does not count as missing: with
            // three fields and a two-column query, only the third cell is empty.
            const QVariant value = column < columns ? query.value(column) : QVariant();
            if (column < columns && value.isNull())
                blank = true;
            shown << value.toString();
        }
        // A row with a missing value is listed blank and hands back nothing.
        if (blank) {
            rows << QStringList(fields, QString());
            m_secondColumn << QString();
        } else {
            rows << shown;
            m_secondColumn << (columns > 1 ? query.value(1).toString() : QString());
        }
    }

    // Painting is held back until all the cells are in.
    msfLOV->setUpdatesEnabled(false);
    msfLOV->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < fields; ++column)
            msfLOV->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    msfLOV->setUpdatesEnabled(true);

    // OK straight away picks the first row rather than nothing.
    if (msfLOV->rowCount() > 0)
        msfLOV->setCurrentCell(0, 0);
}

void ListOfValues::UserControl_Terminate()
{
    // After Cancel, or when no settings were given, the target and gsLovSecond keep what they
    // held.
    if (!m_settingsGiven || m_cancelled)
        return;
    const int row = msfLOV->currentRow();
    QString value;
    QString second;
    // With no data row (an empty list) there is nothing to hand back but an empty text.
    if (row >= 0 && row < msfLOV->rowCount()) {
        second = m_secondColumn.value(row);
        // goLov is read again at closing time, so it must still describe this list. A ReturnField
        // other than 1 or 2 leaves the value empty, and that empty text still replaces the
        // target's.
        const int returnField = modMain::goLov ? modMain::goLov->ReturnField : 0;
        if (returnField == 1)
            value = cellText(row + 1, 1);
        else if (returnField == 2)
            value = second;
    }
    // Stored before the target's text is set, so a handler of the target's textChanged can already
    // read it.
    modMain::gsLovSecond = second;
    if (modMain::goLovTarget)
        modMain::goLovTarget->setText(value);
}

void ListOfValues::clearFindMark()
{
    // A mark row of -1 means that no cell is marked.
    if (m_markRow < 0)
        return;
    if (QTableWidgetItem* item = msfLOV->item(m_markRow, m_markColumn)) {
        // A mark in the highlighted row (white text) goes back to the highlight colour.
        const bool highlighted = item->foreground().color() == Qt::white;
        item->setBackground(highlighted ? QApplication::palette().color(QPalette::Active, QPalette::Highlight)
                                        : QColor(Qt::white));
    }
    m_markRow = -1;
    m_markColumn = -1;
}

void ListOfValues::cmdFind_Click()
{
    // The place of the "%" says where to look: "12%" finds a code beginning
    // with 12, "%sm" a name beginning with sm.
    const QString typed = txtFind->text();
    const QString trimmed = typed.trimmed();
    const qsizetype n = trimmed.size();
    // p counts from 1 and is 0 when there is no "%". "%sm" has p = 1 and n = 3, so "sm" is sought
    // in column 2; "12%" has p = 3 and n = 3, so "12" is sought in column 1. A lone "%" has p = 1
    // and n = 1, which passes only the second test and leaves the search empty.
    const qsizetype p = typed.indexOf(QLatin1Char('%')) + 1;
    QString search;
    int column = 1;
    if (p == 1 && n > 1) {
        search = trimmed.mid(1);
        column = 2;
    }
    if (p == n) {
        search = trimmed.left(n - 1);
        column = 1;
    }

    // Done before the search, so the old mark goes even when nothing is found.
    clearFindMark();

    const QString wanted = search.toUpper();
    int found = -1;
    // Compares beginnings without regard to case and stops at the first match from the top, so
    // repeating a search finds the same row. An empty search matches the first row.
    for (int row = 0; row < msfLOV->rowCount(); ++row) {
        if (cellText(row + 1, column).left(wanted.size()).toUpper() == wanted) {
            found = row;
            break;
        }
    }
    if (found < 0) {
        ui::MsgBox(QStringLiteral("No Data Found for the given Criteria"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   QStringLiteral("No Data Found"));
        return;
    }

    // Entering the row highlights it and moves to its first column; the found
    // cell is made current afterwards.
    msfLOV->setCurrentCell(found, column - 1);
    msfLOV->setCurrentCell(found, column - 1);
    // A hidden column cannot be scrolled to, so the first column stands in for it.
    int shownColumn = column - 1;
    if (shownColumn >= msfLOV->columnCount() || msfLOV->isColumnHidden(shownColumn))
        shownColumn = 0;
    // Only down to the row: the code column stays in sight when a name was found.
    const int across = msfLOV->horizontalScrollBar()->value();
    msfLOV->scrollTo(msfLOV->model()->index(found, shownColumn), QAbstractItemView::PositionAtTop);
    msfLOV->horizontalScrollBar()->setValue(across);
    if (QTableWidgetItem* item = msfLOV->item(found, column - 1)) {
        // Coloured last, after entering the row has painted its highlight, and remembered so that
        // clearFindMark can undo it.
        item->setBackground(kFindMark);
        m_markRow = found;
        m_markColumn = column - 1;
    }
    msfLOV->viewport()->update();
}

void ListOfValues::txtFind_Change()
{
    // setText calls this handler again, but the text then holds a "%", so the nested call does not
    // set it a second time.
    if (!txtFind->text().contains(QLatin1Char('%')))
        txtFind->setText(QStringLiteral("%"));
    modMain::GridClearHighlight(msfLOV);
}

void ListOfValues::msfLOV_SelChange()
{
    // Highlighting can itself move the current cell, which would bring the signal back here; the
    // flag stops that.
    if (m_inSelChange)
        return;
    m_inSelChange = true;
    modMain::GridClearHighlight(msfLOV);
    modMain::GridHighlightRow(msfLOV);
    m_inSelChange = false;
}

void ListOfValues::msfLOV_DblClick()
{
    cmdOK_Click();
}

void ListOfValues::cmdOK_Click()
{
    unloadHost(QDialog::Accepted);
}

void ListOfValues::cmdCancel_Click()
{
    // Set before unloadHost, because closing runs UserControl_Terminate at once and it reads this
    // flag.
    m_cancelled = -1;
    unloadHost(QDialog::Rejected);
}

void ListOfValues::unloadHost(int result)
{
    // The list closes its window only when that window is a frmLov; inside any other window this
    // does nothing.
    if (auto* host = qobject_cast<frmLov*>(window()))
        host->Unload(result);
}

frmLov::frmLov(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLov"));
    setWindowTitle(QStringLiteral("List of Values"));
    setModal(true);
    ListOfValues1 = new ListOfValues(this);
    ListOfValues1->setObjectName(QStringLiteral("ListOfValues1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListOfValues1);
    // The list must already be a child of the dialog, since this sets the title through window().
    // It must also run before resize, because fittingWidth reads the columns it creates.
    ListOfValues1->UserControl_Initialize();
    ListOfValues1->cmdFind->setFocus();
    // Wide enough for the columns the caller asked for, so no name is cut off.
    resize(qMax(twipsToPixels(this, 4170), ListOfValues1->fittingWidth()), twipsToPixels(this, 4290));
}

void frmLov::Unload(int result)
{
    // close() carries no result, so it is kept here for closeEvent to pass to done().
    m_unloadResult = result;
    close();
}

void frmLov::closeEvent(QCloseEvent* event)
{
    // OK, Cancel and the close box all end here; the close box hands back as OK does.
    if (!m_handedBack) {
        // The flag is set before the call, so a further close event on this dialog does not hand
        // the row back twice.
        m_handedBack = true;
        ListOfValues1->UserControl_Terminate();
    }
    event->accept();
    // done() hides the dialog and sets the result that callers compare with QDialog::Accepted;
    // once hidden, the dialog skips this step.
    if (isVisible())
        done(m_unloadResult);
}

void frmLov::keyPressEvent(QKeyEvent* event)
{
    // Enter works only on a focused button, and Escape does not close the list.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Accepted without reaching QDialog, which would reject the dialog on Escape and press a
        // default button on Enter.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

int ShowLov(QWidget* owner)
{
    // The owner's top-level window becomes the parent; without an owner the main window does.
    QWidget* parent = owner ? owner->window() : mdiORVIK::instance();
    auto* dialog = qobject_cast<frmLov*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmLov")));
    if (!dialog) {
        // The constructor runs the query and fills the list, so modMain::goLov has to be ready by
        // now.
        dialog = new frmLov;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The flags are passed along because setParent with a parent alone would clear them and turn
    // the dialog into an embedded child widget.
    if (parent && dialog->parentWidget() != parent)
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
    ui::centerInClientArea(dialog);
    return ui::runModal(dialog);
}

} // namespace shell

#include "moc_lov_window.cpp"
