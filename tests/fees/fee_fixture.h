#pragma once

// The small school the fee tests share: two years, two classes with their
// fees and ledger accounts, three parent accounts, the invoice counters, and
// helpers that prepare, post and read back invoice runs.

#include "fees/invoice_generation.h"
#include "fees/invoice_save.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

namespace feetest {

using fees::InvoiceGeneration;
using fees::InvoiceRunChoice;
using platform::Money;

inline const QDate kInvoiceDate(2006, 10, 1);
inline const QDate kDueDate(2006, 10, 31);

inline db::Database& database()
{
    return modMain::gcnMain();
}

inline void exec(const QString& sql, const QVariantList& params = {})
{
    database().exec(sql, params);
}

inline void addAccount(int code, const QString& alias, const QString& status)
{
    exec(QStringLiteral("INSERT INTO fac_accmast (pnacccode, cploccode, valiascode, vaccdesc, naccgroup, nacctype, "
                        "cstatus) VALUES (?, 1, ?, ?, 0, 0, ?)"),
         {code, alias, alias, status});
}

inline void addStudent(const QString& number, const QString& first, int parent, int year, int classId)
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, nParentCode) "
                        "VALUES (?, ?, 'M', 'L', ?)"),
         {number, first, parent});
    if (classId)
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES (?, ?, ?, 'A')"),
             {number, year, classId});
}

// Two years; classes ONE and TWO; TUITION and BUS with ledger accounts in
// class ONE, TUITION in TWO, LAB without an account. Account 501 (SMITH)
// has children 1010 and 999 in ONE, account 502 (O'BRIEN) child 1020 in TWO
// and 1030 enrolled only next year, account 503 is closed.
inline void addSchool()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (1, '2006-2007', ?, ?)"),
         {QDate(2006, 9, 1), QDate(2007, 7, 31)});
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (2, '2007-2008', ?, ?)"),
         {QDate(2007, 9, 1), QDate(2008, 7, 31)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE'), (2, 'TWO')"));
    exec(QStringLiteral("INSERT INTO m_Fee_Master (nFeeId, vFeeDesc) VALUES (1, 'TUITION'), (2, 'BUS'), (3, 'LAB')"));
    exec(QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol) VALUES "
                        "(1, 1, 1, 1000.00, 'USD'), (1, 1, 2, 333.35, 'USD'), (1, 2, 1, 1200.00, 'USD'), "
                        "(1, 2, 3, 50.00, 'USD'), (2, 1, 1, 2000.00, 'USD')"));
    for (int code : {901, 902, 903})
        addAccount(code, QStringLiteral("FEE%1").arg(code), QStringLiteral("I"));
    exec(QStringLiteral("INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode) VALUES (1, 1, 901), (2, 1, 902), (1, 2, 903)"));
    exec(QStringLiteral("INSERT INTO m_installment_plan_level (nfkYearID, vFeeMonth, vFeeDescription) VALUES "
                        "(1, 'September', 'Term 1'), (1, 'January', 'Term 2'), (2, 'September', 'First Term'), "
                        "(2, 'PARENTS'' DAY', 'Annual')"));
    addAccount(501, QStringLiteral("P501"), QStringLiteral("E"));
    addAccount(502, QStringLiteral("P502"), QStringLiteral("E"));
    addAccount(503, QStringLiteral("P503"), QStringLiteral("X"));
    exec(QStringLiteral("INSERT INTO ParentMaster (nParentCode, vName, vAddress, nAccCode) VALUES "
                        "(1, 'SMITH', '-', 501), (2, 'O''BRIEN', '-', 502), (3, 'CLOSED', '-', 503)"));
    addStudent(QStringLiteral("1010"), QStringLiteral("ANN"), 1, 1, 1);
    addStudent(QStringLiteral("999"), QStringLiteral("BEN"), 1, 1, 1);
    addStudent(QStringLiteral("1020"), QStringLiteral("CAL"), 2, 1, 2);
    addStudent(QStringLiteral("1030"), QStringLiteral("DEB"), 2, 2, 1);
    addStudent(QStringLiteral("1040"), QStringLiteral("EVE"), 3, 1, 1);
    exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = 10 WHERE vComponentID = 'DIS'"));
    exec(QStringLiteral("UPDATE m_Fee_Component SET nPercentageVal = 2.5 WHERE vComponentID = 'INT'"));
    // The year's counter, and another year's listed before it.
    exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, vPreFixVal, nLastIncreNo) VALUES "
                        "(2, 'I', 'INVOICE', 'NXT', 7)"));
    exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, vPreFixVal, nLastIncreNo) VALUES "
                        "(1, 'I', 'INVOICE', ' INV ', 25)"));
}

