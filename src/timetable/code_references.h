#pragma once

namespace timetable {

// The columns of the teacher groups and the stored timetables naming the
// school's classes, divisions, subjects and staff.
void registerCodeReferences();

} // namespace timetable
