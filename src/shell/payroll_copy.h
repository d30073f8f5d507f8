#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace shell {

// Replaces every row of Employee with the employees of the payroll database
// (payrollConnection in the form of database.ini's connection strings; a
// relative SQLite file lies in the program's folder). The payroll is opened
// read-only and read whole before Employee is touched; the replacement is one
// transaction on school, so on any failure (thrown as db::DbError) Employee
// keeps the rows it had. Returns the number of employees copied.
int CopyPayrollEmployees(db::Database& school, const QString& payrollConnection);

// Opens the payroll database as the copy above does and closes it again;
// throws db::DbError when it is not set or cannot be reached.
void CheckPayrollSourceOpens(const QString& payrollConnection);

// "Update Employee" of the Payroll menu: the copy above from the [PAYROLL]
// source, with its outcome shown to the user.
void mnuUpdateEmployee_Click();

} // namespace shell
