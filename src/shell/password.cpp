#include "shell/password.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace shell::password {

namespace {

bool g_fast = false;

void ensureSodium()
{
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

QString encodeLegacy(const QString& plain)
{
    QString stored;
    stored.reserve(plain.size());
    for (QChar c : plain)
        stored += QChar(char16_t(c.unicode() + 100));
    return stored;
}

QString decodeLegacy(const QString& stored)
{
    QString plain;
    plain.reserve(stored.size());
    for (QChar c : stored) {
        if (c.unicode() < 100)
            return QString(); // not a value the old program could have written
        plain += QChar(char16_t(c.unicode() - 100));
    }
    return plain;
}

bool verify(const QString& stored, const QString& typed, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (isLegacyForm(stored)) {
        for (QChar c : stored)
            if (c.unicode() < 100)
                return false;
        const bool match = decodeLegacy(stored) == typed;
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
    if (needsRehash)
        *needsRehash = crypto_pwhash_str_needs_rehash(hashed.constData(), opsLimit(), memLimit()) != 0;
    return true;
}

} // namespace shell::password
