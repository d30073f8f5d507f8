#pragma once

#include <QString>

// Passwords are stored as salted hashes. Rows written by the school's older
// program hold each character's Windows-1252 code plus 100; such a value is
// still accepted once and then replaced by a hash.
namespace shell::password {

QString hash(const QString& plain);
bool isLegacyForm(const QString& stored);
QString encodeLegacy(const QString& plain);
QString decodeLegacy(const QString& stored);

// Exact comparison: case counts, nothing is trimmed. needsRehash tells the
// caller to store a fresh hash (a legacy value, or a hash of older strength).
bool verify(const QString& stored, const QString& typed, bool* needsRehash = nullptr);

// Hashing is slow on purpose; tests lower its cost.
void useFastHashingForTests();

} // namespace shell::password
