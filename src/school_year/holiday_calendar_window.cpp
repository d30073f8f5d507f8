/*
 * Runs the holiday calendar. Choosing a year fills the month list, rebuilds the weekly days off
 * and draws the month; choosing a month settles which of the two calendar years it lies in and
 * draws again. Much of the state lives in the controls: the checked option gives the year, and the
 * text of the day cells is what today and the holidays are matched against, so the numbers must be
 * written first. A right press stores the day before the popup menu opens, and the menu's commands
 * are handed this window.
 */
#include "school_year/holiday_calendar_window.h"

#include "platform/db/database.h"
#include "platform/month_names.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "school_year/academic_year.h"
#include "school_year/holiday_marking.h"
#include "school_year/holidays.h"
#include "shell/academic_years.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace school_year {

using platform::monthName;
using platform::monthNumber;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// One clock serves all calendar windows: the mark on today, the month first chosen and the time on
// show. While it is empty, the computer's own time is used.
frmCalender::Clock g_clock;

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

const QColor kBlue(0, 0, 255);
// The current time as the computer's settings write it, without a time zone.
QString timeText(const QTime& time)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // In a Qt time format t stands for the time zone; the blanks before it go too, so "HH:mm:ss t"
    // becomes "HH:mm:ss". The trim below covers a format that begins with the zone.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    format.remove(zone);
    return QLocale::system().toString(time, format.trimmed());
}

} // namespace

// Setting an empty function goes back to the computer's time.
void frmCalender::setClock(Clock clock)
{
    g_clock = std::move(clock);
}


// ---- Opening and the year and month lists ----------------------------------

void frmCalender::Form_Load()
{
    Option1->setVisible(false);
    Option2->setVisible(false);
    // Choosing the first listed year draws its month; without any year the
    // steps that need one report so.
    LoadYear();
    if (cmbYear->count() == 0) {
        LoadYearMonths();
        InsertHolidays();
        DisplayCalender();
    }
    // Until here cmbMonth_Click left the drawing to cmbYear_Click, which draws once the weekly
    // days off are rebuilt. From now on choosing a month draws it at once.
    m_loaded = true;
    const QDateTime moment = now();
    // The C locale gives English month names whatever the computer's settings, while the time
    // below follows those settings.
    lblToday->setText(QLocale::c().toString(moment.date(), QStringLiteral("MMM/dd/yyyy")));
    lblTime->setText(timeText(moment.time()));
    Timer1->start();
    giveCommandsToMainWindow();
}

void frmCalender::giveCommandsToMainWindow()
{
    shell::mdiORVIK* main = shell::mdiORVIK::instance();
    if (!main)
        return;
    // The main window keeps these handlers and may call them after the calendar is gone. The
    // QPointer is null by then, and the command does nothing.
    QPointer<frmCalender> calendar(this);
    main->setCommandHandler(QStringLiteral("mnuSet"), [calendar] {
        if (calendar)
            mnuSet_Click(*calendar);
    });
    main->setCommandHandler(QStringLiteral("mnuUnset"), [calendar] {
        if (calendar)
            mnuUnset_Click(*calendar);
    });
}

