#pragma once

namespace academic {

// The school's structure that other rows name: subjects, classes, divisions,
// groups, levels, rooms and sections (departments), and the columns of the
// academic tables naming them. The columns of other subsystems' tables are
// registered by those subsystems.
void registerCodeReferences();

} // namespace academic
