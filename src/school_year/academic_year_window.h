#pragma once

#include "platform/ui/bound_data_form.h"

class QDateEdit;
class QLineEdit;

namespace school_year {

// The academic years: one row per school year with its period text and its
// first and last day.
class frmAcademicYear : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmAcademicYear(QWidget* parent = nullptr);

    // The year id and the period; the two days are bound to the date pickers.
    QLineEdit* txtFields[2] = {};
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

protected:
    int NextId() override;
    bool checkBeforeWrite() override;
    void checkInsideWrite() override;
    void setEntryMode(bool entry) override;
    void showError(const std::exception& error) override;

private:
    void showSignedInYear();
    void setPickersToToday();
};

} // namespace school_year
