#pragma once

namespace sick_bay {

// The sick bay's lists (consultation types, symptoms, doctors) and the
// columns of its visits that name them or a hospital.
void registerCodeReferences();

} // namespace sick_bay
