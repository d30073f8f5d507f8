/*
 * Lets the user pick a date and stores it in modMain::gdWorkingDate, which the rest of the program
 * shares. The constructor fills the picker from that value, lays out the window and connects the
 * buttons; from then on the two click handlers decide the outcome. Only OK writes the date back.
 */
#include "shell/working_date_window.h"

#include "platform/ui/form_widgets.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

frmCurrDate::frmCurrDate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCurrDate"));
    setWindowTitle(QStringLiteral("Set current date as "));
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma")));

    lblFields = new QLabel(QStringLiteral("Change date to:"), this);
    lblFields->setObjectName(QStringLiteral("lblFields"));
    dtpCurrDate = ui::makeDatePicker(this);
    dtpCurrDate->setObjectName(QStringLiteral("dtpCurrDate"));
    // Before start-up has set a working date there is nothing to show but today.
    dtpCurrDate->setDate(modMain::gdWorkingDate.isValid() ? modMain::gdWorkingDate : QDate::currentDate());
    lblFields->setBuddy(dtpCurrDate);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses OK, so a date typed in the picker can be taken without the mouse.
    cmdOK->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdOK, &QPushButton::clicked, this, &frmCurrDate::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCurrDate::cmdClose_Click);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(lblFields);
    dateRow->addWidget(dtpCurrDate, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dateRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmCurrDate::cmdOK_Click()
{
    // The date is stored before ShowCurrentDate() is called, because that call is not handed the
    // new date.
    modMain::gdWorkingDate = dtpCurrDate->date();
    modMain::ShowCurrentDate();
    accept();
}

void frmCurrDate::cmdClose_Click()
{
    // Nothing was written while the user was picking, so there is nothing to undo. Esc ends in the
    // same reject().
    reject();
}

} // namespace shell

#include "moc_working_date_window.cpp"
