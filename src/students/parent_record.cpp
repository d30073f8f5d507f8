/*
 * Reads and writes Parent rows, addressed by admission number and relation, and answers questions
 * about the separate ParentMaster accounts. A single column list drives the insert, the update and
 * the reading, so the three stay in step. Each write opens with the profession check inside its
 * transaction, and the insert then takes a new id. InsertParent and UpdateParent wrap those writes
 * to turn a failure into a RecordResult.
 */
#include "students/parent_record.h"

#include "platform/db/code_references.h"
#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/record_values.h"

#include <QSqlQuery>
#include <functional>
#include <limits>

namespace students {

namespace v = values;

// Call it inside the transaction that inserts the row, since the hold on the id ends with that
// transaction. Ids stay within the qint32 range.
qint32 Parent::NewParentId(db::Database& database)
{
    // Two admissions at once each take an id of their own without waiting for the other.
    return db::nextUnheldId(database, QStringLiteral("Parent"), QStringLiteral("nparentid"),
                      std::numeric_limits<qint32>::max());
}

// Both values are compared as given, whereas FindParent trims the relation before it looks.
bool Parent::exists(db::Database& database, const QString& admnNo, const QString& relation)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM Parent WHERE sadmnno = ? AND crelation = ?"),
                       {admnNo, relation})
               .toInt()
        > 0;
}

namespace {

// The parent's own columns; the admission number, id and relation that
// address the row are written by the insert alone.
const db::ColumnList<Parent>& parentColumns()
{
    using Columns = db::ColumnList<Parent>;
    // Built once and shared by all parents. A column added here joins the insert, the update and
    // the reading together, and names, placeholders and values keep the same order because they
    // come from the same list.
    static const Columns list{
        // The update writes a parent without a name as ''.
        Columns::converted("sparentname", &Parent::Pname, v::textOrNull)
            .updatedAs([](const Parent& parent) { return v::text(parent.Pname); }),
        Columns::converted("sresaddress", &Parent::ResAddress, v::textOrNull),
        Columns::converted("sDesignation", &Parent::Designation, v::textOrNull),
        Columns::converted("soffaddress", &Parent::OffAddress, v::textOrNull),
        Columns::converted("sphone", &Parent::Phone, v::textOrNull),
        Columns::converted("smobile", &Parent::Mobile, v::textOrNull),
        Columns::converted("soffphone", &Parent::PhoneOff, v::textOrNull),
        Columns::converted("semail", &Parent::Email, v::textOrNull),
        Columns::converted("nprofession", &Parent::Profession, v::wholeOrNull),
        Columns::converted("sEmrContactNo", &Parent::EmrContact, v::textOrNull),
        Columns::converted("sRelWithStud", &Parent::RelWithStud, v::textOrNull),
        Columns::converted("nincome", &Parent::Income, v::decimalOrNull)};
    return list;
}

// The parent's profession stays in its list while the parent is saved. A
// parent written again keeps the profession stored (`kept`, read under the
// profession's lock when it is missing) as it stands.
void refuseDeletedProfession(db::Database& database, const Parent& parent,
                             const std::function<QVariantList()>& readKept = [] { return QVariantList(); })
{
    // The outer vector holds one list of kept codes for each reference checked, here the single
    // Profession entry. The stored codes are handed over as a callback so that they can be read
    // late, under the lock, and not before it.
    db::refuseDeletedCodes(database, {{QStringLiteral("Profession"), {v::wholeOrNull(parent.Profession)}}},
                           QStringLiteral("the parent is not saved."),
                           [&] { return QVector<QVariantList>{readKept()}; });
}

} // namespace

// Failures leave here as exceptions. `kept` holds professions that the parent may go on naming
// even if they have been deleted.
void Parent::insertRow(db::Database& database, const QVariant& admnNo, const QVariantList& kept)
{
    // The id is taken under a lock of its own that lasts until the transaction ends.
    db::runInTransaction(database, [&] {
        refuseDeletedProfession(database, *this, [&] { return kept; });
        const qint32 id = NewParentId(database);
        // The order must match the three columns written out at the head of the INSERT, because
        // the values are bound by position.
        const QVariantList key{v::text(admnNo), id, v::textOrNull(Relation)};
        // With the twelve listed columns, 3 key values and 12 column values fill 15 placeholders.
        database.exec(QStringLiteral("INSERT INTO Parent(sadmnno, nparentid, crelation, %1) VALUES (?, ?, ?, %2)")
                          .arg(parentColumns().names(), parentColumns().placeholders()),
                      key + parentColumns().values(*this));
    });
}

