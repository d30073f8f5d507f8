#pragma once

#include "platform/db/database_fwd.h"

namespace bench {

// The stores masters of a large school: 30 locations, 20 units, 10 item
// categories with 50 groups, 5,000 items, 200 suppliers, 500 vendors and
// 2,000 item particulars. Written once into the generated school; later runs
// find them there.
void generateStores(db::Database& database);

} // namespace bench
