/*
 * Lets the user build teacher groups: a class, subject, teacher and group number are picked from
 * lists and collected as rows of a table. Picking a class fills the subjects, picking a subject
 * fills the teachers, cmdDown_Click appends the choice and a double click takes a row out. The
 * table alone holds the edits, with ids and codes in hidden columns; the database changes only
 * when cmdSave_Click hands all rows to saveTeacherGroups. The constructor makes the controls first
 * and then runs Form_Load, which needs them.
 */
#include "timetable/subject_group_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "timetable/teacher_groups.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace timetable {

namespace {
const QString kSubjectGroupWindowTitle = QStringLiteral("Halverin");
// The table's columns in order. The headings in SetupGrid and the values passed to appendRow are
// matched to them by position, so a new column has to be added in all these places; ColumnCount
// stays last.
enum Column { ClassId, ClassName, SubjectId, SubjectName, TeacherCode, TeacherName, GroupNo, ColumnCount };

// Refills a list with the names shown and each id as item data, which the handlers read back
// through currentData.
void fill(QComboBox* list, const IdNames& rows)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& [id, name] : rows)
        list->addItem(name, id);
    // Qt selects the first item added to an empty list. Clearing that makes the user choose, and
    // the blocker keeps listeners from hearing of either change.
    list->setCurrentIndex(-1);
}
} // namespace

