#pragma once

#include "stock/issue_form.h"

class QComboBox;

namespace stock {

// The issue of store items to a staff member: the issue window with the staff
// member the items go to. The reference member of the stores document family
// for documents chosen by date.
class frmStockTransfer : public IssueForm {
    Q_OBJECT
public:
    explicit frmStockTransfer(QWidget* parent = nullptr);

    QComboBox* cmbStaff = nullptr;

    // The issue on display (0 for none).
    int loadedIssue() const { return loadedNote(); }

protected:
    void headerInto(IssueData& issue) const override;
    void showHeader(const IssueData& issue) override;
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void AfterNew() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadStaffList();
};

} // namespace stock
