#include "shell/mod_main.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"

#include <QCoreApplication>

namespace modMain {

db::Database& gcnMain()
{
    // Never destroyed at exit: Qt's own connection list is gone by then.
    static db::Database* connection = new db::Database;
    return *connection;
}

QString gsConnectString;
QString gsDsn;
QDate gdWorkingDate;
int gnYearId = 0;
QString gsAcademicYear;
std::shared_ptr<accounts::AccountsLink> goAccounts;
std::shared_ptr<accounts::AccountsConnection> goAccountsConn;
int gnLocCode = 0;
QString gsSearchMode;
QString gsCalculator;
QString gsDatabase;
QString gsBackupDevice;
QString gsBackupFile;

namespace {
QString g_programFolder;
}

QString programFolder()
{
    if (g_programFolder.isEmpty())
        return QCoreApplication::applicationDirPath();
    return g_programFolder;
}

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

void resetSignInState()
{
    gnYearId = 0;
    gsAcademicYear.clear();
    goAccounts.reset();
    goAccountsConn.reset();
    gnLocCode = 0;
    gsSearchMode.clear();
}

} // namespace modMain
