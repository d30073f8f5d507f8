#include "shell/payroll_copy.h"

#include "platform/db/code_references.h"
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/rows_naming_key.h"
#include "platform/db/transaction.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace shell {

namespace {

struct PayrollEmployee {
    qlonglong code = 0;
    QVariant title;
    QVariant otherNames;
    QVariant surName;
    QVariant shortName;
};

QAtomicInt g_payrollConnections;

// A school's staff of a few thousand is a handful of statements.
constexpr int kEmployeesPerStatement = 500;

// Qt's connection list entry must outlive every object that uses it.
struct ConnectionNameGuard {
    QString name;
    ~ConnectionNameGuard() { QSqlDatabase::removeDatabase(name); }
};

QVariant textOrNull(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

QString employeeName(const PayrollEmployee& employee, int row)
{
    const QString name =
        (employee.otherNames.toString() + QLatin1Char(' ') + employee.surName.toString()).simplified();
    return name.isEmpty() ? QStringLiteral("in row %1").arg(row) : QStringLiteral("\"%1\"").arg(name);
}

// The payroll may keep its codes as integers, decimals or texts; the school's
// tables refer to staff by whole numbers, so anything else stops the copy
// rather than arriving as a code no reader can match.
void setCode(PayrollEmployee& employee, const QVariant& value, int row)
{
    if (value.isNull())
        throw db::DbError::other(
            QStringLiteral("The payroll employee %1 has no Emp_Code.").arg(employeeName(employee, row)));
    const QString text = value.toString().trimmed();
    bool ok = false;
    employee.code = text.toLongLong(&ok);
    if (!ok) {
        const double number = text.toDouble(&ok);
        ok = ok && std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15;
        employee.code = ok ? qlonglong(number) : 0;
    }
    if (!ok)
        throw db::DbError::other(QStringLiteral("The payroll employee %1 has the Emp_Code \"%2\", which is not a whole number.")
                                     .arg(employeeName(employee, row), value.toString()));
}

// Opens the payroll database under the guard's connection name; throws
// db::DbError when it is not set or cannot be opened.
QSqlDatabase openPayroll(const QString& connectionText, const ConnectionNameGuard& guard)
{
    if (connectionText.trimmed().isEmpty())
        throw db::DbError::other(QStringLiteral(
            "No payroll database is set: database.ini needs the header [PAYROLL] followed by its connection string."));
    QString error;
    const auto connection = db::ConnectionString::parse(connectionText, &error);
    if (!connection)
        throw db::DbError::other(QStringLiteral("The payroll connection string is not valid: %1").arg(error));

    const db::SqlDialect dialect(connection->driver);
    QSqlDatabase payroll = QSqlDatabase::addDatabase(QLatin1String(dialect.qtDriverName()), guard.name);
    dialect.configureHandle(payroll, *connection, modMain::programFolder());
    if (connection->driver == db::Driver::SQLite) {
        // Opening a missing SQLite file would create an empty one beside the program.
        const QString file = payroll.databaseName();
        if (file != QLatin1String(":memory:") && !QFileInfo(file).isFile())
            throw db::DbError::other(QStringLiteral("The payroll database %1 does not exist.").arg(file));
        // The payroll belongs to another program: it is only ever read.
        payroll.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        payroll.setConnectOptions(QStringLiteral("connect_timeout=15"));
    }
    if (!payroll.open())
        throw db::DbError::fromSql(payroll.lastError());
    return payroll;
}

// The lock of each code of the staff about to go or to come back, alone,
// taken in the order of the locks' names as saves take theirs: a save naming
// one of them that is under way is stored before the look for the rows
// naming them, and one to come waits for this transaction and then finds
// them gone, or the member of staff there.
void lockStaffCodes(db::Database& school, const QList<qlonglong>& codes)
{
    QStringList locks;
    for (const qlonglong code : codes)
        locks << db::codeLockName(QStringLiteral("Employee"), code);
    locks.sort();
    db::lockNames(school, locks);
}

// The rows naming, in any form, codes of staff the payroll brings that the
// school does not hold; none where the office agreed to them (`agreed`) or
// none name them, else nothing, with the rows and the question in `copy`.
std::optional<QVector<db::RowsInForms>> rowsNamingStaffComingBack(db::Database& school,
                                                                  const QList<qlonglong>& codes, PayrollCopy& copy,
                                                                  const QStringList& agreed)
{
    QVariantList keys;
    for (const qlonglong code : codes)
        keys << code;
    const QHash<QString, QVector<db::RowsInForms>> naming = db::rowsNamingKeys(school, QStringLiteral("Employee"), keys);
    QVector<std::pair<QString, QStringList>> told;
    QVector<db::RowsInForms> named;
    for (const qlonglong code : codes) {
        const QVector<db::RowsInForms> rows = naming.value(QString::number(code));
        if (rows.isEmpty())
            continue;
        told.push_back({QStringLiteral("member of staff %1").arg(code), db::rowsInFormsInWords(school, rows)});
        named += rows;
    }
    const db::NamingRowsQuestion asked = db::namingRowsQuestion(told, QStringLiteral("members of staff"));
    if (asked.rows == agreed)
        return named;
    copy.namingRows = asked.rows;
    copy.question = asked.question;
    return std::nullopt;
}

ConnectionNameGuard newPayrollConnectionName()
{
    return ConnectionNameGuard{QStringLiteral("payroll_%1").arg(g_payrollConnections.fetchAndAddRelaxed(1))};
}

std::vector<PayrollEmployee> readPayroll(const QString& connectionText)
{
    const ConnectionNameGuard guard = newPayrollConnectionName();
    QSqlDatabase payroll = openPayroll(connectionText, guard);

    std::vector<PayrollEmployee> employees;
    QSqlQuery query(payroll);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT Emp_Code, Sub_Title, Other_Name, SurName, Short_Name FROM employee")))
        throw db::DbError::fromSql(query.lastError());
    while (query.next()) {
        PayrollEmployee employee;
        employee.title = textOrNull(query.value(1));
        employee.otherNames = textOrNull(query.value(2));
        employee.surName = textOrNull(query.value(3));
        employee.shortName = textOrNull(query.value(4));
        setCode(employee, query.value(0), int(employees.size()) + 1);
        employees.push_back(std::move(employee));
    }
    if (query.lastError().isValid())
        throw db::DbError::fromSql(query.lastError());
    return employees;
}

} // namespace

PayrollCopy CopyPayrollEmployees(db::Database& school, const QString& payrollConnection,
                                 const QStringList& agreedNamingRows)
{
    // Read first, so the school's table is locked only for the short rewrite.
    const std::vector<PayrollEmployee> employees = readPayroll(payrollConnection);

    return db::runInTransaction(school, [&] {
        // One workstation at a time rewrites the list: a second waits and then
        // replaces the first's rows, instead of meeting them as duplicates.
        db::lockName(school, QStringLiteral("Employee.rows"));
        // Only the staff whose row changes are written: an update from an
        // unchanged payroll leaves the rows as they are. A null text of the
        // payroll is kept as an empty text: readers join the names unchecked.
        QHash<qlonglong, QStringList> stored;
        for (const QVariantList& row :
             school.readAll(QStringLiteral("SELECT Emp_Code, Title, Other_Names, SurName, Short_Name FROM Employee")).rows)
            stored.insert(row.at(0).toLongLong(),
                          {row.at(1).toString(), row.at(2).toString(), row.at(3).toString(), row.at(4).toString()});
        QList<qlonglong> replaced;
        QSet<qlonglong> comingBack;
        std::vector<const PayrollEmployee*> written;
        for (const PayrollEmployee& employee : employees) {
            const auto found = stored.constFind(employee.code);
            if (found == stored.cend())
                comingBack.insert(employee.code);
            if (found != stored.cend()) {
                const QStringList names{employee.title.toString(), employee.otherNames.toString(),
                                        employee.surName.toString(), employee.shortName.toString()};
                const bool same = *found == names;
                stored.erase(found);
                if (same)
                    continue;
                replaced << employee.code;
            }
            written.push_back(&employee);
        }
        PayrollCopy copy;
        // Staff no longer on the payroll go, with the rows written anew, but
        // those whom rows still name stay. A code the payroll names twice is
        // written at least once after its stored row stays or its first row is
        // in: the key refuses the copy as before.
        QList<qlonglong> gone = stored.keys();
        std::sort(gone.begin(), gone.end());
        QList<qlonglong> coming(comingBack.cbegin(), comingBack.cend());
        std::sort(coming.begin(), coming.end());
        lockStaffCodes(school, gone + coming);
        // Codes rows still name though no member of staff held them: the
        // payroll's staff become the ones those rows name, once the office
        // agreed to those very rows.
        const std::optional<QVector<db::RowsInForms>> named =
            rowsNamingStaffComingBack(school, coming, copy, agreedNamingRows);
        if (!named)
            return copy;
        for (const qlonglong code : gone) {
            // Every kind of row naming them, those the schema keeps too: a
            // member of staff they name goes no further than a refusal that
            // would stop the whole update.
            const QStringList users = db::codeUsersInWords(school, QStringLiteral("Employee"), QString::number(code));
            if (users.isEmpty()) {
                replaced << code;
                continue;
            }
            const QStringList names = stored.value(code);
            copy.kept.push_back({code, (names.value(1) + QLatin1Char(' ') + names.value(2)).simplified(), users});
        }
        if (!replaced.isEmpty())
            school.exec(QStringLiteral("DELETE FROM Employee WHERE Emp_Code IN %1").arg(school.dialect().numberList()),
                        {db::numberListValue(replaced)});
        db::RowChunks rows(school,
                           db::insertStatement(
                               QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name)")),
                           QStringLiteral("(?, COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''))"),
                           kEmployeesPerStatement);
        for (const PayrollEmployee* employee : written)
            rows.add({employee->code, employee->title, employee->otherNames, employee->surName, employee->shortName});
        rows.finish();
        db::respellRowsInForms(school, *named);
        school.announceChange(QStringLiteral("Employee"));
        copy.copied = int(employees.size());
        return copy;
    });
}

QString keptEmployeesText(const QVector<KeptEmployee>& kept)
{
    if (kept.isEmpty())
        return QString();
    QStringList lines{kept.size() == 1
                          ? QStringLiteral("This member of staff is no longer on the payroll but stays on the staff list, "
                                           "because the school's records name them; change those records, then update "
                                           "again:")
                          : QStringLiteral("These members of staff are no longer on the payroll but stay on the staff "
                                           "list, because the school's records name them; change those records, then "
                                           "update again:")};
    for (const KeptEmployee& employee : kept) {
        // The kinds apart as a deletion's refusal sets them: their rows are
        // listed with commas.
        const QString named = employee.users.join(QStringLiteral("; "));
        const QString who = employee.name.isEmpty() ? QStringLiteral("code %1").arg(employee.code)
                                                    : QStringLiteral("%1 (code %2)").arg(employee.name).arg(employee.code);
        lines << QStringLiteral("%1 is named by %2.").arg(who, named);
    }
    return lines.join(QLatin1Char('\n'));
}

void CheckPayrollSourceOpens(const QString& payrollConnection)
{
    const ConnectionNameGuard guard = newPayrollConnectionName();
    QSqlDatabase payroll = openPayroll(payrollConnection, guard);
    payroll.close();
}

void mnuUpdateEmployee_Click()
{
    PayrollCopy copy;
    try {
        copy = CopyPayrollEmployees(modMain::gcnMain(), modMain::gsPayroll);
        // Asked first, and asked again where other rows name them by the
        // time of the answer; No copies nothing.
        while (!copy.namingRows.isEmpty()) {
            if (ui::MsgBox(copy.question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, QStringLiteral("UPDATE EMPLOYEE"))
                != ui::MsgAnswer::Yes)
                return;
            copy = CopyPayrollEmployees(modMain::gcnMain(), modMain::gsPayroll, copy.namingRows);
        }
    } catch (const db::DbError& failure) {
        ui::showFailure(failure, QStringLiteral("UPDATE EMPLOYEE"), ui::MsgIcon::Critical);
        return;
    }
    const QString done = QStringLiteral("Data Updated Successfully");
    if (copy.kept.isEmpty()) {
        ui::MsgBox(done, ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("HALVERIN"));
        return;
    }
    ui::MsgBox(done + QStringLiteral("\n\n") + keptEmployeesText(copy.kept), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, QStringLiteral("UPDATE EMPLOYEE"));
}

} // namespace shell
