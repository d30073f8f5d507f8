/*
 * Runs the student search window: the user picks a mode, enters a name or chooses from a list, and
 * the matching pupils fill the grid. The option buttons set m_mode, which decides what the shared
 * class or division combo holds, which query FindStudent runs and which report is printed. Typing
 * searches directly, while a choice in the class or division combo first resets the second combo
 * through LoadDiv and then searches. Printing a list builds a fresh query from the controls, but
 * the ID cards are taken from the rows found in the grid. Both print paths share rptStudent, so
 * each resets it before setting it up.
 */
#include "students/student_search_window.h"

#include "academic/class_lists.h"
#include "academic/class_year_tables.h"
#include "admission/admission_entry.h"
#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_link.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "students/class_lists.h"
#include "students/student_search.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Serves as both the shown text and the data of the leading entry. FindStudent and cmdprint_Click
// recognise "no division chosen" by comparing the combo's text with this string, so the entry and
// the comparisons must keep using the same constant.
const QString kAll = QStringLiteral("<All>");

} // namespace

frmSearchMember::frmSearchMember(QWidget* parent) : QWidget(parent), rptStudent(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmSearchMember"));
    setWindowTitle(QStringLiteral("Search Student"));
    // Closing destroys the window, so it has to be created with new, and pointers to it or its
    // controls end with the close.
    setAttribute(Qt::WA_DeleteOnClose);

    Picture2 = makeHeadingBar(this, QStringLiteral("Picture2"), QStringLiteral("Label1"),
                              QStringLiteral("S T U D E N T   S E A R C H"), &Label1);

    auto* Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Frame1 = new QGroupBox(QStringLiteral("Search By"), Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Name"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Class"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Division"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    lblSearch = new QLabel(Frame1);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    txtFindText = new QLineEdit(Frame1);
    txtFindText->setObjectName(QStringLiteral("txtFindText"));
    cmbClassDivision = new ui::LookupCombo(Frame1);
    cmbClassDivision->setObjectName(QStringLiteral("cmbClassDivision"));
    cmbClassDivision->setMinimumWidth(140);
    lblDivision = new QLabel(QStringLiteral("Division"), Frame1);
    lblDivision->setObjectName(QStringLiteral("lblDivision"));
    cmbDivision = new ui::LookupCombo(Frame1);
    cmbDivision->setObjectName(QStringLiteral("cmbDivision"));
    cmbDivision->setMinimumWidth(80);

    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);
    options->addStretch(1);
    auto* entry = new QGridLayout;
    entry->addWidget(lblSearch, 0, 0);
    entry->addWidget(lblDivision, 0, 1);
    entry->addWidget(txtFindText, 1, 0);
    entry->addWidget(cmbClassDivision, 2, 0);
    // The text box and the class combo sit in rows 1 and 2 of the same column, and the option
    // handlers show just one of them at a time. A hidden widget takes no room in a layout, so the
    // division combo spans both rows to stay beside whichever is visible.
    entry->addWidget(cmbDivision, 1, 1, 2, 1, Qt::AlignTop);
    entry->setColumnStretch(0, 1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(options);
    frameLayout->addLayout(entry);

    cmdprint = ui::makeCommandButton("cmdprint", QStringLiteral("&Print"), QString(), this);
    cmdIdCard = ui::makeCommandButton("cmdIdCard", QStringLiteral("&Print ID Card"), QString(), this);
    cmdClose = ui::makeCommandButton("cmdClose", QStringLiteral("Close"), QString(), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdprint);
    buttons->addWidget(cmdIdCard);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    auto* panel = new QHBoxLayout(Picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(Frame1, 1);
    panel->addLayout(buttons);

    m_found = new ui::QueryTableModel(this);
    m_found->setHeadings({QStringLiteral("Admission No"), QStringLiteral("Name"), QStringLiteral("Class"),
                          QStringLiteral("Division"), QStringLiteral("Group")});
    // The list ends in a blank line, which opens nothing.
    m_found->setTrailingBlankRow(true);
    MSHFlexMemberDetails = new QTableView(this);
    MSHFlexMemberDetails->setObjectName(QStringLiteral("MSHFlexMemberDetails"));
    MSHFlexMemberDetails->setModel(m_found);
    MSHFlexMemberDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexMemberDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexMemberDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexMemberDetails->verticalHeader()->hide();
    MSHFlexMemberDetails->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Lets eventFilter open the current pupil on Return or Enter, as a double click does.
    MSHFlexMemberDetails->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("Total Students :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblTotStudents = new QLabel(QStringLiteral("0"), this);
    lblTotStudents->setObjectName(QStringLiteral("lblTotStudents"));
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(Label2);
    total->addWidget(lblTotStudents);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture2);
    layout->addWidget(Picture1);
    layout->addWidget(MSHFlexMemberDetails, 1);
    layout->addLayout(total);
    layout->addWidget(lblStatus);

    // The entry controls stay hidden until an option button chooses the mode that needs them.
    txtFindText->hide();
    cmbClassDivision->hide();
    cmbDivision->hide();
    lblDivision->hide();

    // Letters are typed as capitals.
    ui::attachKeyFilter(txtFindText, modMain::UpperKey);
    // The filter is there to notice focus arriving in the box, which refreshes the status text.
    txtFindText->installEventFilter(this);
    // The clicked signal also comes when the button is already checked, so clicking the current
    // mode again starts it afresh with an empty list.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(txtFindText, &QLineEdit::textChanged, this, [this] { txtFindText_Change(); });
    // Unlike currentIndexChanged, activated is sent only for a choice made by the user. Filling
    // the combos or setting their index from code therefore starts no search, and LoadDiv has to
    // call cmbDivision_Click itself.
    connect(cmbClassDivision, &QComboBox::activated, this, [this] { cmbClassDivision_Click(); });
    connect(cmbDivision, &QComboBox::activated, this, [this] { cmbDivision_Click(); });
    connect(MSHFlexMemberDetails, &QTableView::doubleClicked, this, [this] { MSHFlexMemberDetails_DblClick(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(cmdIdCard, &QPushButton::clicked, this, [this] { cmdIdCard_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    resize(twipsToPixels(this, 10500), twipsToPixels(this, 7500));
    // Must come last: it works on the grid, the model and the division combo created above, and
    // centres the window at the size just set.
    Form_Load();
}

void frmSearchMember::Form_Load()
{
    ui::centerInClientArea(this);
    FormatFlex();
    const QSignalBlocker quiet(cmbDivision);
    // Registered once here, so that refill puts the entry at index 0; LoadDiv relies on that
    // position when it goes back to the first entry.
    cmbDivision->addLeadingEntry(kAll, kAll);
    // No class chosen yet: the leading entry alone.
    cmbDivision->refill();
    cmbDivision->setCurrentIndex(0);
    // With no mode chosen the division's choice searches nothing.
}

// Empties the grid and sets its column widths again. The handlers use it to drop the results of
// the previous mode, and FindStudent to drop those of the previous search.
void frmSearchMember::FormatFlex()
{
    m_found->clearRows();
    setColumnWidths();
}

void frmSearchMember::setColumnWidths()
{
    // Fifths, halves and eighths of the grid's width, less the room of its scroll bar.
    const int usable = MSHFlexMemberDetails->width() - twipsToPixels(this, 300);
    // Width moved from the Division column to the Group column, so the total does not change. The
    // fractions 1/6, 1/2, 1/8, 1/8 and 1/12 add up to one: with 960 usable pixels and a shift of
    // 16 the columns get 160, 480, 120, 104 and 96, again 960. Integer division can leave a few
    // pixels over at other widths.
    const int shift = twipsToPixels(this, 250);
    MSHFlexMemberDetails->setColumnWidth(0, usable / 6);
    MSHFlexMemberDetails->setColumnWidth(1, usable / 2);
    MSHFlexMemberDetails->setColumnWidth(2, usable / 8);
    MSHFlexMemberDetails->setColumnWidth(3, usable / 8 - shift);
    MSHFlexMemberDetails->setColumnWidth(4, usable / 12 + shift);
}

void frmSearchMember::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The columns have fixed pixel widths and do not follow the grid by themselves, so they are
    // worked out again at each resize.
    setColumnWidths();
}

void frmSearchMember::Option1_Click()
{
    lblTotStudents->setText(QStringLiteral("0"));
    m_mode = Mode::Name;
    txtFindText->show();
    cmbClassDivision->hide();
    cmbDivision->hide();
    lblDivision->hide();
    // Drops the classes or divisions of the earlier mode; the other two modes load the combo anew.
    cmbClassDivision->clear();
    FormatFlex();
    // Has to precede txtFindText_GotFocus, which builds the status text from this label.
    lblSearch->setText(Option1->text());
    lblStatus->setText(Option1->text());
    {
        // A new mode starts with an empty list, not with every student.
        const QSignalBlocker quiet(txtFindText);
        txtFindText->clear();
    }
    txtFindText->setFocus();
    // Called directly because setFocus sends no focus event when the box already has the focus.
    // The status then reads " Key in  Name That is to be Searched" in either case.
    txtFindText_GotFocus();
}

void frmSearchMember::Option2_Click()
{
    lblTotStudents->setText(QStringLiteral("0"));
    m_mode = Mode::Class;
    // Loads the classes with none selected, so the grid stays empty until the user picks one.
    LoadClass();
    FormatFlex();
    lblSearch->setText(Option2->text());
    lblStatus->setText(QStringLiteral(" Key in  ") + Option2->text() + QStringLiteral(" That is to be Searched"));
    txtFindText->hide();
    cmbClassDivision->show();
    cmbDivision->show();
    lblDivision->show();
}

// Reuses the class combo for the division names. The second combo is hidden, as a division is
// searched across all classes and has nothing further to narrow it.
void frmSearchMember::Option3_Click()
{
    lblTotStudents->setText(QStringLiteral("0"));
    m_mode = Mode::Division;
    LoadDivision();
    FormatFlex();
    lblSearch->setText(Option3->text());
    lblStatus->setText(QStringLiteral(" Key in  ") + Option3->text() + QStringLiteral(" That is to be Searched"));
    txtFindText->hide();
    cmbDivision->hide();
    lblDivision->hide();
    cmbClassDivision->show();
}

void frmSearchMember::txtFindText_Change()
{
    // Runs a search for each change of the text, typed or deleted. Emptying the box by hand
    // searches with an empty prefix, unlike the silent clearing in Option1_Click.
    FindStudent(txtFindText->text());
}

void frmSearchMember::txtFindText_GotFocus()
{
    lblStatus->setText(QStringLiteral(" Key in  ") + lblSearch->text() + QStringLiteral(" That is to be Searched"));
}

void frmSearchMember::cmbClassDivision_Click()
{
    // The divisions start again at "<All>", which searches the whole class (or the division).
    LoadDiv();
}

void frmSearchMember::cmbDivision_Click()
{
    // Passes on the text of the class combo, not of the division combo that was clicked;
    // FindStudent reads the chosen division itself when the mode is Class.
    if (m_mode != Mode::None)
        FindStudent(cmbClassDivision->currentText());
}

// Turns the mode and the text into a query and shows its result. The text is a first name prefix,
// a class name or a division name, depending on m_mode; with no mode chosen the grid is left as it
// is.
void frmSearchMember::FindStudent(const QString& text)
{
    db::BoundQuery search;
    switch (m_mode) {
    case Mode::Name:
        search = searchByNameQuery(modMain::gcnMain(), text);
        break;
    case Mode::Class:
        // "<All>" becomes an empty string, for which searchByClassQuery adds no division
        // condition.
        search = searchByClassQuery(modMain::gcnMain(), text, cmbDivision->currentText() != kAll ? cmbDivision->currentText() : QString());
        break;
    case Mode::Division:
        search = searchByDivisionQuery(text);
        break;
    case Mode::None:
        return;
    }
    // The old rows go before the query runs, so a search that fails does not leave the previous
    // pupils on show under the new text.
    FormatFlex();
    // The record class lists the last student of the search first.
    m_found->setSource(modMain::gcnMain(), search, 0);
    ui::runShowingFailure([this] { m_found->refill(); }, QString(), MsgIcon::Critical);
    setColumnWidths();
    lblTotStudents->setText(QString::number(m_found->recordCount()));
}

void frmSearchMember::LoadClass()
{
    const QSignalBlocker quiet(cmbClassDivision);
    // The item data must be the class id, because cmdprint_Click reads it with toInt; the search
    // itself goes by the class name shown.
    cmbClassDivision->setSource(modMain::gcnMain(), classesQuery(), 1, 0);
    ui::runShowingFailure([this] { cmbClassDivision->refill(); }, QString(), MsgIcon::Critical);
    // Index -1 means that no class is chosen yet, which cmdprint_Click tests before it prints.
    cmbClassDivision->setCurrentIndex(-1);
}

void frmSearchMember::LoadDivision()
{
    const QSignalBlocker quiet(cmbClassDivision);
    // Column 0 serves as both text and data here, as a division is known by its name alone. The
    // item data is therefore no class id while the mode is Division.
    cmbClassDivision->setSource(modMain::gcnMain(), academic::divisionNamesQuery(modMain::gcnMain()), 0, 0);
    ui::runShowingFailure([this] { cmbClassDivision->refill(); }, QString(), MsgIcon::Critical);
    cmbClassDivision->setCurrentIndex(-1);
}

// Rebuilds the division combo for the class just chosen, returns it to the first entry and starts
// the search. A division picked for the previous class is thus never applied to the new one.
void frmSearchMember::LoadDiv()
{
    {
        const QSignalBlocker quiet(cmbDivision);
        // Only a class has divisions of its own; in the Division mode the list stays hidden.
        if (m_mode == Mode::Class) {
            // Restricted to the divisions of the chosen class in the year held by gnYearId.
            cmbDivision->setSource(modMain::gcnMain(),
                                   academic::classDivisionNamesQuery(modMain::gnYearId, cmbClassDivision->currentText()), 0, 0);
            ui::runShowingFailure([this] { cmbDivision->refill(); }, QString(), MsgIcon::Critical);
        } else {
            cmbDivision->clearEntries();
            cmbDivision->addItem(kAll, kAll);
        }
        // Must be set before the search below, since FindStudent reads the current text of this
        // combo in the Class mode.
        cmbDivision->setCurrentIndex(0);
    }
    // The divisions start again at "<All>", which searches the whole class (or the division).
    cmbDivision_Click();
}

bool frmSearchMember::eventFilter(QObject* watched, QEvent* event)
{
    // Only the status text is updated; the event is passed on, so the box still receives its
    // focus.
    if (watched == txtFindText && event->type() == QEvent::FocusIn)
        txtFindText_GotFocus();
    if (watched == MSHFlexMemberDetails && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Return key and the Enter key of the number pad as different keys, so
        // both are tested. Returning true keeps the key press from the grid's own handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MSHFlexMemberDetails_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens the pupil of the current row in the admission window. It reads the grid's current index
// and not an argument from the signal, which lets the Return key in eventFilter share it.
void frmSearchMember::MSHFlexMemberDetails_DblClick()
{
    // A local object, so it lasts until the method ends, whichever return is taken.
    ui::BusyPointer busy;
    // The model's id is the admission number, from column 0 of the search. The blank last line has
    // none, and the method stops at the test below.
    const QString number = m_found->idAt(MSHFlexMemberDetails->currentIndex().row()).toString();
    if (number.isEmpty())
        return;
    QWidget* admission = nullptr;
    // The main window opens the admission window when there is one; otherwise only an instance
    // already in the registry can be used, and without one nothing happens.
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance())
        admission = main->openWindow(QStringLiteral("frmAdmission"), shell::ShowMode::Modeless, false,
                                     QStringLiteral("&Admission..."));
    else
        admission = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmAdmission"));
    if (!admission)
        return;
    ui::runShowingFailure(
        [&] { ui::linkOf<admission::AdmissionEntry>(admission, QStringLiteral("frmAdmission")).showStudent(number); },
        QString(), MsgIcon::Critical);
}

// Prints the list for the current mode from a query of its own, not from the grid's rows. The
// printed lists run by first name upwards, whereas the grid shows names in descending order.
void frmSearchMember::cmdprint_Click()
{
    ui::BusyPointer busy;
    QString file;
    db::BoundQuery list;
    switch (m_mode) {
    case Mode::Name:
        file = QStringLiteral("\\Reports\\rptStudentClassDivision.rpt");
        list = printListByNameQuery(modMain::gcnMain(), txtFindText->text());
        break;
    case Mode::Class:
        // Nothing to print before a class is chosen.
        if (cmbClassDivision->currentIndex() < 0)
            return;
        file = QStringLiteral("\\Reports\\rptClassDivsionWise.rpt");
        // The class goes in by id, from the item data that LoadClass attached, and "<All>" again
        // becomes the empty division that keeps the whole class.
        list = printListByClassQuery(modMain::gcnMain(), cmbClassDivision->currentData().toInt(),
                                     cmbDivision->currentText() != kAll ? cmbDivision->currentText() : QString());
        break;
    case Mode::Division:
        file = QStringLiteral("\\Reports\\rptStudentClassDivision.rpt");
        list = printListByDivisionQuery(modMain::gcnMain(), cmbClassDivision->currentText());
        break;
    case Mode::None:
        return;
    }
    // A record selection left by the ID cards must not narrow the list.
    rptStudent.reset();
    rptStudent.setReportFileName(shell::reportFilePath(file));
    // The values are handed over separately from the SQL, in the order of its placeholders.
    rptStudent.setSqlQuery(list.sql, list.params);
    shell::launchReport(rptStudent, QString());
}

// Prints cards for the pupils now listed in the grid by naming each admission number in the
// report's selection formula, so a search must have found someone first.
void frmSearchMember::cmdIdCard_Click()
{
    QString formula;
    for (int row = 0; row < m_found->recordCount(); ++row) {
        const QString number = m_found->idAt(row).toString();
        // Each term begins with " or ", also the first. The number stands between single quotes,
        // so it goes through SqlQuote.
        if (!number.isEmpty())
            formula += QStringLiteral(" or {Students.sadmnno}='") + modMain::SqlQuote(number) + QLatin1Char('\'');
    }
    // Cuts the four characters of the leading " or ". For the numbers 12 and 15 this leaves
    // {Students.sadmnno}='12' or {Students.sadmnno}='15'. With no rows the string stays empty, and
    // the message below appears; an empty formula would put no limit on the report.
    formula = formula.mid(4);
    if (formula.isEmpty()) {
        MsgBox(QStringLiteral("No Records found"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // Clears what an earlier list print set on the shared control, before the card report and its
    // formula are put in.
    rptStudent.reset();
    rptStudent.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptIdCard.rpt")));
    rptStudent.setSelectionFormula(formula);
    shell::launchReport(rptStudent, QString());
}

void frmSearchMember::cmdClose_Click()
{
    // Also destroys the window, through the delete-on-close attribute set in the constructor, so
    // nothing may touch its members after this call.
    close();
}

} // namespace students

#include "moc_student_search_window.cpp"
