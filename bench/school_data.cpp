#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace bench {

void generateSchool(db::Database& database, const SchoolSize& size)
{
    db::Transaction transaction(database);
    for (int y = 0; y < size.years; ++y) {
        const int first = 2020 + y;
        database.exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                      {y + 1, QStringLiteral("%1-%2").arg(first).arg(first + 1), QDate(first, 9, 1),
                       QDate(first + 1, 7, 31)});
    }
    QVector<int> menuIds;
    QSqlQuery menu = database.exec(QStringLiteral("SELECT menuId FROM menu"));
    while (menu.next())
        menuIds << menu.value(0).toInt();
    QRandomGenerator random(42);
    for (int t = 1; t <= size.userTypes; ++t) {
        const QString type = QStringLiteral("TYPE%1").arg(t);
        database.exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {t + 1, type});
        for (int id : menuIds)
            if (random.bounded(2) == 0)
                database.exec(QStringLiteral("INSERT INTO UserAccess (Type, menuId) VALUES (?, ?)"), {type, id});
    }
    shell::password::useFastHashingForTests();
    const QString hashed = shell::password::hash(QStringLiteral("password"));
    for (int u = 1; u <= size.users; ++u)
        database.exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (?, ?, ?, ?)"),
                      {u, QStringLiteral("user%1").arg(u), hashed, QStringLiteral("TYPE%1").arg(1 + u % size.userTypes)});
    transaction.commit();
}

QString schoolFolder()
{
    static QTemporaryDir folder;
    static bool ready = false;
    if (!ready) {
        QFile ini(QDir(folder.path()).filePath(QStringLiteral("database.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[DSN]\r\nDriver=SQLite;Database=school.db\r\n");
        ini.close();
        const QString failure = shell::OpenDatabaseFromSettings(folder.path());
        if (!failure.isEmpty())
            qFatal("%s", qPrintable(failure));
        generateSchool(modMain::gcnMain());
        ready = true;
    }
    return folder.path();
}

} // namespace bench
