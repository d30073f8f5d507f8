#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <memory>

namespace db {
class Database;
}
namespace accounts {
class AccountsLink;
class AccountsConnection;
}
class QWidget;

// The state the whole program shares: the connection, the two texts of the
// settings file, the working date and what sign-in chose.
namespace modMain {

// The one connection of the running program.
db::Database& gcnMain();

extern QString gsConnectString;
extern QString gsDsn;
extern QDate gdWorkingDate;
extern int gnYearId;
extern QString gsAcademicYear;
extern std::shared_ptr<accounts::AccountsLink> goAccounts;
extern std::shared_ptr<accounts::AccountsConnection> goAccountsConn;
extern int gnLocCode;
extern QString gsSearchMode;
// The calculator's command line from database.ini; empty: the desktop's own.
extern QString gsCalculator;

// Read by the backup window; nothing assigns them.
extern QString gsDatabase;
extern QString gsBackupDevice;
extern QString gsBackupFile;

// The folder of the program file: database.ini, Reports, Logo and PhotoGraph lie there.
QString programFolder();
void setProgramFolder(const QString& folder);

// Back to the state of a program that has just started (used between tests).
void resetSignInState();

} // namespace modMain
