#pragma once

#include "platform/ui/lookup_combo.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace school_year {

// The holiday calendar: one month of an academic year as a grid of day cells
// under a weekday header. Each day is coloured by the kind of holiday stored
// for it and shows its notes as tooltip; a right press on a day opens the main
// window's holiday menu, whose Set and Unset commands act on that day.
// Opening the window and choosing another year rebuild the year's weekly days off.
class frmCalender : public QWidget {
    Q_OBJECT
public:
    explicit frmCalender(QWidget* parent = nullptr);

    static constexpr int CellCount = 42;

    // The computer's clock (not the working date); tests set a fixed moment.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);

    // What the holiday marking reads.
    int selMonth = 0;    // the month shown, 1 to 12; 0 until one is recognised
    QDate SelDate;       // the day last pressed with the right button
    int lblSelected = 0; // the cell index (0 to 41) of that day
    // The id of the year chosen in cmbYear; throws when there is none.
    int chosenYearId() const;

    ui::LookupCombo* cmbYear = nullptr;
    QComboBox* cmbMonth = nullptr;
    QRadioButton* Option1 = nullptr; // the first calendar year of the period
    QRadioButton* Option2 = nullptr; // the second
    QLabel* Dt[CellCount] = {};      // six rows of seven days, Sunday first
    QLabel* lblToday = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblSelDate = nullptr;
    QTimer* Timer1 = nullptr;

    void LoadYear();
    void DisplayCalender();
    void Clearall();
    int LastDay() const;
    void DisplayCurrentDate();
    void DiscardChanges();
    void DisplayHoliday(int nyear, int nMonth);
    void SetDefaultColor();
    void GetMonth();
    void InsertHolidays();

    // Gives one cell its default text colour (red in the Sunday column) and no tooltip.
    void SetDefaultCellColor(int index);
    // The title of the failures of this window and of the holiday marking.
    static inline const QString FailureTitle = QStringLiteral("CALENDER SETUP");

    void cmbYear_Click();
    void cmbMonth_Click();
    void Dt_MouseDown(int index, Qt::MouseButton button);
    void Dt_MouseUp(int index);
    void Form_Activate();
    void Form_Click();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void LoadYearMonths();
    void giveCommandsToMainWindow();
    int shownYear() const;
    int todayCell() const;
    void setEmphasised(int index, bool emphasised);
    void setCellColor(int index, const QColor& color);

    // The Sunday column and national holidays; days lost.
    static inline const QColor Red{255, 0, 0};
    static inline const QColor White{255, 255, 255};

    bool m_loaded = false;
    int m_monthPosition = 0;
    bool m_activationWatched = false;
};

} // namespace school_year
