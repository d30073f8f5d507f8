/*
 * Asks for the kind and reason of a holiday and stores them for the day selected in the calendar,
 * or removes that day's rows. mnuSet_Click builds the dialog, whose OK reads the chosen year and
 * SelDate from the calendar when saving, not when opening. OK and Cancel both end in the finished
 * signal, which clears the date label and then redraws the month. mnuUnset_Click needs no dialog
 * and finds its day through the selected cell. Exceptions from either write are shown under the
 * calendar's failure title.
 */
#include "school_year/holiday_marking.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "school_year/holiday_calendar_window.h"
#include "school_year/holidays.h"
#include "shell/mod_main.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace school_year {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The kind written for each option, in the order of the options.
const QString& kindOf(int option)
{
    // Static, because a reference into the array is returned. The option must be 0 to 2, which the
    // loop in cmdOk_Click ensures.
    static const QString kinds[3] = {Holidays::State, Holidays::National, Holidays::DaysLost};
    return kinds[option];
}

// Blanks at both ends go; other white space stays as typed.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    // Two blanks, "Fair", a blank and a tab give begin 2 and end 8, since the tab stops the second
    // loop. Blanks alone make begin meet end, so the result is empty.
    return text.mid(begin, end - begin);
}

} // namespace

frmSetHoliday::frmSetHoliday(frmCalender& calendar) : QDialog(&calendar), m_calendar(&calendar)
{
    setObjectName(QStringLiteral("frmSetHoliday"));
    setWindowTitle(QStringLiteral("Set Hoiday"));

    fraType = new QGroupBox(QStringLiteral("Holiday Type"), this);
    fraType->setObjectName(QStringLiteral("fraType"));
    auto* options = new QHBoxLayout(fraType);
    const char* captions[3] = {"State", "National", "Days Lost"};
    for (int i = 0; i < 3; ++i) {
        OptHolidayType[i] = new QRadioButton(QString::fromLatin1(captions[i]), fraType);
        OptHolidayType[i]->setObjectName(QStringLiteral("OptHolidayType%1").arg(i));
        options->addWidget(OptHolidayType[i]);
        connect(OptHolidayType[i], &QRadioButton::clicked, this, [this, i] { OptHolidayType_Click(i); });
    }

    lblReason = new QLabel(QStringLiteral("Reason"), this);
    txtReason = new QLineEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    auto* reason = new QHBoxLayout;
    reason->addWidget(lblReason);
    reason->addWidget(txtReason, 1);

    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdOk, cmdCancel}) {
        // QDialog makes its push buttons auto-default, so Enter in the reason could click one as
        // well. With that off, Enter there reaches cmdOk_Click through the key filter below.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(fraType);
    left->addLayout(reason);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    txtReason->setMinimumWidth(260);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Enter in the reason saves, as OK does.
    ui::attachKeyFilter(txtReason, [this](int key) {
        if (key != 13)
            return key;
        cmdOk_Click();
        return 0;
    });
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });

    // Form_Load: every opening starts with "State".
    OptHolidayType[0]->setChecked(true);
}

void frmSetHoliday::OptHolidayType_Click(int index)
{
    if (index == 1 || index == 2)
        txtReason->setFocus();
}

void frmSetHoliday::cmdOk_Click()
{
    // The QPointer turns null once the calendar is destroyed, and then there is no year or date to
    // save for.
    if (!m_calendar)
        return;
    frmCalender& calendar = *m_calendar;
    // Only a box left quite empty is refused: blanks pass and are saved as an empty reason.
    if (txtReason->text().isEmpty()) {
        MsgBox(QStringLiteral("Type Reason"), MsgButtons::Ok, MsgIcon::Information);
        calendar.DiscardChanges();
        // Leaves before accept(), so the dialog stays open for another try.
        return;
    }
    // Stops at the first checked option. If neither of the first two is checked it ends at 2
    // without testing the third button.
    int option = 0;
    while (option < 2 && !OptHolidayType[option]->isChecked())
        ++option;
    try {
        Holidays::SetHoliday(modMain::gcnMain(), calendar.chosenYearId(), calendar.SelDate,
                             trimBlanks(txtReason->text()), kindOf(option));
    } catch (const std::exception& error) {
        ui::showFailure(error, frmCalender::FailureTitle, ui::MsgIcon::Critical);
    }
    // accept() emits finished at once, so the label is cleared and the month redrawn before
    // DiscardChanges runs.
    accept();
    calendar.DiscardChanges();
}

void frmSetHoliday::cmdCancel_Click()
{
    reject();
}

void frmSetHoliday::Form_Unload()
{
    // Runs before the redraw that mnuSet_Click connects to the same signal, because Qt calls slots
    // in the order of their connection.
    if (m_calendar)
        m_calendar->lblSelDate->clear();
}

void mnuSet_Click(frmCalender& calendar)
{
    auto* dialog = new frmSetHoliday(calendar);
    // The dialog deletes itself on closing. As a child of the calendar it is also destroyed with
    // it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closed by OK, Cancel or its close box, the dialog leaves the month drawn anew.
    QObject::connect(dialog, &QDialog::finished, &calendar, [&calendar] { calendar.DisplayCalender(); });
    // The size has to be settled before the dialog is centred.
    dialog->adjustSize();
    ui::centerInClientArea(dialog);
    ui::runModal(dialog);
}

void mnuUnset_Click(frmCalender& calendar)
{
    const int index = calendar.lblSelected;
    try {
        // The day is the number shown in the selected cell, combined with the month on view. A
        // text that is no number converts to 0, which matches no stored day.
        Holidays::UnsetHoliday(modMain::gcnMain(), calendar.chosenYearId(), calendar.selMonth,
                               calendar.Dt[index]->text().toInt());
        // Skipped when the year lookup or the delete throws.
        calendar.SetDefaultCellColor(index);
    } catch (const std::exception& error) {
        ui::showFailure(error, frmCalender::FailureTitle, ui::MsgIcon::Critical);
    }
    calendar.lblSelDate->clear();
    calendar.DiscardChanges();
}

} // namespace school_year

#include "moc_holiday_marking.cpp"
