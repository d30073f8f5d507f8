#pragma once

#include "assessment/levels.h"
#include "platform/ui/bound_data_form.h"

class QLabel;
class QLineEdit;

namespace assessment {

// The class levels (reception, primary, secondary, ...). The report cards
// choose their classes by the level's number, so the number is never edited.
// Laid out as the other setup windows (assessment::layOutSetupBoxes), its rows
// kept and written by its data class.
class frmLevels final : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmLevels(QWidget* parent = nullptr);

    clsLevels* PrimaryCLS = nullptr;
    // 0 the level's number, 1 its name.
    QWidget* txtFields[2] = {};
    // What the shown level's number chooses, under the boxes.
    QLabel* lblReportCard = nullptr;
    QLineEdit* idBox() const;
    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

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
    int NextId() override;
    // The number is never typed; the name only while adding or editing.
    void setEntryMode(bool entry) override;

private:
    bool CheckLevelName();
    // The report card the number in the id box chooses, with the rule for every number.
    void showReportCardNote();
    void PrimaryCLS_MoveComplete();
    void showFailure(const std::exception& error);
};

} // namespace assessment
