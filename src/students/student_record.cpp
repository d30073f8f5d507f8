/*
 * Loads, saves and patches a student's Students row together with the father, mother, guardian and
 * two kin rows that belong to it. A find turns the number given into its stored form and hands
 * that to the reader of each related record. A save runs as one transaction: it takes locks,
 * checks the codes and the boarding choice, writes the Students row and then the related rows, so
 * a throw at a later step undoes the earlier ones. One column list serves both reading and writing
 * the row. The static setters at the end skip that sequence and write a few columns directly,
 * announcing the change.
 */
#include "students/student_record.h"

#include "platform/db/code_references.h"
#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"
#include "students/record_values.h"

#include <QSqlRecord>
#include <optional>
#include <utility>
#include <vector>

namespace students {

namespace v = values;

namespace {

// The reading half of the wholeOrZero columns: a NULL route, boarding point, state or country
// reaches the caller as 0.
QVariant zeroWhenNull(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant(0) : value;
}

// Declared ahead because readStudentRow needs the list before the place where it is defined.
const db::ColumnList<Student>& studentColumns();

// Empties a record before a reader fills it, so that details of the parent read earlier cannot
// show through where the new row has nothing. Relation is left as it is; writeRelated sets it
// before a save.
void clearParent(Parent& parent)
{
    const QVariant null = v::sqlNull();
    parent.ParentId = 0;
    parent.Pname = parent.ResAddress = parent.Designation = parent.OffAddress = null;
    parent.Phone = parent.Mobile = parent.PhoneOff = parent.EmrContact = null;
    parent.Income = parent.Profession = parent.Email = parent.RelWithStud = null;
}

// The lazily made parent and kin records: a caller may have set its own.
template <typename Record>
Record& made(std::shared_ptr<Record>& record)
{
    // A null pointer passed to setFather or its siblings is covered too: the next access simply
    // makes a fresh record, so callers need no null check.
    if (!record)
        record = std::make_shared<Record>();
    return *record;
}

} // namespace

Parent& Student::Father()
{
    return made(m_father);
}

Parent& Student::mother()
{
    return made(m_mother);
}

Parent& Student::Guardian()
{
    return made(m_guardian);
}

KinDet& Student::kin()
{
    return made(m_kin);
}

KinDet& Student::Kin2()
{
    return made(m_kin2);
}

// Gives null both for no id and for an id without a class row. The two cases look the same in the
// result, so readStudentRow goes back to the id to tell them apart.
QVariant Student::className(db::Database& database, const QVariant& classId)
{
    if (classId.isNull() || !classId.isValid())
        return v::sqlNull();
    const QVariant name = database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
    return name.isValid() ? name : v::sqlNull();
}

// Null covers a missing id as well as an id without a row. readFather keeps that null, unlike
// readStudentRow, which falls back to the class id.
QVariant Student::professionName(db::Database& database, const QVariant& professionId)
{
    if (professionId.isNull() || !professionId.isValid())
        return v::sqlNull();
    const QVariant name = database.scalar(QStringLiteral("SELECT ProfName FROM Profession WHERE ProfId = ?"),
                                            {professionId});
    return name.isValid() ? name : v::sqlNull();
}

// ---- Find ----

RecordResult Student::FindStudent(db::Database& database, const QVariant& admnNo)
{
    // The queries below compare sAdmnNo exactly, so they are all given the stored form; binding
    // "42" as typed would miss a row held as "00000042".
    const QString stored = storedAdmissionNumber(database, v::text(admnNo).toString());
    if (stored.isEmpty())
        return RecordResult::error(RecordResult::NotFound);
    QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM Students WHERE sAdmnNo = ?"), {stored});
    // The row may have been deleted since the number was looked up. Returning here, before the
    // first reader runs, leaves the object as it was.
    if (!query.next())
        return RecordResult::error(RecordResult::NotFound);
    const QSqlRecord row = query.record();
    readStudentRow(database, row);
    readFather(database, stored, row.value(QStringLiteral("nParentCode")));
    readParentRow(database, mother(), stored, QStringLiteral("M"));
    readParentRow(database, Guardian(), stored, QStringLiteral("G"));
    readKin(database, kin(), stored, QStringLiteral("1"));
    readKin(database, Kin2(), stored, QStringLiteral("2"));
    return RecordResult();
}

void Student::readStudentRow(db::Database& database, const QSqlRecord& row)
{
    // These two are read by hand because the shared column list holds just what an update writes
    // as well, and neither of them is in it.
    Admnno = row.value(QStringLiteral("sAdmnNo"));
    EnquiryData = row.value(QStringLiteral("cEnquiry"));
    studentColumns().read(*this, row);
    // A class gone under an earlier release keeps its id, which a save writes
    // again as it stands; class 0 names none.
    const auto classOf = [&database](const QVariant& id) {
        // With id 7 and a class row named "V" this gives "V"; with id 7 and no row the name is
        // null and 7 itself is kept; id 0 or null gives null.
        const QVariant name = className(database, id);
        return name.isNull() && !id.isNull() && id.toInt() != 0 ? id : name;
    };
    FromClass = classOf(row.value(QStringLiteral("nFClass")));
    ToClass = classOf(row.value(QStringLiteral("nTClass")));
}

// Picks one of two sources. The parent account wins when the student names one that exists;
// otherwise the student's own "F" row is used, and with neither the father stays empty. A code
// without a ParentMaster row is therefore treated like no code at all.
void Student::readFather(db::Database& database, const QString& stored, const QVariant& parentCode)
{
    Parent& father = Father();
    const std::optional<QSqlRecord> own = Parent::findRow(database, stored, QStringLiteral("F"));
    std::optional<QSqlRecord> account;
    if (!parentCode.isNull() && parentCode.isValid()) {
        QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM ParentMaster WHERE nParentCode = ?"), {parentCode});
        if (query.next())
            account = query.record();
    }
    // Cleared only after both lookups have run, so one that throws leaves the father untouched.
    // Clearing also empties what the chosen source does not supply, such as RelWithStud when the
    // details come from the account.
    clearParent(father);
    if (account) {
        auto col = [&account](const char* name) { return account->value(QLatin1String(name)); };
        father.ParentId = col("nParentCode").toInt();
        father.Pname = col("vName");
        father.ResAddress = col("vAddress");
        father.Designation = col("vDesignation");
        father.OffAddress = col("vOfficialAddress");
        father.Phone = col("vPhone");
        father.PhoneOff = col("vOfficialPhone");
        father.Mobile = col("vMobile");
        father.Income = col("vAnnualIncome");
        father.Profession = professionName(database, col("nProfessionId"));
        // The account has no e-mail or emergency number: those are the student's own father's.
        if (own) {
            father.Email = own->value(QStringLiteral("semail"));
            father.EmrContact = own->value(QStringLiteral("sEmrContactNo"));
        }
    } else if (own) {
        father.readRow(*own);
        // ParentId stands for an account, and there is none in this branch, so it goes back to 0
        // whatever readRow put there. Profession is then turned from the row's id into a name, to
        // match what the account branch gives.
        father.ParentId = 0;
        father.Profession = professionName(database, own->value(QStringLiteral("nprofession")));
    }
}

// Looks the row up first, then clears, then fills, in the same order as readFather. No account is
// consulted here, and Profession stays as readRow leaves it.
void Student::readParentRow(db::Database& database, Parent& parent, const QString& stored, const QString& relation)
{
    const std::optional<QSqlRecord> row = Parent::findRow(database, stored, relation);
    clearParent(parent);
    if (row)
        parent.readRow(*row);
}

void Student::readKin(db::Database& database, KinDet& kinRecord, const QString& stored, const QString& kinPlace)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM KinDetails WHERE sadmnno = ? AND kinstatus = ?"),
                                      {stored, kinPlace});
    if (query.next()) {
        KinDet::columns().read(kinRecord, query.record());
    } else {
        // Without this the kin of a student found earlier would remain in the object and be
        // written to this student at the next save.
        kinRecord.KName = kinRecord.KClass = kinRecord.KDiv = kinRecord.KAdmnno = kinRecord.KRelation = v::sqlNull();
    }
}

