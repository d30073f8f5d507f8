/*
 * Lets the user pick one student's secondary report card by class, division, term, exam and
 * student, then shows, edits, saves and prints it. Each completed choice runs LoadSubjects, which
 * rebuilds the grid from the class's subjects, and then LoadReportCard, which fills in the stored
 * values and so must come second. The grid's cell texts are the working copy: while mbEditing is
 * set, two combo boxes laid over the current cell write into them, and SaveReportCard reads them
 * back through gridEntries. Database work goes through trap, which shows a failure under the
 * window's title. Rows taken out by hand are gathered in m_takenOutLines and reach the database
 * only with a save.
 */
#include "report_cards/sec_new_report_card_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "platform/report/report_control.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "report_cards/report_card_print.h"
#include "report_cards/report_card_banner.h"
#include "report_cards/sec_new_report_card.h"
#include "report_cards/sec_new_shown_card.h"
#include "report_cards/sec_report_work_habit_window.h"
#include "report_cards/stored_sheet_lists.h"
#include "report_cards/topics_covered.h"
#include "report_cards/window_widgets.h"
#include "school_year/terms.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/typed_number.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

// The widths and the window size are written in twips and divided by this as whole numbers: 3000
// twips give 200 pixels, and 1000 give 66.
constexpr int kTwipsPerPixelSecNewReportCardWindow = 15;
// The item data role under which setCell keeps a cell's id beside its text.
constexpr int kIdRole = Qt::UserRole;

// A grid laid out as its column widths in twips give it: 0 hides a column,
// -1 stretches it over what is left.
QTableWidget* makeGrid(const char* name, const QStringList& headings, const QVector<int>& twips, QWidget* parent)
{
    // A grid may be made with no headings at all, as both grids of this window are; their columns
    // then come from SetSubjectGridHeading and SetTopicGridHeading.
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    // Cells are never typed into directly; while the card is edited, the overlay lists are what
    // change them.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    for (int column = 0; column < int(twips.size()); ++column) {
        if (twips.at(column) == 0) {
            grid->setColumnHidden(column, true);
        } else if (twips.at(column) < 0) {
            grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            grid->setColumnWidth(column, twips.at(column) / kTwipsPerPixelSecNewReportCardWindow);
        }
    }
    return grid;
}

// The id an id cell's whole text holds; 0 for none (an empty teacher cell).
int secNewCardIdIn(const QString& text)
{
    return ui::typedIdOf(text).value_or(0);
}

} // namespace

// The order matters here: msTitle is set before the first trap, which shows it, and buildControls
// runs before the heading and button methods, which use the widgets it makes. Division, student
// and grade lists are not filled yet, since they depend on a class or division still to be picked.
frmSecNewRpt::frmSecNewRpt(QWidget* parent)
    : QWidget(parent), rptMark(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    setObjectName(QStringLiteral("frmSecNewRpt"));
    setWindowTitle(QStringLiteral("Secondary Report Card"));
    msTitle = QStringLiteral("SECONDARY REPORT CARD");
    buildControls();
    SetSubjectGridHeading();
    SetTopicGridHeading();
    SetButtons();
    // The class, term, assessment-type and comment lists are filled once; the
    // assessment types gone under an earlier release are listed with a class.
    dbcExamType->setFilterValues({modMain::gnYearId, 0});
    // One trap covers the four refills, so a failure in one shows a single message and leaves the
    // lists after it unfilled.
    trap([this] {
        dbcClass->refill();
        dbcTerm->refill();
        dbcExamType->refill();
        cmbCell->refill();
    });
    // 11900 by 9000 twips come to 793 by 600 pixels.
    resize(11900 / kTwipsPerPixelSecNewReportCardWindow, 9000 / kTwipsPerPixelSecNewReportCardWindow);
}

// Defined here, where report_control.h is included, because the unique_ptr needs the complete
// ReportControl type to delete it.
frmSecNewRpt::~frmSecNewRpt() = default;

