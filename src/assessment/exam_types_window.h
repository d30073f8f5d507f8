#pragma once

#include "assessment/setup_bound_form.h"

class QCheckBox;

namespace assessment {

// The assessment types (tests, examinations) that marks, grades and report
// cards are recorded for, each with its number, name and whether it is a
// term examination.
class frmExamTypes : public SetupBoundForm {
    Q_OBJECT
public:
    explicit frmExamTypes(QWidget* parent = nullptr);

    QCheckBox* chkTerm = nullptr;

    // Gives the assessment type in the id box the mark setup (maximum and
    // minimum 0) of every class and group that has mark setup, for each
    // subject with mark sheets in that class and group; rows it already has
    // are kept.
    void AddtoExamMark();

protected:
    bool confirmDelete() override;
    void reportNoRowToDelete(const db::DbError& error) override;
    void setEntryMode(bool entry) override;
};

} // namespace assessment