// writeRelated relies on this to choose between updating a kin row and inserting one, so a wrong
// kinStatus would lead to a second row rather than a change to the first.
bool Student::FindKin(db::Database& database, const QVariant& admnNo, const QString& kinStatus)
{
    return database
               .scalar(QStringLiteral("SELECT count(*) FROM KinDetails WHERE sadmnno = ? AND kinstatus = ?"),
                       {v::text(admnNo), kinStatus})
               .toInt()
        > 0;
}

QString Student::NewAdmnNo(db::Database& database)
{
    // The number is a proposal: insertRow looks again under its own lock, so one taken in the
    // meantime is refused there.
    return nextAdmissionNumber(database, 8);
}

// ---- Save ----

namespace {

// The columns the insert and the update both write, in the order of the
// insert. The classes a student came from and goes to are written as ids and
// read back as names (readStudentRow); the admission number, active flag,
// school and enquiry flag are written by the insert alone.
const db::ColumnList<Student>& studentColumns()
{
    using Columns = db::ColumnList<Student>;
    // Any stored number other than 0 reads as true, and NULL reads as false because toInt gives 0
    // for it.
    const auto flag = [](const char* column, bool Student::*member) {
        return Columns::converted(
            column, member, [](const bool& set) { return QVariant(set ? 1 : 0); },
            [](const QVariant& stored) { return stored.toInt() != 0; });
    };
    // Reading and writing differ on purpose: a null value may be written as NULL, but NULL comes
    // back as 0, the value boardingRemovedMeanwhile takes for no route or point.
    const auto wholeOrZero = [](const char* column, QVariant Student::*member) {
        return Columns::converted(column, member, v::wholeOrNull, zeroWhenNull);
    };
    // Only the writing side is given. Turning an id into a class name needs the database, which a
    // column's reading function is not handed, so readStudentRow fills these members itself.
    const auto classId = [](const char* column, QVariant Student::*member) {
        return Columns::Column{QString::fromLatin1(column),
                               [member](const Student& student) { return v::wholeOrNull(student.*member); },
                               {}, QStringLiteral("?"), {}, false};
    };
    // Built once, on the first call, and shared by all students. Names, placeholders and values
    // are all drawn from this list, so a column added here joins the insert, the update and the
    // find together and their orders cannot drift apart.
    static const Columns list{
        Columns::converted("sfirstname", &Student::Fname, v::text),
        Columns::converted("sinitials", &Student::Initials, v::textOrNull),
        Columns::converted("smiddlename", &Student::MName, v::textOrNull),
        Columns::converted("slastname", &Student::LName, v::textOrNull),
        Columns::converted("saddress", &Student::Address, v::textOrNull),
        Columns::converted("spostoffice", &Student::PostOffice, v::textOrNull),
        Columns::converted("sdistrict", &Student::District, v::textOrNull),
        Columns::converted("sstate", &Student::State, v::textOrNull),
        Columns::converted("spin", &Student::Pin, v::textOrNull),
        Columns::converted("sphone", &Student::Phone, v::textOrNull),
        Columns::converted("AddrFlag", &Student::AddrFlag, v::bitOrNull),
        Columns::converted("sIAddress", &Student::IAddress, v::textOrNull),
        Columns::converted("sIPostoffice", &Student::IPostOffice, v::textOrNull),
        Columns::converted("sIDistrict", &Student::IDistrict, v::textOrNull),
        Columns::converted("sIState", &Student::IState, v::textOrNull),
        Columns::converted("sIPin", &Student::IPin, v::textOrNull),
        Columns::converted("sIPhone", &Student::IPhone, v::textOrNull),
        Columns::converted("tEmrName", &Student::EmrName, v::textOrNull),
        Columns::converted("tEmrPhone", &Student::EmrPhone, v::textOrNull),
        Columns::converted("tEmrMobile", &Student::EmrMobile, v::textOrNull),
        Columns::converted("tEmrEmail", &Student::EmrEmail, v::textOrNull),
        Columns::converted(
            "nsex", &Student::Sex, [](const int& sex) { return QVariant(sex); },
            [](const QVariant& stored) { return stored.toInt() != 0 ? 1 : 0; }),
        Columns::converted(
            "dbirthdate", &Student::DOB, [](const QDate& birth) { return birth.isValid() ? QVariant(birth) : v::sqlNull(); },
            [](const QVariant& stored) {
                const QDate birth = db::toDate(stored);
                return birth.isValid() ? birth : QDate(1800, 1, 1);
            }),
        Columns::converted("djoindate", &Student::Joindate, v::dateOrNull,
                           [](const QVariant& stored) {
                               const QDate joined = db::toDate(stored);
                               return QVariant(joined.isValid() ? joined.toString(QStringLiteral("dd/MM/yyyy"))
                                                                : QStringLiteral(""));
                           }),
        Columns::converted("snationality", &Student::Nationality, v::text),
        Columns::field("sreligion", &Student::Religion),
        Columns::field("scaste", &Student::Caste),
        Columns::field("ncategory", &Student::Category),
        flag("npexservice", &Student::PExservice),
        Columns::converted("sbloodgroup", &Student::BGroup, v::text),
        Columns::converted("sidmark", &Student::IDMark, v::textOrNull),
        Columns::converted("tPrinci", &Student::PrinciName, v::textOrNull),
        Columns::converted("tPrinciEMail", &Student::PrinciEmail, v::textOrNull),
        Columns::converted("tPrinciPhone", &Student::PrinciPhone, v::textOrNull),
        Columns::converted("stcno", &Student::TcNo, v::textOrNull),
        Columns::converted("stcfrom", &Student::TCFrom, v::textOrNull),
        Columns::converted("sSchoolMail", &Student::SchoolMail, v::textOrNull),
        Columns::converted("nScholastic", &Student::Scholastic, v::wholeOrNull),
        Columns::converted("nInterestSG", &Student::InterestSG, v::wholeOrNull),
        classId("nFClass", &Student::FromClass),
        classId("nTClass", &Student::ToClass),
        wholeOrZero("nStateID", &Student::OState),
        wholeOrZero("nCounID", &Student::OCountry),
        flag("feeInstl", &Student::Instl),
        flag("feeDisc", &Student::Disc),
        wholeOrZero("nrouteid", &Student::Route),
        wholeOrZero("nlocid", &Student::Board),
        Columns::converted("nParentCode", &Student::Parentcode, v::wholeOrNull)};
    return list;
}

// The codes a student's row names stay while it is saved: their deletion takes
// the same locks. The lists of castes, categories, religions and countries
// keep a row 0 for "none"; a state and a class of 0 are none. A student
// written again (`stored`, the admission number as stored) keeps as they
// stand the codes the row holds, gone under an earlier release or not.
void refuseDeletedCodes(db::Database& database, const Student& student, const QString& stored = QString())
{
    // Worked out ahead because toInt gives 0 for null as well as for a real 0, so both ways of
    // saying "no state" end up as an empty value and neither is looked up as a code.
    const QVariant state = v::wholeOrNull(student.OState);
    // The stored row is read, when a code is missing, under the codes' locks:
    // as the list's mend of the row left it.
    db::refuseDeletedCodes(
        database,
        {{QStringLiteral("Caste"), {v::wholeOrNull(student.Caste)}},
         {QStringLiteral("StudCategory"), {v::wholeOrNull(student.Category)}},
         {QStringLiteral("Religion"), {v::wholeOrNull(student.Religion)}},
         {QStringLiteral("Country"), {v::wholeOrNull(student.OCountry)}},
         {QStringLiteral("State"), {state.toInt() == 0 ? QVariant() : state}},
         {QStringLiteral("Classes"), {v::wholeOrNull(student.FromClass), v::wholeOrNull(student.ToClass)}}},
        QStringLiteral("the student is not saved."), [&] {
            // scaste, ncategory, sreligion, nCounID, nStateID, nFClass, nTClass
            const QVariantList row =
                stored.isEmpty()
                    ? QVariantList()
                    : database
                          .firstRow(QStringLiteral("SELECT scaste, ncategory, sreligion, nCounID, nStateID, nFClass, "
                                                   "nTClass FROM Students WHERE sAdmnNo = ?"),
                                    {stored})
                          .value_or(QVariantList());
            // Holds one list per group named above, in the same order: caste, category, religion,
            // country, state, classes. Moving a group means moving its column in the SELECT and
            // its index set too, or codes would be compared with those of another table.
            QVector<QVariantList> kept;
            // The last set takes columns 5 and 6 together, since the Classes group above also
            // carries both of the student's classes.
            for (const auto& columns : {QVector<int>{0}, {1}, {2}, {3}, {4}, {5, 6}}) {
                kept << QVariantList();
                // For a new student the row is empty, so the size test fails for each column and
                // six empty lists are returned: nothing counts as already held.
                for (int column : columns)
                    if (column < row.size())
                        kept.back() << row.at(column);
            }
            return kept;
        });
}

} // namespace

