/*
 * Turns passwords into salted libsodium hash strings and checks typed ones against what is stored.
 * The stored text's prefix alone decides how verify reads it: "$argon2" goes to libsodium,
 * anything else is decoded by taking 100 off each character's code. A match can ask the caller,
 * through needsRehash, to store a fresh hash; nothing here writes it back. The cost limits hang on
 * one process-wide flag, read both when hashing and when judging a hash's strength.
 */
#include "shell/password.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace shell::password {

namespace {

bool g_fast = false;

void ensureSodium()
{
    // Runs once per process; a failed start is remembered, so later calls throw too. 1 (already
    // started) counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not be started.");
}

unsigned long long opsLimit()
{
    return g_fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

size_t memLimit()
{
    return g_fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

} // namespace

void useFastHashingForTests()
{
    g_fast = true;
}

QString hash(const QString& plain)
{
    ensureSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The salt and both limits are written into the string itself, so verify needs nothing else
    // stored.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), opsLimit(),
                          memLimit())
        != 0)
        throw std::runtime_error("Out of memory while protecting the password.");
    return QString::fromLatin1(out);
}

bool isLegacyForm(const QString& stored)
{
    return !stored.startsWith(QLatin1String("$argon2"));
}

namespace {

// The old program worked in the Windows-1252 code page: bytes 0x80..0x9F stand
// for these characters (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code-page byte of a character, or -1 when the code page has none.
int cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= 0xFF)
        return u; // 0x80..0x9F also taken as they stand, for data read as Latin-1
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

QChar cp1252Char(int byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kCp1252High[byte - 0x80] != 0)
        return QChar(kCp1252High[byte - 0x80]);
    // A byte the table leaves at 0, such as 0x81, stays U+0081, which cp1252Byte takes back
    // unchanged.
    return QChar(char16_t(byte));
}

} // namespace

QString encodeLegacy(const QString& plain)
{
    QString stored;
    stored.reserve(plain.size());
    for (QChar c : plain) {
        const int byte = cp1252Byte(c);
        // 155 + 100 = 255, the last value a byte holds. "0" is 48, becomes 148 (0x94) and is
        // stored as U+201D.
        if (byte < 0 || byte > 155)
            return QString(); // the old form cannot hold this character
        stored += cp1252Char(byte + 100);
    }
    return stored;
}

QString decodeLegacy(const QString& stored)
{
    QString plain;
    plain.reserve(stored.size());
    for (QChar c : stored) {
        const int byte = cp1252Byte(c);
        // Also catches the -1 of a character outside the code page.
        if (byte < 100)
            return QString(); // not a value the old program could have written
        plain += cp1252Char(byte - 100);
    }
    return plain;
}

bool verify(const QString& stored, const QString& typed, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (isLegacyForm(stored)) {
        const QString decoded = decodeLegacy(stored);
        // Qt compares a null string equal to an empty one, so without this an undecodable value
        // would match an empty typed password.
        if (decoded.isNull() && !stored.isEmpty())
            return false;
        const bool match = decoded == typed;
        if (match && needsRehash)
            *needsRehash = true;
        return match;
    }
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    if (crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size()))
        != 0)
        return false;
    // Asked only after a match, as a new hash can be made only from the right password.
    if (needsRehash)
        *needsRehash = crypto_pwhash_str_needs_rehash(hashed.constData(), opsLimit(), memLimit()) != 0;
    return true;
}

} // namespace shell::password
