#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

namespace ui {
class LookupCombo;
}

namespace shell {

// The date a window proposes: today when it lies in the signed-in academic
// year, otherwise that year's first day; today when no year is signed in.
QDate proposedDate();
// The same for another day (the working date): the day itself when it lies
// in the signed-in year, otherwise that year's first day.
QDate proposedDate(const QDate& day);

// A dd/MM/yyyy date box with a calendar, showing the proposed date.
QDateEdit* proposedDatePicker(QWidget* parent);

// Selects the signed-in year in a list whose ids are year ids; false (and the
// list left as it was) when the year is not listed.
bool selectSignedInYear(ui::LookupCombo& years);

} // namespace shell
