/*
 * Drives the master report window, where the picked option decides which inputs are visible and
 * Print turns them into a MasterChoice. From that choice come the report file and the selection
 * formula, which are put on the report control before it is launched. One index ties the parts
 * together: the buttons made in the constructor, the rows of the table in option_Click, the list
 * from options() and the MasterList values must keep the same order. The class list is loaded
 * through m_classLists, while the subjects are loaded here. An exception during printing is shown
 * as a message and the window stays open.
 */
#include "student_reports/master_reports_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "student_reports/report_formulas.h"
#include "student_reports/report_lists.h"
#include "student_reports/report_choice_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace student_reports {

namespace {

const QString kMasterReportsWindowTitle = QStringLiteral("MASTER REPORT");

// The picker starts disabled to match its tick box, which starts unticked; the toggled signal
// connected in the constructor enables it. The tick box, not the date in the picker, decides
// whether Print uses the date.
QDateEdit* datePicker(QWidget* parent)
{
    QDateEdit* picker = shell::proposedDatePicker(parent);
    picker->setEnabled(false);
    return picker;
}

} // namespace

frmMasterReports::frmMasterReports(QWidget* parent)
    : QWidget(parent), ClassReportControls(kMasterReportsWindowTitle)
{
    setWindowTitle(QStringLiteral("Reports"));
    // Qt deletes the window once it is closed, so it has to be created with new, and a pointer
    // kept elsewhere dangles after Cancel.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    auto* optionsColumn = new QVBoxLayout;
    // A button's place in this list is the index it passes to option_Click. A new option needs the
    // same place in options(), in the table of option_Click, in MasterList and in the file names
    // of masterReportFile.
    makeReportOptions(Frame1, optionsColumn,
                      {{&optSubjectList, "Subject List"},
                       {&optClsSub, "Class Subject"},
                       {&optSubClsTeacher, "Subject Teacher Class"},
                       {&optClsTrgGrd, "Class Target Grade"},
                       {&optTopicDet, "Topic Details"},
                       {&optPromotion, "Promotion Details"},
                       {&optStudClassDiv, "Student List Class and Divisionwise"},
                       {&optDropOuts, "Drop Outs"},
                       {&optEnquiryStatus, "Enquiry Statuses"}},
                      [this](int index) { option_Click(index); });

    lblClass = new QLabel(QStringLiteral("Class :"), Frame1);
    dbcClass = new ui::LookupCombo(Frame1);
    lblDivision = new QLabel(QStringLiteral("Division :"), Frame1);
    dbcDivision = new ui::LookupCombo(Frame1);
    lblSub = new QLabel(QStringLiteral("Subject :"), Frame1);
    dbcSubject = new ui::LookupCombo(Frame1);
    lblFromDate = new QLabel(QStringLiteral("From Date :"), Frame1);
    chkFromDt = new QCheckBox(Frame1);
    dtpFromDt = datePicker(Frame1);
    lblToDate = new QLabel(QStringLiteral("To Date :"), Frame1);
    chkToDate = new QCheckBox(Frame1);
    dtpToDate = datePicker(Frame1);
    connect(chkFromDt, &QCheckBox::toggled, dtpFromDt, &QWidget::setEnabled);
    connect(chkToDate, &QCheckBox::toggled, dtpToDate, &QWidget::setEnabled);
    cmbEnquiryStatus = new QComboBox(Frame1);
    cmbEnquiryStatus->addItems({QStringLiteral("Convert to Admission"), QStringLiteral("Cancel"), QStringLiteral("Follow Up")});
    // addItems selects the first entry of an empty combo box. Clearing that leaves currentText()
    // empty, so no status term enters the selection until the user picks one.
    cmbEnquiryStatus->setCurrentIndex(-1);
    for (QComboBox* combo : {static_cast<QComboBox*>(dbcClass), static_cast<QComboBox*>(dbcDivision),
                             static_cast<QComboBox*>(dbcSubject), cmbEnquiryStatus})
        combo->setMinimumWidth(150);

    auto* inputs = new QGridLayout;
    inputs->addWidget(lblClass, 0, 0);
    inputs->addWidget(dbcClass, 0, 1);
    inputs->addWidget(lblDivision, 0, 2);
    inputs->addWidget(dbcDivision, 0, 3);
    inputs->addWidget(lblSub, 1, 0);
    inputs->addWidget(dbcSubject, 1, 1, 1, 3);
    auto* fromRow = new QHBoxLayout;
    fromRow->addWidget(chkFromDt);
    fromRow->addWidget(dtpFromDt, 1);
    auto* toRow = new QHBoxLayout;
    toRow->addWidget(chkToDate);
    toRow->addWidget(dtpToDate, 1);
    inputs->addWidget(lblFromDate, 3, 0);
    inputs->addLayout(fromRow, 3, 1);
    inputs->addWidget(lblToDate, 3, 2);
    inputs->addLayout(toRow, 3, 3);
    inputs->addWidget(cmbEnquiryStatus, 5, 1, 1, 3);
    // Rows 2 and 4 hold no widgets; stretching them keeps the three groups of inputs apart.
    inputs->setRowStretch(2, 1);
    inputs->setRowStretch(4, 1);

    layOutReportChoice(this, QStringLiteral("Master Reports"), Frame1, optionsColumn, inputs, [this] { cmdOK_Click(); });

    // Comes after dbcClass and dbcDivision are made and before Form_Load, which calls on
    // m_classLists.
    attachClassLists();
    showInputs(false, false, false, false);
    Form_Load();
}

