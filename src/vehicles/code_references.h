#pragma once

#include <QByteArray>

namespace vehicles {

// The vehicles and the maintenance lists (work types, spare parts,
// workshops), and the columns of the vehicles and maintenance entries that
// name them and the suppliers.
void registerCodeReferences();

// A vehicle by its registration number, and a vehicle's entry of a day
// ("GR 1234-20 on 03/04/2025"), as messages name rows by them.
QByteArray vehicleInWords(const QByteArray& column);
QByteArray vehicleDayInWords(const QByteArray& vehicleColumn, const QByteArray& dateColumn);

} // namespace vehicles
