/*
 * Supplies the reads behind the school's own record: the select list its window binds to, the next
 * id to offer, and the emblem of one school. Nothing here writes.
 */
#include "school_year/school_info.h"

#include "platform/db/database.h"

#include <limits>

namespace school_year {

QString SchoolInfo::RowsSql()
{
    return QStringLiteral("SELECT schoolid,sname,spostoffice,scity,sstate,spin,sedudistrict,bemblem,phone1,"
                          "phone2,fax,email,timingF,timingT,prnc_name,prnc_adr,prnc_phone,prnc_email,"
                          "vprnc_name,vprnc_adr,vprnc_phone,vprnc_email,HOPName,HOSName,HODName "
                          "FROM SchoolInfo");
}

int SchoolInfo::NextSchoolId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("SchoolInfo"), QStringLiteral("schoolid"),
                          std::numeric_limits<int>::max());
}

SchoolInfo::Emblem SchoolInfo::EmblemOf(db::Database& database, int schoolId)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT bemblem FROM SchoolInfo WHERE schoolid = ?"), {schoolId});
    if (!query.next())
        return {};
    // Found is true even when the emblem is null, so a caller can tell a school without a picture
    // from an id that is not stored.
    return {true, query.value(0)};
}

} // namespace school_year
