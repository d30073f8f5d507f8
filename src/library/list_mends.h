#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QVector>

namespace db {
struct OrphanChange;
struct OrphanEntry;
struct OrphanRows;
}

// The checks the list of rows naming deleted entries makes before it changes
// the library's rows, as the desks and the title window check their own
// writes, inside the change's transaction (db::OrphanMend::check); each
// refuses in words (db::CodeRefusal).
namespace library {

// Loans of a gone copy. Given another copy (one open loan at a time): the
// copy must be of the gone copy's title (any title for loans of UNKNOWN,
// which name none) and on the shelf, and is then out as the loan is, issued
// or missing, under the locks the lending desk takes. Taken out (the loans no
// longer open, kept naming no copy): refused in words while every loan of
// the copy is still open.
void checkLoanMend(db::Database& database, const db::OrphanChange& change);
// The copies Give Another offers loans of a gone copy (OrphanMend::offered):
// those checkLoanMend takes, the copies of the gone copy's title on the shelf.
db::BoundQuery copiesOfTheGoneCopysTitle(db::Database& database, const db::OrphanRows& group);

// The open loans of a gone copy, each by its number and in words ("the loan
// 12 of KOJO BOATENG (1006), issued 02/03/2026"), for Give Another to give a
// copy to one of them (OrphanMend::rowsToChoose).
QVector<db::OrphanEntry> openLoansInWords(db::Database& database, const db::BoundQuery& loans);

// Copies of a gone title. Taken out only as the title window removes a copy:
// from the shelf, and while no loan names it. Given another title: counted
// among its copies, under the lock the title window's save takes.
void checkCopyMend(db::Database& database, const db::OrphanChange& change);

} // namespace library