// Runs inside the transaction of insertRow or updateRow, after the Students row is written, and
// leaves undoing a failure to it. With `inserting` set, older rows are not looked for and each row
// written is an insert.
void Student::writeRelated(db::Database& database, const QString& stored, bool inserting)
{
    // The objects are the father, mother and guardian whatever the caller left in Relation.
    Father().Relation = QStringLiteral("F");
    mother().Relation = QStringLiteral("M");
    Guardian().Relation = QStringLiteral("G");
    // Father and mother are written even when nothing was filled in; only the guardian depends on
    // a name.
    for (Parent* parent : {&Father(), &mother()}) {
        const QString relation = parent->Relation.toString();
        if (!inserting && Parent::exists(database, stored, relation))
            parent->updateRow(database, stored, relation);
        else
            parent->insertRow(database, stored);
    }
    // A guardian is stored only when named; naming one replaces the stored one.
    if (v::hasText(Guardian().Pname)) {
        // The stored guardian's profession, gone or not, may be written again as it stands.
        QVariantList keptProfession;
        // A new student has no earlier guardian, so the kept list stays empty. When an update
        // names no guardian this whole block is passed over and the stored row remains.
        if (!inserting) {
            // Read as the list's mend of the stored guardian left him.
            db::lockNamedCodes(database, {{QStringLiteral("Profession"), {v::wholeOrNull(Guardian().Profession)}}});
            // Has to come before the DELETE, which removes the very row it reads. The result goes
            // to insertRow below as the profession the new row may repeat.
            keptProfession = db::storedCodes(database, QStringLiteral("Parent"), QStringLiteral("nprofession"),
                                             QStringLiteral("sadmnno = ? AND crelation = 'G'"), {stored});
            database.exec(QStringLiteral("DELETE FROM Parent WHERE sadmnno = ? AND crelation = 'G'"), {stored});
        }
        Guardian().insertRow(database, stored, keptProfession);
    }
    // The places must agree with those FindStudent reads by, "1" for kin() and "2" for Kin2();
    // otherwise the two would change places at the next find.
    const std::pair<KinDet*, QString> kins[] = {{&kin(), QStringLiteral("1")}, {&Kin2(), QStringLiteral("2")}};
    for (const auto& [record, place] : kins) {
        if (!inserting && FindKin(database, stored, place))
            record->updateRow(database, stored, place);
        else
            record->insertRow(database, stored, place);
    }
}

