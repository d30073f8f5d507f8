/*
 * Runs the entry window for reception mark sheets on top of ReportCardForm, leaving storage to
 * reception_mark_sheet and printing to report_card_print. The picks for class, division, term,
 * student and assessment type form a ReportCardKey. Loading turns the sheet stored under that key
 * into texts and grid rows, and UpdateRecord turns them back into one saveReceptionSheet call. A
 * topic's id travels with its grid cell from load or entry to save, so the row does not depend on
 * the topic's name. Database work runs inside trap, and the entry frames stay disabled until
 * StartEdit succeeds.
 */
#include "report_cards/reception_mark_window.h"

#include "assessment/reception_topics.h"
#include "platform/report/report_control.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/mark_sheet_settings.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/report_card_print.h"
#include "report_cards/window_widgets.h"
#include "shell/mod_main.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace report_cards {

namespace {

const QString kReceptionMarkWindowTitle = QStringLiteral("RECEPTION MARKSHEET");
// One pixel is 15 twips at 96 dots per inch, as an inch holds 1440 twips.
constexpr int kTwipsPerPixelReceptionMarkWindow = 15;

// Evaluated as an argument of the base constructor, before frmRecp's own members are set, so it
// may use nothing of the form. The assignments replace values markSheetSettings has filled in and
// must follow that call.
ReportCardForm::Settings receptionSettings()
{
    ReportCardForm::Settings settings = markSheetSettings(SheetSection::Reception);
    settings.columnWidths = {3000, -1};
    settings.nameColumn = frmRecp::TopicColumn;
    settings.clientTwips = {12600, 10200};
    settings.studentList = receptionSheetStudentsQuery();
    settings.cancelWhileBrowsing = true;
    return settings;
}

// MsgBox returns an answer, so the focus moves to the faulty control after the user has closed the
// message.
void refuse(const QString& text, QWidget* focus)
{
    ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, kReceptionMarkWindowTitle);
    focus->setFocus();
}

} // namespace

// buildReceptionControls has to run before Form_Load: overrides such as setFlexHeading and
// SetEditButtons use flexRecp and cmdDelete, which are null until then.
frmRecp::frmRecp(QWidget* parent)
    : ReportCardForm(receptionSettings(), parent)
{
    addScoreSheetButton();
    buildReceptionControls();
    Form_Load();
    trap([this] { dcbSubTopic->refill(); });
    // Filling a combo box can select its first entry, so the choice is dropped after the refill.
    // With index -1 currentText is empty, and cmdAddFlex_Click refuses until a topic is picked.
    dcbSubTopic->setCurrentIndex(-1);
}

