#pragma once

#include <QString>

namespace testsupport {

// The shared connection on an empty database of its own, `folder`'s
// school.db on SQLite, the schema `schema` of the test server on PostgreSQL
// (made anew), its schema brought to that of a release: the schema files
// numbered up to `newestFile`, applied as that release applied them (copied
// into `folder` first).
void openReleaseDatabase(const QString& folder, const QString& schema, int newestFile);

} // namespace testsupport
