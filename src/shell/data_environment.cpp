/*
 * Maps fixed command names to SELECT texts and runs them on the shared connection. Both
 * commandNames and commandText read the one table in commands(), and run gets its SQL through
 * commandText. An unknown name travels as an empty text until run turns it into a db::DbError.
 */
#include "shell/data_environment.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"

#include <QHash>

namespace DatEnv {

namespace {

const QHash<QString, QString>& commands()
{
    // Built once, on the first call, and shared afterwards; names match with their case.
    // StudentDetails puts two spaces after the first name, so Ann May Lee reads "Ann  May Lee".
    // Fee_Class_Link uses an inner join and so leaves out links whose fee type is not in
    // m_Fee_Master, while FeeAccounts uses outer joins and keeps such accounts with a null
    // description or class name.
    static const QHash<QString, QString> table = {
        {QStringLiteral("Subject"), QStringLiteral("SELECT * FROM Subjects")},
        {QStringLiteral("cmdAcadYr"), QStringLiteral("SELECT * FROM AcademicYear")},
        {QStringLiteral("StudentDetails"),
         // A missing part is left out instead of blanking the whole name.
         QStringLiteral("SELECT sAdmnNo, rtrim(COALESCE(sfirstname, '') || '  ' || COALESCE(smiddlename || ' ', '')"
                        " || COALESCE(slastname, '')) AS Name FROM Students")},
        {QStringLiteral("TeacherDetails"),
         QStringLiteral("SELECT Emp_Code, COALESCE(Title || ' ', '') || COALESCE(Other_Names || ' ', '')"
                        " || COALESCE(SurName, '') AS Name FROM Employee")},
        {QStringLiteral("Terms"), QStringLiteral("SELECT * FROM Terms")},
        {QStringLiteral("ExamTypes"), QStringLiteral("SELECT * FROM ExamTypes")},
        {QStringLiteral("Class"), QStringLiteral("SELECT * FROM Classes")},
        {QStringLiteral("AcaYear"), QStringLiteral("SELECT * FROM AcademicYear")},
        {QStringLiteral("m_Fee_Master"), QStringLiteral("SELECT * FROM m_Fee_Master")},
        {QStringLiteral("m_reduction_plan"), QStringLiteral("SELECT * FROM m_reduction_plan")},
        {QStringLiteral("m_installment_plan_level"), QStringLiteral("SELECT * FROM m_installment_plan_level")},
        {QStringLiteral("Fee_Class_Link"),
         QStringLiteral("SELECT Fee_Class_Link.nSNo, Fee_Class_Link.nfkClassID, Fee_Class_Link.nfkFeeTypeID, "
                        "m_Fee_Master.vFeeDesc, Fee_Class_Link.nAmount FROM Fee_Class_Link "
                        "INNER JOIN m_Fee_Master ON Fee_Class_Link.nfkFeeTypeID = m_Fee_Master.nFeeId")},
        {QStringLiteral("ParentDetails"), QStringLiteral("SELECT * FROM vStudParentAccts")},
        {QStringLiteral("MonthNameDetails"), QStringLiteral("SELECT * FROM Month_Details")},
        {QStringLiteral("FeeAccounts"),
         QStringLiteral("SELECT FeeAccounts.nClassId, Classes.sClassName, FeeAccounts.nFeeID, m_Fee_Master.vFeeDesc, "
                        "FeeAccounts.nAccCode FROM FeeAccounts "
                        "LEFT OUTER JOIN m_Fee_Master ON FeeAccounts.nFeeID = m_Fee_Master.nFeeId "
                        "LEFT OUTER JOIN Classes ON FeeAccounts.nClassId = Classes.nclassid")},
        {QStringLiteral("ParentMaster"), QStringLiteral("SELECT * FROM ParentMaster")},
        {QStringLiteral("ParentInvoice"), QStringLiteral("SELECT * FROM facParentFeeDetails")},
        {QStringLiteral("WrkHabit"), QStringLiteral("SELECT * FROM m_WrkHabits")},
        {QStringLiteral("m_WrkHabits_Target"), QStringLiteral("SELECT * FROM m_WrkHabits_Target")},
        {QStringLiteral("Division"), QStringLiteral("SELECT * FROM Division")},
        {QStringLiteral("m_Grade_Desc"), QStringLiteral("SELECT * FROM m_Grade_Desc")},
    };
    return table;
}

} // namespace

QStringList commandNames()
{
    // A QHash gives its keys in no fixed order, so they are sorted to make the list the same on
    // each call.
    QStringList names = commands().keys();
    names.sort();
    return names;
}

QString commandText(const QString& name)
{
    // value() returns an empty string for an unknown name and adds nothing to the table.
    return commands().value(name);
}

QSqlQuery run(const QString& name)
{
    // Checked before the database is reached, so a misspelt name is reported by that name and not
    // as a failed empty statement.
    const QString sql = commandText(name);
    if (sql.isEmpty())
        throw db::DbError::other(QStringLiteral("There is no command named %1.").arg(name));
    return modMain::gcnMain().exec(sql);
}

} // namespace DatEnv
