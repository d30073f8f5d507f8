#pragma once

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace school_year {

class frmCalender;

// The kind and the reason of a holiday for the day last right-pressed in the
// calendar. OK replaces the day's rows by one row of the chosen kind.
class frmSetHoliday : public QDialog {
    Q_OBJECT
public:
    explicit frmSetHoliday(frmCalender& calendar);

    QGroupBox* fraType = nullptr;
    QRadioButton* OptHolidayType[3] = {}; // State, National, Days Lost
    QLabel* lblReason = nullptr;
    QLineEdit* txtReason = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    void OptHolidayType_Click(int index);
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void Form_Unload();

    QPointer<frmCalender> m_calendar;
};

// The commands of the main window's holiday menu; both act on the day that
// the last right press in the open calendar selected.
// Set: shows frmSetHoliday and redraws the month when it closes.
void mnuSet_Click(frmCalender& calendar);
// Unset: removes the day's rows at once and gives its cell the default colour.
void mnuUnset_Click(frmCalender& calendar);

} // namespace school_year
