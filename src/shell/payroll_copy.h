#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace shell {

// A member of staff no longer on the payroll whom stored rows still name:
// kept on the staff list until the school changes those rows.
struct KeptEmployee {
    qlonglong code = 0;
    QString name;      // the other names and the surname
    // Each kind of row naming them with up to three of its rows, as a
    // deletion's refusal names them ("class teachers of PRIMARY 1 C").
    QStringList users;
};

struct PayrollCopy {
    int copied = 0; // the employees of the payroll
    QVector<KeptEmployee> kept; // by code
    // Rows still naming, in any form, codes of staff the payroll brings that
    // the school deleted while those rows named them, in words, and the
    // question asked about them: nothing was copied. Empty otherwise.
    QStringList namingRows;
    QString question;
};

// Replaces the rows of Employee with the employees of the payroll database
// (payrollConnection in the form of database.ini's connection strings; a
// relative SQLite file lies in the program's folder): staff no longer on the
// payroll go, but those that stored rows still name (class teachers,
// timetables, stock issues...) are kept. The payroll is opened read-only and
// read whole before Employee is touched; the replacement is one transaction
// on school, so on any failure (thrown as db::DbError) Employee keeps the
// rows it had. A save naming one of the staff who go either is stored first,
// and they are kept, or is refused once they are gone. Staff whose codes rows
// still name (in any form: '009 ' names 9) though the school held no such
// member of staff become the ones those rows name: the copy stores nothing
// and gives those rows (PayrollCopy::namingRows) until it is run again with
// `agreedNamingRows` holding the very same, and then writes them in their
// codes' spelling.
PayrollCopy CopyPayrollEmployees(db::Database& school, const QString& payrollConnection,
                                 const QStringList& agreedNamingRows = {});

// What Update Employee tells of the staff it kept: who they are and which
// rows name them; empty when it kept nobody.
QString keptEmployeesText(const QVector<KeptEmployee>& kept);

// Opens the payroll database as the copy above does and closes it again;
// throws db::DbError when it is not set or cannot be reached.
void CheckPayrollSourceOpens(const QString& payrollConnection);

// "Update Employee" of the Payroll menu: the copy above from the [PAYROLL]
// source, asking first about rows naming staff it brings back, with its
// outcome shown to the user.
void mnuUpdateEmployee_Click();

} // namespace shell
