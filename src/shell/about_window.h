#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

// Names the program (and its version when the program declares one).
class frmAbout1 : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout1(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();
};

} // namespace shell