// Makes the widgets, gives each list its query and connects the signals. It fills no list; the
// constructor does that afterwards, so the connections made here are already in place for the
// first refill.
void frmSecNewRpt::buildControls()
{
    db::Database& database = modMain::gcnMain();

    picHeader = makeReportCardBanner(this, QStringLiteral("REPORT CARD"), lblZone);

    auto* choices = new QGroupBox(this);
    choices->setObjectName(QStringLiteral("Frame1"));
    dbcClass = namedSelector("dbcClass", choices, 120);
    dbcClass->setSource(database, academic::classListQuery());
    dbcDivision = namedSelector("dbcDivision", choices, 60);
    dbcDivision->setSource(database, sheetDivisionsQuery(secNewCardHeadTable()), 0, 1);
    dbcTerm = namedSelector("dbcTerm", choices, 120);
    dbcTerm->setSource(database, school_year::Terms::ListQuery());
    dbcExamType = namedSelector("dbcExamType", choices, 160);
    dbcExamType->setSource(database, sheetExamTypesQuery(secNewCardHeadTable()));
    keepEntriesWhole(dbcDivision);
    keepEntriesWhole(dbcExamType);
    dbcStudent = namedSelector("dbcStudent", choices, 240);
    dbcStudent->showIdWithName();
    dbcStudent->setWordsColumn(2);
    dbcStudent->setSource(database, sheetStudentsQuery(secNewCardHeadTable()), 0, 1);
    lblEmptyLists = namedWidget<QLabel>("lblEmptyLists", choices);
    lblEmptyLists->setWordWrap(true);
    lblEmptyLists->hide();
    auto* choiceLayout = new QGridLayout(choices);
    const auto addChoice = [&](int row, int column, const QString& label, QWidget* selector, int span = 1) {
        choiceLayout->addWidget(new QLabel(label, choices), row, column);
        choiceLayout->addWidget(selector, row, column + 1, 1, span);
    };
    addChoice(0, 0, QStringLiteral("Class :"), dbcClass);
    addChoice(0, 2, QStringLiteral("Division :"), dbcDivision);
    addChoice(0, 4, QStringLiteral("Term :"), dbcTerm);
    addChoice(1, 0, QStringLiteral("Exam :"), dbcExamType);
    addChoice(1, 2, QStringLiteral("Student :"), dbcStudent, 3);
    choiceLayout->addWidget(lblEmptyLists, 2, 0, 1, 6);
    choiceLayout->setColumnStretch(5, 1);

    flxGrid = makeGrid("flxGrid", {}, {}, this);
    // The Delete key pressed in the grid reaches eventFilter through this, which is how a gone
    // subject's row is taken out.
    flxGrid->installEventFilter(this);
    // Both overlay lists are children of the grid's viewport, so placeOverlay can use the cell's
    // rectangle as it is and the list is clipped to the grid's visible area.
    cmbGrade = new ui::LookupCombo(flxGrid->viewport());
    cmbGrade->setObjectName(QStringLiteral("cmbGrade"));
    cmbGrade->setSource(database, secNewGradeLettersQuery(), 0, 1);
    cmbGrade->hide();
    cmbCell = new ui::LookupCombo(flxGrid->viewport());
    cmbCell->setObjectName(QStringLiteral("cmbCell"));
    cmbCell->setSource(database, commentListQuery());
    cmbCell->hide();

    fraTopics = new QGroupBox(QStringLiteral("Topics Covered"), this);
    fraTopics->setObjectName(QStringLiteral("fraTopics"));
    msfGridTopicCovered = makeGrid("msfGridTopicCovered", {}, {}, fraTopics);
    (new QVBoxLayout(fraTopics))->addWidget(msfGridTopicCovered);
    fraComment = new QGroupBox(QStringLiteral("Class Teacher Comments"), this);
    fraComment->setObjectName(QStringLiteral("fraComment"));
    txtClsTeachComment = new QPlainTextEdit(fraComment);
    txtClsTeachComment->setObjectName(QStringLiteral("txtClsTeachComment"));
    (new QVBoxLayout(fraComment))->addWidget(txtClsTeachComment);
    auto* lower = new QHBoxLayout;
    lower->addWidget(fraTopics, 1);
    lower->addWidget(fraComment, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pctToolBtn"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    cmdEdit = namedWidget<QPushButton>("cmdEdit", QStringLiteral("&Edit"), buttons);
    cmdEdit->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogDetailedView));
    cmdSave = namedWidget<QPushButton>("cmdSave", QStringLiteral("&Save"), buttons);
    cmdSave->setIcon(ui::standardIcon(style(), QStyle::SP_DialogSaveButton));
    cmdCancel = namedWidget<QPushButton>("cmdCancel", QStringLiteral("&Cancel"), buttons);
    cmdCancel->setIcon(ui::standardIcon(style(), QStyle::SP_DialogCancelButton));
    cmdExit = namedWidget<QPushButton>("cmdExit", QStringLiteral("E&xit"), buttons);
    cmdExit->setIcon(ui::standardIcon(style(), QStyle::SP_DialogCloseButton));
    cmdWrkHabits = namedWidget<QPushButton>("cmdWrkHabits", QStringLiteral("Work Habits"), buttons);
    cmdScoreSheet = namedWidget<QPushButton>("cmdScoreSheet", QStringLiteral("&Score Sheet"), buttons);
    cmdLastYrScoreSheet = namedWidget<QPushButton>("cmdLastYrScoreSheet", QStringLiteral("&Score Sheet (Last Year)"), buttons);
    for (QPushButton* button : {cmdEdit, cmdSave, cmdCancel, cmdExit, cmdWrkHabits, cmdScoreSheet, cmdLastYrScoreSheet})
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picHeader);
    layout->addWidget(choices);
    // The grid and the lower boxes share the spare height 3 to 2.
    layout->addWidget(flxGrid, 3);
    layout->addLayout(lower, 2);
    layout->addWidget(buttons);

    dbcClass->refillOn({QStringLiteral("Classes")});
    dbcTerm->refillOn({QStringLiteral("Terms")});
    dbcExamType->refillOn({QStringLiteral("ExamTypes")});
    cmbCell->refillOn({QStringLiteral("Comments")});
    // The grades of the chosen class's level, as Set Grader keeps them.
    cmbGrade->refillOn({QStringLiteral("ExamGrade"), QStringLiteral("Classes")});
    // The notes depend on whether these three lists are empty, so they are worked out again after
    // each refill, including the one that follows a change of class.
    for (ui::LookupCombo* list : {dbcExamType, cmbGrade, cmbCell})
        connect(list, &ui::LookupCombo::refilled, this, [this] { showEmptyLists(); });

    // QComboBox::activated is sent only for a pick by the user. Refilling a list or setting its
    // index in code therefore does not start a reload of the card or write into a cell.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    connect(dbcDivision, &QComboBox::activated, this, [this] { dbcDivision_Click(); });
    connect(dbcStudent, &QComboBox::activated, this, [this] { dbcStudent_Click(); });
    connect(dbcTerm, &QComboBox::activated, this, [this] { dbcTerm_Click(); });
    connect(dbcExamType, &QComboBox::activated, this, [this] { dbcExamType_Click(); });
    // Topics belong to a subject, so they are read again only when the row changes; moving from
    // grade to target in one row keeps them. The overlay follows every change of cell.
    connect(flxGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            flxGrid_RowColChange();
        flxGrid_EnterCell();
    });
    connect(cmbGrade, &QComboBox::activated, this, [this] { cmbGrade_Click(); });
    connect(cmbCell, &QComboBox::activated, this, [this] { cmbCell_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdWrkHabits, &QPushButton::clicked, this, [this] { cmdWrkHabits_Click(); });
    connect(cmdScoreSheet, &QPushButton::clicked, this, [this] { cmdScoreSheet_Click(); });
    // "&Score Sheet (Last Year)" has no action.
}

