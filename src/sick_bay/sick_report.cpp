/*
 * Stores, loads and deletes sick bay visits: one StudSickReport row each, with symptoms, escorts,
 * guardians and bill lines in child tables under the visit's id. Inserting and updating take the
 * same path inside a transaction: lock and check the codes, check the entries shown, write the
 * visit's row, replace its children, then announce the change. The checks come first because their
 * locks keep the named codes in place while the rows are written. Loading gathers the same tables
 * back into one SickVisit.
 */
#include "sick_bay/sick_report.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "shell/code_references.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"

#include <QSqlQuery>

namespace sick_bay {

namespace {

QVariant dateValue(const QDate& date)
{
    // An invalid date is bound as a null that still carries the date type, so the column is
    // emptied and not given a made-up day.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

// Times are kept to the minute, as the window shows them.
QVariant timeValue(const QTime& time)
{
    return time.isValid() ? QVariant(QTime(time.hour(), time.minute())) : QVariant(QMetaType::fromType<QTime>());
}

// Takes a time, a date-time or text. Text is tried as HH:mm:ss on its first eight characters, then
// as HH:mm on its first five: "14:05:30.000" gives 14:05:30, while "14:05" fails the first try and
// is read by the second. Text that fits neither gives an invalid time, as null does.
QTime readTime(const QVariant& value)
{
    if (value.isNull())
        return QTime();
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString();
    QTime time = QTime::fromString(text.left(8), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time : QTime::fromString(text.left(5), QStringLiteral("HH:mm"));
}

// The columns a visit's row is written with, and their values, in order. An
// update leaves the columns of another kind alone.
void visitColumns(const SickVisit& visit, QStringList& columns, QVariantList& values)
{
    // Name and value are added in one step because the SQL matches them by position; a name
    // without its value would shift every later one.
    auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromLatin1(column);
        values << value;
    };
    add("admnno", visit.admnNo);
    add("dDate", dateValue(visit.date));
    add("time", timeValue(visit.time));
    add("tadvice", visit.advice);
    add("tsummary", visit.summary);
    add("refno", visit.refNo);
    // The amount is worked out from the bill lines and visit.amount is not used, so lines of
    // 150.00 and 50.00 store 200.00 whatever that field holds.
    add("amount", billTotal(visit.bill).toSqlValue());
    add("staffflag", visit.staffEscort ? 1 : 0);
    add("ntypeid", visit.typeId);
    switch (visit.kind) {
    case ConsultationKind::Hospital:
        add("nhospitalid", visit.hospitalId);
        add("nflag", visit.admitted ? 1 : 0);
        // A discharge counts only together with an admission: discharged without admitted is
        // stored as 0.
        add("disflag", visit.admitted && visit.discharged ? 1 : 0);
        // For a visit without admission these two columns are left out, not set to null, so an
        // update does not touch them.
        if (visit.admitted) {
            add("disDate", dateValue(visit.dischargeDate));
            add("distime", timeValue(visit.dischargeTime));
        }
        break;
    case ConsultationKind::Doctor:
        add("ndoctorid", visit.doctorId);
        break;
    case ConsultationKind::Neither:
        break;
    }
}

// The codes a visit names stay in their lists until the visit is stored:
// their deletion takes the same locks. 0 names nothing. A visit written again
// (`storedId`) keeps as they stand the codes its stored rows name, gone under
// an earlier release or not.
void refuseDeletedCodes(db::Database& database, const SickVisit& visit, int storedId = 0)
{
    const auto chosen = [](int id) { return id != 0 ? QVariant(id) : QVariant(); };
    QVariantList symptoms;
    for (int symptom : visit.symptoms)
        symptoms << symptom;
    // Each list with the stored rows' column that may keep its codes.
    QVector<db::NamedCodes> codes{{QStringLiteral("consultation"), {chosen(visit.typeId)}},
                                  {QStringLiteral("symptoms"), symptoms}};
    // This list runs parallel to codes: the entry at each position says where the codes at the
    // same position may already be stored. The branches below therefore add to both. A hospital
    // visit with staff escorts ends up with consultation, symptoms, Hospital and staff, in that
    // order, in each list.
    QVector<std::pair<const char*, const char*>> keptIn{{"StudSickReport", "ntypeid"}, {"studsymptoms", "symptomid"}};
    if (visit.kind == ConsultationKind::Hospital) {
        codes << db::NamedCodes{QStringLiteral("Hospital"), {chosen(visit.hospitalId)}};
        keptIn.push_back({"StudSickReport", "nhospitalid"});
    }
    if (visit.kind == ConsultationKind::Doctor) {
        codes << db::NamedCodes{QStringLiteral("doctor"), {chosen(visit.doctorId)}};
        keptIn.push_back({"StudSickReport", "ndoctorid"});
    }
    // Staff are checked only when writeChildren() will store them. Otherwise it stores guardians,
    // which are typed names and not codes.
    if (visit.staffEscort) {
        codes << shell::namedStaff(visit.staff);
        keptIn.push_back({"studstaff", "tempid"});
    }
    // The pupil's lock with the codes', in one statement: the check of the
    // pupil shown then finds it held.
    db::lockNamesShared(database, db::codeLockNames(codes) << students::admissionNumberLock(visit.admnNo));
    // The stored rows are read under the codes' locks, as the list's mend of
    // them left them.
    db::refuseDeletedCodes(database, codes, QStringLiteral("the entry is not saved."), [&] {
        // Gives one list for each entry of keptIn, in the same order. A new visit has storedId 0
        // and gets empty lists, so none of its codes is excused for having been stored before.
        QVector<QVariantList> kept;
        for (const auto& [table, column] : keptIn)
            kept << (storedId == 0 ? QVariantList()
                                   : db::storedCodes(database, QLatin1String(table), QLatin1String(column),
                                                     QStringLiteral("id = ?"), {storedId}));
        return kept;
    });
}

// The student and the entries the window showed are those the visit names:
// a number may have been given to another since (students::refuseReplacedStudents,
// db::refuseReplacedEntries).
void refuseReplacedShown(db::Database& database, const SickVisit& visit)
{
    // The pupil and the other entries shown go into one list, so one call checks them all with the
    // same closing words.
    const QString notSaved = QStringLiteral("the entry is not saved.");
    db::refuseReplacedEntries(database, students::shownStudentEntries({{visit.admnNo, visit.shownFirstName}}, notSaved)
                                            + visit.shown,
                              notSaved);
}

} // namespace

platform::Money billTotal(const QVector<BillLine>& lines)
{
    platform::Money total;
    for (const BillLine& line : lines)
        total += line.amount;
    return total;
}

// A number made only of digits is brought to at least five places: "7" becomes "00007", "0000123"
// becomes "00123" and "0123456" becomes "123456". Other text, such as "A12", is only trimmed.
QString shownAdmissionNumber(const QString& stored)
{
    const QString text = stored.trimmed();
    // Empty text starts as not digits, so it comes back empty instead of being padded to "00000".
    bool digits = !text.isEmpty();
    for (const QChar c : text)
        digits = digits && c.isDigit();
    if (!digits)
        return text;
    QString value = text;
    while (value.size() > 1 && value.startsWith(QLatin1Char('0')))
        value.remove(0, 1);
    return value.rightJustified(5, QLatin1Char('0'));
}

std::optional<SickVisit> SickReports::load(int id) const
{
    // The left join keeps a visit whose consultation type is gone. Its c.nFlag is then null, reads
    // as 0 and makes the kind Neither; an inner join would leave such a visit impossible to load.
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT r.id, r.admnno, r.dDate, r.time, r.disDate, r.distime, r.tadvice, r.tsummary, "
                       "r.nhospitalid, r.ndoctorid, r.refno, r.amount, r.nflag, r.disflag, r.staffflag, r.ntypeid, "
                       "c.nFlag FROM StudSickReport r LEFT JOIN consultation c ON c.nid = r.ntypeid WHERE r.id = ?"),
        {id});
    if (!row.next())
        return std::nullopt;
    SickVisit visit;
    // Values are taken by position, 0 to 16, in the order of the SELECT, so a column put in the
    // middle shifts all those after it.
    visit.id = row.value(0).toInt();
    visit.admnNo = row.value(1).toString();
    visit.date = db::toDate(row.value(2));
    visit.time = readTime(row.value(3));
    visit.dischargeDate = db::toDate(row.value(4));
    visit.dischargeTime = readTime(row.value(5));
    visit.advice = row.value(6).toString();
    visit.summary = row.value(7).toString();
    // A null hospital or doctor reads as 0, the same value that stands for nothing chosen when the
    // visit is saved.
    visit.hospitalId = row.value(8).toInt();
    visit.doctorId = row.value(9).toInt();
    visit.refNo = row.value(10).toString();
    // This is the stored total as it stands, not a sum of the lines read below; the next save
    // replaces it with billTotal().
    visit.amount = platform::Money::fromValue(row.value(11));
    visit.admitted = row.value(12).toInt() == 1;
    visit.discharged = row.value(13).toInt() == 1;
    visit.staffEscort = row.value(14).toInt() == 1;
    visit.typeId = row.value(15).toInt();
    // The kind is not stored with the visit but follows the present flag of its consultation type,
    // so changing that flag changes how older visits load. Column 12, r.nflag, is the admission
    // and has nothing to do with it.
    visit.kind = kindOfFlag(row.value(16).toInt());