frmSubjectGroup::frmSubjectGroup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSubjectGroup"));
    setWindowTitle(QStringLiteral("Subject Groups"));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    cmbClass = new QComboBox(this);
    cmbSubject = new QComboBox(this);
    cmbTeacher = new QComboBox(this);
    cmbGroup = new QComboBox(this);
    cmdDown = new QPushButton(QStringLiteral("V"), this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdDown->setFixedWidth(28);
    cmbClass->setFixedWidth(110);
    cmbSubject->setFixedWidth(170);
    cmbTeacher->setFixedWidth(190);
    cmbGroup->setFixedWidth(70);
    for (QWidget* control : std::initializer_list<QWidget*>{cmbClass, cmbSubject, cmbTeacher, cmbGroup, cmdDown})
        lists->addWidget(control);
    lists->addStretch(1);
    layout->addLayout(lists);
    flxSub = new QTableWidget(this);
    flxSub->setObjectName(QStringLiteral("flxSub"));
    flxSub->horizontalHeader()->hide();
    flxSub->verticalHeader()->hide();
    flxSub->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxSub->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(flxSub, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // The activated signal comes only from the user's own choice, so filling or resetting the
    // lists from code does not run these handlers.
    connect(cmbClass, qOverload<int>(&QComboBox::activated), this, [this] { cmbClass_Click(); });
    connect(cmbSubject, qOverload<int>(&QComboBox::activated), this, [this] { cmbSubject_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    connect(flxSub, &QTableWidget::cellDoubleClicked, this, [this] { flxSub_DblClick(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    resize(640, 420);
    Form_Load();
}

// SetupGrid has to run before LoadGroups, since it cuts the table down to the heading row under
// which the stored groups are appended. A failure while loading is shown and the window still
// opens.
void frmSubjectGroup::Form_Load()
{
    ui::centerInClientArea(this);
    FillClasses();
    SetupGrid();
    try {
        LoadGroups();
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::Critical);
    }
    cmbGroup->clear();
    for (int group = 1; group <= 10; ++group)
        cmbGroup->addItem(QString::number(group), group);
    // As in fill, no group is chosen at the start, so cmdDown_Click can ask for one.
    cmbGroup->setCurrentIndex(-1);
}

void frmSubjectGroup::FillClasses()
{
    // The lookup runs inside the guarded call, so a database error is shown instead of leaving the
    // constructor as an exception.
    ui::runShowingFailure([&] { fill(cmbClass, groupClasses(modMain::gcnMain())); }, QString(), ui::MsgIcon::Critical);
}

// The headings are ordinary cells in row 0, the table's own headers being hidden. Data rows
// therefore start at 1, which flxSub_DblClick and cmdSave_Click rely on.
void frmSubjectGroup::SetupGrid()
{
    flxSub->clear();
    flxSub->setColumnCount(ColumnCount);
    flxSub->setRowCount(1);
    for (const int hidden : {ClassId, SubjectId, TeacherCode})
        flxSub->setColumnHidden(hidden, true);
    // The visible columns take the fixed widths of the lists above, so these have to be set before
    // this runs.
    flxSub->setColumnWidth(ClassName, cmbClass->width());
    flxSub->setColumnWidth(SubjectName, cmbSubject->width());
    flxSub->setColumnWidth(TeacherName, cmbTeacher->width());
    flxSub->setColumnWidth(GroupNo, cmbGroup->width());
    // The empty headings belong to the three hidden columns.
    const QStringList headings{QString(), QStringLiteral("Class"), QString(), QStringLiteral("Subject"), QString(),
                               QStringLiteral("Teacher"), QStringLiteral("Group No")};
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(headings[column]);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        flxSub->setItem(0, column, item);
    }
}

// Takes the values in the order of Column. A list that is too short gives empty texts, so each
// cell still gets an item, and cmdSave_Click reads the items without testing for null. The table
// owns the items.
void frmSubjectGroup::appendRow(const QStringList& values, bool namesGone)
{
    const int row = flxSub->rowCount();
    flxSub->setRowCount(row + 1);
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(values.value(column));
        if (namesGone) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
        flxSub->setItem(row, column, item);
    }
}

// Appends without clearing, so it expects the table as SetupGrid leaves it; a second call would
// show each group twice.
void frmSubjectGroup::LoadGroups()
{
    // A row naming a class, subject or teacher gone under an earlier release
    // is shown in italics, with the words that name what went, and saved
    // again as it stands until it is taken out.
    for (const TeacherGroupRow& group : storedTeacherGroups(modMain::gcnMain()))
        appendRow({QString::number(group.classId), group.className, QString::number(group.subjectId), group.subjectName,
                   group.teacherCode, group.teacherName, QString::number(group.groupNo)},
                  group.namesGone);
}

// The subjects are read before fill clears the list, so if the lookup fails the earlier subjects
// stay in place.
void frmSubjectGroup::cmbClass_Click()
{
    if (cmbClass->currentIndex() < 0)
        return;
    ui::runShowingFailure(
        [&] { fill(cmbSubject, groupSubjects(modMain::gcnMain(), cmbClass->currentData().toInt(), modMain::gnYearId)); },
        QString(), ui::MsgIcon::Critical);
}

// The staff list is the same for every subject; reloading it drops the earlier choice of teacher.
// A failure shows no message and leaves the list empty.
void frmSubjectGroup::cmbSubject_Click()
{
    cmbTeacher->clear();
    try {
        fill(cmbTeacher, teachingStaff(modMain::gcnMain()));
    } catch (const std::exception&) {
        cmbTeacher->clear();
    }
}

void frmSubjectGroup::cmdDown_Click()
{
    // Stays empty when no teacher is chosen or the shown name yields no code. The handler then
    // ends without a message, before the other lists are checked.
    std::optional<QString> code;
    // The lookup runs only with a teacher chosen; when it fails, the error has already been shown.
    if (cmbTeacher->currentIndex() >= 0 && !ui::runShowingFailure(
            [&] { code = staffCodeByShownName(modMain::gcnMain(), cmbTeacher->currentText()); }, QString(),
            ui::MsgIcon::Critical))
        return;
    if (!code)
        return;
    // Shows the message only; the return in front of each call is what ends the handler before a
    // row is added.
    const auto refuse = [](const QString& text) {
        ui::MsgBox(text, ui::MsgButtons::OkCancel, ui::MsgIcon::Information, kSubjectGroupWindowTitle);
    };
    if (cmbClass->currentIndex() < 0)
        return refuse(QStringLiteral("Select Class from List"));
    if (cmbSubject->currentIndex() < 0)
        return refuse(QStringLiteral("Select Subject from List"));
    if (cmbGroup->currentIndex() < 0)
        return refuse(QStringLiteral("Select Group No from List"));
    appendRow({cmbClass->currentData().toString(), cmbClass->currentText(), cmbSubject->currentData().toString(),
               cmbSubject->currentText(), *code, cmbTeacher->currentText(), cmbGroup->currentText()});
    ClearChoices();
}

// The group number is left as it is, so several teachers can be added to the same group one after
// the other.
void frmSubjectGroup::ClearChoices()
{
    cmbClass->setCurrentIndex(-1);
    cmbSubject->setCurrentIndex(-1);
    cmbTeacher->setCurrentIndex(-1);
}

// The heading row is never removed.
void frmSubjectGroup::flxSub_DblClick()
{
    // The row is -1 when there is no current cell, so the test covers that as well as the heading.
    // The row goes from the table only, until the next save.
    const int row = flxSub->currentRow();
    if (row >= 1)
        flxSub->removeRow(row);
}

// Reads the whole table back, stored and new rows alike, so a row that was taken out is missing
// from what is saved. The italics that mark a row with missing names are not read back.
void frmSubjectGroup::cmdSave_Click()
{
    QVector<TeacherGroupRow> rows;
    for (int row = 1; row < flxSub->rowCount(); ++row) {
        TeacherGroupRow group;
        group.classId = flxSub->item(row, ClassId)->text().toInt();
        group.className = flxSub->item(row, ClassName)->text();
        group.subjectId = flxSub->item(row, SubjectId)->text().toInt();
        group.subjectName = flxSub->item(row, SubjectName)->text();
        group.teacherCode = flxSub->item(row, TeacherCode)->text();
        group.teacherName = flxSub->item(row, TeacherName)->text();
        group.groupNo = flxSub->item(row, GroupNo)->text().toInt();
        rows << group;
    }
    ui::runShowingFailure([&] { saveTeacherGroups(modMain::gcnMain(), rows); }, QString(), ui::MsgIcon::Critical);
}

} // namespace timetable

#include "moc_subject_group_window.cpp"
