#pragma once

#include <QString>
#include <QVariantList>
#include <stdexcept>

class QSqlError;

namespace db {

// A failure of the database or of a recordset, carrying the number the
// shared error message understands.
class DbError : public std::runtime_error {
public:
    // DuplicateKey: a unique key refused the row; IntegrityRule: another rule of
    // the database did (not null, check, reference). Both carry DuplicateKeyNumber.
    // ValueTooLong, OutOfRange, BadCharacter: a value the column cannot hold
    // (a text beyond its length, a number beyond its range, a character the
    // database cannot store).
    enum class Kind { DuplicateKey, IntegrityRule, NoCurrentRow, RowChanged, Other, ValueTooLong, OutOfRange, BadCharacter };

    static constexpr int DuplicateKeyNumber = -2147217873;
    static constexpr int NoCurrentRowNumber = 3021;

    DbError(Kind kind, int number, const QString& description);

    static DbError fromSql(const QSqlError& error);
    static DbError noCurrentRow();
    static DbError other(const QString& description);
    // The same failure told with `place` before its description (a schema
    // file's name, say); what it refuses and whether it is a passing lock stay.
    DbError within(const QString& place) const;

    Kind kind() const { return m_kind; }
    // An IntegrityRule refusal by a reference between tables: the row is
    // still referred to by others, or refers to one that is not there.
    bool refersToRelatedRows() const { return m_relatedRows; }
    // The work met a lock held by another connection, a deadlock the server
    // broke or a serialization conflict: nothing the user did, and the same
    // transaction run again from its start may go through.
    bool isPassingLock() const { return m_passingLock; }
    int number() const { return m_number; }
    // The database's own text.
    const QString& description() const { return m_description; }
    // A refusal of a value or a key, or a lock that did not pass, as the user
    // understands it; empty for other failures.
    QString refusal() const;
    // A text too long: the most characters its column holds (-1 when unknown),
    // and the text that was refused, so the message can show which entry it was.
    int lengthLimit() const;
    void setRefusedText(const QString& text) { m_refusedText = text; }
    // A row refused for naming a code its list does not hold, by a reference
    // the schema declares: the reference's name (fk_<table>_<column>); empty
    // for any other failure.
    QString missingCodeReference() const;
    // The codes of that list such a write named, one of them missing: the
    // one PostgreSQL tells, or those the refused statement wrote there (none
    // when it does not say them plainly). The refusal names the one.
    const QVariantList& namedCodes() const { return m_namedCodes; }
    void setNamedCodes(const QVariantList& codes) { m_namedCodes = codes; }
    // Why the code is missing, looked up once the work has rolled back
    // ("The subject \"MUSIC\" was deleted: nothing is saved."); the refusal
    // from then on.
    void setMissingCodeWords(const QString& words) { m_missingCodeWords = words; }

private:
    Kind m_kind;
    int m_number;
    QString m_description;
    QString m_refusedText;
    QVariantList m_namedCodes;
    QString m_missingCodeWords;
    bool m_relatedRows = false;
    bool m_passingLock = false;
};

// The program's one message for a row whose key is already taken.
inline constexpr const char* kDuplicateDataMessage = "You are trying to Save Duplicate  Data,Verify Data !";

// The program's one message for work that met another workstation's lock, a
// deadlock or a serialization conflict in every round it was given.
inline constexpr const char* kLastingLockMessage =
    "Another workstation is saving the same records and kept them locked too long: nothing was saved. "
    "Please try again in a moment.";

// The text a failure is shown with: a refusal of a value or a key in the
// user's terms, any other database failure in its own words, or what any
// other failure says.
QString describe(const std::exception& error);
// The database's own text behind a refusal that describe() words for the
// user, kept for the details of the message; empty otherwise.
QString details(const std::exception& error);

} // namespace db
