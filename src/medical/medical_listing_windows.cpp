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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace medical {

namespace {

// Builds a listing's frame with the labelled value box made by makeInput, then
// View and Close under it, in that order so that tabbing goes from the box to
// View; View and Enter in the box run `view`.
void buildListing(QWidget* window, ListingControls& controls, const QString& name, const QString& title,
                  const QString& label, int inputStretch, const std::function<QWidget*(QGroupBox*)>& makeInput,
                  const std::function<void()>& view)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose);
    controls.Frame1 = new QGroupBox(window);
    auto* row = new QHBoxLayout(controls.Frame1);
    row->addWidget(new QLabel(label, controls.Frame1));
    QWidget* input = makeInput(controls.Frame1);
    row->addWidget(input, inputStretch);
    ui::attachKeyFilter(input, [view](int keyCode) {
        if (keyCode != 13)
            return keyCode;
        view();
        return 0;
    });
    controls.cmdView = new QPushButton(QStringLiteral("&View"), window);
    controls.cmdClose = new QPushButton(QStringLiteral("&Close"), window);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(controls.cmdView);
    buttons->addWidget(controls.cmdClose);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(controls.Frame1);
    layout->addLayout(buttons);
    QObject::connect(controls.cmdView, &QPushButton::clicked, window, view);
    QObject::connect(controls.cmdClose, &QPushButton::clicked, window, &QWidget::close);
}

} // namespace

frmMedical::frmMedical(QWidget* parent)
    : QWidget(parent), rptMedical(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildListing(this, *this, QStringLiteral("frmMedical"), QStringLiteral("Medical Details"),
                 QStringLiteral("Admission No :"), 0,
                 [this](QGroupBox* frame) {
                     txtAdmnNo = new QLineEdit(frame);
                     txtAdmnNo->setObjectName(QStringLiteral("txtAdmnNo"));
                     ui::attachKeyFilter(txtAdmnNo, modMain::NumericKeyFilter);
                     return txtAdmnNo;
                 },
                 [this] { cmdView_Click(); });
}

frmMedical::~frmMedical() = default;

void frmMedical::cmdView_Click()
{
    if (txtAdmnNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Type Admission No."), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    try {
        const QString stored = reports::activeStudent(modMain::gcnMain(), txtAdmnNo->text());
        if (stored.isEmpty()) {
            ui::MsgBox(QStringLiteral("Admission no. does not exist."), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            txtAdmnNo->selectAll();
            return;
        }
        ui::BusyPointer busy;
        rptMedical->reset();
        rptMedical->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudMedical.rpt")));
        QString quoted = stored;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        rptMedical->setSelectionFormula(QStringLiteral("{Students.sadmnno}='%1'").arg(quoted));
        shell::launchReport(*rptMedical, QString());
    } catch (const std::exception& error) {
        ui::showFailure(error);
    }
}

frmRptBloodGroup::frmRptBloodGroup(QWidget* parent)
    : QWidget(parent), rptBloodGroup(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    buildListing(this, *this, QStringLiteral("frmRptBloodGroup"), QStringLiteral("BloodGroupWise"),
                 QStringLiteral("Blood Group :"), 1,
                 [this](QGroupBox* frame) {
                     cmbBloodGroup = new QComboBox(frame);
                     cmbBloodGroup->setObjectName(QStringLiteral("cmbBloodGroup"));
                     cmbBloodGroup->addItems({QStringLiteral("<All>"), QStringLiteral("A+"), QStringLiteral("A-"),
                                              QStringLiteral("B+"), QStringLiteral("B-"), QStringLiteral("AB+"),
                                              QStringLiteral("AB-"), QStringLiteral("O+"), QStringLiteral("O-"),
                                              QStringLiteral("(UnKnown)")});
                     cmbBloodGroup->setCurrentIndex(-1);
                     return cmbBloodGroup;
                 },
                 [this] { cmdView_Click(); });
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
        ui::BusyPointer busy;
        rptBloodGroup->reset();
        rptBloodGroup->setReportFileName(
            shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentBloodgroupWise.rpt")));
        // "<All>" lists every blood group of the current year; a group its own students.
        QString formula = QStringLiteral("{StudentClass.nyearid}=%1").arg(modMain::gnYearId);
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
