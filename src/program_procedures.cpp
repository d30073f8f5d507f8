#include "program_procedures.h"

#include "fees/class_fees.h"
#include "platform/accounts/accounts_procedures.h"
#include "shell/backup.h"

void registerProgramProcedures()
{
    accounts::registerProcedures();
    shell::registerBackupProcedure();
    fees::registerBalanceProcedure();
}
