/*
 * Builds the heading of printed reports from two reads: the period of the academic year in
 * modMain::gnYearId, and the SchoolInfo row with the lowest id. The year is read first, so the
 * heading still carries it when no school is stored.
 */
#include "school_year/school_letterhead.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"

namespace school_year {

report::Letterhead readLetterhead(db::Database& database)
{
    report::Letterhead letterhead;
    letterhead.academicYear = database
                                  .scalar(QStringLiteral("SELECT speriod FROM AcademicYear WHERE nyearid = ?"),
                                          {modMain::gnYearId})
                                  .toString()
                                  .trimmed();
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT sname, spostoffice, scity, sstate, spin, bemblem FROM SchoolInfo ORDER BY schoolid LIMIT 1"));
    if (!query.next())
        return letterhead;
    letterhead.name = query.value(0).toString().trimmed();
    QStringList address;
    for (int column = 1; column <= 4; ++column) {
        const QString part = query.value(column).toString().trimmed();
        // Blank parts are left out, so a missing city does not leave a doubled comma in the
        // address.
        if (!part.isEmpty())
            address.append(part);
    }
    letterhead.address = address.join(QStringLiteral(", "));
    const QByteArray emblem = query.value(5).toByteArray();
    if (!emblem.isEmpty())
        letterhead.emblem = QImage::fromData(emblem);
    return letterhead;
}

} // namespace school_year
