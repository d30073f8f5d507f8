#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>

namespace testsupport {

// A payroll database as the payroll program keeps it, in a file of its own
// under the test program's temporary folder, its employee table holding
// `employees` (code, title, other names, surname, short name). Gives the
// connection string Update Employee (shell::CopyPayrollEmployees) takes.
inline QString payrollWith(const QVector<QVariantList>& employees)
{
    static QTemporaryDir folder;
    static int files = 0;
    const QString file = folder.filePath(QStringLiteral("payroll%1.db").arg(++files));
    const QString name = QStringLiteral("payroll_file_%1").arg(files);
    {
        QSqlDatabase payroll = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        payroll.setDatabaseName(file);
        payroll.open();
        QSqlQuery query(payroll);
        query.exec(QStringLiteral("CREATE TABLE employee (Emp_Code INTEGER, Sub_Title VARCHAR(10), Other_Name VARCHAR(50), "
                                  "SurName VARCHAR(50), Short_Name VARCHAR(5))"));
        query.prepare(QStringLiteral("INSERT INTO employee VALUES (?, ?, ?, ?, ?)"));
        for (const QVariantList& employee : employees) {
            for (int at = 0; at < 5; ++at)
                query.bindValue(at, employee.value(at));
            query.exec();
        }
        payroll.close();
    }
    QSqlDatabase::removeDatabase(name);
    return QStringLiteral("Driver=SQLite;Database=") + file;
}

} // namespace testsupport
