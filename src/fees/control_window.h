#pragma once

#include <QDialog>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace fees {

// The invoice-number settings: each save adds one row for the chosen year;
// Delete removes every invoicing row of the year of the current grid row.
class frmControl : public QDialog {
    Q_OBJECT
public:
    explicit frmControl(QWidget* parent = nullptr);

    // Index 0 "None", 1 "Prefix", 2 "Postfix", 3 "Pre/PostFix".
    QVector<QRadioButton*> optPS;
    QCheckBox* chkDtInc = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtPostfix = nullptr;
    QLineEdit* txtStNum = nullptr;
    QLineEdit* txtLstIncNo = nullptr;
    ui::LookupCombo* dcbCntrctType = nullptr;
    QTableWidget* msfControl = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdNew_Click();
    void optPS_Click(int index);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();

private:
    void LoadControlGrid();
    void ClearFields();
    bool ValidateFields();

    int m_prePostFix = 0;
};

} // namespace fees
