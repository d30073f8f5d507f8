#pragma once

#include "platform/ui/master_form.h"

class QDateEdit;
class QLineEdit;

namespace school_year {

// The assessment terms of the academic years: each term's description, its
// first and last day and its number of school days. The window walks the
// terms of every year in id order.
class frmTerms : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmTerms(QWidget* parent = nullptr);

    // 0 the id, 1 the description, 2 the number of days.
    QLineEdit* txtFields[3] = {};
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;

protected:
    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void showError(const std::exception& error) override;
};

} // namespace school_year
