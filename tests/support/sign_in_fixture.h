#pragma once

#include <QString>

namespace shell {
class mdiORVIK;
}

namespace testsupport {

// Adds a user whose password is stored as a hash (or in the old shifted form).
void addUser(int uid, const QString& name, const QString& password, const QVariant& type, bool legacyForm = false);
void addYear(int id, const QString& period, const QDate& from, const QDate& to);
// Years 1 (2025-2026) and 2 (2026-2027), June to March, signed in to year 1.
void addTwoYearsSignedInToTheFirst();
void grant(const QString& type, const QStringList& menuNames);

// Fills the sign-in window and presses Enter in the password box (or clicks "O K").
void signIn(const QString& name, const QString& password, const QString& period = QString(), bool viaOk = false);

} // namespace testsupport
