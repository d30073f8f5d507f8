/*
 * Writes a copy of the connected database into one file. sp_backup checks the name, makes a
 * temporary file beside the target and lets backupSqlite or backupPostgres fill it, then renames
 * it over the target. Failures and a Cancel travel as exceptions, and until the rename is done the
 * temporary file removes itself on the way out. Both writers keep the windows repainting while
 * they work and look for a Cancel when a progress was given.
 */
#include "shell/backup.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/sqlite_copy.h"
#include "platform/ui/long_work.h"
#include "shell/mod_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <system_error>

namespace shell {

namespace {

db::DbError failure(const QString& description)
{
    return db::DbError::other(description);
}

// Between steps of the copy: windows repaint, and a Cancel on the progress stops the copy.
void betweenSteps(ui::WorkProgress* progress, qint64 done, qint64 total)
{
    // Without a progress there is nothing to cancel with; events still run so that windows
    // repaint, but clicks and keys wait, so they cannot start other work in the middle of the
    // copy.
    if (!progress) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    progress->setProgress(done, total);
    // A Cancel leaves by an exception, which closes backupSqlite's handles and drops the temporary
    // file in sp_backup.
    progress->checkCancelled();
}

// Writing the copy over the live database (or its journal) would lose every
// change made after the copy, so such a name is refused.
void refuseOwnFiles(sqlite3* source, const QString& target)
{
    const char* name = sqlite3_db_filename(source, "main");
    // A database held in memory or in a temporary file has no name, so there is no file to
    // protect.
    if (!name || !*name)
        return;
    const QString live = QFileInfo(QString::fromUtf8(name)).absoluteFilePath();
    const QString wanted = QFileInfo(target).absoluteFilePath();
    // Canonical paths see through symbolic links, so a link to the live file is refused too. They
    // are empty for a file that does not exist; a new target is then judged by its absolute path
    // alone.
    const QString liveCanonical = QFileInfo(live).canonicalFilePath();
    const QString wantedCanonical = QFileInfo(target).canonicalFilePath();
    // For a live /data/school.db this refuses /data/school.db itself and also /data/school.db-wal,
    // -shm and -journal, whether or not those exist at the moment.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString own = live + QLatin1String(suffix);
        const QString ownCanonical = liveCanonical.isEmpty() ? QString() : liveCanonical + QLatin1String(suffix);
        if (wanted == own || (!wantedCanonical.isEmpty() && wantedCanonical == ownCanonical))
            throw failure(QStringLiteral("The backup file %1 is the open database's own file.")
                              .arg(QDir::toNativeSeparators(target)));
    }
}

void backupSqlite(db::Database& database, const QString& file, const QString& target, ui::WorkProgress* progress)
{
    sqlite3* source = db::sqliteHandle(database);
    if (!source)
        throw failure(QStringLiteral("The SQLite database cannot be reached for a backup."));
    // The check takes the final target, not the temporary file, because the target is what the
    // rename in sp_backup replaces.
    refuseOwnFiles(source, target);

    sqlite3* rawCopy = nullptr;
    // Opened without the flag to create: sp_backup has already made the file, and SQLite takes an
    // empty file as an empty database.
    const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &rawCopy, SQLITE_OPEN_READWRITE, nullptr);
    // Even a failed open usually leaves a handle that must be closed, so it is owned before the
    // result is looked at. When there is none, the message comes from the result code.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> copy(rawCopy, &sqlite3_close);
    if (opened != SQLITE_OK)
        throw failure(QString::fromUtf8(copy ? sqlite3_errmsg(copy.get()) : sqlite3_errstr(opened)));