// Builds one line per empty list and hides the label when there is nothing to say. An empty grade
// list counts only once a class is picked, because until then it has not been filled for any
// level.
void frmSecNewRpt::showEmptyLists()
{
    QStringList notes;
    if (dbcExamType->count() == 0)
        notes << QStringLiteral("No assessment type is set up: the Exam list is filled in Setup, Assessment Types.");
    if (dbcClass->currentIndex() >= 0 && cmbGrade->count() == 0)
        notes << QStringLiteral("No grade is set up for the level of %1: the Ach. Grade and Target lists are filled "
                                "in Setup, Set Grader.")
                     .arg(dbcClass->currentText());
    if (cmbCell->count() == 0)
        notes << QStringLiteral("No comment is set up: the Comments list is filled in Setup, Comments.");
    lblEmptyLists->setText(notes.join(QLatin1Char('\n')));
    lblEmptyLists->setVisible(!notes.isEmpty());
}

// Sets up the columns of the subject grid and removes its rows. A width of 0 hides the column, as
// for SubId and TeachID, which other methods read; -1 lets the comments take the remaining width.
void frmSecNewRpt::SetSubjectGridHeading()
{
    const QStringList headings{"Subjects", "Teacher", "Ach. Grade", "Target", "SubId", "TeachID", "Comments"};
    const QVector<int> twips{3000, 3000, 1000, 1000, 0, 0, -1};
    flxGrid->setRowCount(0);
    flxGrid->setColumnCount(int(headings.size()));
    flxGrid->setHorizontalHeaderLabels(headings);
    for (int column = 0; column < int(twips.size()); ++column) {
        flxGrid->setColumnHidden(column, twips.at(column) == 0);
        if (twips.at(column) < 0)
            flxGrid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
        else if (twips.at(column) > 0)
            // A narrow column is still as wide as its heading.
            flxGrid->setColumnWidth(column, std::max(twips.at(column) / kTwipsPerPixelSecNewReportCardWindow,
                                                     flxGrid->horizontalHeader()->sectionSizeHint(column)));
    }
}

