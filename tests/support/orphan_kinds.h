#pragma once

#include "platform/db/orphan_rows.h"

#include <QString>
#include <QStringList>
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
// the gone one (1), the one given (2), or another of the list (3). A text
// code fits both columns.
std::pair<QVariant, QVariant> keyOf(const db::ScannedReference& reference, int which);

// What the table's checks need of a row beside the key it names, with the
// rows those values name (planted by plantRowsTheChecksName); `given` for a
// row the list is to give another entry, not take out (an open loan, not a
// returned one).
QVariantMap valuesTheChecksNeed(const db::ScannedReference& reference, bool given = false);
void plantRowsTheChecksName(const db::ScannedReference& reference);

// An entry of the reference's list, with the rows the kind's checks need of
// an entry given (a class division the division given belongs to).
void plantEntry(const db::ScannedReference& reference, const QVariant& key);
// A row of the reference's kind naming `key`, to be given another entry or not.
void plantRowNaming(const db::ScannedReference& reference, const QVariant& key, bool given = false);

// Every group listed, as "table.column key: rows" (the table and column in
// lower case, the key as listed), in order.
QStringList listedGroups();
// After a scan, the listed group of the table's column naming the gone
// `key`; throws where none is listed.
db::OrphanRows listedGroup(const QString& table, const QString& column, const QString& key);
// What the list says to giving the group the entry, or to taking it out
// where the entry is invalid: empty where it is done.
QString mendRefusal(const db::OrphanRows& group, const QVariant& entry);

} // namespace testsupport::orphankinds

namespace testsupport::orphankinds {

// The rows planted beside a kind's row naming a gone key (planted with
// plantKindsRow): another row of its table naming another entry of the
// kind's list, a
// row of its table naming a gone key through another of the table's
// references (a group of its own), and, where the kind's mend takes lines
// out with its rows, a line of each kind naming the row. A mend of the
// kind's group leaves the first two as they are, and the lines as its mend
// says: gone with the row it takes out, kept otherwise.
struct RowsBeside {
    // "table.column key: 1" of the row of another kind, listed after the
    // mend as before it; empty when the table has no other reference.
    QString otherKindsGroup;
    // The tables of the lines planted, a row each.
    QStringList lineTables;
    // The entry the other row of the table names, as the row holds it;
    // invalid when none was planted.
    QVariant namedEntry;
};

// The kind's row naming `key`, with what its lines need of it.
void plantKindsRow(const db::ScannedReference& reference, const QVariant& key, bool given = false);
RowsBeside plantRowsBeside(const db::ScannedReference& reference);

// Two rows of a kind whose column a unique key of its table holds, alike but
// for the form of the key they name: the twin naming the entry `entry` as it
// is spelled, and the repeat naming it in another form an earlier release
// stored (a staff code with a nought before it, a text key in small
// letters), which an upgrade keeps as it stands, as written in the entry's
// spelling it would repeat the twin; and where the kind's rows have lines (a
// sheet's marks), a line naming the repeat.
struct KeptRepeatRows {
    // The repeat's key as it stands.
    QString otherForm;
    // The key of the twin and of the repeat in their table, where its rows
    // have lines: the lines planted name the repeat's.
    QVariant twinRow;
    QVariant repeatRow;
    // The lines planted, by "table.column".
    QStringList lines;
};
// Whether the kind's column is one of a unique key of its table, so that
// an upgrade may keep a repeat of it.
bool keepsRepeats(const db::ScannedReference& reference);
KeptRepeatRows plantKeptRepeat(const db::ScannedReference& reference, const QVariant& entry);

} // namespace testsupport::orphankinds
