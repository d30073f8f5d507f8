// Update Employee: the payroll's staff copied into a large school's database.
#include "school_data.h"

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A payroll database file with the given number of employees.
bool writePayroll(const QString& file, int staff)
{
    const QString name = QStringLiteral("bench_payroll");
    bool ok = true;
    {
        QSqlDatabase payroll = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        payroll.setDatabaseName(file);
        ok = payroll.open();
        QSqlQuery query(payroll);
        ok = ok
            && query.exec(QStringLiteral("CREATE TABLE employee (Emp_Code INTEGER, Sub_Title VARCHAR(10), "
                                         "Other_Name VARCHAR(50), SurName VARCHAR(50), Short_Name VARCHAR(5), "
                                         "Basic_Pay NUMERIC(12,2))"))
            && payroll.transaction()
            && query.prepare(QStringLiteral("INSERT INTO employee VALUES (?, ?, ?, ?, ?, 1500.00)"));
        for (int code = 1; ok && code <= staff; ++code) {
            query.bindValue(0, 1000 + code);
            query.bindValue(1, code % 7 == 0 ? QVariant() : QVariant(code % 2 ? QStringLiteral("Mr") : QStringLiteral("Mrs")));
            query.bindValue(2, QStringLiteral("Given%1 D'Name").arg(code));
            query.bindValue(3, QStringLiteral("O'Family%1").arg(code));
            query.bindValue(4, QStringLiteral("S%1").arg(code % 1000, 3, 10, QLatin1Char('0')));
            ok = query.exec();
        }
        ok = ok && payroll.commit();
        payroll.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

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
    for (auto _ : state) {
        try {
            if (shell::CopyPayrollEmployees(modMain::gcnMain(), source).copied != staff)
                state.SkipWithError("Not every employee was copied.");
        } catch (const db::DbError& failure) {
            state.SkipWithError(qPrintable(failure.description()));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * staff);
}
BENCHMARK(BM_UpdateEmployee)->Arg(2000)->Unit(benchmark::kMillisecond);
