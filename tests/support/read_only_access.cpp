/*
 * Gives tests a user or a database role that is refused writes. On the file side, the test process
 * itself or a child process drops from root to "nobody"; under any other user both do nothing. On
 * the server side, an object creates a PostgreSQL role with limited rights on the current schema,
 * hands out a connection string for it and drops it at the end.
 */
#include "support/read_only_access.h"

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// The initial ids serve when the system has no user called "nobody".
struct OtherUser {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

OtherUser otherUser()
{
    OtherUser user;
    if (const passwd* nobody = ::getpwnam("nobody")) {
        user.uid = nobody->pw_uid;
        user.gid = nobody->pw_gid;
    }
    return user;
}

// Root's supplementary groups, kept from the switch until the return. An object made while another
// is in force finds the effective user is no longer root, so it neither overwrites this list nor
// switches back early.
std::vector<gid_t>& rootGroups()
{
    static std::vector<gid_t> groups;
    return groups;
}

} // namespace

ActingAsOtherUser::ActingAsOtherUser()
{
    if (::geteuid() != 0)
        return;
    const OtherUser user = otherUser();
    std::vector<gid_t>& groups = rootGroups();
    // Called with size 0, getgroups only reports how many groups there are; a failure (-1) is
    // taken as none.
    groups.resize(std::size_t(qMax(0, ::getgroups(0, nullptr))));
    // The groups are read before setgroups drops them. In the switch below the user id changes
    // last, since without root's rights the process could not change its groups.
    if (!groups.empty() && ::getgroups(int(groups.size()), groups.data()) < 0)
        groups.clear();
    // The saved ids stay root's, so the process can come back.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, 0) != 0
        || ::setresuid(user.uid, user.uid, 0) != 0)
        throw std::runtime_error("Cannot act as the user nobody.");
    m_switched = true;
}

ActingAsOtherUser::~ActingAsOtherUser()
{
    if (!m_switched)
        return;
    const std::vector<gid_t>& groups = rootGroups();
    // The user id comes back first, because regaining root is what permits the other two calls. A
    // failure ends the program: a destructor cannot report it by throwing, and later tests would
    // run as the wrong user.
    if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 || ::setgroups(groups.size(), groups.data()) != 0)
        qFatal("Cannot return to the user root.");
}

// Must be called before the process is started, as the modifier runs in the child just before the
// new program is loaded.
void startAsOtherUser(QProcess& process)
{
    if (::geteuid() != 0)
        return;
    const OtherUser user = otherUser();
    // The user is looked up in the parent and captured by value, which keeps the lookup out of the
    // forked child. Called by root, setuid also replaces the saved id, so the child cannot come
    // back. _exit skips the exit handlers inherited from the parent.
    process.setChildProcessModifier([user] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
            ::_exit(127);
    });
}

void setMode(const QString& path, unsigned mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        throw std::runtime_error("Cannot change the mode of " + path.toStdString());
}

namespace {

db::ConnectionString testServer()
{
    const db::ConnectionString connection = testConnection();
    if (connection.driver != db::Driver::PostgreSQL)
        throw std::runtime_error("The tests do not run on PostgreSQL.");
    return connection;
}

} // namespace

ReadOnlyRole::ReadOnlyRole(Kind kind)
    // Roles belong to the whole server, where other test programs run at the same time.
    : m_name(QStringLiteral("read_only_%1").arg(QCoreApplication::applicationPid()))
{
    db::Database& database = modMain::gcnMain();
    const QString schema = database.scalar(QStringLiteral("SELECT current_schema()")).toString();
    database.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
    database.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_name));
    // Unqualified table names then resolve to the test's schema as soon as the role signs in.
    database.exec(QStringLiteral("ALTER ROLE %1 SET search_path TO %2").arg(m_name, schema));
    database.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, m_name));
    // The first kind holds full rights on the tables but starts its transactions read-only; the
    // second may only select. Either grant covers just the tables that exist now, so the schema
    // must be built beforehand.
    if (kind == Kind::ReadOnlyTransactions) {
        database.exec(QStringLiteral("GRANT CREATE ON SCHEMA %1 TO %2").arg(schema, m_name));
        database.exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, m_name));
        database.exec(QStringLiteral("ALTER ROLE %1 SET default_transaction_read_only = on").arg(m_name));
    } else {
        database.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, m_name));
    }
}

ReadOnlyRole::~ReadOnlyRole()
{
    try {
        const auto admin = openSecondConnection();
        // Takes back the rights granted to the role; PostgreSQL refuses to drop a role while any
        // remain.
        admin->exec(QStringLiteral("DROP OWNED BY %1").arg(m_name));
        admin->exec(QStringLiteral("DROP ROLE %1").arg(m_name));
    } catch (const std::exception& error) {
        qWarning("The role %s stays on the test server: %s", qPrintable(m_name), error.what());
    }
}

QString ReadOnlyRole::connectionString() const
{
    const db::ConnectionString server = testServer();
    return QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=")
        .arg(server.server)
        .arg(server.port)
        .arg(server.database, m_name);
}

} // namespace testsupport
