#pragma once

namespace lesson_plans {

// Registers the lesson-plan windows with the window registry.
void registerWindows();

} // namespace lesson_plans
