/*
 * Lets the user choose a year, class, term, assessment type and subject and edit the topics stored
 * for them in a one-column grid. A new choice reloads the grid, whose rows carry their topic
 * number as item data, 0 for a row not yet saved. mbEditing switches between choosing and editing,
 * and SetEditMode must follow a change of it to bring the controls in line. Typed text waits for
 * Save, while a topic deleted from the popup menu leaves the database at once. Database work runs
 * through trap, which shows a failure and tells the caller whether to go on.
 */
#include "report_cards/topics_covered_window.h"

#include "academic/class_lists.h"
#include "assessment/exam_types.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "report_cards/window_widgets.h"
#include "school_year/academic_year.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "platform/ui/form_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

// The controls must exist before Form_Load fills them, and the size is set before centring so that
// the final size is the one centred.
frmTopicCoverRptCard::frmTopicCoverRptCard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTopicCoverRptCard"));
    setWindowTitle(QStringLiteral("Topics Covered"));
    setModal(true);
    buildControls();
    Form_Load();
    resize(620, 460);
    ui::centerInClientArea(this);
}

void frmTopicCoverRptCard::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(Picture1, QColor(0, 0, 128));
    Label1 = new QLabel(QStringLiteral("Topics Covered"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSize(14);
    heading.setBold(true);
    Label1->setFont(heading);
    auto* bandLayout = new QHBoxLayout(Picture1);
    bandLayout->addWidget(Label1);

    framMainDet = new QFrame(this);
    framMainDet->setObjectName(QStringLiteral("framMainDet"));
    framMainDet->setFrameShape(QFrame::StyledPanel);
    dbcYear = namedSelector("dbcYear", framMainDet, 130);
    dbcClass = namedSelector("dbcClass", framMainDet, 130);
    dbcTerm = namedSelector("dbcTerm", framMainDet, 130);
    dbcExamType = namedSelector("dbcExamType", framMainDet, 130);
    dbcSubjects = namedSelector("dbcSubjects", framMainDet, 130);
    makeFieldLabels(lblFields, {"Year :", "Class :", "Term :", "Exam :", "Subjects :"}, framMainDet);
    auto* choices = new QGridLayout(framMainDet);
    addFieldRow(choices, 0, {{lblFields[0], dbcYear}, {lblFields[1], dbcClass}, {lblFields[2], dbcTerm}});
    addFieldRow(choices, 1, {{lblFields[3], dbcExamType}});
    choices->addWidget(lblFields[4], 1, 2);
    choices->addWidget(dbcSubjects, 1, 3, 1, 3);
    for (int column : {1, 3, 5})
        choices->setColumnStretch(column, 1);

    framTopicDetails = new QFrame(this);
    framTopicDetails->setObjectName(QStringLiteral("framTopicDetails"));
    framTopicDetails->setFrameShape(QFrame::StyledPanel);
    dgdTopicDetails = new QTableWidget(0, 1, framTopicDetails);
    dgdTopicDetails->setObjectName(QStringLiteral("dgdTopicDetails"));
    dgdTopicDetails->setToolTip(QStringLiteral("Topics Covered"));
    dgdTopicDetails->setHorizontalHeaderLabels({QStringLiteral("Topic Description")});
    dgdTopicDetails->horizontalHeader()->setStretchLastSection(true);
    // Row numbers would read as topic numbers, which keep their gaps after a delete.
    dgdTopicDetails->verticalHeader()->setVisible(false);
    dgdTopicDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgdTopicDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    dgdTopicDetails->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    dgdTopicDetails->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* gridLayout = new QVBoxLayout(framTopicDetails);
    gridLayout->addWidget(dgdTopicDetails);

    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuAdd = mnuPop->addAction(QStringLiteral("Add"));
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    mnuDelete = mnuPop->addAction(QStringLiteral("Delete"));
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    auto* tools = new QHBoxLayout(pctToolBtn);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch();
    addGridEditCommands(pctToolBtn, tools);
    cmdClose = ui::appendCommandButton(tools, "cmdClose", QStringLiteral("E&xit"),
                                       QStringLiteral("Click to Cancel the entry"), pctToolBtn);
    tools->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(framMainDet);
    layout->addWidget(framTopicDetails, 1);
    layout->addWidget(pctToolBtn);

    // The subjects offered depend on the year and class, so these lists go through choiceChanged;
    // a new subject has just the topics to reload.
    for (ui::LookupCombo* list : {dbcYear, dbcClass, dbcTerm, dbcExamType})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { choiceChanged(); });
    connect(dbcSubjects, &QComboBox::currentIndexChanged, this, [this] { trap([this] { LoadTopics(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(mnuAdd, &QAction::triggered, this, [this] { mnuAdd_Click(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { mnuDelete_Click(); });
    connect(dgdTopicDetails, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { dgdTopicDetails_MouseDown(position); });
}

void frmTopicCoverRptCard::Form_Load()
{
    msTitle = QStringLiteral("TOPICS COVERED");
    db::Database& database = modMain::gcnMain();
    dbcYear->setSource(database, school_year::AcademicYears::ListQuery());
    dbcClass->setSource(database, academic::classListQuery());
    dbcTerm->setSource(database, school_year::Terms::ListQuery());
    dbcExamType->setSource(database, assessment::ExamTypes::ListQuery());
    dbcSubjects->setSource(database, topicSubjectsQuery());
    // The subject list is left out, as its query needs a year and a class. After a failure here
    // the window still goes on to choosing mode.
    trap([this] {
        for (ui::LookupCombo* list : {dbcYear, dbcClass, dbcTerm, dbcExamType})
            list->refill();
        // Quietly: the lists that follow the year wait for the class.
        const QSignalBlocker quiet(dbcYear);
        shell::selectSignedInYear(*dbcYear);
    });
    mbEditing = false;
    SetEditMode();
}

// True when the work ran through, false when it failed; callers test this before they report
// success or take a row off the grid.
bool frmTopicCoverRptCard::trap(const std::function<void()>& work)
{
    return ui::runShowingFailure(work, msTitle, ui::MsgIcon::Critical);
}

// The choices are locked while the grid is open for typing, so the key cannot change under unsaved
// topics. LoadTopics takes an enabled Save button as the sign of unsaved work, so changing
// mbEditing without this call would mislead it.
void frmTopicCoverRptCard::SetEditMode()
{
    cmdEdit->setEnabled(!mbEditing);
    cmdDelete->setEnabled(!mbEditing);
    cmdClose->setEnabled(!mbEditing);
    cmdSave->setEnabled(mbEditing);
    cmdCancel->setEnabled(mbEditing);
    framTopicDetails->setEnabled(mbEditing);
    framMainDet->setEnabled(!mbEditing);
}

std::optional<TopicListKey> frmTopicCoverRptCard::chosenKey() const
{
    for (const ui::LookupCombo* list : {dbcYear, dbcClass, dbcTerm, dbcExamType, dbcSubjects})
        if (list->currentIndex() < 0)
            return std::nullopt;
    // The values must stand in the order of TopicListKey's fields: all are plain integers, so a
    // swap would compile and name another list.
    TopicListKey key{dbcYear->currentId().toInt(), dbcClass->currentId().toInt(), dbcTerm->currentId().toInt(),
                     dbcExamType->currentId().toInt(), dbcSubjects->currentId().toInt()};
    // The entries as shown go along with the numbers for the check at the start of saveTopicList.
    // The year is not among them.
    key.shown = {ui::chosenEntry(dbcClass, QStringLiteral("Classes")), ui::chosenEntry(dbcTerm, QStringLiteral("Terms")),
                 ui::chosenEntry(dbcExamType, QStringLiteral("ExamTypes")),
                 ui::chosenEntry(dbcSubjects, QStringLiteral("Subjects"))};
    return key;
}

// LoadTopics is called outright because a new term or assessment type may leave the same subject
// chosen, and then the subject list sends no signal of its own.
void frmTopicCoverRptCard::choiceChanged()
{
    trap([this] {
        LoadSubjectList();
        LoadTopics();
    });
}

void frmTopicCoverRptCard::LoadSubjectList()
{
    if (dbcYear->currentIndex() < 0 || dbcClass->currentIndex() < 0)
        return;
    // Year then class, in the order of the placeholders in topicSubjectsQuery, and set before the
    // refill that uses them.
    dbcSubjects->setFilterValues({dbcYear->currentId(), dbcClass->currentId()});
    dbcSubjects->refill();
}

void frmTopicCoverRptCard::LoadTopics()
{
    // Answering No keeps the grid and the edit mode. Save and Cancel switch editing off before
    // they call here, so they do not raise the question.
    if (cmdSave->isEnabled()) {
        if (ui::MsgBox(QStringLiteral("Do you want to cancel the changes made ? "), ui::MsgButtons::YesNo,
                       ui::MsgIcon::Question, msTitle) == ui::MsgAnswer::No)
            return;
        mbEditing = false;
        SetEditMode();
    }
    // Cleared before the key is tested, so an incomplete choice shows an empty grid rather than
    // the topics of the previous one.
    dgdTopicDetails->setRowCount(0);
    m_listId = 0;
    const std::optional<TopicListKey> key = chosenKey();
    if (!key)
        return;
    const QVector<TopicLine> lines = topicLines(modMain::gcnMain(), *key);
    for (const TopicLine& line : lines) {
        // The lines all belong to one list, so each pass sets the same id. It stays 0 when no
        // topic is stored, and then no row carries a number for mnuDelete_Click to act on.
        m_listId = line.topicListId;
        addTopicRow(line.topicNumber, line.description);
    }
}

void frmTopicCoverRptCard::addTopicRow(int topicNumber, const QString& description)
{
    const int row = dgdTopicDetails->rowCount();
    dgdTopicDetails->insertRow(row);
    auto* cell = new QTableWidgetItem(description);
    // The number travels with the item, so cmdSave_Click and mnuDelete_Click can tell a stored
    // topic from a new one.
    cell->setData(TopicNumberRole, topicNumber);
    dgdTopicDetails->setItem(row, 0, cell);
}

void frmTopicCoverRptCard::cmdEdit_Click()
{
    // Tested before editing starts, as the lists are locked from then on and the save needs a full
    // key.
    if (!chosenKey()) {
        ui::MsgBox(QStringLiteral("Please select values in all the drop down before proceeding"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, msTitle);
        return;
    }
    mbEditing = true;
    SetEditMode();
}

void frmTopicCoverRptCard::cmdSave_Click()
{
    if (!mbEditing)
        return;
    const std::optional<TopicListKey> key = chosenKey();
    if (!key)
        return;
    // Leaving the current cell writes what is being typed into the grid.
    dgdTopicDetails->setCurrentIndex(QModelIndex());
    QVector<TopicEntry> entries;
    // Rows are handed over changed or not, in grid order, which is also the order new topics are
    // numbered in. Rows numbered 1 and 3 followed by two new ones become updates of 1 and 3 and
    // inserts as 4 and 5.
    for (int row = 0; row < dgdTopicDetails->rowCount(); ++row) {
        const QTableWidgetItem* cell = dgdTopicDetails->item(row, 0);
        entries.append({cell ? cell->data(TopicNumberRole).toInt() : 0, cell ? cell->text() : QString()});
    }
    const bool saved = trap([&] { saveTopicList(modMain::gcnMain(), *key, entries); });
    // After a failure the window stays in editing with the typed rows, so the save can be tried
    // again.
    if (!saved)
        return;
    // Must come before LoadTopics, which would otherwise ask whether to cancel the changes just
    // saved.
    mbEditing = false;
    SetEditMode();
    // The grid takes the stored numbers, so a second Save adds nothing again.
    trap([this] { LoadTopics(); });
    ui::MsgBox(QStringLiteral("Transaction saved successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               msTitle);
}

void frmTopicCoverRptCard::cmdCancel_Click()
{
    // Typed text is dropped by reading the stored topics again. Topics deleted from the popup menu
    // do not come back, as they are already gone from the database.
    mbEditing = false;
    SetEditMode();
    trap([this] { LoadTopics(); });
}

void frmTopicCoverRptCard::cmdDelete_Click()
{
    if (mbEditing)
        return;
    if (ui::MsgBox(QStringLiteral("You are about to delete the details. Do you want to proceed?"),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, msTitle) != ui::MsgAnswer::Yes)
        return;
    const std::optional<TopicListKey> key = chosenKey();
    if (!key) {
        ui::MsgBox(QStringLiteral("Please select values in all the drop down before proceeding"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, msTitle);
        return;
    }
    // On a refusal or failure the grid is left as it stands, still showing the topics.
    if (!trap([&] { deleteTopicList(modMain::gcnMain(), *key); }))
        return;
    ui::MsgBox(QStringLiteral("Data deleted"), ui::MsgButtons::Ok, ui::MsgIcon::Information, msTitle);
    trap([this] { LoadTopics(); });
}

void frmTopicCoverRptCard::cmdClose_Click()
{
    reject();
}

void frmTopicCoverRptCard::dgdTopicDetails_MouseDown(const QPoint& position)
{
    // The frame is enabled just while editing, so the menu opens only then. The position comes in
    // viewport coordinates, hence the mapping through the viewport rather than the table.
    if (framTopicDetails->isEnabled())
        ui::runPopupMenu(mnuPop, dgdTopicDetails->viewport()->mapToGlobal(position));
}

void frmTopicCoverRptCard::mnuAdd_Click()
{
    if (!mbEditing)
        return;
    // Number 0 marks the row as new, so Save inserts it instead of looking for a stored topic to
    // update.
    addTopicRow(0, QString());
    const int row = dgdTopicDetails->rowCount() - 1;
    dgdTopicDetails->setCurrentCell(row, 0);
    dgdTopicDetails->editItem(dgdTopicDetails->item(row, 0));
}

void frmTopicCoverRptCard::mnuDelete_Click()
{
    const int row = dgdTopicDetails->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? dgdTopicDetails->item(row, 0) : nullptr;
    const int topicNumber = cell ? cell->data(TopicNumberRole).toInt() : 0;
    // Covers no current row, a row without an item and a new row still numbered 0, for which there
    // is nothing stored to delete.
    if (topicNumber == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to delete the Topic \n\r") + cell->text(), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, msTitle) != ui::MsgAnswer::Yes)
        return;
    // Runs in its own transaction without waiting for Save. The row goes only after the database
    // has agreed, so a topic that a report card records stays visible.
    if (trap([this, topicNumber] { deleteTopic(modMain::gcnMain(), m_listId, topicNumber); }))
        dgdTopicDetails->removeRow(row);
}

} // namespace report_cards

#include "moc_topics_covered_window.cpp"