void Student::insertRow(db::Database& database, const QString& admnNo)
{
    // Trimmed once, up front, so that the lock, the duplicate check and the stored row all work on
    // the same text.
    const QString number = admnNo.trimmed();
    if (number.isEmpty())
        throw db::DbError::other(QStringLiteral("No admission number was given."));

    // Reset first, so that a save that throws leaves false rather than the answer of an earlier
    // save. The flag is set from the return value, hence only when the work has run to its end.
    m_routeRemovedMeanwhile = false;
    m_routeRemovedMeanwhile = db::runInTransaction(database, [&] {
        // Taken before the duplicate check further down: two workstations adding the same number
        // queue here, and the second one looks after the first has finished.
        lockAdmissionNumber(database, number);
        refuseDeletedCodes(database, *this);
        db::refuseReplacedEntries(database, ShownCodes, QStringLiteral("the student is not saved."));
        // This call takes the route's lock, so it must precede the comparison on the next line.
        // Its answer also decides what asStored writes and what the window is told afterwards.
        const bool boardingGone = boardingRemovedMeanwhile(database);
        refuseReplacedBoarding(database, boardingGone);
        // The values follow the placeholders of the INSERT: the number, the shared columns, then
        // sactive "Y", schoolid 1 and cEnquiry. Changing the order in one place requires the same
        // change in the other.
        QVariantList params{number};
        params << studentColumns().values(asStored(boardingGone));
        params << QStringLiteral("Y") << 1
               << (v::hasText(EnquiryData) ? v::text(EnquiryData) : QVariant(QStringLiteral("N")));
        // Compares by value, so a new "42" is refused while "00000042" exists, and the message
        // names the stored form, which may differ from what was typed.
        const QStringList taken = matchingAdmissionNumbers(database, number);
        if (!taken.isEmpty())
            throw db::DbError::other(QStringLiteral("Admission number %1 already exists.").arg(taken.first()));
        database.exec(
            QStringLiteral("INSERT INTO Students (sAdmnNo, %1, sactive, schoolid, cEnquiry) VALUES (?, %2, ?, ?, ?)")
                .arg(studentColumns().names(), studentColumns().placeholders()),
            params);
        writeRelated(database, number, true);
        return boardingGone;
    });
}

