/*
 * Shows the marks of an assessment type in one grid, for a single student or a whole class, and
 * starts the two prints. The constructor fills all lists but the students'; choices made in them
 * lead to ViewStudentScoreSheet, which draws nothing until all five hold a choice and then picks
 * one of the two views. Views, prints and the student list take their criteria from selection(),
 * which reads the lists afresh on each call. m_classSheet records which view last filled the grid,
 * and a double click needs it to tell whether a row stands for a student.
 */
#include "report_cards/score_sheet_window.h"

#include "academic/class_lists.h"
#include "assessment/exam_types.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "report_cards/report_card_banner.h"
#include "shell/mod_main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report_cards {

namespace {

// These entries are recognised by their text alone: the load methods add them without item data,
// and selection() and the view and print slots compare against the same constants.
const QString kAllDivisions = QStringLiteral("<All>");
const QString kAllSubjects = QStringLiteral("<All Subjects>");
const QString kAllStudents = QStringLiteral("<All Students>");

// Widths are given in twips; 15 twips make a pixel on the screens they were set for.
int pixels(int twips)
{
    // Integer division drops the fraction: 700 twips become 46 pixels, 550 become 36.
    return twips / 15;
}

QTableWidgetItem* cell(const QString& text, bool bold = false)
{
    QTableWidgetItem* item = ui::readOnlyCell(text);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// A new table's headings and widths.
void setColumns(QTableWidget* grid, const QList<std::pair<QString, int>>& columns)
{
    // QTableWidget::clear() deletes the heading items but keeps the column count, so both the
    // count and the headings are set anew for each view. The widths given here are the minimum
    // that fitColumns keeps.
    grid->setColumnCount(int(columns.size()));
    for (int column = 0; column < columns.size(); ++column) {
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(columns[column].first));
        grid->setColumnWidth(column, pixels(columns[column].second));
    }
}

// Each column at least as wide as its heading and its widest cell.
void fitColumns(QTableWidget* grid)
{
    for (int column = 0; column < grid->columnCount(); ++column) {
        const int given = grid->columnWidth(column);
        // Resizing to contents can also shrink a column, so the earlier width is put back when the
        // result is narrower: a column given 100 pixels whose text needs 60 stays at 100, one that
        // needs 140 grows.
        grid->resizeColumnToContents(column);
        if (grid->columnWidth(column) < given)
            grid->setColumnWidth(column, given);
    }
}

} // namespace

