#pragma once

#include "platform/ui/batch_grid_form.h"

class QTableWidget;

namespace fees {

// "Fee Type Master": the fee types (m_Fee_Master) kept in a batch-edited grid.
class frmFeeTypeMaster : public ui::BatchGridForm {
    Q_OBJECT
public:
    explicit frmFeeTypeMaster(QWidget* parent = nullptr);

    // One shown column, "Fee Description"; the fee type's id is the item data
    // of its cell.
    QTableWidget* dgdFeeType = nullptr;
};

// "Reduction Types": the reduction types (m_reduction_plan), kept the same way.
class frmReductionTypes : public ui::BatchGridForm {
    Q_OBJECT
public:
    explicit frmReductionTypes(QWidget* parent = nullptr);

    // One shown column, "Reduction Type Description".
    QTableWidget* dgdRedType = nullptr;
};

} // namespace fees
