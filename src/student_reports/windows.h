#pragma once

namespace student_reports {

// Registers the student-report windows with the window registry.
void registerWindows();

} // namespace student_reports
