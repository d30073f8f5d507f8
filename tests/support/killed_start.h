#pragma once

#include <QString>
#include <utility>

namespace testsupport {

// A start of the program upgrading the test's database, run in a process of
// its own: on an SQLite file, or on PostgreSQL a schema of the test server;
// applying the schema files of a folder, or the program's own when none is
// named; with the program's own upgrade step (the list of rows naming deleted
// entries) or none.
struct KilledStart {
    QString sqliteFile;
    QString schema;
    QString schemaFolder;
    bool programStep = false;
};

// Runs the start, killing its process (as kill -9 would) just before the
// statement numbered `killAt` (from 1) of those it sends. True when the start
// ended by itself before that statement; false when it was killed. A start
// that fails throws, with what it printed.
bool killedStartEnded(const KilledStart& start, int killAt);

// The numbers of two statements of the start: the first holding `text`, and
// the first after it that begins with `then`. The start is killed there.
std::pair<int, int> statementsOfStart(const KilledStart& start, const QString& text, const QString& then);

} // namespace testsupport
