#pragma once

// Registers every subsystem's server procedures, once at the program's start
// and in the tests.
void registerProgramProcedures();
