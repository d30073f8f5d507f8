/*
 * Lets the user pick one of three orders for a student report and prints it. The radio buttons
 * only show or hide the class and division boxes; the order itself is read from them when Print is
 * pressed, which then picks the report file and builds the selection formula. The base class
 * supplies the box pointers, the list loading and the report control, and it needs the boxes
 * created before attachClassLists is called.
 */
#include "student_reports/general_report_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "student_reports/report_formulas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace student_reports {

namespace {

const QString kGeneralReportWindowTitle = QStringLiteral("GENERAL REPORT");

} // namespace

frmGeneralReport::frmGeneralReport(QWidget* parent)
    : ClassReportWindow(kGeneralReportWindowTitle, parent)
{
    setWindowTitle(QStringLiteral("General Report"));
    // Closing the window deletes it, so it has to be created with new and not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(QStringLiteral("Order by"), this);
    optAdmissionNo = new QRadioButton(QStringLiteral("Admission No"), Frame1);
    optName = new QRadioButton(QStringLiteral("Name"), Frame1);
    optClass = new QRadioButton(QStringLiteral("Class"), Frame1);
    dbcClass = new ui::LookupCombo(Frame1);
    dbcClass->setMinimumWidth(150);
    lblDivision = new QLabel(QStringLiteral("Division :"), Frame1);
    dbcDivision = new ui::LookupCombo(Frame1);
    // The class inputs keep their place while hidden, so the window does not jump.
    for (QWidget* input : {static_cast<QWidget*>(dbcClass), static_cast<QWidget*>(lblDivision),
                           static_cast<QWidget*>(dbcDivision)}) {
        QSizePolicy policy = input->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        input->setSizePolicy(policy);
    }
    // Qt emits clicked for the user's clicks but not for setChecked, so code that checks a button
    // must call the handler too, as the end of this constructor does.
    connect(optAdmissionNo, &QRadioButton::clicked, this, &frmGeneralReport::optAdmissionNo_Click);
    connect(optName, &QRadioButton::clicked, this, &frmGeneralReport::optName_Click);
    connect(optClass, &QRadioButton::clicked, this, &frmGeneralReport::optClass_Click);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(optAdmissionNo, 0, 0);
    grid->addWidget(optName, 1, 0);
    grid->addWidget(optClass, 2, 0);
    grid->addWidget(dbcClass, 2, 1, 1, 2);
    grid->addWidget(lblDivision, 3, 1);
    grid->addWidget(dbcDivision, 3, 2);
    grid->setColumnStretch(2, 1);

    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(cmdprint, &QPushButton::clicked, this, &frmGeneralReport::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGeneralReport::cmdClose_Click);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdprint);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(bottom);

    // Must follow the creation of both boxes and precede LoadClasses, which would otherwise work
    // through null pointers.
    attachClassLists();
    m_classLists.LoadClasses();
    optAdmissionNo->setChecked(true);
    // Hides the class boxes to match the button just checked.
    optAdmissionNo_Click();
}

// Changes visibility only. A class and division chosen earlier stay in the boxes and show again
// when the user returns to Class.
void frmGeneralReport::showClassInputs(bool shown)
{
    dbcClass->setVisible(shown);
    lblDivision->setVisible(shown);
    dbcDivision->setVisible(shown);
}

void frmGeneralReport::optAdmissionNo_Click()
{
    showClassInputs(false);
}

void frmGeneralReport::optName_Click()
{
    showClassInputs(false);
}

void frmGeneralReport::optClass_Click()
{
    showClassInputs(true);
}

void frmGeneralReport::cmdprint_Click()
{
    ui::BusyPointer busy;
    try {
        // One report control serves every print of this window, so it is reset before it gets the
        // next file and formula.
        rptGeneral.reset();
        // Stands when neither of the other two buttons is checked, so an order is set in every
        // case.
        GeneralOrder order = GeneralOrder::AdmissionNo;
        if (optName->isChecked())
            order = GeneralOrder::Name;
        else if (optClass->isChecked())
            order = GeneralOrder::Class;
        rptGeneral.setReportFileName(shell::reportFilePath(generalReportFile(order)));
        // The box texts are passed for all three orders, even while the boxes are hidden;
        // generalSelection gets the order along with them.
        rptGeneral.setSelectionFormula(
            generalSelection(order, modMain::gnYearId, dbcClass->currentText(), dbcDivision->currentText()));
        shell::launchReport(rptGeneral, kGeneralReportWindowTitle);
    } catch (const std::exception& error) {
        // Qt does not support exceptions that leave a slot, so those derived from std::exception
        // end here as a message and the window stays open.
        ui::showFailure(error, kGeneralReportWindowTitle, ui::MsgIcon::Critical);
    }
}

void frmGeneralReport::cmdClose_Click()
{
    close();
}

} // namespace student_reports

#include "moc_general_report_window.cpp"
