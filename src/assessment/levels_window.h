#pragma once

#include "assessment/levels.h"
#include "assessment/setup_bound_form.h"

namespace assessment {

// The class levels (reception, primary, secondary, ...). The report cards
// choose their classes by the level's number, so the number is never edited.
class frmLevels : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmLevels(QWidget* parent = nullptr);

    clsLevels* PrimaryCLS = nullptr;

    // The number a new level gets: the largest plus one, 1 for none.
    int NewCode() { return NextId(); }

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdUpdate_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdRefresh_Click() override;
    void cmdClose_Click() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;

protected:
    db::Recordset* rows() const override;
    void SetButtons(bool browse) override;

private:
    bool CheckLevelName();
    void PrimaryCLS_MoveComplete();
    void showFailure(const std::exception& error);
};

} // namespace assessment