void Student::updateRow(db::Database& database, const QVariant& admnNo)
{
    m_routeRemovedMeanwhile = false;
    m_routeRemovedMeanwhile = db::runInTransaction(database, [&] {
        // Looked up inside the transaction, so a save that is run again finds the number as it
        // stands then. An empty result means no student matches.
        const QString stored = storedAdmissionNumber(database, v::text(admnNo).toString());
        if (stored.isEmpty())
            throw db::DbError::other(
                QStringLiteral("Admission number %1 does not exist.").arg(v::text(admnNo).toString().trimmed()));
        refuseDeletedCodes(database, *this, stored);
        db::refuseReplacedEntries(database, ShownCodes, QStringLiteral("the student is not saved."));
        const bool boardingGone = boardingRemovedMeanwhile(database);
        refuseReplacedBoarding(database, boardingGone);
        // The student's row first: its row lock keeps a renumbering or a deletion
        // of the student from passing this save, and a student renumbered or
        // deleted since it was read is not written again under the old number.
        if (database.execAffected(
                QStringLiteral("UPDATE Students SET %1 WHERE sAdmnNo = ?").arg(studentColumns().assignments()),
                studentColumns().updatedValues(asStored(boardingGone)) + QVariantList{stored})
            == 0)
            throw db::DbError::other(QStringLiteral("Admission number %1 does not exist.").arg(stored));
        // Reached only when the UPDATE hit a row, so no parent or kin rows are written for a
        // student who has gone.
        writeRelated(database, stored, false);
        return boardingGone;
    });
}

