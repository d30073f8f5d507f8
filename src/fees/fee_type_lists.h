#pragma once

#include "platform/records/batch_grid_record.h"

namespace fees {

// Where a list of the fee scheme lives: an id the database gives on insert
// and one description.
struct DescribedTable {
    QString table;
    QString idColumn;
    QString descriptionColumn;
};

// The fee types (m_Fee_Master) and the reduction types (m_reduction_plan):
// every row of the table, in id order, with its description as the grid's one
// column. Descriptions are stored without the blanks around them.
class FeeTypeList : public records::BatchGridRecord {
public:
    FeeTypeList(db::Database& database, DescribedTable table);

    static DescribedTable feeTypes();
    static DescribedTable reductionTypes();

    QVector<records::BatchGridRow> readRows() override;
    bool valueStored(int column, const QString& text, const QVariantList& exceptKeys) override;

protected:
    void deleteRow(const QVariant& key) override;
    void updateRow(const QVariant& key, const QVariantList& values) override;
    void insertRow(const QVariantList& values) override;
    QStringList tables() const override;

private:
    DescribedTable m_table;
};

} // namespace fees
