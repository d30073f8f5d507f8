#include "students/student_record.h"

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

QVariant zeroWhenNull(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QVariant(0) : value;
}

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

QVariant Student::className(db::Database& database, const QVariant& classId)
{
    if (classId.isNull() || !classId.isValid())
        return v::sqlNull();
    const QVariant name = database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
    return name.isValid() ? name : v::sqlNull();
}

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
    const QString stored = storedAdmissionNumber(database, v::text(admnNo).toString());
    if (stored.isEmpty())
        return RecordResult::error(RecordResult::NotFound);
    QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM Students WHERE sAdmnNo = ?"), {stored});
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
    auto col = [&row](const char* name) { return row.value(QLatin1String(name)); };
    Admnno = col("sAdmnNo");
    Fname = col("sfirstname");
    Initials = col("sinitials");
    MName = col("smiddlename");
    LName = col("slastname");
    Address = col("saddress");
    PostOffice = col("spostoffice");
    District = col("sdistrict");
    State = col("sstate");
    Pin = col("spin");
    Phone = col("sphone");
    AddrFlag = col("AddrFlag");
    IAddress = col("sIAddress");
    IPostOffice = col("sIPostoffice");
    IDistrict = col("sIDistrict");
    IState = col("sIState");
    IPin = col("sIPin");
    IPhone = col("sIPhone");
    Nationality = col("snationality");
    BGroup = col("sbloodgroup");
    IDMark = col("sidmark");
    PrinciName = col("tPrinci");
    PrinciEmail = col("tPrinciEMail");
    PrinciPhone = col("tPrinciPhone");
    TcNo = col("stcno");
    SchoolMail = col("sSchoolMail");
    TCFrom = col("stcfrom");
    Scholastic = col("nScholastic");
    InterestSG = col("nInterestSG");
    EmrName = col("tEmrName");
    EmrPhone = col("tEmrPhone");
    EmrMobile = col("tEmrMobile");
    EmrEmail = col("tEmrEmail");
    Parentcode = col("nParentCode");
    EnquiryData = col("cEnquiry");

    Sex = col("nsex").toInt() != 0 ? 1 : 0;
    PExservice = col("npexservice").toInt() != 0;
    const QDate birth = db::toDate(col("dbirthdate"));
    DOB = birth.isValid() ? birth : QDate(1800, 1, 1);
    const QDate joined = db::toDate(col("djoindate"));
    Joindate = joined.isValid() ? joined.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("");
    Religion = col("sreligion").toInt();
    Caste = col("scaste").toInt();
    Category = col("ncategory").toInt();
    Instl = col("feeInstl").toInt() != 0;
    Disc = col("feeDisc").toInt() != 0;
    Route = zeroWhenNull(col("nrouteid"));
    Board = zeroWhenNull(col("nlocid"));
    OState = zeroWhenNull(col("nStateID"));
    OCountry = zeroWhenNull(col("nCounID"));
    FromClass = className(database, col("nFClass"));
    ToClass = className(database, col("nTClass"));
}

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
        father.ParentId = 0;
        father.Profession = professionName(database, own->value(QStringLiteral("nprofession")));
    }
}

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
        kinRecord.KName = kinRecord.KClass = kinRecord.KDiv = kinRecord.KAdmnno = kinRecord.KRelation = v::sqlNull();
    }
}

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
    return nextAdmissionNumber(database, 8);
}

// ---- Save ----

namespace {

// Columns written by both the insert and the update, in statement order.
const char* const kSharedColumns[] = {
    "sfirstname", "sinitials",  "smiddlename", "slastname",    "saddress",     "spostoffice", "sdistrict",
    "sstate",     "spin",       "sphone",      "AddrFlag",     "sIAddress",    "sIPostoffice", "sIDistrict",
    "sIState",    "sIPin",      "sIPhone",     "tEmrName",     "tEmrPhone",    "tEmrMobile",  "tEmrEmail",
    "nsex",       "dbirthdate", "djoindate",   "snationality", "sreligion",    "scaste",      "ncategory",
    "npexservice", "sbloodgroup", "sidmark",   "tPrinci",      "tPrinciEMail", "tPrinciPhone", "stcno",
    "stcfrom",    "sSchoolMail", "nScholastic", "nInterestSG", "nFClass",      "nTClass",     "nStateID",
    "nCounID",    "feeInstl",   "feeDisc",     "nrouteid",     "nlocid",       "nParentCode"};

} // namespace

