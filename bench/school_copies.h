#pragma once

#include "platform/db/connection_string.h"

#include <QString>

namespace bench {

struct SchoolSize;

// A generated school on a PostgreSQL server, generated once for the server,
// the benchmark program and the size, and copied into a database of the run's
// own whose schema `schema` holds it, so that programs run side by side (the
// quick benchmarks of the tests) do not each generate it. Gives the copy's name.
QString copiedSchool(const db::ConnectionString& server, const QString& schema, const SchoolSize& size);

} // namespace bench
