#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace vehicles {

// One paper of a vehicle: 'Tax' (road tax, RRenewal), 'Insurance'
// (IRenewalDate) or 'Registration' (certificate of fitness, CFRenewal).
struct RenewalRow {
    int vehicleId = 0;
    QString regNo;
    QString kind;
    QDate date;
};

// The three papers of every vehicle with at least one paper due on or before
// `today`, per vehicle in the order Tax, Insurance, Registration, vehicles in
// id order. The list is built in memory for each window, so workstations never
// share it.
QVector<RenewalRow> renewalRows(db::Database& database, const QDate& today);

struct Renewal {
    int vehicleId = 0;
    QString kind;
    QDate nextDate;
};

// Writes the next renewal dates into VehicleDetails in one transaction: a
// failure leaves every date as it was. Kinds other than the three are passed over.
void renewPapers(db::Database& database, const QVector<Renewal>& renewals);

} // namespace vehicles
