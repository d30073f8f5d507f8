/*
 * Builds and runs the entry window for notes that move identified particulars from one location to
 * another. A typed or chosen particular id goes through CodeEntered, which fills the entry row;
 * cmdAddFlex_Click turns that row into a ParticularLine in the grid, and SaveNote collects the
 * grid's lines and stores them through ParticularNote. showStoredNote takes the opposite path,
 * from the database back to the grid. Each grid line carries its ParticularLine, so ids and
 * location codes come from there and not from the shown names. Printing is separate and works from
 * dtpAson, not from the note.
 */
#include "stock/transfer_note_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/typed_number.h"
#include "stock/particular_notes.h"
#include "stock/transfer_note_header.h"
#include "platform/db/work_tables.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace stock {

namespace {

const QString kTransferNoteWindowTitle = QStringLiteral("Goods  Transfer Note");

} // namespace

frmTranItem::frmTranItem(QWidget* parent)
    : StoresDocumentForm(transferNoteSettings(
                             QStringLiteral("Item Transfer Note"), QStringLiteral("&Save"),
                             QStringLiteral("You are about to delete current Goods Transfer Note. Do you wish to continue?")),
                         parent),
      rptRep(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmTranItem"));
    buildHeader();
    buildEntryRow();
    fmeDetail->setTitle(QStringLiteral("Transfer Details:"));
    // Both builders must have run by now, because ClearHeader and ClearItemEntry use dtpAson,
    // txtRemark and the two location lists without testing for null. Virtual calls made from this
    // constructor body reach this class's overrides; in the base constructor they would not.
    ClearAll();
    LoadNoteList();
    CancelAction();
    resize(820, 500);
}

void frmTranItem::buildHeader()
{
    TransferNoteHeader header(fmeHeader, headerLayout);
    QGridLayout* grid = header.grid;
    txtGTNNo = header.number;
    dtpGTN = header.date;
    dtpAson = shell::proposedDatePicker(fmeHeader);
    dtpAson->setObjectName(QStringLiteral("dtpAson"));
    cmdPrint = new QPushButton(QStringLiteral("    Print Items  with  Locations"), fmeHeader);
    txtRemark = new QPlainTextEdit(fmeHeader);
    txtRemark->setMaximumHeight(48);
    ui::feedsColumn(txtRemark, QStringLiteral("StockTransfer"), QStringLiteral("remarks"));
    // Takes the number and date boxes as they stand, so both must already have been assigned from
    // the header helper.
    useNoteList(txtGTNNo, dtpGTN, {ParticularNote::numbersOn, ParticularNote::remove});
    header.finish(dbcNote, QStringLiteral("ITN No:"), QStringLiteral("ITN Date:"));
    grid->addWidget(dtpAson, 0, 4);
    grid->addWidget(cmdPrint, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Notes:"), fmeHeader), 1, 0);
    grid->addWidget(txtRemark, 1, 1, 1, 3);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTranItem::cmdPrint_Click);
}

void frmTranItem::buildEntryRow()
{
    dbcPresent = new QComboBox(fmeDetail);
    dbcPresent->setObjectName(QStringLiteral("dbcPresent"));
    // Disabled because the present location follows from the particular: CodeEntered or
    // flxDetail_DblClick puts in its one entry.
    dbcPresent->setEnabled(false);
    dbcToLoc = new QComboBox(fmeDetail);
    dbcToLoc->setObjectName(QStringLiteral("dbcToLoc"));
    // A failure to read the locations is shown and the window is still built; thrown out of here,
    // it would abandon the constructor.
    ui::runShowingFailure(
        [this] {
            for (const auto& [code, name] : ParticularNote::locations(modMain::gcnMain()))
                dbcToLoc->addItem(name, code);
        },
        kTransferNoteWindowTitle);
    txtCode->setMaxLength(4);
    TxtItemName->setReadOnly(true);
    // A line moves exactly one identified particular, so there is no quantity to enter.
    txtQty->hide();
    addEntryColumn(QStringLiteral("ID :"), txtCode, 60);
    addEntryColumn(QStringLiteral("Identification No :"), TxtItemName, 150);
    addEntryColumn(QStringLiteral("Item :"), lblUnit, 200);
    addEntryColumn(QStringLiteral("Present Location :"), dbcPresent, 150);
    addEntryColumn(QStringLiteral("To Location :"), dbcToLoc, 150);
    useAddButton();
    // Seven widths for the seven texts given to insertLine. The last two, the location codes, get
    // width 0, so the user sees names only.
    setLineColumns({62, 152, 202, 152, 152, 0, 0}, {});
    dbcToLoc->installEventFilter(this);
    connect(flxDetail, &QTableWidget::cellDoubleClicked, this, [this] { flxDetail_DblClick(); });
}

