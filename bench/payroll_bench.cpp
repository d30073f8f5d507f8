// Update Employee: the payroll's staff copied into a large school's database.
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// A payroll database file with the given number of employees.
bool writePayroll(const QString& file, int staff)
{
    const QString name = QStringLiteral("bench_payroll");
    bool ok = true;
    {
        // The handle and the query live in an inner block because Qt wants no object using a
        // connection left when removeDatabase is called on its name.
        QSqlDatabase payroll = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        payroll.setDatabaseName(file);
        ok = payroll.open();
        QSqlQuery query(payroll);
        // Each step runs only if the one before succeeded, and the first failure carries through
        // to the returned value. The single transaction spares SQLite a commit for each employee.
        ok = ok
            && query.exec(QStringLiteral("CREATE TABLE employee (Emp_Code INTEGER, Sub_Title VARCHAR(10), "
                                         "Other_Name VARCHAR(50), SurName VARCHAR(50), Short_Name VARCHAR(5), "
                                         "Basic_Pay NUMERIC(12,2))"))
            && payroll.transaction()
            && query.prepare(QStringLiteral("INSERT INTO employee VALUES (?, ?, ?, ?, ?, 1500.00)"));
        for (int code = 1; ok && code <= staff; ++code) {
            // Codes run from 1001 to 1000 + staff, so 2000 employees end at 3000.
            query.bindValue(0, 1000 + code);
            // Every seventh title is null, the others alternate: 7 has none, 8 is Mrs, 9 is Mr.
            // The names below carry apostrophes, so the copy also meets quotes inside values.
            query.bindValue(1, code % 7 == 0 ? QVariant() : QVariant(code % 2 ? QStringLiteral("Mr") : QStringLiteral("Mrs")));
            query.bindValue(2, QStringLiteral("Given%1 D'Name").arg(code));
            query.bindValue(3, QStringLiteral("O'Family%1").arg(code));
            // Short names repeat after a thousand employees: 1 and 1001 both give S001.
            query.bindValue(4, QStringLiteral("S%1").arg(code % 1000, 3, 10, QLatin1Char('0')));
            ok = query.exec();
        }
        ok = ok && payroll.commit();
        payroll.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The school's staff as a benchmark found it, put back when it ends: the
// copy of a payroll replaces the staff the school's rows do not name, and
// notes those it deletes, which later saves naming them would refuse as
// deleted.
class StaffAsFound {
public:
    // Reads both tables at once, so it must be constructed before the first copy touches the
    // staff.
    explicit StaffAsFound(db::Database& database)
        : m_database(database),
          m_staff(database.readAll(QStringLiteral("SELECT * FROM Employee"))),
          m_deletions(database.readAll(QStringLiteral("SELECT * FROM DeletedCodes WHERE sCodeTable = 'employee'")))
    {
    }
    // Removes the staff that were not there at the start, then inserts those now missing; a row
    // whose code still stands is left as it is. The employee notes in DeletedCodes are replaced
    // last, so whatever was written there in the meantime gives way to the rows read at the start.
    // One transaction covers it all, so a half-restored staff is never committed.
    ~StaffAsFound()
    {
        const qsizetype code = columnOf(m_staff, QStringLiteral("Emp_Code"));
        QList<qint64> codes;
        for (const QVariantList& row : m_staff.rows)
            codes << row.value(code).toLongLong();
        db::Transaction transaction(m_database);
        // The codes travel as one bound list value, so the statement keeps a single parameter
        // however many staff there are.
        m_database.exec(QStringLiteral("DELETE FROM Employee WHERE Emp_Code NOT IN (SELECT k.n FROM %1 k)").arg(m_database.dialect().numberList()),
                        {db::numberListValue(codes)});
        // Read after the delete: these codes are still in the table, and inserting them again
        // would duplicate them.
        QSet<qlonglong> standing;
        for (const QVariantList& row : m_database.readAll(QStringLiteral("SELECT Emp_Code FROM Employee")).rows)
            standing.insert(row.value(0).toLongLong());
        putBack(QStringLiteral("Employee"), m_staff, [&](const QVariantList& row) {
            return !standing.contains(row.value(code).toLongLong());
        });
        m_database.exec(QStringLiteral("DELETE FROM DeletedCodes WHERE sCodeTable = 'employee'"));
        putBack(QStringLiteral("DeletedCodes"), m_deletions, [](const QVariantList&) { return true; });
        transaction.commit();
    }
    // A copy would run the restore a second time from its own destructor.
    StaffAsFound(const StaffAsFound&) = delete;
    StaffAsFound& operator=(const StaffAsFound&) = delete;

private:
    // Compares without regard to case because PostgreSQL reports unquoted column names in lower
    // case, so Emp_Code comes back as emp_code. Gives -1 when no column matches.
    static qsizetype columnOf(const db::QueryRows& rows, const QString& name)
    {
        for (qsizetype at = 0; at < rows.columns.size(); ++at)
            if (rows.columns.at(at).compare(name, Qt::CaseInsensitive) == 0)
                return at;
        return -1;
    }
    // Inserts the saved rows that `missing` accepts. The column list comes from the same result as
    // the values, so the two stay in the same order whatever columns the table has.
    void putBack(const QString& table, const db::QueryRows& rows, const std::function<bool(const QVariantList&)>& missing)
    {
        bench::InsertRows insert(m_database, QStringLiteral("INSERT INTO %1 (%2)").arg(table, rows.columns.join(QStringLiteral(", "))),
                                 QStringLiteral("(%1)").arg(db::placeholders(rows.columns.size())));
        for (const QVariantList& row : rows.rows)
            if (missing(row))
                insert.add(row);
        insert.finish();
    }

    db::Database& m_database;
    db::QueryRows m_staff;
    db::QueryRows m_deletions;
};

} // namespace

static void BM_UpdateEmployee(benchmark::State& state)
{
    const int staff = int(state.range(0));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("payroll.db"));
    if (!writePayroll(file, staff)) {
        state.SkipWithError("The payroll database could not be written.");
        return;
    }
    if (const QString failure = bench::openSchool(); !failure.isEmpty()) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    const QString source = QStringLiteral("Driver=SQLite;Database=") + file;
    // Declared after the folder and the opened school, so it is destroyed before the folder, on
    // the early returns below as well.
    const StaffAsFound found(modMain::gcnMain());
    // Copied in once untimed: the loop times the copy the office makes term
    // after term, of staff the school holds, whatever staff an earlier
    // benchmark left (the first copy of new staff also asks about rows
    // naming their codes).
    try {
        shell::CopyPayrollEmployees(modMain::gcnMain(), source);
    } catch (const db::DbError& failure) {
        state.SkipWithError(qPrintable(failure.description()));
        return;
    }
    for (auto _ : state) {
        try {
            // A pass counts only if it copied exactly the number written to the payroll file.
            if (shell::CopyPayrollEmployees(modMain::gcnMain(), source).copied != staff)
                state.SkipWithError("Not every employee was copied.");
        } catch (const db::DbError& failure) {
            state.SkipWithError(qPrintable(failure.description()));
            break;
        }
    }
    // Items are employees, so the reported rate is staff copied per second.
    state.SetItemsProcessed(state.iterations() * staff);
}
BENCHMARK(BM_UpdateEmployee)->Arg(2000)->Unit(benchmark::kMillisecond);