// Adds the reception widgets to the form the base class has built, reusing its subject selector
// and grid under new names. The connections come last, when the widgets they name exist.
void frmRecp::buildReceptionControls()
{
    db::Database& database = modMain::gcnMain();
    // Both pointers name one widget, so picking a student arrives in dbcSubject_Click, and a
    // change made through either pointer shows in the other.
    dbcStudent = dbcSubject;
    dbcStudent->setObjectName(QStringLiteral("dbcStudent"));
    // Pupils of one name are told apart by their admission numbers.
    dbcStudent->showIdWithName();
    flexRecp = flxGrid;
    flexRecp->setObjectName(QStringLiteral("flexRecp"));
    flexRecp->setWordWrap(true);

    txtClsTeacher = namedWidget<QLineEdit>("txtClsTeacher", Frame1);
    txtClsTeacher->setReadOnly(true);
    frame1Layout()->addWidget(namedWidget<QLabel>("lblFields_6", QStringLiteral("Class Teacher :"), Frame1), 1, 0);
    frame1Layout()->addWidget(txtClsTeacher, 1, 1);

    // The topic entry stands over the grid, in one frame with it.
    framSubTopic = new QGroupBox(this);
    framSubTopic->setObjectName(QStringLiteral("framSubTopic"));
    dcbSubTopic = namedWidget<ui::LookupCombo>("dcbSubTopic", framSubTopic);
    dcbSubTopic->setSource(database, assessment::ReceptionTopics::ListQuery());
    dcbSubTopic->refillOn({QStringLiteral("RecpMstr")});
    dcbSubTopic->setMinimumWidth(180);
    txtDesc = namedWidget<QPlainTextEdit>("txtDesc", framSubTopic);
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for two lines of text plus 12 pixels: a line spacing of 15 gives a height of 42.
    txtDesc->setFixedHeight(txtDesc->fontMetrics().lineSpacing() * 2 + 12);
    cmdAddFlex = ui::makeAddBelowButton(framSubTopic);
    cmdAddFlex->setObjectName(QStringLiteral("cmdAddFlex_0"));
    // The frame first takes the grid's place in the form's layout; adding the grid to the frame's
    // own layout below then makes it a child of the frame. The other way round, the form's layout
    // would no longer hold the grid to be replaced.
    layout()->replaceWidget(flxGrid, framSubTopic);
    auto* topics = new QGridLayout(framSubTopic);
    topics->addWidget(namedWidget<QLabel>("lblFields_7", QStringLiteral("Subject/ Topic"), framSubTopic), 0, 0);
    topics->addWidget(namedWidget<QLabel>("lblFields_8", QStringLiteral("Description"), framSubTopic), 0, 1);
    topics->addWidget(dcbSubTopic, 1, 0, Qt::AlignTop);
    topics->addWidget(txtDesc, 1, 1);
    topics->addWidget(cmdAddFlex, 1, 2, Qt::AlignBottom);
    topics->addWidget(flexRecp, 2, 0, 1, 3);
    topics->setColumnStretch(1, 1);
    topics->setRowStretch(2, 1);
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        main->setStretchFactor(framSubTopic, 1);

    framGeneral = new QGroupBox(this);
    framGeneral->setObjectName(QStringLiteral("framGeneral"));
    txtGenComments = namedWidget<QPlainTextEdit>("txtGenComments", framGeneral);
    txtGenComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGenComments->setFixedHeight(txtGenComments->fontMetrics().lineSpacing() * 3 + 12);
    txtYrsRep = namedWidget<QLineEdit>("txtYrsRep", framGeneral);
    txtOtherDetails = namedWidget<QLineEdit>("txtOtherDetails", framGeneral);
    auto* general = new QGridLayout(framGeneral);
    general->addWidget(namedWidget<QLabel>("lblFields_9", QStringLiteral("General Comments"), framGeneral), 0, 0, Qt::AlignTop);
    general->addWidget(txtGenComments, 0, 1);
    general->addWidget(namedWidget<QLabel>("lblFields_10", QStringLiteral("Early Years Report for "), framGeneral), 1, 0);
    general->addWidget(txtYrsRep, 1, 1);
    general->addWidget(namedWidget<QLabel>("lblFields_11", QStringLiteral("Other Details"), framGeneral), 2, 0);
    general->addWidget(txtOtherDetails, 2, 1);
    belowGrid()->addWidget(framGeneral);
    // Disabling a frame disables its children too, so the grid, now inside framSubTopic, is locked
    // together with the topic entry until StartEdit.
    framSubTopic->setEnabled(false);
    framGeneral->setEnabled(false);

    QPushButton* emptySheet = addOprnButton(QStringLiteral("&Empty Sheet"), QString());
    connect(emptySheet, &QPushButton::clicked, this, [this] { PrintEmptyReport(); });
    auto* buttonRow = qobject_cast<QBoxLayout*>(pctToolBtn->layout());
    cmdNew = namedWidget<QPushButton>("cmdNew", pctToolBtn);
    cmdNew->setText(QStringLiteral("&New"));
    cmdNew->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdDelete = namedWidget<QPushButton>("cmdDelete", pctToolBtn);
    cmdDelete->setText(QStringLiteral("&Delete"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    // Before the stretch that closes the row.
    buttonRow->insertWidget(buttonRow->count() - 1, cmdNew);
    // count() has grown by one with cmdNew, so Delete lands to its right. With six items in the
    // row, New goes in at index 5 and Delete at index 6, and the stretch stays last.
    buttonRow->insertWidget(buttonRow->count() - 1, cmdDelete);

    // The activated signal comes from the user's picks, not from setCurrentIndex or a refill, so a
    // change made by code does not clear the description.
    connect(dcbSubTopic, &QComboBox::activated, this, [this] { dcbSubTopic_Click(); });
    connect(cmdAddFlex, &QPushButton::clicked, this, [this] { cmdAddFlex_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { StartEdit(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

// Used to look a sheet up for loading and printing. The callers run it inside trap, since the term
// check goes to the database.
std::optional<ReportCardKey> frmRecp::chosenSheetKey() const
{
    if (!isChosen(dbcClass) || !isChosen(dbcDivision) || !isChosen(dbcStudent) || !isChosen(dbcExamType))
        return std::nullopt;
    // The term is checked by its name within the signed-in year; a name that is no term of that
    // year counts as nothing chosen. The id found here serves as a test, and the key itself comes
    // from chosenCardKey.
    const std::optional<int> term = termIdInYear(modMain::gcnMain(), dbcTerm->currentText(), modMain::gnYearId);
    if (!term)
        return std::nullopt;
    ReportCardKey key = chosenCardKey();
    // Sheets are stored with the division trimmed, so "A " and "A" must lead to the same sheet.
    key.division = key.division.trimmed();
    return key;
}

// The entry is reset first; an assessment type that is already chosen is then picked again, so
// that it applies to the new division.
void frmRecp::dbcDivision_Click()
{
    ResetEntry();
    if (isChosen(dbcExamType))
        dbcExamType_Click();
}

// The pick of a student. The class teacher is looked up in a trap of its own, apart from loading
// the sheet; when no teacher is found the box keeps its text.
void frmRecp::dbcSubject_Click()
{
    if (dbcStudent->currentText().trimmed().isEmpty())
        return;
    trap([this] {
        if (const std::optional<QString> teacher = receptionClassTeacher(
                modMain::gcnMain(), chosenClassId(), chosenDivision(), modMain::gnYearId))
            txtClsTeacher->setText(*teacher);
    });
    LoadStudentSheet();
}

// A description typed for the previous topic must not be added under the new one. Picking the same
// topic again clears it too.
void frmRecp::dcbSubTopic_Click()
{
    if (!dcbSubTopic->currentText().trimmed().isEmpty())
        txtDesc->clear();
}

void frmRecp::cmdAddFlex_Click()
{
    if (dcbSubTopic->currentText().isEmpty()) {
        refuse(QStringLiteral("Subject / Topic can't be blank"), dcbSubTopic);
        return;
    }
    if (txtDesc->toPlainText().isEmpty()) {
        refuse(QStringLiteral("Description can't be blank"), txtDesc);
        return;
    }
    const QString topic = dcbSubTopic->currentText().trimmed();
    // The heading counts as a row, as the topic names do: exactly, case kept.
    const QTableWidgetItem* heading = flexRecp->horizontalHeaderItem(TopicColumn);
    bool shown = heading && heading->text() == topic;
    for (int row = 0; row < sheetRowCount() && !shown; ++row)
        shown = cellText(row, TopicColumn) == topic;
    if (shown) {
        ui::MsgBox(QStringLiteral("Subject/ Topic already exist in the grid"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   kReceptionMarkWindowTitle);
        return;
    }
    // An entry without an id gives 0 here, and saveReceptionSheet then finds the topic by its
    // name.
    appendTopicRow(topic, txtDesc->toPlainText().trimmed(), dcbSubTopic->currentId().toInt());
}

void frmRecp::appendTopicRow(const QString& topic, const QString& comment, int topicId)
{
    const int row = appendSheetRow();
    // The row keeps its topic's id: its save names that topic, even renamed.
    setCell(row, TopicColumn, topic, topicId);
    setCell(row, CommentColumn, comment);
}

// The base class decides whether editing begins. If mbEditing is still false afterwards, the
// frames stay disabled.
void frmRecp::StartEdit()
{
    ReportCardForm::StartEdit();
    if (!mbEditing)
        return;
    framSubTopic->setEnabled(true);
    framGeneral->setEnabled(true);
}

// The base class sets its buttons first and would otherwise overrule the two lines after it: Exit
// stays enabled in each mode, and Delete is enabled when no entry is under way.
void frmRecp::SetEditButtons(ui::EntryMode mode)
{
    ReportCardForm::SetEditButtons(mode);
    cmdOprn.exitButton()->setEnabled(true);
    cmdDelete->setEnabled(!ui::isEntering(mode));
}

// The two columns match TopicColumn (0) and CommentColumn (1). The first label is also compared
// with new topics in cmdAddFlex_Click, so a topic spelled like it is refused.
void frmRecp::setFlexHeading()
{
    flexRecp->setColumnCount(2);
    flexRecp->setHorizontalHeaderLabels({QStringLiteral("Subject/ Topic"), QStringLiteral("Comments")});
}

// The students come first, because LoadSheet builds its key from the student selector that
// LoadStudents refills.
void frmRecp::LoadExamDetails()
{
    LoadStudents();
    LoadSheet();
}

void frmRecp::LoadStudents()
{
    if (!isChosen(dbcExamType))
        return;
    trap([this] {
        // The values go in the order of the placeholders in receptionSheetStudentsQuery: year,
        // class, division. They must be set before the refill that uses them.
        dbcStudent->setFilterValues({modMain::gnYearId, chosenClassId(), chosenDivision().trimmed()});
        dbcStudent->refill();
    });
}

// Shows the sheet with its rows by topic id, and takes the class teacher from the sheet itself.
// Without a complete key or a stored sheet it returns before ResetGrid and leaves the screen as it
// stands.
void frmRecp::LoadSheet()
{
    if (!isChosen(dbcExamType))
        return;
    trap([this] {
        const std::optional<ReportCardKey> key = chosenSheetKey();
        if (!key)
            return;
        const std::optional<ReceptionSheet> sheet = findReceptionSheetByTopic(modMain::gcnMain(), *key);
        if (!sheet)
            return;
        ResetGrid();
        if (sheet->rows.isEmpty())
            return;
        txtGenComments->setPlainText(sheet->texts.generalComments);
        txtYrsRep->setText(sheet->texts.yearsReport);
        txtOtherDetails->setText(sheet->texts.otherDetails);
        txtClsTeacher->setText(sheet->texts.classTeacher);
        for (const ReceptionTopicComment& row : sheet->rows) {
            appendTopicRow(row.topic, row.comment, row.topicId);
            // The height applies to the row just appended: 1000 twips / 15 is 66 pixels in whole
            // numbers.
            flexRecp->setRowHeight(sheetRowCount() - 1, 1000 / kTwipsPerPixelReceptionMarkWindow);
        }
    });
}

// Shows the sheet with its rows in saved order. The class teacher is not taken from the sheet, so
// the name dbcSubject_Click looked up stands.
void frmRecp::LoadStudentSheet()
{
    trap([this] {
        const std::optional<ReportCardKey> key = chosenSheetKey();
        const std::optional<ReceptionSheet> sheet =
            key ? findReceptionSheet(modMain::gcnMain(), *key) : std::optional<ReceptionSheet>();
        if (sheet) {
            txtGenComments->setPlainText(sheet->texts.generalComments);
            txtOtherDetails->setText(sheet->texts.otherDetails);
            txtYrsRep->setText(sheet->texts.yearsReport);
        }
        // The sheet has been read by now, so a read that throws leaves the old rows on screen. The
        // grid is emptied even when no sheet is stored, so one student's rows do not stay under
        // another.
        ResetGrid();
        if (sheet)
            for (const ReceptionTopicComment& row : sheet->rows)
                appendTopicRow(row.topic, row.comment, row.topicId);
    });
}

// Reports the first blank entry in table order and moves the focus there. With both the class
// teacher and the division blank, the message is about the class teacher alone.
bool frmRecp::CheckSheet()
{
    const struct {
        bool blank;
        const char* message;
        QWidget* control;
    } checks[] = {
        {txtClsTeacher->text().trimmed().isEmpty(), "Class Teacher cannot be blank", txtClsTeacher},
        {txtGenComments->toPlainText().trimmed().isEmpty(), "General Comments cannot be blank", txtGenComments},
        {txtYrsRep->text().trimmed().isEmpty(), "Early Years Report for cannot be blank", txtYrsRep},
        {txtOtherDetails->text().trimmed().isEmpty(), "Other Details cannot be blank", txtOtherDetails},
        {!isChosen(dbcClass), "Class cannot be blank", dbcClass},
        {!isChosen(dbcDivision), "Division cannot be blank", dbcDivision},
        {!isChosen(dbcTerm), "Term cannot be blank", dbcTerm},
        {!isChosen(dbcStudent), "Student cannot be blank", dbcStudent},
        {!isChosen(dbcExamType), "Exam Type cannot be blank", dbcExamType},
    };
    for (const auto& check : checks) {
        if (check.blank) {
            refuse(QLatin1String(check.message), check.control);
            return false;
        }
    }
    return true;
}

void frmRecp::UpdateRecord()
{
    if (!CheckSheet())
        return;
    trap([this] {
        ReceptionSheetTexts texts;
        texts.generalComments = txtGenComments->toPlainText();
        texts.yearsReport = txtYrsRep->text();
        texts.otherDetails = txtOtherDetails->text();
        texts.classTeacher = txtClsTeacher->text();
        QVector<ReceptionTopicComment> rows;
        // Rows go in grid order, which saveReceptionSheet numbers from 1: topics 7 and 3, shown in
        // that order, are stored as rows 1 and 2.
        for (int row = 0; row < sheetRowCount(); ++row)
            rows.append({cellText(row, TopicColumn), cellText(row, CommentColumn), cellId(row, TopicColumn).toInt()});
        ReportCardKey key = chosenCardKey();
        key.division = key.division.trimmed();
        // A refused or failed save throws here and skips the rest, so the success message does not
        // appear and the frames stay open with what was typed.
        saveReceptionSheet(modMain::gcnMain(), key, texts, rows);
        ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kReceptionMarkWindowTitle);
        cmdOprn.editButton()->setEnabled(true);
        cmdOprn.saveButton()->setEnabled(false);
        cmdOprn.cancelButton()->setEnabled(false);
        cmdDelete->setEnabled(true);
        framGeneral->setEnabled(false);
        framSubTopic->setEnabled(false);
    });
}

void frmRecp::cmdDelete_Click()
{
    if (!CheckSheet())
        return;
    // The whole sheet goes, its rows with it: only when the user says so.
    if (ui::MsgBox(QStringLiteral("Do you want to delete the mark sheet of %1?").arg(dbcStudent->currentText()),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, kReceptionMarkWindowTitle)
        != ui::MsgAnswer::Yes)
        return;
    DeleteSheet();
}

// Relies on the caller having passed CheckSheet, as cmdDelete_Click does, because chosenCardKey is
// used without testing the picks here.
void frmRecp::DeleteSheet()
{
    trap([this] {
        ReportCardKey key = chosenCardKey();
        key.division = key.division.trimmed();
        deleteReceptionSheet(modMain::gcnMain(), key);
    });
}

void frmRecp::PrintReportCard()
{
    std::optional<ReportCardKey> key;
    // The key is kept outside the trap so that two cases stay apart: a failed lookup prints
    // nothing, while an incomplete choice goes on with an empty key.
    if (!trap([this, &key] { key = chosenSheetKey(); }))
        return;
    // Nothing chosen: the work row stays empty and the report prints empty.
    ReportCardKey printed;
    printed.yearId = modMain::gnYearId;
    PrintReceptionReport(*rptMark, key.value_or(printed));
}

void frmRecp::PrintEmptyReport()
{
    PrintReceptionEmptyReport(*rptMark);
}

void frmRecp::clearEntryTexts()
{
    txtGenComments->clear();
}

// Empties the four boxes beside the grid and the topic description; the grid rows and the picked
// topic are not touched here.
void frmRecp::clearSheetTexts()
{
    for (QLineEdit* box : {txtClsTeacher, txtYrsRep, txtOtherDetails})
        box->clear();
    txtGenComments->clear();
    txtDesc->clear();
}

} // namespace report_cards

#include "moc_reception_mark_window.cpp"