void frmTranItem::LockEntry(bool locked)
{
    StoresDocumentForm::LockEntry(locked);
    txtRemark->setReadOnly(locked);
}

void frmTranItem::ClearHeader()
{
    StoresDocumentForm::ClearHeader();
    dtpAson->setDate(shell::proposedDate());
    txtRemark->clear();
}

void frmTranItem::ClearItemEntry()
{
    StoresDocumentForm::ClearItemEntry();
    dbcPresent->clear();
    dbcToLoc->setCurrentIndex(-1);
}

void frmTranItem::SaveNote()
{
    ParticularNoteData note;
    // Read before the save, so that showSavedTransferNumber is told the mode the note was entered
    // in, whatever happens to the mode in between.
    const bool adding = mode() == Adding;
    note.number = numberToSave();
    note.date = dtpGTN->date();
    note.remarks = txtRemark->toPlainText();
    note.lines = typedLines<ParticularLine>();
    setLoaded(ParticularNote::save(modMain::gcnMain(), note));
    showSavedTransferNumber(txtGTNNo, loadedNote(), adding);
}

void frmTranItem::showStoredNote(int number)
{
    // When no note has this number, the window keeps what it shows.
    if (const auto note = ParticularNote::find(modMain::gcnMain(), number))
        showNote(*note);
}

void frmTranItem::showNote(const ParticularNoteData& note)
{
    showNumberAndDate(note.number, note.date);
    txtRemark->setPlainText(note.remarks);
    // Drops the lines of the note shown before; without this the new lines would be added to them.
    flxDetail->setRowCount(0);
    for (const ParticularLine& line : note.lines)
        insertLine(0,
                   {fourDigitCode(line.particularId), line.identifyName, line.itemName, line.fromName, line.toName,
                    QString::number(line.fromLoc), QString::number(line.toLoc)},
                   line);
}

