/*
 * Defines the values the windows share and the functions that work on them. gcnMain picks the
 * connection for the calling thread, the SetupLov overloads all end in the one that takes a
 * parameter list and fills the single goLov object, and programFolder supplies a fallback until a
 * folder is set. resetSignInState clears what a sign-in leaves behind.
 */
#include "shell/mod_main.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/thread_connection.h"
#include "shell/lov_window.h"

#include <QCoreApplication>

namespace modMain {

db::Database& gcnMain()
{
    // A thread's own connection takes precedence; the shared one is created by the first call that
    // finds none. Callers own neither.
    if (db::Database* own = db::threadConnection())
        return *own;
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
QString gsHospitalOpener;
QString gsCalculator;
QString gsPayroll;
std::shared_ptr<shell::clsLov> goLov;
// Turns null by itself when the text box is destroyed.
QPointer<QLineEdit> goLovTarget;
QString gsLovSecond;

void SetupLov(const QString& query, const QString& caption, const QString& col1Name, const QString& col2Name,
              int colWidth1, int colWidth2, int fields, int returnField)
{
    SetupLov(query, QVariantList(), caption, col1Name, col2Name, colWidth1, colWidth2, fields, returnField);
}

void SetupLov(const db::BoundQuery& query, const QString& caption, const QString& col1Name, const QString& col2Name,
              int colWidth1, int colWidth2, int fields, int returnField)
{
    SetupLov(query.sql, query.params, caption, col1Name, col2Name, colWidth1, colWidth2, fields, returnField);
}

void SetupLov(const QString& query, const QVariantList& queryParams, const QString& caption,
              const QString& col1Name, const QString& col2Name, int colWidth1, int colWidth2, int fields,
              int returnField)
{
    // One object serves every showing, so all nine settings are overwritten each time. The
    // overload without parameters passes an empty list, which clears the values bound for the
    // previous query.
    if (!goLov)
        goLov = std::make_shared<shell::clsLov>();
    goLov->Query = query;
    goLov->QueryParams = queryParams;
    goLov->Caption = caption;
    goLov->Col1Name = col1Name;
    goLov->Col2Name = col2Name;
    goLov->ColWidth1 = colWidth1;
    goLov->ColWidth2 = colWidth2;
    goLov->Fields = fields;
    goLov->ReturnField = returnField;
}
QString gsDatabase;
QString gsBackupDevice;
QString gsBackupFile;

namespace {
QString g_programFolder;
}

QString programFolder()
{
    // Empty counts as not set, so setting an empty folder brings back the executable's own.
    if (g_programFolder.isEmpty())
        return QCoreApplication::applicationDirPath();
    return g_programFolder;
}

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

// The connection, the working date and goLov are left alone.
void resetSignInState()
{
    gnYearId = 0;
    gsAcademicYear.clear();
    goAccounts.reset();
    goAccountsConn.reset();
    gnLocCode = 0;
    gsHospitalOpener.clear();
}

} // namespace modMain