// The list id and topic number stay in hidden columns, because SaveReportCard needs them to record
// the topics as covered.
void frmSecNewRpt::SetTopicGridHeading()
{
    msfGridTopicCovered->setRowCount(0);
    msfGridTopicCovered->setColumnCount(3);
    msfGridTopicCovered->setHorizontalHeaderLabels({"TopicHdrID", "TopicDetID", "Topic Covered"});
    msfGridTopicCovered->setColumnHidden(TopicListColumn, true);
    msfGridTopicCovered->setColumnHidden(TopicNumberColumn, true);
    msfGridTopicCovered->horizontalHeader()->setSectionResizeMode(TopicTextColumn, QHeaderView::Stretch);
}

// Gives true only when the work ran through. SaveReportCard relies on this to tell a stored card
// from a failed one.
bool frmSecNewRpt::trap(const std::function<void()>& work) const
{
    return ui::runShowingFailure(work, msTitle, ui::MsgIcon::Critical);
}

// The guard before loading, editing, saving or opening the work habits: each of the five lists
// must have an entry picked, and one with text, for chosenKey to describe a whole card.
bool frmSecNewRpt::allChosen() const
{
    for (const QComboBox* selector : {static_cast<QComboBox*>(dbcClass), static_cast<QComboBox*>(dbcStudent),
                                      static_cast<QComboBox*>(dbcExamType), static_cast<QComboBox*>(dbcTerm),
                                      static_cast<QComboBox*>(dbcDivision)})
        if (selector->currentIndex() < 0 || selector->currentText().isEmpty())
            return false;
    return true;
}

// Reads the lists anew at each call and keeps nothing, so the key always matches what is picked at
// that moment.
ReportCardKey frmSecNewRpt::chosenKey() const
{
    ReportCardKey key{dbcClass->currentId().toInt(), dbcDivision->currentId().toString(), dbcTerm->currentId().toInt(),
                      dbcStudent->currentId().toString(), dbcExamType->currentId().toInt(), modMain::gnYearId};
    // The names as the user sees them travel with the ids, because saving compares them with what
    // those ids name by then. The pupil's number is taken from the key just built, so this has to
    // follow it.
    key.shown = secNewShownCard(dbcClass, dbcTerm, dbcExamType, dbcStudent, key.admnNo);
    return key;
}

QString frmSecNewRpt::cellText(int row, int column) const
{
    // item() is null for a cell that was never set; such a cell reads as empty text.
    const QTableWidgetItem* item = flxGrid->item(row, column);
    return item ? item->text() : QString();
}

// Serves both grids. An existing item is reused, so other data on it, such as the mark of a gone
// subject, outlives a change of text.
void frmSecNewRpt::setCell(QTableWidget* grid, int row, int column, const QString& text, const QVariant& id)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    item->setData(kIdRole, id);
}