// Each test starts on an empty database holding just this school.
inline void addFreshSchool()
{
    testsupport::resetDatabase();
    addSchool();
}

inline int retrieve(const QString& mode, int year = 1, int parent = 0, const QDate& date = kInvoiceDate,
             const QString& term = QStringLiteral("September"))
{
    InvoiceRunChoice choice;
    choice.invoiceYear = year;
    choice.term = term;
    choice.invoiceDate = date;
    choice.mode = mode;
    choice.parentAccount = parent;
    return InvoiceGeneration(database()).Retrieve(choice);
}

// Generate Invoice's Save of O'BRIEN's run (account 502, whose one line is
// his child's in class TWO) with a column of the prepared line set to
// `value`, as a run prepared before that code changed holds it. Throws
// unless the one invoice is saved.
inline void saveOBrienRunNaming(const QString& column, const QVariant& value)
{
    retrieve(QStringLiteral("PCE"), 1, 502);
    database().exec(QStringLiteral("UPDATE tmpFacStudentFeeBreakup SET %1 = ? WHERE nSessionId = ?")
                        .arg(db::checkedIdentifier(column)),
                    {value, db::sessionId(database())});
    const fees::InvoiceSaveResult saved = fees::SaveInvoices(database(), 1, kDueDate, kInvoiceDate);
    if (saved.outcome != fees::InvoiceSaveResult::Outcome::Saved || saved.invoiceNumbers.size() != 1)
        throw std::runtime_error("the invoice was not saved");
}

// This session's prepared lines as "account|admission|fee|amount|discount|total".
inline QStringList preparedLines()
{
    QSqlQuery rows = database().exec(
        QStringLiteral("SELECT nfkAccCode, sAdmnNo, nFeeID, nAmount, nDiscount, nTotalAmount FROM "
                       "tmpFacStudentFeeBreakup WHERE nSessionId = ? ORDER BY nLineNo"),
        {db::sessionId(database())});
    QStringList lines;
    while (rows.next())
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                          Money::fromValue(rows.value(3)).toString(), rows.value(4).toString(),
                          Money::fromValue(rows.value(5)).toString());
    return lines;
}

// A prepared invoice as "term fee|previous balance|total charged".
inline QString preparedInvoice(int account)
{
    QSqlQuery row = database().exec(
        QStringLiteral("SELECT nFeeTerm, nPreviousBalance, nTotalFeeCharged, InterestPercent FROM tmpFacParentDetails "
                       "WHERE nSessionId = ? AND nfkAccCode = ?"),
        {db::sessionId(database()), account});
    if (!row.next())
        return QString();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(Money::fromValue(row.value(0)).toString(), Money::fromValue(row.value(1)).toString(),
             Money::fromValue(row.value(2)).toString(), Money::fromValue(row.value(3)).toString());
}

// Posts a voucher charging the account, due on the date (none when null).
inline void post(int account, const QString& amount, const QDate& due)
{
    accounts::AccountsLink link(database());
    QString document;
    link.CreateVoucher(1, 6, QDate(2006, 5, 1), 4, {{901, 0, QStringLiteral("old"), Money::fromText(amount), 0}}, 0,
                       QStringLiteral("USD"), account, 0, QString(), due.isValid() ? due.toString("dd/MM/yyyy") : QString(),
                       QStringLiteral("old"), QString(), 0, document);
}

inline qlonglong counterOfYear(int year)
{
    return database().scalar(QStringLiteral("SELECT nLastIncreNo FROM tblControlId WHERE nYearID = ?"), {year}).toLongLong();
}

inline int savedCount(const QString& table)
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1").arg(table));
}


} // namespace feetest