    QSqlQuery symptoms = m_database.exec(QStringLiteral("SELECT symptomid FROM studsymptoms WHERE id = ? ORDER BY symptomid"), {id});
    while (symptoms.next())
        visit.symptoms << symptoms.value(0).toInt();
    QSqlQuery staff = m_database.exec(QStringLiteral("SELECT tempid FROM studstaff WHERE id = ? ORDER BY tempid"), {id});
    while (staff.next())
        visit.staff << staff.value(0).toInt();
    // The symptom query above joins no list, so visit.symptoms also holds codes whose entry no
    // longer exists. Here those are gathered separately, and the staff get the same treatment.
    visit.goneSymptoms = db::goneStoredCodes(m_database, QStringLiteral("studsymptoms"), QStringLiteral("symptomid"),
                                             QStringLiteral("symptoms"), QStringLiteral("r.id = ?"), {id});
    visit.goneStaff = db::goneStoredCodes(m_database, QStringLiteral("studstaff"), QStringLiteral("tempid"),
                                          QStringLiteral("Employee"), QStringLiteral("r.id = ?"), {id});
    QSqlQuery family = m_database.exec(QStringLiteral("SELECT name FROM studguardian WHERE id = ? ORDER BY name"), {id});
    while (family.next())
        visit.family << family.value(0).toString();
    QSqlQuery bill = m_database.exec(QStringLiteral("SELECT BillID, Amount FROM StudSickBill WHERE id = ? ORDER BY BillID"), {id});
    while (bill.next())
        visit.bill.push_back({bill.value(0).toInt(), platform::Money::fromValue(bill.value(1))});
    return visit;
}

