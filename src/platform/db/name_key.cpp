#include "platform/db/name_key.h"

#include "platform/db/database.h"

#include <QChar>
#include <QVariant>
#include <array>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace db {

namespace {

// The letters the rule folds: Latin (with its accented and extended forms),
// Greek and Cyrillic.
constexpr std::array<std::pair<char32_t, char32_t>, 6> kFoldedRanges{{{0x41, 0x5A},
                                                                       {0xC0, 0x24F},
                                                                       {0x370, 0x3FF},
                                                                       {0x400, 0x4FF},
                                                                       {0x1E00, 0x1EFF},
                                                                       {0x61, 0x7A}}};
constexpr char32_t kTableEnd = 0x1F00;

// A letter without its accents: its canonical decomposition's first
// character, again until none is left.
char32_t baseLetter(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        const char32_t first = parts.toUcs4().value(0);
        if (first == 0 || first == c)
            break;
        c = first;
    }
    return c;
}

// folded[c] for every code point below kTableEnd: the letter the rule takes it as.
const std::vector<char32_t>& foldTable()
{
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> folded(kTableEnd);
        for (char32_t c = 0; c < kTableEnd; ++c)
            folded[c] = c;
        for (const auto& [first, last] : kFoldedRanges)
            for (char32_t c = first; c <= last; ++c)
                if (QChar::isLetter(c))
                    folded[c] = QChar::toCaseFolded(baseLetter(c));
        return folded;
    }();
    return table;
}

char32_t fold(char32_t c)
{
    return c < kTableEnd ? foldTable()[c] : c;
}

// The characters a reader takes for a blank: every white space of Unicode
// (the blank, the tab, the line breaks, the non-breaking and the wide spaces).
bool isBlank(char32_t c)
{
    return QChar::isSpace(c);
}

// The letters folded, and every run of blanks taken as one blank, none at the
// end: the school's server compared texts without their trailing blanks, but
// a leading blank made another name there (" admin" is not "admin").
QString folded(const QString& text)
{
    std::u32string out;
    const QList<uint> points = text.toUcs4();
    out.reserve(static_cast<size_t>(points.size()));
    bool blankBefore = false;
    for (const uint point : points) {
        if (isBlank(point)) {
            blankBefore = true;
            continue;
        }
        if (blankBefore)
            out.push_back(U' ');
        blankBefore = false;
        out.push_back(fold(point));
    }
    return QString::fromStdU32String(out);
}

// The fold of the ASCII letters, byte for byte; a text of plain ASCII, as most
// names are, is folded without leaving its bytes.
const std::array<char, 0x80>& asciiFoldTable()
{
    static const std::array<char, 0x80> table = [] {
        std::array<char, 0x80> folded{};
        for (char32_t c = 0; c < 0x80; ++c) {
            const char32_t to = fold(c);
            folded[c] = static_cast<char>(to < 0x80 ? to : c);
        }
        return folded;
    }();
    return table;
}

void nameKeyFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < bytes && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii) {
        const std::array<char, 0x80>& table = asciiFoldTable();
        std::string key;
        key.reserve(static_cast<size_t>(bytes));
        bool blankBefore = false;
        for (int i = 0; i < bytes; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (isBlank(c)) {
                blankBefore = true;
                continue;
            }
            if (blankBefore)
                key.push_back(' ');
            blankBefore = false;
            key.push_back(table[c]);
        }
        sqlite3_result_text(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray result = folded(QString::fromUtf8(text, bytes)).toUtf8();
    sqlite3_result_text(context, result.constData(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

// The body of PostgreSQL's name_key: translate() from every folded letter to
// what it is taken as, and from every blank to the plain blank, whose runs
// then become one and go at the end. translate() looks each character up
// in the whole list, so a text of plain ASCII, as most names are, takes the
// short list of its characters.
QString postgresBody()
{
    std::u32string from;
    std::u32string to;
    std::u32string asciiFrom;
    std::u32string asciiTo;
    const auto add = [&](char32_t c, char32_t as) {
        from.push_back(c);
        to.push_back(as);
        if (c < 0x80) {
            asciiFrom.push_back(c);
            asciiTo.push_back(as);
        }
    };
    const std::vector<char32_t>& table = foldTable();
    for (char32_t c = 0; c < kTableEnd; ++c)
        if (table[c] != c)
            add(c, table[c]);
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (isBlank(c) && c != U' ')
            add(c, U' ');
    return QStringLiteral(" SELECT rtrim(regexp_replace(CASE WHEN t ~ '^[\\x01-\\x7f]*$' THEN translate(t, '%1', '%2') "
                          "ELSE translate(t, '%3', '%4') END, '  +', ' ', 'g'), ' ') ")
        .arg(QString::fromStdU32String(asciiFrom), QString::fromStdU32String(asciiTo), QString::fromStdU32String(from),
             QString::fromStdU32String(to));
}

} // namespace

QString nameKey(const QString& text)
{
    return folded(text);
}

void registerNameFunctions(sqlite3* connection)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(connection, "name_key", 1, flags, nullptr, &nameKeyFunction, nullptr, nullptr);
}

namespace {

QString nameKeyFunctionStatement(const QString& body)
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION name_key(t text) RETURNS text LANGUAGE sql "
                          "IMMUTABLE PARALLEL SAFE AS $name_key$%1$name_key$")
        .arg(body);
}

} // namespace

QString nameKeyFunctionStatement()
{
    return nameKeyFunctionStatement(postgresBody());
}

void ensureNameKeyFunction(Database& database)
{
    const QString body = postgresBody();
    const QVariant present = database.scalar(
        QStringLiteral("SELECT p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = current_schema() AND p.proname = 'name_key'"));
    if (present.isValid() && present.toString() == body)
        return;
    database.exec(nameKeyFunctionStatement(body));
}

} // namespace db
