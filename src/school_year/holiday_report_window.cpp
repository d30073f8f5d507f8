/*
 * Lets the user pick an academic year, a month and one of three reports, then launches the report
 * with a matching query. The constructor fills both lists and selects the first report, so View
 * can work without further input once a year is current. Clicks on the options only record a
 * number in m_reportKind. View, or Enter on an option, checks the year and passes to ViewReport,
 * which turns the number into a report file and a query from Holidays::ReportSelection.
 */
#include "school_year/holiday_report_window.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "school_year/academic_year.h"
#include "school_year/holidays.h"
#include "shell/report_launch.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace school_year {

frmRptHoliday::frmRptHoliday(QWidget* parent) : QWidget(parent), rptHoliday(modMain::gcnMain())
{
    setWindowTitle(QStringLiteral("Holidays"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame2 = new QGroupBox(this);
    Label2 = new QLabel(QStringLiteral("Academic Year :"), Frame2);
    dbcPeriod = new ui::LookupCombo(Frame2);
    dbcPeriod->setMinimumWidth(160);
    auto* yearRow = new QHBoxLayout(Frame2);
    yearRow->addWidget(Label2);
    yearRow->addWidget(dbcPeriod, 1);

    fraMonth = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("Month :"), fraMonth);
    cmbMonth = new QComboBox(fraMonth);
    auto* monthRow = new QHBoxLayout(fraMonth);
    monthRow->addWidget(Label1);
    monthRow->addWidget(cmbMonth, 1);

    Frame3 = new QGroupBox(this);
    auto* kinds = new QVBoxLayout(Frame3);
    const char* captions[3] = {"List All Holidays", "BreakUp", "Days Lost"};
    for (int index = 0; index < 3; ++index) {
        optType[index] = new QRadioButton(QString::fromLatin1(captions[index]), Frame3);
        // A radio button does not act on Enter by itself; the filter makes it start the report.
        optType[index]->installEventFilter(this);
        connect(optType[index], &QRadioButton::clicked, this, [this, index] { optType_Click(index); });
        kinds->addWidget(optType[index]);
    }

    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    connect(cmdView, &QPushButton::clicked, this, &frmRptHoliday::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRptHoliday::cmdClose_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(fraMonth);
    layout->addWidget(Frame3);
    layout->addLayout(buttons);

    LoadMonths();
    LoadAcademicYear();
    optType[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to keep m_reportKind in
    // step with the button.
    optType_Click(0);
}

void frmRptHoliday::LoadMonths()
{
    cmbMonth->clear();
    // English names whatever the system's language, as the displayed name is also sent to the
    // report as a parameter.
    const QLocale english(QLocale::English);
    // Each item carries its month number, and "<All>" carries 0. January is index 0, so in March
    // the current index becomes 3 - 1 = 2.
    for (int month = 1; month <= 12; ++month)
        cmbMonth->addItem(english.standaloneMonthName(month, QLocale::LongFormat), month);
    cmbMonth->addItem(QStringLiteral("<All>"), 0);
    // The computer's month, not the working date's.
    cmbMonth->setCurrentIndex(QDate::currentDate().month() - 1);
}

void frmRptHoliday::LoadAcademicYear()
{
    dbcPeriod->setSource(modMain::gcnMain(), AcademicYears::UnorderedListQuery());
    dbcPeriod->refill();
    // Drops whatever row the refill left current, before the signed-in year is looked for.
    dbcPeriod->setCurrentIndex(-1);
    shell::selectSignedInYear(*dbcPeriod);
}

void frmRptHoliday::optType_Click(int index)
{
    m_reportKind = index;
}

bool frmRptHoliday::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (QRadioButton* option : optType)
            if (watched == option && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Return and the keypad's Enter both count. Returning true ends the handling of
                // the key here.
                cmdView_Click();
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRptHoliday::cmdView_Click()
{
    if (dbcPeriod->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Academic Year"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    ViewReport();
}

void frmRptHoliday::ViewReport()
{
    ui::BusyPointer busy;
    // The control is a member used again by each View, and its parameter is set for two of the
    // three kinds only, so it is reset before anything is filled in.
    rptHoliday.reset();
    // Text in the box does not prove that a row is current. Without a row there is no year id to
    // query, so no report is launched.
    if (dbcPeriod->currentIndex() < 0)
        return;
    const int yearId = dbcPeriod->currentId().toInt();
    const bool allMonths = cmbMonth->currentText() == QLatin1String("<All>");
    const int month = allMonths ? 0 : cmbMonth->currentData().toInt();

    const char* reportFiles[3] = {"\\Reports\\rptHolidays.rpt", "\\Reports\\rptHolidayBreakUp.rpt",
                                  "\\Reports\\rptDaysLost.rpt"};
    // Anything but 0 or 1 becomes 2, which keeps the index inside reportFiles. The files must
    // stand in the order of the values of Holidays::Report, because the same number is cast to it
    // below.
    const int kind = m_reportKind == 0 || m_reportKind == 1 ? m_reportKind : 2;
    rptHoliday.setReportFileName(shell::reportFilePath(QString::fromLatin1(reportFiles[kind])));
    const db::BoundQuery selection =
        Holidays::ReportSelection(static_cast<Holidays::Report>(kind), yearId, month);
    rptHoliday.setSqlQuery(selection.sql, selection.params);
    // For March the parameter reads "@Mon;March;TRUE"; for the whole year the name is "<All>". The
    // full list gets no such parameter.
    if (m_reportKind != 0)
        rptHoliday.setParameterField(0, QStringLiteral("@Mon;") + cmbMonth->currentText() + QStringLiteral(";TRUE"));
    shell::launchReport(rptHoliday, QStringLiteral("HOLIDAYS"));
}

void frmRptHoliday::cmdClose_Click()
{
    close();
}

} // namespace school_year

#include "moc_holiday_report_window.cpp"
