/*
 * Walks and edits the ParentMaster rows and guards the links other tables have to them. Deleting a
 * parent and changing its code both take the lock for that code first and count the Students rows
 * naming it afterwards. The profession check and the ledger creation tell the stored values of the
 * current row from its pending edits.
 */
#include "students/parent_master.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "students/parent_record.h"

namespace students {

clsParentMaster::clsParentMaster(db::Database& database)
    : db::Recordset(database,
                    QStringLiteral("SELECT nParentCode, vName, vAddress, vPhone, vMobile, vFax, nProfessionId, "
                                   "vOfficialAddress, vDesignation, vOfficialPhone, vAnnualIncome, nAccCode "
                                   "FROM ParentMaster ORDER BY nParentCode"),
                    QStringLiteral("ParentMaster"), {QStringLiteral("nParentCode")}),
      m_database(database)
{
}

bool clsParentMaster::codeInUse(qint64 code, std::optional<qint64> exceptCode) const
{
    // A row may keep its own code: with 1001 excepted, asking for 1001 answers false without a
    // query, while 1002 is looked up.
    if (exceptCode && *exceptCode == code)
        return false;
    return m_database.scalar(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = ?"), {code}).toInt() > 0;
}

int clsParentMaster::studentCount(qint64 code) const
{
    return m_database.scalar(QStringLiteral("SELECT count(*) FROM Students WHERE nParentCode = ?"), {code}).toInt();
}

bool clsParentMaster::deleteCurrentUnlessNamed()
{
    const QVariant code = value(QStringLiteral("nParentCode"));
    // The lambda's text decides the outcome: empty means the row was deleted, otherwise it names
    // the students and nothing was deleted.
    m_namingStudents = writeInTransaction([&]() -> QString {
        if (!code.isNull()) {
            // Locked before counting, or a student saved between the count and the delete could be
            // left naming a parent that is gone.
            parentaccounts::lock(m_database, code.toLongLong());
            if (studentCount(code.toLongLong()) > 0)
                return db::rowsInWords(m_database, QStringLiteral("Students"), QStringLiteral("nParentCode"),
                                       QStringLiteral("students"), QStringLiteral("r.nParentCode = ?"),
                                       {code.toLongLong()});
        }
        deleteCurrent();
        return {};
    });
    return m_namingStudents.isEmpty();
}

void clsParentMaster::checkCodeMayChange(qint64 code) const
{
    parentaccounts::lock(m_database, code);
    if (studentCount(code) > 0)
        throw CodeNamedByStudents();
}

void clsParentMaster::refuseDeletedProfession() const
{
    // Changing profession 5 to 7 has 7 checked; leaving 5 alone skips the check. A 0 is passed on
    // as null, since it means no profession.
    const QVariant profession = value(QStringLiteral("nProfessionId"));
    // A row kept as it was stored keeps its profession, even one removed long ago.
    if (!addingNew() && profession == storedValue(QStringLiteral("nProfessionId")))
        return;
    db::refuseDeletedCodes(m_database,
                           {{QStringLiteral("Profession"), {profession.toInt() == 0 ? QVariant() : profession}}},
                           QStringLiteral("the parent is not saved."));
}

accounts::LedgerAccounts::FirstLedger clsParentMaster::createLedger(accounts::AccountsLink& link, int locationCode,
                                                                    qint64 code, const QString& name,
                                                                    const QString& address)
{
    const accounts::LedgerRequest request{QStringLiteral("ParentMaster"), QStringLiteral("nParentCode"), int(code),
                                          QString::number(code), name, address};
    const accounts::LedgerAccounts::FirstLedger ledger =
        accounts::LedgerAccounts::createFirstLedger(m_database, link, locationCode, request);
    // Compared by the stored code, because an edited code is not yet the row's key in the
    // database.
    if (ledger.rowFound && hasCurrentRow() && !addingNew()
        && storedValue(QStringLiteral("nParentCode")).toLongLong() == code)
        setStoredValue(QStringLiteral("nAccCode"), ledger.code);
    return ledger;
}

db::BoundQuery professionsQuery()
{
    return {QStringLiteral("SELECT ProfId, ProfName FROM Profession ORDER BY ProfId"), {}};
}

} // namespace students
