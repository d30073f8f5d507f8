#pragma once

namespace accounts {

// Registers the accounts' procedures (PROC_ACCBAL) in the program's registry.
void registerProcedures();

} // namespace accounts
