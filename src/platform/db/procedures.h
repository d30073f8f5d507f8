#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace db {

class Database;

// The program's server procedures (the system's spc_*, sp_*, PROC_*): C++
// functions of the owning subsystem, called by name through one registry so
// that both databases run the same code. Each call runs in one transaction
// (a savepoint of the caller's when one is open): a procedure that throws
// leaves nothing behind.

enum class ParameterType {
    Int,   // an integer
    Text,  // a text
    Date,  // a QDate (a null one where the procedure takes no date)
    Money, // an integer or a decimal text with at most two decimals, passed on as that text
    Bool,  // a bool
    Texts  // the remaining arguments, all texts, passed on as one QStringList; only last
};

struct ProcedureParameter {
    QString name;
    ParameterType type;
};

// A parameter named in Latin-1, the way the registrations list them.
inline ProcedureParameter param(const char* name, ParameterType type)
{
    return {QString::fromLatin1(name), type};
}

// What a procedure gives back: rows under named columns, or one value.
struct ProcedureResult {
    QStringList columns;
    QVector<QVector<QVariant>> rows;

    static ProcedureResult single(const QString& column, const QVariant& value);
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant value() const;
};

// The body receives one argument per declared parameter, checked and in the
// declared order.
using ProcedureBody = std::function<ProcedureResult(Database&, const QVariantList& arguments)>;

// Registers (or replaces) the procedure; names compare without regard to case.
// A procedure that writes nothing may say so, and then runs in a transaction
// that only reads.
void registerProcedure(const QString& name, QVector<ProcedureParameter> parameters, ProcedureBody body,
                       Transaction::Access access = Transaction::Access::ReadWrite);
// A procedure that only reads, in one statement: called outside a transaction
// it runs as that statement alone, which sees one state of the data by
// itself, so it costs the statement's round trip and no BEGIN or COMMIT.
// Inside an open transaction it runs in a savepoint as any other.
void registerOneStatementRead(const QString& name, QVector<ProcedureParameter> parameters, ProcedureBody body);
bool isProcedure(const QString& name);
// The declared parameters; refused (DbError) for an unknown name.
QVector<ProcedureParameter> procedureParameters(const QString& name);

// Runs the procedure in one transaction. Refused with a DbError naming the
// procedure (and the parameter) for an unknown name, a wrong number of
// arguments or an argument of the wrong type.
ProcedureResult callProcedure(Database& database, const QString& name, const QVariantList& arguments = {});
// Runs the procedure as a step of the caller's open transaction, with no
// savepoint of its own (two round trips fewer): for a caller whose whole
// transaction ends on any failure of the step, as a document's lines written
// with their header. Refused outside a transaction, and checked as callProcedure.
ProcedureResult callProcedureInTransaction(Database& database, const QString& name,
                                           const QVariantList& arguments = {});

// An argument typed as text (a report's parameter) read as the parameter's
// type: integers, dates as yyyy-MM-dd or dd/MM/yyyy, money, bools as
// 1/0/true/false. An invalid QVariant when the text is not of that type.
QVariant argumentFromText(ParameterType type, const QString& text);

} // namespace db
