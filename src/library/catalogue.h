#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/column_list.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "platform/money.h"
#include "platform/records/code_table_record.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <stdexcept>
#include <utility>

// The record classes of the catalogue: authors, publishers and book
// categories (the grid code tables), and the titles with their authors and
// numbered copies.
namespace library {

// A failure of a catalogue record class: the description is what the user sees.
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const QString& source, const QString& description)
        : std::runtime_error(description.toStdString()), m_source(source)
    {
    }
    const QString& source() const { return m_source; }

private:
    QString m_source;
};

// A title's save refused because another title has its name or a copy of
// another title has an accession number beginning with its code; the text is
// the title window's own message.
class TitleTaken : public CatalogueError {
public:
    enum Field { Name, AccessionCode };
    explicit TitleTaken(Field field);
    Field field() const { return m_field; }

private:
    Field m_field;
};

// A grid code table: the code-table record with its list query and a
// DeleteRecord that refuses while a title still names the row.
class GridCodeRecord : public records::CodeTableRecord {
public:
    struct Settings {
        records::CodeTableColumns columns;
        QString source;           // "Author Class"
        QStringList listColumns;  // the list's columns after the key
    };
    GridCodeRecord(db::Database& database, Settings settings);

    // Every row for the list, key first, in key order.
    db::BoundQuery listQuery() const;
    // Deletes the row; "Error while deleting record." when the database
    // refuses, followed by what names the row when a title still does
    // (db::refuseCodeInUse, under the lock a title's save takes).
    void DeleteRecord(const QVariant& key);
    void deleteRow(const QVariant& key) override { DeleteRecord(key); }
    const Settings& gridSettings() const { return m_settings; }

private:
    Settings m_settings;
};

GridCodeRecord::Settings authorSettings();
GridCodeRecord::Settings publisherSettings();
GridCodeRecord::Settings bookCategorySettings();

// Row sources of the title window's lists.
db::BoundQuery GetBookCategory(db::Database& database);
db::BoundQuery GetPublishers(db::Database& database);
db::BoundQuery AuthorNames(db::Database& database);

// Copy states (BooksInfo.nstatus) as in lending.h: 1 available, 0 issued, 3 missing.
struct CopyRow {
    QString number; // the copy number as text
    int status = 1;
};

// A title's save from a copies window read before another workstation
// stored copies of the title, or stored a copy under a number this window
// adds one under: nothing is saved. `stored` are the copies stored meanwhile
// (the window lists them then); `offered` each copy added here whose number
// is taken, with the next free number offered instead.
class CopiesChangedMeanwhile : public CatalogueError {
public:
    CopiesChangedMeanwhile(const QVector<CopyRow>& stored, const QVector<std::pair<QString, QString>>& offered,
                           const QString& code);
    const QVector<CopyRow>& stored() const { return m_stored; }
    const QVector<std::pair<QString, QString>>& offered() const { return m_offered; }

private:
    QVector<CopyRow> m_stored;
    QVector<std::pair<QString, QString>> m_offered;
};

// The accession number of a copy: the trimmed code padded with blanks to
// three characters (a longer code whole), then the copy number.
QString AccessionNumber(const QString& code, const QString& copyNumber);
// The copy number of a stored accession number: what follows the title's own
// code (whatever its length), trimmed.
QString CopyNumberOf(const QString& naceno, const QString& code);
// The code of a stored accession number: what comes before the trailing
// digits, trimmed.
QString CodeOf(const QString& naceno);
// The number a copy number spells: its digits, blanks around them taken ("7"
// and "007" are 7), up to 64 bits; none for any other text.
std::optional<qint64> copyNumberOf(const QString& number);
// The rows of the copies window: the stored copies, then, when `count` is
// larger, new copies, status 1, numbered on from the largest number after the
// title's `code` that a stored copy or a copy of any title holds or a loan
// names (by its copy, or by the accession number it keeps of a copy gone): a
// new copy under a number a loan names would take that loan.
QVector<CopyRow> CopyGrid(db::Database& database, const QString& code, const QVector<CopyRow>& stored, int count);
// The largest copy number after the code that a copy holds or a loan names,
// as CopyGrid numbers on from it (NULL for none), in any case and with blanks
// around the number: one statement, each table read at one end of the range
// of its accession numbers' index that holds the code.
db::BoundQuery largestCopyNumberQuery(const QString& code);

class Title {
public:
    explicit Title(db::Database& database);

