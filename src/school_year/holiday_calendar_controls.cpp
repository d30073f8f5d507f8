/*
 * Builds the controls of the holiday calendar and connects them to their handlers. The day cells
 * are plain labels whose mouse events reach the window through an event filter, and their place in
 * the grid fixes the weekday they stand for. Form_Load comes at the end, because it fills the
 * lists, writes into the cells and starts the timer, and so needs all of them to exist.
 */
#include "school_year/holiday_calendar_window.h"

#include "platform/ui/lookup_combo.h"
#include "school_year/academic_year.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// The controls of the holiday calendar and how they are laid out and wired.
namespace school_year {

namespace {

// Behind the day cells, so that days lost (white) stay readable.
const QColor kCellBackground(192, 192, 192);

QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmCalender::frmCalender(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalender"));
    setWindowTitle(QStringLiteral("Calendar"));

    auto* Label8 = new QLabel(QStringLiteral("Academic Year"), this);
    cmbYear = new ui::LookupCombo(this);
    cmbYear->setSource(modMain::gcnMain(), AcademicYears::ListQuery());
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbYear->setMinimumContentsLength(9);
    auto* Label9 = new QLabel(QStringLiteral("Month"), this);
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setMinimumContentsLength(9);
    // The two options carry the first and second calendar year of the school year as their text,
    // and shownYear reads the checked one. Sharing a parent makes them exclusive: checking one
    // unchecks the other. Form_Load hides them, so they serve as state and not as a choice for the
    // user.
    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label8);
    choice->addWidget(cmbYear);
    choice->addSpacing(16);
    choice->addWidget(Label9);
    choice->addWidget(cmbMonth);
    choice->addStretch();
    choice->addWidget(Option1);
    choice->addWidget(Option2);

    // The weekday header and the day cells share the grid's columns.
    auto* days = new QFrame(this);
    days->setObjectName(QStringLiteral("fraDays"));
    // A child widget does not paint its own Window colour unless this is set, so the grey of the
    // palette below would not show.
    days->setAutoFillBackground(true);
    QPalette daysPalette = days->palette();
    daysPalette.setColor(QPalette::Window, kCellBackground);
    days->setPalette(daysPalette);
    days->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(days);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    const char* weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int column = 0; column < 7; ++column) {
        QLabel* header = boldLabel(QString::fromLatin1(weekdays[column]), days);
        header->setObjectName(QStringLiteral("Label%1").arg(column + 1));
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, column);
    }
    // The line spans all seven columns of row 1, which is why the day cells begin in row 2.
    grid->addWidget(horizontalLine(days), 1, 0, 1, 7);
    for (int i = 0; i < CellCount; ++i) {
        Dt[i] = new QLabel(days);
        Dt[i]->setObjectName(QStringLiteral("Dt%1").arg(i));
        Dt[i]->setAlignment(Qt::AlignCenter);
        // The fixed size keeps the grid from shifting when setEmphasised changes a cell's font
        // between 8 and 12 points.
        Dt[i]->setFixedSize(32, 26);
        // A QLabel has no click signal for this, so eventFilter finds the cell's index and passes
        // presses and releases to Dt_MouseDown and Dt_MouseUp.
        Dt[i]->installEventFilter(this);
        // Seven cells make a week: cell 9 goes to row 2 + 1 = 3 and column 2, under Tue.
        // DisplayCalender and SetDefaultCellColor count on column 0 being Sunday.
        grid->addWidget(Dt[i], 2 + i / 7, i % 7);
    }

    auto* Label10 = boldLabel(QStringLiteral("Today:"), this);
    lblToday = boldLabel(QString(), this);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    auto* Label18 = boldLabel(QStringLiteral("Time:"), this);
    lblTime = boldLabel(QString(), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblSelDate = boldLabel(QString(), this);
    lblSelDate->setObjectName(QStringLiteral("lblSelDate"));
    // Room is kept while the label is empty, as a press on a day fills it and the release clears
    // it.
    lblSelDate->setMinimumWidth(90);
    auto* clock = new QHBoxLayout;
    clock->addWidget(Label10);
    clock->addWidget(lblToday);
    clock->addSpacing(12);
    clock->addWidget(Label18);
    clock->addWidget(lblTime);
    clock->addStretch();
    clock->addWidget(lblSelDate);

    // The legend: a colour box in an outline beside each kind's name.
    auto* legend = new QHBoxLayout;
    auto addLegend = [this, legend](const QColor& color, const QString& text) {
        auto* box = new QLabel(this);
        box->setFixedSize(16, 16);
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, color);
        box->setPalette(palette);
        legend->addWidget(box);
        legend->addWidget(new QLabel(text, this));
        legend->addSpacing(12);
    };
    addLegend(QColor(128, 128, 255), QStringLiteral("State Holiday"));
    // Red and White are the same constants DisplayHoliday draws the days with, so a change to them
    // reaches the legend as well.
    addLegend(Red, QStringLiteral("National Holiday"));
    addLegend(White, QStringLiteral("Days Lost"));
    legend->addStretch();
    auto* Label17 = new QLabel(QStringLiteral("Right click on day to Set/Unset Holiday"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(horizontalLine(this));
    layout->addWidget(days, 0, Qt::AlignHCenter);
    layout->addWidget(horizontalLine(this));
    layout->addLayout(clock);
    layout->addWidget(horizontalLine(this));
    layout->addLayout(legend);
    layout->addWidget(Label17);
    layout->addStretch();

    // A click on a label is the label's own, not the window's.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_NoMousePropagation);

    // LoadYear and LoadYearMonths block these signals while they fill the lists and then call the
    // handler themselves, so a refill runs it once and not for every item added.
    connect(cmbYear, &QComboBox::currentIndexChanged, this, [this] { cmbYear_Click(); });
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, [this] { cmbMonth_Click(); });
    // The timer is only prepared here; Form_Load starts it and closeEvent stops it. Each second it
    // renews the time on show.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Form_Load();
}

} // namespace school_year
