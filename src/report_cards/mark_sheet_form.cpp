/*
 * Sets up the shared report-card form for the primary, secondary and reception mark sheets.
 * sectionSettings supplies the texts and class list that the base form takes, and sectionFrame the
 * head table and the parts of the window that differ; both switch on the section, so a form needs
 * the two results for the same one. The constructor then adjusts the widgets the base has built.
 * Where there is a maximum-mark box, pressing Enter in it goes through eventFilter to
 * txtMaxMark_KeyPress, which fills the maximum column of every row.
 */
#include "report_cards/mark_sheet_form.h"

#include "platform/ui/message_box.h"
#include "report_cards/mark_sheet_records.h"
#include "report_cards/report_card_lists.h"
#include "report_cards/typed_marks.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

// The mark-sheet frame: the family's base set up for the three sheets.
namespace report_cards {

ReportCardForm::Settings MarkSheetForm::sectionSettings(SheetSection section)
{
    Settings settings;
    // Stands for the primary and secondary sheets; the reception case replaces it below.
    settings.errorTitle = QStringLiteral("EXAM MARKSHEET");
    settings.gradeLetters = {"A", "B", "C", "D", "E", "F", "N", "-"};
    switch (section) {
    case SheetSection::Primary:
        settings.objectName = QStringLiteral("frmPrimaryMark");
        settings.caption = QStringLiteral("Primary Mark Sheet");
        settings.bannerText = QStringLiteral("M A R K   S H E E T");
        // The three sections pass the same level, 2, to the at, above and below queries, so a
        // change of that boundary has to be made in all three cases.
        settings.classList = classesAtLevelQuery(2);
        settings.editTitle = QStringLiteral("EXAM MARKSHEET");
        break;
    case SheetSection::Secondary:
        settings.objectName = QStringLiteral("frmSecondaryMarkSheet");
        settings.caption = QStringLiteral("Secondary Mark Sheet");
        settings.bannerText = QStringLiteral("Secondary Mark Sheet");
        settings.classList = classesAboveLevelQuery(2);
        settings.editTitle = QStringLiteral("Mark Setup");
        break;
    case SheetSection::Reception:
        settings.objectName = QStringLiteral("frmRecp");
        settings.caption = QStringLiteral("Reception Mark Sheet");
        settings.bannerText = QStringLiteral("Reception Mark Sheet");
        settings.classList = classesBelowLevelQuery(2);
        settings.errorTitle = QStringLiteral("RECEPTION MARKSHEET");
        settings.editTitle = QStringLiteral("Mark Setup");
        break;
    }
    return settings;
}

MarkSheetForm::Frame MarkSheetForm::sectionFrame(SheetSection section)
{
    // Each case sets only what departs from Frame's defaults, so a changed default reaches every
    // section that does not name the field.
    Frame frame;
    frame.section = section;
    switch (section) {
    case SheetSection::Primary:
        frame.headTable = QStringLiteral("PrimaryMarkHead");
        break;
    case SheetSection::Secondary:
        frame.headTable = QStringLiteral("SecondaryMarkHeader");
        frame.statusBar = false;
        frame.maxMarkBox = true;
        break;
    case SheetSection::Reception:
        frame.headTable = QStringLiteral("ReceptionMrkHD");
        frame.statusBar = false;
        frame.headingTimer = false;
        break;
    }
    return frame;
}

// Both arguments are moved from here, so the body reads m_frame and settings() and never the
// parameters. The base is constructed first, which is why its widgets can be used below.
MarkSheetForm::MarkSheetForm(Settings settings, Frame frame, QWidget* parent)
    : ReportCardForm(std::move(settings), parent), m_frame(std::move(frame))
{
    cmdOprn.exitButton()->setToolTip(QStringLiteral("Click to Cancel the entry"));
    QPushButton* scoreSheet = addOprnButton(QStringLiteral("&Score Sheet"), QString());
    scoreSheet->setMinimumWidth(scoreSheet->sizeHint().width() + 24);
    connect(scoreSheet, &QPushButton::clicked, this, [this] { PrintReportCard(); });

    sbrMark->setVisible(m_frame.statusBar);
    // With the timer stopped, the heading is given one fixed colour, white.
    if (!m_frame.headingTimer) {
        Timer2->stop();
        QPalette palette = lblZone->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        lblZone->setPalette(palette);
    }
    // Only a frame that asks for the box creates it, so the key handler tests the pointer before
    // using it. Frame1 is the parent of both widgets and deletes them.
    if (m_frame.maxMarkBox) {
        txtMaxMark = new QLineEdit(QStringLiteral("0"), Frame1);
        txtMaxMark->setObjectName(QStringLiteral("txtMaxMark"));
        txtMaxMark->setMaximumWidth(80);
        auto* label = new QLabel(QStringLiteral("Max. Mark :"), Frame1);
        label->setObjectName(QStringLiteral("lblMaxMark"));
        frame1Layout()->addWidget(label, 1, 0);
        frame1Layout()->addWidget(txtMaxMark, 1, 1, Qt::AlignLeft);
        // Lets eventFilter see the box's key presses before the box handles them.
        txtMaxMark->installEventFilter(this);
    }
}

int MarkSheetForm::NewMarkId()
{
    // Stays 0, and is returned so, when nextSheetMarkId throws inside the trap and no id is
    // assigned.
    int id = 0;
    trap([this, &id] { id = nextSheetMarkId(modMain::gcnMain(), m_frame.headTable); });
    return id;
}

bool MarkSheetForm::txtMaxMark_KeyPress(int keyChar)
{
    // 13 is the carriage return code, which eventFilter passes for either Enter key.
    if (keyChar != 13 || !txtMaxMark)
        return false;
    // A negative column means the sheet has no maximum column, and without rows there is nothing
    // to fill.
    const int column = settings().marks.maximum;
    if (column < 0 || sheetRowCount() < 1)
        return false;
    // A text that is no mark is refused, saying why; the rows keep their maximums.
    if (const QString refusal = markRefusal(txtMaxMark->text()); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Mark Setup"));
        return false;
    }
    trap([this, column] {
        // Up to 15 significant digits without trailing zeros: 50 becomes "50" and 12.50 becomes
        // "12.5".
        const QString value = QString::number(typedMark(txtMaxMark->text()), 'g', 15);
        // Every row is overwritten, including one whose maximum was typed separately; the id
        // attached to the cell is read and set again so that only the text changes.
        for (int row = 0; row < sheetRowCount(); ++row)
            setCell(row, column, value, cellId(row, column));
    });
    return false;
}

bool MarkSheetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMaxMark && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            txtMaxMark_KeyPress(13);
        // False lets the box go on to handle the key itself, so ordinary typing still reaches it;
        // the base's filter is not asked about these presses.
        return false;
    }
    return ReportCardForm::eventFilter(watched, event);
}

} // namespace report_cards

#include "moc_mark_sheet_form.cpp"
