#pragma once

#include "platform/ui/master_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace transport {

// "Petrol/Diesel Pump Details": the record navigator over Pump. Leaving it
// with Exit has an open fuel window read its pumps again.
class frmPump : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmPump(QWidget* parent = nullptr);

    QLabel* lblDegree[4] = {};
    // The id, the name and the phone; the address has a box of several lines.
    QLineEdit* txtFields[4] = {};
    QPlainTextEdit* txtAddress = nullptr;

    // Exit: the fuel window, when open, reloads its pumps; then the window closes.
    void cmdExit_Click();

protected:
    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void clearRow() override;
    void saveFailed(const std::exception& error) override;
};

} // namespace transport
