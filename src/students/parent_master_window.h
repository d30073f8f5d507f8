#pragma once

#include "platform/ui/bound_data_form.h"
#include "platform/ui/lookup_combo.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace students {

class clsParentMaster;

// "ParentMaster": the parent accounts, one at a time in code order, with the
// profession chosen from a list and the ledger account created in the
// accounts. Opened from Setup, "Par&ent".
class frmParentMaster : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmParentMaster(QWidget* parent = nullptr);
    ~frmParentMaster() override;

    QWidget* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* framDet = nullptr;
    // The captions of boxes 0 to 10.
    QLabel* lblLabels[11] = {};
    // 0 Parent ID, 1 name, 2 address, 3 phone, 4 mobile, 5 fax, 6 the
    // profession's id (kept under the list), 7 official address, 8 designation,
    // 9 official phone, 10 annual income, 11 the ledger account (read-only).
    QLineEdit* txtFields[12] = {};
    ui::LookupCombo* cmbPFProfession = nullptr;
    QToolButton* cmdProf = nullptr;
    QToolButton* cmdCreateLedger = nullptr;
    QWidget* pctToolBtn = nullptr;

    clsParentMaster* PrimaryCLS() const;

    void cmdAdd_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdProf_Click();
    void cmdCreateLedger_Click();
    // The user's choice in the profession list goes into the row.
    void cmbPFProfession_Click(int index);

    // Fills the profession list in id order, showing the current row's profession.
    void LoadProfessions();
    bool ValidateParent();

protected:
    int NextId() override { return 0; }
    bool checkBeforeWrite() override { return ValidateParent(); }
    // Students name their parent by the code, so a code in use stays.
    void checkInsideWrite() override;
    void SetButtons(bool browse) override;
    void adoPrimaryRS_MoveComplete() override;
    void afterWrite() override;
    void showError(const std::exception& error) override;

private:
    // The code of the saved row shown, kept apart from the row's pending edits.
    void rememberRowCode();
    // Shows the profession the row holds, without writing anything.
    void showRowProfession();
    // The stored code of the shown row, when it is a saved row.
    std::optional<qint64> storedCode() const;

    std::optional<qint64> m_rowCode;
};

} // namespace students
