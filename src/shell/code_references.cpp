/*
 * Builds the SQL fragments that messages use to name a row in words, and registers them with the
 * db layer. The InWords functions take column names whole and return text expressions; the
 * register functions place those expressions and pass them on. registerDocumentWords builds on
 * registerLineWords, which ends in registerRowWords and registerRowWordsOf. Expressions rely on
 * two aliases: r is the row being named, h the head row that a line's look-up reads.
 */
#include "shell/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/stored_keys.h"
#include "shell/menu_tree.h"

#include <QString>

namespace shell {

void registerCodeReferences()
{
    // Rows name a member of staff by the code as text digits without leading
    // zeros (tempid, tEmpID, StaffID), or as a number; the look-ups bind the
    // code in that text form, which compares equal to both.
    db::registerCodeTable("Employee", "Emp_Code", "Short_Name", "member of staff");
}

QByteArray nameInWords(const char* table, const char* key, const char* nameColumn, const char* words,
                       const QByteArray& column)
{
    // The alias x_ plus the table name keeps the inner row apart from r and h, so `column` still
    // means the outer row. A blank name turns into NULL and falls through to the words with the
    // code, just as a missing row does. Apostrophes in `words` are doubled because they would
    // otherwise end the SQL literal.
    return QStringLiteral("COALESCE((SELECT NULLIF(trim(x_%1.%3), '') FROM %1 x_%1 WHERE x_%1.%2 = %5), "
                          "'%4 ' || trim(CAST(%5 AS VARCHAR(100))))")
        .arg(QLatin1String(table), QLatin1String(key), QLatin1String(nameColumn),
             QString::fromLatin1(words).replace(QLatin1Char('\''), QStringLiteral("''")), QString::fromLatin1(column))
        .toLatin1();
}

namespace {

// The staff list's row of the code `code` (an expression giving a whole number).
QByteArray staffNamed(const QString& code, const QString& column)
{
    // Each name part has its own COALESCE, so one missing part does not blank the other: a null
    // Other_Names with the surname Bell gives "Bell". %1 is compared with the key and %2 is
    // printed in the fallback; they differ when the code is stored as text.
    return QStringLiteral("COALESCE((SELECT COALESCE(NULLIF(trim(COALESCE(trim(x_staff.Other_Names) || ' ', '') "
                          "|| COALESCE(trim(x_staff.SurName), '')), ''), NULLIF(trim(x_staff.Short_Name), '')) "
                          "FROM Employee x_staff WHERE x_staff.Emp_Code = %1), "
                          "'member of staff ' || trim(CAST(%2 AS VARCHAR(20))))")
        .arg(code, column)
        .toLatin1();
}

} // namespace

QByteArray staffInWords(const QByteArray& column)
{
    return staffNamed(QString::fromLatin1(column), QString::fromLatin1(column));
}

QByteArray staffInWordsOfText(const QByteArray& column)
{
    // The number a stored code spells serves the list's key; a text spelling
    // none names no one.
    return staffNamed(db::storedNumberSql(QString::fromLatin1(column)), QString::fromLatin1(column));
}

QByteArray dateInWords(const QByteArray& column)
{
    // Adding 100 and dropping the first digit pads to two places: day 3 becomes 103, then "03". A
    // null date makes the whole text null.
    return QStringLiteral("substr(CAST(100 + day(%1) AS VARCHAR(3)), 2, 2) || '/' || "
                          "substr(CAST(100 + month(%1) AS VARCHAR(3)), 2, 2) || '/' || CAST(year(%1) AS VARCHAR(4))")
        .arg(QString::fromLatin1(column))
        .toLatin1();
}

QByteArray numberAndDateInWords(const QByteArray& number, const QByteArray& date)
{
    // A null date makes ' of ' || date null, so COALESCE drops that part and "no. 12" remains.
    return "'no. ' || CAST(" + number + " AS VARCHAR(20)) || COALESCE(' of ' || " + dateInWords(date)
         + ", '')";
}

void registerRowWords(const char* table, const QByteArray& expression, db::RowWordsForm form, const char* menuItem)
{
    // A null `menuItem` skips the menu look-up and passes on an empty string.
    const QByteArray window = menuItem ? menuPath(menuItem).toLatin1() : QByteArray();
    db::registerRowWords(table, expression.constData(), form, window.constData());
}

void registerRowWordsOf(const char* table, const char* column, const QByteArray& expression, db::RowWordsForm form)
{
    db::registerRowWordsOf(table, column, expression.constData(), form);
}

void registerLineWords(const char* lines, const char* linesKey, const char* head, const char* headKey,
                       const QByteArray& headWords, db::RowWordsForm form, const QByteArray& ownWords,
                       const char* menuItem)
{
    // With no matching head the sub-select yields NULL, which is why the key column gets words of
    // its own below.
    registerRowWords(lines,
                     "(SELECT " + headWords + " FROM " + head + " h WHERE h." + headKey + " = r." + linesKey + ")",
                     form, menuItem);
    registerRowWordsOf(lines, linesKey, ownWords, db::RowWordsForm::Colon);
}

void registerDocumentWords(const char* head, const char* key, const char* date, const char* lines,
                           const char* linesKey, const QByteArray& ownWords, const char* menuItem)
{
    const QByteArray column(key);
    const QByteArray dateColumn(date);
    // The same words are built twice because the head is r when it is named itself and h when it
    // is reached from a line.
    registerRowWords(head, numberAndDateInWords("r." + column, "r." + dateColumn), db::RowWordsForm::Colon, menuItem);
    registerLineWords(lines, linesKey, head, key, numberAndDateInWords("h." + column, "h." + dateColumn),
                      db::RowWordsForm::Colon, ownWords, menuItem);
}

db::NamedCodes namedStaff(const QVector<int>& codes)
{
    // Keys keep the order in which they first appear: 3, 0, 3, 5 gives 3, 5.
    db::NamedCodes named{QStringLiteral("Employee"), {}};
    for (const int code : codes)
        if (code > 0 && !named.keys.contains(code))
            named.keys << code;
    return named;
}

} // namespace shell
