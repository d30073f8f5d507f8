#pragma once

#include <QString>
#include <functional>
#include <optional>

class QRandomGenerator;

namespace stress {

// Runs a workstation's save again while it meets a lock another workstation
// holds or a deadlock the server broke (told as a retry), up to ten rounds.
// Gives the failure text, in the database's own words where it has them;
// none when the save went through.
std::optional<QString> attempt(QRandomGenerator& random, const QString& operation, const std::function<void()>& save);

} // namespace stress