// Replaces all child rows instead of comparing old with new. It opens no transaction itself, so it
// has to run inside the caller's: a failure between the deletes and the inserts would otherwise
// lose the old rows.
void SickReports::writeChildren(const SickVisit& visit, int id)
{
    // Staff and guardians are both cleared whatever the escort flag says, so a visit changed from
    // one to the other keeps no rows of the former.
    for (const char* table : {"studsymptoms", "studstaff", "studguardian", "StudSickBill"})
        m_database.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    for (int symptom : visit.symptoms)
        m_database.exec(QStringLiteral("INSERT INTO studsymptoms (id, symptomid) VALUES (?, ?)"), {id, symptom});
    if (visit.staffEscort) {
        for (int code : visit.staff)
            m_database.exec(QStringLiteral("INSERT INTO studstaff (id, tempid) VALUES (?, ?)"), {id, code});
    } else {
        for (const QString& name : visit.family)
            m_database.exec(QStringLiteral("INSERT INTO studguardian (id, name) VALUES (?, ?)"), {id, name});
    }
    for (const BillLine& line : visit.bill) {
        // A line of zero is not stored and adds nothing to the total: 20.00, 0.00 and 5.00 leave
        // two rows and an amount of 25.00. When the visit is loaded again, that line is absent.
        if (line.amount.cents() == 0)
            continue;
        m_database.exec(QStringLiteral("INSERT INTO StudSickBill (id, BillID, Amount) VALUES (?, ?, ?)"),
                        {id, line.billTypeId, line.amount.toSqlValue()});
    }
}