    // Declared after the copy's handle and so destroyed before it: a connection cannot be closed
    // while a backup into it is unfinished.
    std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> backup(
        sqlite3_backup_init(copy.get(), "main", source, "main"), &sqlite3_backup_finish);
    if (!backup)
        throw failure(QString::fromUtf8(sqlite3_errmsg(copy.get())));
    if (progress)
        progress->setStep(QStringLiteral("Copying the database"));
    // A few hundred pages at a time: the window repaints between steps, and the
    // copy restarts by itself when another workstation writes meanwhile, so it
    // always shows one moment of the database.
    int result = SQLITE_OK;
    // Counts the waits of the whole copy, not those in a row: after 50 pauses of 100 ms, about
    // five seconds, the next busy answer ends the loop and is reported as the failure.
    int waits = 0;
    do {
        result = sqlite3_backup_step(backup.get(), 256);
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            if (++waits > 50)
                break;
            sqlite3_sleep(100);
        }
        const int pages = sqlite3_backup_pagecount(backup.get());
        // Of 1000 pages with 744 remaining, 256 are reported as done. Both numbers are those of
        // the last step, so the total may change when the source grows.
        betweenSteps(progress, pages - sqlite3_backup_remaining(backup.get()), pages);
    } while (result == SQLITE_OK || result == SQLITE_BUSY || result == SQLITE_LOCKED);
    // Finishing the backup releases its hold on the source before the outcome is judged. The last
    // step's code stays in result, and only SQLITE_DONE means that the copy is complete.
    backup.reset();
    if (result != SQLITE_DONE)
        throw failure(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errstr(result)),
                                                    QString::fromUtf8(sqlite3_errmsg(copy.get()))));
}

QString findPgDump()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(QStringLiteral("pg_dump"), {QStringLiteral("/usr/lib/postgresql/15/bin")});
}

void setOrRemove(QProcessEnvironment& environment, const QString& name, const QString& value)
{
    // Removing matters as much as setting: the environment starts as a copy of the program's own,
    // where a leftover PGHOST could send pg_dump to another server than the connection's.
    if (value.isEmpty())
        environment.remove(name);
    else
        environment.insert(name, value);
}

void backupPostgres(db::Database& database, const QString& file, ui::WorkProgress* progress)
{
    const QString program = findPgDump();
    if (program.isEmpty())
        throw failure(QStringLiteral("pg_dump was found neither on PATH nor in /usr/lib/postgresql/15/bin."));

    // Every connection detail goes through the environment: the password never
    // shows in the list of processes, and the database name is never read as
    // connection options.
    const QSqlDatabase connection = database.handle();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    setOrRemove(environment, QStringLiteral("PGHOST"), connection.hostName());
    // Qt gives -1 when no port was set; the variable is then removed and pg_dump uses its default.
    setOrRemove(environment, QStringLiteral("PGPORT"),
                connection.port() > 0 ? QString::number(connection.port()) : QString());
    setOrRemove(environment, QStringLiteral("PGUSER"), connection.userName());
    setOrRemove(environment, QStringLiteral("PGDATABASE"), connection.databaseName());
    setOrRemove(environment, QStringLiteral("PGPASSWORD"), connection.password());
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));

    QProcess dump;
    dump.setProcessEnvironment(environment);
    dump.setProgram(program);
    // With no password prompt and an empty standard input, pg_dump fails when a password is
    // missing instead of waiting for an answer nobody can give.
    dump.setArguments({QStringLiteral("--no-password"), QStringLiteral("--file=") + file});
    dump.setStandardInputFile(QProcess::nullDevice());
    QEventLoop waiting;
    QObject::connect(&dump, &QProcess::finished, &waiting, &QEventLoop::quit);
    // With a progress, the wait wakes now and then to see whether Cancel was pressed.
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &waiting, &QEventLoop::quit);
    dump.start();
    if (!dump.waitForStarted())
        throw failure(QStringLiteral("%1 could not be started: %2").arg(program, dump.errorString()));
    if (progress) {
        progress->setStep(QStringLiteral("Writing the database's script (pg_dump)"));
        poll.start();
    }
    // The wait ends when pg_dump finishes or, with a progress, every 100 ms, and the state is
    // looked at each time. If pg_dump finished during the start, the loop is not entered at all
    // and cannot wait for a signal already gone.
    while (dump.state() != QProcess::NotRunning) {
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        if (progress && dump.state() != QProcess::NotRunning && progress->cancelled()) {
            dump.kill();
            // Waits until the killed process is gone, so that it no longer writes when the
            // temporary file is removed.
            dump.waitForFinished();
            throw ui::WorkCancelled();
        }
    }

    // The exit code means something only after a normal exit, so both are checked. What pg_dump
    // wrote to its error output is preferred to the general texts below.
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        if (said.isEmpty())
            said = dump.exitStatus() == QProcess::NormalExit
                ? QStringLiteral("pg_dump ended with exit code %1.").arg(dump.exitCode())
                : QStringLiteral("pg_dump ended abnormally: %1").arg(dump.errorString());
        throw failure(said);
    }
    // A restored school is planned on its statistics from the first query.
    QFile script(file);
    // Appending keeps pg_dump's script and puts ANALYZE behind it, where the restored tables are
    // already filled.
    if (!script.open(QIODevice::Append) || script.write("\n-- The restored tables' statistics for the planner.\nANALYZE;\n") < 0)
        throw failure(QStringLiteral("The backup file %1 cannot be written: %2")
                          .arg(QDir::toNativeSeparators(file), script.errorString()));
}

} // namespace