void Student::refuseReplacedBoarding(db::Database& database, bool boardingGone) const
{
    // Under the route's lock, taken by boardingRemovedMeanwhile. A route or
    // point gone is stored as no route, and said so, rather than refused.
    if (!boardingGone)
        db::refuseReplacedEntries(database, ShownBoarding, QStringLiteral("the student is not saved."));
}

bool Student::boardingRemovedMeanwhile(db::Database& database) const
{
    // An unassigned or null choice gives 0 here, the same as "none".
    const int route = Route.toInt();
    const int board = Board.toInt();
    // With neither a route nor a point there is nothing that could have been removed, and no lock
    // is taken.
    if (route == 0 && board == 0)
        return false;
    lockRoute(database, route);
    // A chosen point must still belong to the chosen route: for route 3 and point 12 the row needs
    // nlocid 12 and nrouteid 3, so a point moved to another route counts as removed. Without a
    // point, the route's own row is enough.
    const QVariant stored =
        board != 0 ? database.scalar(QStringLiteral("SELECT 1 FROM BoardLocation WHERE nlocid = ? AND nrouteid = ?"),
                                     {board, route})
                   : database.scalar(QStringLiteral("SELECT 1 FROM Routes WHERE nrouteid = ?"), {route});
    return !stored.isValid();
}

