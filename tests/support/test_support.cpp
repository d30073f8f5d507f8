#include "support/test_support.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/ui/modal.h"
#include "program_procedures.h"
#include "program_windows.h"
#include "shell/mod_main.h"
#include "shell/password.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableWidget>
#include <stdexcept>

namespace testsupport {

namespace {

QString testConnectionText()
{
    const QByteArray value = qgetenv("SCHOOL_TEST_DB");
    return value.isEmpty() ? QStringLiteral("Driver=SQLite;Database=:memory:") : QString::fromUtf8(value);
}

// The SQLite file that resetSharedDatabase made, while the tests use one.
QString& sharedFile()
{
    static QString file;
    return file;
}

db::ConnectionString testConnection()
{
    QString error;
    auto connection = db::ConnectionString::parse(testConnectionText(), &error);
    if (!connection)
        throw std::runtime_error(error.toStdString());
    if (connection->driver == db::Driver::SQLite && !sharedFile().isEmpty())
        connection->database = sharedFile();
    return *connection;
}

// Each test program works in a schema of its own, so the programs can run side by side.
QString schemaName()
{
    QString name = QCoreApplication::applicationName().toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + name;
}

void useOwnSchema(db::Database& database, bool recreate)
{
    if (database.driver() != db::Driver::PostgreSQL)
        return;
    if (recreate) {
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName()));
        database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schemaName()));
    }
    database.exec(QStringLiteral("SET search_path TO %1").arg(schemaName()));
}

// A fully migrated, empty schema on the shared connection.
void openFreshDatabase()
{
    db::Database& database = modMain::gcnMain();
    database.close();
    database.open(testConnection());
    useOwnSchema(database, true);
    db::MigrationRunner(database).applyAll();
    modMain::resetSignInState();
    modMain::gdWorkingDate = QDate::currentDate();
}

} // namespace

void initTestProgram()
{
    shell::password::useFastHashingForTests();
    ui::setApplicationTitle(QStringLiteral("Halverin"));
    registerProgramProcedures();
    registerProgramWindows();
    // The report files are read from the source tree, as they lie beside the program.
    modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
    // No test waits on a modal dialog: it is shown and the test goes on.
    ui::setModalRunner([](QDialog* dialog) {
        dialog->show();
        return 0;
    });
}

bool showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

bool onPostgres()
{
    return testConnection().driver == db::Driver::PostgreSQL;
}

void resetDatabase()
{
    sharedFile().clear();
    openFreshDatabase();
}

void resetSharedDatabase()
{
    sharedFile().clear();
    if (!onPostgres()) {
        static QTemporaryDir folder;
        if (!folder.isValid())
            throw std::runtime_error("No temporary folder for the shared database.");
        const QString file = folder.filePath(QStringLiteral("shared.db"));
        modMain::gcnMain().close();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(file + suffix);
        sharedFile() = file;
    }
    openFreshDatabase();
}

std::unique_ptr<db::Database> openSecondConnection()
{
    auto second = std::make_unique<db::Database>();
    db::ConnectionString connection = testConnection();
    if (connection.driver == db::Driver::SQLite && connection.database == QLatin1String(":memory:"))
        throw std::runtime_error("An in-memory SQLite database has no second connection.");
    second->open(connection);
    useOwnSchema(*second, false);
    return second;
}

MessageLog::MessageLog()
{
    ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
        m_messages << request;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return request.buttons == ui::MsgButtons::YesNo || request.buttons == ui::MsgButtons::YesNoCancel
            ? ui::MsgAnswer::Yes
            : ui::MsgAnswer::Ok;
    });
}

MessageLog::~MessageLog()
{
    ui::setMessageBoxAnswerer(nullptr);
}

QStringList MessageLog::texts() const
{
    QStringList list;
    for (const auto& message : m_messages)
        list << message.text;
    return list;
}

int count(const QString& sql, const QVariantList& params)
{
    return modMain::gcnMain().scalar(sql, params).toInt();
}

QStringList gridRows(const QTableView* grid, const QString& separator)
{
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(separator);
    }
    return rows;
}

QStringList bodyLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("--- Page")) && !line.startsWith(QLatin1String("Printed on")))
            lines << line;
    return lines;
}

void writeScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(path));
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testsupport
