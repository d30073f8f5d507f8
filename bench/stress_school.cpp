/*
 * Prepares the database of a stress run and supplies the saves that put new students into it.
 * prepareSchool runs once before any worker: it builds and fills the tables and returns the
 * connection string that each worker hands to openSchool. Both leave the shared connection of
 * modMain open and gnYearId at kYear, and admit works on that connection, so one of them must come
 * first. A student is filled by fillNewStudent and then saved by admit. Problems leave these
 * functions as exceptions.
 */
#include "stress_school.h"

#include "school_data.h"
#include "stress_later_school.h"
#include "stress_options.h"

#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "program_code_references.h"
#include "program_procedures.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/record_values.h"
#include "students/student_record.h"

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

namespace stress {

namespace {

// Turns the parser's empty result and its error text into an exception, so callers go on only with
// a usable connection.
db::ConnectionString parsed(const QString& text)
{
    QString error;
    const auto connection = db::ConnectionString::parse(text, &error);
    if (!connection)
        throw std::runtime_error(error.toStdString());
    return *connection;
}

// The run's load must never leave this computer.
void requireLoopback(const db::ConnectionString& connection)
{
    const QString host = connection.server.trimmed().toLower();
    // No host at all is the server's local socket.
    if (!host.isEmpty() && host != QLatin1String("127.0.0.1") && host != QLatin1String("localhost") && host != QLatin1String("::1"))
        throw std::runtime_error(
            QStringLiteral("The stress run uses a PostgreSQL server on this computer only (127.0.0.1), not \"%1\".")
                .arg(connection.server)
                .toStdString());
}

QString runSchema(const QString& schema)
{
    // The name is later written into SQL text, where an identifier cannot be a bound parameter, so
    // it is checked before any statement is built from it.
    const QString name = db::checkedIdentifier(schema);
    // Dropping the schema every run would wipe a school kept in the default one.
    if (name.compare(QLatin1String("public"), Qt::CaseInsensitive) == 0)
        throw std::runtime_error("The stress run needs a schema of its own, not public.");
    return name;
}

// The server procedures the record classes call, as the program registers them at its start.
void registerProcedures()
{
    // A static local is initialised once per process, so a second call of prepareSchool or
    // openSchool registers nothing again.
    static const bool registered = [] {
        registerProgramProcedures();
        registerProgramCodeReferences();
        return true;
    }();
    Q_UNUSED(registered);
}

void fillSchool(db::Database& database)
{
    // Needs the migrated tables. A named SQLite file is not emptied beforehand, so this check is
    // what stops a run on a file that is already filled.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM AcademicYear")).toInt() > 0)
        throw std::runtime_error("The database already holds a school; the stress run needs a new one.");
    bench::SchoolSize size;
    size.years = 2;
    size.userTypes = 1;
    size.users = 1;
    // Classes and divisions come from the constants the workers draw from: 6 classes with 2
    // divisions each.
    size.classes = kClasses;
    size.divisionsPerClass = int(kDivisions.size());
    size.students = 40;
    size.staff = later::kStaff;
    bench::generateSchool(database, size);
    later::fillLaterSchool(database);
}

} // namespace

QString prepareSchool(const Options& options, const QTemporaryDir& folder)
{
    registerProcedures();
    db::ConnectionString connection = parsed(options.connection);
    // Stays as given unless a temporary file is chosen below. The PostgreSQL schema is not part of
    // this string, which is why openSchool takes it separately.
    QString workersConnection = options.connection;
    db::Database& database = modMain::gcnMain();
    if (connection.driver == db::Driver::SQLite) {
        // An in-memory SQLite database belongs to a single connection and other processes could
        // not see it, so a file in the folder takes its place. The caller's folder must outlive
        // the workers, since QTemporaryDir normally removes its content when destroyed.
        if (connection.database.isEmpty() || connection.database == QLatin1String(":memory:")) {
            connection.database = QDir(folder.path()).filePath(QStringLiteral("stress.db"));
            workersConnection = QStringLiteral("Driver=SQLite;Database=%1").arg(connection.database);
        }
        database.open(connection);
    } else {
        // Host and schema are both checked before the DROP below, so a refused name leaves the
        // server untouched.
        requireLoopback(connection);
        const QString schema = runSchema(options.schema);
        database.open(connection);
        database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        database.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        // The search path belongs to the session: it directs the unqualified table names of this
        // connection only, and openSchool sets it again for each worker.
        database.exec(QStringLiteral("SET search_path TO %1").arg(schema));
    }
    db::MigrationRunner(database).applyAll();
    fillSchool(database);
    modMain::gnYearId = kYear;
    students::Student anchor;
    fillNewStudent(anchor, QStringLiteral("ANCHOR"));
    // The anchor sits in class 6, while randomPlacement, promote and certify in the worker draw
    // classes 1 to 5, so those draws do not pick its class.
    admit(anchor, kAnchorNumber, {kClasses, kDivisions.first(), 0});
    // Comes last so that the statistics cover the rows just written.
    db::gatherStatistics(database);
    return workersConnection;
}

void openSchool(const QString& connection, const QString& schema)
{
    registerProcedures();
    const db::ConnectionString parsedConnection = parsed(connection);
    db::Database& database = modMain::gcnMain();
    if (parsedConnection.driver == db::Driver::PostgreSQL)
        requireLoopback(parsedConnection);
    database.open(parsedConnection);
    if (parsedConnection.driver == db::Driver::PostgreSQL)
        database.exec(QStringLiteral("SET search_path TO %1").arg(runSchema(schema)));
    modMain::gnYearId = kYear;
}

void fillNewStudent(students::Student& student, const QString& token)
{
    const QVariant null = students::values::sqlNull();
    // Every optional field is set to SQL null explicitly, so the saved row does not depend on what
    // the record held before.
    for (QVariant* optional :
         {&student.Initials, &student.MName, &student.District, &student.State, &student.Pin, &student.Phone,
          &student.IDistrict, &student.IState, &student.IPin, &student.IPhone, &student.EmrName, &student.EmrPhone,
          &student.EmrMobile, &student.EmrEmail, &student.IDMark, &student.PrinciName, &student.PrinciEmail,
          &student.PrinciPhone, &student.TcNo, &student.TCFrom, &student.SchoolMail, &student.FromClass,
          &student.ToClass, &student.OState, &student.OCountry, &student.Parentcode, &student.EnquiryData,
          &student.Scholastic, &student.InterestSG, &student.AddrFlag})
        *optional = null;
    // The first name carries the token. It is how a worker finds out whose row it has after the
    // admission number has changed.
    student.Fname = token;
    student.LName = QStringLiteral("STRESS");
    student.Address = QStringLiteral("HOUSE");
    student.PostOffice = QStringLiteral("POST");
    student.IAddress = QStringLiteral("HOUSE");
    student.IPostOffice = QStringLiteral("POST");
    student.Nationality = QStringLiteral("KENYAN");
    student.BGroup = QStringLiteral("O+");
    student.DOB = QDate(2015, 3, 4);
    student.Joindate = QDate(2020, 9, 1);
    student.Route = 0;
    student.Board = 0;
    // The parents are cleared before their names are set below; the other way round the loop would
    // wipe the names.
    for (students::Parent* parent : {&student.Father(), &student.mother(), &student.Guardian()}) {
        for (QVariant* field : {&parent->Pname, &parent->ResAddress, &parent->Designation, &parent->OffAddress,
                                &parent->Phone, &parent->Mobile, &parent->PhoneOff, &parent->EmrContact,
                                &parent->Income, &parent->Profession, &parent->Email, &parent->RelWithStud})
            *field = null;
    }
    student.Father().Pname = QStringLiteral("FATHER OF ") + token;
    student.mother().Pname = QStringLiteral("MOTHER OF ") + token;
    student.mother().EmrContact = QStringLiteral("999");
    for (students::KinDet* kin : {&student.kin(), &student.Kin2()})
        kin->KName = kin->KClass = kin->KDiv = kin->KAdmnno = kin->KRelation = null;
    student.kin().KName = QStringLiteral("KIN OF ") + token;
}

QString admit(students::Student& student, const QString& typed, const students::ClassPlacement& placement)
{
    // The admission window's save: one transaction, run again by the program on a passing lock.
    db::Database& database = modMain::gcnMain();
    // The body may run more than once, so the automatic number is drawn inside it and each try
    // takes a fresh one.
    return db::runInTransaction(database, [&] {
        const QString number = typed.isEmpty() ? students::nextAdmissionNumber(database) : typed;
        student.insertRow(modMain::gcnMain(), number);
        // The class row and parent code use the number as the database holds it, read back because
        // a typed form such as 0070001 need not be the stored one.
        const QString stored = students::storedAdmissionNumber(database, number);
        students::StudentClass(database).place(stored, kYear, placement, 6);
        students::Student::SetParentCode(database, stored, student.Parentcode);
        return stored;
    });
}

} // namespace stress
