#pragma once

namespace code_tables {

// The small lists that describe students and parents (castes, categories,
// religions, countries and their states, professions, hobbies, languages).
void registerCodeReferences();

} // namespace code_tables
