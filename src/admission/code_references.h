#pragma once

namespace admission {

// The list of special attention needs and the student's lists of hobbies,
// languages and attention needs that name the codes of their lists.
void registerCodeReferences();

} // namespace admission
