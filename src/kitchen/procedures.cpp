#include "kitchen/procedures.h"

#include "platform/db/procedures.h"

namespace kitchen {

void registerProcedures()
{
}

} // namespace kitchen
