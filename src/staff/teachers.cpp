/*
 * Finds staff in the Employee table and translates between its numeric codes and the codes other
 * tables hold as text. A typed code goes through findTeacher, a stored one through
 * storedCodeNumber, which gives nothing for text that can name nobody, so such a code costs no
 * query. Names are put together in several forms, some in SQL and some in C++. Where a form is
 * also used to recognise an entry the user was shown, both spellings have to stay alike.
 */
#include "staff/teachers.h"

#include "platform/db/database.h"
#include "platform/db/stored_keys.h"
#include "platform/ui/typed_number.h"

#include <QSqlQuery>
#include <limits>

namespace staff {

namespace {

// A NULL part would make the whole joined name NULL, hence the COALESCE. teacherOf reads the
// columns by position, and the space at the end lets a WHERE follow directly.
const char* const kTeacherColumns =
    "SELECT Emp_Code, COALESCE(Other_Names, '') || '  ' || COALESCE(SurName, '') AS Name, Short_Name FROM Employee ";

Teacher teacherOf(const QSqlQuery& row)
{
    return Teacher{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
}

std::optional<Teacher> teacherWithCode(db::Database& database, qlonglong code)
{
    QSqlQuery row = database.exec(QLatin1String(kTeacherColumns) + QStringLiteral("WHERE Emp_Code = ?"), {code});
    if (!row.next())
        return std::nullopt;
    return teacherOf(row);
}

} // namespace

// The largest code let through is 2147483647; "2147483648" gives nothing, just as a text that is
// no number does.
std::optional<qlonglong> storedCodeNumber(const QString& storedCode)
{
    // Emp_Code holds 32-bit numbers on both databases: a code spelling a
    // larger one names nobody, and is never compared with the column, which
    // PostgreSQL would refuse as out of its range.
    const std::optional<qlonglong> number = db::numberSpelledBy(storedCode);
    if (!number || *number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return number;
}

// Brings the spellings of one number to a single text: " 007 " becomes "7". Text that spells no
// number is only trimmed. There is no upper limit here, unlike in storedCodeNumber.
QString storedTeacherCode(const QString& typed)
{
    const QString code = typed.trimmed();
    const std::optional<qlonglong> number = db::numberSpelledBy(code);
    return number ? QString::number(*number) : code;
}

db::NamedCodes namedStaff(const QStringList& storedCodes)
{
    db::NamedCodes named{QStringLiteral("Employee"), {}};
    // A number naming nobody is named too, by the key the record of deleted
    // codes holds it under: one gone is refused unless kept. A code spelling
    // no number was never a member of staff's and is stored as it stands.
    for (const QString& code : storedCodes)
        if (const QString key = db::namedKeyText(db::kTextNamingNumbers, code); db::spellsDigitsOnly(key))
            named.keys << key;
    return named;
}

// The number is left NULL when the code can name nobody. The titled form spells a name as
// titledName does: NULL || '.' is NULL, so a missing title takes its dot along, and missing first
// names their space.
db::ShownEntry shownTeacher(const QString& code, const QString& name, bool titled)
{
    const std::optional<qlonglong> number = storedCodeNumber(storedTeacherCode(code));
    return {QStringLiteral("Employee"), number ? QVariant(*number) : QVariant(), name,
            titled ? QStringLiteral("COALESCE(e.Title || '.', '') || COALESCE(e.Other_Names || ' ', '') || "
                                    "COALESCE(e.SurName, '')")
                   : QStringLiteral("COALESCE(e.Other_Names, '') || ' ' || COALESCE(e.SurName, '')")};
}

// Compares the first name alone, which is what staffMasterEntries returns as its third column.
db::ShownEntry shownStaffMaster(const QString& code, const QString& firstName)
{
    const std::optional<qlonglong> number = storedCodeNumber(storedTeacherCode(code));
    return {QStringLiteral("Employee"), number ? QVariant(*number) : QVariant(), firstName,
            QStringLiteral("COALESCE(e.Other_Names, '')")};
}

// Gathers the codes of the rows that match and gives them in the key form of namedStaff, so codes
// that are no number drop out.
QVariantList storedStaff(db::Database& database, const QString& table, const QString& column, const QString& where,
                         const QVariantList& params)
{
    QStringList codes;
    for (const QVariant& code : db::storedCodes(database, table, column, where, params))
        codes << code.toString();
    return namedStaff(codes).keys;
}

std::optional<Teacher> findTeacher(db::Database& database, const QString& typedCode)
{
    // The whole typed code: "12X" is no code, never employee 12.
    const std::optional<int> code = ui::typedIdOf(typedCode);
    if (!code)
        return std::nullopt;
    return teacherWithCode(database, *code);
}

// For a code read from another table; findTeacher is the one for a code typed by the user.
std::optional<Teacher> teacherOfStoredCode(db::Database& database, const QString& storedCode)
{
    const std::optional<qlonglong> number = storedCodeNumber(storedCode);
    if (!number)
        return std::nullopt;
    return teacherWithCode(database, *number);
}

// Each separator goes with the part before it: "Mr", "First" and "Last" give "Mr.First Last", and
// without a title "First Last". Only NULL counts as missing; an empty title still leaves its dot.
// The titled SQL in shownTeacher has to change together with this.
QString titledName(const QVariant& title, const QVariant& otherNames, const QVariant& surname)
{
    QString name;
    if (!title.isNull())
        name += title.toString() + QLatin1Char('.');
    if (!otherNames.isNull())
        name += otherNames.toString() + QLatin1Char(' ');
    if (!surname.isNull())
        name += surname.toString();
    return name;
}

// Nothing means that the code names no one; an employee whose name parts are all NULL gives an
// empty name instead.
std::optional<QString> titledNameOfStoredCode(db::Database& database, const QString& storedCode)
{
    const std::optional<qlonglong> number = storedCodeNumber(storedCode);
    if (!number)
        return std::nullopt;
    QSqlQuery row =
        database.exec(QStringLiteral("SELECT Title, Other_Names, SurName FROM Employee WHERE Emp_Code = ?"), {*number});
    if (!row.next())
        return std::nullopt;
    return titledName(row.value(0), row.value(1), row.value(2));
}

// Reads all the names in one query. A code that names nobody is simply absent from the result,
// which codesNamingNoOne relies on.
QHash<QString, QString> titledNamesOfStoredCodes(db::Database& database, const QStringList& storedCodes)
{
    // Several spellings can stand for one number, so "7" and "007" share an entry and are asked
    // for once.
    QHash<qlonglong, QStringList> codesOfNumber;
    for (const QString& code : storedCodes) {
        if (const std::optional<qlonglong> number = storedCodeNumber(code))
            codesOfNumber[*number] << code;
    }
    QHash<QString, QString> names;
    // PostgreSQL does not accept an IN list with nothing in it.
    if (codesOfNumber.isEmpty())
        return names;
    QStringList marks;
    QVariantList numbers;
    // One mark and one value are added per number, so the two lists stay equally long: three
    // numbers give "?,?,?" and three bound values.
    for (auto it = codesOfNumber.cbegin(); it != codesOfNumber.cend(); ++it) {
        marks << QStringLiteral("?");
        numbers << it.key();
    }
    const db::QueryRows rows = database.readAll(QStringLiteral("SELECT Emp_Code, Title, Other_Names, SurName FROM Employee "
                                                               "WHERE Emp_Code IN (%1)")
                                                    .arg(marks.join(QLatin1Char(','))),
                                                numbers);
    for (const QVariantList& row : rows.rows) {
        const QString name = titledName(row.at(1), row.at(2), row.at(3));
        // The name is entered under each spelling as it was given, so callers can look it up by
        // their own text.
        for (const QString& code : codesOfNumber.value(row.at(0).toLongLong()))
            names.insert(code, name);
    }
    return names;
}

// Keeps the order and the repeats of the given codes. Texts that are no number, or one too large,
// are among them.
QStringList codesNamingNoOne(db::Database& database, const QStringList& storedCodes)
{
    const QHash<QString, QString> named = titledNamesOfStoredCodes(database, storedCodes);
    QStringList none;
    for (const QString& code : storedCodes)
        if (!named.contains(code))
            none << code;
    return none;
}

// The conversion is put on the text column and the employee column stands bare, so the two are
// compared as numbers and "007" can match 7.
QString namesEmployeeSql(const db::SqlDialect&, const QString& codeColumn, const QString& empCodeColumn)
{
    return QStringLiteral("%1 = %2").arg(empCodeColumn, db::storedNumberSql(codeColumn));
}

// The column is its own key, with no conversion: "007" and "7" differ here, so a match depends on
// the codes being stored in one spelling.
QString staffCodeKeySql(const db::SqlDialect&, const QString& codeColumn)
{
    return codeColumn;
}

// The same key form namedStaff uses, so keys from both can be compared.
QString staffCodeKey(const QString& code)
{
    return db::namedKeyText(db::kTextNamingNumbers, code);
}

// The title is joined on without a dot or space, unlike in titledName: "Mr.", "First" and "Last"
// give "Mr.First Last". NULL parts read as empty text.
std::vector<StaffMember> staffMembers(db::Database& database)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT Emp_Code, Title, Other_Names, SurName FROM Employee ORDER BY Emp_Code"));
    std::vector<StaffMember> members;
    while (rows.next())
        members.push_back({rows.value(0).toInt(), rows.value(1).toString() + rows.value(2).toString() + QLatin1Char(' ')
                                                      + rows.value(3).toString()});
    return members;
}

// The SQL must build the name exactly as staffMembers does, or an unchanged employee would no
// longer match the name shown.
db::ShownEntry shownStaffMember(const StaffMember& member)
{
    return {QStringLiteral("Employee"), member.code, member.name,
            QStringLiteral("COALESCE(e.Title, '') || COALESCE(e.Other_Names, '') || ' ' || COALESCE(e.SurName, '')")};
}

// Trims each part, so " First " and "Last " give "First Last". A NULL part is left out, and
// nothing is returned when the code names no one.
std::optional<QString> plainNameOfStoredCode(db::Database& database, const QString& storedCode)
{
    const std::optional<qlonglong> number = storedCodeNumber(storedCode);
    if (!number)
        return std::nullopt;
    QSqlQuery row = database.exec(QStringLiteral("SELECT Other_Names, SurName FROM Employee WHERE Emp_Code = ?"), {*number});
    if (!row.next())
        return std::nullopt;
    QString name;
    if (!row.value(0).isNull())
        name = row.value(0).toString().trimmed() + QLatin1Char(' ');
    if (!row.value(1).isNull())
        name += row.value(1).toString().trimmed();
    return name;
}

// Matches the beginning of Other_Names only, not the surname. Both sides go through name_key, so
// they are compared in the same form, and the ESCAPE clause names the backslash as the pattern's
// escape sign. Emp_Code settles the order among equal names.
db::BoundQuery teachersByNamePrefix(db::Database& database, const QString& prefix)
{
    return {QLatin1String(kTeacherColumns)
                + QStringLiteral("WHERE name_key(COALESCE(Other_Names, '')) LIKE name_key(?) ESCAPE '\\' ORDER BY %1, Emp_Code")
                      .arg(database.dialect().nameOrder(QStringLiteral("Other_Names"))),
            {db::literalPrefixPattern(prefix)}};
}

std::vector<Teacher> findTeachersByNamePrefix(db::Database& database, const QString& prefix)
{
    const db::BoundQuery query = teachersByNamePrefix(database, prefix);
    QSqlQuery rows = database.exec(query.sql, query.params);
    std::vector<Teacher> teachers;
    while (rows.next())
        teachers.push_back(teacherOf(rows));
    return teachers;
}

// Sorted as text, "10" would come before "9"; the cast puts it after.
db::BoundQuery staffMasterEntries()
{
    // The codes are the Employee codes as text, so they sort by their number;
    // the first name, third, is what the entry is shown by after its code.
    return {QStringLiteral("SELECT tempid, tempid || '       ' || COALESCE(tfirstname, ''), COALESCE(tfirstname, '') "
                           "FROM Emp_Master ORDER BY CAST(tempid AS INTEGER)"),
            {}};
}

} // namespace staff
