#pragma once

#include "platform/db/database_fwd.h"
#include "platform/records/keyed_grid_record.h"
#include "platform/db/bound_query.h"

namespace fees {

// The fee of each fee type for a class in a year (Fee_Class_Link), keyed by
// year, class and fee type. Rows of the grid: nSNo, nfkClassID,
// nfkFeeTypeID, vFeeDesc, nAmount, vSymbol. A row without a fee type is
// written with 0, without an amount with 0, without a symbol with "-".
class FeeClassLinks : public records::KeyedGridRecord {
public:
    explicit FeeClassLinks(db::Database& database) : KeyedGridRecord(database) {}

    enum Column { SNo, ClassId, FeeTypeId, FeeDesc, Amount, Symbol };

    // key: year id, class id. A row whose fee type went under an earlier
    // release is listed with the type named by db::goneCodeName.
    QVector<QVariantList> readRows(const QVariantList& key) override;
    void saveRows(const QVariantList& key, const QVector<QVariantList>& rows) override;
    void deleteRow(const QVariantList& key, const QVariantList& row) override;

    // Description and id of every fee type, for the fee list.
    static db::BoundQuery feeTypeListQuery();
    // Symbol and name of every currency.
    static db::BoundQuery currencyListQuery();
};

// The invoicing terms of a year (m_installment_plan_level), keyed by year and
// month. Rows of the grid: nfkYearID, vFeeMonth, vFeeDescription. A row
// without a month is written with "-", without a description with "".
class FeePlan : public records::KeyedGridRecord {
public:
    explicit FeePlan(db::Database& database) : KeyedGridRecord(database) {}

    enum Column { YearId, Month, Description };

    // key: year id. The months in calendar order.
    QVector<QVariantList> readRows(const QVariantList& key) override;
    void saveRows(const QVariantList& key, const QVector<QVariantList>& rows) override;
    // Refused (db::CodeRefusal) while saved invoices of the year name the month.
    void deleteRow(const QVariantList& key, const QVariantList& row) override;

    // Name and number of every month, for the month list.
    static db::BoundQuery monthListQuery();
};

} // namespace fees