// Derives the four buttons from mbEditing, so it must be called after every change of that flag.
// Leaving editing also hides the overlays, which could otherwise still change a cell.
void frmSecNewRpt::SetButtons()
{
    cmdEdit->setEnabled(!mbEditing);
    cmdExit->setEnabled(!mbEditing);
    cmdSave->setEnabled(mbEditing);
    cmdCancel->setEnabled(mbEditing);
    if (!mbEditing)
        hideOverlays();
}

// --- The lists ----------------------------------------------------------

void frmSecNewRpt::dbcClass_Click()
{
    if (dbcClass->currentText().isEmpty())
        return;
    // The students listed belong to the class picked before.
    dbcStudent->clearEntries();
    LoadDivisions();
    LoadGradeList();
    trap([this] {
        dbcExamType->setFilterValues({modMain::gnYearId, dbcClass->currentId()});
        dbcExamType->refill();
    });
}

void frmSecNewRpt::dbcDivision_Click()
{
    if (dbcClass->currentText().isEmpty() || dbcDivision->currentText().isEmpty())
        return;
    LoadStudents();
}

// The one path that loads a card; term and exam changes come through here too. Nothing happens
// until all five choices are made, so they can be picked in any order that the lists allow.
void frmSecNewRpt::dbcStudent_Click()
{
    if (!allChosen())
        return;
    LoadSubjects();
    LoadReportCard();
}

void frmSecNewRpt::dbcTerm_Click()
{
    dbcStudent_Click();
}

void frmSecNewRpt::dbcExamType_Click()
{
    dbcStudent_Click();
}

// Fills the grade list for the level of the picked class. The same list serves the achievement and
// the target column.
void frmSecNewRpt::LoadGradeList()
{
    trap([this] {
        cmbGrade->setFilterValues({dbcClass->currentId()});
        cmbGrade->refill();
    });
}

void frmSecNewRpt::LoadDivisions()
{
    trap([this] {
        const int classId = dbcClass->currentId().toInt();
        // A class without divisions in the year leaves the list as it was.
        if (academic::classDivisionsOf(modMain::gcnMain(), modMain::gnYearId, classId).isEmpty())
            return;
        dbcDivision->setFilterValues({modMain::gnYearId, classId});
        dbcDivision->refill();
    });
}

// Called when a division is picked, so the key has no chosen student yet; only its class and
// division are used.
void frmSecNewRpt::LoadStudents()
{
    trap([this] {
        const ReportCardKey key = chosenKey();
        // The list keeps the statement given in buildControls and takes only the values of
        // cardStudentsQuery, so the placeholders of the two must agree in number and order.
        dbcStudent->setFilterValues(cardStudentsQuery(modMain::gnYearId, key.classId, key.division).params);
        dbcStudent->refill();
    });
}

// --- The grid -----------------------------------------------------------

