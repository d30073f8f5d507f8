#pragma once

namespace academic {

// The school's structure that other rows name: subjects, classes, divisions,
// groups, levels, rooms and sections (departments). The columns naming them are registered by the
// subsystems that own those columns.
void registerCodeReferences();

} // namespace academic