// Changes a copy, so the window's choice survives the save. The copy shares the parent and kin
// records with the original through its shared pointers, so it is fit for drawing column values
// but not for altering those records.
Student Student::asStored(bool boardingGone) const
{
    Student stored = *this;
    if (boardingGone) {
        stored.Route = 0;
        stored.Board = 0;
    }
    return stored;
}

// Locks a name made from the id, "Routes.3" for route 3, not the row itself, so it can be taken
// even when the row has gone. It holds off only code that locks the same name.
void lockRoute(db::Database& database, int routeId)
{
    db::lockName(database, QStringLiteral("Routes.%1").arg(routeId));
}

// Every failure is shown by runShowingFailure once insertRow or updateRow has
// rolled back: a box waiting for the user must not keep the other
// workstations waiting on the database.
RecordResult Student::InsertStudent(db::Database& database, const QString& admnNo)
{
    // An empty number returns before runShowingFailure is entered, so no message box appears;
    // insertRow called directly throws for the same input.
    if (admnNo.trimmed().isEmpty())
        return RecordResult::error(RecordResult::UpdateFailed);
    return runShowingFailure(RecordResult::UpdateFailed, [&] { insertRow(database, admnNo); });
}

// A number that matches no student is not tested for here: updateRow throws, and that becomes
// UpdateFailed like other failures.
RecordResult Student::UpdateStudent(db::Database& database, const QVariant& admnNo)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(database, admnNo); });
}

namespace {

const QString kStudents = QStringLiteral("Students");

// The announcement follows the statement, so a throw from exec skips it. It is made even when the
// WHERE matched no row; TakeOffRoll, which must know, counts the rows itself.
void writeStudents(db::Database& database, const QString& sql, const QVariantList& params)
{
    database.exec(sql, params);
    database.announceChange(kStudents);
}

} // namespace

QByteArray Student::Photo(db::Database& database, const QString& admnNo)
{
    const QVariant bytes = database.scalar(QStringLiteral("SELECT sphoto FROM Students WHERE sAdmnNo = ?"), {admnNo});
    // An unknown student and a student without a photograph both give an empty array, so the
    // result does not tell them apart.
    return bytes.isValid() && !bytes.isNull() ? bytes.toByteArray() : QByteArray();
}

void Student::StorePhoto(db::Database& database, const QString& admnNo, const QByteArray& bytes)
{
    // The number is compared as given, here and in the setters below, so it must be in its stored
    // form.
    writeStudents(database, QStringLiteral("UPDATE Students SET sphoto = ? WHERE sAdmnNo = ?"), {bytes, admnNo});
}