QVariantList Student::columnValues() const
{
    return {v::text(Fname),
            v::textOrNull(Initials),
            v::textOrNull(MName),
            v::textOrNull(LName),
            v::textOrNull(Address),
            v::textOrNull(PostOffice),
            v::textOrNull(District),
            v::textOrNull(State),
            v::textOrNull(Pin),
            v::textOrNull(Phone),
            v::bitOrNull(AddrFlag),
            v::textOrNull(IAddress),
            v::textOrNull(IPostOffice),
            v::textOrNull(IDistrict),
            v::textOrNull(IState),
            v::textOrNull(IPin),
            v::textOrNull(IPhone),
            v::textOrNull(EmrName),
            v::textOrNull(EmrPhone),
            v::textOrNull(EmrMobile),
            v::textOrNull(EmrEmail),
            Sex,
            DOB.isValid() ? QVariant(DOB) : v::sqlNull(),
            v::dateOrNull(Joindate),
            v::text(Nationality),
            Religion,
            Caste,
            Category,
            PExservice ? 1 : 0,
            v::text(BGroup),
            v::textOrNull(IDMark),
            v::textOrNull(PrinciName),
            v::textOrNull(PrinciEmail),
            v::textOrNull(PrinciPhone),
            v::textOrNull(TcNo),
            v::textOrNull(TCFrom),
            v::textOrNull(SchoolMail),
            v::wholeOrNull(Scholastic),
            v::wholeOrNull(InterestSG),
            v::wholeOrNull(FromClass),
            v::wholeOrNull(ToClass),
            v::wholeOrNull(OState),
            v::wholeOrNull(OCountry),
            Instl ? 1 : 0,
            Disc ? 1 : 0,
            v::wholeOrNull(Route),
            v::wholeOrNull(Board),
            v::wholeOrNull(Parentcode)};
}

void Student::writeRelated(db::Database& database, const QString& stored, bool inserting)
{
    // The objects are the father, mother and guardian whatever the caller left in Relation.
    Father().Relation = QStringLiteral("F");
    mother().Relation = QStringLiteral("M");
    Guardian().Relation = QStringLiteral("G");
    for (Parent* parent : {&Father(), &mother()}) {
        const QString relation = parent->Relation.toString();
        if (!inserting && Parent::exists(database, stored, relation))
            parent->updateRow(database, stored, relation);
        else
            parent->insertRow(database, stored);
    }
    // A guardian is stored only when named; naming one replaces the stored one.
    if (v::hasText(Guardian().Pname)) {
        if (!inserting)
            database.exec(QStringLiteral("DELETE FROM Parent WHERE sadmnno = ? AND crelation = 'G'"), {stored});
        Guardian().insertRow(database, stored);
    }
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
    const QString number = admnNo.trimmed();
    if (number.isEmpty())
        throw db::DbError::other(QStringLiteral("No admission number was given."));
    QStringList columns{QStringLiteral("sAdmnNo")};
    for (const char* column : kSharedColumns)
        columns << QLatin1String(column);
    columns << QStringLiteral("sactive") << QStringLiteral("schoolid") << QStringLiteral("cEnquiry");
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));

    db::Transaction transaction(database);
    lockAdmissionNumbers(database);
    keepBoardingIfStored(database);
    QVariantList params{number};
    params << columnValues();
    params << QStringLiteral("Y") << 1
           << (v::hasText(EnquiryData) ? v::text(EnquiryData) : QVariant(QStringLiteral("N")));
    const QStringList taken = matchingAdmissionNumbers(database, number);
    if (!taken.isEmpty())
        throw db::DbError::other(QStringLiteral("Admission number %1 already exists.").arg(taken.first()));
    database.exec(
        QStringLiteral("INSERT INTO Students (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), placeholders),
        params);
    writeRelated(database, number, true);
    transaction.commit();
}

void Student::updateRow(db::Database& database, const QVariant& admnNo)
{
    QStringList assignments;
    for (const char* column : kSharedColumns)
        assignments << QStringLiteral("%1=?").arg(QLatin1String(column));

    db::Transaction transaction(database);
    const QString stored = storedAdmissionNumber(database, v::text(admnNo).toString());
    if (stored.isEmpty())
        throw db::DbError::other(
            QStringLiteral("Admission number %1 does not exist.").arg(v::text(admnNo).toString().trimmed()));
    keepBoardingIfStored(database);
    QVariantList params = columnValues();
    params << stored;
    database.exec(QStringLiteral("UPDATE Students SET %1 WHERE sAdmnNo = ?").arg(assignments.join(QLatin1Char(','))),
                    params);
    writeRelated(database, stored, false);
    transaction.commit();
}

