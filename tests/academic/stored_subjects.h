#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"

#include <QStringList>

// The stored Subjects rows in id order, one text a row:
// "id name short-name main-id last-period activity".
inline QStringList storedSubjects()
{
    QSqlQuery query = modMain::gcnMain().exec(QStringLiteral(
        "SELECT nsubjectid, ssubjectname, sshortname, nMainId, lastperiod, activity FROM Subjects ORDER BY nsubjectid"));
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(query.value(0).toInt())
                    .arg(query.value(1).toString(), query.value(2).toString())
                    .arg(query.value(3).toInt())
                    .arg(query.value(4).toInt())
                    .arg(query.value(5).toInt());
    return rows;
}