void frmSecNewRpt::LoadSubjects()
{
    ui::BusyPointer busy;
    hideOverlays();
    flxGrid->setRowCount(0);
    m_takenOutLines.clear();
    trap([this] {
        const ReportCardKey key = chosenKey();
        const QVector<SecNewSubject> subjects =
            secNewCardSubjects(modMain::gcnMain(), key.yearId, key.classId, key.division);
        flxGrid->setRowCount(int(subjects.size()));
        for (int row = 0; row < int(subjects.size()); ++row) {
            const SecNewSubject& subject = subjects.at(row);
            setCell(flxGrid, row, SubjectColumn, subject.subjectName);
            setCell(flxGrid, row, TeacherColumn, subject.teacherName);
            setCell(flxGrid, row, GradeColumn, QString());
            setCell(flxGrid, row, TargetColumn, QString());
            setCell(flxGrid, row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            // An empty teacher id cell is how the grid says "no teacher": placeOverlay refuses to
            // edit such a row, and gridEntries reads it as code 0.
            if (subject.teacherCode != 0)
                setCell(flxGrid, row, TeacherIdColumn, QString::number(subject.teacherCode), subject.teacherCode);
            else
                setCell(flxGrid, row, TeacherIdColumn, QString());
            setCell(flxGrid, row, CommentColumn, QString());
        }
    });
    {
        // With signals held back, making the first row current neither loads the topics nor opens
        // an overlay. LoadTopics is therefore called once by hand below. With no rows, -1 leaves
        // no current cell.
        const QSignalBlocker quiet(flxGrid);
        flxGrid->setCurrentCell(flxGrid->rowCount() > 0 ? 0 : -1, 0);
    }
    LoadTopics();
}

// Fills the rows LoadSubjects has just made; run alone on a filled grid, it would add the gone
// subjects a second time. A student without a card only gets the comment box cleared, leaving the
// blank grid ready for a new card.
void frmSecNewRpt::LoadReportCard()
{
    trap([this] {
        const std::optional<SecNewStoredCard> card = findSecNewCard(modMain::gcnMain(), chosenKey());
        if (!card) {
            txtClsTeachComment->clear();
            return;
        }
        txtClsTeachComment->setPlainText(card->classTeacherComment);
        // The card's rows of subjects gone under an earlier release stand
        // below the class's subjects, to be saved again or taken out.
        for (const SecNewSubject& subject : card->goneSubjects) {
            // The row count before the insert is the index of the new last row: with 8 class
            // subjects, the first gone one goes to row 8.
            const int row = flxGrid->rowCount();
            flxGrid->insertRow(row);
            setCell(flxGrid, row, SubjectColumn, subject.subjectName);
            markGoneLineCell(flxGrid->item(row, SubjectColumn), subject.subjectId);
            setCell(flxGrid, row, TeacherColumn, subject.teacherName);
            // A gone subject may be known only from its work-habit grades and then has no stored
            // line, so these cells need blank items of their own.
            for (const int column : {GradeColumn, TargetColumn, CommentColumn})
                setCell(flxGrid, row, column, QString());
            setCell(flxGrid, row, SubjectIdColumn, QString::number(subject.subjectId), subject.subjectId);
            setCell(flxGrid, row, TeacherIdColumn,
                    subject.teacherCode != 0 ? QString::number(subject.teacherCode) : QString(), subject.teacherCode);
        }
        for (int row = 0; row < flxGrid->rowCount(); ++row) {
            // Rows are matched by subject id, not by position; a subject without a stored line
            // keeps its blanks.
            const auto line = card->lines.constFind(secNewCardIdIn(cellText(row, SubjectIdColumn)));
            if (line == card->lines.cend())
                continue;
            setCell(flxGrid, row, GradeColumn, line->grade);
            setCell(flxGrid, row, TargetColumn, line->targetGrade);
            setCell(flxGrid, row, CommentColumn, line->commentText);
        }
        // The words of a gone subject or teacher are shown whole.
        if (!card->goneSubjects.isEmpty())
            widenColumnsToContents(flxGrid, {SubjectColumn, TeacherColumn});
    });
}

// Acts only while editing and only on a row marked as a gone subject, so a subject the class takes
// cannot be removed. The stored rows go with the next save; cancelling reloads the grid and brings
// the row back.
void frmSecNewRpt::TakeOutGoneLine()
{
    const int row = flxGrid->currentRow();
    if (!mbEditing || row < 0 || row >= flxGrid->rowCount())
        return;
    const QTableWidgetItem* name = flxGrid->item(row, SubjectColumn);
    const std::optional<int> subject = goneLineSubject(name);
    if (!subject || !confirmTakingOutGoneLine(name->text(), msTitle, secNewCardHeadTable()))
        return;
    m_takenOutLines << *subject;
    // The overlay remembers its cell by row number, and removing a row moves the later ones up, so
    // it is hidden first.
    hideOverlays();
    flxGrid->removeRow(row);
}

// Delete is consumed whenever the grid receives it, even if no row is taken out; all other events
// go on as usual.
bool frmSecNewRpt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        TakeOutGoneLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSecNewRpt::flxGrid_RowColChange()
{
    LoadTopics();
}

// Shows the topics for the current row's subject under the picked class, term and exam. The old
// lines are removed first, so with no current row, or after a failed read, none of another subject
// remain to be saved.
void frmSecNewRpt::LoadTopics()
{
    msfGridTopicCovered->setRowCount(0);
    const int row = flxGrid->currentRow();
    if (row < 0 || row >= flxGrid->rowCount())
        return;
    trap([this, row] {
        const TopicListKey key{modMain::gnYearId, dbcClass->currentId().toInt(), dbcTerm->currentId().toInt(),
                               dbcExamType->currentId().toInt(), secNewCardIdIn(cellText(row, SubjectIdColumn))};
        const QVector<TopicLine> lines = topicLines(modMain::gcnMain(), key);
        msfGridTopicCovered->setRowCount(int(lines.size()));
        for (int line = 0; line < int(lines.size()); ++line) {
            const TopicLine& topic = lines.at(line);
            // The ids are kept under kIdRole as well as in the text; SaveReportCard reads the
            // role.
            setCell(msfGridTopicCovered, line, TopicListColumn, QString::number(topic.topicListId), topic.topicListId);
            setCell(msfGridTopicCovered, line, TopicNumberColumn, QString::number(topic.topicNumber),
                    topic.topicNumber);
            setCell(msfGridTopicCovered, line, TopicTextColumn, topic.description);
        }
    });
}

// --- Cell editing -------------------------------------------------------

void frmSecNewRpt::hideOverlays()
{
    cmbGrade->hide();
    cmbCell->hide();
}

// Shows the list that fits the column and hides the other. It runs on a change of cell, so
// pressing Edit opens no list by itself; the first one appears when the user next moves to an
// editable cell.
void frmSecNewRpt::flxGrid_EnterCell()
{
    if (!mbEditing)
        return;
    const int column = flxGrid->currentColumn();
    if (column == GradeColumn || column == TargetColumn) {
        cmbCell->hide();
        ShowGradeList();
    } else if (column == CommentColumn) {
        cmbGrade->hide();
        ShowCommentList();
    } else {
        hideOverlays();
    }
}

void frmSecNewRpt::placeOverlay(QComboBox* overlay, int row, int column)
{
    // A subject without a teacher is not edited.
    if (cellText(row, TeacherIdColumn).isEmpty()) {
        overlay->hide();
        return;
    }
    // The cell is remembered because the pick arrives later, and because cmbGrade, which serves
    // two columns, must know which of them to write.
    m_overlayRow = row;
    m_overlayColumn = column;
    const QRect cell = flxGrid->visualRect(flxGrid->model()->index(row, column));
    // The list covers the cell but is never lower than its own preferred height: a 20 pixel cell
    // with a 26 pixel hint gives 26.
    overlay->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), overlay->sizeHint().height()));
    // Starts from the cell's present text. A text the list does not hold, or an empty cell missing
    // from it, gives -1, so nothing is preselected and the cell stays as it is until a pick.
    overlay->setCurrentIndex(overlay->findText(cellText(row, column)));
    overlay->show();
    overlay->raise();
    overlay->setFocus();
}

