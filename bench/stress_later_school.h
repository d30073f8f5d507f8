#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The rows of the later subsystems a stress run starts from, besides the
// generated school (its staff, its latest year's fees, terms and parent
// ledgers) and the school's record: the subject of the timetables, small stocks of two store items and two kitchen items, a vendor
// and a category with ledger accounts, particulars of an item in stores locations, a few library
// titles with copies.
namespace stress::later {

// Store items issued to staff; their stock comes from two invoices of March.
inline constexpr int kIssuedItems[] = {5, 7};
// The store item the purchase invoices of the run buy mostly (its category has a ledger account).
inline constexpr int kBoughtItem = 12;
inline constexpr int kVendor = 1;
inline const QDate kStockFrom(2026, 3, 1);
// Kitchen items consumed; their stock comes from an opening stock and one purchase of May.
inline constexpr int kKitchenItems[] = {1, 2};
inline const QDate kKitchenFrom(2026, 5, 1);
// Particulars 1.. of the bought item, each at home in stores location 1 of
// 1..kPlaces (a location apart from the accounts' kLocation).
inline constexpr int kParticulars = 2;
inline constexpr int kPlaces = 3;
// The location the vouchers are posted at.
inline constexpr int kLocation = 1;
// The terms of the latest year's fee plan.
inline const QStringList kTerms{QStringLiteral("September"), QStringLiteral("January"), QStringLiteral("May")};
// The members of staff the workstations name: the school's staff are coded
// 1..kStaff; issues and timetable lessons name one of the first kNamedStaff.
inline constexpr int kStaff = 150;
inline constexpr int kNamedStaff = 10;
// The subject of the timetables' lessons, by its short name.
inline const QString kLessonSubject = QStringLiteral("MAT");
// Titles of the library numbered from 1, each with this many copies at first.
inline constexpr int kTitles = 6;
inline constexpr int kCopies = 3;

// The member of staff a workstation saves as a level's director of studies:
// one of the school's staff whatever the workstation's number, which grows
// past the staff's as killed workstations are replaced.
QString directorOf(int workerId);

// Adds the rows to the run's school, as the setup windows would have stored them.
void fillLaterSchool(db::Database& database);

// The latest academic year of the generated school: the year of the fee
// plan, the attendance and the timetables.
int latestYear(db::Database& database);
QDate firstDayOf(db::Database& database, int yearId);

} // namespace stress::later
