#pragma once

#include "platform/db/orphan_rows.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <utility>

// Rows of every kind the list of rows naming deleted entries can show,
// planted as an earlier release or another program left them, for the tests
// that go through every reference the scan looks through.
namespace testsupport::orphankinds {

db::Database& conn();

// "classsubjects.nsubjectid"
QString kindName(const db::ScannedReference& reference);
// The reference the scan looks through by that name.
db::ScannedReference scannedReference(const QString& name);

// The key a row names, as the row's column holds it and as its list would:
// the gone one (1) or the one given (2). A text code fits both columns.
std::pair<QVariant, QVariant> keyOf(const db::ScannedReference& reference, int which);

// What the table's checks need of a row beside the key it names, with the
// rows those values name (planted by plantRowsTheChecksName); `given` for a
// row the list is to give another entry, not take out (an open loan, not a
// returned one).
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference, bool given = false);
void plantRowsTheChecksName(const db::ScannedReference& reference);

// An entry of the reference's list.
void plantEntry(const db::ScannedReference& reference, const QVariant& key);
// A row of the reference's kind naming `key`, to be given another entry or not.
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key, bool given = false);

} // namespace testsupport::orphankinds
