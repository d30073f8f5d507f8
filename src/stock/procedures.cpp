#include "stock/procedures.h"

#include "platform/db/procedures.h"

namespace stock {

void registerProcedures()
{
}

} // namespace stock