void sp_backup(db::Database& database, const QString& /*databaseName*/, const QString& /*logname*/,
               const QString& phyname, ui::WorkProgress* progress)
{
    if (!database.isOpen())
        throw failure(QStringLiteral("The database connection is not open."));
    if (phyname.trimmed().isEmpty())
        throw failure(QStringLiteral("No backup file name is given."));
    // An absolute name stays as it is; a relative one is joined to the program's folder, not to
    // the current directory.
    const QString target = QDir(modMain::programFolder()).absoluteFilePath(phyname);
    if (QFileInfo(target).isDir())
        throw failure(QStringLiteral("The backup file name %1 is a folder.").arg(QDir::toNativeSeparators(target)));

    // The six X become a unique ending. Lying in the target's folder keeps both names on one file
    // system, which the rename needs.
    QTemporaryFile partial(target + QStringLiteral(".XXXXXX"));
    if (!partial.open())
        throw failure(QStringLiteral("The backup file %1 cannot be written: %2")
                          .arg(QDir::toNativeSeparators(target), partial.errorString()));
    // Closing keeps the file and its name; SQLite or pg_dump then opens it by that name.
    partial.close();

    if (database.driver() == db::Driver::SQLite)
        backupSqlite(database, partial.fileName(), target, progress);
    else
        backupPostgres(database, partial.fileName(), progress);

    std::error_code error;
    // This rename replaces an existing target, which QFile::rename would refuse to do. An earlier
    // backup therefore stays in place until the new one is complete.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(partial.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    if (error)
        throw failure(QStringLiteral("The backup file %1 cannot be written: %2")
                          .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(error.message().c_str())));
    // The temporary name is gone after the rename, so there is nothing left to remove. Set any
    // earlier, a failure would leave a partial file behind.
    partial.setAutoRemove(false);
}

void registerBackupProcedure()
{
    db::registerProcedure(QStringLiteral("sp_backup"),
                          {{QStringLiteral("database"), db::ParameterType::Text},
                           {QStringLiteral("logname"), db::ParameterType::Text},
                           {QStringLiteral("phyname"), db::ParameterType::Text}},
                          [](db::Database& database, const QVariantList& arguments) {
                              // No progress is passed, so a backup called through the registry
                              // repaints windows but cannot be cancelled.
                              sp_backup(database, arguments.at(0).toString(), arguments.at(1).toString(),
                                        arguments.at(2).toString());
                              return db::ProcedureResult{};
                          },
                          db::Transaction::Access::ReadOnly);
}

} // namespace shell
