// The timetable setter's window: its controls, the class list, the buttons
// that lay out, generate, load and save the grid, and the main window's
// cell menu handed to it.
#include "timetable/timetable_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "timetable/arrangement_lookups.h"
#include "timetable/generation_run.h"
#include "timetable/left_out_window.h"
#include "timetable/setter_lookups.h"
#include "timetable/timetable_reports.h"
#include "timetable/timetable_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace timetable {

bool CountCutNoofTimes = false;

namespace {

const QString kTimetableWindowTitle = QStringLiteral("TIMETABLE");

} // namespace

// The controls must exist before Form_Load, which fills and clears them.
frmTimeTableold::frmTimeTableold(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTimeTableold"));
    setWindowTitle(QStringLiteral("Time Table"));
    buildControls();
    Form_Load();
}

void frmTimeTableold::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    flxTimeTable = new QTableWidget(this);
    flxTimeTable->setObjectName(QStringLiteral("flxTimeTable"));
    flxTimeTable->horizontalHeader()->hide();
    // Without this the header's own minimum width would keep narrow columns from being set.
    flxTimeTable->horizontalHeader()->setMinimumSectionSize(0);
    flxTimeTable->verticalHeader()->hide();
    flxTimeTable->setWordWrap(true);
    // Cells are not typed into; lessons change through the cell menu and the two lists laid over a
    // cell.
    flxTimeTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxTimeTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // This policy makes the table send customContextMenuRequested, which opens the cell menu
    // below.
    flxTimeTable->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(flxTimeTable, 1);

    auto* row = new QHBoxLayout;
    cmdSetTimeTable = new QPushButton(QStringLiteral("Set &Subjects"), this);
    Command2 = new QPushButton(QStringLiteral("&Clear"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    Command1 = new QPushButton(QStringLiteral("&Undo"), this);
    cmbClass = new QComboBox(this);
    cmbClass->setMinimumWidth(120);
    chkManual = new QCheckBox(QStringLiteral("Assign Manually"), this);
    Text1 = new QLineEdit(QStringLiteral("Please Wait..."), this);
    Text1->setReadOnly(true);
    Text1->hide();
    cmdSetTeacher = new QPushButton(QStringLiteral("Set &Teachers"), this);
    cmdSetTeacher->hide();
    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    Command3->hide();
    // cmdSetTeacher and Command3 are not put in the row: they stay hidden, though their clicks are
    // connected.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdSetTimeTable, Command2, cmdSave, Command1, cmbClass, chkManual, Text1})
        row->addWidget(control);
    row->addStretch(1);
    layout->addLayout(row);
    pbTimeTable = new QProgressBar(this);
    pbTimeTable->hide();
    layout->addWidget(pbTimeTable);
    sbTimeTable = new QStatusBar(this);
    sbTimeTable->setSizeGripEnabled(false);
    layout->addWidget(sbTimeTable);

    // Laid over a cell by the cell menu; hidden otherwise.
    cmbSubjectTeacher = new QComboBox(flxTimeTable->viewport());
    cmbSubjectTeacher->hide();
    cmbAllSub = new QComboBox(flxTimeTable->viewport());
    cmbAllSub->hide();
    cmbSubjectTeacher->installEventFilter(this);
    cmbAllSub->installEventFilter(this);
    txtSub = new QLineEdit(this);
    txtSub->hide();
    lstSubjects = new QListWidget(this);
    lstSubjects->hide();
    Label1 = new QLabel(QStringLiteral("Subjects"), this);
    Label1->hide();

    for (QPushButton* button : {cmdSetTimeTable, Command2, cmdSave, Command1})
        button->setObjectName(button->text().remove(QLatin1Char('&')));
    cmdSetTimeTable->setObjectName(QStringLiteral("cmdSetTimeTable"));
    Command2->setObjectName(QStringLiteral("Command2"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    Command1->setObjectName(QStringLiteral("Command1"));
    cmbClass->setObjectName(QStringLiteral("cmbClass"));

    connect(cmdSetTimeTable, &QPushButton::clicked, this, [this] { cmdSetTimeTable_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdSetTeacher, &QPushButton::clicked, this, [this] { cmdSetTeacher_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { BuildTimeTableAlternative(); });
    // The cell under the pointer becomes the current one before the menu opens, as a right click
    // alone need not move the current cell to it. The position comes in viewport coordinates, so
    // the viewport maps it to the screen.
    connect(flxTimeTable, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        hideLists();
        const QModelIndex index = flxTimeTable->indexAt(position);
        if (index.isValid())
            flxTimeTable->setCurrentCell(index.row(), index.column());
        showCellMenu(flxTimeTable->viewport()->mapToGlobal(position));
    });
    connect(flxTimeTable, &QTableWidget::cellPressed, this, [this] { hideLists(); });
    // activated is sent for a choice of the user, not when code fills the list or sets its index,
    // so preparing a list does not run the handler.
    connect(cmbSubjectTeacher, qOverload<int>(&QComboBox::activated), this, [this](int index) { cmbSubjectTeacher_Click(index); });
    connect(cmbAllSub, qOverload<int>(&QComboBox::activated), this, [this](int index) { cmbAllSub_Click(index); });
    // The week of every division wants all the room the work area has, less
    // a frame's width when the window stands alone.
    const QSize room = ui::workArea(this).size();
    resize(room.width() - 16, room.height() - 40);
}

// Runs when the window opens and again for Undo, so each step has to start from nothing: the rows
// and m_layout are emptied together, since the rows of m_layout are matched to grid rows by their
// position. Lessons not saved are gone afterwards.
void frmTimeTableold::Form_Load()
{
    ui::centerInClientArea(this);
    flxTimeTable->clear();
    flxTimeTable->setRowCount(0);
    m_layout.clear();
    SetupGrid();
    LoadSubjects();
    LoadClass();
    gnListMode = 0;
    hideLists();
    sbTimeTable->showMessage(QStringLiteral(" Right Click on Cell to Change Subject/Teacher"));
    giveCommandsToMainWindow();
}

// Hands the main window's cell menu commands to this window. Without a main window nothing is
// registered.
void frmTimeTableold::giveCommandsToMainWindow()
{
    shell::mdiORVIK* main = shell::mdiORVIK::instance();
    if (!main)
        return;
    const auto give = [main](const char* name, void (frmTimeTableold::*handler)()) {
        // The handler looks the setter up when the command is chosen and does not hold `this`, so
        // a command that outlives the window finds no instance and does nothing instead of calling
        // into a destroyed one.
        main->setCommandHandler(QString::fromLatin1(name), [handler] {
            if (auto* setter = qobject_cast<frmTimeTableold*>(
                    ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTimeTableold"))))
                (setter->*handler)();
        });
    };
    give("mnuSubject", &frmTimeTableold::mnuSubject_Click);
    give("mnuTeacher", &frmTimeTableold::mnuTeacher_Click);
    give("mnuClear", &frmTimeTableold::mnuClear_Click);
    give("mnuSTClear", &frmTimeTableold::mnuSTClear_Click);
    give("mnuSTcopy", &frmTimeTableold::mnuSTcopy_Click);
    give("mnuSTassgn", &frmTimeTableold::mnuSTassgn_Click);
    give("mnuSTAG", &frmTimeTableold::mnuSTAG_Click);
    give("mnuBreak", &frmTimeTableold::mnuBreak_Click);
    give("mnuDelBreak", &frmTimeTableold::mnuDelBreak_Click);
}

void frmTimeTableold::LoadClass()
{
    // Clearing and filling the box would otherwise send index changes while it is half filled.
    const QSignalBlocker quiet(cmbClass);
    cmbClass->clear();
    try {
        const QVector<QPair<int, QString>> classes = classesById(modMain::gcnMain());
        // <ALL> carries the id 0, which the rest of the window reads as the whole school. It is
        // offered only when there are classes.
        if (!classes.isEmpty())
            cmbClass->addItem(QStringLiteral("<ALL>"), 0);
        for (const auto& [id, name] : classes)
            cmbClass->addItem(name, id);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTimetableWindowTitle, ui::MsgIcon::Critical);
    }
    // After a failure or with no classes the box is empty and the index is -1, so selectedClassId
    // gives -1.
    cmbClass->setCurrentIndex(cmbClass->count() > 0 ? 0 : -1);
}

// Three kinds of answer: -1 for no choice, 0 for <ALL>, otherwise the class's id. Callers must
// test for -1 before they treat the value as a class.
int frmTimeTableold::selectedClassId() const
{
    return cmbClass->currentIndex() < 0 ? -1 : cmbClass->currentData().toInt();
}

// Lays out the chosen class or the whole school afresh and reads which subjects its short names
// stand for. Set Subjects runs this first, so that generating and loading write into a newly laid
// grid.
void frmTimeTableold::Command2_Click()
{
    hideLists();
    if (selectedClassId() == 0)
        SetupGrid();
    layOut(selectedClassId());
    // Emptied before the read, so that a failed read does not leave the subjects of the earlier
    // grid behind. The save then finds the names unknown and reads them again.
    m_lessonSubjects = LessonSubjects();
    ui::runShowingFailure(
        [&] { m_lessonSubjects = LessonSubjects::read(modMain::gcnMain(), modMain::gnYearId, gridClassIds()); },
        kTimetableWindowTitle, ui::MsgIcon::Critical);
}

// Undo loads the whole form again; it does not step back through single changes.
void frmTimeTableold::Command1_Click()
{
    Text1->show();
    Form_Load();
    Text1->hide();
}

// A single class with a stored week gets that week loaded; without one it is generated. <ALL> is
// generated without looking for stored weeks. The grid has been cleared by then, so a stop at a
// missing setup leaves it without lessons.
void frmTimeTableold::cmdSetTimeTable_Click()
{
    Command2_Click();
    const int classId = selectedClassId();
    if (classId < 0)
        return;
    if (classId == 0) {
        if (saysWhatIsMissing(classId))
            return;
        QVector<int> classIds;
        // Rows of one class follow one another, so comparing with the last id is enough: rows of
        // classes 5, 5, 7, 7 give 5, 7. Rows with no class id are passed over.
        for (const LayoutRow& laid : m_layout)
            if (laid.classId > 0 && (classIds.isEmpty() || classIds.last() != laid.classId))
                classIds << laid.classId;
        generate(classIds);
        return;
    }
    if (m_layout.isEmpty())
        return;
    bool stored = false;
    // If the question itself fails, nothing is loaded or generated: taking the failure for "none
    // stored" would put a new week in front of the user where a stored one exists.
    if (!ui::runShowingFailure([&] { stored = hasStoredTimetable(modMain::gcnMain(), classId); }, kTimetableWindowTitle,
                               ui::MsgIcon::Critical))
        return;
    if (stored)
        LoadTimeTable();
    else if (!saysWhatIsMissing(classId))
        generate({classId});
}

// A new school reaches the setter before its subjects or teachers are set up:
// it is told which menu item sets up what is missing instead of getting an
// empty grid or a week of lessons without a teacher.
bool frmTimeTableold::saysWhatIsMissing(int classId)
{
    SetterGap gap = SetterGap::None;
    // A failed check returns true as well. The failure has been shown already, and true makes the
    // caller stop.
    if (!ui::runShowingFailure([&] { gap = setterGap(modMain::gcnMain(), modMain::gnYearId, classId); }, kTimetableWindowTitle,
                               ui::MsgIcon::Critical))
        return true;
    QString sentence;
    switch (gap) {
    case SetterGap::None:
        return false;
    case SetterGap::ClassSubjects:
        // classId 0 stands for all classes, so the sentence then names no class; the box would
        // give "<ALL>" as the name.
        sentence = classId > 0 ? QStringLiteral("%1 has no subjects this year, so there is nothing to place: give the class its "
                                                "subjects under %2.")
                                     .arg(cmbClass->currentText(), shell::menuPath("mnuSetupClassSub"))
                               : QStringLiteral("No class has subjects this year, so there is nothing to place: give the "
                                                "classes their subjects under %1.")
                                     .arg(shell::menuPath("mnuSetupClassSub"));
        break;
    case SetterGap::Teachers:
        sentence = QStringLiteral("There are no teachers yet, so no lesson can be given one: copy them from the payroll "
                                  "database under %1, then say who teaches what under %2.")
                       .arg(shell::menuPath("mnuUpdateEmployee"), shell::menuPath("mnuSubjectTeachers"));
        break;
    case SetterGap::SubjectTeachers:
        sentence = QStringLiteral("No teacher is given a subject of %1 this year, so no lesson can be given one: say who "
                                  "teaches what under %2.")
                       .arg(classId > 0 ? cmbClass->currentText() : QStringLiteral("any class"),
                            shell::menuPath("mnuSubjectTeachers"));
        break;
    }
    ui::MsgBox(sentence, ui::MsgButtons::Ok, ui::MsgIcon::Information, kTimetableWindowTitle);
    return true;
}

// The generator fills `result` inside the long work, and the grid is touched only after that ended
// as Done. The lessons are then written to their rows, a whole school's week is rearranged, and
// the window of left-out lessons opens.
void frmTimeTableold::generate(const QVector<int>& classIds)
{
    if (classIds.isEmpty())
        return;
    GenerationResult result;
    const bool many = classIds.size() > 1;
    // The bar and the wait text are for several classes; a single class shows only the progress of
    // the long work.
    if (many) {
        Text1->show();
        pbTimeTable->setRange(0, int(classIds.size()));
        pbTimeTable->setValue(0);
        pbTimeTable->show();
    }
    ui::LongWorkSettings settings;
    // The user is given no way to stop the work halfway.
    settings.cancellable = false;
    settings.failureIcon = ui::MsgIcon::Critical;
    const ui::LongWorkOutcome outcome = ui::runLongWork(
        this, modMain::gcnMain(), kTimetableWindowTitle,
        [&](ui::WorkProgress& progress) {
            progress.setStep(QStringLiteral("Generating the timetable"));
            db::Database& database = modMain::gcnMain();
            // For several classes the generator gets an empty list instead of the ids. Its answer
            // may then hold classes the grid does not show, which the test against laidClasses
            // below leaves out.
            result = generateTimetables(database, modMain::gnYearId, many ? QVector<int>{} : classIds, m_columns,
                                        [&](int done, int total) {
                                            progress.setProgress(done, total);
                                            // The bar's range is the number of classes laid out,
                                            // while `done` counts in the generator's own total, so
                                            // the value is held at the maximum.
                                            if (many)
                                                pbTimeTable->setValue(std::min(done, pbTimeTable->maximum()));
                                        });
            // Lessons that found no place and lessons without a teacher are kept as one list,
            // within the same long work, so a failure here also ends it as not Done and no lesson
            // reaches the grid.
            keepLeftOut(database, result.leftOut + result.withoutTeacher);
        },
        settings);
    pbTimeTable->hide();
    Text1->hide();
    // After a failure the grid stays as Clear laid it out.
    if (outcome != ui::LongWorkOutcome::Done)
        return;
    const QSet<int> laidClasses(classIds.begin(), classIds.end());
    for (const GridLesson& lesson : result.lessons) {
        if (!laidClasses.contains(lesson.classId))
            continue;
        // A lesson whose division and day have no row in the grid gives a negative row and is not
        // written.
        const int row = rowOf(lesson.classId, lesson.division, lesson.day);
        if (row >= 0)
            writeEntries(row, lesson.column, lesson.entries);
    }
    if (many) {
        // These steps move lessons already in the grid, so they must follow the writing above.
        // SwapForBreak takes no class and runs again after each class's own two steps. A single
        // class is left as the generator gave it.
        for (const int classId : classIds) {
            SetFlexFirstPeriod(classId);
            SwappForDouble(classId);
            SwapForBreak();
        }
    }
    fitPeriodColumns();
    // Windows of earlier runs are children of this one and are closed, so that only the list
    // belonging to the present grid stays open.
    for (LeftOutLessonsWindow* earlier : findChildren<LeftOutLessonsWindow*>())
        earlier->close();
    (new LeftOutLessonsWindow(result, gridShape(), this))->show();
}

// Gathers the grid into day rows, gives each entry its subject id and hands everything to
// saveTimetables, which replaces the stored weeks of the classes shown. The grid itself is not
// changed.
void frmTimeTableold::cmdSave_Click()
{
    ui::BusyPointer busy;
    QVector<int> classIds;
    QVector<StoredDayRow> rows;
    // The grid names a class on its first row only.
    QHash<int, QString> classNames;
    for (const LayoutRow& laid : m_layout)
        if (!laid.className.isEmpty() && !classNames.contains(laid.classId))
            classNames.insert(laid.classId, laid.className);
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.classId <= 0)
            continue;
        // The class is noted before the test for a day, so a class with rows but no day row is
        // still among those whose stored weeks are replaced.
        if (!classIds.contains(laid.classId))
            classIds << laid.classId;
        // A row of the layout without a day holds no lessons to store.
        if (laid.dayIndex < 0)
            continue;
        const int row = i + kFirstClassRow;
        // The row number stored is that of the grid, hence the offset by kFirstClassRow. A day
        // without lessons is passed on too, with an empty entry list.
        StoredDayRow stored{row, laid.classId, laid.blockDivision, laid.day, {}, classNames.value(laid.classId)};
        // A cell can hold several entries, and each becomes a StoredEntry of its own with the same
        // column. Their subjectId stays 0 until the loop further down sets it.
        for (int column = kFirstPeriodColumn; column < flxTimeTable->columnCount(); ++column)
            for (const TeacherEntry& entry : entriesAt(row, column))
                stored.entries << StoredEntry{column, entry.entry.subject, entry.entry.teacher, entry.teacherCode};
        rows << stored;
    }
    if (classIds.isEmpty())
        return;
    // A subject put in by hand that was not there when the week was set is
    // looked for now; the others stay the subjects the user saw.
    bool allKnown = true;
    for (const StoredDayRow& row : rows)
        for (const StoredEntry& entry : row.entries)
            allKnown = allKnown && m_lessonSubjects.knows(row.classId, entry.subject);
    // addUnknown takes only names not yet known, so a short name that has since come to mean
    // another subject keeps the one read with the week. If the read fails, nothing is saved.
    if (!allKnown
        && !ui::runShowingFailure(
            [&] { m_lessonSubjects.addUnknown(LessonSubjects::read(modMain::gcnMain(), modMain::gnYearId, classIds)); },
            kTimetableWindowTitle, ui::MsgIcon::Critical))
        return;
    // subjectOf gives 0 where the name stands for no subject or for more than one; such a lesson
    // is stored by its short name alone.
    for (StoredDayRow& row : rows)
        for (StoredEntry& entry : row.entries)
            entry.subjectId = m_lessonSubjects.subjectOf(row.classId, entry.subject);
    // The Save looks for teachers in two places at once itself, against the
    // stored weeks as they stand when it writes, and asks here between its runs.
    bool saved = false;
    const bool ended = ui::runShowingFailure(
        [&] {
            // The question can come more than once in one save: after a Yes the save runs again
            // and asks anew if it then finds other clashes. Closing the box counts as No, as only
            // Yes keeps them.
            saved = saveTimetables(modMain::gcnMain(), classIds, rows, [this](const QVector<TeacherClash>& clashes) {
                return ui::MsgBox(QStringLiteral("These teachers are in two places at once:\n")
                                      + clashLines(clashes).join(QLatin1Char('\n')) + QStringLiteral("\nSave anyway?"),
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Question, kTimetableWindowTitle)
                       == ui::MsgAnswer::Yes;
            });
        },
        kTimetableWindowTitle, ui::MsgIcon::Critical);
    // `ended` is false after a failure, which has been shown, and `saved` is false when the user
    // answered No. Neither may be reported as saved.
    if (ended && saved)
        ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTimetableWindowTitle);
}

// Writes the stored week into the grid, which must be laid out and empty: entries are added to
// what a cell holds, so loading twice without a Clear would double them.
void frmTimeTableold::LoadTimeTable()
{
    ui::BusyPointer busy;
    QVector<int> classIds;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId > 0 && !classIds.contains(laid.classId))
            classIds << laid.classId;
    QVector<LoadedEntry> entries;
    if (!ui::runShowingFailure([&] { entries = storedEntries(modMain::gcnMain(), classIds); }, kTimetableWindowTitle, ui::MsgIcon::Critical))
        return;
    QStringList skipped;
    for (const LoadedEntry& entry : entries) {
        // A stored day code that is not among the known ones gives -1, and so no row. rowOf is not
        // asked for it.
        const int day = dayCodes().indexOf(entry.day);
        const int row = day < 0 ? -1 : rowOf(entry.classId, entry.division, day);
        // For row -1 the table returns no item, and the test below looks at the row before
        // anything else.
        const QTableWidgetItem* item = flxTimeTable->item(row, entry.column);
        // The class's days, divisions or breaks may have changed since the week was stored. Such
        // lessons are listed for the user; a later save writes the grid without them.
        if (row < 0 || !isPeriodCell(row, entry.column) || (item && item->data(kBreakRole).toBool())) {
            // The column is the period number plus 3, so column 5 is shown as period 2.
            skipped << QStringLiteral("%1 %2, period %3: %4").arg(entry.division, entry.day).arg(entry.column - 3).arg(entry.subject);
            continue;
        }
        // Entries of one cell arrive one at a time, so the cell is read back, added to and written
        // whole. Writing just the new entry would lose the ones before it.
        QVector<TeacherEntry> cellEntries = entriesAt(row, entry.column);
        cellEntries << TeacherEntry{CellEntry{entry.subject, entry.teacher}, entry.teacherCode};
        writeEntries(row, entry.column, cellEntries);
        // The lesson keeps the subject it was stored with, even if the short name read by Clear
        // would now lead to another, so saving the week again does not change its subject.
        m_lessonSubjects.keep(entry.classId, entry.subject, entry.subjectId);
    }
    fitPeriodColumns();
    if (!skipped.isEmpty())
        ui::MsgBox(QStringLiteral("These stored lessons no longer match a day or division of the class and were left out:\n")
                       + skipped.join(QLatin1Char('\n')),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTimetableWindowTitle);
}

// True lets the lesson stay: at once when clashesOf finds nothing, otherwise only if the user
// answers Yes. The lesson is not moved or removed here; that is left to the caller.
bool frmTimeTableold::keepDespiteClash(int row, int column)
{
    const QStringList lines = clashesOf(row, column);
    if (lines.isEmpty())
        return true;
    return ui::MsgBox(lines.join(QLatin1Char('\n')) + QStringLiteral("\nKeep this lesson here?"), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Question, kTimetableWindowTitle)
           == ui::MsgAnswer::Yes;
}

void frmTimeTableold::LoadSubjects()
{
    ui::runShowingFailure(
        [&] {
            // Undo runs this again, so the list is emptied first or every subject would appear
            // twice.
            lstSubjects->clear();
            for (const auto& [id, shortName] : subSubjects(modMain::gcnMain())) {
                auto* item = new QListWidgetItem(shortName, lstSubjects);
                // The id travels with the item, because the text holds only the short name.
                item->setData(Qt::UserRole, id);
            }
        },
        kTimetableWindowTitle, ui::MsgIcon::Critical);
}

} // namespace timetable

#include "moc_timetable_window.cpp"
