#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class LookupCombo;
}

namespace fees {

// "Account Type": picks a kind (Group or Account) and an account nature of
// the older ledger for the window that shows it. "Next >>" with a nature
// accepts, "Cancel" rejects; both hide the window and leave the choice in it.
class frmType : public QDialog {
    Q_OBJECT
public:
    explicit frmType(QWidget* parent = nullptr);

    // 0 "Group", 1 "Account" (chosen at opening).
    QRadioButton* optType[2] = {};
    QLabel* lblNature = nullptr;
    // The natures' names; the item data is the nature's code (caccnature).
    ui::LookupCombo* dbcNature = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Loads the natures once; false when they could not be read (the window
    // has said so and closes).
    bool OpenConnect();
    // The chosen nature's code; empty when none is chosen.
    QString natureCode() const;
    bool naturesLoaded() const { return m_loaded; }

    void cmdNext_Click();
    void cmdCancel_Click();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace fees