void frmCalender::LoadYear()
{
    try {
        // Refilling and choosing would otherwise set off cmbYear_Click on the way; it is called
        // once below, when the list is complete.
        const QSignalBlocker block(cmbYear);
        cmbYear->refill();
        if (!shell::selectSignedInYear(*cmbYear))
            cmbYear->setCurrentIndex(cmbYear->count() > 0 ? 0 : -1);
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
    if (cmbYear->count() > 0)
        cmbYear_Click();
}

int frmCalender::chosenYearId() const
{
    // Throwing gives the callers a message to show, where an empty choice would otherwise be read
    // as year id 0.
    if (cmbYear->currentIndex() < 0)
        throw db::DbError::other(QStringLiteral("No academic year is chosen."));
    return cmbYear->currentData().toInt();
}

void frmCalender::cmbYear_Click()
{
    // The two calendar years come from the year's own first day, not from its name.
    int firstYear = 0;
    try {
        if (cmbYear->currentIndex() >= 0)
            firstYear = db::toDate(AcademicYears::FirstDayOf(modMain::gcnMain(), chosenYearId())).year();
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
    // A first day in June 2024 gives 2024 and 2025. Without a chosen year, or after a failure,
    // firstYear is 0 and both texts stay empty; shownYear then yields 0, which is no valid year
    // for QDate, so no month is drawn.
    Option1->setText(firstYear ? QString::number(firstYear) : QString());
    Option2->setText(firstYear ? QString::number(firstYear + 1) : QString());
    Option1->setChecked(true);
    // The order matters: the month list sets selMonth, and the drawing comes last so that it reads
    // the weekly days off just rebuilt.
    LoadYearMonths();
    InsertHolidays();
    DisplayCalender();
}

void frmCalender::LoadYearMonths()
{
    try {
        const QSignalBlocker block(cmbMonth);
        cmbMonth->clear();
        if (!cmbYear->currentText().isEmpty()) {
            if (const auto year = shell::academic_years::daysOfYear(modMain::gcnMain(), chosenYearId())) {
                const int currentMonth = now().date().month();
                auto add = [this, currentMonth](int month) {
                    // Remembers where the current month stands in the list: in August, with a year
                    // that starts in June, the position is 2. A year without the current month
                    // leaves the earlier position as it was.
                    if (month == currentMonth)
                        m_monthPosition = cmbMonth->count();
                    cmbMonth->addItem(monthName(month));
                };
                const QDate from = year->from;
                const QDate to = year->to;
                // A year that lies within one calendar year lists each of its months once.
                const int lastOfFirstYear = to.year() == from.year() ? to.month() : 12;
                // A year from June 2024 to March 2025 lists months 6 to 12 here and 1 to 3 in the
                // loop below, ten in the order they are lived through.
                for (int m = from.month(); m <= lastOfFirstYear; ++m)
                    add(m);
                if (to.year() != from.year())
                    for (int m = 1; m <= to.month(); ++m)
                        add(m);
            }
        }
        if (cmbMonth->count() == 0) {
            cmbMonth->setCurrentIndex(-1);
            return;
        }
        // A position left from a longer list of another year falls back to the first month.
        cmbMonth->setCurrentIndex(m_monthPosition < cmbMonth->count() ? m_monthPosition : 0);
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
        return;
    }
    cmbMonth_Click();
}

void frmCalender::GetMonth()
{
    // A month number of 0 leaves selMonth alone, so an empty list does not overwrite the month.
    if (const int month = monthNumber(cmbMonth->currentText()))
        selMonth = month;
}

void frmCalender::cmbMonth_Click()
{
    GetMonth();
    try {
        // A month from the first month of the year on lies in the first calendar year.
        const QVariant from = AcademicYears::FirstDayOf(modMain::gcnMain(), chosenYearId());
        // With a first day in June, August (8 >= 6) checks Option1 and February (2 < 6) checks
        // Option2.
        if (from.isValid() && selMonth >= db::toDate(from).month())
            Option1->setChecked(true);
        else
            Option2->setChecked(true);
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
        return;
    }
    if (m_loaded)
        DisplayCalender();
}

// ---- Drawing -------------------------------------------------------------

int frmCalender::shownYear() const
{
    return (Option1->isChecked() ? Option1 : Option2)->text().toInt();
}

int frmCalender::LastDay() const
{
    return QDate(shownYear(), selMonth, 1).daysInMonth();
}

void frmCalender::DisplayCalender()
{
    try {
        // The cells are emptied before anything can return or throw, so a month drawn earlier does
        // not stay on show under another choice.
        Clearall();
        GetMonth();
        // Without a chosen year and month there is nothing to draw.
        if (cmbYear->currentIndex() < 0 || selMonth < 1)
            return;
        const QDate first(shownYear(), selMonth, 1);
        if (!first.isValid())
            throw db::DbError::other(QStringLiteral("The period %1 names no calendar year.").arg(cmbYear->currentText()));
        // Qt counts Monday 1 to Sunday 7, and the remainder turns Sunday into 1. 1 June 2024 is a
        // Saturday: 6 % 7 + 1 = 7, so day 1 goes to cell 7 - 2 + 1 = 6, the last column, and day
        // 30 to cell 35, a Sunday. The highest cell possible is 7 - 2 + 31 = 36, so CellCount must
        // be at least 37.
        const int w1 = first.dayOfWeek() % 7 + 1; // Sunday 1 to Saturday 7
        const int n = LastDay();
        for (int d = 1; d <= n; ++d)
            Dt[w1 - 2 + d]->setText(QString::number(d));
        // This step and the next find their cells by the day numbers just written, so they cannot
        // move above the loop.
        DisplayCurrentDate();
        DisplayHoliday(chosenYearId(), selMonth);
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
}

void frmCalender::Clearall()
{
    for (int i = 0; i < CellCount; ++i) {
        Dt[i]->clear();
        setEmphasised(i, false);
    }
    lblSelDate->clear();
}

int frmCalender::todayCell() const
{
    // Empty cells never match. The result is -1 when no cell bears the number, as on the 31st with
    // June on show, and callers must allow for that.
    const QString today = QString::number(now().date().day());
    for (int i = 0; i < CellCount; ++i)
        if (Dt[i]->text() == today)
            return i;
    return -1;
}

void frmCalender::DisplayCurrentDate()
{
    if (const int cell = todayCell(); cell >= 0)
        setEmphasised(cell, true);
}

// Marks today and the day being pressed. Only the font changes, so a holiday keeps its colour
// while it is emphasised.
void frmCalender::setEmphasised(int index, bool emphasised)
{
    QFont font = Dt[index]->font();
    font.setBold(emphasised);
    font.setPointSize(emphasised ? 12 : 8);
    Dt[index]->setFont(font);
}

void frmCalender::setCellColor(int index, const QColor& color)
{
    QPalette palette = Dt[index]->palette();
    // WindowText is the role a label draws its text with; the cell's other colours stay as they
    // are.
    palette.setColor(QPalette::WindowText, color);
    Dt[index]->setPalette(palette);
}

void frmCalender::SetDefaultCellColor(int index)
{
    // Cells 0, 7, 14 and so on form the Sunday column and are red even without a stored holiday.
    setCellColor(index, index % 7 == 0 ? Red : palette().color(QPalette::ButtonText));
    Dt[index]->setToolTip(QString());
}

void frmCalender::SetDefaultColor()
{
    for (int i = 0; i < CellCount; ++i)
        SetDefaultCellColor(i);
}

void frmCalender::DisplayHoliday(int nyear, int nMonth)
{
    try {
        // Colours and notes go back to the default first, so a day that is no longer a holiday
        // loses both at the next drawing.
        SetDefaultColor();
        const QVector<HolidayRow> rows = Holidays::OfMonth(modMain::gcnMain(), nyear, nMonth);
        for (const HolidayRow& row : rows) {
            const QString day = QString::number(row.dholiday.day());
            for (int i = 0; i < CellCount; ++i) {
                if (Dt[i]->text() != day)
                    continue;
                // A type outside these keeps the default colour, but its note still becomes the
                // tooltip.
                if (row.type == Holidays::State)
                    setCellColor(i, kBlue);
                else if (row.type == Holidays::National || row.type == Holidays::WeeklyOff)
                    setCellColor(i, Red);
                else if (row.type == Holidays::DaysLost)
                    setCellColor(i, White);
                Dt[i]->setToolTip(row.snotes);
            }
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
}

void frmCalender::InsertHolidays()
{
    try {
        // Runs each time a year is chosen. A failure is shown and not passed on, so the month is
        // still drawn afterwards.
        Holidays::RebuildWeeklyDaysOff(modMain::gcnMain(), chosenYearId());
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
}

// ---- Mouse, activation and clock ---------------------------------------------

void frmCalender::Dt_MouseDown(int index, Qt::MouseButton button)
{
    // The cells before the first and after the last day of the month are empty and take no
    // presses.
    if (Dt[index]->text().isEmpty())
        return;
    try {
        // This must come before lblSelected is overwritten below, or the day right-clicked before
        // would keep its emphasis.
        DiscardChanges();
        const bool isToday = index == todayCell();
        const QString month = cmbMonth->currentText();
        const QString dateText =
            QStringLiteral("%1/%2/%3").arg(month.left(3), Dt[index]->text()).arg(shownYear());
        if (button == Qt::RightButton) {
            // Only a right press selects a day for the menu. Both members are set before the menu
            // opens, so they are ready when one of its commands runs.
            SelDate = QDate(shownYear(), monthNumber(month), Dt[index]->text().toInt());
            lblSelected = index;
        }
        if (!isToday)
            setEmphasised(index, true);
        lblSelDate->setText(dateText);
        if (button == Qt::RightButton) {
            shell::mdiORVIK* main = shell::mdiORVIK::instance();
            // Without a main window there is no menu to open; the day is still selected and its
            // date shown.
            if (QMenu* menu = main ? main->popupMenu(QStringLiteral("mnuSetHoliday")) : nullptr)
                ui::runPopupMenu(menu, QCursor::pos());
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, FailureTitle, MsgIcon::Critical);
    }
}

void frmCalender::Dt_MouseUp(int index)
{
    // Today keeps its emphasis; another day has it only while the button is held.
    if (index != todayCell())
        setEmphasised(index, false);
    lblSelDate->clear();
}

void frmCalender::DiscardChanges()
{
    // A right-clicked day can stay emphasised when the popup menu receives the button's release,
    // so it is put back here. The range test keeps an index that is no cell away from Dt.
    if (lblSelected >= 0 && lblSelected < CellCount && lblSelected != todayCell())
        setEmphasised(lblSelected, false);
}

void frmCalender::Form_Click()
{
    DiscardChanges();
    lblSelDate->clear();
}

void frmCalender::Form_Activate()
{
    DisplayCalender();
}

void frmCalender::Timer1_Timer()
{
    lblTime->setText(timeText(now().time()));
}

bool frmCalender::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The second press of a quick pair arrives as a double click and not as a press, so it is
    // handled as one; otherwise its release would come without a matching Dt_MouseDown.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < CellCount; ++i) {
        if (watched != Dt[i])
            continue;
        if (type == QEvent::MouseButtonRelease)
            Dt_MouseUp(i);
        else
            Dt_MouseDown(i, static_cast<QMouseEvent*>(event)->button());
        // The event ends here and the label does not see it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmCalender::mouseReleaseEvent(QMouseEvent* event)
{
    // Presses on labels do not reach the window, so this is a click beside the days, and it drops
    // the emphasis and the date on show.
    if (event->button() == Qt::LeftButton)
        Form_Click();
    QWidget::mouseReleaseEvent(event);
}

void frmCalender::showEvent(QShowEvent* event)
{
    // Inside the main window the month is drawn again whenever the window becomes the active one.
    if (!m_activationWatched) {
        // The window has its QMdiSubWindow as parent only after it was placed there, so the
        // constructor is too early for this. The flag keeps later show events from connecting
        // again and drawing the month several times.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
            m_activationWatched = true;
            // With this window as context the connection ends with it. The lambda only compares
            // the address of sub and does not use the object.
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
                if (active == sub)
                    Form_Activate();
            });
        }
    }
    QWidget::showEvent(event);
}

void frmCalender::closeEvent(QCloseEvent* event)
{
    // The window object can outlive its closing, so the ticking stops and a change of month no
    // longer draws.
    m_loaded = false;
    Timer1->stop();
    QWidget::closeEvent(event);
}

} // namespace school_year

#include "moc_holiday_calendar_window.cpp"
