#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace shell {

// Sets the working date: the date the whole program works with, shown in the
// status bar. It stays as set, across midnight too, until it is set again here.
class frmCurrDate : public QDialog {
    Q_OBJECT
public:
    explicit frmCurrDate(QWidget* parent = nullptr);

    QLabel* lblFields = nullptr;
    QDateEdit* dtpCurrDate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdOK_Click();
    void cmdClose_Click();
};

} // namespace shell
