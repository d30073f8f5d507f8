#include "shell/startup.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/work_tables.h"
#include "platform/db/write_access.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/settings_file.h"
#include "shell/sign_in_window.h"

#include <QDir>

namespace shell {

namespace {

QString openingFailure(const db::DbError& failure)
{
    return QStringLiteral("The database connection could not be opened: %1 %2")
        .arg(failure.number())
        .arg(failure.description());
}

} // namespace

QString OpenDatabaseFromSettings(const QString& folder)
{
    QString error;
    const auto settings = SettingsFile::read(QDir(folder).filePath(QStringLiteral("database.ini")), &error);
    if (!settings)
        return error;
    modMain::gsDsn = settings->dsn;
    modMain::gsCalculator = settings->calculator;
    modMain::gsPayroll = settings->payroll;

    const auto connection = db::ConnectionString::parse(settings->connStr, &error);
    if (!connection)
        return QStringLiteral("The database connection could not be opened: %1").arg(error);
    try {
        modMain::gcnMain().open(*connection, folder);
        db::MigrationRunner(modMain::gcnMain()).startUp();
    } catch (const db::NotWritable& refusal) {
        modMain::gcnMain().close();
        return refusal.description();
    } catch (const db::SchemaRefused& refusal) {
        modMain::gcnMain().close();
        return refusal.description();
    } catch (const db::DbError& failure) {
        modMain::gcnMain().close();
        return openingFailure(failure);
    }
    modMain::gsConnectString = settings->connStr;
    // The backup window's starting names: the ordinary user only presses
    // "Backup...", so the copy goes beside the program unless changed there.
    modMain::gsDatabase = settings->database.isEmpty() ? connection->database : settings->database;
    modMain::gsBackupDevice = QStringLiteral("hvbk");
    modMain::gsBackupFile =
        connection->driver == db::Driver::SQLite ? QStringLiteral("hvbk.db") : QStringLiteral("hvbk.sql");
    return QString();
}

namespace {

// The running program's session, under which it fills work tables; the rows
// of programs that ended go now.
QString beginWorkSession()
{
    try {
        db::beginSession(modMain::gcnMain());
    } catch (const db::DbError& failure) {
        modMain::gcnMain().close();
        return openingFailure(failure);
    }
    return QString();
}

} // namespace

bool Main()
{
    auto* busy = new ui::BusyPointer;
    modMain::gdWorkingDate = QDate::currentDate();
    QString failure = OpenDatabaseFromSettings(modMain::programFolder());
    if (failure.isEmpty())
        failure = beginWorkSession();
    if (!failure.isEmpty()) {
        delete busy;
        ui::MsgBox(failure, ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        return false;
    }

    auto* main = new mdiORVIK;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // Maximised, the menu bar shows every menu on a 1366-pixel screen.
    main->showMaximized();
    auto* signIn = new frmloginNew(main);
    signIn->setAttribute(Qt::WA_DeleteOnClose);
    ui::runModal(signIn);
    delete busy;
    return true;
}

void End()
{
    if (!modMain::gcnMain().isOpen())
        return;
    try {
        db::endSession(modMain::gcnMain());
    } catch (const db::DbError&) {
        // The rows stay behind until a program starting a day later removes them.
    }
}

} // namespace shell