void Student::keepBoardingIfStored(db::Database& database)
{
    m_routeRemovedMeanwhile = false;
    const int route = Route.toInt();
    const int board = Board.toInt();
    if (route == 0 && board == 0)
        return;
    lockRoute(database, route);
    const QVariant stored =
        board != 0 ? database.scalar(QStringLiteral("SELECT 1 FROM BoardLocation WHERE nlocid = ? AND nrouteid = ?"),
                                     {board, route})
                   : database.scalar(QStringLiteral("SELECT 1 FROM Routes WHERE nrouteid = ?"), {route});
    if (!stored.isValid()) {
        Route = 0;
        Board = 0;
        m_routeRemovedMeanwhile = true;
    }
}

void lockRoute(db::Database& database, int routeId)
{
    db::lockName(database, QStringLiteral("Routes.%1").arg(routeId));
}

// Every failure is shown by runShowingFailure once insertRow or updateRow has
// rolled back: a box waiting for the user must not keep the other
// workstations waiting on the database.
RecordResult Student::InsertStudent(db::Database& database, const QString& admnNo)
{
    if (admnNo.trimmed().isEmpty())
        return RecordResult::error(RecordResult::UpdateFailed);
    return runShowingFailure(RecordResult::UpdateFailed, [&] { insertRow(database, admnNo); });
}

RecordResult Student::UpdateStudent(db::Database& database, const QVariant& admnNo)
{
    return runShowingFailure(RecordResult::UpdateFailed, [&] { updateRow(database, admnNo); });
}

namespace {

const QString kStudents = QStringLiteral("Students");

void writeStudents(db::Database& database, const QString& sql, const QVariantList& params)
{
    database.exec(sql, params);
    database.announceChange(kStudents);
}

} // namespace

QByteArray Student::Photo(db::Database& database, const QString& admnNo)
{
    const QVariant bytes = database.scalar(QStringLiteral("SELECT sphoto FROM Students WHERE sAdmnNo = ?"), {admnNo});
    return bytes.isValid() && !bytes.isNull() ? bytes.toByteArray() : QByteArray();
}

void Student::StorePhoto(db::Database& database, const QString& admnNo, const QByteArray& bytes)
{
    writeStudents(database, QStringLiteral("UPDATE Students SET sphoto = ? WHERE sAdmnNo = ?"), {bytes, admnNo});
}

void Student::SetParentCode(db::Database& database, const QString& admnNo, const QVariant& parentCode)
{
    // An account deleted by another workstation since it was chosen is not named.
    QVariant stored = parentCode;
    if (!parentCode.isNull()) {
        parentaccounts::lock(database, parentCode.toLongLong());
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
    if (admnNos.isEmpty())
        return;
    QVariantList values{classId};
    for (const QString& number : admnNos)
        values << number;
    writeStudents(database,
                  QStringLiteral("UPDATE Students SET nCurrentClassId = ? WHERE sAdmnNo IN (%1)")
                      .arg(QStringList(admnNos.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  values);
}

void Student::InsertFromEnquiry(db::Database& database, const QString& admnNo, const QString& firstName)
{
    writeStudents(database,
                QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive, cEnquiry) VALUES (?, ?, 'Y', 'Y')"),
                {admnNo, firstName});
}

void Student::Deactivate(db::Database& database, const QString& admnNo)
{
    writeStudents(database, QStringLiteral("UPDATE Students SET sactive = 'N' WHERE sAdmnNo = ?"), {admnNo});
}

bool Student::TakeOffRoll(db::Database& database, const QString& admnNo)
{
    const int changed = database.execAffected(
        QStringLiteral("UPDATE Students SET sactive = 'N' WHERE sAdmnNo = ? AND sactive = 'Y'"), {admnNo});
    if (changed > 0)
        database.announceChange(kStudents);
    return changed > 0;
}

void Student::RecordLeaving(db::Database& database, const QString& admnNo, const QDate& issueDate, int tcNo,
                            int classId)
{
    writeStudents(database,
                QStringLiteral("UPDATE Students SET stcissuedate = ?, issueTcNo = ?, sactive = 'N', nLeftClassID = ?"
                               " WHERE sAdmnNo = ?"),
                {issueDate, tcNo, classId, admnNo});
}

} // namespace students