void frmSecNewRpt::ShowGradeList()
{
    placeOverlay(cmbGrade, flxGrid->currentRow(), flxGrid->currentColumn());
}

void frmSecNewRpt::ShowCommentList()
{
    placeOverlay(cmbCell, flxGrid->currentRow(), flxGrid->currentColumn());
}

// Writes to the cell the list was opened for, after checking that its row still exists, and gives
// the focus back to the grid for the keyboard.
void frmSecNewRpt::cmbGrade_Click()
{
    if (m_overlayRow >= 0 && m_overlayRow < flxGrid->rowCount())
        setCell(flxGrid, m_overlayRow, m_overlayColumn, cmbGrade->currentText());
    cmbGrade->hide();
    flxGrid->setFocus();
}

void frmSecNewRpt::cmbCell_Click()
{
    // The comment's id is kept with the cell, but gridEntries passes on only the text; the save
    // finds the comment by that text.
    if (m_overlayRow >= 0 && m_overlayRow < flxGrid->rowCount())
        setCell(flxGrid, m_overlayRow, m_overlayColumn, cmbCell->currentText(), cmbCell->currentId());
    cmbCell->hide();
    flxGrid->setFocus();
}

// --- The buttons --------------------------------------------------------

void frmSecNewRpt::cmdEdit_Click()
{
    if (!allChosen() || flxGrid->rowCount() < 1)
        return;
    mbEditing = true;
    SetButtons();
}

void frmSecNewRpt::cmdSave_Click()
{
    if (!allChosen())
        return;
    SaveReportCard();
}

