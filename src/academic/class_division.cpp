/*
 * Reads a class's name and its division ids for the academic year in modMain::gnYearId and keeps
 * them in the object's fields. A database error is shown to the user here and does not reach the
 * caller.
 */
#include "academic/class_division.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"

namespace academic {

bool ClassDivision::FindClassDivision(db::Database& database, int lClassID)
{
    try {
        const QVariant name =
            database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {lClassID});
        // An invalid value means no such class is stored; ClassName then keeps what it held
        // before.
        if (name.isValid())
            ClassName = name;
        QSqlQuery divisions = database.exec(QStringLiteral("SELECT CD.divisionid FROM ClassDivision CD "
                                                           "INNER JOIN Classes CL ON CD.classid = CL.nclassid "
                                                           "WHERE CD.classid = ? AND CD.nyearid = ? "
                                                           "ORDER BY CD.divisionid"),
                                            {lClassID, modMain::gnYearId});
        QStringList found;
        while (divisions.next())
            found << divisions.value(0).toString();
        if (!found.isEmpty())
            Division = found;
        // True says that both reads ran, not that the class or a division was found.
        return true;
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        return false;
    }
}

} // namespace academic
