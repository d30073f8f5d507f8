#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace stress {

// Runs a workstation's save as one transaction through the program's
// transaction runner, which runs it again while it meets a lock another
// workstation holds or a deadlock the server broke; each such round is told
// as a retry. Gives the failure text, in the database's own words where it
// has them; none when the save went through.
std::optional<QString> attempt(const QString& operation, const std::function<void()>& save);

} // namespace stress
