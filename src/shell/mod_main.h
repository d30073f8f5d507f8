#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>

namespace accounts {
class AccountsLink;
class AccountsConnection;
}
class QWidget;
class QLineEdit;
namespace shell {
class clsLov;
}

// The state the whole program shares: the connection, the two texts of the
// settings file, the working date and what sign-in chose.
namespace modMain {

// The one connection of the running program (a worker thread's own, when the
// thread has set one through db::ThreadConnectionScope).
db::Database& gcnMain();

extern QString gsConnectString;
extern QString gsDsn;
extern QDate gdWorkingDate;
extern int gnYearId;
extern QString gsAcademicYear;
extern std::shared_ptr<accounts::AccountsLink> goAccounts;
extern std::shared_ptr<accounts::AccountsConnection> goAccountsConn;
extern int gnLocCode;
// The window that last opened the hospital window: "MedRec" (the medical
// record window) or "Sick" (the sick report window).
extern QString gsHospitalOpener;
// The list-of-values popup: the settings of its next showing (made by the
// first SetupLov), the text box that receives the chosen row's return column,
// and the chosen row's second column, which some windows read besides.
extern std::shared_ptr<shell::clsLov> goLov;
extern QPointer<QLineEdit> goLovTarget;
extern QString gsLovSecond;
void SetupLov(const QString& query, const QString& caption, const QString& col1Name, const QString& col2Name,
              int colWidth1, int colWidth2, int fields, int returnField);
// The same with values bound to the query's "?" placeholders, in order; use it
// whenever the query depends on something the user typed or chose.
void SetupLov(const QString& query, const QVariantList& queryParams, const QString& caption,
              const QString& col1Name, const QString& col2Name, int colWidth1, int colWidth2, int fields,
              int returnField);
// The same with the query a record class makes for the list.
void SetupLov(const db::BoundQuery& query, const QString& caption, const QString& col1Name, const QString& col2Name,
              int colWidth1, int colWidth2, int fields, int returnField);
// The calculator's command line from database.ini; empty: the desktop's own.
extern QString gsCalculator;
// The payroll database's connection string from database.ini (Update Employee).
extern QString gsPayroll;

// The backup window's starting names, set at start-up.
extern QString gsDatabase;
extern QString gsBackupDevice;
extern QString gsBackupFile;

// The folder of the program file: database.ini, Reports, Logo and PhotoGraph lie there.
QString programFolder();
void setProgramFolder(const QString& folder);

// Back to the state of a program that has just started (used between tests).
void resetSignInState();

} // namespace modMain
