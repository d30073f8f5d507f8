#include "fees/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "students/code_references.h"

#include <utility>

namespace fees {

namespace {

QByteArray feeTypeInWords(const QByteArray& column)
{
    return shell::nameInWords("FeeTypes", "nfeeid", "sfeename", "fee type", column);
}

QByteArray feeInWords(const QByteArray& column)
{
    return shell::nameInWords("m_Fee_Master", "nFeeId", "vFeeDesc", "fee type", column);
}

// How messages name the fee tables' rows: a class's fees by their class and
// those naming a class by their fee; a student's by the student.
void registerFeeRowWords()
{
    using db::RowWordsForm;
    // The class fees of the older scheme are written by its own procedure.
    shell::registerRowWords("ClassFees", academic::classInWords("r.nclassiD"), RowWordsForm::Of, nullptr);
    shell::registerRowWordsOf("ClassFees", "nclassiD", feeTypeInWords("r.nfeeid"), RowWordsForm::Of);
    shell::registerRowWords("Fee_Class_Link", academic::classInWords("r.nfkClassID"), RowWordsForm::Of,
                            "mnuClsFeeSetup");
    shell::registerRowWordsOf("Fee_Class_Link", "nfkClassID", feeInWords("r.nfkFeeTypeID"), RowWordsForm::Of);
    shell::registerRowWords("FeeAccounts", academic::classInWords("r.nClassId"), RowWordsForm::Of, "mnuFeeAccounts");
    shell::registerRowWordsOf("FeeAccounts", "nClassId", feeInWords("r.nFeeID"), RowWordsForm::Of);
    shell::registerRowWords("facStudentFeeBreakup", students::pupilInWords("r.sAdmnNo"), RowWordsForm::Of,
                            "mnuGeneralFeeCollection");
    shell::registerRowWords("FeeTypes", feeTypeInWords("r.nfeeid"), RowWordsForm::Colon, "mnuSetupFeesTypes");
    // A parent's invoice of a term (which keeps the fee plan's month,
    // FeePlan::deleteRow) by the parent billed.
    shell::registerRowWords("facParentFeeDetails", "trim(r.vName)", RowWordsForm::Of, "mnuGeneralFeeCollection");
    // The program collecting the fees writes the tokens, receipts, standing
    // discounts and the older ledger: a token's or receipt's lines by its
    // student, those of one gone by their fee.
    const std::pair<const char*, const char*> receipts[] = {{"TokenDet", "TokenHdr"}, {"FeeReceiptDet", "FeeReceiptHdr"}};
    for (const auto& [lines, head] : receipts) {
        shell::registerLineWords(lines, "nreceiptno", head, "nreceiptno", students::pupilInWords("h.sadmnno"),
                                 RowWordsForm::Of, feeTypeInWords("r.nfeeid"), nullptr);
    }
    shell::registerRowWords("FeeDisc", students::pupilInWords("r.sadmnno"), RowWordsForm::Of, nullptr);
    shell::registerRowWords("TranDet", "'no. ' || CAST(r.nTranno AS VARCHAR(20))", RowWordsForm::Colon, nullptr);
}

// How the fees' rows naming a gone entry are mended, from the list: the fees
// set for a class or a fee type and their accounts, which no window deletes,
// are given another; the fees set for a class of a gone fee type may also be
// taken out, as Class Fee Setup's Del Row takes one. The older scheme's
// class fees, pupils' discounts, the fees' ledger accounts, invoices, tokens,
// receipts and ledger entries keep their amounts: they, and the lines of a
// gone token or receipt, are only given another fee, class, account, token or
// receipt, never deleted.
void registerFeeMends()
{
    db::registerOrphanMend("ClassFees", "*", db::givenOnly());
    db::OrphanMend feeOfClass = db::givenOrDeleted();
    feeOfClass.deletedIn = QStringLiteral("Fee Setup, Class Fee Setup: choose the Year and the Class, select the fee's "
                                          "row, Del Row, then Yes");
    db::registerOrphanMend("Fee_Class_Link", "*", feeOfClass);
    db::registerOrphanMend("Fee_Class_Link", "nfkClassID", db::givenOnly());
    db::registerOrphanMend("FeeAccounts", "*", db::givenOnly());
    db::registerOrphanMend("facStudentFeeBreakup", "*", db::givenOnly());
    db::registerOrphanMend("TokenDet", "nfeeid", db::givenOnly());
    db::registerOrphanMend("FeeDisc", "nfeeid", db::givenOnly());
    db::registerOrphanMend("FeeReceiptDet", "nfeeid", db::givenOnly());
    db::registerOrphanMend("TokenDet", "nreceiptno", db::givenOnly());
    db::registerOrphanMend("FeeReceiptDet", "nreceiptno", db::givenOnly());
    db::registerOrphanMend("FeeTypes", "naccno", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("TranDet", "naccno", db::givenOnly());
    db::registerKeptRows("facStudentFeeBreakup", "invoice lines");
    db::registerKeptRows("TokenDet", "fee tokens' lines");
    db::registerKeptRows("FeeReceiptDet", "fee receipts' lines");
    db::registerKeptRows("TranDet", "ledger lines");
    db::registerKeptRows("ClassFees", "class fees and their amounts");
    db::registerKeptRows("FeeAccounts", "the ledger accounts fees are posted to");
    db::registerKeptRows("FeeDisc", "pupils' fee discounts");
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("FeeTypes", "nfeeid", "sfeename", "fee type");
    db::registerCodeTable("m_Fee_Master", "nFeeId", "vFeeDesc", "fee type");
    db::registerCodeReference("ClassFees", "nfeeid", "FeeTypes", "class fees");
    db::registerCodeReference("Fee_Class_Link", "nfkFeeTypeID", "m_Fee_Master", "fees set for classes");
    db::registerCodeReference("FeeAccounts", "nFeeID", "m_Fee_Master", "fee accounts");
    db::registerCodeReference("facStudentFeeBreakup", "nFeeID", "m_Fee_Master", "invoices");
    db::registerCodeReference("ClassFees", "nclassiD", "Classes", "class fees");
    db::registerCodeReference("Fee_Class_Link", "nfkClassID", "Classes", "fees set for classes");
    db::registerCodeReference("FeeAccounts", "nClassId", "Classes", "fee accounts");
    db::registerCodeReference("facStudentFeeBreakup", "nClassID", "Classes", "invoices");
    // Tokens, standing discounts and receipts belong to the older fee scheme
    // and are written by the program that collects the fees.
    db::registerCodeReference("TokenDet", "nfeeid", "FeeTypes", "fee tokens");
    db::registerCodeReference("FeeDisc", "nfeeid", "FeeTypes", "fee discounts");
    db::registerCodeReference("FeeReceiptDet", "nfeeid", "FeeTypes", "fee receipts");
    // Their heads and the older ledger's accounts, named by their number and
    // name, are kept by the schema.
    db::registerCodeTable("TokenHdr", "nreceiptno", "nreceiptno", "fee token");
    db::registerCodeTable("FeeReceiptHdr", "nreceiptno", "nreceiptno", "fee receipt");
    db::registerCodeTable("ACCMAST", "naccno", "saccname", "account");
    db::registerSchemaReference("TokenDet", "nreceiptno", "TokenHdr", "fee tokens");
    db::registerSchemaReference("FeeReceiptDet", "nreceiptno", "FeeReceiptHdr", "fee receipts");
    db::registerSchemaReference("FeeTypes", "naccno", "ACCMAST", "fee types");
    db::registerSchemaReference("TranDet", "naccno", "ACCMAST", "ledger transactions");
    registerFeeRowWords();
    registerFeeMends();
}

} // namespace fees