// Gives one entry per row in grid order, blank rows included, so an entry's index is also its row.
// SaveReportCard uses that to go to a refused row.
QVector<SecNewCardEntry> frmSecNewRpt::gridEntries() const
{
    QVector<SecNewCardEntry> entries;
    for (int row = 0; row < flxGrid->rowCount(); ++row)
        entries.append(SecNewCardEntry{secNewCardIdIn(cellText(row, SubjectIdColumn)),
                                       secNewCardIdIn(cellText(row, TeacherIdColumn)), cellText(row, GradeColumn),
                                       cellText(row, TargetColumn), cellText(row, CommentColumn),
                                       cellText(row, SubjectColumn)});
    return entries;
}

// Checks every entry, then writes the whole card in one call. saveSecNewCard refuses half-filled
// entries too, but checking here first lets the window show which cell is at fault.
void frmSecNewRpt::SaveReportCard()
{
    // A subject is stored whole or not at all: one half given is refused
    // before anything is written, the grade still to give made current.
    const QVector<SecNewCardEntry> entries = gridEntries();
    for (int row = 0; row < int(entries.size()); ++row) {
        const SecNewCardEntry& entry = entries.at(row);
        const QString refusal = secNewEntryRefusal(entry, entry.subjectName);
        if (refusal.isEmpty())
            continue;
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information, msTitle);
        // Goes to the missing grade: "B" with no target makes the target cell current, while a
        // target alone, or a comment without either grade, leads to the achievement cell.
        flxGrid->setCurrentCell(row, entry.targetGrade.isEmpty() && !entry.grade.isEmpty() ? TargetColumn : GradeColumn);
        return;
    }
    const bool saved = trap([this, &entries] {
        // The topics listed for the current subject are recorded as covered.
        QVector<SecNewCoveredTopic> topics;
        // Only the current row's topics are in this grid, so a save records those of one subject,
        // not of the whole card.
        for (int line = 0; line < msfGridTopicCovered->rowCount(); ++line)
            topics.append(SecNewCoveredTopic{msfGridTopicCovered->item(line, TopicListColumn)->data(kIdRole).toInt(),
                                             msfGridTopicCovered->item(line, TopicNumberColumn)->data(kIdRole).toInt()});
        saveSecNewCard(modMain::gcnMain(), chosenKey(), txtClsTeachComment->toPlainText(), entries, topics,
                       m_takenOutLines);
    });
    // After a failure the window stays in editing with the entries untouched, so the user can try
    // again.
    if (!saved)
        return;
    ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, msTitle);
    mbEditing = false;
    SetButtons();
}

// Anything but Yes leaves editing as it was. After Yes the card is read again from the database,
// which replaces the grid entries, the comment and the rows taken out.
void frmSecNewRpt::cmdCancel_Click()
{
    if (ui::MsgBox(QStringLiteral("Do you want to cancel the changes made?"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, msTitle) != ui::MsgAnswer::Yes)
        return;
    mbEditing = false;
    SetButtons();
    if (!allChosen())
        return;
    LoadSubjects();
    LoadReportCard();
}

void frmSecNewRpt::cmdExit_Click()
{
    close();
}

// Opens the work habits of the current row's subject, only while editing. The context carries the
// card's key with the subject's id and shown name.
void frmSecNewRpt::cmdWrkHabits_Click()
{
    const int row = flxGrid->currentRow();
    if (!mbEditing || !allChosen() || row < 0 || row >= flxGrid->rowCount())
        return;
    const SecRptWorkHabitContext context{chosenKey(), secNewCardIdIn(cellText(row, SubjectIdColumn)),
                                         cellText(row, SubjectColumn)};
    auto* habits = new frmSecRptWrkHabit(context, window());
    // The window deletes itself on closing, so the pointer must not be used after runModal.
    habits->setAttribute(Qt::WA_DeleteOnClose);
    ui::runModal(habits);
}

void frmSecNewRpt::cmdScoreSheet_Click()
{
    PrintReportCard();
}

// Prints the card for the subjects now in the grid, in row order. A gone subject's row is included
// as long as it has not been taken out.
void frmSecNewRpt::PrintReportCard()
{
    SecNewCardChoice choice{chosenKey(), {}};
    for (int row = 0; row < flxGrid->rowCount(); ++row)
        choice.subjectIds.append(secNewCardIdIn(cellText(row, SubjectIdColumn)));
    PrintSecondaryNewReportCard(*rptMark, choice);
}

} // namespace report_cards

#include "moc_sec_new_report_card_window.cpp"
