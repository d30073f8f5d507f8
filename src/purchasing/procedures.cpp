#include "purchasing/procedures.h"

#include "platform/db/procedures.h"

namespace purchasing {

void registerProcedures()
{
}

} // namespace purchasing
