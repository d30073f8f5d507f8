#pragma once

#include "platform/ui/master_form.h"

class QFrame;
class QLabel;

namespace staff {

// "Contribution Details": the payroll contributions, each an id, a name and
// the percentage of pay (txtFields[2]) it takes. A frameless window on the
// tooltip background, walked afresh at every move; after a new contribution is
// saved the first one is shown again. Deleting a contribution deletes the
// allowances it was computed on with it.
class frmContribution : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmContribution(QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;
    QFrame* Shape1 = nullptr;

protected:
    // A percentage that is no number is refused, saying why, before anything is stored.
    bool saveRow() override;
    void deleteShownRow() override;
    void saveFailed(const std::exception& error) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace staff
