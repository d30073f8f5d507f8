#pragma once

#include "platform/db/database_fwd.h"

#include <QSqlRecord>
#include <optional>

namespace academic {

// The school's sections (table section): the rows the section window walks,
// each with tsectionid and tsectionname.
class Sections {
public:
    // First and last in the order the database keeps the table.
    static std::optional<QSqlRecord> FirstStored(db::Database& database);
    static std::optional<QSqlRecord> LastStored(db::Database& database);
    // The lowest id of all.
    static std::optional<QSqlRecord> FirstById(db::Database& database);
    // The nearest section above or below an id.
    static std::optional<QSqlRecord> NextAfter(db::Database& database, int id);
    static std::optional<QSqlRecord> PreviousBefore(db::Database& database, int id);

    // Refused (db::CodeRefusal) while purchase order lines name the section.
    static void DeleteSection(db::Database& database, int id);
};

} // namespace academic