// `relation` says which row to change; the member Relation is not written, so an update cannot
// move a row to another relation or give it a new id.
void Parent::updateRow(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    db::runInTransaction(database, [&] {
        refuseDeletedProfession(database, *this, [&] {
            return db::storedCodes(database, QStringLiteral("Parent"), QStringLiteral("nprofession"),
                                   QStringLiteral("sadmnno = ? AND crelation = ?"), {v::text(admnNo), relation});
        });
        // The SET values are bound first and the two that address the row last, 12 + 2 = 14. The
        // number of rows changed is not looked at, and an UPDATE that matches nothing is no error
        // in SQL.
        database.exec(QStringLiteral("UPDATE Parent SET %1 WHERE sadmnno = ? AND crelation = ?")
                          .arg(parentColumns().assignments()),
                      parentColumns().updatedValues(*this) + QVariantList{v::text(admnNo), relation});
    });
}

RecordResult Parent::InsertParent(db::Database& database, const QVariant& admnNo)
{
    return runShowingFailure(RecordResult::InsertFailed, [&] { insertRow(database, admnNo); });
}

RecordResult Parent::UpdateParent(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(database, admnNo, relation); });
}

std::optional<QSqlRecord> Parent::findRow(db::Database& database, const QString& admnNo, const QString& relation)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT * FROM Parent WHERE sadmnno = ? AND crelation = ?"), {admnNo, relation});
    // A fresh query stands before its first row, so next() must succeed before record() carries
    // any values. If several rows match, the first one returned is used.
    if (!query.next())
        return std::nullopt;
    return query.record();
}

// Fills the id and the listed columns only; Admnno and Relation are left for the caller to set, as
// FindParent does.
void Parent::readRow(const QSqlRecord& row)
{
    ParentId = row.value(QStringLiteral("nparentid")).toInt();
    parentColumns().read(*this, row);
}

RecordResult Parent::FindParent(db::Database& database, const QVariant& admnNo, const QString& relation)
{
    try {
        // A relation given as " Father " is looked up as "Father". When no row matches, this
        // object keeps the values it had.
        const std::optional<QSqlRecord> row = findRow(database, v::text(admnNo).toString(), relation.trimmed());
        if (!row)
            return RecordResult::error(RecordResult::NotFound);
        readRow(*row);
        // QSqlRecord finds fields without regard to case, so sAdmnNo matches the column written
        // sadmnno elsewhere.
        Admnno = row->value(QStringLiteral("sAdmnNo"));
        Relation = row->value(QStringLiteral("crelation"));
        return RecordResult();
    } catch (const std::exception&) {
        // A failed query is answered like a missing row, so NotFound alone does not prove that the
        // parent does not exist.
        return RecordResult::error(RecordResult::NotFound);
    }
}

} // namespace students

namespace students::parentaccounts {

// Parents with the same name are ordered by code, which keeps their order in the list steady.
QString listQuery(db::Database& database)
{
    return QStringLiteral("SELECT nParentCode, vName AS Name FROM ParentMaster ORDER BY ")
        + database.dialect().nameOrder(QStringLiteral("vName")) + QStringLiteral(", nParentCode");
}

int count(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM ParentMaster")).toInt();
}

bool exists(db::Database& database, int code)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM ParentMaster WHERE nParentCode = ?"), {code})
               .toInt()
           > 0;
}

void lock(db::Database& database, qint64 code)
{
    // The lock is on a name, such as "ParentMaster.1001", and not on a row. Whoever deletes,
    // recodes or refers to that parent must build the same name to be kept apart, while work on
    // other codes goes on.
    db::lockName(database, QStringLiteral("ParentMaster.%1").arg(code));
}

std::optional<QSqlRecord> find(db::Database& database, int code)
{
    QSqlQuery query =
        database.exec(QStringLiteral("SELECT * FROM ParentMaster WHERE nParentCode = ?"), {code});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

// The value comes back as stored, so a caller must expect null or 0 for a parent without a
// profession. A null code matches no row, as SQL equality with NULL is never true.
QVariant professionOf(db::Database& database, const QVariant& code)
{
    return database.scalar(QStringLiteral("SELECT nProfessionId FROM ParentMaster WHERE nParentCode = ?"),
                                     {code});
}

} // namespace students::parentaccounts