    int TitleId = 0;
    QString TitleText; // the Title property
    int Category = 0;
    int Publisher = 0;
    platform::Money Price;
    int Copies = 0;
    QString Notes;
    QVariant NewCopy = 0;
    QList<int> Author; // author ids
    // The words the window showed the category, the publisher and each
    // author (by id) by: a save naming one whose number now belongs to
    // another entry is refused (db::refuseReplacedEntries). Empty words are
    // not compared.
    struct ShownWords {
        QString category;
        QString publisher;
        QHash<int, QString> authors;
    };
    ShownWords Shown;

    // Loads a stored title; false (properties unchanged) when there is none.
    // The author ids are appended to Author.
    bool FindTitle(int titleId);
    // The stored copies of the title, copy numbers stripped of `code`, in
    // copy-number order, and the title's code as its first copy gives it.
    QVector<CopyRow> StoredCopies(int titleId, QString* code = nullptr) const;

    // Saves a new title with its authors and copies in one transaction; the
    // new id. Refused unless `copies` holds exactly `count` rows, and with
    // TitleTaken when the name or code is another title's (looked for under
    // the lock on the titles' names, inside the save's transaction; so is an
    // update's). A copy is never put on the shelf under a number an open or
    // missing loan names in any form (a copy deleted while out): refused in
    // words naming the loan, as an update's new copy is; nor under one that
    // returned loans name, unless the office agreed to those loans
    // (copy_loans.h: CopiesNamedByLoans, agreeToNamingLoans), which the save
    // then writes in the new copy's spelling.
    int InsertRecord(const QString& code, const QVector<CopyRow>& copies, int count);
    // The returned loans the next save's new copies take (CopiesNamedByLoans::rows).
    void agreeToNamingLoans(const QStringList& rows) { m_agreedNamingLoans = rows; }
    // Saves the stored title TitleId in one transaction. A copy already stored
    // keeps its row and state; a copy no longer listed is removed only while
    // on the shelf; new copies are added as available. With `read`, the copy
    // numbers a copies window read as stored: refused with
    // CopiesChangedMeanwhile where the title has copies stored since, or a
    // copy added under a number stored since. A failure of the database is
    // raised as CatalogueError "Unable to update record.".
    void UpdateRecord(const QString& code, const QVector<CopyRow>& copies, int count,
                      const std::optional<QStringList>& read = std::nullopt);
    // Deletes the title, its author links and copies in one transaction;
    // refused while a copy is on loan or missing. A failure of the database is
    // raised as CatalogueError "Error while deleting record.".
    void DeleteRecord();

    // The stored fields of a title, each by its column in Titles: the one
    // list that the title's reading, insert and update are written from.
    static const db::ColumnList<Title>& columns()
    {
        using Columns = db::ColumnList<Title>;
        static const Columns list{
            Columns::field("stitle", &Title::TitleText), Columns::field("ncategoryid", &Title::Category),
            Columns::field("npubid", &Title::Publisher), Columns::field("nprice", &Title::Price),
            Columns::field("ncopies", &Title::Copies),   Columns::field("snotes", &Title::Notes),
            // The name's search key, kept by every save.
            Columns::derived("stitlekey", "name_key(rtrim(ltrim(?)))", &Title::TitleText)};
        return list;
    }

private:
    void writeUpdate(const QString& code, const QVector<CopyRow>& copies, int count,
                     const std::optional<QStringList>& read);
    void deleteStored();
    void writeAuthors(int titleId);
    db::Database& m_database;
    QStringList m_agreedNamingLoans;
};

} // namespace library

namespace library {

struct IdName;

// The titles list: id, title, price, copies, by title.
db::BoundQuery TitleList(db::Database& database);
// Whether another title has this name (trimmed, without regard to case).
bool TitleNameInUse(db::Database& database, const QString& name, int exceptTitleId);
// Whether a copy of another title has an accession number beginning with the
// code (literally, without regard to case).
bool AccessionCodeInUse(db::Database& database, const QString& code, int exceptTitleId);
// The copies (over `alias`) whose accession numbers begin with the code,
// whatever their case: one range of the numbers' index, narrowed by LIKE.
db::BoundQuery copiesNumberedFrom(db::Database& database, const QString& code, const QString& alias);
// The authors of a title (id, "first last"), in one query.
QVector<IdName> TitleAuthors(db::Database& database, int titleId);
// Every author not among `shown`, by name.
QVector<IdName> AuthorsNotIn(db::Database& database, const QList<int>& shown);

} // namespace library
