/*
 * Provides two small report windows that ask for one value and print a listing from it. Each
 * constructor has buildListing lay out the common frame and buttons and passes a function that
 * makes its own input widget. The View button and Enter in the input both end in cmdView_Click,
 * which checks the value, resets the window's report control, sets the report file and selection
 * formula, and launches it. Exceptions thrown on that path are shown to the user.
 */
#include "medical/medical_listing_windows.h"

#include "medical/medical_reports.h"
#include "platform/report/report_control.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace medical {

// Closing the window deletes it, so it has to be created with new and not used after close().
void ListingWindow::buildListing(const QString& name, const QString& title, const QString& label, int inputStretch,
                                 const std::function<QWidget*(QGroupBox*)>& makeInput)
{
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QGroupBox(this);
    auto* row = new QHBoxLayout(Frame1);
    row->addWidget(new QLabel(label, Frame1));
    // The input is made with Frame1 as its parent, and is kept so that eventFilter can tell its
    // key presses from those of other watched objects.
    m_input = makeInput(Frame1);
    row->addWidget(m_input, inputStretch);
    m_input->installEventFilter(this);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Return and the keypad's Enter are separate Qt keys, so both are tested. Returning true consumes
// the press; other events go on to QWidget.
bool ListingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdView_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmMedical::frmMedical(QWidget* parent)
    : ListingWindow(parent), rptMedical(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildListing(QStringLiteral("frmMedical"), QStringLiteral("Medical Details"), QStringLiteral("Admission No :"), 0,
                 [this](QGroupBox* frame) {
                     txtAdmnNo = new QLineEdit(frame);
                     txtAdmnNo->setObjectName(QStringLiteral("txtAdmnNo"));
                     ui::attachKeyFilter(txtAdmnNo, modMain::NumericKeyFilter);
                     return txtAdmnNo;
                 });
}

// Defined here, where ReportControl is a complete type, because the unique_ptr needs that to
// delete it and the header has only the forward declarations.
frmMedical::~frmMedical() = default;

void frmMedical::cmdView_Click()
{
    if (txtAdmnNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Type Admission No."), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    try {
        // The formula uses the stored form of the number, not the typed one; an empty result means
        // that no student matched.
        const QString stored = reports::activeStudent(modMain::gcnMain(), txtAdmnNo->text());
        if (stored.isEmpty()) {
            ui::MsgBox(QStringLiteral("Admission no. does not exist."), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            txtAdmnNo->selectAll();
            return;
        }
        ui::BusyPointer busy;
        // The control is reused for each View, so it is cleared before the new file and formula
        // are set.
        rptMedical->reset();
        rptMedical->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudMedical.rpt")));
        QString quoted = stored;
        // An apostrophe would end the quoted text in the formula, so it is doubled: A'12 becomes
        // 'A''12'.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        rptMedical->setSelectionFormula(QStringLiteral("{Students.sadmnno}='%1'").arg(quoted));
        shell::launchReport(*rptMedical, QString());
    } catch (const std::exception& error) {
        ui::showFailure(error);
    }
}

frmRptBloodGroup::frmRptBloodGroup(QWidget* parent)
    : ListingWindow(parent), rptBloodGroup(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildListing(QStringLiteral("frmRptBloodGroup"), QStringLiteral("BloodGroupWise"), QStringLiteral("Blood Group :"), 1,
                 [this](QGroupBox* frame) {
                     cmbBloodGroup = new QComboBox(frame);
                     cmbBloodGroup->setObjectName(QStringLiteral("cmbBloodGroup"));
                     cmbBloodGroup->addItems({QStringLiteral("<All>"), QStringLiteral("A+"), QStringLiteral("A-"),
                                              QStringLiteral("B+"), QStringLiteral("B-"), QStringLiteral("AB+"),
                                              QStringLiteral("AB-"), QStringLiteral("O+"), QStringLiteral("O-"),
                                              QStringLiteral("(UnKnown)")});
                     // Adding items to an empty combo box selects the first one. Clearing the
                     // selection leaves currentText empty, which makes cmdView_Click ask for a
                     // choice.
                     cmbBloodGroup->setCurrentIndex(-1);
                     return cmbBloodGroup;
                 });
}

frmRptBloodGroup::~frmRptBloodGroup() = default;

void frmRptBloodGroup::cmdView_Click()
{
    if (cmbBloodGroup->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Blood group."), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        cmbBloodGroup->setFocus();
        return;
    }
    try {
        // Destroyed when the try block is left, so it is gone before the failure message appears.
        ui::BusyPointer busy;
        rptBloodGroup->reset();
        rptBloodGroup->setReportFileName(
            shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentBloodgroupWise.rpt")));
        // "<All>" lists every blood group of the current year; a group its own students.
        QString formula = QStringLiteral("{StudentClass.nyearid}=%1").arg(modMain::gnYearId);
        // With group A+ and year id 7 the formula becomes {Students.sbloodgroup}='A+' and
        // {StudentClass.nyearid}=7. The test relies on the exact text "<All>" in the list, and the
        // groups need no quoting since the fixed entries hold no apostrophe.
        if (cmbBloodGroup->currentText() != QLatin1String("<All>"))
            formula = QStringLiteral("{Students.sbloodgroup}='%1' and ").arg(cmbBloodGroup->currentText()) + formula;
        rptBloodGroup->setSelectionFormula(formula);
        shell::launchReport(*rptBloodGroup, QString());
    } catch (const std::exception& error) {
        ui::showFailure(error);
    }
}

} // namespace medical

#include "moc_medical_listing_windows.cpp"
