#pragma once

#include "platform/db/database_fwd.h"

namespace bench {

// The kitchen of a large school: 500 kitchen items (codes '0001' to '0500'),
// 2,000 purchase invoices of 10 lines and 10,000 consumption notes of 5 lines
// over two years. Written once into the generated school; later runs find
// them there.
void generateKitchen(db::Database& database);

} // namespace bench
