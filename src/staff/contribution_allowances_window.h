#pragma once

#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace staff {

// The allowances each payroll contribution is computed on, besides basic pay,
// which every contribution includes.
class frmSelAll : public QWidget {
    Q_OBJECT
public:
    explicit frmSelAll(QWidget* parent = nullptr);

    ui::LookupCombo* cmbCtbrn = nullptr; // item data: the contribution id
    // "BasicPay" first, always ticked; then one entry per allowance, its id as item data.
    QListWidget* lstAll = nullptr;
    QPushButton* cmdSave = nullptr;

    void cmbCtbrn_Click();
    void cmdSave_Click();

private:
    void Form_Load();
    void LoadContributions();
    // "BasicPay" and the allowances, the stored ones of the contribution ticked.
    void fillAllowances(const QVariant& contributionId);
    void lstAll_ItemChanged(QListWidgetItem* item);
};

} // namespace staff
