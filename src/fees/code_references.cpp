#include "fees/code_references.h"

#include "platform/db/code_references.h"

namespace fees {

void registerCodeReferences()
{
    db::registerCodeTable("FeeTypes", "nfeeid", "sfeename", "fee type");
    db::registerCodeTable("m_Fee_Master", "nFeeId", "vFeeDesc", "fee type");
    db::registerCodeReference("ClassFees", "nfeeid", "FeeTypes", "class fees");
    db::registerCodeReference("Fee_Class_Link", "nfkFeeTypeID", "m_Fee_Master", "the fees set for classes");
    db::registerCodeReference("FeeAccounts", "nFeeID", "m_Fee_Master", "fee accounts");
}

} // namespace fees
