#include "stock/code_references.h"

#include "platform/db/code_references.h"

namespace stock {

void registerCodeReferences()
{
    db::registerCodeReference("StockIssueHDR", "tEmpID", "Employee", "stock issues");
}

} // namespace stock
