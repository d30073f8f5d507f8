#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace attendance {

// The small dialog in which the kind of an absence is chosen: a full day, a
// morning, an afternoon or a uniform infraction. OK keeps the choice in
// flgType and lays it on the sheet; Cancel and Escape change nothing.
class frmAttdnType : public QDialog {
    Q_OBJECT
public:
    // `chosen` lays the letter now in flgType on the sheet.
    explicit frmAttdnType(std::function<void()> chosen, QWidget* parent = nullptr);

    // The letter of the last choice, kept from one use of the dialog to the
    // next; empty before the first.
    static QString flgType;

    QLabel* lblHeading = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1[4] = {}; // in the order of the absence letters
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::function<void()> m_chosen;
};

} // namespace attendance
