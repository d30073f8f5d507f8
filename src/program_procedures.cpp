/*
 * Calls the subsystems' own registration functions one after another and checks no result, so
 * procedures of a new subsystem are registered by this function only once its call is added here.
 */
#include "program_procedures.h"

#include "fees/class_fees.h"
#include "kitchen/procedures.h"
#include "library/returns.h"
#include "platform/accounts/accounts_procedures.h"
#include "purchasing/procedures.h"
#include "shell/backup.h"
#include "shell/orphan_rows_list.h"
#include "stock/procedures.h"

void registerProgramProcedures()
{
    accounts::registerProcedures();
    shell::registerBackupProcedure();
    shell::orphan_rows::registerReportProcedure();
    fees::registerBalanceProcedure();
    purchasing::registerProcedures();
    stock::registerProcedures();
    kitchen::registerProcedures();
    library::BookReturn::registerFinesReport();
}
