#pragma once

#include <QString>

class QProcess;

namespace testsupport {

// File modes do not stop root, under whom the tests may run: a test of what
// a read-only file refuses acts as the unprivileged user "nobody" instead.
// Run by any other user, the test is that user already and nothing changes.
class ActingAsOtherUser {
public:
    ActingAsOtherUser();
    ~ActingAsOtherUser();
    ActingAsOtherUser(const ActingAsOtherUser&) = delete;
    ActingAsOtherUser& operator=(const ActingAsOtherUser&) = delete;

private:
    bool m_switched = false;
};

// The process started next runs as "nobody" when the tests run as root.
void startAsOtherUser(QProcess& process);

// Sets the mode of a file or folder the test made (e.g. 0755, so the other user reaches it).
void setMode(const QString& path, unsigned mode);

// A sign-in on the PostgreSQL test server that reads the test program's
// schema but cannot write it, made so in one of the ways a server is set up.
// The shared connection must be open on that schema when it is made; the
// role goes when the object does.
class ReadOnlyRole {
public:
    enum class Kind { ReadOnlyTransactions, ReadRightsOnly };

    explicit ReadOnlyRole(Kind kind);
    ~ReadOnlyRole();
    ReadOnlyRole(const ReadOnlyRole&) = delete;
    ReadOnlyRole& operator=(const ReadOnlyRole&) = delete;

    const QString& name() const { return m_name; }
    // The test server's connection string, signed in as this role.
    QString connectionString() const;

private:
    QString m_name;
};

} // namespace testsupport
