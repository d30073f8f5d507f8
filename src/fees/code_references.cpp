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
    db::registerCodeReference("facStudentFeeBreakup", "nFeeID", "m_Fee_Master", "invoices");
    db::registerCodeReference("ClassFees", "nclassiD", "Classes", "class fees");
    db::registerCodeReference("Fee_Class_Link", "nfkClassID", "Classes", "the fees set for classes");
    db::registerCodeReference("FeeAccounts", "nClassId", "Classes", "fee accounts");
    db::registerCodeReference("facStudentFeeBreakup", "nClassID", "Classes", "invoices");
    // Tokens, standing discounts and receipts belong to the older fee scheme
    // and are written by the program that collects the fees.
    db::registerCodeReference("TokenDet", "nfeeid", "FeeTypes", "fee tokens");
    db::registerCodeReference("FeeDisc", "nfeeid", "FeeTypes", "fee discounts");
    db::registerCodeReference("FeeReceiptDet", "nfeeid", "FeeTypes", "fee receipts");
}

} // namespace fees