// Print casts a position in this list straight to MasterList, so the order is part of the meaning.
QList<QRadioButton*> frmMasterReports::options() const
{
    return {optSubjectList, optClsSub,       optSubClsTeacher, optClsTrgGrd,    optTopicDet,
            optPromotion,   optStudClassDiv, optDropOuts,      optEnquiryStatus};
}

// The subjects are loaded under their own failure guard, apart from the classes. The final
// setCurrentIndex(-1) leaves no subject chosen, so an untouched list does not narrow a report.
void frmMasterReports::Form_Load()
{
    m_classLists.LoadClasses();
    ui::runShowingFailure(
        [this] {
            dbcSubject->setSource(modMain::gcnMain(), ReportLists::SubSubjects());
            dbcSubject->refill();
            dbcSubject->setCurrentIndex(-1);
        },
        kMasterReportsWindowTitle, ui::MsgIcon::Critical);
}

// Changes visibility only. A hidden input keeps its value and cmdOK_Click still copies it into the
// choice; the builder for the chosen list decides what counts. A class picked for Class Subject,
// for example, has no effect on a later Enquiry Statuses print.
void frmMasterReports::showInputs(bool classes, bool subject, bool dates, bool status)
{
    for (QWidget* w : {static_cast<QWidget*>(lblClass), static_cast<QWidget*>(dbcClass),
                       static_cast<QWidget*>(lblDivision), static_cast<QWidget*>(dbcDivision)})
        w->setVisible(classes);
    lblSub->setVisible(subject);
    dbcSubject->setVisible(subject);
    for (QWidget* w : {static_cast<QWidget*>(lblFromDate), static_cast<QWidget*>(chkFromDt),
                       static_cast<QWidget*>(dtpFromDt), static_cast<QWidget*>(lblToDate),
                       static_cast<QWidget*>(chkToDate), static_cast<QWidget*>(dtpToDate)})
        w->setVisible(dates);
    cmbEnquiryStatus->setVisible(status);
}

void frmMasterReports::option_Click(int index)
{
    // Which inputs each list reads: class and division, subject, dates, status.
    static const bool shown[9][4] = {{false, false, false, false}, {true, false, false, false},
                                     {true, true, false, false},   {true, false, false, false},
                                     {true, true, false, false},   {true, false, false, false},
                                     {true, false, false, false},  {true, false, true, false},
                                     {false, false, true, true}};
    // Index 7, Drop Outs, reads {true, false, true, false}: class and division and the dates are
    // shown, subject and status hidden. The index must lie between 0 and 8.
    showInputs(shown[index][0], shown[index][1], shown[index][2], shown[index][3]);
}

void frmMasterReports::cmdOK_Click()
{
    ui::BusyPointer busy;
    try {
        // The window prints many times with the same control, so each run starts from a reset one
        // rather than from the settings of the last report.
        rptGeneral.reset();
        MasterChoice choice;
        choice.className = dbcClass->currentText();
        choice.division = dbcDivision->currentText();
        choice.subject = dbcSubject->currentText();
        // The id is looked up from the name on display. Whether a class counts as given is judged
        // later by the name being non-empty, not by this id.
        choice.classId = classIdOf(choice.className);
        choice.yearId = modMain::gnYearId;
        // An unticked box leaves its date unset. The date terms need both ends, so ticking only
        // one of the two boxes gives a report without a date range.
        if (chkFromDt->isChecked())
            choice.from = dtpFromDt->date();
        if (chkToDate->isChecked())
            choice.to = dtpToDate->date();
        choice.status = cmbEnquiryStatus->currentText();

        const QList<QRadioButton*> buttons = options();
        int chosen = -1;
        // Radio buttons under one parent exclude each other, so at most one is checked and the
        // first hit ends the search; -1 means that none is.
        for (int i = 0; i < buttons.size() && chosen < 0; ++i)
            if (buttons[i]->isChecked())
                chosen = i;
        if (chosen < 0) {
            ui::MsgBox(QStringLiteral("Select Order "), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                       QStringLiteral("MASTER REPORTS"));
            return;
        }
        // The position becomes the enum value: 7 turns into MasterList::DropOuts, whose file is
        // rptStudDropoutDetails.rpt.
        const auto list = static_cast<MasterList>(chosen);
        rptGeneral.setReportFileName(shell::reportFilePath(masterReportFile(list)));
        // No value and an empty text are different results. Subject List gives no value, so no
        // formula is set at all; Drop Outs without class and dates gives an empty text, which is
        // set.
        if (const std::optional<QString> selection = masterSelection(list, choice))
            rptGeneral.setSelectionFormula(*selection);
        shell::launchReport(rptGeneral, kMasterReportsWindowTitle);
    } catch (const std::exception& error) {
        ui::showFailure(error, kMasterReportsWindowTitle, ui::MsgIcon::Critical);
    }
}

} // namespace student_reports

#include "moc_master_reports_window.cpp"
