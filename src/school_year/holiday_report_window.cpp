#include "school_year/holiday_report_window.h"

#include "platform/db/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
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
    dbcPeriod = new QComboBox(Frame2);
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
    optType_Click(0);
}

void frmRptHoliday::LoadMonths()
{
    cmbMonth->clear();
    const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        cmbMonth->addItem(english.standaloneMonthName(month, QLocale::LongFormat), month);
    cmbMonth->addItem(QStringLiteral("<All>"), 0);
    // The computer's month, not the working date's.
    cmbMonth->setCurrentIndex(QDate::currentDate().month() - 1);
}

void frmRptHoliday::LoadAcademicYear()
{
    adoPeriod.clear();
    dbcPeriod->clear();
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT nyearid, speriod FROM AcademicYear"));
    while (query.next()) {
        adoPeriod.append({query.value(0).toInt(), query.value(1).toString()});
        dbcPeriod->addItem(adoPeriod.last().speriod);
    }
    dbcPeriod->setCurrentIndex(-1);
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
    rptHoliday.reset();
    const int period = dbcPeriod->currentIndex();
    if (period < 0 || period >= adoPeriod.size())
        return;
    const int yearId = adoPeriod.at(period).nyearid;
    const bool allMonths = cmbMonth->currentText() == QLatin1String("<All>");
    const int month = allMonths ? 0 : cmbMonth->currentData().toInt();

    QString sql;
    QVariantList values;
    switch (m_reportKind) {
    case 0:
        rptHoliday.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptHolidays.rpt")));
        sql = QStringLiteral("SELECT Holidays.dholiday, Holidays.snotes, Holidays.type,AcademicYear.speriod"
                             " FROM Holidays Holidays INNER JOIN AcademicYear AcademicYear ON"
                             " Holidays.nyearid = AcademicYear.nyearid");
        if (allMonths) {
            sql += QStringLiteral(" WHERE Holidays.nyearid=?");
            values = {yearId};
        } else {
            sql += QStringLiteral(" WHERE month(Holidays.dholiday)=? AND Holidays.nyearid=?");
            values = {month, yearId};
        }
        break;
    case 1:
        rptHoliday.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptHolidayBreakUp.rpt")));
        sql = QStringLiteral("SELECT Holidays.type,AcademicYear.speriod"
                             " From Holidays Holidays INNER JOIN AcademicYear AcademicYear ON Holidays.nyearid = "
                             "AcademicYear.nyearid"
                             " Where Holidays.nyearid=?");
        values = {yearId};
        if (!allMonths) {
            sql += QStringLiteral(" AND month(Holidays.dholiday)=?");
            values.append(month);
        }
        sql += QStringLiteral(" Order By Holidays.type ASC");
        break;
    default:
        rptHoliday.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptDaysLost.rpt")));
        sql = QStringLiteral("SELECT AcademicYear.speriod,Holidays.dholiday, Holidays.snotes, Holidays.type"
                             " From AcademicYear AcademicYear INNER JOIN Holidays Holidays ON"
                             " AcademicYear.nyearid = Holidays.nyearid"
                             " Where Holidays.nyearid=?");
        values = {yearId};
        if (!allMonths) {
            sql += QStringLiteral(" AND month(Holidays.dholiday)=?");
            values.append(month);
        }
        sql += QStringLiteral(" AND Holidays.type='DL'");
        sql += QStringLiteral(" Order By AcademicYear.speriod ASC");
        break;
    }
    rptHoliday.setSqlQuery(sql, values);
    if (m_reportKind != 0)
        rptHoliday.setParameterField(0, QStringLiteral("@Mon;") + cmbMonth->currentText() + QStringLiteral(";TRUE"));
    shell::launchReport(rptHoliday, QStringLiteral("HOLIDAYS"));
}

void frmRptHoliday::cmdClose_Click()
{
    close();
}

} // namespace school_year