// Looks up the particular typed in txtCode and fills the entry row from it. The result is true on
// every path, including a blank box, a failed lookup and an unknown id.
bool frmTranItem::CodeEntered()
{
    hideItemList();
    const QString typed = txtCode->text().trimmed();
    if (typed.isEmpty()) {
        txtCode->clear();
        return true;
    }
    const std::optional<int> particular = ui::typedIdOf(typed);
    QVector<int> onNote;
    // The particulars already on this note go along with the lookup. They are read from the grid,
    // since unsaved lines are not in the database yet.
    for (const ParticularLine& line : typedLines<ParticularLine>())
        onNote << line.particularId;
    std::optional<FoundParticular> found;
    try {
        if (particular)
            found = ParticularNote::FindParticular(modMain::gcnMain(), *particular, onNote);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTransferNoteWindowTitle);
        return true;
    }
    // Also reached when the typed text is no id, as the lookup is then skipped. Emptying the name
    // and the unit makes cmdAddFlex_Click return early, so nothing of an earlier particular can be
    // added.
    if (!found) {
        TxtItemName->clear();
        lblUnit->clear();
        message(QStringLiteral("Item not found. Verify Item Code!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtCode->selectAll();
        return true;
    }
    {
        // The boxes are rewritten by code here, not by the user, so their change signals are held
        // back until the block ends.
        const QSignalBlocker code(txtCode);
        const QSignalBlocker name(TxtItemName);
        txtCode->setText(fourDigitCode(found->particularId));
        TxtItemName->setText(found->identifyName);
    }
    lblUnit->setText(found->itemName);
    // The list holds one location at a time. Adding to an empty combo box makes the new entry
    // current, which is what cmdAddFlex_Click tests by currentIndex.
    dbcPresent->clear();
    dbcPresent->addItem(found->locationName, found->locationCode);
    dbcToLoc->setFocus();
    return true;
}

void frmTranItem::ItemChosen(const purchasing::ItemRow& item)
{
    // The rows offered come from ParticularNote::particulars, so a chosen code is treated just
    // like a typed particular id.
    txtCode->setText(QString::number(item.code));
    CodeEntered();
}

void frmTranItem::cmdAddFlex_Click()
{
    // An incomplete row is ignored without a message. An index of -1 means that no particular was
    // found or no destination was chosen.
    if (txtCode->text().trimmed().isEmpty() || TxtItemName->text().trimmed().isEmpty() ||
        lblUnit->text().trimmed().isEmpty() || dbcPresent->currentIndex() < 0 || dbcToLoc->currentIndex() < 0)
        return;
    const int from = dbcPresent->currentData().toInt();
    const int to = dbcToLoc->currentData().toInt();
    // Compares codes, not names: from 3 to 3 is refused, while two places with the same name but
    // codes 3 and 5 are accepted.
    if (from == to) {
        ui::MsgBox(QStringLiteral("You cannot Transfer to same location"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Check Location"));
        dbcToLoc->setFocus();
        return;
    }
    const ParticularLine line{txtCode->text().trimmed().toInt(), TxtItemName->text().trimmed(), lblUnit->text().trimmed(),
                              from, dbcPresent->currentText(), to, dbcToLoc->currentText()};
    // The texts are for display; the line passed last is what SaveNote and flxDetail_DblClick get
    // back.
    insertLine(0, {txtCode->text().trimmed(), line.identifyName, line.itemName, line.fromName, line.toName,
                   QString::number(from), QString::number(to)},
               line);
    ClearItemEntry();
    txtCode->setFocus();
}

void frmTranItem::flxDetail_DblClick()
{
    const int row = flxDetail->currentRow();
    // Nothing happens while the details frame is disabled or when no valid row is current.
    if (!fmeDetail->isEnabled() || row < 0 || row >= flxDetail->rowCount())
        return;
    {
        const QSignalBlocker code(txtCode);
        const QSignalBlocker name(TxtItemName);
        txtCode->setText(cell(row, 0).trimmed());
        TxtItemName->setText(cell(row, 1).trimmed());
    }
    lblUnit->setText(cell(row, 2).trimmed());
    dbcPresent->clear();
    // A reference to the line kept for the row, so it must not be used after removeLine.
    const ParticularLine& line = typedLine<ParticularLine>(row);
    dbcPresent->addItem(cell(row, 3).trimmed(), line.fromLoc);
    // findData gives -1 for a location no longer in the list, which leaves the destination
    // unchosen.
    dbcToLoc->setCurrentIndex(dbcToLoc->findData(line.toLoc));
    // Last, because the cells and the line are read up to here. The line is now only in the entry
    // row and must be added again to stay on the note.
    removeLine(row);
}

void frmTranItem::cmdPrint_Click()
{
    db::Database& database = modMain::gcnMain();
    // The report is launched only after the rows for this date have been written; a failure is
    // shown and ends the print.
    if (!ui::runShowingFailure([&] { ParticularNote::InsertIntoTemp(database, dtpAson->date()); }, kTransferNoteWindowTitle))
        return;
    // The same report control serves every print of this window, so it is reset before its file
    // and parameters are set.
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTranItem.rpt")));
    // The English locale keeps the month's name the same on every workstation: the fifth of March
    // starts with "05 Mar".
    rptRep.setParameterField(0, QStringLiteral("dDate;%1;TRUE").arg(QLocale(QLocale::English).toString(
                                                                     dtpAson->date(), QStringLiteral("dd MMM,yyyy"))));
    rptRep.setParameterField(1, QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(database)));
    shell::launchReport(rptRep, kTransferNoteWindowTitle);
}

bool frmTranItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtCode && key->key() == Qt::Key_Down) {
            try {
                showItemList(ParticularNote::particulars(modMain::gcnMain()));
            } catch (const std::exception& error) {
                ui::showFailure(error, kTransferNoteWindowTitle);
            }
            // The Down key is consumed even when the list could not be read, so the box does not
            // handle it as well.
            return true;
        }
        // Enter on the destination, the last field of the row, adds the line, so notes can be
        // typed without the mouse.
        if (watched == dbcToLoc && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            cmdAddFlex_Click();
            return true;
        }
    }
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace stock

#include "moc_transfer_note_window.cpp"
