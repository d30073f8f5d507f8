/*
 * Lets the user pick a kind of fee token and a period, then launches a report on them. The
 * constructor builds the controls and connects the two buttons. Pressing Print reads both dates,
 * counts the tokens between them and stops with a message when there are none. Otherwise it loads
 * rptFuel with the report file, period and selection formula and passes it to the shell.
 */
#include "fees/token_report_window.h"

#include "fees/invoice_print.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/signed_in_year.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fees {

namespace {

const QString kTokenReportWindowTitle = QStringLiteral("Fee Token Report");

} // namespace

frmRptToken::frmRptToken(QWidget* parent) : QWidget(parent), rptFuel(modMain::gcnMain())
{
    setWindowTitle(kTokenReportWindowTitle);
    // Closing deletes the window and its rptFuel member, while hiding keeps both alive.
    setAttribute(Qt::WA_DeleteOnClose);

    fraTokens = new QGroupBox(this);
    // The three options share fraTokens as parent, which makes them exclusive: checking one
    // unchecks the others.
    Option1 = new QRadioButton(QStringLiteral("All Tokens"), fraTokens);
    Option2 = new QRadioButton(QStringLiteral("Pending Tokens Only"), fraTokens);
    Option3 = new QRadioButton(QStringLiteral("Receipt Printed Tokens"), fraTokens);
    auto* options = new QVBoxLayout(fraTokens);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);

    fraPeriod = new QGroupBox(this);
    DTPicker1 = shell::proposedDatePicker(fraPeriod);
    DTPicker2 = shell::proposedDatePicker(fraPeriod);
    auto* period = new QFormLayout(fraPeriod);
    period->addRow(QStringLiteral("From :"), DTPicker1);
    period->addRow(QStringLiteral("To :"), DTPicker2);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRptToken::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRptToken::cmdClose_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraTokens);
    layout->addWidget(fraPeriod);
    layout->addLayout(buttons);

    Option1->setChecked(true);
    ui::centerInClientArea(this);
}

void frmRptToken::cmdprint_Click()
{
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    int tokens = 0;
    // On failure this returns at once; going on with tokens still 0 would also report an empty
    // period.
    if (!ui::runShowingFailure([&] { tokens = feetokens::countBetween(modMain::gcnMain(), from, to); }, kTokenReportWindowTitle,
                               ui::MsgIcon::Critical))
        return;
    if (tokens == 0) {
        ui::MsgBox(QStringLiteral("No Fee Tokens Between these dates"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("No Tokens"));
        return;
    }
    // Option1 is not tested: with neither Option2 nor Option3 checked, the choice falls through to
    // All.
    const feetokens::Tokens chosen = Option2->isChecked()   ? feetokens::Tokens::Pending
                                     : Option3->isChecked() ? feetokens::Tokens::ReceiptPrinted
                                                            : feetokens::Tokens::All;
    // The control is kept from one press to the next, so it is reset before this press's values
    // are set.
    rptFuel.reset();
    rptFuel.setReportFileName(shell::reportFilePath(feetokens::reportFile()));
    rptFuel.setParameterField(0, feetokens::periodParameter(from, to));
    rptFuel.setSelectionFormula(feetokens::selectionFormula(chosen, from, to));
    // The window stays open with its choices when the launch returns false.
    if (shell::launchReport(rptFuel, kTokenReportWindowTitle))
        hide();
}

void frmRptToken::cmdClose_Click()
{
    close();
}

} // namespace fees

#include "moc_token_report_window.cpp"