void Student::SetParentCode(db::Database& database, const QString& admnNo, const QVariant& parentCode)
{
    // An account deleted by another workstation since it was chosen is not named.
    QVariant stored = parentCode;
    if (!parentCode.isNull()) {
        // Locked before the check that follows; checking first would let the account be deleted
        // between the answer and the lock.
        parentaccounts::lock(database, parentCode.toLongLong());
        // When the account has gone, a null of type int replaces the code, so the column is
        // written as NULL and the student has no account.
        if (!database.scalar(QStringLiteral("SELECT 1 FROM ParentMaster WHERE nParentCode = ?"), {parentCode}).isValid())
            stored = QVariant(QMetaType::fromType<int>());
    }
    writeStudents(database, QStringLiteral("UPDATE Students SET nParentCode = ? WHERE sAdmnNo = ?"), {stored, admnNo});
}

void Student::SetJoinedClass(db::Database& database, const QString& admnNo, int classId)
{
    writeStudents(database, QStringLiteral("UPDATE Students SET nJoinedClassID = ? WHERE sAdmnNo = ?"), {classId, admnNo});
}

void Student::SetCurrentClass(db::Database& database, const QString& admnNo, int classId)
{
    writeStudents(database, QStringLiteral("UPDATE Students SET nCurrentClassId = ? WHERE sAdmnNo = ?"), {classId, admnNo});
}

void Student::SetCurrentClass(db::Database& database, const QStringList& admnNos, int classId)
{
    // Returns before the statement is built, so an empty list causes no announcement either.
    if (admnNos.isEmpty())
        return;
    // The dialect supplies the right-hand side of IN, and textListValue packs the numbers into one
    // value, so the statement binds two parameters however many students are moved.
    writeStudents(database,
                  QStringLiteral("UPDATE Students SET nCurrentClassId = ? WHERE sAdmnNo IN %1").arg(database.dialect().textList()),
                  {classId, db::textListValue(admnNos)});
}

// Writes the Students row alone. The father, mother and kin rows come with the first
// UpdateStudent, because writeRelated inserts those it finds missing, and cEnquiry stays "Y" since
// updates do not write it.
void Student::InsertFromEnquiry(db::Database& database, const QString& admnNo, const QString& firstName)
{
    writeStudents(database,
                QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive, cEnquiry) VALUES (?, ?, 'Y', 'Y')"),
                {admnNo, firstName});
}

// Sets the flag whatever it was before and reports nothing back; TakeOffRoll is the form for a
// caller who must know whether the student was still active.
void Student::Deactivate(db::Database& database, const QString& admnNo)
{
    writeStudents(database, QStringLiteral("UPDATE Students SET sactive = 'N' WHERE sAdmnNo = ?"), {admnNo});
}

bool Student::TakeOffRoll(db::Database& database, const QString& admnNo)
{
    // Test and change are one statement, so when two workstations take the same student off, only
    // one gets a changed row and true. A separate SELECT beforehand could let both believe they
    // had done it.
    const int changed = database.execAffected(
        QStringLiteral("UPDATE Students SET sactive = 'N' WHERE sAdmnNo = ? AND sactive = 'Y'"), {admnNo});
    // Announced only after a real change, which is why writeStudents is not used here.
    if (changed > 0)
        database.announceChange(kStudents);
    return changed > 0;
}

void Student::RecordLeaving(db::Database& database, const QString& admnNo, const QDate& issueDate, int tcNo,
                            int classId)
{
    // The certificate details, the class left and the inactive flag change in one statement, so no
    // reader sees this call half done.
    writeStudents(database,
                QStringLiteral("UPDATE Students SET stcissuedate = ?, issueTcNo = ?, sactive = 'N', nLeftClassID = ?"
                               " WHERE sAdmnNo = ?"),
                {issueDate, tcNo, classId, admnNo});
}

} // namespace students
