#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace stress {

// Runs a workstation's save as its window runs it, with no retry of the run's
// own: the program's saves run themselves again while they meet a lock another
// workstation holds or a deadlock the server broke, and each such round the
// program made during the save is told as a retry. Gives the failure text, in
// the database's own words where it has them; none when the save went through.
std::optional<QString> attempt(const QString& operation, const std::function<void()>& save);

} // namespace stress
