/*
 * Makes the accounts' balance computation callable by name: the registered handler unpacks a
 * positional argument list, calls PROC_ACCBAL and wraps the answer as a single named value.
 */
#include "platform/accounts/accounts_procedures.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/procedures.h"

#include <QDate>

namespace accounts {

void registerProcedures()
{
    using db::ParameterType;
    // The balance comes back as one exact decimal text.
    db::registerProcedure(QStringLiteral("PROC_ACCBAL"),
                          {{QStringLiteral("ACLOCCODE"), ParameterType::Int},
                           {QStringLiteral("ANACCCODE"), ParameterType::Int},
                           {QStringLiteral("ADSTART"), ParameterType::Date},
                           {QStringLiteral("ADEND"), ParameterType::Date},
                           {QStringLiteral("AFLAG"), ParameterType::Int}},
                          [](db::Database& database, const QVariantList& arguments) {
                              // Arguments are read by position, so these indexes follow the
                              // parameter list above: 0 is ACLOCCODE and 4 is AFLAG. Inserting or
                              // reordering a parameter there means changing the indexes here too.
                              const Money balance =
                                  PROC_ACCBAL(database, arguments.at(0).toInt(), arguments.at(1).toInt(),
                                              arguments.at(2).toDate(), arguments.at(3).toDate(),
                                              arguments.at(4).toInt());
                              return db::ProcedureResult::single(QStringLiteral("balance"), balance.toString());
                          });
}

} // namespace accounts