int SickReports::insert(const SickVisit& visit)
{
    return db::runInTransaction(m_database, [&] {
        refuseDeletedCodes(m_database, visit);
        refuseReplacedShown(m_database, visit);
        // The id is settled before anything is written, since the visit's row, its children and
        // the return value all need it. kLargestEntry is passed as the limit for it.
        const int id = db::nextId(m_database, QStringLiteral("StudSickReport"), QStringLiteral("id"), kLargestEntry);
        QStringList columns{QStringLiteral("id")};
        QVariantList values{id};
        visitColumns(visit, columns, values);
        m_database.exec(records::rowInsertSql(QStringLiteral("StudSickReport"), columns), values);
        writeChildren(visit, id);
        m_database.announceChange(QStringLiteral("StudSickReport"));
        return id;
    });
}

void SickReports::update(const SickVisit& visit)
{
    db::runInTransaction(m_database, [&] {
        // Passing the visit's own id lets codes it already names stay, even if their list entries
        // are gone; without it, an old visit could not be saved again unchanged.
        refuseDeletedCodes(m_database, visit, visit.id);
        refuseReplacedShown(m_database, visit);
        QStringList columns;
        QVariantList values;
        visitColumns(visit, columns, values);
        // The id goes in last because its placeholder, in the WHERE clause, follows those of the
        // columns being set.
        values << visit.id;
        // When the visit's row is gone, the update touches no row. Throwing here stops the work
        // before writeChildren() can insert symptoms or bills that belong to no visit.
        if (m_database.execAffected(records::rowUpdateSql(QStringLiteral("StudSickReport"), columns, QStringLiteral("id")), values) != 1)
            throw db::DbError(db::DbError::Kind::RowChanged, 0, QStringLiteral("Entry %1 is no longer stored.").arg(visit.id));
        writeChildren(visit, visit.id);
        m_database.announceChange(QStringLiteral("StudSickReport"));
    });
}

void SickReports::remove(int id)
{
    db::runInTransaction(m_database, [&] {
        // The visit's own row goes last, so its children never name a visit that is already
        // deleted. An id that is not stored deletes nothing and raises no error.
        for (const char* table : {"studsymptoms", "studstaff", "studguardian", "StudSickBill", "StudSickReport"})
            m_database.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
        m_database.announceChange(QStringLiteral("StudSickReport"));
    });
}

// Only builds the query; the caller runs it. The inner join leaves out visits whose admission
// number is not in Students, though load() still finds them by id.
db::BoundQuery SickReports::entryList()
{
    return {QStringLiteral("SELECT r.id, r.admnno FROM StudSickReport r INNER JOIN Students s ON s.sAdmnNo = r.admnno "
                           "ORDER BY r.id"),
            {}};
}

bool SickReports::hasListedEntries() const
{
    // Uses the same join as entryList(), so the answer agrees with what that list would show:
    // visits without a matching student do not count. The two have to change together. One row is
    // enough to decide.
    return m_database
        .exec(QStringLiteral("SELECT 1 FROM StudSickReport r INNER JOIN Students s ON s.sAdmnNo = r.admnno LIMIT 1"))
        .next();
}

} // namespace sick_bay
