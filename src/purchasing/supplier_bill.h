#pragma once

// What the stores' and the kitchen's purchase invoices have in common: the
// vendor's bill and the way its header row is laid out.

#include "platform/money.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace purchasing {

struct SupplierBill {
    int number = 0; // 0 for an invoice not saved yet
    QString billNo;
    QDate billDate;
    int vendorId = 0;
    QDate invoiceDate;
    platform::Money storedTotal; // the grand total as stored
};

// The order in which an invoice's header procedures take its charges, and
// in which they are read back.
template <typename ChargeSet>
using ChargeColumns = QVector<platform::Money ChargeSet::*>;

// The arguments of the header procedures of both kinds of invoice: the number,
// the bill's number, date and vendor, the charges in their order, the grand
// total and the invoice's date.
template <typename ChargeSet>
QVariantList billHeaderArguments(int number, const SupplierBill& bill, const ChargeSet& charges,
                                 const ChargeColumns<ChargeSet>& columns, platform::Money grandTotal)
{
    QVariantList arguments{number, bill.billNo.trimmed(), bill.billDate, bill.vendorId};
    for (platform::Money ChargeSet::*charge : columns)
        arguments << (charges.*charge).toString();
    arguments << grandTotal.toString() << bill.invoiceDate;
    return arguments;
}

// The first columns of an invoice's header row, as SELECTed by both kinds:
// the bill's number, its date, the vendor, the stored grand total and the
// invoice's date; the charges follow in their order.
constexpr int kFirstChargeColumn = 5;
void readSupplierBill(const QSqlQuery& header, int number, SupplierBill& bill);

template <typename ChargeSet>
void readCharges(const QSqlQuery& header, const ChargeColumns<ChargeSet>& columns, ChargeSet& charges)
{
    for (int i = 0; i < columns.size(); ++i)
        charges.*columns.at(i) = platform::Money::fromValue(header.value(kFirstChargeColumn + i));
}

} // namespace purchasing
