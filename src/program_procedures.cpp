#include "program_procedures.h"

#include "platform/accounts/accounts_procedures.h"
#include "shell/backup.h"

void registerProgramProcedures()
{
    accounts::registerProcedures();
    shell::registerBackupProcedure();
}