frmScoreSheet::frmScoreSheet(QWidget* parent) : QWidget(parent), rptMarkSheet(modMain::gcnMain())
{
    ui::BusyPointer busy;
    setObjectName(QStringLiteral("frmScoreSheet"));
    setWindowTitle(QStringLiteral("Score Sheet"));

    QWidget* header =
        makeWhiteHeader(this, QStringLiteral("lblHeader"), QStringLiteral("S C O R E  S H E E T"), lblHeader);

    const auto combo = [this](const char* name) {
        auto* list = new ui::LookupCombo(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setEditable(false);
        return list;
    };
    cmbExam = combo("cmbExam");
    cmbClass = combo("cmbClass");
    cmbDivision = combo("cmbDivision");
    cmbSubject = combo("cmbSubject");
    cmbStudent = new QComboBox(this);
    cmbStudent->setObjectName(QStringLiteral("cmbStudent"));
    const auto markBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setMaximumWidth(90);
        return box;
    };
    txtMaxMark = markBox("txtMaxMark");
    txtMinMark = markBox("txtMinMark");

    auto* selectors = new QGridLayout;
    const auto place = [selectors, this](int row, int column, const char* caption, QWidget* control, int span = 1) {
        // A caption takes one grid column and its control the next, so captions sit in even
        // columns and controls in odd ones. The student list spans columns 1 to 3 and so ends
        // where the class list above it ends.
        selectors->addWidget(new QLabel(QString::fromLatin1(caption), this), row, column);
        selectors->addWidget(control, row, column + 1, 1, span);
    };
    place(0, 0, "Examination:", cmbExam);
    place(0, 2, "Class:", cmbClass);
    place(0, 4, "Division:", cmbDivision);
    place(0, 6, "Subject:", cmbSubject);
    place(1, 0, "Student:", cmbStudent, 3);
    place(1, 4, "Max. Mark:", txtMaxMark);
    place(1, 6, "Min. Mark:", txtMinMark);
    for (int column : {1, 3, 7})
        selectors->setColumnStretch(column, 2);
    selectors->setColumnStretch(5, 1);

    MSHFScoreSheet = new QTableWidget(this);
    MSHFScoreSheet->setObjectName(QStringLiteral("MSHFScoreSheet"));
    MSHFScoreSheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFScoreSheet->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFScoreSheet->verticalHeader()->setVisible(false);

    cmdViewScoreSheet = new QPushButton(QStringLiteral("&View Chart"), this);
    cmdViewScoreSheet->setObjectName(QStringLiteral("cmdViewScoreSheet"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdViewScoreSheet);
    buttons->addStretch();
    buttons->addWidget(cmdPrint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(selectors);
    layout->addWidget(MSHFScoreSheet, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    ui::setTabChain({cmbExam, cmbClass, cmbDivision, cmbSubject, cmbStudent, MSHFScoreSheet, cmdViewScoreSheet,
                     cmdPrint});

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Filling the
    // lists below therefore starts no view, and code that selects an entry itself has to call the
    // slot, as cmbDivision_Click does.
    connect(cmbExam, &QComboBox::activated, this, [this] { cmbExam_Click(); });
    connect(cmbClass, &QComboBox::activated, this, [this] { cmbClass_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(cmbSubject, &QComboBox::activated, this, [this] { cmbSubject_Click(); });
    connect(cmbStudent, &QComboBox::activated, this, [this] { cmbStudent_Click(); });
    connect(cmdViewScoreSheet, &QPushButton::clicked, this, [this] { cmdViewScoreSheet_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(MSHFScoreSheet, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { MSHFScoreSheet_DblClick(row); });

    LoadExamType();
    LoadClass();
    LoadDivision();
    LoadSubjects();
}

void frmScoreSheet::LoadExamType()
{
    ui::runShowingFailure([this] {
        cmbExam->setSource(modMain::gcnMain(), assessment::ExamTypes::ListQuery());
        cmbExam->refill();
        // Leaving no entry current makes the text empty, which the view and print methods read as
        // "not chosen yet".
        cmbExam->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmScoreSheet::LoadClass()
{
    ui::runShowingFailure([this] {
        cmbClass->setSource(modMain::gcnMain(), academic::classListQuery());
        cmbClass->refill();
        cmbClass->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmScoreSheet::LoadDivision()
{
    ui::runShowingFailure([this] {
        cmbDivision->setSource(modMain::gcnMain(), academic::divisionNamesQuery(modMain::gcnMain()), 0, 0);
        cmbDivision->refill();
        // Added after the refill so that it stands behind the divisions. selection() turns it into
        // an empty division, which means every division.
        cmbDivision->addItem(kAllDivisions);
        cmbDivision->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

void frmScoreSheet::LoadSubjects()
{
    ui::runShowingFailure([this] {
        cmbSubject->setSource(modMain::gcnMain(), scoreSheetSubjectsQuery());
        cmbSubject->refill();
        cmbSubject->addItem(kAllSubjects);
        cmbSubject->setCurrentIndex(-1);
    }, QString(), ui::MsgIcon::Critical);
}

// Translates the lists into query criteria. An "all" entry leaves its field at the default, an
// empty division or no subject id, and the year is the application's current one, not a choice in
// this window. A division list with nothing chosen also gives an empty division; the callers that
// need a definite choice test the lists first.
ScoreSheetSelection frmScoreSheet::selection() const
{
    ScoreSheetSelection chosen;
    chosen.examTypeId = cmbExam->currentId().toInt();
    chosen.classId = cmbClass->currentId().toInt();
    if (cmbDivision->currentText() != kAllDivisions)
        chosen.division = cmbDivision->currentText();
    if (cmbSubject->currentText() != kAllSubjects)
        chosen.subjectId = cmbSubject->currentId().toInt();
    chosen.yearId = modMain::gnYearId;
    return chosen;
}

// Refills the student list for the chosen class and division and leaves no student selected. While
// either is still unchosen it returns before clearing, so the list stays as it is.
void frmScoreSheet::LoadStudents()
{
    if (cmbClass->currentText().isEmpty() || cmbDivision->currentText().isEmpty())
        return;
    cmbStudent->clear();
    ui::runShowingFailure([this] {
        const ScoreSheetSelection chosen = selection();
        const QList<ScoreSheetStudent> students =
            ScoreSheetStudents(modMain::gcnMain(), chosen.yearId, chosen.classId, chosen.division);
        for (const ScoreSheetStudent& student : students)
            // Pupils of one name are told apart by their admission numbers.
            cmbStudent->addItem(ui::nameWithId(student.name, student.admnNo), student.admnNo);
        // The "all" entry is added only behind at least one student, so a list that is not empty
        // has it last. cmbDivision_Click relies on that position.
        if (!students.isEmpty())
            cmbStudent->addItem(kAllStudents);
    }, QString(), ui::MsgIcon::Critical);
    // Qt makes the first item added to an empty combo box current, so the selection has to be
    // removed after the filling.
    cmbStudent->setCurrentIndex(-1);
}

void frmScoreSheet::cmbExam_Click()
{
    ViewStudentScoreSheet();
}

void frmScoreSheet::cmbClass_Click()
{
    LoadStudents();
    ViewStudentScoreSheet();
}

// Choosing a division goes straight to the class sheet: the last student entry is "<All
// Students>", and selecting it in code sends no activated signal, so its slot is called by hand.
// The sheet still waits until an examination and a subject are chosen.
void frmScoreSheet::cmbDivision_Click()
{
    LoadStudents();
    if (cmbStudent->count() > 0) {
        cmbStudent->setCurrentIndex(cmbStudent->count() - 1);
        cmbStudent_Click();
    }
}

void frmScoreSheet::cmbSubject_Click()
{
    ViewStudentScoreSheet();
}

void frmScoreSheet::cmbStudent_Click()
{
    ViewStudentScoreSheet();
}

void frmScoreSheet::ViewStudentScoreSheet()
{
    // An "all" entry counts as a choice; only an empty text stops the view. The casts give the
    // braced list a single element type, since cmbStudent is a plain QComboBox and the other four
    // are LookupCombo.
    for (const QComboBox* list : {static_cast<QComboBox*>(cmbExam), static_cast<QComboBox*>(cmbClass),
                                  static_cast<QComboBox*>(cmbDivision), static_cast<QComboBox*>(cmbSubject), cmbStudent})
        if (list->currentText().isEmpty())
            return;
    ui::BusyPointer busy;
    if (cmbStudent->currentText() != kAllStudents)
        ViewSingleStudentScoreSheet(cmbStudent->currentData().toString());
    else
        ViewClassScoreSheet();
}

void frmScoreSheet::ViewSingleStudentScoreSheet(const QString& admnNo)
{
    // The marks are read before the grid is touched, so after a failure the old rows and
    // m_classSheet still belong together.
    QList<SubjectMark> rows;
    if (!ui::runShowingFailure([&] { rows = StudentScoreSheet(modMain::gcnMain(), selection(), admnNo); }, QString(),
                               ui::MsgIcon::Critical))
        return;
    m_classSheet = false;
    QTableWidget* grid = MSHFScoreSheet;
    grid->clear();
    setColumns(grid, {{QStringLiteral("Sl.No."), 700}, {QStringLiteral("Subject"), rows.isEmpty() ? 1500 : 3000},
                      {QStringLiteral("MarkScored"), 1000}, {QStringLiteral("Max.Mark"), 1000},
                      {QStringLiteral("Min.Mark"), 1000}});
    // A student without marks gets a single row holding only the serial number 1 and no total row,
    // and the two mark boxes are not written.
    if (rows.isEmpty()) {
        grid->setRowCount(1);
        grid->setItem(0, 0, cell(QStringLiteral("1")));
        fitColumns(grid);
        return;
    }
    // One row more than there are subjects: with 6 subjects, rows 0 to 5 hold them and row 6 the
    // totals.
    grid->setRowCount(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row) {
        grid->setItem(row, 0, cell(QString::number(row + 1)));
        grid->setItem(row, 1, cell(rows[row].subject));
        grid->setItem(row, 2, cell(markText(rows[row].mark)));
        grid->setItem(row, 3, cell(markText(rows[row].maxMark)));
        grid->setItem(row, 4, cell(markText(rows[row].minMark)));
    }
    const StudentSheetTotals totals = StudentSheetTotal(rows);
    const int last = int(rows.size());
    QTableWidgetItem* label = cell(QStringLiteral("Total"), true);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(last, 0, cell(QString()));
    grid->setItem(last, 1, label);
    grid->setItem(last, 2, cell(totals.mark, true));
    grid->setItem(last, 3, cell(totals.maxMark, true));
    grid->setItem(last, 4, cell(totals.minMark, true));
    // In this view the boxes show averages per subject row, not the sums of the total row: maxima
    // of 100 and 50 give 150 in the grid and 75 in the box.
    txtMaxMark->setText(totals.averageMax);
    txtMinMark->setText(totals.averageMin);
    fitColumns(grid);
}

void frmScoreSheet::ViewClassScoreSheet()
{
    // As in the single view, reading comes first, so a failed read changes neither the grid nor
    // m_classSheet.
    ClassScoreSheet sheet;
    if (!ui::runShowingFailure([&] { sheet = BuildClassScoreSheet(modMain::gcnMain(), selection()); }, QString(),
                               ui::MsgIcon::Critical))
        return;
    m_classSheet = true;
    QTableWidget* grid = MSHFScoreSheet;
    grid->clear();
    QList<std::pair<QString, int>> columns{{QStringLiteral("Sl.No"), 500}, {QStringLiteral("AdmnNo"), 800},
                                           {QStringLiteral("Name"), 1500}};
    for (const ScoreSheetSubject& subject : sheet.subjects)
        columns.append({subject.shortName, 550});
    for (const char* heading : {"Total", "Grade", "%"})
        columns.append({QString::fromLatin1(heading), 550});
    columns.append({QStringLiteral("Class-Avg"), 800});
    columns.append({QStringLiteral("Rank"), 550});
    setColumns(grid, columns);
    // The headings exist only once setColumns has created them, so the ids go in afterwards.
    // Subject columns begin at 3, behind Sl.No, AdmnNo and Name.
    for (int index = 0; index < sheet.subjects.size(); ++index)
        grid->horizontalHeaderItem(3 + index)->setData(Qt::UserRole, sheet.subjects[index].subjectId);
    if (!sheet.subjects.isEmpty()) {
        // Here the boxes show the figures of the last subject column, whereas the single view
        // shows averages. Without subject columns they keep their text.
        txtMaxMark->setText(sheet.lastMaxMark);
        txtMinMark->setText(sheet.lastMinMark);
    }

    grid->setRowCount(int(sheet.rows.size()));
    const int subjects = int(sheet.subjects.size());
    for (int row = 0; row < sheet.rows.size(); ++row) {
        const ClassScoreRow& student = sheet.rows[row];
        // The texts must follow the heading order built above, from column 0 up to Class-Avg; the
        // rank is set apart because it is centred and blue. With 5 subjects, Total to Class-Avg
        // fall in columns 8 to 11 and Rank in column 12, which is 7 + 5.
        QStringList texts{QString::number(row + 1), student.admnNo, student.name};
        texts += student.marks;
        texts << student.total << student.grade << student.percent << student.classAverage;
        for (int column = 0; column < texts.size(); ++column)
            grid->setItem(row, column, cell(texts[column]));
        QTableWidgetItem* rank = cell(student.rank);
        rank->setTextAlignment(Qt::AlignCenter);
        rank->setForeground(QColor(0, 0, 255));
        grid->setItem(row, 7 + subjects, rank);
    }
    fitColumns(grid);
}

void frmScoreSheet::PrintMarkList(const QString& admnNo)
{
    // The student is not tested here, because both callers pass an admission number they have
    // already picked out.
    for (const QComboBox* list : {cmbExam, cmbClass, cmbDivision, cmbSubject})
        if (list->currentText().isEmpty()) {
            ui::MsgBox(QStringLiteral("No records to Print"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
    ui::BusyPointer busy;
    // The qualified name is needed: inside the class, the member PrintMarkList hides the free
    // function of the same name.
    ui::runShowingFailure(
        [&] { report_cards::PrintMarkList(modMain::gcnMain(), rptMarkSheet, selection(), admnNo); }, QString(),
        ui::MsgIcon::Critical);
}

void frmScoreSheet::cmdprint_Click()
{
    // A mark list is for one student, so with "<All Students>" chosen the user is told to
    // double-click a row of the class sheet instead.
    if (cmbStudent->currentText() == kAllStudents) {
        ui::MsgBox(QStringLiteral("Double Click to print ScoreSheet"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    if (cmbStudent->currentIndex() < 0)
        return;
    PrintMarkList(cmbStudent->currentData().toString());
}

void frmScoreSheet::MSHFScoreSheet_DblClick(int row)
{
    // Only a student row of the class score sheet names a student.
    if (!m_classSheet || row < 0 || row >= MSHFScoreSheet->rowCount() || !MSHFScoreSheet->item(row, 1))
        return;
    // Column 1 is AdmnNo in the class sheet but Subject in the single one, hence the test of
    // m_classSheet above.
    PrintMarkList(MSHFScoreSheet->item(row, 1)->text().trimmed());
}

void frmScoreSheet::cmdViewScoreSheet_Click()
{
    // The chart needs only an examination and a class. The division may be left unchosen, which
    // selection() passes on as every division.
    if (cmbExam->currentText().isEmpty() || cmbClass->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("No records to Print"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    // Stays without a value when no student or "<All Students>" is chosen, and the chart is then
    // not narrowed to one student.
    std::optional<QString> student;
    if (cmbStudent->currentIndex() >= 0 && cmbStudent->currentText() != kAllStudents)
        student = cmbStudent->currentData().toString();
    ui::runShowingFailure([&] { PrintScoreChart(rptMarkSheet, selection(), student); }, QString(),
                          ui::MsgIcon::Critical);
}

} // namespace report_cards

#include "moc_score_sheet_window.cpp"
